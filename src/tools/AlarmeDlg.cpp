/*
 * Runs the alarm dialog and carries its outcome to the configuration and the main window's timers.
 * The delay in minutes and the time of day are two views of one choice: editing either recomputes
 * the other, and m_parHeure remembers which was edited last, so that OnAjouter and ActiverAlarme
 * know which one rules. Deleting only marks an alarm in the shared map. ActiverAlarme therefore
 * calls AppliquerSuppressions right after ShowModal, before it looks at the result code.
 */
#include "tools/AlarmeDlg.h"

#include <algorithm>
#include <ctime>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dateevt.h>
#include <wx/datetime.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/valtext.h>

#include "app/Config.h"
#include "mainwindow/HorlogeAlarmes.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/BoutonsDialogue.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

namespace {

// The modulo brings midnight, kept as 1440, back to the 00:00 the control can show; 875 gives
// 14:35. Today() starts at midnight, so the seconds are zero.
wxDateTime HeureWx(int32_t heureMinutes) {
  const int32_t h = heureMinutes % kMinutesMinuit;
  wxDateTime t = wxDateTime::Today();
  t.SetHour(static_cast<wxDateTime::wxDateTime_t>(h / 60));
  t.SetMinute(static_cast<wxDateTime::wxDateTime_t>(h % 60));
  return t;
}

}  // namespace

CAlarmeDlg::CAlarmeDlg(MapAlarmes& alarmes, wxWindow* parent, std::function<int64_t()> maintenant)
    : CDialogueModal(parent, IDD_ALARME, ToWx("Alarme")), m_alarmes(alarmes), m_maintenant(std::move(maintenant)) {
  auto* ligneHeure = new wxBoxSizer(wxHORIZONTAL);
  ligneHeure->Add(new wxStaticText(this, wxID_ANY, ToWx("dans")), wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
  m_editMinutes = new wxTextCtrl(this, IDC_ALARME_MINUTES, "10", wxDefaultPosition, wxSize(70, -1), 0,
                                 wxTextValidator(wxFILTER_DIGITS));
  // Digits only and six at most, so the delay cannot pass 999999 minutes.
  m_editMinutes->SetMaxLength(6);
  ligneHeure->Add(m_editMinutes, wxSizerFlags().CentreVertical());
  ligneHeure->Add(new wxStaticText(this, wxID_ANY, ToWx("minutes   ou \xE0 cette heure ci :")),
                  wxSizerFlags().CentreVertical().Border(wxLEFT | wxRIGHT, 4));
  m_picker = new wxTimePickerCtrl(this, IDC_ALARME_HEURE, HeureWx(0));
  ligneHeure->Add(m_picker, wxSizerFlags().CentreVertical());

  m_editMessage = new wxTextCtrl(this, IDC_ALARME_MESSAGE, wxEmptyString, wxDefaultPosition, wxSize(360, -1));
  m_editMessage->SetMaxLength(CAlarme::kLongueurTexte);
  // The literal is split after \xE9 because the "e" that follows is a hexadecimal digit and would
  // be read as part of the escape.
  m_caseJournaliere = new wxCheckBox(this, IDC_ALARME_JOURNALIERE,
                                     ToWx("relancer cette alarme chaque jour (elle sera sauvegard\xE9" "e)"));

  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  auto* ajouter = new wxButton(this, wxID_OK, ToWx("Ajouter"));
  boutons->Add(ajouter, wxSizerFlags().Border(wxRIGHT, 6));
  auto* fermer = new wxButton(this, wxID_CANCEL, ToWx("Fermer"));
  fermer->SetDefault();
  boutons->Add(fermer, wxSizerFlags().Border(wxRIGHT, 6));
  boutons->AddStretchSpacer();
  m_boutonListe = new wxButton(this, IDC_ALARME_LISTE, ToWx("liste >>"));
  boutons->Add(m_boutonListe);

  // Four columns stand for the tab stops of the line "nn\thh:mm\tX\ttext".
  m_liste = new wxListCtrl(this, IDC_ALARME_LIGNES, wxDefaultPosition, wxSize(-1, 110),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER);
  m_liste->AppendColumn("", wxLIST_FORMAT_LEFT, 34);
  m_liste->AppendColumn("", wxLIST_FORMAT_LEFT, 52);
  m_liste->AppendColumn("", wxLIST_FORMAT_LEFT, 22);
  m_liste->AppendColumn("", wxLIST_FORMAT_LEFT, 260);
  m_boutonSupprimer = new wxButton(this, IDC_ALARME_SUPPRIMER, ToWx("Supprimer"));

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(ligneHeure, wxSizerFlags().Border(wxALL, 8));
  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("afficher le message suivant :")),
              wxSizerFlags().Border(wxLEFT | wxRIGHT, 8));
  racine->Add(m_editMessage, wxSizerFlags().Expand().Border(wxALL, 8));
  racine->Add(m_caseJournaliere, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 8));
  racine->Add(boutons, wxSizerFlags().Expand().Border(wxALL, 8));
  racine->Add(m_liste, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 8));
  racine->Add(m_boutonSupprimer, wxSizerFlags().Right().Border(wxALL, 8));
  SetSizer(racine);
  rivax::RangeeBoutons(this, {ajouter, fermer, m_boutonListe, m_boutonSupprimer}, fermer);

  // Opening: the list, the time from the minutes, then folded.
  m_lignes = LignesAlarmes(m_alarmes);
  // The list's rows and m_lignes are filled in the same order, and Supprimer relies on a row's
  // index being valid in both.
  for (const std::string& ligne : m_lignes) {
    const auto colonnes = ColonnesLigneAlarme(ligne);
    const long n = m_liste->InsertItem(m_liste->GetItemCount(), ToWx(colonnes[0]));
    // ColonnesLigneAlarme returns four columns whatever the line, so these indexes exist.
    for (int c = 1; c < 4; ++c) m_liste->SetItem(n, c, ToWx(colonnes[static_cast<size_t>(c)]));
  }
  m_listePossible = !m_alarmes.empty();
  // Called by hand because no handler is bound yet: it reads the initial "10" and sets the picker
  // to ten minutes from now.
  MinutesChangees();
  // m_listeAffichee starts true, so this first toggle folds the list and sizes the dialog without
  // it.
  BasculerListe();

  m_editMinutes->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // Set before the recalculation and only by the user's own edits; OnAjouter reads it to choose
    // between delay and time.
    m_parHeure = false;
    MinutesChangees();
  });
  m_picker->Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent&) {
    m_parHeure = true;
    HeureChangee();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BasculerListe(); }, IDC_ALARME_LISTE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Supprimer(); }, IDC_ALARME_SUPPRIMER);
  // Handled here without Skip, so the dialog's standard handling of wxID_OK does not close it
  // before OnAjouter has filled the fields the caller reads.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouter(); }, wxID_OK);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_listePossible); }, IDC_ALARME_LISTE);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_liste->GetSelectedItemCount() > 0); },
       IDC_ALARME_SUPPRIMER);
  m_boutonListe->Enable(m_listePossible);
}

int64_t CAlarmeDlg::Maintenant() const {
  return m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
}

void CAlarmeDlg::BasculerListe() {
  m_listeAffichee = !m_listeAffichee;
  rivax::RenommerBouton(m_boutonListe, ToWx(m_listeAffichee ? "liste <<" : "liste >>"));
  m_liste->Show(m_listeAffichee);
  m_boutonSupprimer->Show(m_listeAffichee);
  // The width stays; the height follows what is shown.
  const int largeur = GetSize().GetWidth();
  GetSizer()->SetSizeHints(this);
  SetSize(std::max(largeur, GetSize().GetWidth()), GetBestSize().GetHeight());
  Layout();
}

void CAlarmeDlg::Supprimer() {
  const long n = m_liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // GetNextItem gives -1 when no row is selected.
  if (n < 0 || static_cast<size_t>(n) >= m_lignes.size()) return;
  const size_t avant = m_alarmes.size();
  MarquerSupprimee(m_alarmes, m_lignes[static_cast<size_t>(n)]);
  // Removed from both at the same index, to keep the rows and m_lignes in step. The alarm is found
  // by the number in its line, so earlier deletions do not matter.
  m_lignes.erase(m_lignes.begin() + n);
  m_liste->DeleteItem(n);
  // Marked alarms stay in the map until the dialog closes, so they still count here.
  m_listePossible = avant >= 2;
  m_boutonListe->Enable(m_listePossible);
}

void CAlarmeDlg::MinutesChangees() {
  unsigned long minutes = 0;
  // An empty field does not convert and counts as a delay of 0.
  if (!m_editMinutes->GetValue().ToULong(&minutes)) minutes = 0;
  m_minutes = static_cast<int64_t>(minutes);
  // At 23:55, a delay of 10 gives 5, that is 00:05 on the following day.
  m_heure = HeureDansMinutes(m_minutes, Maintenant());
  m_picker->SetValue(HeureWx(m_heure));
}

void CAlarmeDlg::HeureChangee() {
  int h = 0, m = 0, s = 0;
  m_picker->GetTime(&h, &m, &s);
  // Midnight becomes 1440, because a time of 0 marks a deleted alarm.
  m_heure = h * 60 + m == 0 ? kMinutesMinuit : h * 60 + m;
  m_minutes = MinutesJusquA(m_heure, Maintenant());
  // ChangeValue, unlike SetValue, sends no wxEVT_TEXT. That event would clear m_parHeure and make
  // the typed delay rule again.
  m_editMinutes->ChangeValue(wxString::Format("%lld", static_cast<long long>(m_minutes)));
}

// With 1500 typed at 10:00, m_minutes stays 1500 and m_heure becomes 660, 11:00 the next day; the
// time alone would have lost a day.
void CAlarmeDlg::OnAjouter() {
  m_message = FromWx(m_editMessage->GetValue()).substr(0, CAlarme::kLongueurTexte);
  m_journaliere = m_caseJournaliere->GetValue();
  // A time of day chosen is counted again from this moment; a delay typed stays the delay
  // (a day or more included) and gives the time of day it ends at.
  if (m_parHeure) HeureChangee();
  else m_heure = HeureDansMinutes(m_minutes, Maintenant());
  EndModal(wxID_OK);
}

void ActiverAlarme(CRivaxDlg& fenetre) {
  CAlarmeDlg dlg(g_config.m_alarmes, &fenetre, fenetre.m_maintenant);
  const int code = dlg.ShowModal();
  // The map's keys are also the timer identifiers, so the ids of the dropped alarms are enough to
  // stop their timers.
  for (int32_t id : AppliquerSuppressions(g_config.m_alarmes)) fenetre.KillTimer(id);
  if (code != wxID_OK) return;
  const CAlarme alarme = NouvelleAlarme(dlg.m_message, dlg.m_heure, dlg.m_journaliere);
  // Read once, so that the timer and the confirmation are reckoned from the same moment.
  const int64_t maintenant = fenetre.m_maintenant ? fenetre.m_maintenant() : static_cast<int64_t>(std::time(nullptr));
  // Never below the first identifier set aside for alarms, even if the window's counter is.
  const int32_t id = std::max(fenetre.m_idAlarmeSuivante, CConfig::kPremierTimerAlarme);
  g_config.m_alarmes[id] = alarme;
  fenetre.SetTimer(id, dlg.ParHeure() ? rivax::DelaiAlarmeMs(alarme.m_heure, maintenant, false)
                                       : dlg.m_minutes * 60'000);
  fenetre.m_idAlarmeSuivante = id + 1;
  MessageRivax(ConfirmationAlarme(dlg.ParHeure() ? MinutesJusquA(alarme.m_heure, maintenant) : dlg.m_minutes),
               wxOK | wxICON_INFORMATION, &fenetre, fenetre.GetTitre());
}
