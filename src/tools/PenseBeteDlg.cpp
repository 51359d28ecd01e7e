/*
 * Pairs a calendar with a text box and carries the edit over to the base each time the day
 * changes. The calendar calls back into the dialog: choosing a day stores the note of the old one,
 * switches m_jour, then reloads the title, the note and the counts. m_jour is the state they
 * share, since it gives the key both for storing and for reading a note, so it must change between
 * those two steps and not before.
 */
#include "tools/PenseBeteDlg.h"

#include <ctime>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "database/ConcList.h"
#include "platform/Jours.h"
#include "tools/CalendrierPenseBete.h"
#include "tools/PenseBeteModele.h"
#include "ui/BoutonsDialogue.h"
#include "ui/TexteLignes.h"
#include "ui/WxText.h"

CPenseBeteDlg::CPenseBeteDlg(CConcList& base, wxWindow* parent, std::function<int64_t()> maintenant)
    : CDialogueModal(parent, IDD_PENSE_BETE, ToWx("Pense b\xEAte"), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_base(base),
      m_maintenant(std::move(maintenant)) {
  m_jour = rivax::JourLocal(Maintenant());
  m_calendrier = new CCalendrierPenseBete(this, IDC_PENSEBETE_CALENDRIER);
  m_calendrier->SetJour(m_jour);
  // The base is read again at each call, so a note just stored counts the next time the calendar
  // asks.
  m_calendrier->m_joursGras = [this](int annee, int mois) { return JoursAvecNote(m_base, annee, mois); };
  m_calendrier->m_surChangement = [this](rivax::Jour jour) { ChangerJour(jour); };
  // Room for the two lines of counts at their longest, so the window keeps its size as they
  // come and go.
  m_comptes = new wxStaticText(this, IDC_PENSEBETE_COMPTES, ToWx(TexteComptesPenseBete({9999, 9999})));
  m_comptes->SetMinSize(m_comptes->GetBestSize());
  m_titre = new wxStaticText(this, IDC_PENSEBETE_TITRE, ToWx(TitrePenseBete(m_jour)));
  m_note = new wxTextCtrl(this, IDC_PENSEBETE_NOTE, wxString(), wxDefaultPosition, wxSize(260, -1),
                          wxTE_MULTILINE | wxTE_PROCESS_ENTER);
  auto* fermer = new wxButton(this, wxID_OK, ToWx("Fermer"));
  fermer->SetDefault();

  auto* droite = new wxBoxSizer(wxVERTICAL);
  droite->Add(m_titre, wxSizerFlags().Border(wxBOTTOM, 4));
  droite->Add(m_note, wxSizerFlags(1).Expand());
  auto* haut = new wxBoxSizer(wxHORIZONTAL);
  haut->Add(m_calendrier, wxSizerFlags().Border(wxRIGHT, 10));
  haut->Add(droite, wxSizerFlags(1).Expand());
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(haut, wxSizerFlags(1).Expand().Border(wxALL, 10));
  racine->Add(m_comptes, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));
  racine->Add(fermer, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {fermer}, nullptr);

  // Escape and the close box end without storing the edit of the day shown (left to the
  // toolkit, both would press "Fermer", the only button).
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    // The other keys have to be skipped on, or the note would receive no typing.
    if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers()) EndModal(wxID_CANCEL);
    else e.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    // EndModal() is valid only while the modal loop runs; otherwise the event goes on to the
    // default handling.
    if (IsModal()) EndModal(wxID_CANCEL);
    else e.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    Noter();
    EndModal(wxID_OK);
  }, wxID_OK);
  Afficher();
  m_calendrier->SetFocus();
}

int64_t CPenseBeteDlg::Maintenant() const {
  return m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
}

void CPenseBeteDlg::Noter() {
  const std::string texte = FromWxLignes(m_note->GetValue());
  // Browsing the days leaves no empty notes behind.
  if (texte.empty() && m_base.GetPenseBete(rivax::CleNote(m_jour)).empty()) return;
  // An empty text gets here only when the day already had a note: the clearing is then passed on
  // to the base.
  m_base.AddPenseBete(rivax::CleNote(m_jour), texte);
}

void CPenseBeteDlg::ChangerJour(rivax::Jour jour) {
  Noter();
  m_jour = jour;
  Afficher();
}

void CPenseBeteDlg::Afficher() {
  m_titre->SetLabel(ToWx(TitrePenseBete(m_jour)));
  // ChangeValue(), unlike SetValue(), sends no text event, so loading a note does not pass for
  // typing.
  m_note->ChangeValue(ToWxLignes(m_base.GetPenseBete(rivax::CleNote(m_jour))));
  // The clock is read again here, so "today" moves on in the counts if the window stays open past
  // midnight.
  m_comptes->SetLabel(ToWx(TexteComptesPenseBete(CompterPenseBete(m_base, m_jour, Maintenant()))));
  m_calendrier->Refresh();
  // The title's width varies with the day, so the sizers have to place the controls again.
  Layout();
}
