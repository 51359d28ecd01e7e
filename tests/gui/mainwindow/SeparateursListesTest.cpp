// The separator lines of the program's lists of choices are never a choice, as a user meets
// them under a window manager with real keys: the arrow keys step over them, and what the
// window then keeps or stores is the entry beyond. One table, each row a list of a window
// reached from one main window (the period lists of the summaries have their own test).
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/uiaction.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "ParcoursFenetres.h"
#include "TouchesX11.h"
#include "database/ConcList.h"
#include "mainwindow/RivaxDlg.h"
#include "mainwindow/RivaxIds.h"
#include "tools/GestionLotsDlg.h"
#include "ui/CheckComboBox.h"
#include "ui/CheckTreeCtrl.h"
#include "ui/LignesSeparatrices.h"
#include "ui/WxText.h"

namespace {

// Far from the windows: the keys go where the window manager gave the keyboard, whatever
// lies under the pointer.
void GarerPointeur() { wxUIActionSimulator().MouseMove(1590, 1190); }

bool Focaliser(wxWindow* w) {
  w->SetFocus();
  return guitest::WaitFor([w] {
    for (const wxWindow* f = wxWindow::FindFocus(); f; f = f->GetParent())
      if (f == w) return true;
    return false;
  });
}

std::string Choisi(const wxChoice* c) {
  return c->GetSelection() == wxNOT_FOUND ? std::string("(none)") : FromWx(c->GetStringSelection());
}

// Down from `depart` lands on `apresBas`, Up goes back: never on a line between them.
void BasPuisHaut(wxChoice* combo, int depart, int apresBas) {
  ASSERT_TRUE(Focaliser(combo));
  ASSERT_EQ(combo->GetSelection(), depart) << Choisi(combo);
  guitest::AppuyerX11(XK_Down);
  EXPECT_TRUE(guitest::WaitFor([&] { return combo->GetSelection() != depart; }));
  EXPECT_EQ(combo->GetSelection(), apresBas) << "Down chose " << Choisi(combo);
  // A choice may take the keyboard elsewhere (the identity filter to its identities).
  ASSERT_TRUE(Focaliser(combo));
  guitest::AppuyerX11(XK_Up);
  EXPECT_TRUE(guitest::WaitFor([&] { return combo->GetSelection() != apresBas; }));
  EXPECT_EQ(combo->GetSelection(), depart) << "Up chose " << Choisi(combo);
}

struct Liste {
  const char* nom;
  const char* fenetre;  // its row of the walks' table; null: the main window
  std::function<void(wxWindow&)> parcourir;
};

std::vector<Liste> Listes() {
  return {
      // The filters: the line after the built-in ones (before the special filters, when there
      // is no personal filter) put the filter back on "concours à faire".
      {"main window's filter", nullptr,
       [](wxWindow& w) {
         auto* filtre = guitest::Find<wxChoice>(&w, IDC_FILTRE);
         ASSERT_NE(filtre, nullptr);
         ASSERT_TRUE(rivax::EstLigneSeparatrice(FromWx(filtre->GetString(14))));
         filtre->SetSelection(13);  // "définition de concours périodiques"
         BasPuisHaut(filtre, 13, 15);
       }},
      // The prize categories: the line between the prizes and the expenses showed as the
      // category, the form took the expenses' layout and the save stored "(lots divers)".
      {"prize categories", "prize manager",
       [](wxWindow& w) {
         parcours::Cliquer(w, IDC_LOTS_NOUVEAU);  // a new prize of "(lots divers)", editable
         auto* categorie = guitest::Find<wxChoice>(&w, IDC_LOTS_CATEGORIE);
         ASSERT_NE(categorie, nullptr);
         ASSERT_TRUE(guitest::WaitFor([&] { return categorie->IsEnabled(); }));
         BasPuisHaut(categorie, 13, 15);
         guitest::AppuyerX11(XK_Down);
         ASSERT_TRUE(guitest::WaitFor([&] { return categorie->GetSelection() == 15; })) << Choisi(categorie);
         const int32_t id = g_pConcList->GetIdLotSuivant() - 1;
         parcours::Cliquer(w, IDC_LOTS_MODIFIER);  // "Sauver"
         EXPECT_EQ(g_pConcList->GetLotParId(id).m_categorie, "FCO");
       }},
      // The prize manager's filter: its "Type de lot" group lists the categories, never
      // the line between them.
      {"prize filter's categories", "prize manager",
       [](wxWindow& w) {
         auto* filtre = guitest::Find<CCheckComboBox>(&w, IDC_LOTS_FILTRE);
         ASSERT_NE(filtre, nullptr);
         ASSERT_TRUE(Focaliser(filtre));
         guitest::AppuyerX11(XK_Down, XK_Alt_L);
         ASSERT_TRUE(guitest::WaitFor([&] { return filtre->IsPopupShown() && filtre->GetTree(); }));
         CCheckTreeCtrl* arbre = filtre->GetTree();
         wxTreeItemId divers;
         for (int i = 0; arbre->GetItem(i).IsOk(); ++i) {
           const std::string texte = FromWx(arbre->GetItemText(arbre->GetItem(i)));
           EXPECT_FALSE(rivax::EstLigneSeparatrice(texte)) << "node " << i;
           if (texte == "(lots divers)") divers = arbre->GetItem(i);
         }
         ASSERT_TRUE(divers.IsOk());
         arbre->EnsureVisible(divers);
         arbre->SelectItem(divers);
         ASSERT_TRUE(guitest::WaitFor([&] { return wxWindow::FindFocus() == arbre; }));
         guitest::AppuyerX11(XK_Down);
         EXPECT_TRUE(guitest::WaitFor([&] { return arbre->GetSelection() != divers; }));
         EXPECT_EQ(FromWx(arbre->GetItemText(arbre->GetSelection())), "Frais courrier");
         filtre->HidePopup();
       }},
  };
}

}  // namespace

TEST(SeparateursListes, TheArrowKeysStepOverTheSeparatorLinesAndNothingStoresOne) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  parcours::Session session;
  std::string erreur;
  CRivaxDlg* dlg = session.Ouvrir(&erreur);
  ASSERT_NE(dlg, nullptr) << erreur;
  GarerPointeur();
  for (const Liste& l : Listes()) {
    SCOPED_TRACE(l.nom);
    if (!l.fenetre) {
      ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsActive(); }));
      l.parcourir(*dlg);
      continue;
    }
    const parcours::Ligne* ligne = parcours::LigneNommee(l.fenetre);
    ASSERT_NE(ligne, nullptr);
    EXPECT_TRUE(parcours::Parcourir(*dlg, *ligne, [&](wxWindow& w, wxWindow*) { l.parcourir(w); }));
  }
}
