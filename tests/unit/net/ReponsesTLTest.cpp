#include <gtest/gtest.h>

#include <string>

#include "net/ReponsesTL.h"

namespace {

TEST(ReponsesTL, LengthGate) {
  EXPECT_FALSE(ReponseLisible(true, "0123456789"));  // exactly 10 characters is too short
  EXPECT_TRUE(ReponseLisible(true, "01234567890"));
  EXPECT_FALSE(ReponseLisible(false, "a long enough answer"));
}

TEST(ReponsesTL, NumberAfterTagReadsLikeAtol) {
  const struct {
    const char* texte;
    int32_t attendu;
    bool trouve;
  } cas[] = {
      {"x<N>42</N>", 42, true},
      {"x<N>  -17abc", -17, true},    // blanks and a sign, stops at the first non-digit
      {"x<N>+8", 8, true},
      {"x<N>abc", 0, true},           // no digit
      {"x<N>", 0, true},              // truncated right after the tag
      {"<N>42", 0, false},            // at the very first character: treated as absent
      {"nothing here", 0, false},
      {"x<N>99999999999999", 2147483647, true},  // held within 32 bits
      {"x<N>-99999999999999", -2147483647 - 1, true},
      {"x<N>5<N>6", 5, true},         // the first occurrence counts
  };
  for (const auto& c : cas) {
    bool trouve = !c.trouve;
    EXPECT_EQ(NombreApresTag(c.texte, "<N>", &trouve), c.attendu) << c.texte;
    EXPECT_EQ(trouve, c.trouve) << c.texte;
  }
}

TEST(ReponsesTL, LoginAnswer) {
  const struct {
    const char* reponse;
    int32_t statut;
    bool idTrouve;
    int32_t id;
  } cas[] = {
      {"<reponse>\n<LOGIN>2</LOGIN>\n<ID>4242</ID>\n</reponse>\n", 2, true, 4242},
      {"<reponse><LOGIN>1</LOGIN><ID>7</ID></reponse>", 1, true, 7},
      {"<reponse><LOGIN>0</LOGIN></reponse>", 0, false, 0},
      {"<LOGIN>2</LOGIN><ID>55</ID>", 0, true, 55},   // status tag at the first character reads as 0
      {"<ID>55</ID><LOGIN>2</LOGIN>", 2, false, 0},   // so does the id
      {"<reponse><ID>12", 0, true, 12},               // truncated, no status
      {"<html>500 Internal error</html>", 0, false, 0},
  };
  for (const auto& c : cas) {
    const CReponseLoginTLN r = LireReponseLogin(c.reponse);
    EXPECT_EQ(r.statut, c.statut) << c.reponse;
    EXPECT_EQ(r.idTrouve, c.idTrouve) << c.reponse;
    EXPECT_EQ(r.id, c.id) << c.reponse;
  }
}

TEST(ReponsesTL, NewContestCount) {
  EXPECT_EQ(LireNbNew("<reponse><NBNEW>3</NBNEW></reponse>"), 3);
  EXPECT_EQ(LireNbNew("<reponse><NBNEW>"), 0);
  EXPECT_EQ(LireNbNew("<NBNEW>3</NBNEW>"), 0);
  EXPECT_EQ(LireNbNew("<reponse>rien</reponse>"), 0);
}

TEST(ReponsesTL, ContestsWithComments) {
  const struct {
    const char* reponse;
    std::set<int32_t> attendu;
  } cas[] = {
      {"<liste><id>1001</id><id>1002</id></liste>", {1001, 1002}},
      {"<id>12345678</id><id>7</id>", {12345678, 7}},  // 8 digits at most, a short id stops at its tag
      {"<id>1</id><id>1</id><id>2", {1, 2}},          // truncated last id still reads
      {"<liste><id>", {0}},                            // nothing after the tag
      {"<liste></liste>", {}},
      {"<id><id><id>", {0}},                           // no endless loop on tags without ids
  };
  for (const auto& c : cas) EXPECT_EQ(LireListeNotes(c.reponse), c.attendu) << c.reponse;
}

TEST(ReponsesTL, OrganiserSites) {
  const std::string reponse =
      "<sites>\n"
      "<S><ID>000012</ID><N>Jeux &amp; Cadeaux</N><IP>1</IP><CM>1</CM></S>\n"
      "<S><ID>000345</ID><N>Caf\xE9</N><IP>2</IP><CM>0</CM></S>\n"
      "<S><ID>999999</ID><N>Interdit</N><IP>3</IP></S>\n"
      "<S><ID>000004</ID><N>Inconnu</N><IP>9</IP><CM>1</CM></S>\n"
      "</sites>\n";
  const auto sites = LireListeSites(reponse);
  ASSERT_EQ(sites.size(), 4u);
  EXPECT_EQ(sites[0].m_idSite, 12);
  EXPECT_EQ(sites[0].m_nom, "Jeux &amp; Cadeaux");  // the name is kept as sent
  EXPECT_EQ(sites[0].m_statutIP, 1);
  EXPECT_TRUE(sites[0].m_bInfos);
  EXPECT_EQ(sites[1].m_nom, "Caf\xE9");
  EXPECT_EQ(sites[1].m_statutIP, 2);
  EXPECT_FALSE(sites[1].m_bInfos);
  EXPECT_EQ(sites[2].m_idSite, 999999);
  EXPECT_EQ(sites[2].m_statutIP, 3);
  EXPECT_FALSE(sites[2].m_bInfos);
  EXPECT_EQ(sites[3].m_statutIP, 0);  // an unknown status character
  for (const auto& s : sites) EXPECT_TRUE(s.m_infos.empty());
}

TEST(ReponsesTL, OrganiserSitesMalformed) {
  // The status character stands 8 characters after "</N>"; fewer characters in the record give 0.
  auto sites = LireListeSites("<S><ID>000012</ID><N>A</N><IP></S>");
  ASSERT_EQ(sites.size(), 1u);
  EXPECT_EQ(sites[0].m_statutIP, 0);
  // The information flag of the next record does not leak into one without it.
  sites = LireListeSites("<S><ID>000001</ID><N>A</N><IP>1</IP></S><S><ID>000002</ID><N>B</N><IP>1</IP><CM>1</CM></S>");
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_FALSE(sites[0].m_bInfos);
  EXPECT_TRUE(sites[1].m_bInfos);
  // A record without its name keeps empty fields, and the next one's name is not borrowed.
  sites = LireListeSites("<S><ID>000001</ID></S><S><ID>000002</ID><N>B</N><IP>2</IP></S>");
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_EQ(sites[0].m_nom, "");
  EXPECT_EQ(sites[0].m_statutIP, 0);
  EXPECT_EQ(sites[1].m_nom, "B");
  // A truncated last record (no "</S>") ends the reading; the complete ones stay.
  sites = LireListeSites("<S><ID>000001</ID><N>A</N><IP>1</IP></S><S><ID>000002</ID><N>B</N><IP>2");
  ASSERT_EQ(sites.size(), 1u);
  EXPECT_EQ(sites[0].m_nom, "A");
  // A short id and missing pieces never read past the end.
  sites = LireListeSites("<S><I</S>");
  ASSERT_EQ(sites.size(), 1u);
  EXPECT_EQ(sites[0].m_idSite, 0);
  EXPECT_TRUE(LireListeSites("<S>").empty());
  EXPECT_TRUE(LireListeSites("").empty());
}

TEST(ReponsesTL, CommentsToNoteMarkup) {
  const struct {
    const char* reponse;
    const char* attendu;
  } cas[] = {
      {"<USR> alice </USR><DTH>12/12/2026 10:15</DTH><TXT> Gagn\xE9 !\nMerci </TXT>\n"
       "<USR>bob</USR><DTH>13/12</DTH><TXT>Rien</TXT>",
       "[b][u]alice[/u] - 12/12/2026 10:15[/b][nl][soul]Gagn\xE9 ![nl]Merci[nl][nl]"
       "[b][u]bob[/u] - 13/12[/b][nl][soul]Rien[nl][nl]"},
      // every text empty: nothing to show, even with users and dates
      {"<USR>carole</USR><DTH>01/12</DTH><TXT>  </TXT><USR>d</USR><DTH>02/12</DTH><TXT></TXT>", ""},
      // one text is enough for every block to show
      {"<USR>a</USR><DTH>1</DTH><TXT></TXT><USR>b</USR><DTH>2</DTH><TXT>x</TXT>",
       "[b][u]a[/u] - 1[/b][nl][soul][nl][nl][b][u]b[/u] - 2[/b][nl][soul]x[nl][nl]"},
      {"", ""},
      {"<html>no comment</html>", ""},
      // a truncated block is dropped, the complete ones stay
      {"<USR>a</USR><DTH>1</DTH><TXT>x</TXT><USR>b</USR><DTH>2</DTH><TXT>y", "[b][u]a[/u] - 1[/b][nl][soul]x[nl][nl]"},
      {"<USR>a</USR><DTH>1</DTH><TXT>x", ""},
      {"<USR>a", ""},
      {"<USR>a</USR><TXT>x</TXT>", ""},  // no date: the block is incomplete
  };
  for (const auto& c : cas) EXPECT_EQ(ConvertirCommentaires(c.reponse), c.attendu) << c.reponse;
}

TEST(ReponsesTL, AddressEcho) {
  const struct {
    const char* reponse;
    const char* attendu;
  } cas[] = {
      {"<html><body>IP client : 82.64.1.2</body></html>", "82.64.1.2"},
      {"IP Proxy : 10.0.0.1<br>IP Client : 82.64.1.2", "10.0.0.1"},  // the proxy wins, any case
      {"ip client : 82.64.1.2x", "82.64.1.2"},
      {"ip client :", ""},    // nothing after the label
      {"ip client : ", ""},
      {"no address", ""},
      {"", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(LireAdresseEcho(c.reponse), c.attendu) << c.reponse;
}

TEST(ReponsesTL, ExternalReferenceLinks) {
  const std::string reponse =
      "<extref>\n<11>http://aide/base</11>\n<1>http://smileys</1>\n<23>http://news</23>\n"
      "<3>sans fin\n<5></5>\n</7>avant<7>apres\n<12>http://version</12></extref>";
  const auto liens = LireExtRef(reponse);
  EXPECT_EQ(liens[1], "http://smileys");   // "<1>" is not confused with "<11>"
  EXPECT_EQ(liens[11], "http://aide/base");
  EXPECT_EQ(liens[12], "http://version");
  EXPECT_EQ(liens[23], "http://news");
  EXPECT_EQ(liens[3], "");   // opening tag without its closing tag
  EXPECT_EQ(liens[5], "");
  EXPECT_EQ(liens[7], "");   // closing tag before the opening one
  EXPECT_EQ(liens[0], "");   // missing
  const auto vides = LireExtRef("<0>");
  for (const auto& l : vides) EXPECT_EQ(l, "");
}

TEST(ReponsesTL, PublishedVersion) {
  std::string v = "old";
  EXPECT_TRUE(LireVersionExe("<?xml?><update><versionexe>v3.5</versionexe></update>", v));
  EXPECT_EQ(v, "v3.5");
  EXPECT_TRUE(LireVersionExe("<versionexe>v3.5</x>", v));  // up to the next "</"
  EXPECT_EQ(v, "v3.5");
  EXPECT_FALSE(LireVersionExe("<update><versionexe>v3.", v));  // truncated: no version at all
  EXPECT_EQ(v, "");
  v = "old";
  EXPECT_FALSE(LireVersionExe("<update></update>", v));
  EXPECT_EQ(v, "");
}

TEST(ReponsesTL, NewsItems) {
  const std::string reponse =
      "<?xml?>\n<infosRivax>\n<news><id>30</id><msg>Bienvenue</msg></news>\n"
      "<news><id>31</id><url>http://f</url><labelurl>le forum</labelurl><msg>Nouveaut\xE9</msg></news>\n"
      "<news><id>32</id><msg>Trois</msg></news>\n</infosRivax>\n<news><id>99</id><msg>dehors</msg></news>";
  const auto items = LireInfosRivax(reponse);
  ASSERT_EQ(items.size(), 3u);  // items after the closing block tag are not read
  EXPECT_EQ(items[0].id, 30);
  EXPECT_EQ(items[0].message, "Bienvenue");
  EXPECT_EQ(items[1].id, 31);
  EXPECT_EQ(items[1].message, "Nouveaut\xE9");
  EXPECT_EQ(items[2].id, 32);

  EXPECT_TRUE(LireInfosRivax("<news><id>1</id><msg>x</msg></news>").empty());  // no block
  // A truncated block: complete items are read, the cut one is not.
  auto cut = LireInfosRivax("<infosRivax><news><id>5</id><msg>a</msg></news><news><id>6</id><msg>b");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].id, 5);
  cut = LireInfosRivax("<infosRivax><news><id>5</id><msg>a</msg><news><id>6</id><msg>b</msg></news></infosRivax>");
  ASSERT_EQ(cut.size(), 2u);  // a missing "</news>" does not lose the next item
  EXPECT_TRUE(LireInfosRivax("<infosRivax><id>5").empty());
  EXPECT_TRUE(LireInfosRivax("<infosRivax><id>5</id>").empty());
}

}  // namespace
