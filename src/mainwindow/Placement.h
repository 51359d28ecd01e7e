#pragma once
// Where the main window opens: the placement saved at closing ("x;y;cx;cy"), pulled
// back onto the monitors that really exist so that a window saved on a screen since
// removed, or with absurd sizes, still opens where the user can reach it.
#include <cstdint>
#include <string>
#include <vector>

namespace rivax {

struct Rect {
  int32_t x = 0, y = 0, cx = 0, cy = 0;
  int32_t Droite() const { return x + cx; }
  int32_t Bas() const { return y + cy; }
  bool Contient(int32_t px, int32_t py) const { return px >= x && px < Droite() && py >= y && py < Bas(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// "x;y;cx;cy" as saved; missing or unreadable numbers read as -1 (no placement).
Rect LirePlacement(const std::string& texte);
std::string EcrirePlacement(const Rect& r);

// The rectangle the window gets. `ecrans` lists the monitors, the primary first.
// `dualScreen` 0 keeps the window on the primary monitor; 1 or 2 (a second screen on
// the left or right) lets it use every monitor. A width or height of 0 in the result
// means "the minimum size". The origin must leave at least 40 pixels of the window on
// a monitor; a window larger than twice the usable area gets the minimum size; a window
// that overhangs the usable area's right or bottom edge is moved back inside.
Rect CalculerPlacement(const Rect& sauve, const std::vector<Rect>& ecrans, int32_t dualScreen);

// True when nothing was saved yet (a first start): no width and no height.
inline bool PlacementAbsent(const Rect& sauve) { return sauve.cx < 0 && sauve.cy < 0; }

// A first start's placement in the primary monitor's work area: about 80% of it, no
// larger than 1600 x 1200, never smaller than the minimum size, centred.
Rect PlacementInitial(const Rect& zoneTravail, int32_t largeurMin, int32_t hauteurMin);

}  // namespace rivax
