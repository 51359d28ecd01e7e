// The "Sites" page of the options as a user meets it on a large base, opened from the
// options button's menu: sites whose names differ only at their end each show whole.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "database/ConcList.h"
#include "mainwindow/MenusContextuels.h"
#include "options/OptSitesDlg.h"
#include "options/PropSheetDlg.h"
#include "ui/ModeleMenu.h"
#include "ui/WxText.h"

namespace {

// Four contests for each site (the page lists the sites of four contests or more at first).
void EcrireBaseDeSites(const std::string& dossier, const std::vector<std::string>& sites) {
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  int32_t ident = 1;
  const auto maintenant = static_cast<int64_t>(std::time(nullptr));
  // Each site gets four contests in a row, numbered on from the site before: with four sites, the
  // idents run from 1 to 16.
  for (const std::string& site : sites) {
    for (int i = 0; i < 4; ++i) {
      CConcours c;
      c.m_source = 3;
      c.m_ident = ident++;
      c.m_site = site;
      c.m_url = "https://exemple.org/" + std::to_string(ident);
      // Times are in seconds: the contest began seven days ago and ends in one day, so it is
      // running when the window opens.
      c.m_debut = maintenant - 7 * 86400;
      c.m_fin = maintenant + 86400;
      base.AddConcours(c, false);
    }
  }
  base.Write(testsupport::NomProgramme(dossier) + "/", "", SVG_TOUT);
}

TEST(PageSitesOptions, EverySiteNameShowsWholeWhenOpenedFromTheOptionsMenu) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  // The last literal is split after \xE9 because a hex escape takes every hex digit that follows,
  // and the "c" of "couvertes" is one.
  const std::vector<std::string> sites = {"Biba", "Office de Tourisme de Saint-Malo 4012",
                                          "Office de Tourisme de Saint-Malo 4036",
                                          "Nature & D\xE9" "couvertes Boutique 4060"};
  EcrireBaseDeSites(s.data.Path(), sites);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_OPTIONS);
  ASSERT_NE(bouton, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->m_bDemarre && dlg->IsShownOnScreen() && dlg->IsEnabled(); }, 10000));

  // "Options - Sites" in the button's menu, as the window builds it.
  std::vector<int> touches;
  // One Down for each entry the keyboard can stop on, up to and including the wanted one:
  // separators and disabled entries get none. If it is the third active entry, the keys are Down,
  // Down, Down, Return.
  for (const ElementMenu& e : dlg->ConstruireMenu(MenuContextuel::Options)) {
    if (e.EstSeparateur() || !e.actif) continue;
    touches.push_back(WXK_DOWN);
    if (e.texte == "Options - Sites") break;
  }
  ASSERT_FALSE(touches.empty());
  touches.push_back(WXK_RETURN);
  int menus = 0;
  // Only the first top-level menu gets the keys; a submenu, which has a parent, or a later menu
  // would otherwise receive them a second time.
  const auto choisir = [&](wxMenuEvent& e) {
    e.Skip();
    if (e.GetMenu() && e.GetMenu()->GetParent()) return;
    if (menus++ > 0) return;
    // The keys wait until this handler has returned, since the menu is still opening. The list is
    // copied because the call runs later.
    dlg->CallAfter([touches] {
      wxUIActionSimulator sim;
      for (int k : touches) sim.Char(k);
    });
  };
  dlg->Bind(wxEVT_MENU_OPEN, choisir);

  struct Cellule {
    std::string site;
    int texte = 0;
  };
  std::vector<Cellule> cellules;
  int largeurSite = 0, colonnes = 0, place = 0;
  bool pageSites = false;
  // Runs while the sheet is modal, so it only records what it sees; the checks come after the
  // sheet has closed.
  mwtest::Repondeur<CPropSheetDlg> repondeur([&](CPropSheetDlg& feuille) {
    wxWindow* page = feuille.Panneau(feuille.GetActiveIndex());
    auto* liste = page ? dynamic_cast<wxListCtrl*>(page->FindWindow(COptSitesDlg::IDC_LISTE)) : nullptr;
    pageSites = liste != nullptr && liste->IsShownOnScreen();
    if (pageSites) {
      for (long i = 0; i < liste->GetItemCount(); ++i) {
        const wxString texte = liste->GetItemText(i, 0);
        cellules.push_back({FromWx(texte), liste->GetTextExtent(texte).x});
      }
      largeurSite = liste->GetColumnWidth(0);
      for (int c = 0; c < liste->GetColumnCount(); ++c) colonnes += liste->GetColumnWidth(c);
      place = liste->GetClientSize().x;
    }
    // Closes the sheet whichever page it shows, or its modal loop would go on.
    feuille.EndModal(wxID_CANCEL);
  });
  guitest::Cliquer(bouton, {.bouton = wxMOUSE_BTN_RIGHT});
  const bool vu = guitest::WaitFor([&] { return repondeur.Vu(); }, 15000);
  // Done before the assertions, which can leave the test early: the handler refers to local
  // variables. Unbind needs the same named object that was bound.
  dlg->Unbind(wxEVT_MENU_OPEN, choisir);
  ASSERT_TRUE(vu) << "no options sheet";
  ASSERT_TRUE(pageSites) << "the sheet did not open at the Sites page";

  // The count comes first, as an empty list would pass the loop below without checking anything.
  // There, a text 250 px wide needs a column of at least 258.
  ASSERT_EQ(cellules.size(), sites.size());
  // Room for the text and the cell's margins on both sides.
  for (const Cellule& c : cellules)
    EXPECT_GE(largeurSite, c.texte + 8) << c.site << ": cut in a column of " << largeurSite << " px";
  EXPECT_LE(colonnes, place) << "the columns run past the list's edge";
}

}  // namespace
