// Tab in every window of the program, as a keyboard user presses it under a window manager:
// from where the window puts the focus, Tab goes through every control the user can use, in
// the order the window reads (top to bottom, left to right), and comes back.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <wx/toplevel.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "ParcoursFenetres.h"
#include "Tabulation.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "options/PropSheetDlg.h"
#include "tools/AlarmeDlg.h"
#include "tools/GestionLotsDlg.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

namespace {

// The main window itself, as the list's first contest shows: in view, then in edit mode
// (after "Modifier").
constexpr const char* kFenetrePrincipale = "main window";
constexpr const char* kPanneauEnSaisie = "detail panel in edit mode";

// The rows whose window is one of the toolkit's own file choosers: GTK orders those.
bool ChoixDuToolkit(const std::string& nom) {
  for (const char* n : {"options: backup folder", "options: anticookies program", "CSV file import", "XML file import"})
    if (nom == n) return true;
  return false;
}

// Windows walked in a state the user puts them in first, where a control disabled or hidden
// when the window opened is enabled or shown: the way to the window, then what the user does
// in it.
struct Etat {
  parcours::Ligne ligne;
  parcours::Etape preparer;
};
const std::vector<Etat>& Etats() {
  static const std::vector<Etat> etats = {
      // The fields, read-only while no prize is in hand, are filled in.
      {{"prize manager with a new prize", [](CRivaxDlg& d) { parcours::Cliquer(d, IDC_LOTS); }},
       parcours::Clic(IDC_LOTS_NOUVEAU)},
      // The list of the alarms already set, hidden until asked for.
      {{"alarm with its list shown",
        [](CRivaxDlg& d) {
          g_config.m_alarmes[CConfig::kPremierTimerAlarme] = {9 * 60 + 30, true, false, "rappel du matin"};
          parcours::Commande(d, IDM_ACTIVER_ALARME);
        },
        true, {}, {}, [] { g_config.m_alarmes.clear(); }},
       parcours::Clic(IDC_ALARME_LISTE)},
  };
  return etats;
}
const parcours::Ligne* LigneNommee(const std::string& nom) {
  for (const parcours::Ligne& l : parcours::Table())
    if (nom == l.nom) return &l;
  return nullptr;
}
const Etat* EtatNomme(const std::string& nom) {
  for (const Etat& e : Etats())
    if (nom == e.ligne.nom) return &e;
  return nullptr;
}

std::vector<std::string> Noms() {
  std::vector<std::string> noms{kFenetrePrincipale, kPanneauEnSaisie};
  for (const parcours::Ligne& l : parcours::Table())
    if (!ChoixDuToolkit(l.nom)) noms.push_back(l.nom);
  for (const Etat& e : Etats()) noms.push_back(e.ligne.nom);
  return noms;
}

// Walks the Tab cycle of a window reached by a row, polled: on an options sheet, of every
// page in turn.
class Marche {
 public:
  // `preparer`: what the user does in the window before pressing Tab.
  explicit Marche(parcours::Etape preparer = {}) : m_preparer(std::move(preparer)) {}

  // One step; true once every cycle is walked.
  bool Avancer(wxWindow* w) {
    auto* fenetre = dynamic_cast<wxTopLevelWindow*>(w);
    if (!fenetre) {
      m_rapport = "not a window of the program";
      return true;
    }
    if (m_preparer) {
      m_preparer(*w);
      m_preparer = nullptr;
      m_taille = w->GetSize();
      return false;
    }
    // Once the window has kept its size a moment after what the user did in it.
    if (m_tours < 5) {
      m_tours = w->GetSize() == m_taille ? m_tours + 1 : 0;
      m_taille = w->GetSize();
      return false;
    }
    auto* feuille = dynamic_cast<CPropSheetDlg*>(w);
    if (!m_tour) {
      if (feuille) {
        feuille->SetActivePage(m_page);
        guitest::Pump();
      }
      m_tour = std::make_unique<guitest::TourTabulation>(fenetre);
    }
    if (!m_tour->Avancer()) return false;
    const std::string quoi =
        feuille ? "page '" + FromWx(feuille->Onglets()->GetPageText(static_cast<size_t>(m_page))) + "': " : "";
    // The way Tab went, for whoever reads the run.
    std::printf("%sTab went: %s\n", quoi.c_str(), m_tour->Cycle().c_str());
    if (const std::string r = m_tour->Rapport(); !r.empty())
      m_rapport += quoi + r + "\n  (Tab went: " + m_tour->Cycle() + ")\n";
    m_tour.reset();
    return !feuille || ++m_page >= feuille->GetPageCount();
  }
  const std::string& Rapport() const { return m_rapport; }

 private:
  parcours::Etape m_preparer;
  wxSize m_taille;
  int m_tours = 0;
  std::unique_ptr<guitest::TourTabulation> m_tour;
  int m_page = 0;
  std::string m_rapport;
};

class TabulationFenetres : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(TabulationFenetres, TabReachesEveryControlInReadingOrder) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  parcours::Session session;
  std::string erreur;
  CRivaxDlg* dlg = session.Ouvrir(&erreur);
  ASSERT_NE(dlg, nullptr) << erreur;
  ASSERT_TRUE(guitest::WaitFor([&] { return rivax::PlacementEtabli(dlg); }));
  // The first contest chosen with the pointer: the window manager makes the window active.
  CListeConcours* liste = dlg->Liste();
  wxRect ligne;
  ASSERT_TRUE(liste->GetItemRect(0, ligne));
  guitest::Cliquer(liste, {.dedans = ligne.GetPosition() + wxPoint(10, ligne.height / 2)});
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->LigneSelectionnee() == 0 && dlg->IsActive(); }));

  const std::string nom = GetParam();
  const Etat* etat = EtatNomme(nom);
  Marche marche(etat ? etat->preparer : parcours::Etape());
  if (nom == kFenetrePrincipale || nom == kPanneauEnSaisie) {
    if (nom == kPanneauEnSaisie) {
      guitest::Cliquer(dlg->FindWindow(IDC_MODIFIER));
      ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Detail()->SaisieEnCours(); }));
    }
    ASSERT_TRUE(guitest::WaitFor([&] { return marche.Avancer(dlg); }, 120000)) << "the walk did not end";
  } else {
    const parcours::Ligne* l = etat ? &etat->ligne : LigneNommee(nom);
    ASSERT_NE(l, nullptr);
    bool choixDuToolkit = false, fini = false;
    const bool vu = parcours::Parcourir(*dlg, *l, [&](wxWindow& w, wxWindow*) {
      choixDuToolkit = parcours::DuToolkit(&w);
      if (!choixDuToolkit) fini = guitest::WaitFor([&] { return marche.Avancer(&w); }, 120000);
    });
    EXPECT_TRUE(vu) << "no window showed";
    EXPECT_FALSE(choixDuToolkit) << "the row reached one of the toolkit's own choosers";
    EXPECT_TRUE(choixDuToolkit || fini) << "the walk did not end";
  }
  EXPECT_EQ(marche.Rapport(), "");
}

INSTANTIATE_TEST_SUITE_P(Fenetres, TabulationFenetres, testing::ValuesIn(Noms()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string nom;
                           bool majuscule = true;
                           for (char c : info.param) {
                             if (c == '\'') continue;
                             if (!std::isalnum(static_cast<unsigned char>(c))) {
                               majuscule = true;
                               continue;
                             }
                             nom += majuscule ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                             majuscule = false;
                           }
                           return nom;
                         });
