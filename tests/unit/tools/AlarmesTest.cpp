// The alarm tool's rules: list lines, deletions, minutes and time of day, the new alarm
// (every test runs under TZ=Europe/Paris).
#include <gtest/gtest.h>

#include "app/Config.h"
#include "mainwindow/HorlogeAlarmes.h"
#include "support/Dates.h"
#include "support/TempDir.h"
#include "tools/Alarmes.h"

namespace {

using testsupport::Local;

CAlarme A(int32_t heure, bool journaliere, const char* texte) {
  CAlarme a;
  a.m_heure = heure;
  a.m_journaliere = journaliere;
  a.m_texte = texte;
  return a;
}

TEST(Alarmes, LignesEtColonnes) {
  EXPECT_EQ(LigneAlarme(20, A(9 * 60 + 5, true, "caf\xE9")), "01\t09:05\tX\tcaf\xE9");
  EXPECT_EQ(LigneAlarme(131, A(1440, false, "minuit")), "112\t00:00\t\tminuit");
  const auto col = ColonnesLigneAlarme("03\t23:59\t\ttexte\tavec tab");
  ASSERT_EQ(col.size(), 4u);
  EXPECT_EQ(col[0], "03");
  EXPECT_EQ(col[1], "23:59");
  EXPECT_EQ(col[2], "");
  EXPECT_EQ(col[3], "texte\tavec tab");
}

TEST(Alarmes, SupprimerLaDeuxiemeDeTrois) {
  MapAlarmes m{{20, A(60, false, "un")}, {21, A(120, true, "deux")}, {22, A(180, false, "trois")}};
  const auto lignes = LignesAlarmes(m);
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_TRUE(MarquerSupprimee(m, lignes[1]));
  EXPECT_EQ(LignesAlarmes(m), (std::vector<std::string>{lignes[0], lignes[2]}));  // numbers kept
  EXPECT_FALSE(MarquerSupprimee(m, ""));
  EXPECT_FALSE(MarquerSupprimee(m, "09\t01:00\t\tabsente"));
  EXPECT_EQ(AppliquerSuppressions(m), std::vector<int32_t>{21});
  EXPECT_EQ(m.size(), 2u);
  EXPECT_EQ(m.count(21), 0u);
  EXPECT_TRUE(AppliquerSuppressions(m).empty());
}

TEST(Alarmes, MinutesEtHeure) {
  const int64_t midi = Local(2023, 11, 12, 12, 0, 30);
  EXPECT_EQ(HeureDansMinutes(10, midi), 12 * 60 + 10);
  EXPECT_EQ(MinutesJusquA(12 * 60 + 10, midi), 9);  // rounded toward zero
  EXPECT_EQ(MinutesJusquA(12 * 60, midi), 0);       // the current minute rings at once
  EXPECT_EQ(MinutesJusquA(11 * 60 + 59, midi), 1438);  // already past: tomorrow, 23 h 58 min 30 s
  // 23:50 plus ten minutes is midnight, kept as 1440 and not as "removed".
  const int64_t soir = Local(2023, 11, 12, 23, 50);
  EXPECT_EQ(HeureDansMinutes(10, soir), 1440);
  EXPECT_EQ(MinutesJusquA(1440, soir), 10);
  // Across the end of Paris's summer time the wall clock decides: 25 hours less one minute.
  testsupport::FuseauHoraire paris("Europe/Paris");
  const int64_t veille = Local(2023, 10, 28, 12, 0);
  EXPECT_EQ(MinutesJusquA(11 * 60 + 59, veille), 25 * 60 - 1);
}

TEST(Alarmes, NouvelleAlarme) {
  const CAlarme vide = NouvelleAlarme("", 600, false);
  EXPECT_EQ(vide.m_texte, "<alarme sans texte>");
  EXPECT_EQ(vide.m_heure, 600);
  EXPECT_FALSE(vide.m_journaliere);
  EXPECT_FALSE(vide.m_reserve);
  EXPECT_EQ(NouvelleAlarme("x", 0, true).m_heure, 1440);
  EXPECT_EQ(NouvelleAlarme(std::string(250, 'a'), 1, true).m_texte.size(), 199u);
}

TEST(Alarmes, Confirmation) {
  EXPECT_EQ(ConfirmationAlarme(0), "L'alarme se d\xE9" "clenchera dans 0 minute");
  EXPECT_EQ(ConfirmationAlarme(1), "L'alarme se d\xE9" "clenchera dans 1 minute");
  EXPECT_EQ(ConfirmationAlarme(2), "L'alarme se d\xE9" "clenchera dans 2 minutes");
  EXPECT_EQ(ConfirmationAlarme(1439), "L'alarme se d\xE9" "clenchera dans 1439 minutes");
}

TEST(Alarmes, MinuitQuotidienneSurvitAuxParametresEtSonne) {
  testsupport::TempDir dir;
  CConfig ecrit;
  ecrit.m_alarmes[20] = NouvelleAlarme("minuit", HeureDansMinutes(10, Local(2023, 11, 12, 23, 50)), true);
  const std::string ini = dir.Path() + "/Rivax.ini";
  ASSERT_TRUE(ecrit.WriteIni(ini));
  CConfig lu;
  lu.ReadIni(ini);
  ASSERT_EQ(lu.m_alarmes.size(), 1u);
  EXPECT_EQ(lu.m_alarmes.begin()->second.m_heure, 1440);
  // The alarm clock takes 1440 as midnight.
  EXPECT_EQ(rivax::ProchaineSonnerie(1440, Local(2023, 11, 12, 23, 50), false), Local(2023, 11, 13));
}

}  // namespace
