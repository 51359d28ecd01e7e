#pragma once
// What the quickbar decides, without a display: where it opens, what each button shows,
// the messages a contest button sends to the main window, its button menu and the
// reordering of the slots. The window (QuickBarDlg.h) holds the buttons and forwards here.
#include <optional>
#include <string>
#include <vector>

#include "app/QuickbarSlot.h"
#include "ui/ModeleMenu.h"

namespace quickbar {

constexpr int kNbBoutons = 8;

// Commands of button i (0..7): base + i.
constexpr int ID_LANCER = 2501;
constexpr int ID_FENETRE_CONCOURS = 2521;
constexpr int ID_SUPPRIMER = 2541;
constexpr int ID_GAUCHE = 2561;
constexpr int ID_DROITE = 2581;
constexpr int ID_ANTICOOKIES = 2601;
constexpr int ID_PAGE_SUIVANTE = 32897;
constexpr int ID_AIDE = 32851;

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};
struct Taille {
  int l = 0;
  int h = 0;
};
struct Rectangle {
  int x = 0, y = 0, l = 0, h = 0;
};

// A stored position "x;y"; a coordinate off the screen (below 0, or within 40 pixels of
// its right or bottom edge) becomes 0, as does an unreadable one.
Point LireCoordonnees(const std::string& texte, Taille ecran);
// "x;y", as the window stores its position when it closes.
std::string TexteCoordonnees(Point p);

// Where the quickbar opens for the placement option `qbpos` (0 stored position, 1 above the
// main window's top-right corner, 2 at (1, 1), 3 top-right of the screen, 4 bottom-left of
// the work area, 5 bottom-right), the window keeping its size `propre`.
Point Placement(int qbpos, const std::string& qbcoord, Taille propre, Rectangle principale, Taille ecran,
                Rectangle travail);

// Where a window of size `propre` wanted at `voulu` opens so that it leaves the quickbar
// (`quickbar`) uncovered: where wanted when the two do not overlap, else just below the
// quickbar, or just above it when the work area has no room below, or beside it when it has
// neither; always whole inside the work area.
Point APartDeLaQuickbar(Point voulu, Taille propre, Rectangle quickbar, Rectangle travail);

// The first place, from the top of the work area down and from its left, where a window of
// size `propre` lies whole inside the area and covers none of `aEviter` (edges may touch);
// nothing when there is none.
std::optional<Point> PlaceLibre(Taille propre, Rectangle travail, const std::vector<Rectangle>& aEviter);

// A slot holds nothing: its source is below 0.
bool SlotVide(const QuickbarSlot& s);
// The button's tooltip: "<vide>", the site name, or "name - prefix[id]" for a contest.
std::string TexteBouton(const QuickbarSlot& s);

// What a click on a button does.
enum class Action { Rien, Concours, Adresse };
Action ActionDuSlot(const QuickbarSlot& s);
// The texts a contest button sends to the main window, in order: the Flash cookie cleaning
// first when the slot asks for it, then the launch. Empty for any other slot.
std::vector<std::string> MessagesLancement(const QuickbarSlot& s);

// The right-click menu of button i (0..7) of a slot that is not empty.
ModeleMenu MenuBouton(const QuickbarSlot& s, int i);
// The question asked before a slot is emptied.
std::string QuestionSuppression(const QuickbarSlot& s);
void ViderSlot(QuickbarSlot& s);

// Swaps slot page + i with its neighbour on the left (sens -1) or the right (+1), within
// the eight slots of the page; false when there is no neighbour there.
bool Deplacer(std::vector<QuickbarSlot>& slots, int page, int i, int sens);

// The other page: slots 1-8 and 9-16.
inline int PageSuivante(int page) { return 8 - page; }

// The help text of the help button.
extern const char* const kTexteAide;
extern const char* const kSiteInaccessible;

}  // namespace quickbar
