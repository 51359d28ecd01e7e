#pragma once
// The chronometer (dialog 197, "Chrono"): the current time in large digits and a
// stopwatch, for contests that open at a given second. A floating window of its own: each
// command opens a new one, and it keeps working while the main window shows a dialog.
// "Synchro horloge atomique" reads the internet time and shows how far the computer's
// clock is from it; the clock itself belongs to the system and is never changed here.
#include <atomic>
#include <memory>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "tools/Chrono.h"

class wxButton;
class wxCheckBox;
class wxStaticText;

class CChronoDlg : public wxDialog {
 public:
  enum {
    IDC_HEURE = 1198,
    IDC_CHRONO = 1199,
    IDC_START = 1200,
    IDC_STOP = 1201,
    IDC_ZERO = 1202,
    IDC_SYNCHRO = 1203,
    IDC_PREMIER_PLAN = 1298,
    IDC_RESULTAT_SYNCHRO = 1204,
  };

  // `horloge` (milliseconds, monotonic) drives the stopwatch; tests give their own.
  explicit CChronoDlg(CChrono::Horloge horloge = {});
  ~CChronoDlg() override;

  const CChrono& Chrono() const { return m_chrono; }
  // Refreshes both displays now (the timers do it on their own).
  void MajAffichage();

 private:
  void OnStart();
  void OnStop();
  void OnZero();
  void OnSynchro();
  // Shows the synchronisation's state, the window widening when the text needs it.
  void AfficherResultat(const wxString& texte);
  void OnPremierPlan();
  void Fermer();
  void MajBoutons();

  CChrono m_chrono;
  wxStaticText* m_heure = nullptr;
  wxStaticText* m_texteChrono = nullptr;
  wxStaticText* m_resultat = nullptr;
  wxButton* m_start = nullptr;
  wxButton* m_stop = nullptr;
  wxButton* m_zero = nullptr;
  wxButton* m_synchro = nullptr;
  wxCheckBox* m_premierPlan = nullptr;
  wxTimer m_timerHeure;
  wxTimer m_timerChrono;
  // The internet-time reading runs on a worker: stopped, and its answer dropped, once the
  // window has gone.
  std::shared_ptr<std::atomic<bool>> m_arret = std::make_shared<std::atomic<bool>>(false);
};
