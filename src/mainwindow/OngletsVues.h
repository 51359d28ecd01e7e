#pragma once
// The view tabs under the contest list (tab control 1341): one tab per view; choosing a
// tab stores the view left and applies the chosen one; the commands of the tabs' context
// menu (which the main window opens, as a zone of its own) add, delete and rename views.
#include <cstdint>

#include <wx/notebook.h>

#include "mainwindow/RivaxIds.h"

class CListeConcours;
class CVuesListe;

// Tab menu commands.
constexpr int ID_AJOUTER_VUE = 5350;
constexpr int ID_SUPPRIMER_VUE = 5351;
constexpr int ID_RENOMMER_VUE_PREMIERE = 5355;  // + view index

class COngletsVues : public wxNotebook {
 public:
  // The tabs follow `vues` (which must outlive this control) and drive `liste`.
  COngletsVues(wxWindow* parent, CListeConcours* liste, CVuesListe* vues, wxWindowID id = IDC_ONGLETS_VUES);
  ~COngletsVues() override;

  // Switches to view n as a click on its tab does.
  void ChoisirVue(int32_t n);
  // Tab menu commands (command numbers above).
  void OnCommandeVue(int32_t commande);
  // The rename prompt; tests replace it. Returns false when cancelled.
  bool (*m_demanderNom)(wxWindow* parent, const std::string& titre, std::string& nom) = nullptr;

 private:
  void AjouterOnglet(const std::string& nom);
  void OnChangement(wxBookCtrlEvent& event);

  CListeConcours* m_liste;
  CVuesListe* m_vues;
  bool m_bInterne = false;  // a selection made by the program, not the user
};
