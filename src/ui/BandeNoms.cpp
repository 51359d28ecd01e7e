/*
 * Measures the tallest name with the first label, gives the labels one common height and
 * visibility, and lays the window out again only when a label's minimum size or visibility
 * differed.
 */
#include "ui/BandeNoms.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "ui/NewLabel.h"
#include "ui/PlacementFenetre.h"

namespace rivax {

bool AjusterBandeNoms(wxTopLevelWindow* fenetre, std::span<CNewLabel* const> labels,
                      const std::vector<std::string>& noms, int largeur) {
  if (labels.empty()) return false;
  int hauteur = 0;
  for (const std::string& nom : noms)
    if (!nom.empty()) hauteur = std::max(hauteur, labels[0]->TaillePour(nom).y);
  const wxRect travail = wxDisplay(fenetre).GetClientArea();
  // A work area 1000 pixels high cuts a 700-pixel name to 500.
  hauteur = std::min(hauteur, travail.height / 2);
  bool change = false;
  for (CNewLabel* l : labels) {
    const wxSize voulu(std::max(largeur, l->GetBestSize().x), hauteur);
    if (l->GetMinSize() != voulu) {
      l->SetMinSize(voulu);
      change = true;
    }
    // The height stays 0 when every name is empty, which hides the strip.
    if (l->IsShown() != (hauteur > 0)) {
      l->Show(hauteur > 0);
      change = true;
    }
  }
  if (!change || !fenetre->GetSizer()) return change;
  fenetre->Layout();
  fenetre->GetSizer()->SetSizeHints(fenetre);
  // Grown at the screen's edge: back inside it.
  if (!fenetre->IsShown()) return true;
  // Read after SetSizeHints, which has just fitted the window to its new contents.
  const wxRect r = fenetre->GetRect();
  if (!travail.Contains(r)) fenetre->Move(GarderDansZone(r.GetPosition(), r.GetSize(), travail));
  return true;
}

}  // namespace rivax
