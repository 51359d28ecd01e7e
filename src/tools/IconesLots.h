#pragma once
// The prize manager's pictures, drawn by the program: the glyphs of its icon buttons and
// one small image per prize state for the list, and the filter drop-down's folders.
#include <wx/bitmap.h>

class wxImageList;

constexpr int IDI_LOTS_RESUME_SITES = 264;  // per-site summaries
constexpr int IDI_LOTS_GRAPHES = 272;       // charts
constexpr int IDI_LOTS_RESUME = 274;        // summaries
constexpr int IDI_LOTS_RECHERCHE = 275;     // search toggle, filter mode ("RECHU")
constexpr int IDI_LOTS_EXPORT = 276;        // CSV export
constexpr int IDI_LOTS_FILTRE = 277;        // search toggle, search mode ("FILTRU")

// The glyph of one of the ids above, `taille` pixels square, on a transparent background.
wxBitmap DessinerIconeLots(int idIcone, int taille);
// Image of a prize state (0 to 5), 16 pixels square.
wxBitmap DessinerEtatLot(int etat);
// The six state images, in state order.
wxImageList* CreerImagesEtats();
// The filter drop-down's images, 18 pixels square: an open group, a closed group, an entry.
wxImageList* CreerImagesFiltre();
