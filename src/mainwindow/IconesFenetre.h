#pragma once
// The main window's icons, drawn by the program itself (no image files): the window icon
// and one small glyph per bitmap button, by the number of the icon they stand for.
#include <wx/bitmap.h>
#include <wx/icon.h>

constexpr int IDR_MAINFRAME = 128;
constexpr int IDI_APROPOS = 254;
constexpr int IDI_SVG = 255;
constexpr int IDI_QUICKBAR = 257;
constexpr int IDI_OPTIONS = 259;
constexpr int IDI_LOTS = 260;
constexpr int IDI_OUTILS = 261;
constexpr int IDI_BASE_PRINCIPALE = 262;
constexpr int IDI_BASE_SECONDAIRE = 263;
// Small glyphs of the detail panel's buttons.
constexpr int IDI_NOTES_SITE = 264;
constexpr int IDI_NOTES_SITE_VIDE = 265;
constexpr int IDI_COMMENTAIRES_SITE = 266;
constexpr int IDI_INFOS_SITE = 267;
constexpr int IDI_PARAM_PERIODIQUE = 268;
// The launch button: launching on or off.
constexpr int IDI_LANCEMENT_ACTIF = 256;
constexpr int IDI_LANCEMENT_INACTIF = 258;
// The identities icon of the detail panel (its menu copies their data).
constexpr int IDI_LOGINS = 269;
// The IP rule of the shown contest's site: no information, no check, check possible, always checked.
constexpr int IDI_IP_INCONNU = 231;
constexpr int IDI_IP_OK = 232;
constexpr int IDI_IP_NON = 233;
constexpr int IDI_IP_ATTENTION = 234;

// The icon of an IP rule (0 none, 1 ok, 2 warning, 3 no); others give no information.
int IconeStatutIP(int statut);

// The glyph of an icon number, `taille` pixels square, on a transparent background.
wxBitmap DessinerIconeRivax(int idIcone, int taille);
// The window icon at the usual sizes.
wxIconBundle IconesApplication();
