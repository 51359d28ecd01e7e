// Rows of the contest list: what each column shows, adding, updating, removing, filling
// with the display filter and limit, and the counters.
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ListeTestBase.h"
#include "app/Vocabulaire.h"
#include "mainwindow/FiltreConcours.h"

using namespace testliste;
using ::testing::ElementsAre;

namespace {

// Checks the rows of the contest list model against a small base built by each test. Contests go
// into the base and Remplir turns them into rows through the display filter and the row limit, or
// Ajouter puts a row straight on top; MiseAJour and Supprimer then act on a row found by its key.
// Options, filter and IP callback are set before the rows are made, because a row keeps what it
// was given at that moment. GoogleTest builds a new fixture for each test, so the only state
// carried between tests is the global g_bRemplissageEnCours, which a test must leave false.
class ListeModele : public ::testing::Test, public ModeleDeTest {};

TEST_F(ListeModele, TextesEtImagesDesColonnes) {
  CConcours c = Concours(1234, "Site A", 2, CONC_PRIO | CONC_SPECIAL | CONC_DLP_APPROX);
  c.m_support = 2;
  c.m_type = 1;
  c.m_principe = "principe";
  c.m_comm = "comm";
  c.m_rating = 4;
  c.m_etatsLogins = {{1, 0}};
  c.m_nbLoginsMarques = 1;
  base.AddConcours(c, false);
  modele.SetEtatIP([](const std::string& site) { return site == "Site A" ? 3 : 0; });
  ASSERT_TRUE(modele.Ajouter(c));
  // Indexed by column number. The contest ends two days after the test day and column 4 reads
  // 2026.06.12, so the test day is 2026.06.10. Columns 12 to 15 have no text here because they
  // show an icon, checked below.
  const std::string attendus[NB_COLONNES_LISTE] = {
      "Site A", "1234", c.m_url, "2026.06.01", "2026.06.12", EntryChannelName(2), ContestKindShortName(1),
      "lots 1234", "-", "principe", "comm", "1", "", "", "", "", "en cours", ""};
  for (int col = 0; col < NB_COLONNES_LISTE; ++col) EXPECT_EQ(modele.Texte(0, col), attendus[col]) << col;
  EXPECT_EQ(modele.Image(0, 0), 26) << "channel logo";
  EXPECT_EQ(modele.Image(0, 1), 1) << "status";
  EXPECT_EQ(modele.Image(0, 12), 19) << "special and priority";
  EXPECT_EQ(modele.Image(0, 13), 21) << "approximate end";
  EXPECT_EQ(modele.Image(0, 14), 49) << "red IP dot";
  EXPECT_EQ(modele.Image(0, 15), 35) << "four stars";
  EXPECT_EQ(modele.Ligne(0).m_cle, CleListe(16, 1234));
}

TEST_F(ListeModele, ImagesSelonLesOptionsEtLesCodes) {
  // The icon numbers follow from the codes. Column 0 is 24 + channel for 0 to 6, and any other
  // channel falls back to 30. Column 14 is 46 + IP state for 0 to 3, otherwise -1. Column 15 is 31
  // + rating, so 5 gives 36, while 7 is out of range and gives -1. Column 12 is 17 for priority,
  // 18 for special and 19 for both.
  struct {
    int32_t support, flags, ip, rating;
    bool logo, ratingTexte;
    int32_t imgSite, imgPrio, imgApprox, imgIP, imgRating;
    const char* texteRating;
  } cas[] = {
      {0, 0, 0, 0, true, false, 24, -1, -1, 46, 31, ""},
      {6, CONC_PRIO, 1, 5, true, false, 30, 17, -1, 47, 36, ""},
      {9, CONC_SPECIAL, 2, 2, true, false, 30, 18, -1, 48, 33, ""},  // unknown channel: "other"
      {-1, CONC_AUTOMATISE | CONC_DLP_APPROX, 4, 7, true, false, 30, -1, 22, -1, -1, ""},  // IP outside 0..3: no dot
      {3, 0, -1, 3, false, true, -1, -1, -1, -1, -1, "3"},
  };
  int ident = 1;
  for (const auto& k : cas) {
    COptionsListe o;
    o.m_logoSupport = k.logo;
    o.m_ratingTXT = k.ratingTexte;
    modele.SetOptions(o);
    modele.SetEtatIP([&k](const std::string&) { return k.ip; });
    // ident is incremented here, so the number printed by a failing check below is one more than
    // the contest's own: the first case reports 2.
    CConcours c = Concours(ident++, "S", 10, k.flags);
    c.m_support = k.support;
    c.m_rating = k.rating;
    // Empties the list so that row 0 is the only row and belongs to the current case.
    modele.Vider();
    ASSERT_TRUE(modele.Ajouter(c));
    EXPECT_EQ(modele.Image(0, 0), k.imgSite) << ident;
    EXPECT_EQ(modele.Image(0, 12), k.imgPrio) << ident;
    EXPECT_EQ(modele.Image(0, 13), k.imgApprox) << ident;
    EXPECT_EQ(modele.Image(0, 14), k.imgIP) << ident;
    EXPECT_EQ(modele.Image(0, 15), k.imgRating) << ident;
    EXPECT_EQ(modele.Texte(0, 15), k.texteRating) << ident;
  }
}

// Each row shows its site's IP state as it stands when the row is made: a fill sees a
// state changed since the last one, and so does a row added after it.
TEST_F(ListeModele, ChaqueLigneMontreLEtatIPDeSonSiteQuandElleEstFaite) {
  std::map<std::string, int32_t> etats = {{"Vert", 1}, {"Orange", 2}, {"Rouge", 3}, {"Hors", 7}};
  // The map is captured by reference, so changing etats later changes what the callback answers
  // without calling SetEtatIP again. A site missing from the map answers 0, which gives icon 46,
  // as "Aucun" shows.
  modele.SetEtatIP([&etats](const std::string& site) {
    const auto it = etats.find(site);
    return it == etats.end() ? 0 : it->second;
  });
  const char* const sites[] = {"Vert", "Orange", "Rouge", "Hors", "Aucun"};
  // Ten contests over five sites give each site two rows, so a state applied to only one row of a
  // site would show up.
  for (int i = 0; i < 10; ++i) base.AddConcours(Concours(i + 1, sites[i % 5], i + 1), false);
  auto images = [&] {
    std::map<std::string, std::set<int32_t>> parSite;
    // Collects the distinct icons of each site: a set of one element means that all its rows
    // agree.
    for (int32_t r = 0; r < modele.NbLignes(); ++r) parSite[modele.Texte(r, 0)].insert(modele.Image(r, 14));
    return parSite;
  };
  using Images = std::map<std::string, std::set<int32_t>>;
  modele.Remplir();
  EXPECT_EQ(images(), (Images{{"Vert", {47}}, {"Orange", {48}}, {"Rouge", {49}}, {"Hors", {-1}}, {"Aucun", {46}}}));

  etats["Vert"] = 3;
  etats["Hors"] = 0;
  modele.Remplir();
  EXPECT_EQ(images(), (Images{{"Vert", {49}}, {"Orange", {48}}, {"Rouge", {49}}, {"Hors", {46}}, {"Aucun", {46}}}));

  // No fill follows this change, so only the row made by Ajouter can see it: Rouge then has one
  // row at 47 and two older ones still at 49.
  etats["Rouge"] = 1;
  const CConcours ajoute = Concours(11, "Rouge", 11);
  base.AddConcours(ajoute, false);
  ASSERT_TRUE(modele.Ajouter(ajoute));
  EXPECT_EQ(modele.Image(0, 14), 47) << "the added row";
  EXPECT_EQ(images()["Rouge"], (std::set<int32_t>{47, 49})) << "the rows made before keep theirs";
}

TEST_F(ListeModele, TexteDEtatEtArchive) {
  // The cases fix the priority of the state text: archive first, then done, which wins over
  // ignored, then ignored, which wins over a marked login, and last an empty text. The contests
  // end in ten days so that the end date does not decide the icon. With two days left, a marked
  // login still reads "en cours" but its icon is 1 instead of 14, as the first test shows.
  struct {
    int32_t flags, marques;
    bool archive;
    // Accented letters are written as single bytes, not UTF-8. A hex escape in C++ swallows every
    // hex digit after it, so a literal with a letter from a to f right after one would have to be
    // split in two.
    const char* texte;
    int32_t statut;
  } cas[] = {
      {0, 0, true, "archiv\xE9", 20}, {CONC_FAIT | CONC_IGNORE, 0, false, "fait", 5},
      {CONC_IGNORE, 1, false, "ignor\xE9", 5}, {0, 1, false, "en cours", 14}, {0, 0, false, "", 0},
  };
  int ident = 1;
  for (const auto& k : cas) {
    CConcours c = Concours(ident++, "S", 10, k.flags);
    c.m_nbLoginsMarques = k.marques;
    c.m_bSupprime = k.archive;
    modele.Vider();
    ASSERT_TRUE(modele.Ajouter(c));
    EXPECT_EQ(modele.Texte(0, 16), k.texte);
    EXPECT_EQ(modele.Image(0, 1), k.statut);
  }
}

TEST_F(ListeModele, LeFiltreRecoitStatutEtJours) {
  std::vector<std::pair<int32_t, int64_t>> vus;
  // The filter receives the computed status and the days left along with the contest. Two days
  // left arrive as status 1, and a contest that ended yesterday arrives as status 3 with -1 day.
  modele.SetFiltre([&vus](int32_t s, const CConcours&, int64_t j) {
    vus.emplace_back(s, j);
    return s != 3;
  });
  EXPECT_TRUE(modele.Ajouter(Concours(1, "A", 2)));
  EXPECT_FALSE(modele.Ajouter(Concours(2, "B", -1)));
  EXPECT_EQ(modele.NbLignes(), 1);
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_EQ(vus[0], std::make_pair(1, int64_t{2}));
  EXPECT_EQ(vus[1], std::make_pair(3, int64_t{-1}));
}

TEST_F(ListeModele, AjoutEnTeteMiseAJourEtSuppression) {
  // This filter is what makes MiseAJour remove a row below: once the contest is done, its status
  // is no longer one to do.
  modele.SetFiltre([](int32_t s, const CConcours&, int64_t) { return EstStatutAFaire(s); });
  modele.Ajouter(Concours(1, "A", 10));
  modele.Ajouter(Concours(2, "B", 10));
  modele.Ajouter(Concours(3, "C", 10));
  // Each contest goes in at row 0 and pushes the others down, so the last one added comes first.
  EXPECT_THAT(Colonne(1), ElementsAre("3", "2", "1"));
  EXPECT_EQ(modele.Trouver(CleListe(16, 2)), 1);

  // Still accepted: rewritten in place.
  CConcours b = Concours(2, "B2", 1);
  // A value that MiseAJour does not produce here, so the check below proves that it wrote the row
  // number.
  int32_t ligne = -5;
  // The return value says whether the row was removed, not whether something was updated. False
  // therefore covers both a row rewritten in place and a contest without a row; the row number
  // tells them apart, -1 meaning no row.
  EXPECT_FALSE(modele.MiseAJour(b, &ligne));
  EXPECT_EQ(ligne, 1);
  EXPECT_EQ(modele.Texte(1, 0), "B2");
  EXPECT_EQ(modele.Image(1, 1), 1);

  // Now refused by the filter: removed, and the caller learns the row it had.
  b.m_flags = CONC_FAIT;
  EXPECT_TRUE(modele.MiseAJour(b, &ligne));
  EXPECT_EQ(ligne, 1);
  EXPECT_THAT(Colonne(1), ElementsAre("3", "1"));
  EXPECT_EQ(modele.Trouver(CleListe(16, 2)), -1);
  // Contest 1 moves up from row 2 to row 1, so the lookup by key has to follow the removal.
  EXPECT_EQ(modele.Trouver(CleListe(16, 1)), 1);

  // A contest without a row: nothing happens.
  EXPECT_FALSE(modele.MiseAJour(Concours(99, "Z", 10), &ligne));
  EXPECT_EQ(ligne, -1);
  EXPECT_EQ(modele.NbLignes(), 2);

  EXPECT_TRUE(modele.Supprimer(CleListe(16, 3)));
  EXPECT_FALSE(modele.Supprimer(CleListe(16, 3)));
  EXPECT_THAT(Colonne(1), ElementsAre("1"));
}

TEST_F(ListeModele, MiseAJourGardeLIndentationDuMemeSite) {
  for (int i = 1; i <= 3; ++i) base.AddConcours(Concours(i, "Site", i), false);
  modele.Remplir();
  // The grouped sort indents the site name of a row that follows another of the same site. The
  // first update below must not lose that prefix, although it writes the row's texts again.
  modele.BasculerTriIntelligent();
  ASSERT_EQ(modele.Texte(1, 0), "        Site");
  CConcours c = base.GetConcoursCle({16, 2});
  c.m_lots = "autre";
  base.UpdateConcours(c);
  modele.MiseAJour(c);
  EXPECT_EQ(modele.Texte(1, 0), "        Site") << "same site: the indentation stays";
  EXPECT_EQ(modele.Texte(1, 7), "autre") << "texts read again from the base";
  // The base is not given this change, so the new name in the row can only come from the contest
  // passed in. With another site the row no longer belongs under the one above, and the
  // indentation goes.
  c.m_site = "Autre site";
  modele.MiseAJour(c);
  EXPECT_EQ(modele.Texte(1, 0), "Autre site");
}

TEST_F(ListeModele, RemplissageOrdreDeStockageFiltreEtLimite) {
  // Equal end dates and sites, so the initial end-date sort keeps the storage order.
  for (int i = 1; i <= 6; ++i) base.AddConcours(Concours(i, "S", 10, i == 4 ? CONC_FAIT : 0), false);
  modele.SetFiltre([](int32_t s, const CConcours&, int64_t) { return EstStatutAFaire(s); });
  CResultatRemplissage r = modele.Remplir();
  EXPECT_FALSE(r.limiteAtteinte);
  // Counts the contests of the base, including number 4, which the filter refuses: 6 contests for
  // 5 rows.
  EXPECT_EQ(r.nbConcours, 6);
  EXPECT_THAT(Colonne(1), ElementsAre("1", "2", "3", "5", "6"));

  // Limit 2: the rows are the last two stored, the box is asked for once.
  COptionsListe o;
  // The fill walks from the last stored contest, so the limit keeps 6 and 5, but the rows still
  // come out in storage order.
  o.m_nbaffichmax = 2;
  modele.SetOptions(o);
  int boites = 0;
  std::vector<std::string> textes;
  CSuiviRemplissage suivi;
  suivi.limiteAtteinte = [&boites](int32_t limite) {
    EXPECT_EQ(limite, 2);
    ++boites;
  };
  suivi.texte = [&textes](const std::string& t) { textes.push_back(t); };
  r = modele.Remplir(suivi);
  EXPECT_TRUE(r.limiteAtteinte);
  EXPECT_EQ(boites, 1);
  EXPECT_THAT(Colonne(1), ElementsAre("5", "6"));
  ASSERT_FALSE(textes.empty());
  EXPECT_EQ(textes.back(), "  Tri de la liste des concours ...");
  // The flag must be down again after a fill cut by its limit, otherwise every later fill would be
  // refused.
  EXPECT_FALSE(g_bRemplissageEnCours);
}

// A fill of tens of thousands of rows (their memory then mapped apart), a smaller one and a
// large one again in the room kept, and contests added together above them: the rows stay in
// storage order, the added ones on top as if added one after the other.
TEST_F(ListeModele, GrandsRemplissagesEtAjoutsGroupesGardentLOrdre) {
  constexpr int32_t kNb = 40000;  // 2.5 MB of rows
  for (int32_t i = 1; i <= kNb; ++i) base.AddConcours(Concours(i, "S", 10, i % 7 == 0 ? CONC_FAIT : 0), false);
  modele.SetFiltre([](int32_t s, const CConcours&, int64_t) { return EstStatutAFaire(s); });
  COptionsListe o;
  // Raised to the size of the base so that the limit does not cut the large fills.
  o.m_nbaffichmax = kNb;
  modele.SetOptions(o);
  // Builds the expected keys in storage order, leaving out the multiples of 7, which were stored
  // as done and which the filter refuses.
  auto aFaire = [](int32_t de, int32_t a) {
    std::vector<uint32_t> cles;
    for (int32_t i = de; i <= a; ++i)
      if (i % 7 != 0) cles.push_back(CleListe(16, i));
    return cles;
  };
  modele.Remplir();
  EXPECT_EQ(modele.Cles(), aFaire(1, kNb));

  o.m_nbaffichmax = 10;
  modele.SetOptions(o);
  modele.Remplir();
  // The range from kNb - 11 to kNb holds twelve contests, 39989 to 40000. Two are multiples of 7,
  // 39991 and 39998, which leaves the ten rows the limit allows.
  EXPECT_EQ(modele.Cles(), aFaire(kNb - 11, kNb)) << "the last ten stored";

  o.m_nbaffichmax = kNb;
  modele.SetOptions(o);
  modele.Remplir();
  EXPECT_EQ(modele.Cles(), aFaire(1, kNb));

  // The refused contest sits in the middle, so the grouped add must skip it without leaving a gap
  // or counting it.
  const std::vector<CConcours> nouveaux = {Concours(kNb + 1, "N", 3), Concours(kNb + 2, "N", 3, CONC_FAIT),
                                           Concours(kNb + 3, "N", 3)};
  for (const CConcours& c : nouveaux) base.AddConcours(c, false);
  EXPECT_EQ(modele.Ajouter(nouveaux), 2);
  std::vector<uint32_t> attendues = {CleListe(16, kNb + 3), CleListe(16, kNb + 1)};
  for (uint32_t cle : aFaire(1, kNb)) attendues.push_back(cle);
  EXPECT_EQ(modele.Cles(), attendues);
  EXPECT_EQ(modele.Trouver(CleListe(16, kNb + 1)), 1);
  // The first row of the old list is now at 2: the lookup must shift every existing row by the
  // number of rows really added, not by the size of the group.
  EXPECT_EQ(modele.Trouver(CleListe(16, 1)), 2);

  // The same contests added one by one to a list of one row.
  CListeConcoursModel unParUn;
  unParUn.SetBase(&base);
  unParUn.SetMaintenant(Aujourdhui());
  unParUn.SetFiltre([](int32_t s, const CConcours&, int64_t) { return EstStatutAFaire(s); });
  ASSERT_TRUE(unParUn.Ajouter(Concours(1, "S", 10)));
  for (const CConcours& c : nouveaux) unParUn.Ajouter(c);
  EXPECT_EQ(unParUn.Cles(), (std::vector<uint32_t>{CleListe(16, kNb + 3), CleListe(16, kNb + 1), CleListe(16, 1)}));
  // A group refused as a whole adds nothing, and the rows already there stay as they are.
  EXPECT_EQ(unParUn.Ajouter(std::vector<CConcours>{Concours(kNb + 2, "N", 3, CONC_FAIT)}), 0);
  EXPECT_EQ(unParUn.NbLignes(), 3);
}

TEST_F(ListeModele, TexteDeProgressionToutesLesCentFiches) {
  for (int i = 1; i <= 250; ++i) base.AddConcours(Concours(i, "S", 10), false);
  COptionsListe o;
  // Set below the size of the base so that the text changes during the walk. The limit is reached
  // between 100 and 200: the walk goes on through the other contests, and the message at 200 has
  // the other wording. Nothing is sent at 250, which is not a multiple of 100.
  o.m_nbaffichmax = 150;
  modele.SetOptions(o);
  std::vector<std::string> textes;
  CSuiviRemplissage suivi;
  suivi.texte = [&textes](const std::string& t) { textes.push_back(t); };
  modele.Remplir(suivi);
  EXPECT_THAT(textes, ElementsAre("  Constitution de la liste des concours (100/250) ...",
                                  "  Remise \xE0 jour de la liste des concours ...",
                                  "  Remise \xE0 jour de la liste des concours (200/250) ...",
                                  "  Tri de la liste des concours ..."));
}

TEST_F(ListeModele, UnRemplissagePendantUnAutreEstRefuse) {
  base.AddConcours(Concours(1, "A", 10), false);
  // Raised by hand to imitate a fill already running.
  g_bRemplissageEnCours = true;
  // These two checks are EXPECT and not ASSERT on purpose of order: a fatal failure would leave
  // the test before the flag is lowered, and the fills of the following tests would be refused.
  EXPECT_TRUE(modele.Remplir().refuse);
  EXPECT_EQ(modele.NbLignes(), 0);
  g_bRemplissageEnCours = false;
  EXPECT_EQ(modele.Remplir().nbLignes, 1);
}

TEST_F(ListeModele, LesArchivesSansLigneQuittentLaBase) {
  base.AddConcours(Concours(1, "A", 10), false);
  CConcours arch = Concours(2, "B", -400);
  arch.m_bSupprime = true;
  base.AddConcours(arch, false);
  CConcours archMontree = Concours(3, "C", -400);
  archMontree.m_bSupprime = true;
  base.AddConcours(archMontree, false);
  // Status 20 is an archived contest. Of the two archives the filter lets through only the one of
  // site C, so one has a row and the other does not.
  modele.SetFiltre([](int32_t s, const CConcours& c, int64_t) { return s != 20 || c.m_site == "C"; });
  const CResultatRemplissage r = modele.Remplir();
  // Only the archive without a row leaves the base. An ordinary contest stays there whether or not
  // it is shown, as the limit and filter tests rely on.
  EXPECT_EQ(r.nbArchivesRetires, 1);
  EXPECT_FALSE(base.ExistsConcours({16, 2}));
  EXPECT_TRUE(base.ExistsConcours({16, 3}));
  EXPECT_EQ(modele.NbLignes(), 2);
}

// A fill reads the base without changing it: the duplicate search that follows finds the
// comparison forms of the search before it and computes none again.
TEST_F(ListeModele, UnRemplissageGardeLesFormesDesDoublons) {
  for (int32_t i = 1; i <= 30; ++i) base.AddConcours(Concours(i, "Site" + std::to_string(i), i % 5), false);
  const CConcours ref = Concours(999, "Site7", 3);
  std::vector<CCleConcours> cles;
  int32_t nb = 0;
  base.RechercherDoublons(ref, 15, cles, nb);
  const size_t formes = base.GetNbFormesDoublonsCalculees();
  // One form for each stored contest. The check also gives the last comparison its meaning: with a
  // count of zero, two equal counts would prove nothing.
  ASSERT_EQ(formes, 30u);
  EXPECT_EQ(modele.Remplir().nbLignes, 30);
  base.RechercherDoublons(ref, 15, cles, nb);
  EXPECT_EQ(base.GetNbFormesDoublonsCalculees(), formes);
}

TEST_F(ListeModele, Compteurs) {
  // Empty base: zero everywhere, no plural marks.
  EXPECT_EQ(modele.TexteCompteurs(),
            "0 concours en base (0 affich\xE9)\n0 concours actif / 0 cl\xF4tur\xE9\n"
            "0 concours \xE0 faire aujourd'hui (0 journalier)");
  base.AddConcours(Concours(1, "A", 0), false);                    // to do today
  base.AddConcours(Concours(2, "B", 5, CONC_JOURNALIER), false);   // daily
  base.AddConcours(Concours(3, "C", 6, CONC_JOURNALIER), false);   // daily
  base.AddConcours(Concours(4, "D", -2), false);                   // ended
  CConcours arch = Concours(5, "E", -300);
  arch.m_bSupprime = true;
  base.AddConcours(arch, false);
  modele.Remplir();  // every contest shown, so the archive one stays in memory
  // The archive has its own count and is left out of the closed ones, although its end date is
  // long past: only contest 4 is closed. To do today are contest 1, which ends today, and the two
  // daily ones, whatever their end date. The plural mark appears from 2 on.
  EXPECT_EQ(modele.TexteCompteurs(),
            "4 concours en base + 1 arch. (5 affich\xE9s)\n3 concours actifs / 1 cl\xF4tur\xE9\n"
            "3 concours \xE0 faire aujourd'hui (2 journaliers)");
}

// The counters a fill worked out are not kept past a change of the base, of the day or
// of the options; a fill cut at its limit still counts every contest.
TEST_F(ListeModele, CompteursSuiventLaBaseLeJourEtLesOptions) {
  CConcours arch = Concours(4, "E", -300);
  arch.m_bSupprime = true;
  // Stored first, so the fill reaches it last, once the limit of 2 is used up. It gets no row and
  // leaves the base, which is why the texts below have no "arch." part.
  base.AddConcours(arch, false);
  base.AddConcours(Concours(1, "A", 0), false);   // to do today
  base.AddConcours(Concours(2, "B", 1), false);   // ends tomorrow
  base.AddConcours(Concours(3, "C", 3), false);
  COptionsListe o;
  o.m_nbaffichmax = 2;  // a fill walks from the last: rows for 3 and 2, the archive one leaves
  modele.SetOptions(o);
  EXPECT_EQ(modele.Remplir().nbArchivesRetires, 1);
  const std::string avant = modele.TexteCompteurs();
  EXPECT_EQ(avant,
            "3 concours en base (2 affich\xE9s)\n3 concours actifs / 0 cl\xF4tur\xE9\n"
            "1 concours \xE0 faire aujourd'hui (0 journalier)");

  CConcours fait = base.GetConcoursCle(CCleConcours{16, 1});
  // Being done does not close a contest: the active count stays at 3 because it follows the end
  // date, and only the count to do today drops to 0.
  fait.m_flags |= CONC_FAIT;
  base.UpdateConcours(fait);
  EXPECT_EQ(modele.TexteCompteurs(),
            "3 concours en base (2 affich\xE9s)\n3 concours actifs / 0 cl\xF4tur\xE9\n"
            "0 concours \xE0 faire aujourd'hui (0 journalier)")
      << "a contest changed after the fill";

  modele.Remplir();
  modele.SetMaintenant(Aujourdhui() + 86400);  // the next day: 1 ended, 2 ends today
  EXPECT_EQ(modele.TexteCompteurs(),
            "3 concours en base (2 affich\xE9s)\n2 concours actifs / 1 cl\xF4tur\xE9\n"
            "1 concours \xE0 faire aujourd'hui (0 journalier)");

  modele.SetMaintenant(Aujourdhui());
  modele.Remplir();
  o.m_DLPdernierjour = true;
  modele.SetOptions(o);
  CConcours approx = base.GetConcoursCle(CCleConcours{16, 3});
  approx.m_flags |= CONC_DLP_APPROX;
  base.UpdateConcours(approx);
  // This fill runs with the option on, so contest 3, three days from its end, counts as on its
  // last day. Turning the option off afterwards must discard that count; contest 1 also ends today
  // but is already done, hence 0.
  modele.Remplir();
  o.m_DLPdernierjour = false;
  modele.SetOptions(o);
  EXPECT_EQ(modele.TexteCompteurs(),
            "3 concours en base (2 affich\xE9s)\n3 concours actifs / 0 cl\xF4tur\xE9\n"
            "0 concours \xE0 faire aujourd'hui (0 journalier)")
      << "an approximate end counted as its last day only while the option holds";
}

// One contest, one state: the status icon, every filter and search scope that reads the
// days left, and the counters agree on whether a contest has ended. An approximate end date
// moves the end within its days of grace; a rule that read the days before that move
// showed such a contest both "du jour" and "terminé".
TEST_F(ListeModele, UnConcoursAUnSeulEtatPourIconeFiltresEtCompteurs) {
  struct Cas {
    const char* quoi;
    int jours;  // end day minus today
    int32_t flags;
    // The option acts only up to the end of the grace: seven days ahead it gives icon 2 instead of
    // 0, but ten days past the end the icon is 3 with or without it.
    bool toujoursDernierJour;  // option: an approximate end always shows as last day
    int32_t icone;
    // Missed is narrower than ended: an ignored contest that has ended is in termines but not in
    // manques. duJour is wider than the last day, since it also takes a contest that ends
    // tomorrow.
    bool aFaire, duJour, ignoresValides, manques, termines;
    bool aujourdhui;  // counted "à faire aujourd'hui"
  };
  constexpr int32_t A = CONC_DLP_APPROX;
  // clang-format off
  const Cas cas[] = {
      {"ended ten days ago",                   -10, 0, false, 3, false, false, false, true,  true,  false},
      {"ended four days ago",                   -4, 0, false, 3, false, false, false, true,  true,  false},
      {"ended yesterday",                       -1, 0, false, 3, false, false, false, true,  true,  false},
      {"ends today",                             0, 0, false, 2, true,  true,  false, false, false, true},
      {"ends tomorrow",                          1, 0, false, 1, true,  true,  false, false, false, false},
      {"ends in a week",                         7, 0, false, 0, true,  false, false, false, false, false},
      {"approximate, beyond its grace",        -10, A, false, 3, false, false, false, true,  true,  false},
      {"approximate, four days ago: last day",  -4, A, false, 2, true,  true,  false, false, false, true},
      {"approximate, yesterday: last day",      -1, A, false, 2, true,  true,  false, false, false, true},
      {"approximate, today",                     0, A, false, 2, true,  true,  false, false, false, true},
      {"approximate, tomorrow",                  1, A, false, 1, true,  true,  false, false, false, false},
      {"approximate, in a week",                 7, A, false, 0, true,  false, false, false, false, false},
      {"approximate always last day, a week",    7, A, true,  2, true,  true,  false, false, false, true},
      {"approximate always last day, 4 ago",    -4, A, true,  2, true,  true,  false, false, false, true},
      {"approximate always last day, 10 ago",  -10, A, true,  3, false, false, false, true,  true,  false},
      {"ignored, approximate, four days ago",   -4, A | CONC_IGNORE, false, 5, false, false, true, false, false, false},
      {"ignored, ended four days ago",          -4, CONC_IGNORE, false, 6, false, false, false, false, true, false},
  };
  // clang-format on
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    // A base and a model for each case, holding a single contest, so that the number of rows is a
    // yes or no and the counters describe that contest alone.
    CConcList seule;
    AjouterLogins(seule, 2);
    seule.AddConcours(Concours(1, "A", k.jours, k.flags), false);
    CListeConcoursModel m;
    COptionsListe o;
    o.m_DLPdernierjour = k.toujoursDernierJour;
    m.SetOptions(o);
    m.SetBase(&seule);
    m.SetMaintenant(Aujourdhui());
    CFiltreConcours f;
    f.m_base = &seule;
    // The filter keeps its own current time. It must be the one given to the model, or the two
    // could disagree on the days left.
    f.m_maintenant = Aujourdhui();
    f.EntreesCombo({});
    // Captures f by reference, so the helper below only has to change f and fill again.
    m.SetFiltre([&f](int32_t s, const CConcours& c, int64_t j) { return f.AfficherConcours(s, c, j); });
    // Tells whether the contest passes a filter, by refilling the list and looking for its one
    // row. The scope returns to RECH_BASE unless it is given, so a search does not affect the next
    // call.
    const auto montre = [&](int32_t filtre, int32_t portee = RECH_BASE) {
      f.m_nFiltre = filtre;
      f.m_portee = portee;
      return m.Remplir().nbLignes == 1;
    };

    // Comes first and is fatal because the icon is read from row 0, which exists only if the
    // contest is shown.
    ASSERT_TRUE(montre(FILTRE_AUCUN));
    EXPECT_EQ(m.Image(0, 1), k.icone);
    EXPECT_EQ(montre(FILTRE_A_FAIRE), k.aFaire);
    EXPECT_EQ(montre(FILTRE_DU_JOUR), k.duJour);
    EXPECT_EQ(montre(FILTRE_IGNORES_VALIDES), k.ignoresValides);
    EXPECT_EQ(montre(FILTRE_MANQUES), k.manques);
    EXPECT_EQ(montre(FILTRE_TERMINES), k.termines);
    EXPECT_EQ(montre(f.PositionRecherche(), RECH_OUVERTS), !k.termines);
    EXPECT_EQ(montre(f.PositionRecherche(), RECH_TERMINES), k.termines);
    CFiltre finDans7;
    finDans7.m_nom = "fin sous 7 jours";
    // Every case ends within 7 days at most, so this filter should show exactly the contests that
    // have not ended. A case added with a later end date would break that equality.
    finDans7.m_date = 7;
    f.m_filtrePerso = &finDans7;
    EXPECT_EQ(montre(FILTRE_RECHERCHE_AVANCEE), !k.termines);
    // f holds only the address of finDans7, which lives no longer than this pass of the loop.
    f.m_filtrePerso = nullptr;

    // With no row left, the counters have to come from the base: it still counts one contest while
    // none is shown.
    m.Vider();
    const std::string attendu = std::string("1 concours en base (0 affich\xE9)\n") +
                                (k.termines ? "0 concours actif / 1 cl\xF4tur\xE9\n"
                                            : "1 concours actif / 0 cl\xF4tur\xE9\n") +
                                (k.aujourdhui ? "1" : "0") + " concours \xE0 faire aujourd'hui (0 journalier)";
    EXPECT_EQ(m.TexteCompteurs(), attendu);
  }
}

}  // namespace
