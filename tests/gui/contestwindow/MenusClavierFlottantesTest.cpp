// The floating windows' menus for a keyboard user, with real keys under a window manager:
// the Menu key and Shift+F10 on a quickbar or quick-form button open that button's menu at
// the button, and Space on a button whose press shows a menu (a quick-form macro's values,
// the template editor's "autres ...") shows it at the button, wherever the pointer is; a
// click still opens each at the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MenusAuClavier.h"
#include "app/Config.h"
#include "contestwindow/ModeleEditeurQuickform.h"
#include "contestwindow/ModeleQuickbar.h"
#include "contestwindow/ModeleQuickform.h"
#include "contestwindow/QuickBarDlg.h"
#include "contestwindow/QuickFormDlg.h"
#include "contestwindow/QuickFormTemplateDlg.h"
#include "support/PopupsX11.h"
#include "ui/ModalHelper.h"

namespace {

// The main window as the quick form reads it: one identity, no contest selected.
struct PrincipaleUnLogin : IPrincipaleQuickform {
  bool Disponible() override { return true; }
  std::string Titre() override { return "Rivax v3.4 - base"; }
  int32_t NiemeLogin(int n, CDonneesLogin& login) override {
    if (n != 0) return -1;
    login.m_id = 2;
    login.m_login = "elise";
    login.m_nom = "Martin";
    login.m_ville = "Lyon";
    return login.m_id;
  }
  std::vector<std::string> InfosSuppl() override { return {"pseudo"}; }
  bool ConcoursSelectionne(CConcours&) override { return false; }
};

// A row of a window's table: a control, the key that opens its menu, what the menu starts with.
struct Cas {
  const char* nom;
  wxWindow* controle;
  std::vector<guitest::ToucheX11> touches;
  std::vector<std::string> premiers;
  wxMouseButton clic;  // the click that opens the same menu
};

struct MenusFlottantes : testing::Test {
  guitest::GestionnaireFenetres wm;
  std::unique_ptr<testsupport::PopupsX11> x;
  CConfig config;

  void SetUp() override {
    ASSERT_TRUE(wm.Pret());
    x = std::make_unique<testsupport::PopupsX11>();
    ASSERT_TRUE(x->Ok());
  }

  // Each row: from the keyboard (the keyboard brought by Tab from `depart`, the pointer in
  // its corner) the menu shows at the control; by a click on the control, at the pointer.
  void Verifier(wxTopLevelWindow* fenetre, wxWindow* depart, const std::vector<Cas>& cas) {
    ASSERT_TRUE(guitest::WaitFor([&] { return fenetre->IsShownOnScreen() && fenetre->IsActive(); }));
    guitest::MenusVus menus(*x);
    for (const Cas& c : cas) {
      for (const guitest::ToucheX11& t : c.touches) {
        SCOPED_TRACE(std::string(c.nom) + ", " + guitest::NomTouche(t));
        x->DeplacerPointeur(guitest::kPointeurAuCoin.x, guitest::kPointeurAuCoin.y);
        ASSERT_TRUE(guitest::FocaliserParTab(depart, c.controle)) << "Tab does not reach it";
        guitest::AttendreMenuAuControle(menus.Touche(t), c.controle, c.premiers);
      }
      SCOPED_TRACE(std::string(c.nom) + ", click");
      const wxPoint ou = guitest::Centre(c.controle);
      guitest::AttendreMenuAuPointeur(
          menus.Ouvrir([&] { guitest::CliquerEn(ou, {.bouton = c.clic, .pompe = guitest::Pompe::Aucune}); }), ou,
          c.premiers);
    }
  }
};

QuickbarSlot Contest(const std::string& nom, int32_t ident) {
  QuickbarSlot s;
  s.m_nom = nom;
  s.m_source = 3;
  s.m_idconc = ident;
  return s;
}

}  // namespace

TEST_F(MenusFlottantes, QuickbarButtons) {
  config.m_quickbar[0] = Contest("jeux.fr", 11);
  config.m_quickbar[1] = Contest("concours.fr", 12);
  auto* q = new CQuickBarDlg(config);
  q->Show();
  wxWindow* premier = q->FindWindow(quickbar::ID_LANCER);
  wxWindow* second = q->FindWindow(quickbar::ID_LANCER + 1);
  const std::vector<guitest::ToucheX11> touches{guitest::kToucheMenu, guitest::kShiftF10};
  Verifier(q, premier,
           {{"first slot", premier, touches, {"jeux.fr - [11]", "-", "Afficher la fen\xEAtre concours"},
             wxMOUSE_BTN_RIGHT},
            {"second slot", second, touches, {"concours.fr - [12]", "-"}, wxMOUSE_BTN_RIGHT}});
  q->Destroy();
  guitest::Pump();
}

TEST_F(MenusFlottantes, QuickformButtonsAndTheirValues) {
  config.m_quickformTemplates.resize(8);
  config.m_quickformTemplates[0] = {"adresse", "[[login.nom]]{ENTER}[[login.ville]]"};
  config.m_quickformTemplates[1] = {"ville", "[[login.ville]]"};
  auto* q = new CQuickFormDlg(config, std::make_shared<PrincipaleUnLogin>(), [](const std::string&) {});
  q->Show();
  wxWindow* premier = q->FindWindow(quickform::ID_MACRO);
  wxWindow* second = q->FindWindow(quickform::ID_MACRO + 1);
  const std::vector<guitest::ToucheX11> touches{guitest::kToucheMenu, guitest::kShiftF10};
  Verifier(q, premier,
           {{"first button's menu", premier, touches, {"adresse", "-", "Modifier ce raccourci"}, wxMOUSE_BTN_RIGHT},
            {"second button's menu", second, touches, {"ville", "-", "Modifier ce raccourci"}, wxMOUSE_BTN_RIGHT},
            // A press of the button shows its macro's values.
            {"first button's values", premier, {guitest::kEspace}, {"Martin", "Lyon", "-", "..."}, wxMOUSE_BTN_LEFT}});
  q->Fermer();
  guitest::Pump();
}

TEST_F(MenusFlottantes, TemplateEditorOthers) {
  auto* editeur = new CQuickFormTemplateDlg(1, {"pseudo"}, nullptr);
  editeur->Show();
  wxWindow* autres = editeur->FindWindow(editeurqf::ID_AUTRES);
  Verifier(editeur, editeur->FindWindow(editeurqf::ID_AUTRES - 1),
           {{"autres ...", autres, {guitest::kEspace}, {"pseudo", "-", "jour de naissance"}, wxMOUSE_BTN_LEFT}});
  editeur->Destroy();
  guitest::Pump();
}
