// The main window's timers in this process: delayed start-up, alarms, the size check, and
// timers that wait while a long operation runs.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "ui/WaitWindow.h"

namespace {

bool Vu(const std::string& debut) {
  for (const auto& m : msgtest::MessagesVus())
    if (m.rfind(debut, 0) == 0) return true;
  return false;
}

int32_t MinuteCourante() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_hour * 60 + tm.tm_min;
}

// Time 0 means "no alarm", so an alarm can never be set for 0:00. Tests that set one for
// the current or the previous minute wait out 0:00 and 0:01 (at most two minutes a day).
void AttendreHorsDeMinuit() {
  while (MinuteCourante() < 2) std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace

TEST(MainWindowTimers, DelayedModeRunsTheStartupTasksOnTheFirstTick) {
  mwtest::Session s;
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_startdelayedthread = true;
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 2);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  EXPECT_FALSE(dlg->m_bDemarre);
  EXPECT_FALSE(dlg->FindWindow(IDC_IMPORTER)->IsEnabled());
  // One timer 1, of 1500 ms: it replaced the 3000 ms one.
  EXPECT_EQ(dlg->DelaiTimer(ID_TIMER_DEMARRAGE), 1500);
  EXPECT_TRUE(guitest::WaitFor([&] { return dlg->m_bDemarre; }));
  EXPECT_TRUE(dlg->FindWindow(IDC_IMPORTER)->IsEnabled());
  // The list is filled once the tasks have run.
  EXPECT_EQ(dlg->Liste()->GetItemCount(), 2);
  EXPECT_TRUE(guitest::WaitFor([&] { return !dlg->TimerArme(ID_TIMER_DEMARRAGE); }));
}

TEST(MainWindowTimers, PeriodicBackupTimerFollowsTheOption) {
  mwtest::Session s;
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_timer = 15;
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 0);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  EXPECT_EQ(dlg->DelaiTimer(ID_TIMER_SVG), 900000);
}

TEST(MainWindowTimers, AlarmsRingOnceOrEveryDay) {
  AttendreHorsDeMinuit();
  mwtest::Session s;
  CConfig c = mwtest::ReglagesParDefaut();
  CAlarme quotidienne;
  quotidienne.m_heure = (MinuteCourante() + 1440 - 1) % 1440;  // the previous minute: tomorrow
  quotidienne.m_journaliere = true;
  quotidienne.m_texte = "jouer";
  c.m_alarmes[20] = quotidienne;
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 0);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  EXPECT_EQ(dlg->m_idAlarmeSuivante, 21);
  // The daily alarm of the previous minute waits 23 h 59 min or so.
  EXPECT_GT(dlg->DelaiTimer(20), 23LL * 3600000);
  EXPECT_LE(dlg->DelaiTimer(20), 24LL * 3600000);

  // A one-time alarm for this minute, as the alarm tool adds it under the next number.
  CAlarme unique;
  unique.m_heure = MinuteCourante();
  unique.m_texte = "appeler le bureau";
  g_config.m_alarmes[21] = unique;
  dlg->m_idAlarmeSuivante = 21;
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  dlg->SetTimer(21, 0);
  ASSERT_TRUE(guitest::WaitFor([&] { return Vu("appeler le bureau"); }));
  EXPECT_EQ(g_config.m_alarmes[21].m_heure, 0) << "a one-time alarm is dropped once rung";
  EXPECT_FALSE(dlg->TimerArme(21));

  // Once rung, the daily one comes back at the same wall-clock time.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  dlg->DeclencherAlarme(20);
  EXPECT_TRUE(Vu("jouer"));
  EXPECT_EQ(g_config.m_alarmes[20].m_heure, quotidienne.m_heure);
  EXPECT_GE(dlg->DelaiTimer(20), 22LL * 3600000);
  EXPECT_LE(dlg->DelaiTimer(20), 25LL * 3600000);
}

TEST(MainWindowTimers, ATimerWaitsWhileTheWaitWindowIsShown) {
  AttendreHorsDeMinuit();
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  CAlarme a;
  a.m_heure = MinuteCourante();
  a.m_texte = "pendant l'attente";
  g_config.m_alarmes[20] = a;
  dlg->m_idAlarmeSuivante = 20;
  AfficherFenetreAttente(dlg);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  dlg->SetTimer(20, 10);
  guitest::WaitFor([] { return false; }, 600);
  EXPECT_FALSE(Vu("pendant l'attente")) << "an alarm rang in the middle of a long operation";
  FermerFenetreAttente();
  EXPECT_TRUE(guitest::WaitFor([&] { return Vu("pendant l'attente"); }));
}

TEST(MainWindowTimers, SizeCheckLooksAtTheBasesRealFileName) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 0);
  // A large base under its own name; the size check comes 1.5 s after the start.
  mwtest::EcrireBase(s.data.Path(), 1);
  {
    std::ofstream grossir(s.Fichier("Rivax.DB"), std::ios::binary | std::ios::app);
    grossir << std::string(3000001, '\0');
  }
  // The damaged tail makes the read fail: answer that message, then the size warning.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  EXPECT_TRUE(guitest::WaitFor([&] { return Vu("La base des concours est TRES volumineuse (plus de 2.9Mo)"); }));
}
