#pragma once
// "Smileys": the maker site's smiley pages in a web view, and the code of the smiley whose
// number is typed, copied to the clipboard for a forum message. A floating window of its
// own, found by its title "Smileys - " + the program's title; the main window's command
// brings the open one forward. It closes only once the page has loaded, the load has
// failed, or no answer came within a bound (the page may never come).
#include <string>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "ui/RepertoireFenetres.h"

class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class CVueWeb;

constexpr int IDD_SMILEYS = 212;
constexpr int IDC_SMILEYS_STATUT = 1007, IDC_SMILEYS_NUMERO = 1237, IDC_SMILEYS_NAVIGATEUR = 1241;
// The page buttons 1 to 6.
constexpr int kIdsPagesSmileys[] = {1243, 1246, 1247, 1248, 1249, 1250};

class CBrowserIconsDlg : public wxDialog, private IRecepteurMessages {
 public:
  // `attenteMs`: how long a page may take before the window can be closed anyway.
  explicit CBrowserIconsDlg(int attenteMs = 30000);
  ~CBrowserIconsDlg() override;

  static std::string TitreFenetre();

  bool Fermable() const { return m_pret || m_fermable; }
  // The address last asked of the web view; empty when the pattern gave none to load.
  const std::string& AdressePage() const { return m_adresse; }

 private:
  void RecevoirMessage(const std::string&) override {}
  void ChargerPage(int page);
  void OnCopier();
  bool PageAutre(const wxString& adresse) const;
  void OnNavigue(const wxString& adresse);
  void OnCharge(const wxString& adresse);
  void OnErreur(const wxString& adresse, bool annule, const wxString& message);
  void Statut(const std::string& texte);
  void SelectionnerNumero();

  CVueWeb* m_web = nullptr;  // owned by its control, a child of this window
  wxTextCtrl* m_numero = nullptr;
  wxStaticText* m_statut = nullptr;
  wxRadioButton* m_pages[6] = {};
  wxTimer m_attente;  // its own owner: the bound handler gets its event
  int m_attenteMs;
  std::string m_adresse;
  bool m_pret = false;      // the page shown has loaded
  bool m_fermable = false;  // the load failed or took too long
  bool m_echec = false;     // the load failed
  int m_handle = 0;
};
