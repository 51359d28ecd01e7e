/*
 * Keeps one entry per control and works out its tooltip from two parts: a text that follows the
 * on/off switch and an optional line that does not. Changes of text, line or switch go through
 * Appliquer, which rebuilds the tip from the entry. Controls are held by weak reference, so an
 * entry can outlive its window; Activer clears such entries out.
 */
#include "ui/InfoBulles.h"

#include <algorithm>

#include <wx/settings.h>
#include <wx/tokenzr.h>
#include <wx/tooltip.h>

#include "ui/Accessibilite.h"
#include "ui/WxText.h"

wxString CouperLignesBulle(const wxString& texte, int largeurMax,
                           const std::function<int(const wxString&)>& largeur) {
  wxString resultat;
  // The '\0' argument turns off wxSplit's escape character, so backslashes in the text stay as
  // they are.
  const wxArrayString paragraphes = wxSplit(texte, '\n', '\0');
  for (size_t p = 0; p < paragraphes.size(); ++p) {
    if (p > 0) resultat += '\n';
    const wxArrayString mots = wxSplit(paragraphes[p], ' ', '\0');
    wxString ligne;
    for (size_t m = 0; m < mots.size(); ++m) {
      if (m == 0) {
        ligne = mots[m];
        continue;
      }
      const wxString essai = ligne + ' ' + mots[m];
      // Greedy filling: with a limit of 10 and a width of 1 per character, "un deux trois" keeps
      // "un deux" (7), since adding "trois" makes 13, and "trois" starts the next line.
      if (largeur(essai) <= largeurMax) {
        ligne = essai;
      } else {
        resultat += ligne + '\n';
        ligne = mots[m];
      }
    }
    resultat += ligne;
  }
  return resultat;
}

void CInfoBulles::Init(bool actif) {
  if (m_cree) return;
  m_cree = true;
  Activer(actif);
}

void CInfoBulles::Activer(bool actif) {
  m_actif = actif;
  // Controls destroyed meanwhile are forgotten.
  std::erase_if(m_entrees, [](const Entree& e) { return !e.fenetre; });
  for (const Entree& e : m_entrees) Appliquer(e);
}

void CInfoBulles::Ajouter(wxWindow* w, const std::string& texte) {
  if (!w) return;
  Entree& e = Obtenir(w);
  e.texte = texte;
  Appliquer(e);
  // A control of an icon is read by its tip's words, the tips on or off.
  if (rivax::SansTexte(w) && !texte.empty()) rivax::NommerPourLecteur(w, ToWx(texte));
  // Must stay last: the erase invalidates the reference e, and Appliquer needs the entry to take
  // the tip off. An entry with a complement is kept, because its line is still shown.
  if (texte.empty() && !e.complement) std::erase_if(m_entrees, [w](const Entree& x) { return x.fenetre == w; });
}

std::string CInfoBulles::Texte(const wxWindow* w) const {
  for (const Entree& e : m_entrees)
    if (e.fenetre && e.fenetre.get() == w) return e.texte;
  return {};
}

void CInfoBulles::SetComplement(wxWindow* w, std::function<wxString()> complement) {
  if (!w) return;
  Entree& e = Obtenir(w);
  e.complement = std::move(complement);
  Appliquer(e);
}

void CInfoBulles::Rafraichir(wxWindow* w) {
  if (Entree* e = Trouver(w)) Appliquer(*e);
}

CInfoBulles::Entree* CInfoBulles::Trouver(const wxWindow* w) {
  // The test for a live window keeps a null argument from matching the entry of a destroyed
  // control.
  for (Entree& e : m_entrees)
    if (e.fenetre && e.fenetre.get() == w) return &e;
  return nullptr;
}

CInfoBulles::Entree& CInfoBulles::Obtenir(wxWindow* w) {
  if (Entree* e = Trouver(w)) return *e;
  // Adding may move the whole vector, so a reference obtained earlier must not be used after this.
  m_entrees.push_back(Entree{w, {}, {}});
  return m_entrees.back();
}

void CInfoBulles::Appliquer(const Entree& e) const {
  wxWindow* w = e.fenetre.get();
  if (!w) return;
  wxString bulle;
  if (m_actif && !e.texte.empty()) {
    // Measured with the font the tips are drawn in.
    const wxFont police = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bulle = CouperLignesBulle(ToWx(e.texte), w->FromDIP(kLargeurMaxBulle), [w, &police](const wxString& s) {
      int x = 0, y = 0;
      w->GetTextExtent(s, &x, &y, nullptr, nullptr, &police);
      return x;
    });
  }
  // The control's own line is data the user reads whole: it is not broken.
  if (e.complement) {
    const wxString ligne = e.complement();
    if (!ligne.empty()) bulle += (bulle.empty() ? "" : "\n") + ligne;
  }
  if (bulle.empty()) {
    if (w->GetToolTip()) w->UnsetToolTip();
  } else if (w->GetToolTipText() != bulle) {
    w->SetToolTip(bulle);
  }
}
