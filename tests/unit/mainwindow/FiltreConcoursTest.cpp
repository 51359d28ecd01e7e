// The display filter: built-in filters by status and days, the text search with its
// terms, operators, scopes and accents, the identity filter and the personal filters.
#include <gtest/gtest.h>

#include "ListeTestBase.h"
#include "database/ConcList.h"
#include "mainwindow/FiltreConcours.h"
#include "mainwindow/RechercheTexte.h"

using namespace testliste;

namespace {

CConcours Simple(int32_t ident = 1, int32_t flags = 0) { return Concours(ident, "Site Test", 5, flags); }

struct Filtre : ::testing::Test {
  CConcList base;
  CFiltreConcours f;
  void SetUp() override {
    f.m_base = &base;
    f.m_maintenant = Aujourdhui();
    f.EntreesCombo({});
  }
  // Chooses the text search with this text and scope.
  void Chercher(const std::string& texte, int32_t portee = RECH_BASE) {
    f.m_nFiltre = f.PositionRecherche();
    f.m_texteRecherche = texte;
    f.m_portee = portee;
  }
};

}  // namespace

TEST_F(Filtre, ComboEntriesWithAndWithoutPersonalFilters) {
  auto e = f.EntreesCombo({});
  ASSERT_EQ(e.size(), 17u);
  EXPECT_EQ(e[14], "------");
  EXPECT_EQ(e[15], "(filtre sp\xE9" "cial : concours \xE0 faire par login)");
  EXPECT_EQ(f.PositionRecherche(), 16);

  CFiltre a, sansNom, b;
  a.m_nom = "A";
  b.m_nom = "B";
  std::vector<CFiltre> filtres{a, sansNom, b};
  e = f.EntreesCombo(filtres);
  ASSERT_EQ(e.size(), 20u);
  EXPECT_EQ(e[15], "+ A");
  EXPECT_EQ(e[16], "+ B");
  EXPECT_EQ(e[17], "------");
  EXPECT_EQ(f.PositionIdentite(), 18);
  EXPECT_EQ(f.PositionRecherche(), 19);
  // A filter without a name has no entry: position 16 is the third filter.
  EXPECT_EQ(CFiltreConcours::FiltrePerso(filtres, 16), &filtres[2]);
  EXPECT_EQ(CFiltreConcours::FiltrePerso(filtres, 17), nullptr);
}

TEST_F(Filtre, BuiltInFiltersByStatusAndDays) {
  struct Cas {
    int32_t filtre, statut;
    int64_t jours;
    int32_t flags, marques;
    bool attendu;
  };
  // clang-format off
  const Cas cas[] = {
      {FILTRE_AUCUN, 0, 5, 0, 0, true},
      {FILTRE_AUCUN, 15, 5, CONC_PERIODIQUE, 0, false},   // templates hidden by "no filter"
      {FILTRE_A_FAIRE, 14, 5, 0, 1, true},
      {FILTRE_A_FAIRE, 16, 5, CONC_NOUVEAU, 0, true},
      {FILTRE_A_FAIRE, 4, 5, CONC_FAIT, 0, false},
      {FILTRE_A_FAIRE, 3, -1, 0, 0, false},
      {FILTRE_DU_JOUR, 16, 3, CONC_NOUVEAU, 0, true},      // new, ending within the warning days
      {FILTRE_DU_JOUR, 16, 4, CONC_NOUVEAU, 0, false},
      {FILTRE_DU_JOUR, 1, 2, 0, 0, true},
      {FILTRE_DU_JOUR, 9, 0, CONC_JOURNALIER, 0, true},
      {FILTRE_DU_JOUR, 0, 10, 0, 0, false},
      {FILTRE_DU_JOUR, 10, 10, CONC_JOURNALIER, 2, false},
      {FILTRE_JOURNALIERS, 10, 10, CONC_JOURNALIER, 2, true},
      {FILTRE_JOURNALIERS, 6, -2, CONC_JOURNALIER | CONC_FAIT, 0, false},
      {FILTRE_COMMENCES, 14, 8, 0, 1, true},
      {FILTRE_COMMENCES, 1, 2, 0, 1, true},                // ending soon but started
      {FILTRE_COMMENCES, 1, 2, 0, 0, false},
      {FILTRE_PRIORITAIRES, 0, 8, CONC_PRIO, 0, true},
      {FILTRE_PRIORITAIRES, 4, 8, CONC_PRIO | CONC_FAIT, 0, false},
      {FILTRE_FAITS_IGNORES, 6, -3, CONC_IGNORE, 0, true},
      {FILTRE_FAITS_IGNORES, 10, 3, CONC_JOURNALIER, 2, true},
      {FILTRE_FAITS_IGNORES, 3, -3, 0, 0, false},
      {FILTRE_IGNORES_VALIDES, 5, 0, CONC_IGNORE, 0, true},
      {FILTRE_IGNORES_VALIDES, 6, -1, CONC_IGNORE, 0, false},
      {FILTRE_MANQUES, 3, -1, 0, 0, true},
      {FILTRE_MANQUES, 6, -1, CONC_FAIT, 0, false},
      {FILTRE_TERMINES, 6, -1, CONC_FAIT, 0, true},
      {FILTRE_TERMINES, 2, 0, 0, 0, false},
      {FILTRE_NOUVEAUX, 16, 9, CONC_NOUVEAU, 0, true},
      {FILTRE_NOUVEAUX, 0, 9, 0, 0, false},
      {FILTRE_PERIODIQUES, 15, 3, CONC_PERIODIQUE, 0, true},
      {FILTRE_PERIODIQUES, 0, 3, 0, 0, false},
  };
  // clang-format on
  for (const Cas& k : cas) {
    CConcours c = Simple(1, k.flags);
    c.m_nbLoginsMarques = k.marques;
    f.m_nFiltre = k.filtre;
    EXPECT_EQ(f.AfficherConcours(k.statut, c, k.jours), k.attendu)
        << "filter " << k.filtre << " status " << k.statut << " days " << k.jours;
  }
}

TEST_F(Filtre, ArchiveCopiesNeverShowUnderBuiltInFilters) {
  CConcours c = Simple();
  c.m_bSupprime = true;
  for (int32_t filtre = 0; filtre < NB_FILTRES_INTEGRES; ++filtre) {
    f.m_nFiltre = filtre;
    EXPECT_FALSE(f.AfficherConcours(STATUT_ARCHIVE, c, 0)) << filtre;
  }
}

TEST_F(Filtre, SiteNotesAndCommentsFilters) {
  CDonneesSite s;
  s.m_nom = "Avec Notes";
  s.m_notes = "une note";
  base.SetSite(s);
  CConcours c = Concours(7, "avec-notes", 5);
  f.m_nFiltre = FILTRE_NOTES_PERSOS;
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));  // the site key ignores case and punctuation
  c.m_site = "Autre";
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));

  f.m_nFiltre = FILTRE_COMMENTAIRES;
  f.m_aCommentaires = [](int32_t ident) { return ident == 7; };
  f.m_existeInfosSite = [](const std::string& site) { return site == "Infos"; };
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
  c.m_source = 3;  // only the maker's contests have comments there
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));
  c.m_site = "Infos";
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
}

TEST_F(Filtre, NewContestWithUnknownSiteShowsEverywhere) {
  CConcours c = Simple(1, CONC_NOUVEAU);
  c.m_site = "?";
  for (int32_t filtre : {0, 3, 9, 13}) {
    f.m_nFiltre = filtre;
    EXPECT_TRUE(f.AfficherConcours(STATUT_NOUVEAU, c, 1)) << filtre;
  }
  Chercher("introuvable&&ailleurs");
  EXPECT_TRUE(f.AfficherConcours(STATUT_NOUVEAU, c, 1));
}

TEST_F(Filtre, UnknownSiteMatchesEveryTermInBothAccentModes) {
  // No longer new (status 0), so only the term rule can let it through.
  CConcours c = Simple();
  c.m_site = "?";
  for (bool sansAccent : {true, false}) {
    f.m_options.m_rechSsAccent = sansAccent;
    Chercher("introuvable");
    EXPECT_TRUE(f.AfficherConcours(0, c, 1)) << sansAccent;
    c.m_site = "Connu";
    EXPECT_FALSE(f.AfficherConcours(0, c, 1)) << sansAccent;
    c.m_site = "?";
  }
}

TEST_F(Filtre, TermsCombineLeftToRightWithoutPrecedence) {
  // Fields: the prizes hold "a", "b" or "c" words as the case says.
  struct Cas {
    const char* texte;
    const char* lots;
    bool attendu;
  };
  const Cas cas[] = {
      {"alpha&&beta||gamma", "gamma", true},         // (a and b) or c
      {"alpha&&beta||gamma", "alpha", false},
      {"alpha||beta&&gamma", "alpha", false},        // (a or b) and c: not a or (b and c)
      {"alpha||beta&&gamma", "alpha gamma", true},
      {"alpha||beta&&gamma", "beta gamma", true},
      {"alpha&&beta", "beta alpha", true},
      {"alpha&&", "alpha", true},                    // an empty term matches
      {"||zeta", "rien", true},
      {"", "rien", true},
      {"alpha&&beta&&gamma||delta", "delta", true},
      {"alpha&&beta&&gamma||delta", "alpha beta", false},
  };
  for (const Cas& k : cas) {
    CConcours c = Simple();
    c.m_site = "Organisateur";
    c.m_url = "https://x.example/";
    c.m_lots = k.lots;
    Chercher(k.texte);
    EXPECT_EQ(f.AfficherConcours(0, c, 5), k.attendu) << k.texte << " on " << k.lots;
  }
}

TEST_F(Filtre, EveryFieldIsSearchedAndAMatchNeverSpansTwoFields) {
  CConcours c = Simple();
  c.m_site = "Maison";
  c.m_url = "https://page.example/jeu";
  c.m_lots = "un velo";
  c.m_reponses = "reponse bleue";
  c.m_principe = "tirage au sort";
  c.m_comm = "note perso";
  for (const char* terme : {"maison", "page.example", "velo", "bleue", "tirage", "perso", "[1]"}) {
    Chercher(terme);
    EXPECT_TRUE(f.AfficherConcours(0, c, 5)) << terme;
  }
  // "velo" ends the prizes and "reponse" begins the answers: no match across them.
  Chercher("veloreponse");
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));
}

TEST_F(Filtre, AccentFreeSearchIgnoresAccentsCaseBlanksAndPunctuation) {
  CConcours c = Simple();
  c.m_site = "Caf\xE9 Du Port";
  c.m_principe = "Tirage au sort - instant gagnant";
  f.m_options.m_rechSsAccent = true;
  Chercher("tirage&&INSTANT");
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
  Chercher("tirage au sort");  // searched without its blanks
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
  Chercher("cafe du-port");
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));

  f.m_options.m_rechSsAccent = false;
  Chercher("cafe");
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));
  Chercher("CAF\xC9 du");  // case still ignored, the accent and the blank count
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
  Chercher("tirageau");
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));
}

TEST_F(Filtre, ReferenceInSquareBracketsFindsOneIdentOnly) {
  Chercher("[1234]");
  for (bool sansAccent : {true, false}) {
    f.m_options.m_rechSsAccent = sansAccent;
    EXPECT_TRUE(f.AfficherConcours(0, Simple(1234), 5));
    EXPECT_FALSE(f.AfficherConcours(0, Simple(12345), 5));
    EXPECT_FALSE(f.AfficherConcours(0, Simple(11234), 5));
    EXPECT_FALSE(f.AfficherConcours(0, Simple(123), 5));
  }
}

TEST_F(Filtre, AChangedContestIsSearchedWithItsNewTexts) {
  CConcours c = Simple();
  c.m_lots = "ancien";
  Chercher("nouveau");
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));
  c.m_lots = "nouveau";  // same key, texts changed in place
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
  c.m_lots = "ancien";
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));
}

TEST_F(Filtre, Scopes) {
  struct Cas {
    int32_t portee;
    bool archive;
    int32_t flags;
    int32_t statut;
    int64_t jours;
    bool affiche;  // its key is among the rows shown
    bool attendu;
  };
  // clang-format off
  const Cas cas[] = {
      {RECH_BASE, false, 0, 0, 5, false, true},
      {RECH_BASE, true, 0, 20, 0, false, false},                         // archive copy
      {RECH_BASE, false, CONC_PERIODIQUE, 15, 5, false, false},          // template
      {RECH_OUVERTS, false, 0, 0, 0, false, true},
      {RECH_OUVERTS, false, 0, 3, -1, false, false},
      {RECH_OUVERTS, true, 0, 20, 5, false, false},                      // even one not ended
      {RECH_OUVERTS, false, CONC_PERIODIQUE, 15, 5, false, false},
      {RECH_TERMINES, false, 0, 3, -1, false, true},
      {RECH_TERMINES, false, 0, 0, 2, false, false},
      {RECH_A_FAIRE, false, 0, 14, 2, false, true},
      {RECH_A_FAIRE, false, CONC_FAIT, 4, 2, false, false},
      {RECH_AFFICHES, false, 0, 0, 2, true, true},
      {RECH_AFFICHES, false, 0, 0, 2, false, false},
      {RECH_AFFICHES, false, CONC_PERIODIQUE, 15, 2, true, true},
      {RECH_ARCHIVES, true, 0, 20, 0, false, true},
      {RECH_ARCHIVES, false, CONC_PERIODIQUE, 15, 0, false, true},
      {RECH_FAITS_1AN, true, CONC_FAIT, 20, -364, false, true},
      {RECH_FAITS_1AN, false, CONC_FAIT, 6, -365, false, false},
      {RECH_FAITS_1AN, false, 0, 3, -10, false, false},
  };
  // clang-format on
  for (const Cas& k : cas) {
    CConcours c = Simple(42, k.flags);
    c.m_bSupprime = k.archive;
    f.m_clesAffichees.clear();
    if (k.affiche) f.m_clesAffichees.insert(CleListe(c.m_source, c.m_ident));
    Chercher("site test", k.portee);
    EXPECT_EQ(f.AfficherConcours(k.statut, c, k.jours), k.attendu)
        << "scope " << k.portee << " archive " << k.archive << " status " << k.statut;
  }
}

TEST_F(Filtre, SameSiteAndDuplicateModes) {
  CConcours c = Simple();
  c.m_site = "Le Site";
  Chercher("(m\xEAme site)");
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));  // no site chosen: everything
  f.m_filtreSite = "lesite";
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
  c.m_site = "Autre site";
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));

  f.m_filtreSite.clear();
  Chercher("");
  CConcours ref = Simple(2);
  ref.m_site = "Doublon";
  ref.m_url = "https://doublon.example/jeu";
  ref.m_lots = "magnifique televiseur ecran plat";
  f.SetDoublonRef(ref);
  f.m_options.m_doublonSensib = 1;
  CConcours cand = ref;
  cand.m_ident = 3;
  EXPECT_TRUE(f.AfficherConcours(0, cand, 5));
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));
}

TEST_F(Filtre, IdentityFilterShowsContestsStillToPlayForIt) {
  f.m_nFiltre = f.PositionIdentite();
  f.m_idLoginFiltre = 2;
  CConcours c = Simple();
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
  c.m_etatsLogins[2] = ETAT_LOGIN_LIBRE;
  EXPECT_TRUE(f.AfficherConcours(14, c, 5));
  c.m_etatsLogins[2] = 0;
  EXPECT_FALSE(f.AfficherConcours(14, c, 5));
  c.m_etatsLogins[2] = ETAT_LOGIN_IGNORE;
  EXPECT_FALSE(f.AfficherConcours(14, c, 5));
  c.m_etatsLogins.clear();
  EXPECT_FALSE(f.AfficherConcours(STATUT_FAIT, c, 5));
}

TEST_F(Filtre, FutureStartsHiddenOnlyWhenAsked) {
  CConcours c = Simple();
  c.m_debut = Utc(2026, 6, 11, 0, 30);  // tomorrow's UTC date
  f.m_nFiltre = FILTRE_AUCUN;
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
  f.m_options.m_pasAffDebutFutur = true;
  EXPECT_FALSE(f.AfficherConcours(0, c, 5));
  c.m_debut = Utc(2026, 6, 10, 23, 30);  // today's UTC date, even if already tomorrow in Paris
  EXPECT_TRUE(f.AfficherConcours(0, c, 5));
}

TEST_F(Filtre, PersonalFilterCriteria) {
  std::map<CCleConcours, std::string> histo;
  f.m_histoIP = &histo;
  f.m_ipCourante = [] { return std::string("1.2.3.4"); };
  f.m_etatIPSite = [](const std::string& site) { return site == "Vert" ? 1 : site == "Rouge" ? 3 : -1; };

  struct Cas {
    const char* nom;
    void (*regler)(CFiltre&);
    void (*preparer)(CConcours&, int32_t& statut, int64_t& jours);
    bool attendu;
  };
  auto rien = [](CConcours&, int32_t&, int64_t&) {};
  // clang-format off
  const Cas cas[] = {
      {"no criterion", [](CFiltre&) {}, rien, true},
      {"archive excluded", [](CFiltre&) {}, [](CConcours& c, int32_t& s, int64_t&) { c.m_bSupprime = true; s = 20; }, false},
      {"archive included", [](CFiltre& f) { f.m_archive = true; }, [](CConcours& c, int32_t& s, int64_t&) { c.m_bSupprime = true; s = 20; }, true},
      {"channel 3 is Facebook (code 2)", [](CFiltre& f) { f.m_supportconc = 3; }, [](CConcours& c, int32_t&, int64_t&) { c.m_support = 2; }, true},
      {"channel mismatch", [](CFiltre& f) { f.m_supportconc = 3; }, [](CConcours& c, int32_t&, int64_t&) { c.m_support = 3; }, false},
      {"kind 1 takes the mixed kind", [](CFiltre& f) { f.m_typeconc = 1; }, [](CConcours& c, int32_t&, int64_t&) { c.m_type = 2; }, true},
      {"kind 2 takes the mixed kind", [](CFiltre& f) { f.m_typeconc = 2; }, [](CConcours& c, int32_t&, int64_t&) { c.m_type = 2; }, true},
      {"kind 1 refuses instant win", [](CFiltre& f) { f.m_typeconc = 1; }, [](CConcours& c, int32_t&, int64_t&) { c.m_type = 1; }, false},
      {"kind 4 is code 4", [](CFiltre& f) { f.m_typeconc = 4; }, [](CConcours& c, int32_t&, int64_t&) { c.m_type = 4; }, true},
      {"ended yes", [](CFiltre& f) { f.m_termine = 1; }, [](CConcours&, int32_t& s, int64_t& j) { s = 3; j = -1; }, true},
      {"ended no", [](CFiltre& f) { f.m_termine = 2; }, [](CConcours&, int32_t& s, int64_t& j) { s = 3; j = -1; }, false},
      {"daily required", [](CFiltre& f) { f.m_journalier = 1; }, rien, false},
      {"daily excluded", [](CFiltre& f) { f.m_journalier = 2; }, [](CConcours& c, int32_t&, int64_t&) { c.m_flags |= CONC_JOURNALIER; }, false},
      {"tie-breaker", [](CFiltre& f) { f.m_QS = 1; }, [](CConcours& c, int32_t&, int64_t&) { c.m_flags |= CONC_QS; }, true},
      {"automated no", [](CFiltre& f) { f.m_automatise = 2; }, [](CConcours& c, int32_t&, int64_t&) { c.m_flags |= CONC_AUTOMATISE; }, false},
      {"status to do", [](CFiltre& f) { f.m_statut = 1; }, [](CConcours&, int32_t& s, int64_t&) { s = 14; }, true},
      {"status done takes ended done", [](CFiltre& f) { f.m_statut = 2; }, [](CConcours&, int32_t& s, int64_t&) { s = 6; }, true},
      {"status ignored", [](CFiltre& f) { f.m_statut = 3; }, [](CConcours&, int32_t& s, int64_t&) { s = 4; }, false},
      {"identity played", [](CFiltre& f) { f.m_statut = 2; f.m_login = 7; }, [](CConcours& c, int32_t&, int64_t&) { c.m_etatsLogins[7] = 0; }, true},
      {"identity free to do", [](CFiltre& f) { f.m_statut = 1; f.m_login = 7; }, [](CConcours& c, int32_t&, int64_t&) { c.m_etatsLogins[7] = -1; }, true},
      {"identity ignored", [](CFiltre& f) { f.m_statut = 3; f.m_login = 7; }, [](CConcours& c, int32_t&, int64_t&) { c.m_etatsLogins[7] = -2; }, true},
      {"identity not played", [](CFiltre& f) { f.m_statut = 2; f.m_login = 7; }, rien, false},
      {"IP green", [](CFiltre& f) { f.m_ipsite = 1; }, [](CConcours& c, int32_t&, int64_t&) { c.m_site = "Vert"; }, true},
      {"IP all but red", [](CFiltre& f) { f.m_ipsite = 6; }, [](CConcours& c, int32_t&, int64_t&) { c.m_site = "Rouge"; }, false},
      {"IP unknown passes 4", [](CFiltre& f) { f.m_ipsite = 4; }, rien, true},
      {"IP unknown passes 5", [](CFiltre& f) { f.m_ipsite = 5; }, rien, true},
      {"IP unknown fails 6", [](CFiltre& f) { f.m_ipsite = 6; }, rien, false},
      {"ends within 5 days", [](CFiltre& f) { f.m_date = 5; }, [](CConcours&, int32_t&, int64_t& j) { j = 5; }, true},
      {"ends in 6 days", [](CFiltre& f) { f.m_date = 5; }, [](CConcours&, int32_t&, int64_t& j) { j = 6; }, false},
      {"ended is not within", [](CFiltre& f) { f.m_date = 5; }, [](CConcours&, int32_t&, int64_t& j) { j = -1; }, false},
      {"played from this IP", [](CFiltre& f) { f.m_exclureIPCourante = true; }, [](CConcours& c, int32_t&, int64_t&) { c.m_ident = 99; }, false},
      {"text in prizes", [](CFiltre& f) { f.m_texte = "velo"; }, [](CConcours& c, int32_t&, int64_t&) { c.m_lots = "un V\xC9LO"; }, true},
      {"text not in principle", [](CFiltre& f) { f.m_texte = "velo"; }, [](CConcours& c, int32_t&, int64_t&) { c.m_principe = "velo"; }, false},
      {"text is the kind code", [](CFiltre& f) { f.m_texte = "5"; }, [](CConcours& c, int32_t&, int64_t&) { c.m_type = 5; c.m_ident = 1; c.m_lots.clear(); c.m_url.clear(); }, true},
      {"text and failed criterion", [](CFiltre& f) { f.m_texte = "site"; f.m_journalier = 1; }, rien, false},
  };
  // clang-format on
  histo[CCleConcours(16, 99)] = "1.2.3.4";
  for (const Cas& k : cas) {
    CFiltre filtre;
    filtre.m_nom = "perso";
    k.regler(filtre);
    CConcours c = Simple();
    int32_t statut = 0;
    int64_t jours = 5;
    k.preparer(c, statut, jours);
    std::vector<CFiltre> filtres{filtre};
    f.EntreesCombo(filtres);
    f.m_nFiltre = POSITION_PREMIER_PERSO;
    f.m_filtrePerso = CFiltreConcours::FiltrePerso(filtres, f.m_nFiltre);
    EXPECT_EQ(f.AfficherConcours(statut, c, jours), k.attendu) << k.nom;
  }
  // A personal entry whose filter is gone shows everything.
  f.m_filtrePerso = nullptr;
  EXPECT_TRUE(f.AfficherConcours(3, Simple(), -4));
}

TEST_F(Filtre, UniqueSiteRule) {
  CFiltre filtre;
  filtre.m_nom = "unik";
  f.EntreesCombo({filtre});
  f.m_nFiltre = POSITION_PREMIER_PERSO;
  f.m_filtrePerso = &filtre;
  const int64_t maintenant = Aujourdhui();
  auto concours = [&](int32_t ident, const char* site, int64_t debut) {
    CConcours c = Simple(ident);
    c.m_site = site;
    c.m_debut = debut;
    return c;
  };
  filtre.m_texte = "unik";
  EXPECT_TRUE(f.AfficherConcours(0, concours(1, "Alpha", maintenant), 5));
  EXPECT_FALSE(f.AfficherConcours(0, concours(2, "alpha!", maintenant), 5));  // same site prepared
  EXPECT_TRUE(f.AfficherConcours(0, concours(3, "Beta", maintenant), 5));

  f.m_sitesVus.clear();
  filtre.m_texte = "unik3";  // five days or less: nothing
  EXPECT_FALSE(f.AfficherConcours(0, concours(4, "Gamma", maintenant - 365 * 86400LL), 5));

  // Started about three years ago: found looking back 20 years, not looking back 2.
  const int64_t ilYaTroisAns = maintenant - 3 * 31536000LL + 10 * 86400LL;
  filtre.m_texte = "unik30";
  EXPECT_TRUE(f.AfficherConcours(0, concours(5, "Delta", ilYaTroisAns), 5));
  f.m_sitesVus.clear();
  filtre.m_texte = "unik30.2";
  EXPECT_FALSE(f.AfficherConcours(0, concours(6, "Delta", ilYaTroisAns), 5));
  filtre.m_texte = "unik30.3";
  EXPECT_TRUE(f.AfficherConcours(0, concours(7, "Delta", ilYaTroisAns), 5));
  // Outlandish numbers are bounded, never overflow.
  f.m_sitesVus.clear();
  filtre.m_texte = "unik99999999999999999999.99999999999";
  EXPECT_TRUE(f.AfficherConcours(0, concours(8, "Epsilon", ilYaTroisAns), 5));
}

TEST(ExpressionRecherche, CutsAtTheFirstOperatorFound) {
  CExpressionRecherche e("a&&b||c&&");
  ASSERT_EQ(e.Termes().size(), 4u);
  EXPECT_EQ(e.Termes()[0].texte, "a");
  EXPECT_EQ(e.Termes()[1].texte, "b");
  EXPECT_TRUE(e.Termes()[1].et);
  EXPECT_EQ(e.Termes()[2].texte, "c");
  EXPECT_FALSE(e.Termes()[2].et);
  EXPECT_EQ(e.Termes()[3].texte, "");
  EXPECT_TRUE(e.Termes()[3].et);
  // "|||" is an operator followed by a term "|".
  CExpressionRecherche e2("x|||");
  ASSERT_EQ(e2.Termes().size(), 2u);
  EXPECT_EQ(e2.Termes()[1].texte, "|");
}

TEST(CacheRecherche, AChangeOfOneLetterAnywhereIsPreparedAgain) {
  // Same length, same buffer: the change is in place, as an update of the stored contest does.
  CCacheRecherche cache;
  CConcours c;
  c.m_source = 16;
  c.m_ident = 1;
  c.m_reponses = std::string(100, 'a');
  c.m_lots = "lots";
  for (size_t pos = 0; pos < c.m_reponses.size(); ++pos) {
    std::string change(100, 'a');
    change[pos] = 'z';
    c.m_reponses = change;
    EXPECT_TRUE(cache.Textes(c, true).Contient("z", CHAMP_REPONSES)) << pos;
    c.m_reponses = std::string(100, 'a');
    EXPECT_FALSE(cache.Textes(c, true).Contient("z", CHAMP_REPONSES)) << pos;
  }
  // Each field is its own: a term in the prizes is not found among the answers.
  EXPECT_TRUE(cache.Textes(c, true).Contient("lots", CHAMP_LOTS));
  EXPECT_FALSE(cache.Textes(c, true).Contient("lots", CHAMP_REPONSES));
  // The other way of preparing starts over.
  c.m_lots = "L\xC9S";
  EXPECT_TRUE(cache.Textes(c, false).Contient("l\xE9s", CHAMP_LOTS));
  EXPECT_TRUE(cache.Textes(c, true).Contient("les", CHAMP_LOTS));
}

TEST(CacheRecherche, ContestsAskedInAnyOrderKeepTheirOwnTexts) {
  CCacheRecherche cache;
  std::vector<CConcours> v(50);
  for (int i = 0; i < 50; ++i) {
    v[i].m_source = 16;
    v[i].m_ident = i;
    v[i].m_site = "site" + std::to_string(i) + "x";
  }
  for (int tour = 0; tour < 3; ++tour)
    for (int k = 0; k < 50; ++k) {
      const int i = tour == 1 ? 49 - k : (k * 7) % 50;
      EXPECT_TRUE(cache.Textes(v[i], true).Contient("site" + std::to_string(i) + "x", CHAMP_SITE));
    }
  EXPECT_EQ(cache.Taille(), 50u);
  cache.Limiter(10);  // a little slack above the base: kept
  EXPECT_EQ(cache.Taille(), 50u);
}
