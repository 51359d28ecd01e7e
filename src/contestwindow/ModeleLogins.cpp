/*
 * Keeps the rows in one vector sorted by name, and the states and data strings in two maps keyed
 * by login id. AjouterLogin fills all three, while ChangerEtat moves the stored state on and
 * rewrites the row's texts. The other row setters and the bulk commands change texts alone, and
 * EtatRetour and NbLibres read those texts, not the stored states. The answer and daily flags
 * shape the texts as they are written, so they have to be set before logins are added.
 */
#include "contestwindow/ModeleLogins.h"

#include <algorithm>

#include "app/TextUtils.h"

// Bytes are compared as unsigned because char may be signed, which would put accented letters
// before "a". As it is, \xE9 (233) sorts after "z" (122).
bool NomAvant(const std::string& a, const std::string& b) {
  const std::string la = ToLowerCp1252(a), lb = ToLowerCp1252(b);
  return std::lexicographical_compare(la.begin(), la.end(), lb.begin(), lb.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The answer and daily flags survive; the next logins are written with them.
void CModeleLogins::Vider() {
  m_lignes.clear();
  m_etats.clear();
  m_infos.clear();
}

// The first arrival wins: a repeated id changes nothing. With the answer column on, state 3 gives
// "a jou\xE9" and "3", or "automatis\xE9" and "?" when automated. States below -2 show as
// disabled, yet the received value is stored unchanged.
void CModeleLogins::AjouterLogin(int32_t id, int32_t etat, const std::string& nom, bool automatise) {
  if (Connu(id)) return;
  LigneLogin ligne{id, nom, {}, {}};
  if (etat >= 0) {
    ligne.statut = automatise ? statut::kAutomatise : statut::kAJoue;
    ligne.reponse = !m_bQS ? "-" : automatise ? "?" : std::to_string(etat);
  } else if (etat == -1) {
    ligne.reponse = m_bQS ? "" : "-";
  } else if (etat == -2) {
    ligne.statut = TexteIgnore();
    ligne.reponse = "-";
  } else {
    ligne.statut = statut::kDesactive;
    ligne.reponse = "-";
  }
  // After the last row of a name not greater: equal names keep their arrival order.
  auto pos = std::upper_bound(m_lignes.begin(), m_lignes.end(), nom,
                              [](const std::string& n, const LigneLogin& l) { return NomAvant(n, l.nom); });
  m_lignes.insert(pos, std::move(ligne));
  m_etats[id] = etat;
  InfosLogin infos{};
  infos[0] = nom;
  m_infos.emplace(id, std::move(infos));
}

void CModeleLogins::SetInfo(int32_t id, int32_t n, const std::string& texte) {
  auto it = m_infos.find(id);
  if (it == m_infos.end() || n < 0 || n > 11) return;
  it->second[static_cast<std::size_t>(n)] = texte;
}

int CModeleLogins::RangDe(int32_t id) const {
  for (int i = 0; i < NbLignes(); ++i) {
    if (m_lignes[i].id == id) return i;
  }
  return -1;
}

const InfosLogin* CModeleLogins::Infos(int32_t id) const {
  auto it = m_infos.find(id);
  return it == m_infos.end() ? nullptr : &it->second;
}

std::optional<int32_t> CModeleLogins::EtatMemorise(int32_t id) const {
  auto it = m_etats.find(id);
  if (it == m_etats.end()) return std::nullopt;
  return it->second;
}

// The stored state goes up by one and wraps once above 0: a played login at 5 falls to -2, then
// passes through -1 and 0 before wrapping again. A daily contest wraps to -3. The answer cell is
// left alone on reaching -1 or 0, so an earlier "-" stays there until something else writes it.
std::optional<int32_t> CModeleLogins::ChangerEtat(int row) {
  if (row < 0 || row >= NbLignes()) return std::nullopt;
  LigneLogin& ligne = m_lignes[row];
  auto it = m_etats.find(ligne.id);
  if (it == m_etats.end()) return std::nullopt;
  // Widened to 64 bits so that adding one to the largest 32-bit state cannot overflow.
  int64_t etat = static_cast<int64_t>(it->second) + 1;
  if (etat > 0) etat = m_bJournalier ? -3 : -2;
  it->second = static_cast<int32_t>(etat);
  switch (it->second) {
    case -3: ligne.statut = statut::kDesactive; ligne.reponse = "-"; break;
    case -2: ligne.statut = TexteIgnore(); ligne.reponse = "-"; break;
    case -1: ligne.statut.clear(); break;
    default: ligne.statut = statut::kAJoue; break;
  }
  return it->second;
}

void CModeleLogins::SetReponse(int row, const std::string& reponse) {
  if (row >= 0 && row < NbLignes()) m_lignes[row].reponse = reponse;
}

void CModeleLogins::SetStatut(int row, const std::string& s) {
  if (row >= 0 && row < NbLignes()) m_lignes[row].statut = s;
}

// Statuses are matched by exact text, so one outside the known list comes back as -1 although
// NbLibres, which wants an empty text, does not count that row. An invalid row throws here,
// whereas SetReponse and SetStatut ignore it.
int32_t CModeleLogins::EtatRetour(int row) const {
  const LigneLogin& l = m_lignes.at(row);
  if (l.statut == statut::kAJoue) return LireNombre(l.reponse);
  if (l.statut == statut::kAutomatise) return 0;
  if (l.statut == statut::kDesactive) return -3;
  if (l.statut == statut::kIgnore || l.statut == statut::kIgnoreAjd) return -2;
  return -1;
}

int CModeleLogins::NbLibres() const {
  return static_cast<int>(std::count_if(m_lignes.begin(), m_lignes.end(), [](const LigneLogin& l) {
    return l.statut.empty();
  }));
}

void CModeleLogins::MarquerLibres(const std::string& s) {
  for (LigneLogin& l : m_lignes) {
    if (l.statut.empty()) l.statut = s;
  }
}

// The stored states stay as they were, so a later ChangerEtat resumes from the old state.
void CModeleLogins::LibererStatut(const std::string& s) {
  for (LigneLogin& l : m_lignes) {
    if (l.statut != s) continue;
    l.statut.clear();
    if (l.reponse != "-") l.reponse.clear();
  }
}

// Answers already typed are lost: switching the column on resets played rows to "0".
void CModeleLogins::ReecrireReponsesQS() {
  for (LigneLogin& l : m_lignes) {
    if (!m_bQS) l.reponse = "-";
    else if (l.statut == statut::kAJoue) l.reponse = "0";
    else if (l.statut == statut::kAutomatise) l.reponse = "?";
    else l.reponse.clear();
  }
}

// A "-" counts as an answer too, so with the column off, rows filled by ReecrireReponsesQS make
// this true.
bool CModeleLogins::ADesReponses() const {
  return std::any_of(m_lignes.begin(), m_lignes.end(), [](const LigneLogin& l) { return !l.reponse.empty(); });
}
