#pragma once
// The notepad's pages inside one text: "title|%|text" pages joined by "|#|". The rules of
// the page menu live here; a title or text that would split differently is refused.
#include <string>
#include <vector>

struct PageBlocNotes {
  std::string titre;
  std::string texte;
  bool operator==(const PageBlocNotes&) const = default;
};

std::vector<PageBlocNotes> DecouperBlocNotes(const std::string& texte);
std::string JoindreBlocNotes(const std::vector<PageBlocNotes>& pages);

class CBlocNotes {
 public:
  static constexpr size_t kMaxPages = 6;
  static constexpr size_t kLongueurTitre = 19;

  explicit CBlocNotes(const std::string& texte) : m_pages(DecouperBlocNotes(texte)) {}

  const std::vector<PageBlocNotes>& Pages() const { return m_pages; }
  size_t PageAffichee() const { return m_affichee; }
  // The text a tab shows: the title's first 19 characters.
  std::string TexteOnglet(size_t page) const { return m_pages[page].titre.substr(0, kLongueurTitre); }

  bool AjoutPossible() const { return m_pages.size() < kMaxPages; }
  bool SuppressionPossible() const { return m_pages.size() > 1; }

  // Stores the edit's text into the page shown, then shows page n (when valid).
  void ChangerPage(size_t n, const std::string& texteEdit);
  // Appends "page N" and shows it; false when full.
  bool Ajouter(const std::string& texteEdit);
  // Removes the last page; when it was shown, the new last page is. False with one page.
  bool SupprimerDerniere();
  // Renames page i with the name's first 19 characters. An empty name changes nothing and
  // returns an empty message; a name holding a separator is refused with a French message.
  std::string Renommer(size_t i, const std::string& nom);
  // Stores the edit's text into the page shown and gives the notepad text; a page text
  // holding "|#|" is refused with a French message naming the page (nothing changes).
  bool Sauver(const std::string& texteEdit, std::string& resultat, std::string& erreur);

 private:
  std::vector<PageBlocNotes> m_pages;
  size_t m_affichee = 0;
};
