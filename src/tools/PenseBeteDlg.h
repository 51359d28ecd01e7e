#pragma once
// "Pense bête": a free note on any calendar day. The calendar shows the days holding a note
// in bold; the edit holds the selected day's note, stored when another day is chosen and by
// "Fermer". Escape and the close box drop only the edit of the day shown.
#include <cstdint>
#include <functional>

#include "platform/Jours.h"
#include "ui/DialogueModal.h"

class CConcList;
class CCalendrierPenseBete;
class wxStaticText;
class wxTextCtrl;

constexpr int IDD_PENSE_BETE = 180;
constexpr int IDC_PENSEBETE_COMPTES = 1007, IDC_PENSEBETE_CALENDRIER = 1185, IDC_PENSEBETE_NOTE = 1186,
              IDC_PENSEBETE_TITRE = 1187;

class CPenseBeteDlg : public CDialogueModal {
 public:
  // `maintenant` gives the current time (seconds); the system clock when empty.
  CPenseBeteDlg(CConcList& base, wxWindow* parent, std::function<int64_t()> maintenant = {});

  // The selected day.
  rivax::Jour Jour() const { return m_jour; }

 private:
  int64_t Maintenant() const;
  void ChangerJour(rivax::Jour jour);
  void Afficher();
  void Noter();

  CConcList& m_base;
  std::function<int64_t()> m_maintenant;
  rivax::Jour m_jour;
  CCalendrierPenseBete* m_calendrier = nullptr;
  wxTextCtrl* m_note = nullptr;
  wxStaticText* m_titre = nullptr;
  wxStaticText* m_comptes = nullptr;
};
