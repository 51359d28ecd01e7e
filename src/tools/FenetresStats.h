#pragma once
// What the statistics windows share: their control ids, the statistics icon, the period
// and contest-type combos, the "Copier" / "Fermer" row and the multi-line labels.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/string.h>

class wxChoice;
class wxSizer;
class wxStaticText;
class wxTopLevelWindow;
class wxWindow;

constexpr int IDI_STATISTIQUES = 158;

// Controls shared by the summaries and the contest statistics.
constexpr int IDC_STATS_PERIODE = 1091, IDC_STATS_TYPE = 1098, IDC_STATS_COPIER = 1400;
constexpr int IDC_STATS_POURCENTS1 = 1092, IDC_STATS_NOMBRES1 = 1093, IDC_STATS_NOMBRES2 = 1094,
              IDC_STATS_POURCENTS2 = 1095, IDC_STATS_MONTANTS = 1096, IDC_STATS_UNITES = 1097;
// The line under the figures that says which prizes they count.
constexpr int IDC_STATS_PORTEE = 1399;

// The current time for the windows: `maintenant` when given, else the system clock.
inline int64_t MaintenantStats(const std::function<int64_t()>& maintenant) {
  return maintenant ? maintenant() : static_cast<int64_t>(std::time(nullptr));
}

// A small bar chart, `taille` pixels square, on a transparent background.
wxBitmap DessinerIconeStatistiques(int taille);

// A cp1252 label text for a static: line breaks written "\r\n" or "\r" become "\n", and
// "&" is doubled so that it shows as itself.
wxString TexteEtiquette(const std::string& cp1252);

// A read-only combo of `entrees` (cp1252) with `position` selected. An entry made of hyphens
// alone is a separator line: drawn as a line, passed over by the arrow keys, and never the
// selection (choosing it keeps the entry chosen before).
wxChoice* CreerComboStats(wxWindow* parent, int id, const std::vector<std::string>& entrees, int position);
// The selected entry's text, or `parDefaut` when nothing is selected.
std::string TexteSelection(const wxChoice* combo, const std::string& parDefaut);

// A static for a column of figures: right-aligned, `largeur` pixels wide and as high as
// `lignes` lines, so that its lines stay level with the caption beside it.
wxStaticText* CreerColonneChiffres(wxWindow* parent, int id, int largeur, int lignes);

// The bottom row of `fenetre`, made once its other controls are: "Copier" (IDC_STATS_COPIER)
// copies and leaves the window open; "Fermer" (the OK id), Escape and the close box close it.
wxSizer* CreerBoutonsCopierFermer(wxTopLevelWindow* fenetre);

// The two choices at the top of the prize summaries: "sur la p\xE9riode suivante : " and
// "pour les concours : ", each with its combo.
wxSizer* CreerChoixPeriodeType(wxWindow* parent, wxChoice* periode, wxChoice* type);

// Lays a counting window out: its choices, a rule, the statistics icon beside `blocs`,
// the line `portee` (cp1252, when given) saying what is counted, a rule and the
// "Copier" / "Fermer" row; the window takes the size they need.
void DisposerFenetreStats(wxTopLevelWindow* fenetre, wxSizer* choix, wxSizer* blocs, const char* portee = nullptr);
