/*
 * Edits the settings of a periodic contest: its period, its duration and whether to ask before
 * creating an instance. EditerParametresPeriodique decodes the text, copies the values into the
 * dialog's members, runs it and encodes the result again. ShowModal moves the members into the
 * controls, and OnOK moves them back once both numbers pass LireNombre. The members must therefore
 * be set between construction and ShowModal, and read after wxID_OK.
 */
#include "ui/TemplateConcPeriodiqueDlg.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "database/ConcoursPeriodiques.h"
#include "ui/BoutonsDialogue.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

// The "[xxx]" in the title is a placeholder that ShowModal replaces with the contest's number.
CTemplateConcPeriodiqueDlg::CTemplateConcPeriodiqueDlg(int nIdent, wxWindow* pParent)
    : CDialogueModal(pParent, wxID_ANY, ToWx("Concours p\xE9riodique [xxx]")), m_nIdent(nIdent) {
  // Laid out by sizers from the texts' own sizes, the two notes wrapped to the dialog's
  // width, so no text is cut whatever the font.
  const auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  const int largeurNotes = dus(206, 0).x;
  // Blocks typing anything but digits; the range is left to LireNombre. Each field keeps its own
  // clone, so this local object can serve both.
  const wxTextValidator chiffres(wxFILTER_DIGITS);
  auto* champs = new wxFlexGridSizer(3, dus(4, 4));
  champs->AddGrowableCol(0);
  // Adds exactly three cells, one full row of the three-column grid, and returns the field for the
  // caller to keep.
  const auto ligne = [&](const char* texte, int id) {
    champs->Add(new wxStaticText(this, wxID_ANY, ToWx(texte)), wxSizerFlags().CentreVertical());
    auto* champ = new wxTextCtrl(this, id, "", wxDefaultPosition, wxDefaultSize, 0, chiffres);
    // Wide enough for four digits in the current font: if "9999" measures 32 pixels and 24 dialog
    // units make 42, the width is max(42, 32 + 16) = 48.
    champ->SetMinSize(wxSize(std::max(dus(24, 0).x, champ->GetTextExtent("9999").x + 16), -1));
    champs->Add(champ, wxSizerFlags().CentreVertical());
    champs->Add(new wxStaticText(this, wxID_ANY, "jours"), wxSizerFlags().CentreVertical());
    return champ;
  };
  // The e after \xE9 is written \x65, because a plain e is a hex digit and would be read as part
  // of the escape.
  m_periode = ligne("Cr\xE9\x65r une nouvelle instance du concours tous les", IDC_PERIODIQUE_PERIODE);
  m_duree = ligne("Fixer la date de fin de l'instance \xE0 date de d\xE9" "but +", IDC_PERIODIQUE_DUREE);
  const auto note = [&](const char* texte) {
    auto* t = new wxStaticText(this, wxID_ANY, ToWx(texte));
    ReplierEnFrancais(t, largeurNotes);
    return t;
  };
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(champs, wxSizerFlags().Expand().Border(wxALL, dus(7, 0).x));
  racine->Add(note("Le premier concours sera cr\xE9\xE9 \xE0 la date de d\xE9" "but du mod\xE8le. Si vous avez mis "
                   "une date pass\xE9" "e ou aujourd'hui, il ne sera cr\xE9\xE9 qu'au red\xE9marrage de Rivax."),
              wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, dus(7, 0).x));
  racine->Add(note("Tous les param\xE8tres seront copi\xE9s depuis le mod\xE8le du concours (site organisateur, "
                   "URL, lots, r\xE9ponses, commentaires, options) \xE0 l'exception des dates de d\xE9" "but et de fin."),
              wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, dus(7, 0).x));
  m_confirmer = new wxCheckBox(this, IDC_PERIODIQUE_CONFIRMER,
                               ToWx("demander confirmation avant la cr\xE9\x61tion d'une instance"));
  racine->Add(m_confirmer, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, dus(7, 0).x));
  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  auto* valider = new wxButton(this, wxID_OK, "Valider");
  valider->SetDefault();
  boutons->Add(valider, wxSizerFlags().Border(wxRIGHT, dus(6, 0).x));
  auto* annuler = new wxButton(this, wxID_CANCEL, "Annuler");
  boutons->Add(annuler);
  racine->Add(boutons, wxSizerFlags().Right().Border(wxALL, dus(7, 0).x));
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {valider, annuler}, annuler);
  // OnOK does not skip the event, so the toolkit's own handling of wxID_OK does not close the
  // dialog after a refused number.
  Bind(wxEVT_BUTTON, &CTemplateConcPeriodiqueDlg::OnOK, this, wxID_OK);
}

// Fills the controls at each showing, so values set after construction are the ones displayed.
int CTemplateConcPeriodiqueDlg::ShowModal() {
  SetTitle(ToWx("Concours p\xE9riodique [" + std::to_string(m_nIdent) + "]"));
  m_periode->ChangeValue(std::to_string(m_nPeriode));
  m_duree->ChangeValue(std::to_string(m_nDuree));
  m_confirmer->SetValue(m_bConfirmer);
  m_periode->SetFocus();
  return CDialogueModal::ShowModal();
}

bool CTemplateConcPeriodiqueDlg::LireNombre(wxTextCtrl* champ, int& valeur) {
  const std::string texte = FromWx(champ->GetValue());
  char* fin = nullptr;
  const long v = std::strtol(texte.c_str(), &fin, 10);
  // The whole text must be a number: "12a" stops at the a and is refused, as are "", "0" and
  // "1000". A number too long for a long comes back as the largest one and fails the upper bound.
  if (texte.empty() || *fin != '\0' || v < 1 || v > 999) {
    MessageRivax("Entrez un entier compris entre 1 et 999.", wxOK | wxICON_EXCLAMATION, this);
    champ->SetFocus();
    champ->SelectAll();
    return false;
  }
  // Written only on success, and 999 at most fits an int.
  valeur = static_cast<int>(v);
  return true;
}

void CTemplateConcPeriodiqueDlg::OnOK(wxCommandEvent&) {
  int periode = 0, duree = 0;
  // The second field is not read when the first is refused, so one message appears at a time.
  // Working on locals keeps the members unchanged unless both are accepted.
  if (!LireNombre(m_periode, periode) || !LireNombre(m_duree, duree)) return;
  m_nPeriode = periode;
  m_nDuree = duree;
  m_bConfirmer = m_confirmer->GetValue();
  EndModal(wxID_OK);
}

// `texte` is both input and output: it is rewritten only when the dialog is validated, and a false
// return leaves it untouched.
bool EditerParametresPeriodique(std::string& texte, int nIdent, wxWindow* pParent) {
  ParametresPeriodique p = ParametresPeriodique::Lire(texte);
  CTemplateConcPeriodiqueDlg dlg(nIdent, pParent);
  dlg.m_nDuree = p.duree;
  dlg.m_nPeriode = p.periode;
  // Only 1 ticks the box; any other value shows it unticked and is written back as 0.
  dlg.m_bConfirmer = p.confirmer == 1;
  if (dlg.ShowModal() != wxID_OK) return false;
  p.duree = dlg.m_nDuree;
  p.periode = dlg.m_nPeriode;
  p.confirmer = dlg.m_bConfirmer ? 1 : 0;
  texte = p.Ecrire();
  return true;
}
