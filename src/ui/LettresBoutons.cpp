/*
 * Gives the buttons of a box distinct access letters and presses a button when its letter is
 * typed. Attribuer reads the labels, has ChoisirLettres pick the letters in list order, then marks
 * and shows each label and keeps the button and letter pairs in m_lettres. Renommer, Lettre and
 * Repondre work from those pairs, so they find nothing until Attribuer has run. Letters are
 * compared in the form LettreClavier returns, upper-case A to Z, with 0 for none.
 */
#include "ui/LettresBoutons.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/event.h>

#include "ui/FonctionToolkit.h"

namespace rivax {

namespace {

// Only the letters of the keyboard's rows answer: an accented letter has no key of its own
// on many layouts.
wxChar LettreClavier(wxUniChar c) {
  const wxChar u = wxToupper(static_cast<wxChar>(c.GetValue()));
  return u >= 'A' && u <= 'Z' ? u : 0;
}

// The label's characters without its marks, and the position (in them) of the marked one.
wxString SansMarques(const wxString& libelle, size_t* marque = nullptr) {
  // Only the first mark counts, and a lone "&" at the very end is kept as plain text. "A&&B &Cd"
  // gives "A&B Cd" with the position 4.
  wxString texte;
  if (marque) *marque = wxString::npos;
  for (size_t i = 0; i < libelle.size(); ++i) {
    if (libelle[i] == '&' && i + 1 < libelle.size()) {
      ++i;
      if (libelle[i] != '&' && marque && *marque == wxString::npos) *marque = texte.size();
    }
    texte += libelle[i];
  }
  return texte;
}

bool DebutDeMot(const wxString& texte, size_t i) {
  // Any character that is not a letter or digit ends a word, so in "l'avis" the "a" starts one.
  return i == 0 || !wxIsalnum(texte[i - 1]);
}

// The label as GTK writes it: "_" before the underlined letter, "__" for a plain "_".
wxString LibelleGtk(const wxString& libelle) {
  wxString gtk;
  for (size_t i = 0; i < libelle.size(); ++i) {
    if (libelle[i] == '&' && i + 1 < libelle.size()) {
      ++i;
      // For example "&Tout_voir && fin" becomes "_Tout__voir & fin".
      gtk += libelle[i] == '&' ? wxString("&") : wxString('_') + libelle[i];
    } else if (libelle[i] == '_') {
      gtk += "__";
    } else {
      gtk += libelle[i];
    }
  }
  return gtk;
}

// Shows `libelle` on the button as written, its mark underlined: a stock button of the
// toolkit would show the toolkit's own text and letter instead.
void AfficherLibelle(wxButton* bouton, const wxString& libelle) {
  bouton->SetLabel(libelle);
#ifdef __WXGTK__
  using Stock = void (*)(void* bouton, int oui);
  using Souligne = void (*)(void* bouton, int oui);
  using Libelle = void (*)(void* bouton, const char* texte);
  static const auto stock = FonctionToolkit<Stock>("gtk_button_set_use_stock");
  static const auto souligne = FonctionToolkit<Souligne>("gtk_button_set_use_underline");
  static const auto texte = FonctionToolkit<Libelle>("gtk_button_set_label");
  // Without these GTK calls or a native widget, the label set through wx above stays as it is.
  if (!stock || !souligne || !texte || !bouton->GetHandle()) return;
  // Stock use goes off before the text is set, so that GTK takes the text as a label and not as
  // the name of a stock item.
  stock(bouton->GetHandle(), 0);
  souligne(bouton->GetHandle(), 1);
  texte(bouton->GetHandle(), LibelleGtk(libelle).utf8_str());
  // The text was changed behind the toolkit's back, so the size it had cached may no longer fit.
  bouton->InvalidateBestSize();
#endif
}

}  // namespace

// One entry is pushed for each label, 0 included, so the result can be read by the labels' own
// indexes. For "&Ouvrir", "&Oui", "OK" with nothing taken: O goes to the first; the second finds O
// taken both as mark and as initial and gets U; the third gets K.
std::vector<wxChar> ChoisirLettres(const std::vector<wxString>& libelles, const std::vector<wxChar>& prises) {
  std::vector<wxChar> lettres;
  const auto libre = [&lettres, &prises](wxChar c) {
    return c != 0 && std::find(lettres.begin(), lettres.end(), c) == lettres.end() &&
           std::find(prises.begin(), prises.end(), c) == prises.end();
  };
  for (const wxString& libelle : libelles) {
    size_t marque = wxString::npos;
    const wxString texte = SansMarques(libelle, &marque);
    wxChar choisie = 0;
    if (marque != wxString::npos && libre(LettreClavier(texte[marque]))) choisie = LettreClavier(texte[marque]);
    for (size_t i = 0; i < texte.size() && !choisie; ++i)
      if (DebutDeMot(texte, i) && libre(LettreClavier(texte[i]))) choisie = LettreClavier(texte[i]);
    for (size_t i = 0; i < texte.size() && !choisie; ++i)
      if (libre(LettreClavier(texte[i]))) choisie = LettreClavier(texte[i]);
    lettres.push_back(choisie);
  }
  return lettres;
}

wxChar LettreMarquee(const wxString& libelle) {
  size_t marque = wxString::npos;
  const wxString texte = SansMarques(libelle, &marque);
  return marque == wxString::npos ? 0 : LettreClavier(texte[marque]);
}

wxString MarquerLettre(const wxString& libelle, wxChar lettre) {
  const wxString texte = SansMarques(libelle);
  size_t place = wxString::npos;
  // The first occurrence is held only until a word starting with the letter turns up: for T, "Fait
  // avec tout" gives "Fait avec &tout", not "Fai&t avec tout". With 0 the loop does not run and no
  // mark is set.
  for (size_t i = 0; i < texte.size() && lettre; ++i) {
    if (LettreClavier(texte[i]) != lettre) continue;
    if (DebutDeMot(texte, i)) {
      place = i;
      break;
    }
    if (place == wxString::npos) place = i;
  }
  wxString resultat;
  for (size_t i = 0; i < texte.size(); ++i) {
    if (i == place) resultat += '&';
    resultat += texte[i];
    // SansMarques reduced "&&" to "&"; it is doubled again so that the result is still a valid wx
    // label.
    if (texte[i] == '&') resultat += '&';
  }
  return resultat;
}

void CLettresBoutons::Attribuer(const std::vector<wxButton*>& boutons, const std::vector<wxChar>& prises) {
  std::vector<wxString> libelles;
  // These labels carry the marks of an earlier call, which is how a button tends to keep its
  // letter when the choice is made again.
  for (const wxButton* b : boutons) libelles.push_back(b->GetLabel());
  const std::vector<wxChar> lettres = ChoisirLettres(libelles, prises);
  m_prises = prises;
  m_lettres.clear();
  for (size_t i = 0; i < boutons.size(); ++i) {
    AfficherLibelle(boutons[i], MarquerLettre(libelles[i], lettres[i]));
    m_lettres.emplace_back(boutons[i], lettres[i]);
  }
}

bool CLettresBoutons::Renommer(wxButton* bouton, const wxString& libelle) {
  // The live buttons are gathered in a list of their own because Attribuer clears m_lettres.
  // Destroyed ones, whose weak reference is null, drop out here.
  std::vector<wxButton*> boutons;
  bool trouve = false;
  for (const auto& [b, lettre] : m_lettres) {
    if (!b) continue;
    boutons.push_back(b.get());
    trouve = trouve || b.get() == bouton;
  }
  if (!trouve) return false;
  // The new label brings its own letter: its old mark goes.
  bouton->SetLabel(MarquerLettre(libelle, 0));
  Attribuer(boutons, m_prises);
  return true;
}

wxChar CLettresBoutons::Lettre(const wxButton* bouton) const {
  for (const auto& [b, lettre] : m_lettres)
    if (b && b.get() == bouton) return lettre;
  return 0;
}

bool CLettresBoutons::Repondre(const wxKeyEvent& event, bool seule) const {
  // Shift is ignored, but the rest must match exactly: Ctrl+Alt with a letter is not answered.
  const int modificateurs = event.GetModifiers() & ~wxMOD_SHIFT;
  if (modificateurs != wxMOD_ALT && !(seule && modificateurs == wxMOD_NONE)) return false;
  const wxChar touche = event.GetUnicodeKey() != WXK_NONE ? LettreClavier(event.GetUnicodeKey()) : 0;
  if (!touche) return false;
  for (const auto& [b, lettre] : m_lettres) {
    wxButton* bouton = b.get();
    // A button of a tab not shown is out of reach.
    if (!bouton || lettre != touche || !bouton->IsShownOnScreen() || !bouton->IsEnabled()) continue;
    wxCommandEvent clic(wxEVT_BUTTON, bouton->GetId());
    clic.SetEventObject(bouton);
    bouton->GetEventHandler()->ProcessEvent(clic);
    // Return at once: the click's handler may have called Renommer, which rebuilds the list this
    // loop runs over.
    return true;
  }
  return false;
}

}  // namespace rivax
