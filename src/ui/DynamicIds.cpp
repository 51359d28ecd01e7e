#include "ui/DynamicIds.h"

#include <wx/defs.h>

namespace {

struct PlageIds {
  int premiere;  // first command number of the range
  int nombre;    // how many numbers it holds
  int base;      // toolkit id of its first number
};

// Ranges are laid end to end from 20000, well above wxID_HIGHEST and below 0x7fff;
// add new ones after the last.
constexpr int kBaseIds = 20000;
static_assert(kBaseIds > wxID_HIGHEST);
constexpr int kPremierIdRefuse = 0x7fff;  // first number a menu item cannot have
constexpr PlageIds kPlages[] = {
    // Answers of the answers edit's context menu: 4000 + answer number; the main
    // window's dynamic commands from 4100 (mainwindow/CommandesDynamiques.h).
    {4000, 2000, kBaseIds},
    // Menu command numbers of the windows (32771 and up): the toolkit refuses menu
    // items numbered 0x7fff and above.
    {kPremierIdRefuse, 2000, kBaseIds + 2000},
};

}  // namespace

int WxIdDeCommande(int nCommande) {
  for (const PlageIds& p : kPlages) {
    if (nCommande >= p.premiere && nCommande < p.premiere + p.nombre) return p.base + (nCommande - p.premiere);
  }
  // Never hand out one of the toolkit's own ids.
  if (nCommande >= 4999 && nCommande <= wxID_HIGHEST) return -1;
  if (nCommande >= kPremierIdRefuse) return -1;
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
