#pragma once
// The letters of a box's buttons: each button shows a letter of its own, underlined, and
// that letter, with Alt or alone, presses it. The toolkit draws its stock buttons (OK, Oui,
// Non, Annuler...) with its own translation's letter, which may be another button's: the
// buttons here show exactly the letters chosen.
#include <utility>
#include <vector>

#include <wx/string.h>
#include <wx/weakref.h>

class wxButton;
class wxKeyEvent;

namespace rivax {

// The letter of each label (wx labels: "&" marks a letter, "&&" is a plain "&"), upper case,
// chosen in the order given: the letter the label marks when no label before took it, else
// the first initial of its words still free, else its first free letter; 0 when every letter
// of the label is taken. The letters of `prises` (upper case) are taken already.
std::vector<wxChar> ChoisirLettres(const std::vector<wxString>& libelles, const std::vector<wxChar>& prises = {});

// The letter a wx label marks with "&", upper case; 0 for none (or one no key types alone).
wxChar LettreMarquee(const wxString& libelle);

// `libelle` with its marks removed and `lettre` (upper case; 0: none) marked at its first
// place, at the start of a word when one starts with it.
wxString MarquerLettre(const wxString& libelle, wxChar lettre);

class CLettresBoutons {
 public:
  // Gives each button its letter (the first buttons first), none of `prises`, and shows it.
  void Attribuer(const std::vector<wxButton*>& boutons, const std::vector<wxChar>& prises = {});
  // Gives `bouton`, one of the buttons, the label `libelle`; the letters are chosen again
  // (the buttons before it keep theirs). False when it is not one of them.
  bool Renommer(wxButton* bouton, const wxString& libelle);
  // The letter shown by `bouton`, 0 for none.
  wxChar Lettre(const wxButton* bouton) const;
  // A key of a button's letter with Alt (Shift aside), or alone when `seule`, clicks that
  // button. False for any other key.
  bool Repondre(const wxKeyEvent& event, bool seule = true) const;

 private:
  std::vector<std::pair<wxWeakRef<wxButton>, wxChar>> m_lettres;
  std::vector<wxChar> m_prises;
};

}  // namespace rivax
