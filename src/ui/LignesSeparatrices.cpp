/*
 * Handles the hyphen rows of a choice in two ways. GTK gets a callback that reads a row's text and
 * says whether it is a separator; with `revenir`, a wx handler also restores the last real entry
 * when a separator is chosen anyway. Both rely on EstLigneSeparatrice, so they agree on which rows
 * count.
 */
#include "ui/LignesSeparatrices.h"

#include <memory>

#include <wx/choice.h>

#include "ui/FonctionToolkit.h"
#include "ui/WxText.h"

namespace rivax {

bool EstLigneSeparatrice(const std::string& entree) {
  return !entree.empty() && entree.find_first_not_of('-') == std::string::npos;
}

namespace {

#ifdef __WXGTK__
// GTK asks for each row whether it is a separator (column 0 holds the row's text, UTF-8).
int LigneSeparatrice(void* modele, void* rangee, void*) {
  using Lire = void (*)(void* modele, void* rangee, ...);
  using Liberer = void (*)(void*);
  static const auto lire = FonctionToolkit<Lire>("gtk_tree_model_get");
  static const auto liberer = FonctionToolkit<Liberer>("g_free");
  if (!lire || !liberer) return 0;
  char* texte = nullptr;
  // GTK returns a newly allocated copy of the text, hence the g_free below; -1 ends the argument
  // list.
  lire(modele, rangee, 0, &texte, -1);
  const bool separateur = texte && EstLigneSeparatrice(texte);
  liberer(texte);
  return separateur ? 1 : 0;
}
#endif

}  // namespace

void SeparateursInchoisissables(wxChoice* combo, bool revenir) {
#ifdef __WXGTK__
  using Fonction = int (*)(void*, void*, void*);
  using Definir = void (*)(void* combo, Fonction f, void* donnees, void (*liberer)(void*));
  static const auto definir = FonctionToolkit<Definir>("gtk_combo_box_set_row_separator_func");
  if (definir && combo->GetHandle()) definir(combo->GetHandle(), &LigneSeparatrice, nullptr, nullptr);
#endif
  if (!revenir) return;
  // Shared, so that the value outlives this call and lasts from one event to the next.
  auto precedente = std::make_shared<int>(combo->GetSelection());
  combo->Bind(wxEVT_CHOICE, [combo, precedente](wxCommandEvent& e) {
    const int n = combo->GetSelection();
    if (n != wxNOT_FOUND && EstLigneSeparatrice(FromWx(combo->GetString(static_cast<unsigned>(n))))) {
      // SetSelection sends no event, so this handler is not entered again.
      combo->SetSelection(*precedente);
      return;
    }
    *precedente = n;
    e.Skip();
  });
}

}  // namespace rivax
