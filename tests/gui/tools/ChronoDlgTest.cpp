// The chronometer as a user meets it: real clicks on its buttons, the stopwatch driven by
// an injected clock, and the placement it keeps in the options.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "app/Config.h"
#include "support/Dates.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"
#include "tools/ChronoDlg.h"

namespace {

using guitest::Cliquer;

struct Chrono {
  int64_t maintenant = 5'000;
  CChronoDlg* dlg = nullptr;
  Chrono() {
    dlg = new CChronoDlg([this] { return maintenant; });
    dlg->Show();
    guitest::WaitFor([&] { return dlg->IsShownOnScreen(); });
  }
  ~Chrono() {
    if (dlg) dlg->Destroy();
    guitest::Pump();
  }
  wxButton* Bouton(int id) { return guitest::Find<wxButton>(dlg, id); }
  wxString Affiche() { return guitest::Find<wxStaticText>(dlg, CChronoDlg::IDC_CHRONO)->GetLabel(); }
};

TEST(ChronoDlg, StartStopStartReprendEtZeroSeulementALArret) {
  g_config.m_chronocoord.clear();
  Chrono c;
  EXPECT_EQ(c.Affiche(), "00:00:00");
  EXPECT_TRUE(c.Bouton(CChronoDlg::IDC_START)->IsEnabled());
  EXPECT_FALSE(c.Bouton(CChronoDlg::IDC_STOP)->IsEnabled());
  EXPECT_FALSE(c.Bouton(CChronoDlg::IDC_ZERO)->IsEnabled());

  Cliquer(c.Bouton(CChronoDlg::IDC_START));
  ASSERT_TRUE(guitest::WaitFor([&] { return c.Bouton(CChronoDlg::IDC_STOP)->IsEnabled(); }));
  EXPECT_FALSE(c.Bouton(CChronoDlg::IDC_START)->IsEnabled());
  EXPECT_FALSE(c.Bouton(CChronoDlg::IDC_ZERO)->IsEnabled());
  c.maintenant += 65'000;
  ASSERT_TRUE(guitest::WaitFor([&] { return c.Affiche() == "00:01:05"; }));  // the running display follows

  Cliquer(c.Bouton(CChronoDlg::IDC_STOP));
  ASSERT_TRUE(guitest::WaitFor([&] { return c.Bouton(CChronoDlg::IDC_ZERO)->IsEnabled(); }));
  c.maintenant += 600'000;  // stopped: not counted
  Cliquer(c.Bouton(CChronoDlg::IDC_START));
  c.maintenant += 10'000;
  ASSERT_TRUE(guitest::WaitFor([&] { return c.Affiche() == "00:01:15"; }));
  Cliquer(c.Bouton(CChronoDlg::IDC_STOP));
  ASSERT_TRUE(guitest::WaitFor([&] { return c.Bouton(CChronoDlg::IDC_ZERO)->IsEnabled(); }));
  EXPECT_EQ(c.Affiche(), "00:01:15");

  Cliquer(c.Bouton(CChronoDlg::IDC_ZERO));
  ASSERT_TRUE(guitest::WaitFor([&] { return c.Affiche() == "00:00:00"; }));
  EXPECT_FALSE(c.Bouton(CChronoDlg::IDC_ZERO)->IsEnabled());
  EXPECT_TRUE(c.Bouton(CChronoDlg::IDC_START)->IsEnabled());
}

TEST(ChronoDlg, PositionHorsEcranRameneeEtGardeeALaFermeture) {
  g_config.m_chronocoord = "99999;120";
  g_config.m_chronoontop = false;
  Chrono c;
  EXPECT_EQ(c.dlg->GetPosition().x, 0);
  EXPECT_EQ(c.dlg->GetPosition().y, 120);
  Cliquer(guitest::Find<wxWindow>(c.dlg, CChronoDlg::IDC_PREMIER_PLAN));
  Cliquer(c.Bouton(wxID_CANCEL));
  c.dlg = nullptr;  // the window destroyed itself
  EXPECT_EQ(g_config.m_chronocoord.rfind("0;", 0), 0u) << g_config.m_chronocoord;
  EXPECT_TRUE(g_config.m_chronoontop);
}

// While the time pages are asked, the chronometer says so: a text longer than its buttons,
// which the window must show whole instead of cutting it at its edge.
TEST(ChronoDlg, LeTexteDeSynchronisationSAfficheEnEntier) {
  std::string raison;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &raison);
  ASSERT_TRUE(service) << raison;
  const std::string lente = service->Url("/test/slow-headers?s=4");
  for (const char* nom : {"RIVAX_URL_HEURE1", "RIVAX_URL_HEURE2", "RIVAX_URL_HEURE3"}) setenv(nom, lente.c_str(), 1);
  g_config.m_chronocoord.clear();
  Chrono c;
  auto* texte = guitest::Find<wxStaticText>(c.dlg, CChronoDlg::IDC_RESULTAT_SYNCHRO);
  Cliquer(c.Bouton(CChronoDlg::IDC_SYNCHRO));
  ASSERT_TRUE(guitest::WaitFor([&] { return texte->GetLabel().Contains("Synchronisation en cours"); }));
  guitest::Pump();
  const wxRect zone = texte->GetRect();
  EXPECT_GE(zone.width, texte->GetTextExtent(texte->GetLabel()).GetWidth()) << texte->GetLabel();
  EXPECT_LE(zone.GetRight(), c.dlg->GetClientSize().GetWidth()) << "cut at the window's edge";
  for (const char* nom : {"RIVAX_URL_HEURE1", "RIVAX_URL_HEURE2", "RIVAX_URL_HEURE3"}) unsetenv(nom);
}

// The first clock page shows Paris's time. Read as the user's own, the offset said was the
// zone's distance from Paris (18,000 s in Martinique, 3,600 s under UTC, 39,600 s in
// Kiritimati) on a clock that is right.
class ChronoDlgFuseaux : public ::testing::TestWithParam<const char*> {};

TEST_P(ChronoDlgFuseaux, LaSynchroDitQueLHorlogeEstALHeure) {
  // The page shows Paris's time of now, as the C library reads Paris's zone.
  std::tm paris{};
  {
    testsupport::FuseauHoraire fuseau("Europe/Paris");
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &paris);
  }
  // A page exactly on the hour is one that failed: a second later reads.
  if (paris.tm_min == 0 && paris.tm_sec == 0) paris.tm_sec = 1;
  testsupport::FuseauHoraire fuseau(GetParam());
  testsupport::TempDir dossier;
  char page[96];
  std::snprintf(page, sizeof page, "<script>var h = new Date(2026, %02d, %02d, %02d);</script>", paris.tm_hour,
                paris.tm_min, paris.tm_sec);
  const std::string fichier = dossier.Path() + "/heure.html";
  ASSERT_TRUE(testsupport::WriteFile(fichier, page));
  std::string raison;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {"--answer", "/heure=" + fichier}, 15000, &raison);
  ASSERT_TRUE(service) << raison;
  setenv("RIVAX_URL_HEURE1", service->Url("/heure").c_str(), 1);
  for (const char* nom : {"RIVAX_URL_HEURE2", "RIVAX_URL_HEURE3"}) setenv(nom, service->Url("/absente").c_str(), 1);
  g_config.m_chronocoord.clear();
  Chrono c;
  auto* texte = guitest::Find<wxStaticText>(c.dlg, CChronoDlg::IDC_RESULTAT_SYNCHRO);
  Cliquer(c.Bouton(CChronoDlg::IDC_SYNCHRO));
  ASSERT_TRUE(guitest::WaitFor([&] { return texte->GetLabel().StartsWith("Votre horloge"); }, 20000))
      << texte->GetLabel();
  // The page's second was read a moment ago: a few seconds at most, whatever the zone.
  long long ecart = 0;
  char sens[16] = "";
  const std::string vu = texte->GetLabel().ToStdString(wxConvUTF8);
  if (vu.find("\xC3\xA0 l'heure") == std::string::npos) {
    ASSERT_EQ(std::sscanf(vu.c_str(), "Votre horloge %15s de %lld s", sens, &ecart), 2) << vu;
  }
  EXPECT_LE(ecart, 5) << vu;
  for (const char* nom : {"RIVAX_URL_HEURE1", "RIVAX_URL_HEURE2", "RIVAX_URL_HEURE3"}) unsetenv(nom);
}

INSTANTIATE_TEST_SUITE_P(Fuseaux, ChronoDlgFuseaux,
                         ::testing::Values("Europe/Paris", "America/Martinique", "UTC", "Pacific/Kiritimati"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string nom = info.param;
                           return nom.substr(nom.find('/') + 1);
                         });

}  // namespace
