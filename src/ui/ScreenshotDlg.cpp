/*
 * Asks what to do with a screen copy and hands the answer back as a copieecran::Choix. The
 * constructor builds the controls and wraps the question before the window is sized; OnParcourir
 * only fills the path field. When the dialog is validated, TransferDataFromWindow gathers the
 * controls into a local choice, has copieecran::Valider judge it, and stores it in m_choix once
 * accepted. Callers therefore read m_choix after the dialog has ended with wxID_OK.
 */
#include "ui/ScreenshotDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/BoutonsDialogue.h"
#include "ui/DossierDepart.h"
#include "ui/MessageBoxes.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

// The accented literals are cut right after \xE9 because a hex escape swallows the hex digits that
// follow: in one piece, the c of "cran" would be read as part of the character code.
CScreenshotDlg::CScreenshotDlg(wxWindow* pParent)
    : CDialogueModal(pParent, IDD_SCREENSHOT, ToWx("Copie d'\xE9" "cran")) {
  // Laid out by sizers from the controls' own sizes, the question wrapped to the fields'
  // width, so nothing is cut whatever the font.
  const auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  const int marge = dus(7, 0).x;
  constexpr int kIcone = 32;
  auto* icone = new wxStaticBitmap(this, IDC_SCREENSHOT_ICONE, DessinerIconeCopieEcran(kIcone), wxDefaultPosition,
                                   wxSize(kIcone, kIcone));
  auto* question = new wxStaticText(
      this, wxID_ANY,
      ToWx("En cliquant sur le bouton 'Valider', vous demandez \xE0 Rivax de faire une copie d'\xE9"
           "cran ... Que faut-il en faire ensuite ?"));
  m_sauver = new wxCheckBox(this, IDC_SCREENSHOT_SAUVER, ToWx("la sauvegarder :"));
  m_fichier = new wxTextCtrl(this, IDC_SCREENSHOT_FICHIER, wxEmptyString);
  auto* parcourir = new wxButton(this, IDC_SCREENSHOT_PARCOURIR, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  m_envoyer = new wxCheckBox(this, IDC_SCREENSHOT_ENVOYER, ToWx("l'envoyer par mail \xE0 :"));
  m_destinataire = new wxTextCtrl(this, IDC_SCREENSHOT_DESTINATAIRE, wxEmptyString);
  auto* de = new wxStaticText(this, wxID_ANY, ToWx("de la part de :"));
  m_expediteur = new wxTextCtrl(this, IDC_SCREENSHOT_EXPEDITEUR, wxEmptyString);
  auto* objet = new wxStaticText(this, wxID_ANY, ToWx("objet du mail :"));
  m_objet = new wxTextCtrl(this, IDC_SCREENSHOT_OBJET, wxEmptyString);
  // The mail route is not offered from here.
  for (wxWindow* w : {static_cast<wxWindow*>(m_envoyer), static_cast<wxWindow*>(m_destinataire),
                      static_cast<wxWindow*>(m_expediteur), static_cast<wxWindow*>(m_objet)})
    w->Disable();
  auto* valider = new wxButton(this, wxID_OK, ToWx("Valider"));
  auto* annuler = new wxButton(this, wxID_CANCEL, ToWx("Annuler"));
  valider->SetDefault();

  // Two columns, label then field, so the Add calls below must stay in pairs: one cell too many or
  // too few shifts the rest of the form.
  auto* champs = new wxFlexGridSizer(2, dus(3, 4));
  champs->AddGrowableCol(1);
  const wxSizerFlags libelle = wxSizerFlags().CentreVertical();
  const wxSizerFlags champ = wxSizerFlags().Expand().CentreVertical();
  auto* fichier = new wxBoxSizer(wxHORIZONTAL);
  fichier->Add(m_fichier, wxSizerFlags(1).CentreVertical());
  fichier->Add(parcourir, wxSizerFlags().CentreVertical().Border(wxLEFT, dus(3, 0).x));
  champs->Add(m_sauver, libelle);
  champs->Add(fichier, champ);
  champs->Add(m_envoyer, libelle);
  champs->Add(m_destinataire, champ);
  champs->Add(de, libelle);
  champs->Add(m_expediteur, champ);
  champs->Add(objet, libelle);
  champs->Add(m_objet, champ);
  // Fields as wide as the dialog's units make them.
  m_fichier->SetMinSize(wxSize(dus(118, 0).x, -1));
  for (wxTextCtrl* t : {m_destinataire, m_expediteur, m_objet}) t->SetMinSize(wxSize(dus(141, 0).x, -1));
  champs->Layout();
  // The question gets the larger of 192 dialog units and what the fields leave beside the icon.
  // With fields 420 pixels wide, a margin of 12 and 192 units worth 336, that is max(336, 420 - 32
  // - 12) = 376. The wrap comes before SetSizerAndFit, which needs the wrapped height to size the
  // window.
  ReplierEnFrancais(question, std::max(dus(192, 0).x, champs->GetMinSize().x - kIcone - marge));

  auto* haut = new wxBoxSizer(wxHORIZONTAL);
  haut->Add(icone, wxSizerFlags().Border(wxRIGHT, marge));
  haut->Add(question, wxSizerFlags(1));
  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  boutons->Add(valider, wxSizerFlags().Border(wxRIGHT, dus(4, 0).x));
  boutons->Add(annuler);
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(haut, wxSizerFlags().Expand().Border(wxALL, marge));
  racine->Add(champs, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, marge));
  racine->Add(boutons, wxSizerFlags().Right().Border(wxALL, marge));
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {valider, annuler}, annuler);
  parcourir->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); });
}

void CScreenshotDlg::OnParcourir() {
  wxFileDialog choix(this, ToWx("Enregistrer la copie d'\xE9" "cran sous ..."),
                     rivax::DossierDepartFichier(m_fichier->GetValue()), wxEmptyString,
                     ToWx("Fichiers .BMP (*.bmp)|*.bmp;*.BMP"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // A cancelled choice leaves the path field as it was.
  if (rivax::ChoisirSurProprietaire(choix) != wxID_OK) return;
  wxString chemin = choix.GetPath();
  if (chemin.empty()) return;
  // The test ignores case, so "A.BMP" stays as it is, while "copie" becomes "copie.bmp" and
  // "copie.png" becomes "copie.png.bmp".
  if (!chemin.Lower().EndsWith(".bmp")) chemin += ".bmp";  // the default extension
  m_fichier->SetValue(chemin);
}

bool CScreenshotDlg::TransferDataFromWindow() {
  copieecran::Choix choix;
  choix.sauver = m_sauver->GetValue();
  choix.fichier = FromWx(m_fichier->GetValue());
  // The mail controls were created unticked and empty, then disabled, so nothing typed or clicked
  // here changes these four values.
  choix.envoyer = m_envoyer->GetValue();
  choix.destinataire = FromWx(m_destinataire->GetValue());
  choix.expediteur = FromWx(m_expediteur->GetValue());
  choix.objet = FromWx(m_objet->GetValue());
  // An empty message means the choice is accepted.
  const std::string message = copieecran::Valider(choix);
  if (!message.empty()) {
    MessageRivax(message, wxOK | wxICON_INFORMATION, this);
    return false;
  }
  // Stored last, so a refused attempt leaves m_choix with its previous value.
  m_choix = choix;
  return true;
}
