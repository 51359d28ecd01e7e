/*
 * Builds the prize manager's rows from the current base and, in scope 2, the archive. Remplir
 * walks the prizes, keeps those that PasseFiltre accepts, turns each into a light row and ends
 * with Trier. A row carries numbers only: its texts are looked up again in its base through
 * LotDeLigne, so a prize deleted since the fill gives an empty text. The scope, search, ticks and
 * sites have to be set before Remplir, since changing them does not touch the rows already made.
 */
#include "tools/ListeLots.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "platform/Jours.h"
#include "tools/LibellesLots.h"
#include "tools/StatsLots.h"

namespace rivax::lots {

namespace {

// Bytes are compared unsigned, so accented cp1252 letters come after the ASCII ones instead of
// before them. When one name begins the other, the shorter comes first.
int ComparerNomsSansCasse(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(ToLowerCp1252(a[i]));
    const unsigned char y = static_cast<unsigned char>(ToLowerCp1252(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A negative date is shown as date 0.
std::string DateListe(int64_t date) { return rivax::JourAffiche(date < 0 ? 0 : date).Texte(); }

}  // namespace

// Reads digit by digit, so the result does not depend on the locale's decimal sign. " -3.25 E"
// gives 3 + 2 x 0.1 + 5 x 0.01, then the sign: -3.25. A text with no leading number gives 0.
double LireNombre(const std::string& texte) {
  size_t i = 0;
  while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
  bool negatif = false;
  if (i < texte.size() && (texte[i] == '-' || texte[i] == '+')) negatif = texte[i++] == '-';
  double v = 0;
  for (; i < texte.size() && texte[i] >= '0' && texte[i] <= '9'; ++i) v = v * 10 + (texte[i] - '0');
  if (i < texte.size() && texte[i] == '.') {
    double poids = 0.1;
    for (++i; i < texte.size() && texte[i] >= '0' && texte[i] <= '9'; ++i, poids /= 10) v += (texte[i] - '0') * poids;
  }
  return negatif ? -v : v;
}

std::vector<std::string> SitesDistincts(const CConcList& base) {
  std::vector<std::string> sites;
  std::unordered_set<std::string> vus;
  // The lower-case form only detects duplicates: the list keeps the first spelling met, and prizes
  // are read before contests.
  auto ajouter = [&](const std::string& site) {
    if (vus.insert(ToLowerCp1252(site)).second) sites.push_back(site);
  };
  for (int32_t i = 0; i < base.GetNbLots(); ++i)
    if (const CLot* lot = base.GetPtrLot(i)) ajouter(lot->m_site);
  for (int32_t i = 0; i < base.GetNbConcours(); ++i)
    if (const CConcours* c = base.GetPtrConcours(i)) ajouter(c->m_site.str());
  std::stable_sort(sites.begin(), sites.end(),
                   [](const std::string& a, const std::string& b) { return ComparerNomsSansCasse(a, b) < 0; });
  return sites;
}

CListeLots::CListeLots(const CConcList& courante, std::vector<std::string> libellesCategories)
    : m_courante(courante), m_libellesCategories(std::move(libellesCategories)) {}

// Prepared the same way as the fields in PasseFiltre; the two calls must keep the same options or
// matches would be missed.
void CListeLots::SetRecherche(const std::string& texte) { m_recherche = PreparerTexte(texte, true); }

void CListeLots::SetSites(const std::vector<std::string>& sites) {
  m_positionsSites.clear();
  // emplace keeps the first position when two sites differ only by case.
  for (size_t p = 0; p < sites.size(); ++p) m_positionsSites.emplace(ToLowerCp1252(sites[p]), static_cast<int32_t>(p));
}

bool CListeLots::PasseFiltre(const CLot& lot) const {
  // A search ignores the ticks altogether. Each field is tested by itself, so a match cannot run
  // from one field into the next, and an empty search lets every prize through.
  if (m_modeRecherche) {
    if (m_recherche.empty()) return true;
    for (const std::string* champ : {&lot.m_categorie, &lot.m_site, &lot.m_description}) {
      m_tampon.clear();
      AppendPreparerTexte(*champ, true, m_tampon);
      if (m_tampon.find(m_recherche) != std::string::npos) return true;
    }
    return false;
  }
  auto coche = [&](int32_t id) { return m_coches.count(id) != 0; };
  // Type, state and category must all be ticked for the prize to pass.
  if (!coche(IdFiltreType(lot.m_typeConc)) || !coche(IdFiltreEtat(lot.m_etat)) ||
      !coche(IdFiltreCategorie(IndexCategorie(lot.m_categorie))))
    return false;
  // A prize without a login (id 0 or less) has no entry to tick, so this test is skipped for it.
  if (lot.m_idLogin > 0 && !coche(IdFiltreLogin(lot.m_idLogin))) return false;
  m_tampon.assign(lot.m_site);
  for (char& c : m_tampon) c = ToLowerCp1252(c);
  auto site = m_positionsSites.find(m_tampon);
  // A site absent from the combo has no box either: its prizes pass rather than vanish with no way
  // to bring them back.
  return site == m_positionsSites.end() || coche(IdFiltreSite(site->second));
}

// Looks each code up in the base once and keeps the answer until the next Remplir empties the
// cache. The stored index has been through PositionAffichee, so 14 is kept as 13.
int32_t CListeLots::IndexCategorie(const std::string& code) const {
  auto it = m_indexCategories.find(code);
  if (it == m_indexCategories.end())
    it = m_indexCategories.emplace(code, PositionAffichee(m_courante.GetIndexCategorie(code))).first;
  return it->second;
}

LigneLot CListeLots::Ligne(const CLot& lot, bool archive) const {
  LigneLot l;
  l.idLot = lot.m_id;
  // Numbers wrap after 999,999: 1,000,000 shows as 1 and 1,999,998 as 999,999. `idLot` keeps the
  // full number, which lookups need. Texte repeats this formula for column 0, so both must change
  // together.
  l.id = lot.m_id > 999999 ? (lot.m_id - 1) % 999999 + 1 : lot.m_id;
  l.archive = archive;
  l.etat = lot.m_etat;
  l.valeur = LireNombre(lot.m_valeur);
  l.revente = LireNombre(lot.m_revente);
  return l;
}

std::string CListeLots::Texte(const CLot& lot, bool archive, int colonne) const {
  switch (colonne) {
    case 0: return std::to_string(lot.m_id > 999999 ? (lot.m_id - 1) % 999999 + 1 : lot.m_id);
    case 1: return DateListe(lot.m_date);
    case 3: return lot.m_site;
    case 4: {
      const int32_t cat = IndexCategorie(lot.m_categorie);
      return cat >= 0 && static_cast<size_t>(cat) < m_libellesCategories.size() ? m_libellesCategories[cat] : std::string();
    }
    case 5: {
      // The login's name, from the archive for its own rows when it knows the login.
      const auto* logins = &m_courante.GetLogins();
      // An archived prize whose login the archive lacks falls back on the current base's logins.
      if (archive && m_archive != nullptr && m_archive->ExistsLogin(lot.m_idLogin)) logins = &m_archive->GetLogins();
      auto login = logins->find(lot.m_idLogin);
      return login != logins->end() ? login->second.m_login : std::string();
    }
    case 6: return lot.m_description;
    case 7: return lot.m_valeur;
    case 8: return lot.m_revente;
    default: return {};
  }
}

const CLot* CListeLots::LotDeLigne(const LigneLot& ligne) const {
  if (ligne.archive) return m_archive != nullptr ? m_archive->GetPtrLotParId(ligne.idLot) : nullptr;
  return m_courante.GetPtrLotParId(ligne.idLot);
}

std::string CListeLots::Texte(const LigneLot& ligne, int colonne) const {
  const CLot* lot = LotDeLigne(ligne);
  return lot != nullptr ? Texte(*lot, ligne.archive, colonne) : std::string();
}

// Looks at the bases before any filter, so it can be true while the list has no rows.
bool CListeLots::SourceNonVide() const {
  if (m_portee == PORTEE_BASE_ET_ARCHIVE && m_archive != nullptr && m_archive->GetNbLots() > 0) return true;
  return m_courante.GetNbLots() > 0;
}

void CListeLots::Remplir(int colonne) {
  m_lignes.clear();
  m_indexCategories.clear();  // the base's categories may have changed since the last fill
  auto parcourir = [&](const CConcList& base, bool archive) {
    for (int32_t i = 0; i < base.GetNbLots(); ++i) {
      const CLot* lot = base.GetPtrLot(i);
      if (lot == nullptr || (m_portee == PORTEE_EN_ATTENTE && lot->m_etat != LOT_EN_ATTENTE)) continue;
      if (PasseFiltre(*lot)) m_lignes.push_back(Ligne(*lot, archive));
    }
  };
  // An upper bound, since the filter can only drop rows.
  m_lignes.reserve(static_cast<size_t>(m_courante.GetNbLots()) +
                   (m_portee == PORTEE_BASE_ET_ARCHIVE && m_archive != nullptr ? m_archive->GetNbLots() : 0));
  // Scope 2 lists every prize of both bases, also a current prize whose number the archive holds.
  if (m_portee == PORTEE_BASE_ET_ARCHIVE && m_archive != nullptr) parcourir(*m_archive, true);
  // The archive goes first because the rows are reversed next: archive A1, A2 and current C1, C2
  // end as C2, C1, A2, A1. The stable sort keeps that order among equal rows.
  parcourir(m_courante, false);
  // Each row went in at the top: the last prize first.
  std::reverse(m_lignes.begin(), m_lignes.end());
  Trier(colonne);
}

void CListeLots::Trier(int colonne) {
  if (colonne < 0 || colonne >= NB_COLONNES_LOTS) colonne = 1;
  // The rows' order is sorted as indexes, each column by its own value (three-way, so the
  // order is consistent whatever the values), then the rows are moved once into place.
  const size_t n = m_lignes.size();
  std::vector<uint32_t> ordre(n);
  std::iota(ordre.begin(), ordre.end(), 0u);
  const std::vector<LigneLot>& l = m_lignes;
  // Being stable, a sort leaves equal rows in their previous order: sorting by site, then by
  // state, keeps the sites in order within each state.
  auto trier = [&ordre](auto avant) { std::stable_sort(ordre.begin(), ordre.end(), avant); };
  switch (colonne) {
    // Compares the number shown, so prize 1,000,000 is placed as 1.
    case 0: trier([&l](uint32_t a, uint32_t b) { return l[b].id < l[a].id; }); break;
    case 1: {
      // The date as listed, latest first; a row whose prize is gone sorts as an empty text.
      std::vector<std::string> cles(n);
      for (size_t i = 0; i < n; ++i) cles[i] = Texte(l[i], 1);
      trier([&cles](uint32_t a, uint32_t b) { return cles[b] < cles[a]; });
      break;
    }
    case 2: trier([&l](uint32_t a, uint32_t b) { return l[a].etat < l[b].etat; }); break;
    // Compares the parsed amounts, highest first: 100 comes before 20, which a text comparison
    // would reverse.
    case 7: trier([&l](uint32_t a, uint32_t b) { return l[b].valeur < l[a].valeur; }); break;
    case 8: trier([&l](uint32_t a, uint32_t b) { return l[b].revente < l[a].revente; }); break;
    default: {
      // Texts ignoring case: each row's key made once, then compared byte-wise (unsigned).
      std::vector<std::string> cles(n);
      for (size_t i = 0; i < n; ++i) cles[i] = ToLowerCp1252(Texte(l[i], colonne));
      trier([&cles](uint32_t a, uint32_t b) { return cles[a] < cles[b]; });
      break;
    }
  }
  std::vector<LigneLot> triees;
  triees.reserve(n);
  // `l` refers to m_lignes, so the rows may move only once sorting is over. `ordre` holds each
  // index once, so no row is taken twice.
  for (uint32_t i : ordre) triees.push_back(std::move(m_lignes[i]));
  m_lignes = std::move(triees);
}

// The rows count the expenses with the prizes, where the summaries leave them out: the
// line says how many of the rows are expenses when some are.
std::string CListeLots::Compteur() const {
  size_t depenses = 0;
  // A row whose prize is gone still counts as listed but not as an expense.
  for (const LigneLot& ligne : m_lignes)
    if (const CLot* lot = LotDeLigne(ligne); lot != nullptr && EstDepense(*lot)) ++depenses;
  char texte[128];
  std::snprintf(texte, sizeof texte, "  %zu lots affich\xE9s sur %d", m_lignes.size(), m_courante.GetNbLots());
  std::string t = texte;
  if (depenses > 0) {
    std::snprintf(texte, sizeof texte, " (dont %zu d\xE9pense%s)", depenses, depenses > 1 ? "s" : "");
    t += texte;
  }
  return t;
}

}  // namespace rivax::lots
