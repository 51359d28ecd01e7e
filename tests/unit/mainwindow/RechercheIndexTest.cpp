// The search over the texts of the whole base, as a refill of the list runs it:
// the same contests as the search of one contest at a time, whatever the terms, accents
// and fields, and still after the base changed once it was indexed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ListeTestBase.h"
#include "mainwindow/FiltreConcours.h"
#include "mainwindow/RechercheTexte.h"
#include "support/TempDir.h"

using namespace testliste;

namespace {

// The list's model over a base, with the filter on the text search as the window sets them.
struct Recherche : ::testing::Test {
  ModeleDeTest m;
  CFiltreConcours f;
  void SetUp() override {
    f.m_base = &m.base;
    f.m_maintenant = Aujourdhui();
    f.EntreesCombo({});
    f.m_nFiltre = f.PositionRecherche();
    m.modele.SetFiltre([this](int32_t s, const CConcours& c, int64_t j) { return f.AfficherConcours(s, c, j); });
    m.modele.SetAvantRemplissage([this] { f.AvantRemplissage(); });
  }
  CConcours Ajouter(int32_t ident, const std::string& site, const std::string& lots, const std::string& principe = "") {
    CConcours c = Concours(ident, site, 5);
    c.m_lots = lots;
    c.m_principe = principe;
    m.base.AddConcours(c, false);
    return c;
  }
  // The idents the refill lists for this search, ascending.
  std::vector<int32_t> Idents(const std::string& texte) {
    f.m_texteRecherche = texte;
    m.modele.Remplir();
    std::vector<int32_t> v;
    for (int32_t i = 0; i < m.modele.NbLignes(); ++i) v.push_back(CleDeListe(m.modele.Ligne(i).m_cle).m_ident);
    std::sort(v.begin(), v.end());
    return v;
  }
  // The same search asked of each contest alone (copies, so the index is never used).
  std::vector<int32_t> IdentsUnParUn(const std::string& texte) {
    f.m_texteRecherche = texte;
    std::vector<int32_t> v;
    for (int32_t i = 0; i < m.base.GetNbConcours(); ++i) {
      const CConcours copie = m.base.GetConcours(i);
      if (f.AfficherConcours(0, copie, 5)) v.push_back(copie.m_ident);
    }
    std::sort(v.begin(), v.end());
    return v;
  }
};

using V = std::vector<int32_t>;

}  // namespace

TEST_F(Recherche, WholeBaseSearchFindsWhatTheContestByContestSearchFinds) {
  Ajouter(1, "Caf\xE9 du Port", "un v\xE9lo rouge", "Tirage au sort");
  Ajouter(2, "Jardin", "une tondeuse", "Instant gagnant");
  Ajouter(3, "CUISINE", "un robot et un v\xE9lo", "tirage au sort - instant gagnant");
  Ajouter(4, "Robotique", "rien", "");
  Ajouter(12, "Douze", "des livres", "r\xE9ponse");
  Ajouter(123, "Cent", "des livres", "");
  struct Cas {
    const char* texte;
    V attendu;
  };
  const Cas cas[] = {
      {"velo", {1, 3}},                     // accent of the text dropped
      {"V\xC9LO", {1, 3}},                  // case and accent of the term
      {"robot", {3, 4}},                    // prizes and site
      {"robot&&velo", {3}},                 // both terms
      {"robot||tondeuse", {2, 3, 4}},
      {"tondeuse||robot&&velo", {3}},       // (a or b) and c
      {"velo&&tirage||livres", {1, 3, 12, 123}},  // (a and b) or c
      {"tirage au sort", {1, 3}},           // blanks dropped from the term and the texts
      {"cafe du-port", {1}},
      {"[12]", {12}},                       // one ident, not 123
      {"", {1, 2, 3, 4, 12, 123}},          // an empty term matches
      {"velo&&", {1, 3}},
      {"introuvable||", {1, 2, 3, 4, 12, 123}},
      {"rougeune", {}},                     // never across two fields
      {"0", {}},                            // the kind code is not searched by the text search
      {"example", {1, 2, 3, 4, 12, 123}},   // the address is
  };
  for (const Cas& k : cas) {
    EXPECT_EQ(Idents(k.texte), k.attendu) << k.texte;
    EXPECT_EQ(IdentsUnParUn(k.texte), k.attendu) << k.texte;
  }
  // With accents kept, only case is ignored.
  f.m_options.m_rechSsAccent = false;
  EXPECT_EQ(Idents("V\xC9LO"), (V{1, 3}));
  EXPECT_EQ(Idents("velo"), V{});
  EXPECT_EQ(Idents("tirage au"), (V{1, 3}));
}

TEST_F(Recherche, ChangesAfterTheTextsWerePreparedAreSearched) {
  for (int i = 1; i <= 6; ++i) Ajouter(i, "Site " + std::to_string(i), "lot ordinaire");
  ASSERT_EQ(Idents("ordinaire"), (V{1, 2, 3, 4, 5, 6}));

  // Changed through the base.
  CConcours c = m.base.GetConcoursCle({16, 2});
  c.m_lots = "une trottinette";
  m.base.UpdateConcours(c);
  EXPECT_EQ(Idents("trottinette"), V{2});
  EXPECT_EQ(Idents("ordinaire"), (V{1, 3, 4, 5, 6}));

  // Changed in place, one letter, same length.
  m.base.GetPtrConcoursModif(3)->m_lots = "lot ordinairx";  // position 3: ident 4
  m.base.GetPtrConcoursModif(4)->m_lots = "lot ordinaira";
  EXPECT_EQ(Idents("ordinaire"), (V{1, 3, 6}));

  // Removed before others: the positions after it move.
  m.base.DeleteConcours({16, 1});
  EXPECT_EQ(Idents("ordinaire"), (V{3, 6}));
  // Added.
  Ajouter(7, "Nouveau", "lot ordinaire");
  EXPECT_EQ(Idents("ordinaire"), (V{3, 6, 7}));
  EXPECT_EQ(Idents("nouveau"), V{7});
}

TEST_F(Recherche, ARowRewrittenWithUnsavedTextsIsSearchedWithThem) {
  Ajouter(1, "Alpha", "un velo");
  Ajouter(2, "Beta", "un velo");
  ASSERT_EQ(Idents("velo"), (V{1, 2}));
  // The detail panel's copy, changed but not stored: the row follows the copy.
  CConcours copie = m.base.GetConcoursCle({16, 1});
  copie.m_lots = "une tondeuse";
  EXPECT_TRUE(m.modele.MiseAJour(copie));  // removed: the copy no longer matches
  CConcours retour = m.base.GetConcoursCle({16, 1});
  EXPECT_FALSE(f.AfficherConcours(0, copie, 5));
  EXPECT_TRUE(f.AfficherConcours(0, retour, 5));
}

TEST_F(Recherche, PersonalFilterTextSearchesTheKindButNotThePrinciple) {
  Ajouter(1, "Alpha", "rien", "tirage au sort");
  CConcours b = Ajouter(2, "Beta", "rien", "");
  b.m_type = 4;
  m.base.UpdateConcours(b);
  CFiltre perso;
  perso.m_nom = "p";
  f.EntreesCombo({perso});
  f.m_nFiltre = POSITION_PREMIER_PERSO;
  f.m_filtrePerso = &perso;
  perso.m_texte = "tirage";
  EXPECT_EQ(Idents(""), V{});
  perso.m_texte = "4";
  EXPECT_EQ(Idents(""), V{2});
  perso.m_texte = "alpha||beta";
  EXPECT_EQ(Idents(""), (V{1, 2}));
}

TEST_F(Recherche, SameSiteModeComparesThePreparedSite) {
  Ajouter(1, "Gamma", "a");
  Ajouter(2, "GAMMA !", "b");
  Ajouter(3, "Gammas", "c");
  f.m_filtreSite = PreparerRecherche("Gamma", true);
  EXPECT_EQ(Idents(kTexteMemeSite), (V{1, 2}));
}

TEST(IndexRecherche, UpdatedInSlicesOrAtOnceAlike) {
  // Enough contests for a search on several threads.
  CConcList base;
  for (int32_t i = 1; i <= 20000; ++i) {
    CConcours c = Concours(i, "Site " + std::to_string(i % 97), 5);
    c.m_lots = (i % 3 == 0) ? "un robot" : "un v\xE9lo";
    c.m_principe = (i % 5 == 0) ? "tirage" : "instant";
    base.AddConcours(c, false);
  }
  const CExpressionRecherche e(PreparerRecherche("robot&&tirage||[77]", true));
  CIndexRecherche parFils, parTranches;
  parFils.MettreAJour(base, true);
  int tranches = 0;
  while (!parTranches.Avancer(base, true, std::chrono::microseconds(1))) ++tranches;
  EXPECT_GT(tranches, 1);
  ASSERT_TRUE(parFils.AJour(base, true));
  ASSERT_TRUE(parTranches.AJour(base, true));
  std::vector<uint8_t> r1, r2;
  parFils.Evaluer(e, CHAMPS_RECHERCHE, r1);
  parTranches.Evaluer(e, CHAMPS_RECHERCHE, r2);
  EXPECT_EQ(r1, r2);
  int n = 0;
  for (int32_t i = 0; i < base.GetNbConcours(); ++i) {
    const int32_t ident = base.GetPtrConcours(i)->m_ident;
    EXPECT_EQ(r1[static_cast<size_t>(i)] != 0, ident % 15 == 0 || ident == 77) << ident;
    n += r1[static_cast<size_t>(i)];
  }
  EXPECT_EQ(n, 20000 / 15 + 1);

  // A change while slices are being made starts them again from the changed base.
  CIndexRecherche enCours;
  EXPECT_FALSE(enCours.Avancer(base, true, std::chrono::microseconds(1)));
  base.GetPtrConcoursModif(0)->m_lots = "robot";
  base.GetPtrConcoursModif(0)->m_principe = "tirage";
  while (!enCours.Avancer(base, true, std::chrono::milliseconds(50))) {
  }
  enCours.Evaluer(e, CHAMPS_RECHERCHE, r2);
  EXPECT_EQ(r2[0], 1);
  EXPECT_FALSE(parFils.AJour(base, true));

  // Brought up to date again at once: the changed contest's new texts are searched.
  parFils.MettreAJour(base, true);
  parFils.Evaluer(e, CHAMPS_RECHERCHE, r1);
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(std::count(r1.begin(), r1.end(), 1), 20000 / 15 + 2);
}

TEST(IndexRecherche, FindsWhatASearchOfThePreparedTextsFinds) {
  // Texts of bytes whose folds drop them, turn them into one letter or into two ("ß", "æ"),
  // short and past sixteen bytes; terms taken from the prepared texts at every place
  // (starting inside a byte's two-letter fold too) and terms made up. The base as built, its
  // texts each in their own bytes, and as read back from its file, its texts one after the
  // other with the addresses not searched among them.
  const std::string alphabet = "aAeE\xE9\xC9\xE8sS\xDF\xE6\xC6oO\x9C\x8C rR -.,'_!xX09\xFB\x92";
  std::mt19937 hasard(37);
  auto texte = [&](size_t longueur) {
    std::string t;
    for (size_t i = 0; i < longueur; ++i) t += alphabet[hasard() % alphabet.size()];
    return t;
  };
  CConcList base;
  for (int32_t i = 1; i <= 300; ++i) {
    CConcours c = Concours(i, texte(hasard() % 6), 5);
    c.m_url = texte(hasard() % 30);
    c.m_urlLead = texte(hasard() % 30);
    c.m_regl = texte(hasard() % 30);
    c.m_lots = texte(hasard() % 40);
    c.m_principe = texte(hasard() % 70);
    c.m_comm = texte(hasard() % 20);
    c.m_type = i % 7;
    base.AddConcours(c, false);
  }
  testsupport::TempDir dossier;
  ASSERT_TRUE(base.Write(dossier.Path() + "/", "Rivax.DB", SVG_TOUT));
  CConcList relue;
  ASSERT_TRUE(relue.Read(dossier.Path() + "/", "Rivax.DB", false));
  ASSERT_EQ(relue.GetNbConcours(), 300);
  const CTexte& lu = relue.GetPtrConcours(0)->m_principe;
  ASSERT_TRUE(!lu.empty() && lu.Emprunte());  // the file's own bytes

  for (const CConcList* b : {&base, &relue}) {
    for (const bool sansAccent : {true, false}) {
      CIndexRecherche index;
      index.MettreAJour(*b, sansAccent);
      std::vector<std::string> termes = {"ss", "sae", "aes", "e", "ee", "oe", "s s", "[17]", "[1", "5"};
      for (int k = 0; k < 200; ++k) {
        const CConcours* c = b->GetPtrConcours(static_cast<int32_t>(hasard() % 300));
        const std::string prepare = PreparerRecherche(k % 2 ? c->m_principe : c->m_urlLead, sansAccent);
        if (prepare.empty()) continue;
        const size_t debut = hasard() % prepare.size();
        termes.push_back(prepare.substr(debut, 1 + hasard() % 6));
        termes.push_back(PreparerRecherche(texte(1 + hasard() % 3), sansAccent));
      }
      for (const std::string& terme : termes) {
        if (terme.empty()) continue;
        for (int32_t pos = 0; pos < b->GetNbConcours(); ++pos) {
          const CConcours& c = *b->GetPtrConcours(pos);
          const bool ident = ("[" + std::to_string(c.m_ident) + "]").find(terme) != std::string::npos;
          bool textes = false;
          for (const CTexte* champ : {&c.m_site, &c.m_lots, &c.m_reponses, &c.m_comm, &c.m_url})
            textes = textes || PreparerRecherche(*champ, sansAccent).find(terme) != std::string::npos;
          const bool principe = PreparerRecherche(c.m_principe, sansAccent).find(terme) != std::string::npos;
          const bool type = PreparerRecherche(std::to_string(c.m_type), sansAccent).find(terme) != std::string::npos;
          ASSERT_EQ(index.Contient(pos, terme, CHAMPS_RECHERCHE), ident || textes || principe)
              << "\"" << terme << "\" in \"" << c.m_principe << "\", accents " << !sansAccent << ", read " << (b == &relue);
          ASSERT_EQ(index.Contient(pos, terme, CHAMPS_FILTRE_PERSO), ident || textes || type)
              << "\"" << terme << "\" in \"" << c.m_principe << "\", accents " << !sansAccent << ", read " << (b == &relue);
        }
      }
    }
  }
}

TEST(TrouverTerme, SameAsAPlainSearchAtEveryPlaceAndLength) {
  // Texts with repeats and near-matches, terms of every length up to past sixteen, the
  // match at the very start and end of the text.
  std::string texte;
  for (int i = 0; i < 300; ++i) texte += static_cast<char>('a' + (i * 7 + i / 13) % 5);
  for (size_t debut = 0; debut < 40; debut += 3) {
    for (size_t n = 1; n <= 24; ++n) {
      for (size_t ou : {size_t{0}, size_t{17}, texte.size() - n, texte.size() / 2}) {
        const std::string terme = texte.substr(ou, n);
        for (size_t fin : {texte.size(), texte.size() - 1, ou + n, ou + n - 1}) {
          if (fin < debut) continue;
          const std::string_view dans(texte.data() + debut, fin - debut);
          const size_t attendu = dans.find(terme);
          const char* trouve = TrouverTerme(texte.data() + debut, texte.data() + fin, terme);
          if (attendu == std::string_view::npos)
            EXPECT_EQ(trouve, nullptr) << debut << " " << n << " " << ou << " " << fin;
          else
            EXPECT_EQ(trouve, texte.data() + debut + attendu) << debut << " " << n << " " << ou << " " << fin;
        }
      }
    }
  }
  EXPECT_EQ(TrouverTerme(texte.data(), texte.data() + 3, "zz"), nullptr);
}

TEST(IndexRecherche, TermsAcrossDroppedBytesCapitalsAndTwoLetterFoldsAtEveryPlace) {
  // The scan rules places out from the bytes after them: each text puts its near-match or
  // match at every distance from the start of a block, up to the text's last bytes, in the
  // scans of sixteen and of thirty-two bytes.
  struct Cas {
    const char* terme;  // as typed
    const char* texte;  // what the filler surrounds
  };
  const Cas cas[] = {
      {"robot", "robot"},                     // plain
      {"robot", "RoBOt"},                     // capitals fold to small letters
      {"robot", "r o-b.o't"},                 // blanks and punctuation dropped between letters
      {"robot", "r\x92o_b\xA0ot"},            // a typographic apostrophe; a byte of 0x80 and more kept
      {"robot", "rob ot"},                    // a blank after the third letter
      {"robot", "r\xF4\x62ot"},               // "rôbot": an accent dropped on the second letter
      {"robot", "rabot"},                     // second letter wrong
      {"robot", "robxt"},                     // fourth letter wrong
      {"robot", "rob0t"},                     // a digit for a letter
      {"robot", "robo"},                      // cut short at the text's end
      {"robot", "rrobot"},                    // the first place a near-match, the next the match
      {"robot", "rorobot"},                   // the third byte rules the first place out only
      {"r2d2", "R2-D2"},                      // digits
      {"aes", "\xC6S"},                       // "Æ" folds to two letters
      {"esu", "\xE6su"},                      // the match starts inside a two-letter fold
      {"ss", "\xDF"},                         // "ß" folds to "ss"
      {"ete", "\xC9T\xC9"},                   // accented capitals
      {"t/a", "t/a"},                         // a kept punctuation sign as second byte
      {"t/a", "t /a"},                        // ... with a blank before it
  };
  const std::string remplissage = "Pour un tirage au sort, repondez a la question du jour sur le site ";
  for (const bool seize : {false, true}) {
    BalayageSeizeOctets(seize);
    CConcList base;
    std::vector<std::pair<std::string, std::string>> attendus;  // (term, text) by contest
    int32_t ident = 1;
    for (const Cas& k : cas) {
      for (size_t avant = 0; avant <= 70; ++avant) {
        for (const bool fin : {false, true}) {  // the text ends with the case, or more follows
          CConcours c = Concours(ident++, "Site", 5);
          c.m_principe = remplissage.substr(0, avant) + k.texte + (fin ? "" : remplissage.substr(0, 40));
          base.AddConcours(c, false);
          attendus.emplace_back(k.terme, c.m_principe);
        }
      }
    }
    testsupport::TempDir dossier;
    ASSERT_TRUE(base.Write(dossier.Path() + "/", "Rivax.DB", SVG_TOUT));
    CConcList relue;
    ASSERT_TRUE(relue.Read(dossier.Path() + "/", "Rivax.DB", false));
    for (const CConcList* b : {&base, &relue}) {
      for (const bool sansAccent : {true, false}) {
        CIndexRecherche index;
        index.MettreAJour(*b, sansAccent);
        for (int32_t pos = 0; pos < b->GetNbConcours(); ++pos) {
          const CConcours& c = *b->GetPtrConcours(pos);
          const auto& [terme, texte] = attendus[static_cast<size_t>(c.m_ident - 1)];
          const std::string plie = PreparerRecherche(terme, sansAccent);
          const bool attendu = PreparerRecherche(texte, sansAccent).find(plie) != std::string::npos ||
                               PreparerRecherche(c.m_site, sansAccent).find(plie) != std::string::npos;
          ASSERT_EQ(index.Contient(pos, plie, CHAMPS_RECHERCHE), attendu)
              << "\"" << terme << "\" in \"" << texte << "\", accents " << !sansAccent << ", read " << (b == &relue)
              << ", sixteen " << seize;
        }
      }
    }
  }
  BalayageSeizeOctets(false);
}
