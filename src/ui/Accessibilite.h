#pragma once
// What a screen reader reads of the program's windows, set once for a whole window:
// - a control that shows an icon instead of words (an icon button, a button of a sign alone,
//   an image with a tip) is named by its tip's words;
// - a field (edit, list to choose from, date, number) is linked to the label that names it:
//   the label just before it in its row or column of the layout, or, in a window laid out
//   by hand, the label made just before it;
// - a radio button tells its group from the first time it is read (GTK reads the group of a
//   button it never read as a group that changed, and complains of a missing relation).
class wxString;
class wxWindow;

namespace rivax {

// Applies the above to each top-level window of the program as it shows, from now on (the
// windows made later included). Called once at start-up; later calls change nothing.
void SuivreAccessibilite();

// Applies it now to `fenetre` and every control below it: for controls made after their
// window showed (a panel filled later, a tab made as it first shows).
void RendreAccessible(wxWindow* fenetre);

// A control that shows no words of its own: an image, a button of an icon or of a sign.
bool SansTexte(const wxWindow* controle);

// The name a screen reader reads for `controle` (its tip's text; lines joined).
void NommerPourLecteur(wxWindow* controle, const wxString& nom);

// What a screen reader reads after the name of `controle`, for what it shows now (lines
// joined; empty: nothing), and the kind of control it announces, by ATK's name of the role
// ("chart"), for a control the program draws itself.
void DecrirePourLecteur(wxWindow* controle, const wxString& description);
void RolePourLecteur(wxWindow* controle, const char* role);

}  // namespace rivax
