#pragma once
// The main window's dynamic commands: command numbers computed from an index (a quickbar
// slot, an identity, a column, a view, a named address, an options page), the decoder
// from a number back to its action, and the plain work of those commands.
//
// Every range is bounded so that no number of one range reaches another command: the
// encoder refuses an index past its range's end and the menus offer only what it gives.
// Numbers from 4999 to 5999 reach the toolkit through ui/DynamicIds.h.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/QuickbarSlot.h"
#include "database/Concours.h"
#include "net/AdresseWeb.h"  // AdresseOuvrable: what a menu may open
#include "database/DonneesLogin.h"

enum class ActionDynamique {
  Aucune,
  QuickbarPrendre,     // 4100 + n: slot n takes the selected contest
  QuickbarLancer,      // 4120 + n: runs slot n
  ExporterLogins,      // 4200: every identity to a text file
  InfoLogin,           // 4200 + 20k + j: copies text j of identity k (k-th in the menu)
  CookiesFlash,        // 5190
  CookiesClassiques,   // 5198
  FichiersTemporaires, // 5199
  ExporterNotesSites,  // 5200
  ImporterNotesSites,  // 5201
  Colonne,             // 5300 + i: shows or hides list column i
  ColonnesParDefaut,   // 5317
  TrierColonne,        // 5320 + i: sorts the list by column i, as a click on its header
  AjouterVue,          // 5350
  SupprimerVue,        // 5351
  RenommerVue,         // 5355 + j
  AccederReglement,    // 5397
  CopierReglement,     // 5398
  CopierSite,          // 5399
  CopierReference,     // 5400
  VoirSurSource,       // 5401
  BasculerLancement,   // 5402
  LibresJoue,          // 5600: every free identity to played
  LibresDesactive,     // 5601: every free identity to disabled
  EtatLogin,           // 5603 + 3i + a: identity id i gets state a (0 free, 1 played, 2 disabled)
  UrlNommee,           // 5900 + n: named address n
  PageOptions,         // 6000 + p: options sheet at page p
};

struct CommandeDynamique {
  ActionDynamique action = ActionDynamique::Aucune;
  int index = 0;       // slot, identity, column, view, address or page
  int sousIndex = 0;   // text j of an identity, state a of an identity
  bool operator==(const CommandeDynamique&) const = default;
};

// Limits of the indexed ranges.
constexpr int kNbSlotsQuickbarMenu = 16;
constexpr int kNbTextesParLogin = 20;          // numbers per identity in the identity-data menu
constexpr int kNbLoginsInfosMax = 35;          // identities 0 to 34 stay below 4900
constexpr int kNbChampsSupplMenu = 10;         // extra fields shown per identity
constexpr int kIdLoginEtatMax = 65;            // 5603 + 3 x 65 + 2 = 5800
constexpr int kNbColonnesMenu = 17;
constexpr int kNbVuesMenu = 10;
constexpr int kNbUrlsNommeesMax = 100;         // 5900 to 5999
constexpr int kNbPagesOptionsMax = 21;         // 6000 to 6020

// Fixed numbers of the dynamic table.
constexpr int IDM_QUICKBAR_PRENDRE = 4100;
constexpr int IDM_QUICKBAR_LANCER = 4120;
constexpr int IDM_INFOS_LOGINS = 4200;
constexpr int IDM_COOKIES_FLASH = 5190;
constexpr int IDM_COOKIES_CLASSIQUES = 5198;
constexpr int IDM_FICHIERS_TEMPORAIRES = 5199;
constexpr int IDM_EXPORTER_NOTES_SITES = 5200;
constexpr int IDM_IMPORTER_NOTES_SITES = 5201;
constexpr int IDM_COLONNE_PREMIERE = 5300;
constexpr int IDM_COLONNES_PAR_DEFAUT = 5317;
constexpr int IDM_TRIER_COLONNE = 5320;
constexpr int IDM_AJOUTER_VUE = 5350;
constexpr int IDM_SUPPRIMER_VUE = 5351;
constexpr int IDM_RENOMMER_VUE = 5355;
constexpr int IDM_ACCEDER_REGLEMENT = 5397;
constexpr int IDM_COPIER_REGLEMENT = 5398;
constexpr int IDM_COPIER_SITE = 5399;
constexpr int IDM_COPIER_REFERENCE = 5400;
constexpr int IDM_VOIR_SUR_SOURCE = 5401;
constexpr int IDM_BASCULER_LANCEMENT = 5402;
constexpr int IDM_LIBRES_JOUE = 5600;
constexpr int IDM_LIBRES_DESACTIVE = 5601;
constexpr int IDM_ETAT_LOGIN = 5603;
constexpr int IDM_URL_NOMMEE = 5900;
constexpr int IDM_PAGE_OPTIONS = 6000;

// The number of a dynamic command; -1 when the index lies outside its range (or the
// action has no number).
int IdCommandeDynamique(ActionDynamique action, int index = 0, int sousIndex = 0);
int IdCommandeDynamique(const CommandeDynamique& commande);
// The action behind a number; Aucune for a number no range holds.
CommandeDynamique DecoderCommandeDynamique(int id);

// ---- work of the dynamic commands ------------------------------------------------------

// 4100 + n: slot n (the list grows to hold it) takes contest c: its site as label, its
// key, no address, with the contest window, without the cookie cleaning.
void PrendreDansQuickbar(std::vector<QuickbarSlot>& slots, int n, const CConcours& c);

// 4120 + n: what running a slot does: a contest (id above 0) opens, an address shortcut
// (id -1) opens its address, any other slot asks for an address to keep.
enum class LancementSlot { OuvrirConcours, OuvrirAdresse, DemanderAdresse };
LancementSlot LancementDuSlot(const QuickbarSlot& slot);
// The address the prompt gave, both texts non-empty: the slot becomes that shortcut
// (source 3, id -1), with the contest window, without the cookie cleaning. False and
// nothing changed when a text is empty.
bool DefinirAdresseSlot(QuickbarSlot& slot, const std::string& nom, const std::string& url);

// 5401: the contest on its source site: the site's home page, or the contest's own page
// on the maker's site. Empty for a source without a site.
std::string AdresseSurSource(int32_t source, int32_t ident);

// 5900 + n: the named address `modele` filled for contest c. Each contest value is
// percent-encoded where it lands, so a site name or an answer can never add a parameter
// or change the address's host; identity fields stay as written.
std::string AdresseUrlNommee(const std::string& modele, const CConcours& c, int64_t maintenant);

// 4200: the text of every identity, in ascending id, as written to the export file.
std::string TexteListeLogins(const std::map<int32_t, CDonneesLogin>& logins);

// The postal block of an identity: "nom prénom\r\nadresse\r\ncp ville".
std::string AdresseComplete(const CDonneesLogin& login);

// 5600 / 5601: every identity of the base without a state, or free, becomes played
// (0) or disabled (-2) in c; the count of marked identities follows.
void MarquerLibres(CConcours& c, const std::map<int32_t, CDonneesLogin>& logins, bool joue);

// 5603 + 3i + a: identity i becomes free (-1, a = 0), played (0, a = 1) or disabled
// (-2, a = 2) in c; the count of marked identities follows. False for another a.
bool ChangerEtatLogin(CConcours& c, int32_t idLogin, int action);
