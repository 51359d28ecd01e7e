#pragma once
// What the quick form decides, without a display: the built-in "infos" macro, the filling
// of a macro for an identity and the contest selected in the main window, the menu of the
// filled values, the button menu, the paging and the reordering of the templates. The
// window (QuickFormDlg.h) holds the widgets and forwards here.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/QuickformTemplate.h"
#include "ui/ModeleMenu.h"

class CConcours;
class CDonneesLogin;

namespace quickform {

constexpr int kNbBoutons = 8;
constexpr int kBoutonInfos = 8;  // the ninth button

// Commands of button i: base + i (the macro buttons 2501 to 2509).
constexpr int ID_MACRO = 2501;
constexpr int ID_DEFINIR = 2521;
constexpr int ID_SUPPRIMER = 2541;
constexpr int ID_GAUCHE = 2561;
constexpr int ID_DROITE = 2581;
constexpr int ID_SERIE_SUIVANTE = 32897;
constexpr int ID_TOUT = 2621;         // "..." of the value menu
constexpr int ID_PREMIERE_VALEUR = 2622;
constexpr int kSeriesMax = 9;         // at most 72 templates are paged through

// The built-in macro of the ninth button, the base's extra fields at its end.
std::string MacroInfos(const std::vector<std::string>& infosSuppl);

// The template shown on button i of `page`; null beyond the stored templates.
const QuickformTemplate* Template(const std::vector<QuickformTemplate>& t, int page, int i);
QuickformTemplate* Template(std::vector<QuickformTemplate>& t, int page, int i);
// The page after `page`: back to the first after the last series or after 72 templates.
int PageSuivante(int page, int qfnbseries);

// A macro filled for an identity and a contest (either may be null): the contest's
// line breaks become {ENTER}, vertical tabs blanks. Empty for an empty macro or without
// an identity.
std::string Expanser(const std::string& macro, const CDonneesLogin* login, const CConcours* concours,
                     int64_t maintenant);

// The menu of a filled macro's values: one item per piece between {ENTER}s (from 2622),
// "*sep*" a separator, and "..." (2621) with the whole text when there are several
// pieces. Empty when no piece holds a value.
struct MenuValeurs {
  ModeleMenu menu;
  std::map<int, std::string> valeurs;  // command -> text copied
};
MenuValeurs ConstruireMenuValeurs(const std::string& remplie);

// Tooltip of a button: the name, or "<vide>".
std::string TexteBouton(const QuickformTemplate* t);
// The right-click menu of button i.
ModeleMenu MenuBouton(const QuickformTemplate* t, int i);
std::string QuestionSuppression(const QuickformTemplate& t);
// Swaps template page + i with its neighbour (sens -1 or +1) within the page.
bool Deplacer(std::vector<QuickformTemplate>& t, int page, int i, int sens);
// The name kept after the editor: "<n>" when left empty.
std::string NomApresEdition(const std::string& nom, int numero);

}  // namespace quickform
