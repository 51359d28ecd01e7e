#include "mainwindow/Placement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace rivax {

namespace {
constexpr int32_t kMarge = 40;

// Reads one signed decimal number at `p`, advancing past it; false when there is none.
bool LireNombre(const char*& p, int32_t& n) {
  char* fin = nullptr;
  const long v = std::strtol(p, &fin, 10);
  if (fin == p) return false;
  n = static_cast<int32_t>(std::clamp<long>(v, -1000000, 1000000));
  p = fin;
  return true;
}
}  // namespace

Rect LirePlacement(const std::string& texte) {
  int32_t v[4] = {-1, -1, -1, -1};
  const char* p = texte.c_str();
  for (int i = 0; i < 4; ++i) {
    if (!LireNombre(p, v[i])) {
      for (int j = i; j < 4; ++j) v[j] = -1;
      break;
    }
    if (*p == ';') ++p;
  }
  return Rect{v[0], v[1], v[2], v[3]};
}

std::string EcrirePlacement(const Rect& r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%ld;%ld;%ld;%ld", static_cast<long>(r.x), static_cast<long>(r.y),
                static_cast<long>(r.cx), static_cast<long>(r.cy));
  return buf;
}

Rect CalculerPlacement(const Rect& sauve, const std::vector<Rect>& ecrans, int32_t dualScreen) {
  std::vector<Rect> utilisables;
  if (ecrans.empty()) {
    utilisables.push_back(Rect{0, 0, 1024, 768});
  } else if (ecrans.size() == 1 || dualScreen == 0) {
    utilisables.push_back(ecrans.front());
  } else {
    utilisables = ecrans;
  }
  // The bounding box of the usable monitors: a window may span them.
  Rect zone = utilisables.front();
  for (const Rect& e : utilisables) {
    const int32_t x0 = std::min(zone.x, e.x), y0 = std::min(zone.y, e.y);
    const int32_t x1 = std::max(zone.Droite(), e.Droite()), y1 = std::max(zone.Bas(), e.Bas());
    zone = Rect{x0, y0, x1 - x0, y1 - y0};
  }

  Rect r = sauve;
  if (r.cx < 0 || r.cx > 2 * zone.cx) r.cx = 0;
  if (r.cy < 0 || r.cy > 2 * zone.cy) r.cy = 0;

  // The monitor the window opens on: the one whose reachable part holds its origin.
  const Rect* ecran = nullptr;
  for (const Rect& e : utilisables) {
    if (r.x >= e.x && r.x <= e.Droite() - kMarge && r.y >= e.y && r.y <= e.Bas() - kMarge) {
      ecran = &e;
      break;
    }
  }
  if (!ecran) {
    // Keep what can be kept: a reachable x on some monitor keeps x, y goes to that monitor's top.
    ecran = &utilisables.front();
    bool xGarde = false;
    for (const Rect& e : utilisables) {
      if (r.x >= e.x && r.x <= e.Droite() - kMarge) {
        ecran = &e;
        xGarde = true;
        break;
      }
    }
    if (!xGarde) r.x = ecran->x;
    if (r.y < ecran->y || r.y > ecran->Bas() - kMarge) r.y = ecran->y;
  }
  // Back inside the usable area when it overhangs.
  if (r.x > zone.Droite() - r.cx) r.x = std::max(zone.x, zone.Droite() - r.cx);
  if (r.y > ecran->Bas() - r.cy) r.y = std::max(ecran->y, ecran->Bas() - r.cy);
  return r;
}

Rect PlacementInitial(const Rect& zoneTravail, int32_t largeurMin, int32_t hauteurMin) {
  constexpr int32_t kLargeurMax = 1600, kHauteurMax = 1200;
  const int32_t cx = std::max(largeurMin, std::min(kLargeurMax, zoneTravail.cx * 4 / 5));
  const int32_t cy = std::max(hauteurMin, std::min(kHauteurMax, zoneTravail.cy * 4 / 5));
  // Centred; a work area smaller than the window keeps its top-left corner in view.
  const int32_t x = zoneTravail.x + std::max(0, (zoneTravail.cx - cx) / 2);
  const int32_t y = zoneTravail.y + std::max(0, (zoneTravail.cy - cy) / 2);
  return Rect{x, y, cx, cy};
}

}  // namespace rivax
