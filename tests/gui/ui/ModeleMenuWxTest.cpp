/*
 * Checks how a menu described as plain data becomes a wxMenu. CreerMenuWx walks the model's
 * commands, check items, separators and sub-menus, and WxIdDeCommande turns each command number
 * into an id the toolkit accepts. When an item is chosen, CommandeDeWxId makes the opposite
 * conversion, so handlers see the program's own numbers. The first two tests inspect the built
 * menu in memory; the last one opens it on screen and picks an item by keyboard.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ui/DynamicIds.h"
#include "ui/ModeleMenu.h"
#include "ui/ModeleMenuWx.h"
#include "ui/WxText.h"

namespace {

using E = ElementMenu;

// Labels are read raw, with the accelerator after its tab and doubled ampersands kept.
std::vector<wxString> Libelles(const wxMenu& menu) {
  std::vector<wxString> v;
  for (const wxMenuItem* item : menu.GetMenuItems()) v.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
  return v;
}

}  // namespace

// The toolkit menu holds the model's items with the toolkit's ids, states, ticks and
// sub-popups; the identity-data columns and the state column read on one line.
TEST(ModeleMenuWx, MenuFollowsTheModel) {
  E colonne = E::Commande(4201, "Dupont & Jean");
  // An element marked as a new column makes no item of its own: its text joins the item before it,
  // giving "Nom prénom : Dupont & Jean" at the end of this test.
  colonne.nouvelleColonne = true;
  const ModeleMenu modele{
      E::Commande(32771, "Marquer comme fait\tCtrl+F"),
      E::Commande(5399, "Copier le nom du site : A&&B", false),
      E::Separateur(),
      E::Case(5300, "Site", true),
      E::Case(5301, "DLP", false),
      E::SousMenu("jean\t  a jou\xE9    ", {E::Commande(5606, "marquer comme 'libre'"),
                                          E::Commande(5607, "marquer comme 'a jou\xE9'", false)}),
      E::SousMenu("zoe", {E::Commande(4201, "Nom pr\xE9nom :"), colonne}, false),
  };
  const std::unique_ptr<wxMenu> menu = CreerMenuWx(modele);
  // The tab survives where it introduces a shortcut, as in "Marquer comme fait", but the sub-menu
  // title "jean" loses its tab and its trailing blanks.
  EXPECT_EQ(Libelles(*menu), (std::vector<wxString>{"Marquer comme fait\tCtrl+F", "Copier le nom du site : A&&B", "-",
                                                    "Site", "DLP", wxString::FromUTF8("jean  a joué"), "zoe"}));
  EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Copier le nom du site : A&B");

  // 5399 lies inside the range wxWidgets keeps for its stock ids, which ends at wxID_HIGHEST, so
  // the item must carry a mapped id.
  const int idSite = WxIdDeCommande(5399);
  EXPECT_GT(idSite, wxID_HIGHEST);
  ASSERT_NE(menu->FindItem(idSite), nullptr);
  EXPECT_FALSE(menu->IsEnabled(idSite));
  EXPECT_TRUE(menu->IsEnabled(WxIdDeCommande(32771)));
  // 32771 is above 0x7fff (32767), so this number has to be mapped down to fit.
  EXPECT_LT(WxIdDeCommande(32771), 0x7fff);
  EXPECT_TRUE(menu->IsChecked(WxIdDeCommande(5300)));
  EXPECT_FALSE(menu->IsChecked(WxIdDeCommande(5301)));
  EXPECT_TRUE(menu->FindItem(WxIdDeCommande(5301))->IsCheckable());

  // Positions count the separator, which puts "jean" at 5 and "zoe" at 6.
  wxMenu* etats = menu->FindItemByPosition(5)->GetSubMenu();
  ASSERT_NE(etats, nullptr);
  EXPECT_FALSE(etats->IsEnabled(WxIdDeCommande(5607)));
  EXPECT_TRUE(etats->IsEnabled(WxIdDeCommande(5606)));

  wxMenuItem* zoe = menu->FindItemByPosition(6);
  EXPECT_FALSE(zoe->IsEnabled());
  // A disabled sub-menu is still filled with its items.
  ASSERT_NE(zoe->GetSubMenu(), nullptr);
  EXPECT_EQ(Libelles(*zoe->GetSubMenu()), (std::vector<wxString>{wxString::FromUTF8("Nom prénom : Dupont & Jean")}));
}

// Values that are empty (an identity without a phone, the identity menu with no row chosen)
// still make their items, as blank lines; the toolkit would take an empty text for a stock
// item and assert.
TEST(ModeleMenuWx, EmptyTextsAreBlankItems) {
  E colonne = E::Commande(4201, "");
  colonne.nouvelleColonne = true;
  const ModeleMenu modele{
      E::Commande(4201, ""), colonne,
      E::Commande(4202, "Adresse :"),
      E::Case(5300, "", true),
      E::SousMenu("", {E::Commande(5606, "")}),
  };
  const std::unique_ptr<wxMenu> menu = CreerMenuWx(modele);
  // Five elements give four items, because the column joins the first command.
  ASSERT_EQ(menu->GetMenuItemCount(), 4u);
  // The blank item holds whitespace instead of an empty text, hence the Trim before comparing.
  EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText().Trim(), "");
  EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), WxIdDeCommande(4201));
  EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Adresse :");
  EXPECT_TRUE(menu->IsChecked(WxIdDeCommande(5300)));
  wxMenu* sous = menu->FindItemByPosition(3)->GetSubMenu();
  ASSERT_NE(sous, nullptr);
  EXPECT_NE(sous->FindItem(WxIdDeCommande(5606)), nullptr);
}

// Chosen on screen, an item of a mapped range reaches its owner as its own command
// number.
TEST(ModeleMenuWx, ChosenItemGivesBackItsCommandNumber) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "menus", wxPoint(60, 60), wxSize(300, 200));
  new wxPanel(frame);
  frame->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return frame->IsShownOnScreen(); }));

  // 0 means that nothing has been chosen yet; the wait below relies on it.
  int commande = 0;
  frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commande = CommandeDeWxId(event.GetId()); });
  int ouvertures = 0;
  frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    // PopupMenu does not return while the menu is open, so the keys are queued from the opening
    // event, once only.
    if (++ouvertures == 1) {
      frame->CallAfter([] {
        wxUIActionSimulator sim;
        // Nothing is highlighted at first: one Down reaches 5399 and the second reaches 5400, the
        // command expected below.
        sim.Char(WXK_DOWN);
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
      });
    }
    event.Skip();
  });
  const std::unique_ptr<wxMenu> menu =
      CreerMenuWx({E::Commande(5399, "Copier le nom du site : x"), E::Commande(5400, "Copier la r\xE9" "f\xE9" "rence : 1")});
  wxUIActionSimulator sim;
  sim.MouseMove(frame->GetScreenRect().GetPosition() + wxPoint(40, 60));
  guitest::Pump();
  frame->PopupMenu(menu.get(), wxPoint(20, 20));
  EXPECT_TRUE(guitest::WaitFor([&] { return commande != 0; }));
  EXPECT_EQ(commande, 5400);
  EXPECT_EQ(ouvertures, 1);
  frame->Destroy();
}
