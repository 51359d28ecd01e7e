#pragma once

#include <wx/font.h>

namespace rivax {

// `police` at the largest whole point size whose characters are at most `hauteur` pixels
// high (and, when `largeur` is not 0, at most `largeur` wide), as the screen measures them:
// the size the toolkit's own pixel-size fonts take (wxFont::SetPixelSize), found with fewer
// fonts loaded. The toolkit halves or doubles the size from the default one and then
// bisects, a font lookup for each size it measures (five for the usual heights); here the
// first measure tells the size to try, and the sizes found are kept for the run, so a
// window opened again measures nothing. GUI thread only.
wxFont PolicePixels(wxFont police, int hauteur, int largeur = 0);

}  // namespace rivax
