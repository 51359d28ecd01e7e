#include "ui/ScreenshotDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

CScreenshotDlg::CScreenshotDlg(wxWindow* pParent)
    : CDialogueModal(pParent, IDD_SCREENSHOT, ToWx("Copie d'\xE9" "cran")) {
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  const auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetClientSize(dus(230, 119));
  constexpr int kIcone = 32;
  new wxStaticBitmap(this, IDC_SCREENSHOT_ICONE, DessinerIconeCopieEcran(kIcone), du(7, 7), wxSize(kIcone, kIcone));
  new wxStaticText(this, wxID_ANY,
                   ToWx("En cliquant sur le bouton 'Valider', vous demandez \xE0 Rivax de faire une copie d'\xE9"
                        "cran ... Que faut-il en faire ensuite ?"),
                   du(31, 7), dus(192, 24));
  m_sauver = new wxCheckBox(this, IDC_SCREENSHOT_SAUVER, ToWx("la sauvegarder :"), du(7, 37), dus(72, 10));
  m_fichier = new wxTextCtrl(this, IDC_SCREENSHOT_FICHIER, wxEmptyString, du(82, 35), dus(118, 12));
  auto* parcourir = new wxButton(this, IDC_SCREENSHOT_PARCOURIR, "...", du(203, 35), dus(20, 12));
  m_envoyer = new wxCheckBox(this, IDC_SCREENSHOT_ENVOYER, ToWx("l'envoyer par mail \xE0 :"), du(7, 53), dus(72, 10));
  m_destinataire = new wxTextCtrl(this, IDC_SCREENSHOT_DESTINATAIRE, wxEmptyString, du(82, 51), dus(141, 12));
  new wxStaticText(this, wxID_ANY, ToWx("de la part de :"), du(7, 69), dus(72, 8));
  m_expediteur = new wxTextCtrl(this, IDC_SCREENSHOT_EXPEDITEUR, wxEmptyString, du(82, 67), dus(141, 12));
  new wxStaticText(this, wxID_ANY, ToWx("objet du mail :"), du(7, 85), dus(72, 8));
  m_objet = new wxTextCtrl(this, IDC_SCREENSHOT_OBJET, wxEmptyString, du(82, 83), dus(141, 12));
  // The mail route is not offered from here.
  for (wxWindow* w : {static_cast<wxWindow*>(m_envoyer), static_cast<wxWindow*>(m_destinataire),
                      static_cast<wxWindow*>(m_expediteur), static_cast<wxWindow*>(m_objet)})
    w->Disable();
  auto* valider = new wxButton(this, wxID_OK, ToWx("Valider"), du(119, 101), dus(50, 14));
  new wxButton(this, wxID_CANCEL, ToWx("Annuler"), du(173, 101), dus(50, 14));
  valider->SetDefault();
  // Labels wider in this font than in the layout's units push the fields to the right.
  int libelles = 0;
  for (wxWindow* w : GetChildren())
    if (w->GetPosition().x < du(31, 0).x && w->GetPosition().y > du(0, 30).y)
      libelles = std::max(libelles, w->GetPosition().x + w->GetBestSize().x);
  const int decalage = libelles + du(3, 0).x - du(82, 0).x;
  if (decalage > 0) {
    for (wxWindow* w : GetChildren())
      if (w->GetPosition().x >= du(82, 0).x) w->Move(w->GetPosition() + wxPoint(decalage, 0));
    SetClientSize(GetClientSize() + wxSize(decalage, 0));
  }
  parcourir->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); });
}

void CScreenshotDlg::OnParcourir() {
  wxFileDialog choix(this, ToWx("Enregistrer la copie d'\xE9" "cran sous ..."), wxEmptyString, wxEmptyString,
                     ToWx("Fichiers .BMP (*.bmp)|*.bmp;*.BMP"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (choix.ShowModal() != wxID_OK) return;
  wxString chemin = choix.GetPath();
  if (chemin.empty()) return;
  if (!chemin.Lower().EndsWith(".bmp")) chemin += ".bmp";  // the default extension
  m_fichier->SetValue(chemin);
}

bool CScreenshotDlg::TransferDataFromWindow() {
  copieecran::Choix choix;
  choix.sauver = m_sauver->GetValue();
  choix.fichier = FromWx(m_fichier->GetValue());
  choix.envoyer = m_envoyer->GetValue();
  choix.destinataire = FromWx(m_destinataire->GetValue());
  choix.expediteur = FromWx(m_expediteur->GetValue());
  choix.objet = FromWx(m_objet->GetValue());
  const std::string message = copieecran::Valider(choix);
  if (!message.empty()) {
    MessageRivax(message, wxOK | wxICON_INFORMATION, this);
    return false;
  }
  m_choix = choix;
  return true;
}
