// An alarm as the user meets it (the window asks for attention, its box shows), the lines
// the window's initialisation and closing leave in the log, and the last public address
// kept at closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/settings.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <wx/generic/msgdlgg.h>

#include "BoiteMessageLue.h"
#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"

namespace {

bool Vu(const std::string& debut) {
  for (const auto& m : msgtest::MessagesVus())
    if (m.rfind(debut, 0) == 0) return true;
  return false;
}

// The urgency flag a window manager reads to flash a window's caption or task entry.
bool DemandeAttention(unsigned long fenetre) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  bool urgent = false;
  if (XWMHints* h = XGetWMHints(d, fenetre)) {
    urgent = (h->flags & XUrgencyHint) != 0;
    XFree(h);
  }
  XCloseDisplay(d);
  return urgent;
}

// Lines of category 13 start with the time: compared without it.
std::string SansHeure(const std::string& l) {
  return l.size() > 11 && l[2] == ':' && l[5] == ':' && l.compare(8, 3, "   ") == 0 ? l.substr(11) : l;
}

int Compter(const std::vector<std::string>& lignes, const std::string& texte) {
  int n = 0;
  for (const std::string& l : lignes)
    if (SansHeure(l) == texte) ++n;
  return n;
}

}  // namespace

TEST(MainWindowAlarm, RingingAsksForAttentionAndShowsTheAlarmsText) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 0);
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  unsigned long fenetre = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (fenetre = x.Find(dlg->GetTitle().utf8_string())) != 0; }));
  // Another window has the keyboard, as when the user works elsewhere.
  const unsigned long ailleurs = x.CreateCoveringWindow(0, 0, 200, 200);
  ASSERT_TRUE(x.PressKey(ailleurs, "Shift_L"));
  ASSERT_TRUE(guitest::WaitFor([&] { return !dlg->IsActive(); }));
  EXPECT_FALSE(DemandeAttention(fenetre));

  CAlarme a;
  a.m_heure = 9 * 60;  // any time but 0 ("no alarm"): the timer is fired by hand below
  a.m_texte = "r\xE9server la salle";
  g_config.m_alarmes[20] = a;
  dlg->m_idAlarmeSuivante = 20;
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  dlg->SetTimer(20, 0);
  ASSERT_TRUE(guitest::WaitFor([&] { return Vu("r\xE9server la salle"); }));
  EXPECT_TRUE(guitest::WaitFor([&] { return DemandeAttention(fenetre); }))
      << "the window did not ask for the user's attention";
  x.DestroyWindow(ailleurs);
}

// A short alarm text under the long title "<program> - alarme <time>": the box, framed by a
// real window manager, is as wide as its title written in bold with room for the frame's
// buttons, so the title shows whole instead of cut in its middle.
TEST(MainWindowAlarm, TheBoxIsWideEnoughForItsTitle) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 0);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  CAlarme a;
  a.m_heure = 7 * 60 + 59;
  a.m_texte = "th\xE9";
  g_config.m_alarmes[20] = a;
  dlg->m_idAlarmeSuivante = 20;
  guitest::BoiteMessageLue boite;
  wxString titre;
  int largeur = 0, largeurTitre = 0;
  boite.PendantLaBoite([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* b = dynamic_cast<wxGenericMessageDialog*>(w); b && b->IsShownOnScreen()) {
        titre = b->GetTitle();
        largeur = b->GetSize().x;
        const wxFont gras = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
        b->GetTextExtent(titre, &largeurTitre, nullptr, nullptr, nullptr, &gras);
      }
    guitest::SaveScreenshot("alarme_titre");
  });
  dlg->SetTimer(20, 0);
  ASSERT_TRUE(guitest::WaitFor([&] { return boite.Vue(); }));
  EXPECT_NE(boite.Texte().find("th\xE9"), std::string::npos) << boite.Texte();
  EXPECT_NE(titre.Find(" - alarme "), wxNOT_FOUND) << titre.utf8_string();
  EXPECT_GE(largeur, largeurTitre + 100) << titre.utf8_string();
}

TEST(MainWindowLog, InitialisationAndClosingWriteTheirLines) {
  mwtest::Session s;
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_debug = -9;  // every category, into LOGRIVAX0_1.TXT
  c.m_dualScreen = 0;
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 2);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  msgtest::ProchaineReponse(msgtest::Reponse::Non);
  dlg->Close();
  ASSERT_FALSE(dlg->IsShown());

  const std::vector<std::string> lignes = testsupport::ReadCrlfLines(s.Fichier("LOGRIVAX0_1.TXT"));
  ASSERT_FALSE(lignes.empty());
  // The colour of the window's faces, as Windows gives it: red in the low byte.
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
  EXPECT_EQ(Compter(lignes, "couleur de fond " + std::to_string(face.Red() | face.Green() << 8 | face.Blue() << 16)), 1);
  // The test's screen is 1600 x 1200, one monitor.
  EXPECT_EQ(Compter(lignes, "\xE9" "cran  : x=(0;1600), y=(0;1200)"), 1);
  EXPECT_EQ(Compter(lignes, "initialisation IE et quickbar"), 1);
  EXPECT_EQ(Compter(lignes, "d\xE9" "but r\xE9" "cup sites connus"), 1);
  EXPECT_EQ(Compter(lignes, "fin r\xE9" "cup sites connus"), 1);

  // The settings file is named once per closing, right before it is written.
  int quatreA = 0;
  for (const std::string& l : lignes)
    if (l.rfind("OnClose - 4a", 0) == 0) ++quatreA;
  EXPECT_EQ(quatreA, 1);
  EXPECT_EQ(Compter(lignes, "OnClose - 4a : fichier config = " + dlg->CheminIni()), 1);
}

TEST(MainWindowLog, LastPublicAddressGoesToTheSettingsAtClosing) {
  mwtest::Session s;
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_alertIP = true;
  c.m_mapIP[CCleConcours(3, 1)] = "5.6.7.8";
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 1);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  // The public-address poller reports through the title.
  dlg->SetTitre("5.6.7.8");
  EXPECT_NE(dlg->GetTitle().utf8_string().find("IP:5.6.7.8"), std::string::npos);
  EXPECT_EQ(dlg->ChangementIP({}), "5.6.7.8");
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  dlg->Close();
  ASSERT_FALSE(dlg->IsShown());
  EXPECT_EQ(g_config.m_lastIP, "5.6.7.8");
  const std::string ini = testsupport::ReadFile(s.Fichier("Rivax.ini"));
  EXPECT_NE(ini.find("LastIP=5.6.7.8"), std::string::npos) << ini;
}
