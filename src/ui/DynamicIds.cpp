#include "ui/DynamicIds.h"

#include <wx/defs.h>

namespace {

struct PlageIds {
  int premiere;  // first command number of the range
  int nombre;    // how many numbers it holds
  int base;      // toolkit id of its first number
};

// Ranges are laid end to end from 20000, well above wxID_HIGHEST and below the menu
// command numbers of the windows (32768 and up); add new ones after the last.
constexpr int kBaseIds = 20000;
static_assert(kBaseIds > wxID_HIGHEST);
constexpr PlageIds kPlages[] = {
    // Answers of the answers edit's context menu: 4000 + answer number.
    {4000, 2000, kBaseIds},
};

}  // namespace

int WxIdDeCommande(int nCommande) {
  for (const PlageIds& p : kPlages) {
    if (nCommande >= p.premiere && nCommande < p.premiere + p.nombre) return p.base + (nCommande - p.premiere);
  }
  // Never hand out one of the toolkit's own ids.
  if (nCommande >= 4999 && nCommande <= wxID_HIGHEST) return -1;
  return nCommande;
}

int CommandeDeWxId(int nId) {
  for (const PlageIds& p : kPlages) {
    if (nId >= p.base && nId < p.base + p.nombre) return p.premiere + (nId - p.base);
  }
  return nId;
}

int TailleIdsDynamiques(int nPremiere) {
  for (const PlageIds& p : kPlages) {
    if (p.premiere == nPremiere) return p.nombre;
  }
  return 0;
}
