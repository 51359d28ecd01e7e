#pragma once
// The main window's context menus as plain models (ui/ModeleMenu.h), built when a menu
// opens from what the window knows at that moment, and the zones of the window that
// choose which menu a right click opens. No widget here: the window passes rectangles
// and states in, shows the models and routes the chosen number (CommandesDynamiques.h).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/DynUrl.h"
#include "app/QuickbarSlot.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"
#include "mainwindow/RivaxIds.h"
#include "ui/ModeleMenu.h"

// The options page the quickbar menu opens: the one holding the quickbar's options.
constexpr int kPageOptionsQuickbar = 8;

// Names of the two sub-popups of the list menu.
extern const char* const kSousMenuAvancement;
extern const char* const kSousMenuQuickbar;
// Names of the list menu's sub-popups of columns, when the keyboard opens it.
extern const char* const kSousMenuTrierPar;
extern const char* const kSousMenuColonnes;

// ---- zones ---------------------------------------------------------------------------

// A control's window rectangle in screen coordinates; its right and bottom edges are
// x + largeur and y + hauteur, and every edge belongs to it.
struct RectangleEcran {
  int x = 0, y = 0, largeur = 0, hauteur = 0;
  int Droite() const { return x + largeur; }
  int Bas() const { return y + hauteur; }
  bool Contient(int px, int py) const { return px >= x && px <= Droite() && py >= y && py <= Bas(); }
};

// The menus a right click can open, in the order the zones are tried.
enum class MenuContextuel {
  Reference,     // the reference shown, and the strip under the backup button
  NomSite,       // site combo
  Lancement,     // launch button
  TailleZones,   // gap between the prizes and the answers
  Entete,        // list header
  Onglets,       // view tabs
  Liste,         // list rows
  InfosLogins,   // identity icon
  NotesSites,    // site-notes button
  Commentaires,  // comments button
  Filtres,       // filter combo
  Import,        // import button
  Synthese,      // counters
  Nouveautes,    // "NEW" label
  Recherche,     // search button
  Nouveau,       // new-contest button
  Modifier,      // edit/save button
  Outils,        // tools button
  Options,       // options button
  Quickbar,      // quickbar button
  Sauvegarde,    // backup button
  Aide,          // help button
};

// What the zones depend on. A control not shown has no rectangle.
struct EtatZones {
  std::optional<RectangleEcran> boutonSvg;        // 1068
  std::optional<RectangleEcran> titreReference;   // the reference as the detail frame's title shows it
  std::optional<RectangleEcran> iconeIp;          // 1302
  std::optional<RectangleEcran> comboSite;        // 1096
  std::optional<RectangleEcran> boutonLancer;     // 1020
  std::optional<RectangleEcran> editLots;         // 1014
  std::optional<RectangleEcran> editReponses;     // 1017
  std::optional<RectangleEcran> enteteListe;
  std::optional<RectangleEcran> ongletsVues;      // 1341
  std::optional<RectangleEcran> liste;            // 1006, header included
  std::optional<RectangleEcran> iconeLogins;      // 226
  std::optional<RectangleEcran> boutonNotes;      // 1024
  std::optional<RectangleEcran> boutonCommentaires;  // 1376
  std::optional<RectangleEcran> comboFiltre;      // 1031
  std::optional<RectangleEcran> boutonImporter;   // 9
  std::optional<RectangleEcran> compteurs;        // 1010
  std::optional<RectangleEcran> labelNew;         // 1136
  std::optional<RectangleEcran> boutonRecherche;  // 1033
  std::optional<RectangleEcran> boutonNouveau;    // 12
  std::optional<RectangleEcran> boutonModifier;   // 13
  std::optional<RectangleEcran> boutonOutils;     // 1069
  std::optional<RectangleEcran> boutonOptions;    // 11
  std::optional<RectangleEcran> boutonQuickbar;   // 1070
  std::optional<RectangleEcran> boutonAide;       // 1032

  int nbSelection = 0;              // rows selected in the list
  bool selectionDuSiteMaker = false;  // the first selected contest comes from the maker's site
  bool importerActif = false;       // button 9 enabled
  bool etatRecherche = false;       // the filter is the search entry (last entry, or 666)
  bool nouveauActif = false;        // button 12 enabled
};

// Every menu whose zone holds the point (screen coordinates), in the zones' order.
std::vector<MenuContextuel> MenusSousLePoint(const EtatZones& etat, int x, int y);

// ---- the menus -------------------------------------------------------------------------

// Reference strip: copy of the reference; the contest on its source site when that
// source has a home address.
ModeleMenu MenuReference(const std::string& reference, int32_t source);
// Site combo: copy of the site name.
ModeleMenu MenuNomSite(const std::string& site);
// Launch button (one row selected).
ModeleMenu MenuLancement(bool avecReglement, bool lancementActif);
// Gap between prizes and answers: which zone can grow, by the edits' heights.
ModeleMenu MenuTailleZones(int hauteurLots, int hauteurReponses);
// List header: a ticked item per column shown (width 1 or more), then the default layout.
ModeleMenu MenuEntete(const std::array<std::string, 17>& titres, const std::array<int, 17>& largeurs);
// View tabs: add (below ten views), delete (above one), rename each view.
ModeleMenu MenuOnglets(const std::vector<std::string>& nomsVues);

// What the list menu depends on. `concours` is the first selected row's contest.
struct EtatMenuListe {
  const CConcours* concours = nullptr;
  int nbSelection = 0;
  const std::map<int32_t, CDonneesLogin>* logins = nullptr;
  const std::vector<QuickbarSlot>* quickbar = nullptr;
  const std::vector<CDynUrl>* urls = nullptr;
};
ModeleMenu MenuListe(const EtatMenuListe& etat);

// The list's columns, for the keyboard, which never reaches the header: what its clicks and
// its menu do is offered in the list's menu when the keyboard opens it.
struct EtatColonnesListe {
  std::array<std::string, 17> titres;  // by list column
  std::array<int, 17> largeurs{};      // by list column; below 1: hidden
  std::vector<int> ordre;              // the list columns in the header's order
  int colonneTri = -1;                 // the column the list is sorted by; -1: none (a smart sort)
};
// "Trier par": a ticked item per column shown, in the header's order, the sort column
// ticked; each sorts as a click on its header does (the sort column again: the other way).
ModeleMenu MenuTrierPar(const EtatColonnesListe& etat);
// Adds to the list's menu a separator, "Trier par" and "Colonnes" (the header's menu).
void AjouterMenusColonnes(ModeleMenu& menuListe, const EtatColonnesListe& etat);

// The list menu's state sub-popup for contest c (or none), and one identity's state text.
ModeleMenu MenuAvancement(const CConcours* c, const std::map<int32_t, CDonneesLogin>& logins);
std::string TexteEtatLogin(const CConcours& c, const CDonneesLogin& login);

// The sixteen quickbar slots from command number `premier`, a separator between the
// eighth and the ninth.
ModeleMenu MenuSlotsQuickbar(const std::vector<QuickbarSlot>& slots, int premier);
std::string TexteSlotQuickbar(const QuickbarSlot& slot, int n);

// Identity icon: one popup per identity with its data, and the texts the data commands
// copy, by command number.
struct MenuInfosLogins {
  ModeleMenu menu;
  std::map<int, std::string> textes;
};
MenuInfosLogins ConstruireMenuInfosLogins(const std::map<int32_t, CDonneesLogin>& logins);

ModeleMenu MenuNotesSites();
ModeleMenu MenuCommentaires(int nbSelection);
ModeleMenu MenuFiltres();
ModeleMenu MenuImport(bool importM6);
ModeleMenu MenuSynthese();
// "NEW" label: the number of new contests in a second column.
ModeleMenu MenuNouveautes(int nbNouveaux);
ModeleMenu MenuRecherche(bool rechercheDansAffiches);
ModeleMenu MenuNouveau();
// Edit/save button: `sauver` when the button reads "Sauver", `actif` when it is enabled.
ModeleMenu MenuModifier(bool sauver, bool actif);
ModeleMenu MenuOutils();
// Options button: one item per page title of the options sheet.
ModeleMenu MenuOptions(const std::vector<std::string>& titresPages);
ModeleMenu MenuQuickbar(const std::vector<QuickbarSlot>& slots);
// Backup button: the FTP items need both a server and a login.
ModeleMenu MenuSauvegarde(bool ftpConfigure);
ModeleMenu MenuAide();
