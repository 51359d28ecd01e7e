#include <gtest/gtest.h>

#include <string>

#include "net/ElementsTL.h"

namespace {

TEST(ExtraireTag, ReadsOneElement) {
  const std::string t = "xx<A> un &amp; deux </A><B>b</B>";
  std::string v = "old";
  EXPECT_EQ(ExtraireTag(t, "A", v, 0, static_cast<int>(t.size())), 5);
  EXPECT_EQ(v, "un & deux");  // decoded and trimmed
  const struct {
    const char* nom;
    int debut;
    int limite;
    int attendu;
    const char* valeur;
  } cas[] = {
      {"B", 0, 100, 27, "b"},
      {"B", 6, 100, 27, "b"},
      {"A", 6, 100, -1, ""},   // searched only from the start position
      {"A", -1, 100, -1, ""},  // a negative start finds nothing
      {"B", 0, 24, -1, ""},    // opening tag at or past the limit
      {"B", 0, 28, 27, ""},    // found, but its closing tag is past the limit
      {"C", 0, 100, -1, ""},
      {"A", 500, 600, -1, ""},  // a start past the end
  };
  for (const auto& c : cas) {
    v = "old";
    EXPECT_EQ(ExtraireTag(t, c.nom, v, c.debut, c.limite), c.attendu) << c.nom << " " << c.debut;
    EXPECT_EQ(v, c.valeur) << c.nom << " " << c.debut;
  }
  v = "old";
  EXPECT_EQ(ExtraireTag("<A>sans fin", "A", v, 0, 11), 3);  // truncated: found, value empty
  EXPECT_EQ(v, "");
}

std::string Enregistrement(int id, const std::string& sauf = "") {
  const char* elements[][2] = {{"COMM", "Un commentaire"}, {"RIVAXID", "501"},   {"SITE", "Jeux &amp; Co"},
                               {"URL", "http://j/1"},      {"URLLEAD", ""},      {"TYPE", "5"},
                               {"SUPPORT", "3"},           {"PART", "2"},        {"RATING", "4"},
                               {"REGL", "http://j/r"},     {"LOT", "Un v\xE9lo"}, {"NBREP", "2"},
                               {"NEWPRINC", "Jouer"},      {"NEWREP", "a , b"},  {"APPROX", "1"},
                               {"QS", "1"},                {"DEBUT", "2026/12/1"}, {"FIN", "2027/1/15"}};
  std::string s = "<ID>" + std::to_string(id) + "</ID>";
  for (auto& e : elements) {
    if (sauf == e[0]) continue;
    s += std::string("<") + e[0] + ">" + e[1] + "</" + e[0] + ">";
  }
  return s + "\n";
}

TEST(LireImportTLN, RecordsWithEveryElement) {
  const auto recs = LireImportTLN("<reponse>\n" + Enregistrement(1001) + Enregistrement(1002) + "</reponse>");
  ASSERT_EQ(recs.size(), 2u);
  const CEnregistrementTLN& e = recs[0];
  EXPECT_EQ(e.m_id, 1001);
  EXPECT_EQ(e.m_comm, "Un commentaire");
  EXPECT_EQ(e.m_rivaxId, "501");
  EXPECT_EQ(e.m_site, "Jeux & Co");
  EXPECT_EQ(e.m_url, "http://j/1");
  EXPECT_EQ(e.m_urlLead, "");
  EXPECT_EQ(e.m_type, "5");
  EXPECT_EQ(e.m_support, "3");
  EXPECT_EQ(e.m_part, "2");
  EXPECT_EQ(e.m_rating, "4");
  EXPECT_EQ(e.m_regl, "http://j/r");
  EXPECT_EQ(e.m_lot, "Un v\xE9lo");
  EXPECT_EQ(e.m_nbRep, "2");
  EXPECT_EQ(e.m_newPrinc, "Jouer");
  EXPECT_EQ(e.m_newRep, "a , b");
  EXPECT_EQ(e.m_approx, "1");
  EXPECT_EQ(e.m_qs, "1");
  EXPECT_EQ(e.m_debut, "2026/12/1");
  EXPECT_EQ(e.m_fin, "2027/1/15");
  EXPECT_EQ(recs[1].m_id, 1002);
  EXPECT_EQ(recs[1].m_qs, "1");
}

TEST(LireImportTLN, MissingElementEmptiesOnlyItsOwnField) {
  // A service that stops sending one element must not lose the fields after it.
  for (const char* absent : {"COMM", "LOT", "RIVAXID", "QS"}) {
    const auto recs = LireImportTLN(Enregistrement(7, absent) + Enregistrement(8));
    ASSERT_EQ(recs.size(), 2u) << absent;
    const CEnregistrementTLN& e = recs[0];
    EXPECT_EQ(e.m_comm, std::string(absent) == "COMM" ? "" : "Un commentaire") << absent;
    EXPECT_EQ(e.m_rivaxId, std::string(absent) == "RIVAXID" ? "" : "501") << absent;
    EXPECT_EQ(e.m_lot, std::string(absent) == "LOT" ? "" : "Un v\xE9lo") << absent;
    EXPECT_EQ(e.m_qs, std::string(absent) == "QS" ? "" : "1") << absent;
    EXPECT_EQ(e.m_regl, "http://j/r") << absent;
    EXPECT_EQ(e.m_nbRep, "2") << absent;
    EXPECT_EQ(e.m_newRep, "a , b") << absent;
    EXPECT_EQ(e.m_debut, "2026/12/1") << absent;  // dates are read from the record's start
    EXPECT_EQ(e.m_fin, "2027/1/15") << absent;
    EXPECT_EQ(recs[1].m_lot, "Un v\xE9lo") << absent;  // the next record does not lend its element
    EXPECT_EQ(recs[1].m_comm, "Un commentaire") << absent;
  }
}

TEST(LireImportTLN, TruncatedAndMalformedAnswers) {
  const std::string complet = Enregistrement(1001);
  // Cut anywhere, the reader ends and every field stays defined.
  for (size_t n = 0; n <= complet.size(); ++n) {
    const auto recs = LireImportTLN(complet.substr(0, n));
    ASSERT_LE(recs.size(), 1u);
  }
  // A cut inside the prizes: the prizes and what follows are empty; nothing is taken
  // from beyond the cut.
  const std::string coupe = complet.substr(0, complet.find("lo</LOT>"));
  auto recs = LireImportTLN(coupe);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].m_regl, "http://j/r");
  EXPECT_EQ(recs[0].m_lot, "");
  EXPECT_EQ(recs[0].m_fin, "");
  // A missing closing tag never borrows the next record's text.
  recs = LireImportTLN("<ID>1</ID><COMM>ouvert<RIVAXID>1</RIVAXID>\n" + Enregistrement(2));
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].m_comm, "");
  EXPECT_EQ(recs[1].m_comm, "Un commentaire");
  // Text before the first "<ID>" is ignored; an id that is not a number reads 0.
  recs = LireImportTLN("<COMM>avant</COMM><ID>abc</ID><SITE>S</SITE>");
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].m_id, 0);
  EXPECT_EQ(recs[0].m_comm, "");
  EXPECT_TRUE(LireImportTLN("").empty());
  EXPECT_TRUE(LireImportTLN("<reponse></reponse>").empty());
  recs = LireImportTLN("<ID>");
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].m_id, 0);
}

TEST(LireImportTLN, RecordsAreCutBeforeValuesAreDecodedOnce) {
  // Escaped tags inside a comment stay text: no record and no date come out of them.
  const auto recs = LireImportTLN(
      "<ID>5</ID><COMM>a&nbsp;b &lt;FIN&gt;2020/1/1&lt;/FIN&gt; &lt;ID&gt;6 &amp;amp;</COMM><RIVAXID>9</RIVAXID>"
      "<SITE>Caf&eacute;</SITE><FIN>2027/1/15</FIN>");
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].m_id, 5);  // a tag at the answer's first character is found
  EXPECT_EQ(recs[0].m_comm, "a b <FIN>2020/1/1</FIN> <ID>6 &amp;");  // decoded once
  EXPECT_EQ(recs[0].m_rivaxId, "9");
  EXPECT_EQ(recs[0].m_site, "Caf\xE9");
  EXPECT_EQ(recs[0].m_fin, "2027/1/15");
}

TEST(ConvertirInfosSite, DropsFrameAndTurnsTagsIntoNoteMarks) {
  const std::string tete(30, 'H');
  const std::string queue(34, 'Q');
  EXPECT_EQ(ConvertirInfosSite(tete + "<p>Site <strong>A &amp; B</strong></p><p><u>Note</u> :<br />une fois</p>" + queue),
            "Site [b]A & B[/b][nl][u]Note[/u] :[nl]une fois[nl]");
  EXPECT_EQ(ConvertirInfosSite(tete + queue), "");          // exactly 64 characters
  EXPECT_EQ(ConvertirInfosSite(tete + "x" + queue), "x");
  EXPECT_EQ(ConvertirInfosSite("court"), "");
  EXPECT_EQ(ConvertirInfosSite(""), "");
}

}  // namespace
