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

// The glyph of an icon number, `taille` pixels square, on a transparent background.
wxBitmap DessinerIconeRivax(int idIcone, int taille);
// The window icon at the usual sizes.
wxIconBundle IconesApplication();
