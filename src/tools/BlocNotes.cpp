/*
 * Splits one notepad string into titled pages, applies the page commands to them in memory and
 * joins them back. Typing in the edit goes unseen here, so the caller hands over the edit's
 * current text when it changes page, adds one or saves. The index of the page shown must stay
 * valid, which is why there is at least one page at any time.
 */
#include "tools/BlocNotes.h"

namespace {
constexpr const char* kPage = "|#|";
constexpr const char* kTitre = "|%|";

std::string TitreParDefaut(size_t numero) { return "page " + std::to_string(numero); }
}  // namespace

// An empty text still gives one page. "a|%|x|#|y" gives {a, x} and {page 2, y}: a page without a
// title mark is named after its position.
std::vector<PageBlocNotes> DecouperBlocNotes(const std::string& texte) {
  std::vector<PageBlocNotes> pages;
  size_t debut = 0;
  while (true) {
    size_t fin = texte.find(kPage, debut);
    const bool derniere = fin == std::string::npos;
    if (derniere) fin = texte.size();
    const size_t titre = texte.find(kTitre, debut);
    PageBlocNotes p;
    // The title mark must end before this page does; one found further on belongs to a later page.
    if (titre != std::string::npos && titre + 3 <= fin) {
      p.titre = texte.substr(debut, titre - debut);
      p.texte = texte.substr(titre + 3, fin - titre - 3);
    } else {
      p.titre = TitreParDefaut(pages.size() + 1);
      p.texte = texte.substr(debut, fin - debut);
    }
    pages.push_back(std::move(p));
    if (derniere) break;
    debut = fin + 3;
  }
  return pages;
}

std::string JoindreBlocNotes(const std::vector<PageBlocNotes>& pages) {
  std::string texte;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) texte += kPage;
    texte += pages[i].titre + kTitre + pages[i].texte;
  }
  return texte;
}

void CBlocNotes::ChangerPage(size_t n, const std::string& texteEdit) {
  if (n >= m_pages.size()) return;
  m_pages[m_affichee].texte = texteEdit;
  m_affichee = n;
}

bool CBlocNotes::Ajouter(const std::string& texteEdit) {
  if (!AjoutPossible()) return false;
  m_pages[m_affichee].texte = texteEdit;
  m_pages.push_back({TitreParDefaut(m_pages.size() + 1), ""});
  m_affichee = m_pages.size() - 1;
  return true;
}

bool CBlocNotes::SupprimerDerniere() {
  if (!SuppressionPossible()) return false;
  m_pages.pop_back();
  // With two pages and the second shown, the index 1 falls outside the remaining page and becomes
  // 0.
  if (m_affichee >= m_pages.size()) m_affichee = m_pages.size() - 1;
  return true;
}

std::string CBlocNotes::Renommer(size_t i, const std::string& nom) {
  if (i >= m_pages.size() || nom.empty()) return {};
  // The cut comes before the check, so a separator past the 19th character is dropped rather than
  // refused.
  const std::string titre = nom.substr(0, kLongueurTitre);
  if (titre.find(kTitre) != std::string::npos || titre.find(kPage) != std::string::npos)
    return "Le titre d'une page ne peut pas contenir \"|%|\" ni \"|#|\".";
  m_pages[i].titre = titre;
  return {};
}

bool CBlocNotes::Sauver(const std::string& texteEdit, std::string& resultat, std::string& erreur) {
  std::vector<PageBlocNotes> pages = m_pages;
  pages[m_affichee].texte = texteEdit;
  for (const PageBlocNotes& p : pages) {
    // "|%|" is allowed in a text, because splitting takes the first one of a page, which ends its
    // title.
    if (p.texte.find(kPage) != std::string::npos) {
      erreur = "La page '" + p.titre + "' contient \"|#|\", qui s\xE9pare les pages du bloc-notes.\n\n"
               "Veuillez retirer ces caract\xE8res avant de sauver.";
      // Even a refused save keeps the typed text in the page shown.
      m_pages[m_affichee].texte = texteEdit;
      return false;
    }
  }
  m_pages = std::move(pages);
  resultat = JoindreBlocNotes(m_pages);
  return true;
}
