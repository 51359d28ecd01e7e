/*
 * Builds the pieces the statistics windows have in common and assembles them. A window first
 * creates its combos and figure blocks, then hands them to DisposerFenetreStats, which adds the
 * icon, the rules and the button row and fits the window. Nothing is kept between calls: the
 * controls belong to their parent window, and the sizers to the window once they are attached, so
 * callers delete none of them.
 */
#include "tools/FenetresStats.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "ui/BoutonsDialogue.h"
#include "ui/LignesSeparatrices.h"
#include "ui/WxText.h"

wxBitmap DessinerIconeStatistiques(int taille) {
  wxImage image(taille, taille);
  image.InitAlpha();
  // InitAlpha leaves the pixels opaque; alpha 0 makes the background transparent until the bars
  // are drawn.
  std::fill_n(image.GetAlpha(), static_cast<size_t>(taille) * static_cast<size_t>(taille), 0);
  wxBitmap bitmap(image);
  {
    // The inner block ends the drawing before the bitmap is returned: the graphics context is
    // destroyed first, then the memory DC, which releases the bitmap.
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) {
      const double t = taille;
      // Three bars of growing height on an axis.
      const wxColour couleurs[3] = {wxColour(60, 130, 200), wxColour(230, 150, 20), wxColour(60, 160, 80)};
      const double hauteurs[3] = {0.35, 0.6, 0.85};
      const double largeur = t * 0.22;
      gc->SetPen(wxPen(wxColour(40, 40, 40)));
      for (int i = 0; i < 3; ++i) {
        const double x = t * 0.12 + i * (largeur + t * 0.06);
        const double h = t * hauteurs[i];
        gc->SetBrush(wxBrush(couleurs[i]));
        // y grows downwards, so each bar starts at the axis minus its height. At 32 pixels the
        // tallest is 27.2 high and runs from 2.24 to 29.44.
        gc->DrawRectangle(x, t * 0.92 - h, largeur, h);
      }
      gc->StrokeLine(t * 0.05, t * 0.92, t * 0.95, t * 0.92);
    }
  }
  return bitmap;
}

wxString TexteEtiquette(const std::string& cp1252) {
  std::string s;
  s.reserve(cp1252.size());
  for (size_t i = 0; i < cp1252.size(); ++i) {
    if (cp1252[i] == '\r') {
      s += '\n';
      // Skips the "\n" of a pair so that "\r\n" gives one break; a lone "\n" is copied as it is.
      if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
    } else if (cp1252[i] == '&') {
      s += "&&";  // a site named "A & B" is shown whole, not as a mnemonic
    } else {
      s += cp1252[i];
    }
  }
  return ToWx(s);
}

wxChoice* CreerComboStats(wxWindow* parent, int id, const std::vector<std::string>& entrees, int position) {
  auto* combo = new wxChoice(parent, id);
  for (const std::string& e : entrees) combo->Append(ToWx(e));
  combo->SetSelection(position);
  rivax::SeparateursInchoisissables(combo);
  return combo;
}

std::string TexteSelection(const wxChoice* combo, const std::string& parDefaut) {
  const int n = combo->GetSelection();
  if (n == wxNOT_FOUND) return parDefaut;
  const std::string texte = FromWx(combo->GetString(static_cast<unsigned>(n)));
  // An entry with an empty text counts as no choice.
  return texte.empty() ? parDefaut : texte;
}

wxStaticText* CreerColonneChiffres(wxWindow* parent, int id, int largeur, int lignes) {
  // Stacks `lignes` zeros to measure the height in the control's own font; below 1 it still
  // measures one line.
  wxString mesure = "0";
  for (int i = 1; i < lignes; ++i) mesure += "\n0";
  auto* s = new wxStaticText(parent, id, mesure, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  // The height must be taken before the label is emptied; wxST_NO_AUTORESIZE then keeps later
  // labels from resizing the control.
  s->SetMinSize(wxSize(largeur, s->GetBestSize().GetHeight()));
  s->SetLabel(wxEmptyString);
  return s;
}

wxSizer* CreerBoutonsCopierFermer(wxTopLevelWindow* fenetre) {
  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  // This spacer and the one after the buttons share the free width, which centres the pair.
  boutons->AddStretchSpacer();
  auto* copier = new wxButton(fenetre, IDC_STATS_COPIER, ToWx("Copier"));
  boutons->Add(copier, wxSizerFlags().Border(wxRIGHT, 8));
  auto* fermer = new wxButton(fenetre, wxID_OK, ToWx("Fermer"));
  fermer->SetDefault();
  boutons->Add(fermer);
  boutons->AddStretchSpacer();
  rivax::RangeeBoutons(fenetre, {copier, fermer}, fermer);
  return boutons;
}

wxSizer* CreerChoixPeriodeType(wxWindow* parent, wxChoice* periode, wxChoice* type) {
  auto* choix = new wxFlexGridSizer(2, 6, 8);
  choix->Add(new wxStaticText(parent, wxID_ANY, ToWx("sur la p\xE9riode suivante : ")), wxSizerFlags().CentreVertical());
  choix->Add(periode, wxSizerFlags().Expand());
  choix->Add(new wxStaticText(parent, wxID_ANY, ToWx("pour les concours : ")), wxSizerFlags().CentreVertical());
  choix->Add(type, wxSizerFlags().Expand());
  // Extra width goes to the combos, not to their captions.
  choix->AddGrowableCol(1);
  return choix;
}

void DisposerFenetreStats(wxTopLevelWindow* fenetre, wxSizer* choix, wxSizer* blocs, const char* portee) {
  auto* corps = new wxBoxSizer(wxHORIZONTAL);
  corps->Add(new wxStaticBitmap(fenetre, IDI_STATISTIQUES, DessinerIconeStatistiques(32)),
             wxSizerFlags().Top().Border(wxRIGHT, 12));
  corps->Add(blocs, wxSizerFlags(1).Expand());

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(choix, wxSizerFlags().Expand().Border(wxALL, 10));
  racine->Add(new wxStaticLine(fenetre), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));
  racine->Add(corps, wxSizerFlags(1).Expand().Border(wxALL, 10));
  // A null `portee` leaves the line out altogether.
  if (portee != nullptr)
    racine->Add(new wxStaticText(fenetre, IDC_STATS_PORTEE, TexteEtiquette(portee)),
                wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
  racine->Add(new wxStaticLine(fenetre), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));
  // The buttons are created last because Tab follows the order of creation, so they come after the
  // window's other controls.
  racine->Add(CreerBoutonsCopierFermer(fenetre), wxSizerFlags().Expand().Border(wxALL, 10));
  // Also sets the fitted size as the window's minimum.
  fenetre->SetSizerAndFit(racine);
}
