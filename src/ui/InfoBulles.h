#pragma once
// The tooltips of a window, switched on and off together. GTK keeps a tip on each control,
// so the helper keeps every (control, text) pair and sets or removes the tips itself; a
// text given while the tips are off shows once they are on again.
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

// Widest line of a tip, in pixels at 96 dpi.
inline constexpr int kLargeurMaxBulle = 200;

// Breaks a tip into lines no wider than `largeurMax` as `largeur` measures them, at blanks;
// the text's own line breaks stay, and a word wider than the limit keeps a line to itself.
wxString CouperLignesBulle(const wxString& texte, int largeurMax,
                           const std::function<int(const wxString&)>& largeur);

class CInfoBulles {
 public:
  // The first call switches the tips on or off; later calls change nothing.
  void Init(bool actif);
  bool Cree() const { return m_cree; }

  // Sets or removes every tip at once.
  void Activer(bool actif);
  bool Actif() const { return m_actif; }

  // The tip of a control (cp1252 text, "\n" between lines), replacing the one it had; an
  // empty text removes the control from the helper.
  void Ajouter(wxWindow* w, const std::string& texte);
  // The text the helper keeps for a control, shown or not; "" when it keeps none.
  std::string Texte(const wxWindow* w) const;

  // A line of the control's own put under its text, shown whether the tips are on or off
  // (a combo too narrow for its entry names the entry there). Read again by Rafraichir.
  void SetComplement(wxWindow* w, std::function<wxString()> complement);
  void Rafraichir(wxWindow* w);

 private:
  struct Entree {
    wxWeakRef<wxWindow> fenetre;
    std::string texte;
    std::function<wxString()> complement;
  };
  Entree* Trouver(const wxWindow* w);
  Entree& Obtenir(wxWindow* w);
  void Appliquer(const Entree& e) const;

  std::vector<Entree> m_entrees;
  bool m_cree = false;
  bool m_actif = false;
};
