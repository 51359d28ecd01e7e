#pragma once
// "Alarme": prepares one new alarm and deletes existing ones. Deletions mark the alarm's
// time 0 in the map; the caller drops them and stops their timers whatever closed the
// dialog, and adds the new alarm only after "Ajouter" (wxID_OK).
#include <functional>
#include <string>
#include <vector>

#include "tools/Alarmes.h"
#include "ui/DialogueModal.h"

class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxTextCtrl;
class wxTimePickerCtrl;
class CRivaxDlg;

constexpr int IDD_ALARME = 196;
constexpr int IDC_ALARME_SUPPRIMER = 3, IDC_ALARME_LISTE = 4;
constexpr int IDC_ALARME_MESSAGE = 1164, IDC_ALARME_MINUTES = 1193, IDC_ALARME_LIGNES = 1196, IDC_ALARME_HEURE = 1197,
              IDC_ALARME_JOURNALIERE = 1310;

class CAlarmeDlg : public CDialogueModal {
 public:
  // `maintenant` gives the current time (seconds); the system clock when empty.
  CAlarmeDlg(MapAlarmes& alarmes, wxWindow* parent, std::function<int64_t()> maintenant = {});

  // What the caller reads after the dialog.
  std::string m_message;     // cp1252, at most 199 characters
  int64_t m_minutes = 10;    // delay
  int32_t m_heure = 0;       // time of day in minutes, midnight as 1440
  bool m_journaliere = false;
  // The time of day was the user's last choice (the minutes follow it); otherwise the
  // delay typed decides, whatever its length.
  bool ParHeure() const { return m_parHeure; }

  bool ListeAffichee() const { return m_listeAffichee; }
  const std::vector<std::string>& Lignes() const { return m_lignes; }

 private:
  int64_t Maintenant() const;
  void BasculerListe();
  void Supprimer();
  void MinutesChangees();
  void HeureChangee();
  void OnAjouter();

  MapAlarmes& m_alarmes;
  std::function<int64_t()> m_maintenant;
  std::vector<std::string> m_lignes;  // the list's lines, as shown
  bool m_listeAffichee = true;
  bool m_parHeure = false;
  bool m_listePossible = false;
  wxTextCtrl* m_editMinutes = nullptr;
  wxTimePickerCtrl* m_picker = nullptr;
  wxTextCtrl* m_editMessage = nullptr;
  wxCheckBox* m_caseJournaliere = nullptr;
  wxButton* m_boutonListe = nullptr;
  wxButton* m_boutonSupprimer = nullptr;
  wxListCtrl* m_liste = nullptr;
};

// The "Activer une alarme" command: runs the dialog over the main window, drops the alarms
// deleted in it with their timers, and arms the new one on the main window's alarm clock.
void ActiverAlarme(CRivaxDlg& fenetre);
