#pragma once
// The "Archives" page's window, and the number edit with its arrows that it shares with
// the two archive dialogs.
#include <cstdint>

#include "options/OptArchivModele.h"
#include "options/OptPageDlg.h"

class wxButton;
class wxRadioButton;
class wxSizer;
class wxSpinButton;
class wxTextCtrl;

// Controls of the page and of the two archive dialogs, kept stable for the tests.
constexpr int IDC_ARCH_AGE = 1044, IDC_ARCH_AGE_SPIN = 1046;
constexpr int IDC_ARCH_TOUS = 1139, IDC_ARCH_IGNORES = 1112;
constexpr int IDC_ARCH_AVANCE = 5, IDC_ARCH_LOTS = 1034, IDC_ARCH_SIMULER = 4, IDC_ARCH_PURGER = 3,
              IDC_ARCH_ARCHIVER = 6;
constexpr int IDC_ARCHAV_REPONSES = 1251, IDC_ARCHAV_LOTS = 1250, IDC_ARCHAV_COMMENTAIRES = 1252,
              IDC_ARCHAV_SUPPRIMER_IGNORES = 1253, IDC_ARCHAV_NETTOYER = 1;
constexpr int IDC_ARCHLOTS_ARCHIVER = 1;

namespace archives {

// A typed number of days with its arrows; the arrows keep to their range, the edit does not.
struct NombreJours {
  wxTextCtrl* edit = nullptr;
  wxSpinButton* spin = nullptr;
  static NombreJours Creer(wxWindow* parent, int min, int max);
  void Montrer(int32_t valeur);
  // False when the edit holds no whole number of 32 bits.
  bool Lire(int32_t& valeur) const;
};

// Two criteria as radio buttons that may both be off (-1): a hidden third one holds the
// group's selection then.
struct Criteres {
  wxRadioButton* aucun = nullptr;
  wxRadioButton* tous = nullptr;
  wxRadioButton* partiels = nullptr;
  static Criteres Creer(wxWindow* parent, const char* tous, const char* partiels, wxSizer* sizer);
  void Montrer(int32_t critere);
  int32_t Lire() const;
};

}  // namespace archives

class COptArchivDlg : public COptPageDlg {
 public:
  COptArchivDlg(wxWindow* parent, COptArchivModele& modele);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  // One of the page's actions (simulate, purge, archive) on what the page shows.
  void Lancer(void (COptArchivModele::*action)(CDemandesUtilisateur&));

  COptArchivModele& m_m;
  archives::NombreJours m_age;
  archives::Criteres m_critere;
};
