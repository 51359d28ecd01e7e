// Site services: the site-information map, the feedback queue and the version check.
#include <gtest/gtest.h>

#include "database/ConcList.h"
#include "net/InfosSites.h"

namespace {

CInfoSiteTLN Site(int32_t id, const std::string& nom, int32_t statut, bool infos) {
  CInfoSiteTLN s;
  s.m_idSite = id;
  s.m_nom = nom;
  s.m_statutIP = statut;
  s.m_bInfos = infos;
  return s;
}

TEST(InfosSites, CartePremierEnregistrementGardeEtRecherchesSansBlancs) {
  CInfosSites carte;
  // Starts at -1 so that the 0 found afterwards proves a failed lookup resets the output.
  int32_t statut = -1;
  EXPECT_FALSE(carte.EtatIPSite("Jeux Cadeaux", statut));  // empty until the first round
  EXPECT_EQ(statut, 0);
  // Two spellings that give the same key: the first record stays.
  carte.Maj({Site(12, "Jeux Cadeaux", 2, true), Site(13, "JeuxCadeaux", 3, false), Site(14, "Caf\xE9", 1, false)});
  // Three records make two entries, because the key ignores blanks. Record 13 falls on the key of
  // record 12 and is dropped, so the lookups below, which also ignore case, find status 2 and not
  // 3.
  EXPECT_EQ(carte.Taille(), 2u);
  ASSERT_TRUE(carte.EtatIPSite("  jeux   cadeaux ", statut));
  EXPECT_EQ(statut, 2);
  EXPECT_TRUE(carte.ExisteInfosSite("JEUX CADEAUX"));
  EXPECT_FALSE(carte.ExisteInfosSite("Caf\xE9"));  // listed, without page
  EXPECT_FALSE(carte.ExisteInfosSite("Inconnu"));
  // An unknown site gives a record with id 0, and the empty loader is not needed.
  EXPECT_EQ(carte.GetInfosSite("Inconnu", {}).m_idSite, 0);
}

TEST(InfosSites, PageDInformationChargeeUneFoisEtReessayeeApresEchec) {
  CInfosSites carte;
  carte.Maj({Site(12, "Jeux Cadeaux", 1, true)});
  int appels = 0;
  bool reussir = false;
  // Counts its calls and fails until reussir is set, so the test can tell a retry from a text
  // already kept.
  const CInfosSites::ChargeurInfos charger = [&](int32_t id, std::string& infos) {
    ++appels;
    EXPECT_EQ(id, 12);
    if (!reussir) return false;
    infos = "[b]infos[/b]";
    return true;
  };
  std::string texte = "x";
  // True means there is nothing left to load, either because the site is unknown or because its
  // text is held. The text is emptied for an unknown site, hence the "x" put in it beforehand.
  EXPECT_TRUE(carte.InfosConnues("Inconnu", texte));  // unknown: nothing to load
  EXPECT_EQ(texte, "");
  EXPECT_FALSE(carte.InfosConnues("Jeux Cadeaux", texte));  // listed with a page not loaded
  EXPECT_EQ(carte.GetInfosSite("Jeux Cadeaux", charger).m_infos, "");
  EXPECT_FALSE(carte.InfosConnues("Jeux Cadeaux", texte));  // a failed load is tried again
  reussir = true;
  EXPECT_EQ(carte.GetInfosSite("Jeux Cadeaux", charger).m_infos, "[b]infos[/b]");
  EXPECT_EQ(carte.GetInfosSite("jeux cadeaux", charger).m_infos, "[b]infos[/b]");
  // Three requests made two calls: one failed, one succeeded, and the third was answered from the
  // kept text.
  EXPECT_EQ(appels, 2);  // kept after the first success
  EXPECT_TRUE(carte.InfosConnues("jeux  cadeaux", texte));
  EXPECT_EQ(texte, "[b]infos[/b]");
  // A rebuild forgets the loaded texts.
  carte.Maj({Site(12, "Jeux Cadeaux", 1, true)});
  carte.GetInfosSite("Jeux Cadeaux", charger);
  EXPECT_EQ(appels, 3);
}

// Gives each test a base with logins 1 to 6 and a feedback queue whose sender stores every batch
// in envois instead of using the network.
class Feedback : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int32_t id = 1; id <= 6; ++id) {
      CDonneesLogin l;
      l.m_id = id;
      l.m_login = "login" + std::to_string(id);
      ASSERT_TRUE(base.AddLogin(l));
    }
  }
  // Adds a contest of source 16 with the given flags; etats pairs a login id with its state for
  // that contest.
  void Ajouter(int32_t ident, int32_t flags, std::vector<std::pair<int32_t, int32_t>> etats = {}) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = ident;
    c.m_site = "Site";
    c.m_flags = flags;
    for (auto [id, etat] : etats) c.m_etatsLogins[id] = etat;
    ASSERT_TRUE(base.AddConcours(c, true));
  }
  CConcList base;
  std::vector<std::vector<ElementFeedback>> envois;
  // The sender writes to envois through this, so envois is declared first and outlives the queue.
  CFileFeedback file{[this](int32_t uid, const std::vector<ElementFeedback>& e) {
    EXPECT_EQ(uid, 77);
    envois.push_back(e);
  }};
};

TEST_F(Feedback, IdentitesCompteesEtGenres) {
  // Logins 1 to 4 count, with states 0 and 5 alike. Login 5 is left out for its -2 and login 6 for
  // having no state, which gives 4.
  Ajouter(101, CONC_FAIT, {{1, 0}, {2, 0}, {3, 5}, {4, 0}, {5, -2}});  // four played, one ignored
  Ajouter(102, CONC_FAIT);                                              // nobody played: 1
  Ajouter(103, CONC_IGNORE);
  Ajouter(104, 0);  // back to "to do": nothing queued
  EXPECT_TRUE(file.EnvoyerFeedback(16, 101, base, 77));
  EXPECT_TRUE(file.EnvoyerFeedback(16, 102, base, 77));
  EXPECT_TRUE(file.EnvoyerFeedback(16, 103, base, 77));
  EXPECT_FALSE(file.EnvoyerFeedback(16, 104, base, 77));
  EXPECT_TRUE(file.EnvoyerFeedback(3, 101, base, 77));  // another source: nothing queued
  // Five calls leave three entries. The return value doesn't tell whether something was queued:
  // the call for source 3 returned true and added nothing.
  ASSERT_EQ(file.File().size(), 3u);
  EXPECT_EQ(file.File()[0].m_nbLogins, 4);
  // Kind 2 stands for a contest done and kind 1 for an ignored one.
  EXPECT_EQ(file.File()[0].m_genre, 2);
  EXPECT_EQ(file.File()[1].m_nbLogins, 1);
  EXPECT_EQ(file.File()[2].m_genre, 1);
  EXPECT_EQ(file.File()[2].m_nbLogins, 1);
  EXPECT_TRUE(envois.empty());
  // Closing sends what is queued, once.
  file.EnvoyerFeedback(16, -1, base, 77);
  ASSERT_EQ(envois.size(), 1u);
  EXPECT_EQ(envois[0].size(), 3u);
  // An identifier of -1 names no contest; it asks for the queue to be sent.
  file.EnvoyerFeedback(16, -1, base, 77);
  EXPECT_EQ(envois.size(), 1u);  // an empty queue sends nothing
}

TEST_F(Feedback, LeVingtEtUniemeEnvoieLesVingtPuisAttend) {
  for (int32_t i = 1; i <= 21; ++i) Ajouter(200 + i, CONC_IGNORE);
  for (int32_t i = 1; i <= 20; ++i) file.EnvoyerFeedback(16, 200 + i, base, 77);
  EXPECT_TRUE(envois.empty());
  // The queue holds twenty entries. The next one first sends those, 201 to 220 in order of
  // arrival, then waits alone in the emptied queue.
  file.EnvoyerFeedback(16, 221, base, 77);
  ASSERT_EQ(envois.size(), 1u);
  EXPECT_EQ(envois[0].size(), 20u);
  EXPECT_EQ(envois[0].front().m_ident, 201);
  ASSERT_EQ(file.File().size(), 1u);
  EXPECT_EQ(file.File()[0].m_ident, 221);
}

TEST_F(Feedback, RienSansCompte) {
  Ajouter(101, CONC_FAIT, {{1, 0}});
  // With user id 0 nothing is queued at all. Twenty-five calls go past the limit of twenty, so a
  // queue that filled up would have shown itself by sending.
  for (int i = 0; i < 25; ++i) file.EnvoyerFeedback(16, 101, base, 0);
  file.EnvoyerFeedback(16, -1, base, 0);
  EXPECT_TRUE(envois.empty());
  EXPECT_TRUE(file.File().empty());
}

// Only the ends of the two texts are compared, so "v3.4" matches "Rivax v3.4". For "v10.0" the
// last four characters are "10.0", which differ from "v3.4" and announce a new version.
TEST(VersionProgramme, QuatreDerniersCaracteres) {
  struct Cas {
    const char* site;
    const char* titre;
    bool nouvelle;
  } cas[] = {
      {"v3.4", "Rivax v3.4", false},
      {"Rivax v3.4", "Rivax v3.4", false},
      {"v3.5", "Rivax v3.4", true},
      {"v10.0", "Rivax v3.4", true},
      {"", "Rivax v3.4", false},  // nothing read: nothing to say
      {"v3.5", "", false},        // no title to compare with
  };
  for (const Cas& c : cas) {
    // Adds the site text to any failure message, since the loop reports the same line for each
    // case.
    SCOPED_TRACE(c.site);
    EXPECT_EQ(NouvelleVersion(c.site, c.titre), c.nouvelle);
  }
}

}  // namespace
