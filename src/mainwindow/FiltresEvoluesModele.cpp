/*
 * Converts between stored filters and the dialog's fields, and keeps the edited list with the
 * position shown. `ChampsDepuisFiltre` and `FiltreDepuisChamps` are inverse passes over `kChamps`,
 * whose order must match `CritereFiltre` because the enum value indexes it. Edits reach the list
 * only through `Sauver`, which writes to the filter at `m_index`, so it has to run before
 * `Afficher`, `Ajouter` or `Supprimer` moves that index. Names take a separate path, `Renommer`.
 */
#include "mainwindow/FiltresEvoluesModele.h"

#include <algorithm>
#include <cstdlib>

#include "app/TextUtils.h"
#include "database/ConcList.h"

namespace {

// The record's field of each combo criterion, in the order of CritereFiltre.
constexpr int32_t CFiltre::*kChamps[NB_CRITERES_COMBO] = {
    &CFiltre::m_typeconc,   &CFiltre::m_supportconc, &CFiltre::m_statut,  &CFiltre::m_termine,
    &CFiltre::m_journalier, &CFiltre::m_prioritaire, &CFiltre::m_special, &CFiltre::m_automatise,
    &CFiltre::m_nouveau,    &CFiltre::m_QS,          &CFiltre::m_ipsite,
};

constexpr size_t Index(CritereFiltre c) { return static_cast<size_t>(c); }

// Any result that is not positive becomes 0, the stored form of an unused criterion, so a ticked
// date box with 0 days is stored as no date criterion.
int32_t JoursSaisis(const std::string& texte) {
  const int64_t n = LireEntier(texte, 0, 999999);
  return n > 0 ? static_cast<int32_t>(n) : 0;
}

}  // namespace

const std::vector<std::string>& ItemsCritere(CritereFiltre c) {
  // Item order is part of the stored format: "blog", at position 1, is stored as 2, so inserting
  // or reordering items changes the meaning of saved filters. The literal is split after \xE9
  // because the "a" that follows is a hex digit and would join the escape.
  static const std::vector<std::string> type = {
      "tirage au sort", "instant gagnant", "commentaire, partage, etc.", "jeu \xE0 score", "cr\xE9" "ation",
      "(autre)"};
  static const std::vector<std::string> support = {"site", "blog", "Facebook", "Twitter", "mail", "(autre)"};
  static const std::vector<std::string> statut = {"\xE0 faire", "fait", "ignor\xE9"};
  static const std::vector<std::string> ouiNon = {"oui", "non"};
  static const std::vector<std::string> ip = {"vert", "orange", "rouge", "inconnu", "tout sauf vert",
                                              "tout sauf rouge"};
  switch (c) {
    case CritereFiltre::Type: return type;
    case CritereFiltre::Support: return support;
    case CritereFiltre::Statut: return statut;
    case CritereFiltre::IPSite: return ip;
    default: return ouiNon;
  }
}

// The text and the two booleans are not set here; they keep what `CFiltre` initialises them to.
CFiltre FiltreVide(const std::string& nom) {
  CFiltre f;
  f.m_nom = nom;
  for (const auto champ : kChamps) f.*champ = 0;
  f.m_login = 0;
  f.m_date = 0;
  return f;
}

std::vector<std::pair<int32_t, std::string>> EntreesLogins(const CConcList& base) {
  std::vector<std::pair<int32_t, std::string>> entrees{{0, "(tous pseudos)"}};
  for (const auto& [id, login] : base.GetLogins()) entrees.emplace_back(id, "pour " + login.m_login);
  return entrees;
}

ChampsFiltre ChampsDepuisFiltre(const CFiltre& f, const std::vector<std::pair<int32_t, std::string>>& logins) {
  ChampsFiltre ch;
  ch.nom = f.m_nom;
  for (size_t i = 0; i < NB_CRITERES_COMBO; ++i) {
    const int32_t v = f.*kChamps[i];
    if (v <= 0) continue;
    ch.coches[i] = true;
    // A value beyond the items (a hand-edited settings file) shows no item.
    const auto nb = static_cast<int32_t>(ItemsCritere(static_cast<CritereFiltre>(i)).size());
    // With the three items of `Statut`, a stored 2 selects position 1, "fait"; a stored 7 leaves
    // the box ticked with -1.
    ch.combos[i] = v <= nb ? v - 1 : -1;
  }
  // The identity only counts along with the status criterion. An id absent from `logins` leaves
  // the position at -1.
  if (ch.coches[Index(CritereFiltre::Statut)]) {
    const int32_t id = std::max(f.m_login, 0);
    for (size_t p = 0; p < logins.size(); ++p)
      if (logins[p].first == id) ch.login = static_cast<int32_t>(p);
  }
  ch.cocheDate = f.m_date > 0;
  ch.jours = std::to_string(std::max(f.m_date, 0));
  ch.cocheTexte = !f.m_texte.empty();
  ch.texte = f.m_texte;
  ch.archive = f.m_archive;
  ch.exclureIPCourante = f.m_exclureIPCourante;
  return ch;
}

void FiltreDepuisChamps(const ChampsFiltre& ch, const std::vector<std::pair<int32_t, std::string>>& logins,
                        CFiltre& f) {
  f.m_nom = ch.nom;
  // A ticked box with no item selected is stored as 0 and comes back unticked, which is why
  // `CompleterCriteresCoches` has to run first to keep it.
  for (size_t i = 0; i < NB_CRITERES_COMBO; ++i)
    f.*kChamps[i] = ch.coches[i] && ch.combos[i] >= 0 ? ch.combos[i] + 1 : 0;
  f.m_login = 0;
  if (ch.coches[Index(CritereFiltre::Statut)] && ch.login >= 0 && ch.login < static_cast<int32_t>(logins.size()))
    f.m_login = logins[static_cast<size_t>(ch.login)].first;
  f.m_date = ch.cocheDate ? JoursSaisis(ch.jours) : 0;
  f.m_texte = ch.cocheTexte ? ch.texte : std::string();
  f.m_archive = ch.archive;
  f.m_exclureIPCourante = ch.exclureIPCourante;
}

// Only gaps are filled; a choice already made is kept. For `Termine` the default position 1 is
// "non", stored as 2.
void CompleterCriteresCoches(ChampsFiltre& ch) {
  for (size_t i = 0; i < NB_CRITERES_COMBO; ++i)
    if (ch.coches[i] && ch.combos[i] < 0) ch.combos[i] = static_cast<CritereFiltre>(i) == CritereFiltre::Termine ? 1 : 0;
  if (ch.coches[Index(CritereFiltre::Statut)] && ch.login < 0) ch.login = 0;
  if (ch.cocheDate && JoursSaisis(ch.jours) == 0) ch.jours = "15";
}

// Names are compared in lower case, as in `Renommer`. With two filters, one of them "<Nouveau 3>",
// a start at 3 gives "<nouveau 4>".
std::string NomNouveauFiltre(const std::vector<CFiltre>& filtres, size_t n) {
  for (;; ++n) {
    const std::string nom = "<nouveau " + std::to_string(n) + ">";
    const std::string cle = ToLowerCp1252(nom);
    if (std::none_of(filtres.begin(), filtres.end(),
                     [&](const CFiltre& f) { return ToLowerCp1252(f.m_nom) == cle; }))
      return nom;
  }
}

CFiltresEvoluesModele::CFiltresEvoluesModele(const std::vector<CFiltre>& filtres, bool modeRecherche,
                                             const CFiltre& recherche)
    : m_modeRecherche(modeRecherche) {
  if (modeRecherche) m_filtres.push_back(recherche.m_nom.empty() ? FiltreVide("<nouveau>") : recherche);
  else if (filtres.empty()) m_filtres.push_back(FiltreVide("<nouveau>"));
  else m_filtres = filtres;
  // Each branch above leaves at least one filter, so position 0 exists.
  m_index = 0;
}

void CFiltresEvoluesModele::Sauver(const ChampsFiltre& champs,
                                   const std::vector<std::pair<int32_t, std::string>>& logins) {
  if (m_index < 0 || m_index >= static_cast<int32_t>(m_filtres.size())) return;
  // The name goes through Renommer: a name another filter holds never gets in.
  CFiltre& f = m_filtres[static_cast<size_t>(m_index)];
  // This must be a copy: `FiltreDepuisChamps` overwrites `f.m_nom` with the text of the name
  // field, and the next line but one restores it.
  const std::string nom = f.m_nom;
  FiltreDepuisChamps(champs, logins, f);
  f.m_nom = nom;
}

void CFiltresEvoluesModele::Afficher(int32_t index) {
  m_index = index >= 0 && index < static_cast<int32_t>(m_filtres.size()) ? index : -1;
}

void CFiltresEvoluesModele::Ajouter() {
  // The number starts at the size plus one, so the first try in a list of two is "<nouveau 3>".
  m_filtres.push_back(FiltreVide(NomNouveauFiltre(m_filtres, m_filtres.size() + 1)));
  m_index = static_cast<int32_t>(m_filtres.size()) - 1;
}

bool CFiltresEvoluesModele::Supprimer() {
  if (m_index < 0) return false;
  m_filtres.erase(m_filtres.begin() + m_index);
  // The following filter slides into the same position, so the index only moves when the last one
  // was removed: from 2 to 1 in a list of three, and from 0 to -1 when the list becomes empty.
  if (m_index >= static_cast<int32_t>(m_filtres.size())) m_index = static_cast<int32_t>(m_filtres.size()) - 1;
  return true;
}

CFiltresEvoluesModele::Renommage CFiltresEvoluesModele::Renommer(const std::string& nom) {
  if (m_index < 0) return Renommage::AucunFiltre;
  const std::string cle = ToLowerCp1252(nom);
  for (size_t i = 0; i < m_filtres.size(); ++i) {
    if (ToLowerCp1252(m_filtres[i].m_nom) != cle) continue;
    if (static_cast<int32_t>(i) != m_index) return Renommage::NomPris;
    // The filter's own name in another case, such as "Blog" for "blog", is not a conflict: the
    // search goes on and the new spelling is stored.
    if (m_filtres[i].m_nom == nom) return Renommage::Inchange;
  }
  m_filtres[static_cast<size_t>(m_index)].m_nom = nom;
  return Renommage::Accepte;
}

CFiltre CFiltresEvoluesModele::FiltreRecherche() const {
  // The list may be empty after `Supprimer`, and `front` on an empty vector is undefined.
  return m_filtres.empty() ? FiltreVide("<nouveau>") : m_filtres.front();
}
