// Prize summaries, per-site list, contest statistics, site synthesis and the prize CSV,
// computed headless. Runs under TZ=Europe/Paris (scripts/test-env).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include <sys/resource.h>
#include <fstream>
#include <random>
#include <sstream>

#include "database/ConcList.h"
#include "platform/Jours.h"
#include "support/TempDir.h"
#include "support/Dates.h"
#include "tools/SeriesLots.h"
#include "tools/StatsLots.h"

using namespace rivax::lots;

namespace {

// 15 June 2026, 12:00 local.
const int64_t kMaintenant = rivax::HeureLocale(2026, 6, 15, 12);

CLot Lot(int32_t id, int64_t date, int32_t etat, const std::string& valeur, const std::string& categorie = "JOU",
         int32_t type = LOT_INTERNET, const std::string& site = "a.fr") {
  CLot l;
  l.m_id = id;
  l.m_date = date;
  l.m_etat = etat;
  l.m_valeur = valeur;
  l.m_categorie = categorie;
  l.m_typeConc = type;
  l.m_site = site;
  return l;
}

CConcours Concours(int32_t ident, const std::string& site, int64_t fin = 0, int32_t flags = 0) {
  CConcours c;
  c.m_source = 1;
  c.m_ident = ident;
  c.m_site = site;
  c.m_fin = fin;
  c.m_flags = flags;
  return c;
}

std::string Lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

TEST(StatsLots, LireMontant) {
  struct Cas {
    const char* texte;
    int64_t attendu;
  } cas[] = {{"12", 12},      {"12,5", 12},         {"  -15", -15},          {"+7euros", 7},
             {"abc", 0},      {"", 0},              {"99999999999999999999", INT32_MAX},
             {"-99999999999999999999", -int64_t{INT32_MAX} - 1}};
  for (const Cas& c : cas) EXPECT_EQ(LireMontant(c.texte), c.attendu) << c.texte;
}

TEST(StatsLots, PeriodesEnJoursAffiches) {
  std::vector<std::string> e = EntreesPeriode(kMaintenant);
  ASSERT_EQ(e.size(), 14u);
  EXPECT_EQ(e[3], std::string(39, '-'));
  EXPECT_EQ(e[4], "mai 2026");
  EXPECT_EQ(e[9], "d\xE9" "cembre 2025");
  EXPECT_EQ(e[11], "ann\xE9" "e 2025");
  EXPECT_EQ(e[13], "ann\xE9" "e 2023");
  // The months of the user's today, and of the day each date shows as.
  const int64_t debutJuin = rivax::DebutJourUTC(2026, 6, 1);
  const int64_t finMai = debutJuin - 1;
  struct Cas {
    int position;
    int64_t date;
    bool attendu;
  } cas[] = {{2, debutJuin, true},  {2, finMai, false}, {4, finMai, true},  {4, debutJuin, false},
             {1, rivax::DebutJourUTC(2026, 1, 1), true}, {1, rivax::DebutJourUTC(2026, 1, 1) - 1, false},
             {9, rivax::DebutJourUTC(2025, 12, 10), true}, {11, finMai, false}, {12, rivax::DebutJourUTC(2024, 3, 1), true},
             {3, 0, true},          {10, 0, true},      {0, 0, true}};
  for (const Cas& c : cas) EXPECT_EQ(DansPeriode(c.position, c.date, kMaintenant), c.attendu) << c.position;
}

// A prize's month is the one of the day the list shows for it, in every zone: the summary
// counts it in the month the chart draws it in. A prize entered in Paris at 00:30 on
// 1 February 2027 shows 2027.02.01 everywhere, though it is still 31 January in the
// afternoon in Pago Pago and in the evening in Martinique.
TEST(StatsLots, LeMoisDUnLotEstCeluiDeSonJourAfficheDansTousLesFuseaux) {
  int64_t saisi = 0;
  {
    testsupport::FuseauHoraire paris("Europe/Paris");
    saisi = rivax::MomentAffiche(rivax::HeureLocale(2027, 2, 1, 0, 30));  // as the prize manager dates it
  }
  ASSERT_EQ(rivax::JourAffiche(saisi), rivax::Jour::Date(2027, 2, 1));
  CConcList base;
  base.AddLot(Lot(1, saisi, LOT_RECU, "10"), false);
  base.AddLot(Lot(2, rivax::DebutJourUTC(2027, 2, 1) - 1, LOT_EN_ATTENTE, "5"), false);  // shows 2027.01.31
  base.AddLot(Lot(3, rivax::DebutJourUTC(2027, 3, 1) - 1, LOT_RECU, "7"), false);        // shows 2027.02.28
  const std::vector<std::string> kTypes = {"concours Internet", "concours courrier", "concours t\xE9l\xE9phonique"};
  for (const char* zone : {"Europe/Paris", "America/Martinique", "Pacific/Pago_Pago", "Pacific/Kiritimati"}) {
    testsupport::FuseauHoraire fuseau(zone);
    SCOPED_TRACE(zone);
    // The user's 10 February, noon, and the first hour of 1 February.
    for (const int64_t maintenant : {rivax::HeureLocale(2027, 2, 10, 12), rivax::HeureLocale(2027, 2, 1, 0, 30)}) {
      ASSERT_EQ(EntreesPeriode(maintenant)[4], "janvier 2027");
      EXPECT_EQ(CalculerResumeLots(base, 2, 0, maintenant, "", "").comptes1, "2\n2\n0");  // février
      EXPECT_EQ(CalculerResumeLots(base, 4, 0, maintenant, "", "").comptes1, "1\n0\n1");  // janvier 2027
      EXPECT_EQ(CalculerResumeSites(base, 2, 0, maintenant, "", "").nbLots, 2);
    }
    // The chart: one prize in janvier, two in février.
    const SeriesLots series = CalculerSeries(base, {}, kTypes);
    ASSERT_GE(series.mois.size(), 2u);
    EXPECT_EQ(series.mois[0].libelle, "janvier 2027");
    EXPECT_EQ(series.mois[0].valeur, 1000);
    EXPECT_EQ(series.mois[1].libelle, "f\xE9vrier 2027");
    EXPECT_EQ(series.mois[1].valeur, 2000);
  }
}

TEST(StatsLots, ResumeLotsCompteEtBilan) {
  CConcList base;
  const int64_t d = rivax::HeureLocale(2026, 6, 2);
  base.AddLot(Lot(1, d, LOT_VENDU, "20", "JOU", LOT_INTERNET), false);  // resale 25
  base.AddLot(Lot(2, d, LOT_VENDU, "10", "JOU", LOT_COURRIER), false);  // resale 0: value counts
  base.AddLot(Lot(3, d, LOT_EN_ATTENTE, "30", "JOU", LOT_COURRIER), false);
  base.AddLot(Lot(4, d, LOT_CONSERVE, "12,5", "JOU", 0), false);
  base.AddLot(Lot(5, d, LOT_RECU, "-5", "JOU", LOT_INTERNET), false);   // negative: not in received value
  base.AddLot(Lot(6, d, LOT_EN_ATTENTE, "-15", "FCO", LOT_COURRIER), false);  // expense
  base.AddLot(Lot(7, rivax::DebutJourUTC(2026, 6, 1) - 1, LOT_RECU, "100"), false);  // last month: shows 2026.05.31
  CLot vendu = base.GetLotParId(1);
  vendu.m_revente = "25";
  base.UpdateLot(vendu);

  ResumeLots r = CalculerResumeLots(base, 2, 0, kMaintenant, "sur le mois en cours", "tous");
  EXPECT_EQ(r.comptes1, "5\n4\n1");
  EXPECT_EQ(r.pourcents1, "\n(80 %)\n(20 %)");
  EXPECT_EQ(r.comptes2, "4\n1\n1\n0\n2\n0");
  EXPECT_EQ(r.pourcents2, "\n(25 %)\n(25 %)\n(0 %)\n(50 %)\n(0 %)");
  // X=-15, VS=25+10, VR=20+10+12, VE=30, V0=30: B = -15 + 35 + 12 + 30.
  EXPECT_EQ(r.montants, "62\n-15\n35\n12\n30");
  EXPECT_EQ(r.copie,
            "p\xE9riode : \tsur le mois en cours\r\nconcours : \ttous\r\n\r\n\r\n"
            "nombre de lots gagn\xE9s : \t5\r\n  -> nombre de lots re\xE7us : \t4 (80 %)\r\n"
            "  -> nombre de lots en attente : \t1 (20 %)\r\n\r\nnombre de lots re\xE7us : \t4\r\n"
            "  -> nombre de lots \xE0 traiter : \t1 (25 %)\r\n  -> nombre de lots conserv\xE9s : \t1 (25 %)\r\n"
            "  -> nombre de lots offerts : \t0 (0 %)\r\n  -> nombre de lots vendus : \t2 (50 %)\r\n"
            "  -> nombre de lots perdus : \t0 (0 %)\r\n\r\nbilan gains/d\xE9penses : \t62 euros\r\n"
            "  -> d\xE9penses engag\xE9" "es : \t-15 euros\r\n  -> valeur des lots non vendus : \t12 euros\r\n"
            "  -> valeur des lots vendus : \t35 euros\r\n  -> valeur des lots en attente : \t30 euros\r\n");

  // Contest type: only type 2 under "uniquement courrier"; a type-0 prize only under "all".
  ResumeLots courrier = CalculerResumeLots(base, 2, 2, kMaintenant, "", "");
  EXPECT_EQ(courrier.comptes1, "2\n1\n1");
  EXPECT_EQ(courrier.depenses, -15);
  EXPECT_EQ(CalculerResumeLots(base, 2, 3, kMaintenant, "", "").comptes1, "aucun");
}

TEST(StatsLots, ResumeLotsVideEcritZeroPourcent) {
  CConcList base;
  ResumeLots r = CalculerResumeLots(base, 0, 0, kMaintenant, "p", "t");
  EXPECT_EQ(r.comptes1, "aucun");
  EXPECT_EQ(r.pourcents1, "");
  EXPECT_EQ(r.comptes2, "aucun");
  EXPECT_EQ(r.montants, "0\n0\n0\n0\n0");
  EXPECT_NE(r.copie.find("re\xE7us : \t0 (0 %)\r\n  -> nombre de lots en attente : \t0 (0 %)"), std::string::npos);
  EXPECT_EQ(r.copie.find("nan"), std::string::npos);
}

TEST(StatsLots, ResumeSitesEtTri) {
  CConcList base;
  const int64_t d = rivax::HeureLocale(2026, 3, 2);
  base.AddLot(Lot(1, d, LOT_RECU, "10", "JOU", 1, "b.fr"), false);
  base.AddLot(Lot(2, d, LOT_RECU, "5", "JOU", 1, "b.fr"), false);
  base.AddLot(Lot(3, d, LOT_RECU, "40", "JOU", 1, "A.fr"), false);
  base.AddLot(Lot(4, d, LOT_RECU, "-8", "FTE", 1, "c.fr"), false);  // expense: left out
  base.AddLot(Lot(5, d, LOT_RECU, "1", "JOU", 1, "c.fr"), false);
  base.AddLot(Lot(6, rivax::HeureLocale(2025, 3, 2), LOT_RECU, "1", "JOU", 1, "old.fr"), false);
  ResumeSitesLots r = CalculerResumeSites(base, 1, 0, kMaintenant, "an", "tous");
  ASSERT_EQ(r.lignes.size(), 3u);
  EXPECT_EQ(r.valeurs, "3\r\n4\r\n56");
  EXPECT_EQ(r.lignes[0].site, "A.fr");  // byte order before sorting
  TrierSites(r.lignes, 1, 1);           // count, larger first; ties keep their order
  EXPECT_EQ(r.lignes[0].site, "b.fr");
  EXPECT_EQ(r.lignes[1].site, "A.fr");
  TrierSites(r.lignes, 1, -1);
  EXPECT_EQ(r.lignes[2].site, "b.fr");
  TrierSites(r.lignes, 2, 1);
  EXPECT_EQ(r.lignes[0].site, "A.fr");
  EXPECT_EQ(r.lignes[2].site, "c.fr");
  TrierSites(r.lignes, 0, 1);  // case ignored
  EXPECT_EQ(r.lignes[0].site, "A.fr");
  EXPECT_EQ(r.lignes[1].site, "b.fr");
  EXPECT_EQ(CopieSites(r),
            "p\xE9riode : \tan\r\nconcours : \ttous\r\n\r\n\r\nA.fr\t1\t40 euros\r\nb.fr\t2\t15 euros\r\n"
            "c.fr\t1\t1 euros\r\n\r\n\r\nNombre de sites diff\xE9rents : \t3\r\nNombre de lots sur la p\xE9riode : "
            "\t4\r\nMontant des lots sur la p\xE9riode : \t56 euros");
  EXPECT_EQ(CalculerResumeSites(base, 2, 0, kMaintenant, "", "").valeurs, "aucun");
}

TEST(StatsLots, TriSitesAleatoireResteUnOrdre) {
  std::mt19937 gen(7);
  std::vector<LigneSiteLots> lignes;
  for (int i = 0; i < 2000; ++i)
    lignes.push_back({std::string(1, static_cast<char>('A' + gen() % 4)), static_cast<int64_t>(gen() % 5), static_cast<int64_t>(gen() % 7) - 3});
  for (int col = 0; col < 3; ++col)
    for (int sens : {1, -1}) {
      TrierSites(lignes, col, sens);
      for (size_t i = 1; i < lignes.size(); ++i) {
        const auto& a = lignes[i - 1];
        const auto& b = lignes[i];
        if (col == 1) {
          EXPECT_TRUE(sens == 1 ? a.nombre >= b.nombre : a.nombre <= b.nombre);
        }
        if (col == 2) {
          EXPECT_TRUE(sens == 1 ? a.montant >= b.montant : a.montant <= b.montant);
        }
      }
    }
}

TEST(StatsLots, ResumeConcours) {
  CConcList courante;
  CDonneesLogin l1;
  l1.m_id = 1;
  l1.m_login = "moi";
  ASSERT_TRUE(courante.AddLogin(l1));
  CConcList fusion;
  const int64_t hier = rivax::DebutJourUTC(2026, 6, 14) + 3600;
  const int64_t demain = rivax::DebutJourUTC(2026, 6, 20);
  CConcours fini = Concours(1, "a", hier, CONC_FAIT);  // ended and done: done, not missed
  fini.m_etatsLogins = {{1, 0}, {7, 3}};  // login 7 is unknown to the current base
  fusion.AddConcours(fini, false);
  fusion.AddConcours(Concours(2, "a", hier), false);                // missed
  fusion.AddConcours(Concours(3, "a", demain, CONC_IGNORE), false);  // ignored
  CConcours actif = Concours(4, "a", demain);
  actif.m_etatsLogins = {{1, -2}};
  fusion.AddConcours(actif, false);  // to do
  fusion.AddConcours(Concours(5, "a", rivax::DebutJourUTC(2025, 6, 1)), false);  // another month
  courante.AddLot(Lot(1, rivax::HeureLocale(2026, 6, 3), LOT_RECU, "1"), false);

  ResumeConcours r = CalculerResumeConcours(fusion, courante, 2, kMaintenant, "sur le mois en cours");
  EXPECT_EQ(r.comptes1, "4\n2\n2");
  EXPECT_EQ(r.pourcents1, "\n(50 %)\n(50 %)");
  EXPECT_EQ(r.comptes2, "4\n1\n1\n1\n1");
  EXPECT_EQ(r.pourcents2, "\n(25 %)\n(25 %)\n(25 %)\n(25 %)\n");
  EXPECT_EQ(r.participation, "\n1\n1\n1");
  EXPECT_EQ(r.copie,
            "p\xE9riode : \tsur le mois en cours\r\n\r\n\r\nnombre de concours r\xE9\x66\xE9renc\xE9s : \t4\r\n"
            "nombre de concours termin\xE9s : \t2 (50 %)\r\nnombre de concours actifs : \t2 (50 %)\r\n\r\n"
            "nombre de concours r\xE9\x66\xE9renc\xE9s : \t4\r\nnombre de concours manqu\xE9s : \t1 (25 %)\r\n"
            "nombre de concours ignor\xE9s : \t1 (25 %)\r\nnombre de concours faits : \t1 (25 %)\r\n"
            "nombre de concours \xE0 faire : \t1 (25 %)\r\n\r\nnombre de participations \xE0 \r\n"
            "des concours (total de tous logins) : \t1\r\nnombre de lots gagn\xE9s : \t1\r\n"
            "nombre moyen de participations / lot : \t1\r\n");

  // A period with no contest: "aucun", but the participation block keeps its numbers.
  ResumeConcours vide = CalculerResumeConcours(fusion, courante, 13, kMaintenant, "ann\xE9" "e 2023");
  EXPECT_EQ(vide.comptes1, "aucun");
  EXPECT_EQ(vide.pourcents2, "");
  EXPECT_EQ(vide.participation, "\n0\n0\n0");
  EXPECT_NE(vide.copie.find("actifs : \t0 (0 %)"), std::string::npos);
  EXPECT_NE(vide.copie.find("\xE0 faire : \t0 (0 %)"), std::string::npos);
}

TEST(StatsLots, Synthese) {
  CConcList base;
  int ident = 0;
  auto ajouter = [&](const std::string& site, int n) {
    for (int i = 0; i < n; ++i) base.AddConcours(Concours(++ident, site), false);
  };
  ajouter("Site", 4);
  ajouter("site", 4);  // a different site; ties keep byte order ("Site" first)
  ajouter("trois", 3);
  int id = 0;
  auto gagner = [&](const std::string& site, int n) {
    for (int i = 0; i < n; ++i) base.AddLot(Lot(++id, 0, LOT_RECU, "1", "JOU", 1, site), false);
  };
  gagner("site", 2);
  gagner("trois", 3);  // 3 contests: never in the rate list
  SyntheseSites s = CalculerSynthese(base, 2);
  // Three sites, two with more than three contests: no place is left without a site.
  EXPECT_EQ(s.textes[0], "Site\nsite\ntrois");
  EXPECT_EQ(s.textes[1], "4\n4\n3");
  EXPECT_EQ(s.textes[2], "trois\nsite\nSite");
  EXPECT_EQ(s.textes[3], "3\n2\n0");
  EXPECT_EQ(s.textes[4], "site\nSite");
  EXPECT_EQ(s.textes[5], "25.0%\n0.0%");
  EXPECT_EQ(s.copie,
            "plus gros organisateurs de concours :\r\n\r\nSite \t4\r\nsite \t4\r\ntrois \t3\r\n\r\n"
            "plus nombreux gains :\r\n\r\ntrois \t3\r\nsite \t2\r\nSite \t0\r\n\r\n"
            "meilleurs taux de r\xE9ussite :\r\n\r\nsite \t25.0 %\r\nSite \t0.0 %\r\n\r\n");
  EXPECT_EQ(CalculerSynthese(base, 0).textes[5], "0.0%\n0.0%");
  // An empty base lists nothing.
  const SyntheseSites vide = CalculerSynthese(CConcList(), 1);
  for (const std::string& t : vide.textes) EXPECT_EQ(t, "");
}

class StatsLotsCSV : public ::testing::Test {
 protected:
  void SetUp() override {
    CDonneesLogin l;
    l.m_id = 3;
    l.m_login = "jean";
    base_.AddLogin(l);
    for (int32_t i = 0; i < base_.GetNbCategories(); ++i) categories_.push_back("cat" + std::to_string(i));
    chemin_ = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/lots_csv_" +
              std::to_string(::getpid()) + ".csv";
  }
  void TearDown() override { std::remove(chemin_.c_str()); }
  CConcList base_;
  std::vector<std::string> categories_;
  std::string chemin_;
};

TEST_F(StatsLotsCSV, LignesEtOctets) {
  // 1 March 00:30 in Paris is still 28 February in UTC: the date is the one the list shows.
  CLot a = Lot(1, rivax::DebutJourUTC(2026, 2, 28) + 23 * 3600 + 30 * 60, LOT_VENDU, "12", base_.GetCategorie(1), 1,
               "s\"1\";x");
  a.m_idLogin = 3;
  a.m_revente = "15";
  a.m_description = "un \"beau\" lot";
  CLot b = Lot(2, rivax::DebutJourUTC(2026, 1, 5), LOT_EN_ATTENTE, "-3", base_.GetCategorie(2), 0, "t");
  b.m_idLogin = 9;  // unknown login
  CLot c = b;
  c.m_typeConc = LOT_COURRIER;
  ASSERT_TRUE(EcrireCSV(chemin_, {a, b, c}, base_, categories_));
  EXPECT_EQ(Lire(chemin_),
            "date;re\xE7u;type conc;site;type lot;login;valeur;revente;description\r\n"
            "28/02/2026;\"X\";\"net\";\"s\"\"1\"\";x\";\"cat1\";\"jean\";\"12\";\"15\";\"un \"\"beau\"\" lot\"\r\n"
            "05/01/2026;\"\";\"t\xE9l\";\"t\";\"cat2\";\"\";\"-3\";\"\";\"\"\r\n"
            "05/01/2026;\"\";\"cour\";\"t\";\"cat2\";\"\";\"-3\";\"\";\"\"\r\n");
  c.m_typeConc = LOT_TELEPHONE;
  EXPECT_NE(LigneCSV(c, base_, categories_).find(";\"t\xE9l\";"), std::string::npos);

  // A shorter export over a longer file leaves nothing of the old one; an empty list gives the header alone.
  ASSERT_TRUE(EcrireCSV(chemin_, {}, base_, categories_));
  EXPECT_EQ(Lire(chemin_), std::string(CSV_ENTETE) + "\r\n");
}

TEST_F(StatsLotsCSV, LongueDescriptionCoupeeSansGuillemetOuvert) {
  for (size_t longueur : {3000u, 2010u, 2011u, 2012u}) {
    for (char remplissage : {'a', '"'}) {
      CLot l = Lot(1, 0, LOT_RECU, "1");
      l.m_description = std::string(longueur, remplissage);
      std::string ligne = LigneCSV(l, base_, categories_);
      EXPECT_LE(ligne.size(), CSV_LONGUEUR_MAX);
      EXPECT_GE(ligne.size(), CSV_LONGUEUR_MAX - 1);
      EXPECT_EQ(std::count(ligne.begin(), ligne.end(), '"') % 2, 0) << longueur << remplissage;
      EXPECT_EQ(ligne.back(), '"');
    }
  }
  CLot l = Lot(1, 0, LOT_RECU, "1");
  l.m_description = std::string(3000, 'a');
  ASSERT_TRUE(EcrireCSV(chemin_, {l, l}, base_, categories_));
  std::string contenu = Lire(chemin_);
  EXPECT_EQ(contenu.size(), std::string(CSV_ENTETE).size() + 2 + 2 * (CSV_LONGUEUR_MAX + 2));
}

// A disk that fills up during the export: the old export stays whole, and no partial file
// is left beside it.
TEST_F(StatsLotsCSV, UnDisquePleinGardeLAncienFichier) {
  testsupport::TempDir dossier;
  const std::string chemin = dossier.File("lots.csv");
  ASSERT_TRUE(testsupport::WriteFile(chemin, "ancien export"));
  std::vector<CLot> lots;
  for (int i = 1; i <= 200; ++i) lots.push_back(Lot(i, 0, LOT_RECU, std::to_string(i)));
  const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit avant {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
  rlimit petite = avant;
  petite.rlim_cur = 1000;  // the disk "fills up" after 1000 bytes
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
  const bool ecrit = EcrireCSV(chemin, lots, base_, categories_);
  setrlimit(RLIMIT_FSIZE, &avant);
  std::signal(SIGXFSZ, ancienSignal);
  EXPECT_FALSE(ecrit);
  EXPECT_EQ(testsupport::ReadFile(chemin), "ancien export");
  size_t fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dossier.Path())) ++fichiers;
  EXPECT_EQ(fichiers, 1u) << "a partial file was left";
  // With room, the export replaces the old one whole.
  ASSERT_TRUE(EcrireCSV(chemin, lots, base_, categories_));
  EXPECT_EQ(testsupport::ReadFile(chemin).rfind(CSV_ENTETE, 0), 0u);
}

TEST_F(StatsLotsCSV, EchecsSignales) {
  EXPECT_FALSE(EcrireCSV("/dev/full", {Lot(1, 0, LOT_RECU, "1")}, base_, categories_));
  EXPECT_FALSE(EcrireCSV("/nonexistent-folder/x.csv", {}, base_, categories_));
  EXPECT_EQ(NomFichierCSV(rivax::HeureLocale(2024, 1, 31, 23, 30)), "lots20240131.csv");
}

TEST(StatsLots, BaseArchiveEtCourante) {
  testsupport::TempDir d;
  const std::string dossier = d.Path() + "/";
  CConcList archive;
  archive.AddLot(Lot(1, 0, LOT_RECU, "1", "JOU", 1, "archive.fr"), false);
  archive.AddConcours(Concours(1, "archive.fr"), false);
  ASSERT_TRUE(archive.Write(dossier, "ArcRivax.DB", SVG_TOUT));

  CConcList courante;
  courante.AddLot(Lot(1, 0, LOT_RECU, "1", "JOU", 1, "courante.fr"), false);  // same number
  courante.AddLot(Lot(2, 0, LOT_RECU, "1", "JOU", 1, "courante.fr"), false);
  CConcours supprime = Concours(2, "courante.fr");
  supprime.m_bSupprime = true;
  courante.AddConcours(Concours(1, "courante.fr"), false);  // the archive's record wins
  courante.AddConcours(supprime, false);

  CConcList lots = BaseArchiveEtCourante(courante, dossier, false);
  EXPECT_EQ(lots.GetNbLots(), 3);
  EXPECT_EQ(lots.GetNbConcours(), 0);

  CConcList entiere = BaseArchiveEtCourante(courante, dossier, true);
  EXPECT_EQ(entiere.GetNbLots(), 3);
  ASSERT_EQ(entiere.GetNbConcours(), 2);
  EXPECT_EQ(entiere.GetConcoursCle({1, 1}).m_site.str(), "archive.fr");

  // No archive: the current base alone.
  CConcList seule = BaseArchiveEtCourante(courante, d.Path() + "/absent/", true);
  EXPECT_EQ(seule.GetNbLots(), 2);
  EXPECT_EQ(seule.GetNbConcours(), 2);
}

// The statistics read the archive's contests straight from its file: the same records as
// the base of archive and current contests, an archive's key keeping the archive's record,
// deleted contests of the current base counted, and a damaged or missing archive giving the
// current contests alone.
TEST(StatsLots, ComptesArchiveEtCourante) {
  testsupport::TempDir d;
  const std::string dossier = d.Path() + "/";
  const int64_t hier = rivax::DebutJourUTC(2026, 6, 14) + 3600;
  const int64_t demain = rivax::DebutJourUTC(2026, 6, 20);
  CConcList archive;
  archive.AddConcours(Concours(1, "archive.fr", hier, CONC_FAIT), false);
  CConcours joue = Concours(2, "archive.fr", demain);
  joue.m_etatsLogins = {{1, 0}, {2, 4}, {9, 0}};  // login 9 is unknown to the current base
  archive.AddConcours(joue, false);
  ASSERT_TRUE(archive.Write(dossier, "ArcRivax.DB", SVG_TOUT));

  CConcList courante;
  for (int32_t id : {1, 2}) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = "l" + std::to_string(id);
    ASSERT_TRUE(courante.AddLogin(l));
  }
  courante.AddConcours(Concours(1, "courante.fr", demain, CONC_IGNORE), false);  // the archive's record wins
  CConcours supprime = Concours(3, "courante.fr", hier);
  supprime.m_bSupprime = true;
  courante.AddConcours(supprime, false);

  const std::string complet = Lire(dossier + "ArcRivax.DB");
  struct Cas {
    const char* nom;
    std::string octets;  // empty: no archive
    size_t nbConcours;
    const char* comptes2;  // T, M, I, F, D this month
    const char* participation;
  } cas[] = {
      {"archive", complet, 3, "3\n1\n0\n1\n1", "\n2\n0\n0"},
      {"archive coupee", complet.substr(0, complet.size() - 30), 2, "2\n1\n1\n0\n0", "\n0\n0\n0"},
      {"fin coupee", complet.substr(0, complet.size() - 1), 2, "2\n1\n1\n0\n0", "\n0\n0\n0"},
      {"sans archive", "", 2, "2\n1\n1\n0\n0", "\n0\n0\n0"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::filesystem::remove(dossier + "ArcRivax.DB");
    if (!c.octets.empty()) std::ofstream(dossier + "ArcRivax.DB", std::ios::binary) << c.octets;
    const std::vector<ConcoursCompte> comptes = ComptesArchiveEtCourante(courante, dossier);
    EXPECT_EQ(comptes.size(), c.nbConcours);
    const ResumeConcours r = CalculerResumeConcours(comptes, courante, 2, kMaintenant, "sur le mois en cours");
    EXPECT_EQ(r.comptes2, c.comptes2);
    EXPECT_EQ(r.participation, c.participation);
    // The same figures as over the base of archive and current contests.
    const CConcList fusion = BaseArchiveEtCourante(courante, dossier, true);
    EXPECT_EQ(r.copie, CalculerResumeConcours(fusion, courante, 2, kMaintenant, "sur le mois en cours").copie);
  }
}
