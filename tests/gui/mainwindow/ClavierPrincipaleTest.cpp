// The main window from the keyboard, under a window manager with real keys and the pointer
// out of the way: Alt with a button's letter presses it, the commands that open the fields
// give the keyboard to the first of them, and an import given up gives it back to
// "Importer".
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <wx/button.h>
#include <wx/odcombo.h>
#include <wx/uiaction.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "LibelleGtk.h"
#include "MainWindowTestSupport.h"
#include "MenusAuClavier.h"
#include "TouchesX11.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "support/LocalPeer.h"
#include "ui/ImportVisuDlg.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

namespace {

// Far from the windows: the keys go where the window manager gave the keyboard.
void GarerPointeur() { wxUIActionSimulator().MouseMove(1590, 1190); }

// Wheel steps down at a screen point, through the X server as a real mouse sends them.
void MoletteVersLeBas(const wxPoint& ecran, int crans) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  XTestFakeMotionEvent(d, -1, ecran.x, ecran.y, 0);
  for (int i = 0; i < crans; ++i) {
    XTestFakeButtonEvent(d, 5, True, 0);
    XTestFakeButtonEvent(d, 5, False, 0);
  }
  XFlush(d);
  XCloseDisplay(d);
}

bool ClavierDans(const wxWindow* w) {
  for (const wxWindow* f = wxWindow::FindFocus(); f; f = f->GetParent())
    if (f == w) return true;
  return false;
}

std::string Focus() {
  const wxWindow* f = wxWindow::FindFocus();
  return f ? guitest::NomControle(const_cast<wxWindow*>(f)) : std::string("nothing");
}

// The main window over a base of three contests, the first one shown, holding the keyboard.
struct ClavierPrincipale : ::testing::Test {
  guitest::GestionnaireFenetres wm;
  mwtest::Session session;
  mwtest::Fenetre fenetre;
  CRivaxDlg* dlg = nullptr;

  void SetUp() override {
    ASSERT_TRUE(wm.Pret());
    mwtest::EcrireReglages(session.data.Path(), mwtest::ReglagesParDefaut());
    mwtest::EcrireBase(session.data.Path(), 3);
    dlg = fenetre.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsActive() && dlg->Liste()->GetItemCount() == 3; }));
    dlg->Liste()->SelectionnerLigne(0);
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->FindWindow(IDC_MODIFIER) && dlg->FindWindow(IDC_MODIFIER)->IsEnabled(); }));
    GarerPointeur();
  }

  wxButton* Bouton(int id) { return dynamic_cast<wxButton*>(dlg->FindWindow(id)); }
  // Space on a button that has the keyboard, as a user presses it.
  void Appuyer(int id) {
    wxButton* b = Bouton(id);
    ASSERT_NE(b, nullptr) << id;
    b->SetFocus();
    ASSERT_TRUE(guitest::WaitFor([&] { return ClavierDans(b); })) << id;
    guitest::AppuyerX11(XK_space);
  }
};

}  // namespace

// Each of the window's buttons shows its text with a letter of its own, which Alt presses
// (caught on the button before the window acts), wherever the keyboard is: on the list, whose
// letters alone search the rows. "Modifier" reads "Sauver" while a contest is edited, with a
// letter of its own too.
TEST_F(ClavierPrincipale, AltWithEachButtonsLetterPressesIt) {
  const struct {
    int id;
    const char* texte;
    bool edition;  // the panel in edit mode first
  } boutons[] = {
      {IDC_NOUVEAU, "Nouveau", false},  {IDC_MODIFIER, "Modifier", false}, {IDC_DETRUIRE, "D\xE9truire", false},
      {IDC_IMPORTER, "Importer", false}, {IDC_FERMER, "Fermer", false},    {IDC_RECHERCHER, "Rechercher", false},
      {IDC_MODIFIER, "Sauver", true},
  };
  std::set<char> lettres;
  for (const auto& b : boutons) {
    SCOPED_TRACE(b.texte);
    if (b.edition) {
      dlg->Detail()->SetConsultation(false);
      lettres.erase(guitest::LibelleGtk(Bouton(IDC_MODIFIER)).lettre);
    }
    wxButton* bouton = Bouton(b.id);
    ASSERT_NE(bouton, nullptr);
    const guitest::LibelleAffiche vu = guitest::LibelleGtk(bouton);
    EXPECT_EQ(vu.texte, ToWx(b.texte).utf8_string());
    ASSERT_GE(vu.lettre, 'A') << "no letter shown";
    ASSERT_LE(vu.lettre, 'Z');
    EXPECT_TRUE(lettres.insert(vu.lettre).second) << "the letter of another button: " << vu.lettre;
    auto presse = std::make_shared<bool>(false);
    bouton->Bind(wxEVT_BUTTON, [presse](wxCommandEvent&) { *presse = true; });
    dlg->Liste()->SetFocus();
    ASSERT_TRUE(guitest::WaitFor([&] { return ClavierDans(dlg->Liste()); }));
    ASSERT_TRUE(guitest::AppuyerX11(XK_a + (vu.lettre - 'A'), XK_Alt_L));
    EXPECT_TRUE(guitest::WaitFor([&] { return *presse; })) << "Alt+" << vu.lettre << " pressed nothing";
  }
}

// The site of the contest viewed, which Tab reaches for its menu, shows its name and takes
// no change: no key or gesture that goes through a drop-down's entries or opens its list does
// anything. "Modifier" then opens the fields and gives the keyboard to the first of them, the
// site, its text selected; "Nouveau" does the same for the new contest, whose "?" the user's
// typing then replaces. (The keyboard stayed on the list, about thirteen Tabs from the site.)
TEST_F(ClavierPrincipale, TheViewedSiteTakesNoChangeAndModifierAndNouveauOpenItToTheKeyboard) {
  auto* site = dynamic_cast<wxOwnerDrawnComboBox*>(dlg->FindWindow(IDC_SITE));
  ASSERT_NE(site, nullptr);
  // A site with others before and after it in the list of sites, to step to.
  for (int32_t l = 0; l < dlg->Liste()->GetItemCount(); ++l)
    if (dlg->Liste()->TexteCellule(l, 0) == "site 2") dlg->Liste()->SelectionnerLigne(l);
  ASSERT_TRUE(guitest::WaitFor([&] { return site->GetValue() == "site 2"; }));
  ASSERT_TRUE(dlg->Detail()->EnConsultation());
  const wxString nom = site->GetValue();
  ASSERT_EQ(site->GetCount(), 3u);
  ASSERT_EQ(site->FindString(nom), 1);
  const wxRect r = site->GetScreenRect();
  const wxPoint bouton(r.GetRight() - 8, r.y + r.height / 2);
  const struct {
    const char* geste;
    std::function<void()> faire;
  } gestes[] = {
      {"Down", [] { guitest::AppuyerX11(XK_Down); }},
      {"Up", [] { guitest::AppuyerX11(XK_Up); }},
      {"Page Down", [] { guitest::AppuyerX11(XK_Page_Down); }},
      {"keypad Down", [] { guitest::AppuyerX11(XK_KP_Down); }},
      {"Alt+Down (the list)", [] { guitest::AppuyerX11(XK_Down, XK_Alt_L); }},
      {"typing", [] { guitest::AppuyerX11(XK_x); }},
      {"the wheel over it", [&] { MoletteVersLeBas(guitest::Centre(site), 2); }},
      {"a click on its button", [&] { guitest::CliquerEn(bouton); }},
  };
  ASSERT_TRUE(guitest::FocaliserParTab(dlg->Liste(), site)) << "Tab does not reach the site";
  for (const auto& g : gestes) {
    SCOPED_TRACE(g.geste);
    site->SetSelection(1);  // from the entry itself: a step to the next or the previous one would show
    if (!ClavierDans(site)) site->GetTextCtrl()->SetFocus();
    ASSERT_TRUE(guitest::WaitFor([&] { return ClavierDans(site); })) << "the keyboard is on " << Focus();
    g.faire();
    // Done once the Tab that follows it has taken the keyboard away.
    guitest::AppuyerX11(XK_Tab);
    EXPECT_TRUE(guitest::WaitFor([&] { return !ClavierDans(site) || site->IsPopupShown(); }));
    EXPECT_FALSE(site->IsPopupShown()) << "its list opened";
    if (site->IsPopupShown()) site->Dismiss();
    EXPECT_EQ(FromWx(site->GetValue()), FromWx(nom));
  }
  EXPECT_TRUE(dlg->Detail()->EnConsultation());
  GarerPointeur();

  Appuyer(IDC_MODIFIER);
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Detail()->SaisieEnCours(); }));
  EXPECT_TRUE(guitest::WaitFor([&] { return ClavierDans(site); })) << "the keyboard is on " << Focus();
  long debut = -1, fin = -1;
  site->GetSelection(&debut, &fin);
  EXPECT_EQ(debut, 0);
  EXPECT_EQ(fin, site->GetLastPosition()) << "the site's text is not selected";

  Appuyer(IDC_NOUVEAU);
  ASSERT_TRUE(guitest::WaitFor([&] { return g_pConcList->GetNbConcours() == 4; }));
  EXPECT_TRUE(guitest::WaitFor([&] { return ClavierDans(site); })) << "the keyboard is on " << Focus();
  EXPECT_EQ(site->GetValue(), "?");
  wxUIActionSimulator().Text("Jardin");
  EXPECT_TRUE(guitest::WaitFor([&] { return site->GetValue() == "Jardin"; })) << site->GetValue();
}

// "Importer" pressed from the keyboard, the question answered "Non" to see the list first,
// then Escape in the list: nothing is integrated, and the keyboard is back on "Importer"
// (it went to the contest list, as after an import that brought contests in).
TEST(ClavierPrincipaleImport, EscapeInTheImportListGivesTheKeyboardBackToImporter) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  std::string erreur;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur);
  ASSERT_TRUE(service) << erreur;
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesDuCompte(service->Url("/"));
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* importer = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsActive() && dlg->Liste()->GetItemCount() == 2 && importer->IsEnabled(); }));
  GarerPointeur();
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // first import from the site: go on
  msgtest::ProchaineReponse(msgtest::Reponse::Non);  // see the list before integrating
  // The list comes inside the command: Escape once it holds the keyboard.
  bool echap = false;
  wxTimer guetteur;
  guetteur.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* liste = dynamic_cast<CImportVisuDlg*>(w); liste && liste->IsShownOnScreen() && liste->IsActive()) {
        guetteur.Stop();
        echap = guitest::AppuyerX11(XK_Escape);
      }
  });
  guetteur.Start(50);
  importer->SetFocus();
  ASSERT_TRUE(guitest::WaitFor([&] { return ClavierDans(importer); }));
  guitest::AppuyerX11(XK_space);
  ASSERT_TRUE(guitest::WaitFor([&] { return echap && !dlg->ImportEnCours(); }, 20000));
  guetteur.Stop();
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
  EXPECT_TRUE(guitest::WaitFor([&] { return ClavierDans(importer); })) << "the keyboard is on " << Focus();
}
