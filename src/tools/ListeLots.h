#pragma once
// The prize manager's list without any widget: which prizes pass the check-box filter or
// the text search in each scope, the rows and their column texts, and the sort.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CConcList;
class CLot;

namespace rivax::lots {

// Entries of the filter drop-down. Logins and sites get ranges of their own, so that a
// login id never reaches a site's entry however many logins there are.
constexpr int32_t ID_FILTRE_GROUPE = -1;
inline int32_t IdFiltreEtat(int32_t etat) { return etat + 1; }
inline int32_t IdFiltreType(int32_t type) { return 100 + type; }
inline int32_t IdFiltreCategorie(int32_t index) { return 200 + index; }
inline int32_t IdFiltreSite(int32_t position) { return 400 + position; }  // below 1,000,000
inline int32_t IdFiltreLogin(int32_t idLogin) { return 1000000 + idLogin; }

// Search scopes.
constexpr int PORTEE_BASE = 0;
constexpr int PORTEE_EN_ATTENTE = 1;
constexpr int PORTEE_BASE_ET_ARCHIVE = 2;

constexpr int NB_COLONNES_LOTS = 9;
constexpr int COL_LOT_LOGIN = 5;  // the winning login's name

// A row holds what the numeric sorts need; its texts are made from the prize when drawn,
// so a fill costs no text per row.
struct LigneLot {
  int32_t id = 0;        // number shown (reduced below 1,000,000)
  int32_t idLot = 0;     // the prize's number in its base
  bool archive = false;  // listed from the archive: never edited
  int32_t etat = 0;
  double valeur = 0, revente = 0;
};

// Leading number of a text as a floating value ("12,5" reads 12, "3.5e" reads 3.5).
double LireNombre(const std::string& texte);

// The distinct sites of the prizes then of the contests (case ignored), sorted ignoring case.
std::vector<std::string> SitesDistincts(const CConcList& base);

class CListeLots {
 public:
  CListeLots(const CConcList& courante, std::vector<std::string> libellesCategories);

  // The base listed in scope 2: the archive's prizes (and logins); the current prizes are
  // listed beside them. Not owned; may be null until scope 2 is chosen.
  void SetArchive(const CConcList* archive) { m_archive = archive; }
  void SetPortee(int portee) { m_portee = portee; }
  int GetPortee() const { return m_portee; }
  void SetModeRecherche(bool recherche) { m_modeRecherche = recherche; }
  bool GetModeRecherche() const { return m_modeRecherche; }
  // The text as typed; kept in its comparison form.
  void SetRecherche(const std::string& texte);
  // Ticked entries of the filter drop-down.
  void SetCoches(std::unordered_set<int32_t> coches) { m_coches = std::move(coches); }
  // The site combo's entries, in their order (entry ids 400 + position).
  void SetSites(const std::vector<std::string>& sites);

  bool PasseFiltre(const CLot& lot) const;
  // Rebuilds the rows and sorts them by `colonne` (outside 0-8: by date).
  void Remplir(int colonne);
  void Trier(int colonne);
  // A row for one prize, as it would be listed.
  LigneLot Ligne(const CLot& lot, bool archive) const;
  // Column texts (column 2 is empty: an image), of a prize or of a row's prize (empty
  // when it is gone from its base).
  std::string Texte(const CLot& lot, bool archive, int colonne) const;
  std::string Texte(const LigneLot& ligne, int colonne) const;
  // The prize of a row in the base it was listed from, or null.
  const CLot* LotDeLigne(const LigneLot& ligne) const;

  const std::vector<LigneLot>& Lignes() const { return m_lignes; }
  std::vector<LigneLot>& Lignes() { return m_lignes; }
  // True when the listed source holds at least one prize.
  bool SourceNonVide() const;
  std::string Compteur() const;

 private:
  int32_t IndexCategorie(const std::string& code) const;

  const CConcList& m_courante;
  const CConcList* m_archive = nullptr;
  std::vector<std::string> m_libellesCategories;
  int m_portee = PORTEE_BASE;
  bool m_modeRecherche = false;
  std::string m_recherche;
  std::unordered_set<int32_t> m_coches;
  std::unordered_map<std::string, int32_t> m_positionsSites;  // lower-case site -> position
  std::vector<LigneLot> m_lignes;
  mutable std::unordered_map<std::string, int32_t> m_indexCategories;  // code -> index, made per fill
  mutable std::string m_tampon;  // comparison forms, one buffer for a whole fill
};

}  // namespace rivax::lots
