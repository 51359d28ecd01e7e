#pragma once
// The tips of the main window's controls: their string ids and texts (cp1252).
#include <array>
#include <string>

constexpr int IDS_BULLE_SVG = 32844;
constexpr int IDS_BULLE_APROPOS = 32845;
constexpr int IDS_BULLE_OPTIONS = 32846;
constexpr int IDS_BULLE_LOTS = 32847;
constexpr int IDS_BULLE_OUTILS = 32849;
constexpr int IDS_BULLE_QUICKBAR = 32850;
constexpr int IDS_BULLE_INFOS_SITE = 32851;
constexpr int IDS_BULLE_IMPORTER = 32852;
constexpr int IDS_BULLE_RECHERCHER = 32853;
constexpr int IDS_BULLE_FILTRE = 32854;
constexpr int IDS_BULLE_FERMER = 32855;
constexpr int IDS_BULLE_NOTES_SITE = 32856;
constexpr int IDS_BULLE_LANCER = 32858;
constexpr int IDS_BULLE_CHANGER_BASE = 32859;
constexpr int IDS_BULLE_HOP = 32867;
constexpr int IDS_BULLE_COMMENTAIRES_SITE = 32868;
constexpr int IDS_BULLE_ICONE_IP = 32869;

// The text of a tip's string id; "" for an id that is not a tip's.
std::string TexteBulle(int idChaine);

// Each control of the main window (top row and detail panel) that has a tip, and the string
// id of its text.
struct BulleControle {
  int controle;
  int chaine;
};
extern const std::array<BulleControle, 18> kBullesFenetre;
