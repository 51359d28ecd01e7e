#pragma once
// The strip of names under a row of buttons (the quickbar's and the quick form's): one
// turned label under each button, every label as tall as the longest name the row holds on
// any of its pages, so that the window keeps its size while the user pages through them.
#include <span>
#include <string>
#include <vector>

class CNewLabel;
class wxTopLevelWindow;

namespace rivax {

// Sizes `labels` (children of `fenetre`) for `noms`, every name of every page (empty ones
// count for nothing): each label at least `largeur` wide and as tall as the longest name,
// within half the work area of the window's monitor; no strip at all, the labels hidden,
// while no name is given. Only when that changes a label is `fenetre` sized around its
// contents again and, when shown, brought back inside the work area if it grew past its
// edge. Whether anything changed.
bool AjusterBandeNoms(wxTopLevelWindow* fenetre, std::span<CNewLabel* const> labels,
                      const std::vector<std::string>& noms, int largeur);

}  // namespace rivax
