#pragma once
// The interface speaks French whatever the user's locale: the toolkit's own texts (stock
// buttons), the dates of the pickers (dd/mm/yyyy) and the calendars (French month and day
// names, weeks from Monday). Files never follow the locale: numbers stay as the C library
// writes them in the "C" locale.
class wxString;
class wxWindow;

namespace rivax {

// Sets the French interface locale for the whole process; call once at start, before any
// window (the calendars read their names when the first one is made). Quiet when the system
// has no French locale: the toolkit's French texts are loaded all the same. True when the
// French locale was set. LC_NUMERIC is "C" afterwards in every case.
bool InstallerInterfaceFrancaise();

// The same in two steps, for the program's start: the first sets the locale and has the
// toolkit's French catalogue read on a worker; the second, before the first window or box,
// hands the catalogue to the toolkit (waiting for the worker if it has not finished).
bool CommencerInterfaceFrancaise();
void TerminerInterfaceFrancaise();

// Gives the standard buttons of a dialog made by the toolkit (OK, Annuler, Oui, Non,
// Fermer, Appliquer, Aide) their French labels, for the places where no locale could be had.
void LibellesBoutonsFrancais(wxWindow* dialogue);

// The French label of one of those standard button ids; empty for another id.
wxString LibelleBoutonFrancais(int id);

}  // namespace rivax
