#pragma once
// Separator lines in the program's lists of choices (a line of hyphens between groups of
// entries): drawn as lines, never a choice, whether the list is opened or the arrow keys
// step through it.
#include <string>

class wxChoice;

namespace rivax {

// An entry made of hyphens alone: a separator line.
bool EstLigneSeparatrice(const std::string& entree);

// The separator lines of `combo` drawn as lines, which its open list and the arrow keys on it
// pass over. `revenir`: a choice that still lands on one (another toolkit than GTK) goes back
// to the entry chosen before, and the window is not told; otherwise the window's own handler
// decides.
void SeparateursInchoisissables(wxChoice* combo, bool revenir = true);

}  // namespace rivax
