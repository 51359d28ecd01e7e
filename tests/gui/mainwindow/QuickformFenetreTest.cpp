// The quick form as a user meets it beside the real main window: opened once by F4 or
// the main window, its identities listed, a click on a macro button showing the values
// (the one chosen copied), the template editor opened from the button's menu, a handle
// dragged out of the window typing the macro through the keystroke sender (recorded
// here), closing keeping the identity and the position, and every control given the room
// it needs, names of any length included.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "app/MacroTouches.h"
#include "contestwindow/ModeleQuickform.h"
#include "contestwindow/QuickFormDlg.h"
#include "contestwindow/QuickFormTemplateDlg.h"
#include "fakes/RecordingEnvoiTouches.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/NewLabel.h"
#include "ui/WxText.h"

namespace {

void EcrireBaseIdentites(const std::string& dossier) {
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  base.m_infosSuppl = {"pseudo"};
  CDonneesLogin a;
  a.m_id = 2;
  a.m_login = "elise";
  a.m_nom = "Martin";
  a.m_ville = "Lyon";
  a.m_email = "elise+jeux@exemple.fr";
  a.m_infosSuppl["pseudo"] = "lili";
  base.AddLogin(a);
  CDonneesLogin b;
  b.m_id = 5;
  b.m_login = "bruno";
  b.m_nom = "Durand";
  base.AddLogin(b);
  CConcours c;
  c.m_source = 3;
  c.m_ident = 1;
  c.m_site = "jeux.fr";
  c.m_url = "https://exemple.org/1";
  c.m_debut = static_cast<int64_t>(std::time(nullptr)) - 86400;
  c.m_fin = static_cast<int64_t>(std::time(nullptr)) + 86400;
  base.AddConcours(c, false);
  base.Write(testsupport::NomProgramme(dossier) + "/", "", SVG_TOUT);
}

std::string PressePapiers() { return FromWx(guitest::TextePressePapiers()); }

void Cliquer(wxWindow* w, bool droit = false) {
  guitest::Cliquer(w, {.bouton = droit ? wxMOUSE_BTN_RIGHT : wxMOUSE_BTN_LEFT});
}

CQuickFormDlg* QuickformOuverte() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* q = dynamic_cast<CQuickFormDlg*>(w); q && !q->IsBeingDeleted()) return q;
  return nullptr;
}

int NbQuickforms() {
  int n = 0;
  for (wxWindow* w : wxTopLevelWindows)
    if (dynamic_cast<CQuickFormDlg*>(w) && !w->IsBeingDeleted()) ++n;
  return n;
}

// The colours the screen shows over `w`.
std::set<uint32_t> CouleursAffichees(const wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  wxBitmap bitmap(r.width, r.height, 24);
  {
    wxScreenDC ecran;
    wxMemoryDC dc(bitmap);
    dc.Blit(0, 0, r.width, r.height, &ecran, r.x, r.y);
  }
  const wxImage image = bitmap.ConvertToImage();
  std::set<uint32_t> couleurs;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      couleurs.insert(static_cast<uint32_t>(image.GetRed(x, y)) << 16 |
                      static_cast<uint32_t>(image.GetGreen(x, y)) << 8 | image.GetBlue(x, y));
  return couleurs;
}

std::string Texte(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

CNewLabel* Nom(wxWindow* q, int i) {
  return dynamic_cast<CNewLabel*>(q->FindWindow(CQuickFormDlg::IDC_PREMIER_LABEL + i));
}

struct QuickformFenetre : testing::Test {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;

  void SetUp() override {
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_qfcoord = "700;400";
    reglages.m_qfloginactif = 1;
    ASSERT_EQ(reglages.m_quickformTemplates.size(), 16u);
    reglages.m_quickformTemplates[0] = {"adresse", "[[login.nom]]{ENTER}*sep*{ENTER}[[login.ville]]"};
    reglages.m_quickformTemplates[1] = {"mail", "[[login.email]]{TAB}"};
    reglages.m_quickformTemplates[9] = {"site", "[[concours.nom]]"};
    mwtest::EcrireReglages(s.data.Path(), reglages);
    EcrireBaseIdentites(s.data.Path());
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<CQuickFormDlg*>(w)) w->Destroy();
    guitest::Pump();
  }
  CQuickFormDlg* Ouvrir() {
    dlg->OuvrirQuickform();
    CQuickFormDlg* q = nullptr;
    EXPECT_TRUE(guitest::WaitFor([&] { return (q = QuickformOuverte()) && q->IsShownOnScreen(); }));
    return q;
  }
};

}  // namespace

TEST_F(QuickformFenetre, OpensOnceWithTheIdentitiesAndClosingKeepsTheChoice) {
  CQuickFormDlg* q = Ouvrir();
  ASSERT_NE(q, nullptr);
  dlg->OuvrirQuickform();
  guitest::Pump();
  EXPECT_EQ(NbQuickforms(), 1);
  EXPECT_EQ(FromWx(q->GetTitle()), "Quickform - " + dlg->GetTitre());
  EXPECT_EQ(q->GetPosition(), wxPoint(700, 400));
  auto* logins = guitest::Find<wxChoice>(q, CQuickFormDlg::IDC_LOGINS);
  ASSERT_NE(logins, nullptr);
  ASSERT_EQ(logins->GetCount(), 2u);
  // Sorted, and the entry chosen last is chosen again.
  EXPECT_EQ(FromWx(logins->GetString(0)), " bruno");
  EXPECT_EQ(FromWx(logins->GetString(1)), " elise");
  EXPECT_EQ(logins->GetSelection(), 1);
  // Named templates enable their handles; the others say "<vide>" and type nothing.
  wxWindow* barre = q->FindWindow(CQuickFormDlg::IDC_BARRE_POIGNEES);
  EXPECT_TRUE(barre->FindWindow(CQuickFormDlg::IDC_PREMIERE_POIGNEE)->IsEnabled());
  EXPECT_FALSE(barre->FindWindow(CQuickFormDlg::IDC_PREMIERE_POIGNEE + 2)->IsEnabled());
  EXPECT_EQ(FromWx(q->FindWindow(quickform::ID_MACRO + 2)->GetToolTipText()), "<vide>");

  logins->SetSelection(0);
  q->Move(120, 90);
  ASSERT_TRUE(guitest::WaitFor([&] { return q->GetPosition() == wxPoint(120, 90); }));
  q->Close();
  ASSERT_TRUE(guitest::WaitFor([] { return NbQuickforms() == 0; }));
  EXPECT_EQ(g_config.m_qfloginactif, 0);
  EXPECT_EQ(g_config.m_qfcoord, "120;90");
}

TEST_F(QuickformFenetre, ButtonShowsTheValuesAndCopiesTheOneChosen) {
  CQuickFormDlg* q = Ouvrir();
  ASSERT_NE(q, nullptr);
  ModeleMenu vu;
  q->m_choisirDansMenu = [&](const ModeleMenu& m) {
    vu = m;
    return quickform::ID_TOUT;
  };
  Cliquer(q->FindWindow(quickform::ID_MACRO));
  ASSERT_TRUE(guitest::WaitFor([&] { return !vu.empty(); }));
  std::vector<std::string> textes;
  for (const ElementMenu& e : vu) textes.push_back(e.EstSeparateur() ? "-" : e.texte);
  EXPECT_EQ(textes, (std::vector<std::string>{"Martin", "-", "Lyon", "-", "..."}));
  ASSERT_TRUE(guitest::WaitFor([] { return PressePapiers() == "Martin\r\n\r\nLyon" || PressePapiers() == "Martin\n\nLyon"; }));

  // The built-in "infos" button ends with the base's extra field.
  vu.clear();
  q->m_choisirDansMenu = [&](const ModeleMenu& m) {
    vu = m;
    return 0;
  };
  Cliquer(q->FindWindow(quickform::ID_MACRO + quickform::kBoutonInfos));
  ASSERT_TRUE(guitest::WaitFor([&] { return !vu.empty(); }));
  ASSERT_GE(vu.size(), 4u);
  EXPECT_EQ(vu[vu.size() - 3].texte, "lili");

  // Page 2 uses the contest selected in the main list.
  Cliquer(q->FindWindow(CQuickFormDlg::IDC_SERIE_SUIVANTE));
  ASSERT_TRUE(guitest::WaitFor([&] { return q->Page() == 8; }));
  ASSERT_TRUE(dlg->Liste()->SelectionnerLigne(0));
  EXPECT_EQ(q->ExpanserTemplate(1), "jeux.fr");
  Cliquer(q->FindWindow(CQuickFormDlg::IDC_SERIE_SUIVANTE));
  ASSERT_TRUE(guitest::WaitFor([&] { return q->Page() == 0; }));
}

TEST_F(QuickformFenetre, ButtonMenuOpensTheEditorWhichInsertsFields) {
  CQuickFormDlg* q = Ouvrir();
  ASSERT_NE(q, nullptr);
  ModeleMenu vu;
  std::string titre, nom;
  // Acts inside the editor's own loop, queued once the menu gave its command.
  auto agir = [&] {
    CQuickFormTemplateDlg* ed = nullptr;
    ASSERT_TRUE(guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((ed = dynamic_cast<CQuickFormTemplateDlg*>(w)) && ed->IsShownOnScreen()) return true;
      return false;
    }));
    titre = FromWx(ed->GetTitle());
    nom = FromWx(guitest::Find<wxTextCtrl>(ed, CQuickFormTemplateDlg::IDC_NOM)->GetValue());
    Cliquer(ed->FindWindow(1352));  // "nom"
    Cliquer(ed->FindWindow(1363));  // "<tab>"
    Cliquer(ed->FindWindow(1356));  // "ville"
    Cliquer(ed->FindWindow(wxID_OK));
  };
  q->m_choisirDansMenu = [&](const ModeleMenu& m) {
    vu = m;
    wxTheApp->CallAfter(agir);
    return quickform::ID_DEFINIR + 2;
  };
  Cliquer(q->FindWindow(quickform::ID_MACRO + 2), true);
  ASSERT_TRUE(guitest::WaitFor([&] { return g_config.m_quickformTemplates[2].m_nom == "<3>"; }));
  EXPECT_EQ(titre, "Quickform #3");
  EXPECT_EQ(nom, "<3>");
  EXPECT_EQ(g_config.m_quickformTemplates[2].m_texte, "[[login.nom]]{TAB}[[login.ville]]");
  EXPECT_EQ(vu[2].texte, "D\xE9" "finir ce raccourci");
  EXPECT_TRUE(q->FindWindow(CQuickFormDlg::IDC_PREMIERE_POIGNEE + 2)->IsEnabled());
  EXPECT_EQ(FromWx(q->FindWindow(quickform::ID_MACRO + 2)->GetToolTipText()), "<3>");
}

TEST_F(QuickformFenetre, HandleDroppedOutsideTypesTheMacroReleasedOnTheBarTypesNothing) {
  testsupport::RecordingEnvoiTouches envoi;
  CQuickFormDlg* q = Ouvrir();
  ASSERT_NE(q, nullptr);
  wxWindow* barre = q->FindWindow(CQuickFormDlg::IDC_BARRE_POIGNEES);
  ASSERT_NE(barre, nullptr);
  wxWindow* poignee = barre->FindWindow(CQuickFormDlg::IDC_PREMIERE_POIGNEE + 1);
  ASSERT_NE(poignee, nullptr);
  auto glisser = [&](const wxPoint& vers) {
    wxUIActionSimulator sim;
    sim.MouseMove(poignee->GetScreenRect().GetPosition() + poignee->GetSize() / 2);
    guitest::Pump();
    sim.MouseDown();
    guitest::Pump();
    sim.MouseMove(vers);
    guitest::Pump();
    sim.MouseUp();
    guitest::Pump();
  };
  // Released over the bar: nothing.
  glisser(barre->GetScreenRect().GetPosition() + wxPoint(2, 2));
  guitest::Pump();
  EXPECT_TRUE(envoi.listes.empty());

  // Over the main window: a click, another, and the address typed as it is written.
  glisser(dlg->GetScreenRect().GetPosition() + wxPoint(60, 60));
  ASSERT_TRUE(guitest::WaitFor([&] { return envoi.listes.size() == 1; }));
  EXPECT_EQ(DecrireActions(envoi.listes[0]),
            DecrireActions(ActionsDepot(LitteralMacro("elise+jeux@exemple.fr") + "{TAB}").actions));
  EXPECT_FALSE(poignee->HasCapture());
}

// A dropped macro may wait minutes: Escape in the quick form and its close box stop it.
TEST_F(QuickformFenetre, EscapeAndTheCloseBoxStopAMacroBeingTyped) {
  testsupport::RecordingEnvoiTouches envoi;
  CQuickFormDlg* q = Ouvrir();
  ASSERT_NE(q, nullptr);
  q->Close();
  ASSERT_TRUE(guitest::WaitFor([] { return NbQuickforms() == 0; }));
  EXPECT_EQ(envoi.arrets, 1);

  q = Ouvrir();
  ASSERT_NE(q, nullptr);
  q->Raise();
  q->SetFocus();
  guitest::Pump();
  wxUIActionSimulator sim;
  sim.Char(WXK_ESCAPE);
  EXPECT_TRUE(guitest::WaitFor([&] { return envoi.arrets == 2; }));
}

// What a contest window's F4 asks for: the main window's opening, once.
TEST_F(QuickformFenetre, ContestWindowRequestOpensOneQuickForm) {
  ASSERT_EQ(NbQuickforms(), 0);
  DemanderQuickform();
  ASSERT_TRUE(guitest::WaitFor([] { return NbQuickforms() == 1; }));
  DemanderQuickform();
  guitest::Pump();
  EXPECT_EQ(NbQuickforms(), 1);
}

// F4 in the main window opens the quick form with every control given the room it needs:
// each name whole under its own button however long it is, no empty strip under the longest
// one, a grip under each button that has a macro and none under the others, and the whole
// window on the screen.
TEST_F(QuickformFenetre, F4OpensItWithEveryNameWholeUnderItsButton) {
  g_config.m_quickformTemplates[3] = {"adresse de livraison compl\xE8te", "[[login.adresse]]"};
  guitest::Cliquer(dlg->Liste(), {.dedans = wxPoint(60, 40)});
  wxUIActionSimulator().Char(WXK_F4);
  CQuickFormDlg* q = nullptr;
  ASSERT_TRUE(guitest::WaitFor([&] { return (q = QuickformOuverte()) && q->IsShownOnScreen(); }));
  ASSERT_TRUE(guitest::WaitForSteadySize(q));
  EXPECT_EQ(guitest::ControlesEcrases(q), "");
  EXPECT_TRUE(wxDisplay(q).GetGeometry().Contains(q->GetRect())) << Texte(q->GetRect());

  for (int i = 0; i < quickform::kNbBoutons; ++i) {
    SCOPED_TRACE(i);
    const wxRect bouton = q->FindWindow(quickform::ID_MACRO + i)->GetScreenRect();
    const wxRect poignee = q->FindWindow(CQuickFormDlg::IDC_PREMIERE_POIGNEE + i)->GetScreenRect();
    ASSERT_NE(Nom(q, i), nullptr);
    const wxRect nom = Nom(q, i)->GetScreenRect();
    // The handle right under its button and as wide; the name under both, centred on them.
    EXPECT_EQ(poignee.x, bouton.x);
    EXPECT_EQ(poignee.width, bouton.width);
    EXPECT_GT(poignee.y, bouton.GetBottom());
    EXPECT_LE(poignee.y - bouton.GetBottom(), 4);
    EXPECT_GT(nom.y, poignee.GetBottom());
    EXPECT_NEAR(nom.x + nom.width / 2, bouton.x + bouton.width / 2, 2);
  }
  // The strip of names is as tall as the longest name, and the window ends just under it.
  CNewLabel* plusLong = Nom(q, 3);
  EXPECT_EQ(plusLong->GetSize().y, plusLong->GetBestSize().y);
  const int basFenetre = q->ClientToScreen(wxPoint(0, q->GetClientSize().y)).y;
  EXPECT_LE(basFenetre - plusLong->GetScreenRect().GetBottom(), q->FromDIP(6));

  // Behind the names, the window's own face: no band of another grey. It is read beside the
  // last name, under the last buttons.
  const wxRect dernier = Nom(q, quickform::kNbBoutons - 1)->GetScreenRect();
  const wxColour c = guitest::ScreenPixel(wxPoint(dernier.GetRight() + 4, dernier.y + 2));
  const uint32_t fenetre = static_cast<uint32_t>(c.Red()) << 16 | static_cast<uint32_t>(c.Green()) << 8 | c.Blue();
  EXPECT_EQ(CouleursAffichees(Nom(q, 2)), std::set<uint32_t>{fenetre});

  // A grip of dots under "adresse", a blank under the empty third button.
  wxWindow* avecMacro = q->FindWindow(CQuickFormDlg::IDC_PREMIERE_POIGNEE);
  wxWindow* vide = q->FindWindow(CQuickFormDlg::IDC_PREMIERE_POIGNEE + 2);
  size_t dessins = 0, vides = 0;
  EXPECT_TRUE(guitest::WaitFor([&] {
    dessins = CouleursAffichees(avecMacro).size();
    vides = CouleursAffichees(vide).size();
    return dessins > 1 && vides == 1;
  })) << dessins << " colours under a button with a macro, " << vides << " under an empty one";
}

// A name made longer in the template editor shows whole at once: the window grows under it,
// and one opened at the screen's bottom edge stays whole on the screen as it opens and grows.
TEST_F(QuickformFenetre, ANameMadeLongerInTheEditorShowsWholeOnTheScreen) {
  const wxRect ecran = wxDisplay(0u).GetGeometry();
  g_config.m_qfcoord = "700;" + std::to_string(ecran.height - 60);
  CQuickFormDlg* q = Ouvrir();
  ASSERT_NE(q, nullptr);
  ASSERT_TRUE(guitest::WaitForSteadySize(q));
  EXPECT_TRUE(ecran.Contains(q->GetRect())) << "opened at " << Texte(q->GetRect());
  const int hauteur = q->GetSize().y;

  const std::string nom = "adresse de livraison compl\xE8te";
  auto editer = [&] {
    CQuickFormTemplateDlg* ed = nullptr;
    ASSERT_TRUE(guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((ed = dynamic_cast<CQuickFormTemplateDlg*>(w)) && ed->IsShownOnScreen()) return true;
      return false;
    }));
    guitest::Find<wxTextCtrl>(ed, CQuickFormTemplateDlg::IDC_NOM)->SetValue(ToWx(nom));
    Cliquer(ed->FindWindow(wxID_OK));
  };
  q->m_choisirDansMenu = [&](const ModeleMenu&) {
    wxTheApp->CallAfter(editer);
    return quickform::ID_DEFINIR;
  };
  Cliquer(q->FindWindow(quickform::ID_MACRO), true);
  ASSERT_TRUE(guitest::WaitFor([&] { return g_config.m_quickformTemplates[0].m_nom == nom; }));
  ASSERT_TRUE(guitest::WaitForSteadySize(q));
  EXPECT_EQ(Nom(q, 0)->GetText(), nom);
  EXPECT_EQ(guitest::ControlesEcrases(q), "");
  EXPECT_GT(q->GetSize().y, hauteur);
  EXPECT_TRUE(guitest::WaitFor([&] { return ecran.Contains(q->GetRect()); })) << "grown to " << Texte(q->GetRect());
}
