// The quick form as a user meets it beside the real main window: opened once by F4 or
// the main window, its identities listed, a click on a macro button showing the values
// (the one chosen copied), the template editor opened from the button's menu, a handle
// dragged out of the window typing the macro through the keystroke sender (recorded
// here), and closing keeping the identity and the position.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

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
  base.Write(dossier + "/", "", SVG_TOUT);
}

std::string PressePapiers() {
  std::string out;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) out = FromWx(data.GetText());
    wxTheClipboard->Close();
  }
  return out;
}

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
