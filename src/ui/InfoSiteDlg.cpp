/*
 * Shows how many contests and prizes a base holds for one site, above an editable box of notes.
 * The constructor computes the counts once and opens at the size kept in the configuration. OnOK
 * converts the notes to the base's line ends, checks their length, and only then stores them in
 * m_strNotes; cancelling leaves m_strNotes as it was. Both ways out record the window size.
 */
#include "ui/InfoSiteDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "ui/BoutonsDialogue.h"
#include "ui/MessageBoxes.h"
#include "ui/PoigneeTaille.h"
#include "ui/TexteLignes.h"
#include "ui/WxText.h"

namespace {

// Compares without building a lowered copy of each name. The second argument must already be in
// lower case; cp1252 has one byte per character, so different sizes settle the answer at once.
bool MemeNomSansCasse(std::string_view a, const std::string& bMinuscules) {
  if (a.size() != bMinuscules.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ToLowerCp1252(a[i]) != bMinuscules[i]) return false;
  return true;
}

// The edit control separates lines with LF; the base keeps CR LF.
std::string DepuisEdition(const std::string& texte) {
  std::string t;
  t.reserve(texte.size() + texte.size() / 16);
  for (char c : texte) {
    // "a\nb" (3 bytes) becomes "a\r\nb" (4 bytes). The input must hold bare LF, as an existing CR
    // would be doubled.
    if (c == '\n') t += '\r';
    t += c;
  }
  return t;
}

}  // namespace

// Scans the whole list of contests, then the whole list of prizes, ignoring case. One contest and
// no prize give " 1 concours référencé pour ce site" over "aucun lot gagné sur ce site". Without a
// list the result is empty.
std::string InfosSite(const CConcList* pConcList, const std::string& site) {
  if (!pConcList) return {};
  const std::string cherche = ToLowerCp1252(site);
  long nbConcours = 0;
  for (int32_t i = 0; i < pConcList->GetNbConcours(); ++i) {
    const CConcours* c = pConcList->GetPtrConcours(i);
    if (c && MemeNomSansCasse(c->m_site.Vue(), cherche)) ++nbConcours;
  }
  long nbLots = 0;
  for (int32_t i = 0; i < pConcList->GetNbLots(); ++i)
    if (MemeNomSansCasse(pConcList->GetLot(i).m_site, cherche)) ++nbLots;

  std::string texte;
  if (nbConcours == 0) {
    // The literal is cut after \xE9 because the following "f" is a hexadecimal digit and would be
    // read as part of the escape.
    texte = "aucun concours r\xE9" "f\xE9renc\xE9 pour ce site";
  } else {
    texte = " " + std::to_string(nbConcours) + " concours r\xE9" "f\xE9renc\xE9" + (nbConcours >= 2 ? "s" : "") +
            " pour ce site";
  }
  texte += "\n";
  if (nbLots == 0) {
    texte += "aucun lot gagn\xE9 sur ce site";
  } else {
    const char* s = nbLots >= 2 ? "s" : "";
    texte += " " + std::to_string(nbLots) + " lot" + s + " gagn\xE9" + s + " sur ce site";
  }
  return texte;
}

CInfoSiteDlg::CInfoSiteDlg(const std::string& site, const std::string& notes, const CConcList* pConcList,
                           CConfig* pConfig, wxWindow* parent)
    : CDialogueModal(parent, wxID_ANY, ToWx(site), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_strNotes(notes),
      m_strInfos(InfosSite(pConcList, site)),
      m_strSite(site),
      m_pConfig(pConfig ? pConfig : &g_config) {
  m_infos = new wxStaticText(this, IDC_INFOS, ToWx(m_strInfos));
  m_notes = new wxTextCtrl(this, IDC_NOTES, ToWxLignes(notes), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxVSCROLL);
  auto* valider = new wxButton(this, wxID_OK, ToWx("Valider"));
  auto* annuler = new wxButton(this, wxID_CANCEL, ToWx("Annuler"));

  // The info line stays put, the notes grow with the window, the buttons follow its
  // bottom-right corner.
  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  boutons->AddStretchSpacer();
  boutons->Add(valider, wxSizerFlags().Border(wxRIGHT, 6));
  boutons->Add(annuler);
  // Room on the right for the size grip.
  boutons->AddSpacer(CotePoigneeTaille(this));
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(m_infos, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 8));
  racine->Add(m_notes, wxSizerFlags(1).Expand().Border(wxALL, 8));
  racine->Add(boutons, wxSizerFlags().Expand().Border(wxLEFT | wxBOTTOM, 8));
  SetSizer(racine);
  SetMinSize(wxSize(kLargeurMin, kHauteurMin));
  // A saved size below the minimum, such as 0, is raised to it, each dimension on its own.
  SetSize(std::max<int>(m_pConfig->m_notecx, kLargeurMin), std::max<int>(m_pConfig->m_notecy, kHauteurMin));

  // Closing the window by its frame is a cancel: the size is kept all the same.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAnnuler(); }, wxID_CANCEL);
  // The event is not skipped, so this handler alone ends the dialog, with the same result as the
  // cancel button.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnAnnuler(); });
  AjouterPoigneeTaille(this);
  rivax::RangeeBoutons(this, {valider, annuler}, annuler);
}

void CInfoSiteDlg::RetenirTaille() {
  // The outer size is read because the constructor gives it back to SetSize, which also takes the
  // outer size.
  const wxSize taille = GetSize();
  m_pConfig->m_notecx = taille.x;
  m_pConfig->m_notecy = taille.y;
}

void CInfoSiteDlg::OnOK() {
  const std::string notes = DepuisEdition(FromWx(m_notes->GetValue()));
  // The limit applies to the converted text, so each line break counts for two. A limit of 0 means
  // none.
  if (m_longueurMax > 0 && notes.size() > m_longueurMax) {
    MessageRivax("Les notes du site d\xE9passent " + std::to_string(m_longueurMax) +
                     " caract\xE8res : raccourcissez-les avant de valider.",
                 wxOK | wxICON_EXCLAMATION, this);
    // The dialog stays open with the typed text intact, and neither m_strNotes nor the saved size
    // has changed.
    return;
  }
  m_strNotes = notes;
  RetenirTaille();
  EndModal(wxID_OK);
}

void CInfoSiteDlg::OnAnnuler() {
  RetenirTaille();
  EndModal(wxID_CANCEL);
}
