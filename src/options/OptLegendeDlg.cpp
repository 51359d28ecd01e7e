/*
 * Shows the icon memo as one drawn picture, a link to the address given by the model, and the
 * tooltip check box. DessinerLegende paints the model's legends into a bitmap when the constructor
 * runs, so the picture does not change afterwards. The check box alone carries data, moved between
 * window and model by the two Transfer methods.
 */
#include "options/OptLegendeDlg.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "mainwindow/ImagesListe.h"
#include "options/OptionsCookiesIds.h"
#include "ui/HyperLink.h"
#include "ui/WxText.h"

wxBitmap COptLegendeDlg::DessinerLegende(const wxFont& police) {
  const auto& legendes = COptLegendeModele::Legendes();
  const int colonnes = 2, marge = 8, pas = TAILLE_IMAGE_LISTE + 6;
  // Rounds up so that a last, incomplete column still gets its rows: 17 legends in 2 columns give
  // (17 + 1) / 2 = 9 rows.
  const int lignes = (static_cast<int>(legendes.size()) + colonnes - 1) / colonnes;
  int largeurTexte = 0;
  {
    wxMemoryDC mesure;
    mesure.SetFont(police);
    for (const auto& l : legendes) largeurTexte = std::max(largeurTexte, mesure.GetTextExtent(ToWx(l.texte)).x);
  }
  const int colonne = TAILLE_IMAGE_LISTE + 6 + largeurTexte + 16;
  wxBitmap bmp(2 * marge + colonnes * colonne, 2 * marge + lignes * pas, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetFont(police);
  dc.SetTextForeground(*wxBLACK);
  for (size_t i = 0; i < legendes.size(); ++i) {
    // Fills down each column first: with 9 rows, entry 8 ends column 0 and entry 9 starts column 1
    // at row 0.
    const int x = marge + static_cast<int>(i) / lignes * colonne, y = marge + static_cast<int>(i) % lignes * pas;
    dc.DrawBitmap(wxBitmap(ImageListe(legendes[i].image)), x, y, true);
    const wxString texte = ToWx(legendes[i].texte);
    dc.DrawText(texte, x + TAILLE_IMAGE_LISTE + 6, y + (TAILLE_IMAGE_LISTE - dc.GetTextExtent(texte).y) / 2);
  }
  // Releases the bitmap from the DC before it is returned, as a bitmap should not be used
  // elsewhere while still selected.
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

COptLegendeDlg::COptLegendeDlg(wxWindow* parent, COptLegendeModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(new wxStaticBitmap(this, IDC_OPTL_IMAGE, DessinerLegende(GetFont())), wxSizerFlags().Border(wxALL, 8));
  auto* lien = new CHyperLink(this, IDC_OPTL_LIEN, "cliquez ici pour acc\xE9" "der au site officiel de Rivax",
                              m_m.AdresseSite());
  lien->SetUnderline(true);
  lien->SetVisited(false);
  racine->Add(lien, wxSizerFlags().Border(wxALL, 8));
  m_tips = new wxCheckBox(this, IDC_OPTL_TIPS, ToWx("activer l'affichage des tooltips"));
  racine->Add(m_tips, wxSizerFlags().Border(wxALL, 8));
  SetSizer(racine);
}

bool COptLegendeDlg::TransferDataToWindow() {
  m_tips->SetValue(m_m.m_activTips);
  return true;
}

bool COptLegendeDlg::TransferDataFromWindow() {
  m_m.m_activTips = m_tips->GetValue();
  return true;
}
