#pragma once
// "Bloc-notes": the free notes kept in the base, one tab per page over one edit. The page
// rules live in CBlocNotes; "Sauver" stores the notepad into the base, "Annuler" drops
// every change.
#include <memory>

#include "tools/BlocNotes.h"
#include "ui/DialogueModal.h"

class CConcList;
class wxNotebook;
class wxTextCtrl;

constexpr int IDD_BLOC_NOTES = 227;
constexpr int IDC_BLOCNOTES_TEXTE = 1120, IDC_BLOCNOTES_ONGLETS = 1344;
constexpr int IDM_BLOCNOTES_AJOUTER = 5350, IDM_BLOCNOTES_SUPPRIMER = 5351, IDM_BLOCNOTES_RENOMMER = 5355;

class CBlocNotesDlg : public CDialogueModal {
 public:
  CBlocNotesDlg(CConcList& base, wxWindow* parent);
  ~CBlocNotesDlg() override;

  const CBlocNotes& Modele() const { return m_modele; }
  // The page menu's commands (also what a right click on the tabs offers).
  void Commande(int commande);
  // Tests: the page menu as built for the current pages.
  std::unique_ptr<wxMenu> MenuPages() const;

 private:
  void MontrerPage(size_t n);
  void OnSauver();

  CConcList& m_base;
  CBlocNotes m_modele;
  wxNotebook* m_onglets = nullptr;
  wxTextCtrl* m_edit = nullptr;
  bool m_changementEnCours = false;
};
