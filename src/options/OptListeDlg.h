/*
 * Declares a window that edits a model it refers to but does not own, grouping each number's edit
 * and spin in a small struct.
 */
#pragma once
// The "Général" page's window.
#include "options/OptListeModele.h"
#include "options/OptPageDlg.h"

class wxCheckBox;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;
class wxStaticText;
class wxButton;

class COptListeDlg : public COptPageDlg {
 public:
  COptListeDlg(wxWindow* parent, COptListeModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  // A read-only number edit moved by its spin button.
  struct Nombre {
    wxTextCtrl* edit = nullptr;
    wxSpinButton* spin = nullptr;
    // Dereferences both pointers, so CreerNombre must have filled them first.
    void Montrer(int32_t valeur);
    int32_t Lire() const;
  };
  Nombre CreerNombre(int idEdit, int idSpin, int min, int max);
  void AppliquerActivations();
  void OnModifierDossier();
  void OnModifierPassword();

  // Bound in the constructor and used by the event handlers, so the model must outlive the window.
  COptListeModele& m_m;
  Nombre m_nbsvg, m_timer, m_incompress;
  wxTextCtrl* m_repSvg = nullptr;
  wxCheckBox *m_afficheIP = nullptr, *m_afficheDate = nullptr, *m_timerActif = nullptr,
             *m_incompressActif = nullptr, *m_protege = nullptr, *m_alertVersions = nullptr;
  wxStaticText *m_uniteTimer = nullptr, *m_uniteIncompress = nullptr;
  wxButton* m_modifierPassword = nullptr;
};
