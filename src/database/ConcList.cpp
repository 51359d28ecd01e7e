/*
 * Holds one base in memory: contests, identities, prizes and dated notes. Contests and prizes each
 * live in a map by key beside a vector that gives their order; the two must change together, and a
 * position is an index into the vector, so a removal shifts those after it. Two caches depend on
 * the contests: pointers by position, rebuilt when their number differs from the order's, and the
 * forms used to detect duplicates. A method that changes contests must therefore forget the key's
 * forms, renew the generation and extend or clear the pointers.
 */
#include "database/ConcList.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <limits>
#include <unordered_set>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/EtatsJour.h"
#include "platform/Jours.h"

CConcList g_concList;
CConcList g_concListBis;
CConcList* g_pConcList = nullptr;

namespace {

// Log category of the base's own complaints (a caller asking for what the base lacks).
constexpr int kLogBase = 1;

constexpr std::array<const char*, NB_CATEGORIES_LOTS> kCategories = {
    "ALM", "ARG", "CIN", "MAT", "DVD", "JOU", "LIV", "CD",  "PRO",
    "BIJ", "VET", "HOM", "VOY", "DIV", "---", "FCO", "FTE", "FDV"};
// Place of "DIV" in kCategories counted from 0; it has to move with it if the table is reordered.
constexpr int32_t kIndexDivers = 13;

int64_t Maintenant() { return static_cast<int64_t>(time(nullptr)); }

// Equal but for letter case, by the cp1252 case table (\xC9 equals \xE9).
bool EgalSansCasseCp1252(const std::string& a, const std::string& b) {
  // Cp1252 uses one byte per character, so texts of different sizes cannot be equal.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToLowerCp1252(a[i]) != ToLowerCp1252(b[i])) return false;
  }
  return true;
}

}  // namespace

CConcList::CConcList() {
  // Clear leaves the categories alone, so the default codes are set here, once per base.
  for (size_t i = 0; i < kCategories.size(); ++i) m_categoriesLots[i] = kCategories[i];
  Clear();
}

// Empties the contents but keeps the password, the save count, the categories, m_lances and the
// file name. The contests are destroyed before the file buffers because their texts may point into
// them.
void CConcList::Clear() {
  m_logins.clear();
  m_idLoginSuivant = 1;
  m_lots.clear();
  m_ordreLots.clear();
  // A new map: the reserve of the contests read, if any, goes back to the system.
  m_concours = MapConcours();
  m_ordreConcours.clear();
  m_cacheOrdre.ptrs.clear();
  m_cacheDoublons.Vider();
  m_generation.Changer();
  m_tamponsFichiers.liste.clear();  // no contest is left to borrow from them
  m_infosSuppl.clear();
  m_penseBete.clear();
  m_dernierIdImport = 0;
}

uint64_t CConcList::Generation::Suivante() {
  // One counter serves the whole program, so two bases never draw the same number, and being
  // atomic it stays so when they draw from different threads. The first number is 1.
  static std::atomic<uint64_t> compteur{0};
  return ++compteur;
}

void CConcList::SetNbSvg(int32_t n) {
  // A negative count is ignored and the former one stays.
  if (n >= 0) m_nbSvg = n;
}

bool CConcList::VerifierPassword(const std::string& saisi) const {
  return EgalSansCasseCp1252(saisi, m_password);
}

// ---- contests ------------------------------------------------------------------------

bool CConcList::AddConcours(const CConcours& c, bool bRemplacer) {
  const CCleConcours cle = c.GetCle();
  // try_emplace copies the contest only when the key is free. When it is taken the method returns
  // false, even if bRemplacer has the stored contest updated.
  auto [it, insere] = m_concours.try_emplace(cle, c);
  if (insere) {
    m_cacheDoublons.Oublier(cle);
    m_generation.Changer();
    // The sizes are compared before the order grows: a complete cache is extended, an outdated one
    // is left for ConcoursALaPosition to rebuild. The address stays good because a map does not
    // move its nodes on insertion.
    if (m_cacheOrdre.ptrs.size() == m_ordreConcours.size()) m_cacheOrdre.ptrs.push_back(&it->second);
    m_ordreConcours.push_back(cle);
    return true;
  }
  if (bRemplacer) UpdateConcours(c);
  return false;
}

CConcList::IterConcours CConcList::Inserer(IterConcours position, const CCleConcours& cle, CConcours&& c) {
  // Texts borrowed from another base's file must not stay tied to that base.
  for (CTexte* t : {&c.m_site, &c.m_url, &c.m_urlLead, &c.m_regl, &c.m_lots, &c.m_reponses, &c.m_principe, &c.m_comm,
                    &c.m_periodique}) {
    // Texts lying in this base's own file buffers stay borrowed, which spares a copy of each text
    // while a file is read.
    if (t->Emprunte() && !t->empty() && !m_tamponsFichiers.Contient(t->data())) *t = CTexte(*t);
  }
  // The key must not be in the map yet. If it were, emplace_hint would return the existing contest
  // and the key would enter the order twice.
  const auto nouveau = m_concours.emplace_hint(position, cle, std::move(c));
  m_cacheDoublons.Oublier(cle);
  m_generation.Changer();
  if (m_cacheOrdre.ptrs.size() == m_ordreConcours.size()) m_cacheOrdre.ptrs.push_back(&nouveau->second);
  m_ordreConcours.push_back(cle);
  return nouveau;
}

bool CConcList::AddConcours(CConcours&& c, bool bRemplacer) {
  const CCleConcours cle = c.GetCle();
  // The search gives both the answer and the insertion hint, so the tree is walked once. The
  // contest is moved from only when the key is free, which leaves it whole for UpdateConcours
  // below.
  auto it = m_concours.lower_bound(cle);
  if (it == m_concours.end() || it->first != cle) {
    Inserer(it, cle, std::move(c));
    return true;
  }
  if (bRemplacer) UpdateConcours(c);
  return false;
}

void CConcList::ReserverConcoursLus(size_t nb) {
  // Only an empty map may get the reserve, since the map is replaced by a new one and its contests
  // would be lost.
  if (nb == 0 || !m_concours.empty()) return;
  if constexpr (rivax::kReserveNoeudsPourLesBases) {
    // A node holds the record and the tree's color and three links.
    constexpr size_t kOctetsNoeud = sizeof(MapConcours::value_type) + 4 * sizeof(void*);
    // One block is sized for all the nodes: on a 64-bit system each counts the size of the key and
    // record plus 32 bytes.
    m_concours = MapConcours(MapConcours::allocator_type(std::make_shared<rivax::ReserveNoeuds>(nb * kOctetsNoeud)));
  }
  m_ordreConcours.reserve(m_ordreConcours.size() + nb);
  if (m_cacheOrdre.ptrs.size() == m_ordreConcours.size()) m_cacheOrdre.ptrs.reserve(m_cacheOrdre.ptrs.size() + nb);
}

// Adds a contest read from a file, quickly when each source's idents come in rising order. If
// {2,10} was the last read of source 2 and {3,1} follows it in the map, {2,11} goes between them
// without a search, while {2,5} needs one. The iterators in suite survive insertions, but not the
// deletion of their contest or a Clear.
bool CConcList::AjouterConcoursLu(CConcours&& c, SuiteLecture& suite) {
  const CCleConcours cle = c.GetCle();
  // The place right after the last contest of the same source, when the key goes there;
  // else a search from the root.
  IterConcours position = m_concours.end();
  bool trouvee = false;
  const auto dernier = suite.derniers.find(cle.m_source);
  if (dernier != suite.derniers.end() && dernier->second->first < cle) {
    const auto suivant = std::next(dernier->second);
    if (suivant == m_concours.end() || cle < suivant->first) {
      position = suivant;
      trouvee = true;
    }
  }
  if (!trouvee) {
    position = m_concours.lower_bound(cle);
    // A repeated key leaves suite as it was, so the next contest of the source still starts from
    // the last one inserted.
    if (position != m_concours.end() && position->first == cle) return false;  // the first one read stays
  }
  suite.derniers[cle.m_source] = Inserer(position, cle, std::move(c));
  return true;
}

bool CConcList::UpdateConcours(const CConcours& c) {
  auto it = m_concours.find(c.GetCle());
  if (it == m_concours.end()) return false;
  m_cacheDoublons.Oublier(it->first);
  m_generation.Changer();
  // Assigned field by field so that what is not listed keeps its value; a field added to CConcours
  // must be added here to be updated. The record stays in its node, so the cached pointers remain
  // right.
  CConcours& s = it->second;
  s.m_site = c.m_site;
  s.m_url = c.m_url;
  s.m_urlLead = c.m_urlLead;
  s.m_regl = c.m_regl;
  s.m_type = c.m_type;
  s.m_support = c.m_support;
  s.m_debut = c.m_debut;
  s.m_fin = c.m_fin;
  s.m_lots = c.m_lots;
  s.m_reponses = c.m_reponses;
  s.m_principe = c.m_principe;
  s.m_comm = c.m_comm;
  s.m_flags = c.m_flags;
  s.m_etatsLogins = c.m_etatsLogins;
  s.m_bSupprime = c.m_bSupprime;
  s.m_periodique = c.m_periodique;
  // The rating stays the one the contest was added with; the count is ours, not the caller's.
  s.RecompterLoginsMarques();
  return true;
}

void CConcList::RetirerDeOrdre(const CCleConcours& cle) {
  auto it = std::find(m_ordreConcours.begin(), m_ordreConcours.end(), cle);
  if (it != m_ordreConcours.end()) m_ordreConcours.erase(it);
  // Clearing is required, not just tidy: a deletion followed by an addition would bring the two
  // sizes level again, and a pointer to the deleted contest would pass for current.
  m_cacheOrdre.ptrs.clear();
}

bool CConcList::DeleteConcours(const CCleConcours& cle) {
  // The key is read again after this erase, so it must not be a reference to the one stored in the
  // map node.
  if (m_concours.erase(cle) == 0) return false;
  m_cacheDoublons.Oublier(cle);
  m_generation.Changer();
  RetirerDeOrdre(cle);
  return true;
}

bool CConcList::DeleteConcoursIndex(int32_t position) {
  if (position < 0 || position >= GetNbConcours()) return false;
  const auto it = m_ordreConcours.begin() + position;
  m_concours.erase(*it);
  m_cacheDoublons.Oublier(*it);
  m_generation.Changer();
  // The order's entry goes last because it supplies the key to the calls above.
  m_ordreConcours.erase(it);
  m_cacheOrdre.ptrs.clear();
  return true;
}

// Deletes many contests with a single pass over the order, where calling DeleteConcours for each
// would search it every time. Absent keys are skipped and a repeated key counts once, since its
// second erase finds nothing: {1,5}, {1,5} and an absent {1,9} give 1.
int32_t CConcList::DeleteConcoursListe(const std::vector<CCleConcours>& cles) {
  std::unordered_set<CCleConcours, CCleConcoursHash> retires;
  retires.reserve(cles.size());
  for (const CCleConcours& cle : cles) {
    if (m_concours.erase(cle) != 0) {
      retires.insert(cle);
      m_cacheDoublons.Oublier(cle);
    }
  }
  if (retires.empty()) return 0;
  m_generation.Changer();
  std::erase_if(m_ordreConcours, [&](const CCleConcours& cle) { return retires.count(cle) != 0; });
  m_cacheOrdre.ptrs.clear();
  return static_cast<int32_t>(retires.size());
}

bool CConcList::ExistsConcours(const CCleConcours& cle) const { return m_concours.count(cle) != 0; }

CConcours CConcList::GetConcours(int32_t position) const {
  if (position < 0 || position >= GetNbConcours()) {
    g_config.Log(kLogBase, "GetConcours : position %d hors de la base", static_cast<int>(position));
    return {};
  }
  const CConcours* c = ConcoursALaPosition(static_cast<size_t>(position));
  return c ? *c : CConcours{};
}

// The position is not checked here; callers do it. Although const, this may rebuild the cache, so
// two threads must not read the same base by position without a lock.
CConcours* CConcList::ConcoursALaPosition(size_t position) const {
  if (m_cacheOrdre.ptrs.size() != m_ordreConcours.size()) {
    auto& concours = const_cast<MapConcours&>(m_concours);
    m_cacheOrdre.ptrs.clear();
    m_cacheOrdre.ptrs.reserve(m_ordreConcours.size());
    for (const CCleConcours& cle : m_ordreConcours) {
      const auto it = concours.find(cle);
      // A key without a contest still takes a null slot, which keeps each pointer at the index of
      // its key and the two sizes equal.
      m_cacheOrdre.ptrs.push_back(it == concours.end() ? nullptr : &it->second);
    }
  }
  return m_cacheOrdre.ptrs[position];
}

CConcours CConcList::GetConcoursCle(const CCleConcours& cle) const {
  auto it = m_concours.find(cle);
  if (it == m_concours.end()) {
    g_config.Log(kLogBase, "GetConcoursCle : concours %d/%d absent de la base",
                 static_cast<int>(cle.m_source), static_cast<int>(cle.m_ident));
    return {};
  }
  return it->second;
}

const CConcours* CConcList::GetPtrConcours(int32_t position) const {
  if (position < 0 || position >= GetNbConcours()) {
    g_config.Log(kLogBase, "GetPtrConcours : position %d hors de la base", static_cast<int>(position));
    return nullptr;
  }
  return ConcoursALaPosition(static_cast<size_t>(position));
}

CConcours* CConcList::GetPtrConcoursModif(int32_t position) {
  if (position < 0 || position >= GetNbConcours()) {
    g_config.Log(kLogBase, "GetPtrConcoursModif : position %d hors de la base", static_cast<int>(position));
    return nullptr;
  }
  CConcours* c = ConcoursALaPosition(static_cast<size_t>(position));
  // The forms are forgotten before the caller writes. A duplicate walk between this call and the
  // change would store the old forms again, so a fresh pointer is needed for each change. The key
  // must not be altered through it, as the map and the order rely on it.
  if (c) m_cacheDoublons.Oublier(c->GetCle());  // the caller changes it in place
  m_generation.Changer();
  return c;
}

CCleConcours CConcList::GetCle(int32_t position) const {
  if (position < 0 || position >= GetNbConcours()) {
    g_config.Log(kLogBase, "GetCle : position %d hors de la base", static_cast<int>(position));
    return {};
  }
  return m_ordreConcours[static_cast<size_t>(position)];
}

int32_t CConcList::GetNbConcoursActifs() const {
  int32_t n = 0;
  for (const auto& [cle, c] : m_concours) {
    // A contest flagged m_bSupprime is still in the map and keeps its position; it is just left
    // out of this count.
    if (!c.m_bSupprime) ++n;
  }
  return n;
}

int32_t CConcList::GetIdentMax(int32_t source) const {
  // The map is ordered by source then ident: the last key of the source holds its maximum.
  auto it = m_concours.lower_bound(CCleConcours(source, std::numeric_limits<int32_t>::max()));
  // Reached only when the ident is the largest int itself. Otherwise the search stops on the first
  // key of a later source, or at the end, and the step back below gives the answer. With {1,4},
  // {1,9} and {3,2}, source 1 gives 9, while source 2 steps back onto {1,9}, another source, and
  // gives 0.
  if (it != m_concours.end() && it->first.m_source == source) return it->first.m_ident;
  if (it == m_concours.begin()) return 0;
  --it;
  if (it->first.m_source != source) return 0;
  return it->first.m_ident;
}

int32_t CConcList::GetIdentSuivant(int32_t source) const {
  const int32_t max = GetIdentMax(source);
  // Adding 1 to the largest int would overflow, so that value is returned unchanged.
  return max == std::numeric_limits<int32_t>::max() ? max : max + 1;
}

void CConcList::GetEtatConcours(const CCleConcours& cle, bool* fait, bool* ignore,
                                bool* bientotFini, bool* termine, bool* journalier,
                                int64_t nbJours) const {
  GetEtatConcours(cle, fait, ignore, bientotFini, termine, journalier, nbJours, Maintenant());
}

// All five pointers are written without a test, so none may be null. They are set to false first,
// which is also the answer for an absent contest.
void CConcList::GetEtatConcours(const CCleConcours& cle, bool* fait, bool* ignore,
                                bool* bientotFini, bool* termine, bool* journalier,
                                int64_t nbJours, int64_t maintenant) const {
  *fait = *ignore = *bientotFini = *termine = *journalier = false;
  auto it = m_concours.find(cle);
  if (it == m_concours.end()) {
    g_config.Log(kLogBase, "GetEtatConcours : concours %d/%d absent de la base",
                 static_cast<int>(cle.m_source), static_cast<int>(cle.m_ident));
    return;
  }
  const EtatConcours e = CEtatsJour(nbJours, maintenant).Etat(it->second);
  *fait = e.fait;
  *ignore = e.ignore;
  *journalier = e.journalier;
  *termine = e.termine;
  *bientotFini = e.bientotFini;
}

int32_t CConcList::GetStatsConcours(int32_t* nbFaits, int32_t* nbAFaire, int32_t* nbTermines,
                                    int32_t* nbJournaliers) const {
  return GetStatsConcours(nbFaits, nbAFaire, nbTermines, nbJournaliers, Maintenant());
}

// The counts overlap and do not add up to the total returned. A done contest that ended yesterday
// is in both nbTermines and nbFaits; an open daily one ending tomorrow is in nbJournaliers and
// nbAFaire; a non-daily one ending tomorrow is in none until its last day.
int32_t CConcList::GetStatsConcours(int32_t* nbFaits, int32_t* nbAFaire, int32_t* nbTermines,
                                    int32_t* nbJournaliers, int64_t maintenant) const {
  *nbFaits = *nbAFaire = *nbTermines = *nbJournaliers = 0;
  int32_t total = 0;
  // Computed once, so that all contests are judged against the same day.
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  for (const auto& [cle, c] : m_concours) {
    if (c.m_bSupprime) continue;
    ++total;
    const rivax::Jour jourFin = rivax::JourAffiche(c.m_fin);
    if (jourFin < aujourdhui) ++*nbTermines;
    // Tested before CONC_IGNORE, so a contest with both flags counts as done.
    if (c.m_flags & CONC_FAIT) {
      ++*nbFaits;
      continue;
    }
    if (c.m_flags & CONC_IGNORE) continue;
    if (jourFin >= aujourdhui) {
      if (c.m_flags & CONC_JOURNALIER) {
        ++*nbJournaliers;
        ++*nbAFaire;
      } else if (jourFin == aujourdhui) {
        ++*nbAFaire;
      }
    }
  }
  return total;
}

bool CConcList::EstLance(const CCleConcours& cle) const {
  return std::find(m_lances.begin(), m_lances.end(), cle) != m_lances.end();
}

// ---- identities --------------------------------------------------------------------

bool CConcList::AddLogin(const CDonneesLogin& login) {
  // The next id is the stored one + 1: the largest int would leave nothing after it.
  if (login.m_id < m_idLoginSuivant || login.m_id == std::numeric_limits<int32_t>::max())
    return false;
  if (!m_logins.try_emplace(login.m_id, login).second) return false;
  // Ids only go up: once 7 is added, 5 and 6 are refused even if they were never used. DeleteLogin
  // does not lower the limit, so a deleted id is refused as well.
  m_idLoginSuivant = login.m_id + 1;
  return true;
}

bool CConcList::UpdateLogin(const CDonneesLogin& login) {
  auto it = m_logins.find(login.m_id);
  if (it == m_logins.end()) return false;
  it->second = login;
  return true;
}

// Prizes that carry this id are left as they are; the link to an identity is checked only when a
// prize is added.
bool CConcList::DeleteLogin(int32_t id) { return m_logins.erase(id) != 0; }

CDonneesLogin CConcList::GetLogin(int32_t id) const {
  auto it = m_logins.find(id);
  if (it == m_logins.end()) {
    g_config.Log(kLogBase, "GetLogin : login %d absent de la base", static_cast<int>(id));
    return {};
  }
  return it->second;
}

std::vector<int32_t> CConcList::GetIdsLogins() const {
  std::vector<int32_t> ids;
  ids.reserve(m_logins.size());
  for (const auto& [id, login] : m_logins) ids.push_back(id);
  return ids;
}

// ---- prizes ------------------------------------------------------------------------

bool CConcList::AddLot(const CLot& lotRecu, bool bRenumeroter) {
  CLot lot = lotRecu;
  // A prize whose identity is unknown is kept with -1 as its identity rather than refused.
  if (!ExistsLogin(lot.m_idLogin)) lot.m_idLogin = -1;
  if (m_lots.count(lot.m_id) != 0) {
    // Number in use: stored under a new number when asked, but the caller's number
    // was not the one used, so the result is false either way.
    if (bRenumeroter) {
      // With 1, 2 and 7 stored, a second prize numbered 2 goes in as 8. The caller's object is not
      // changed, so it does not learn the new number.
      lot.m_id = GetIdLotSuivant();
      // A number at the limit would not survive the next read of the file: take the
      // first free number instead, or store nothing when every one is used.
      if (lot.m_id >= LOT_ID_LIMITE) lot.m_id = PremierIdLotLibre();
      if (lot.m_id > 0) {
        m_lots.emplace(lot.m_id, lot);
        m_ordreLots.push_back(lot.m_id);
      }
    }
    return false;
  }
  // Numbers from LOT_ID_LIMITE up are never stored; say so to the caller.
  if (lot.m_id >= LOT_ID_LIMITE) return false;
  m_lots.emplace(lot.m_id, lot);
  m_ordreLots.push_back(lot.m_id);
  return true;
}

bool CConcList::UpdateLot(const CLot& lot) {
  auto it = m_lots.find(lot.m_id);
  if (it == m_lots.end()) return false;
  // The whole record is replaced, including its identity, which is not checked here as it is in
  // AddLot. The number is the same, so the order needs no change.
  it->second = lot;
  return true;
}

bool CConcList::DeleteLot(int32_t id) {
  if (m_lots.erase(id) == 0) return false;
  auto it = std::find(m_ordreLots.begin(), m_ordreLots.end(), id);
  if (it != m_ordreLots.end()) m_ordreLots.erase(it);
  return true;
}

CLot CConcList::GetLot(int32_t position) const {
  if (position < 0 || position >= GetNbLots()) {
    g_config.Log(kLogBase, "GetLot : position %d hors de la base", static_cast<int>(position));
    return {};
  }
  return GetLotParId(m_ordreLots[static_cast<size_t>(position)]);
}

const CLot* CConcList::GetPtrLot(int32_t position) const {
  // Unlike GetLot, a position outside the base gives null without a log line.
  if (position < 0 || position >= GetNbLots()) return nullptr;
  return GetPtrLotParId(m_ordreLots[static_cast<size_t>(position)]);
}

const CLot* CConcList::GetPtrLotParId(int32_t id) const {
  auto it = m_lots.find(id);
  return it == m_lots.end() ? nullptr : &it->second;
}

CLot CConcList::GetLotParId(int32_t id) const {
  auto it = m_lots.find(id);
  if (it == m_lots.end()) {
    g_config.Log(kLogBase, "GetLotParId : lot %d absent de la base", static_cast<int>(id));
    return {};
  }
  return it->second;
}

int32_t CConcList::PremierIdLotLibre() const {
  int32_t id = 1;
  // Climbs while the numbers follow each other from 1: with 1, 2 and 4 stored it stops at 3.
  // Starting at 1 passes over zero and negative numbers.
  for (auto it = m_lots.lower_bound(1); it != m_lots.end() && it->first == id; ++it) ++id;
  return id < LOT_ID_LIMITE ? id : 0;
}

int32_t CConcList::GetIdLotSuivant() const {
  // Stored numbers stay below LOT_ID_LIMITE, so the sum cannot overflow.
  if (m_lots.empty() || m_lots.rbegin()->first <= 0) return 1;
  // Can return LOT_ID_LIMITE itself when the number just below it is in use; AddLot tests for that
  // before storing.
  return m_lots.rbegin()->first + 1;
}

int32_t CConcList::GetStatsLots(int32_t* nbRecus) const {
  *nbRecus = 0;
  for (const auto& [id, lot] : m_lots) {
    if (lot.EstRecu()) ++*nbRecus;
  }
  return GetNbLots();
}

// ---- prize categories ----------------------------------------------------------------

std::string CConcList::GetCategorie(int32_t index) const {
  // The separator is not a real category, so it is answered like an index outside the table.
  if (index < 0 || index >= NB_CATEGORIES_LOTS || index == CATEGORIE_SEPARATEUR)
    index = kIndexDivers;
  return m_categoriesLots[static_cast<size_t>(index)];
}

int32_t CConcList::GetIndexCategorie(const std::string& code) const {
  for (int32_t i = 0; i < NB_CATEGORIES_LOTS; ++i) {
    if (EgalSansCasseCp1252(m_categoriesLots[static_cast<size_t>(i)], code)) return i;
  }
  // An unknown code gives the last entry, not the one at kIndexDivers that GetCategorie falls back
  // on. If two entries hold the same code, the lower index wins.
  return NB_CATEGORIES_LOTS - 1;
}

// ---- dated notes ---------------------------------------------------------------------

bool CConcList::AddPenseBete(int64_t date, const std::string& texte) {
  if (!rivax::CleNoteValide(date)) return false;  // a day outside the calendar is never stored
  // The date becomes the key of its day, so a second note for that day replaces the first. The
  // result is then false, as it is for a refused date; true means a new day was stored.
  auto [it, insere] = m_penseBete.insert_or_assign(rivax::CleNoteArrondie(date), std::string(SansBlancsAuxBouts(texte)));
  return insere;
}

std::string CConcList::GetPenseBete(int64_t date) const {
  // Rounded as in AddPenseBete, otherwise a date with another time of day would miss its note.
  auto it = m_penseBete.find(rivax::CleNoteArrondie(date));
  return it == m_penseBete.end() ? std::string() : it->second;
}

int64_t CConcList::GetPenseBeteSuivant(int64_t date) const {
  // Strictly after: the note of the given day itself is passed over, and -1 means that no later
  // one exists.
  auto it = m_penseBete.upper_bound(rivax::CleNoteArrondie(date));
  return it == m_penseBete.end() ? -1 : it->first;
}

int64_t CConcList::GetPenseBetePrecedent(int64_t date) const {
  // lower_bound stops on the given day or the first one after it, so the entry before it is
  // strictly earlier. At the beginning of the map there is none, and stepping back would be
  // invalid.
  auto it = m_penseBete.lower_bound(rivax::CleNoteArrondie(date));
  if (it == m_penseBete.begin()) return -1;
  return std::prev(it)->first;
}
