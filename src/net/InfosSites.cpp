/*
 * Keeps what the maker's site says of each organiser site in a map guarded by a mutex, queues
 * feedback on contests marked done or ignored, and compares version texts. Maj replaces the whole
 * map, while the readers find a site through the same Cle form of its name and hand out copies, so
 * no reference into the map outlives the lock. GetInfosSite also writes: it stores the page it has
 * just fetched. The feedback queue has no lock, and its batches leave from inside a later call to
 * EnvoyerFeedback.
 */
#include "net/InfosSites.h"

#include <algorithm>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"

const char* const kTexteNouvelleVersion =
    "Rivax a d\xE9tect\xE9 qu'une nouvelle version \xE9tait disponible :\n\n    %s\n\nAppuyez sur le bouton "
    "'Mettre \xE0 jour' pour commencer la mise \xE0 jour de Rivax, sinon appuyez sur 'OK' : vous pourrez "
    "mettre \xE0 jour Rivax par vous-m\xEAme quand vous le souhaiterez.";
const char* const kLienNouvelleVersion = "cliquez ici pour plus d'informations ...";
const char* const kBoutonMettreAJour = "Mettre \xE0 jour";

// ---- site-information map ------------------------------------------------------------------

std::string CInfosSites::Cle(std::string_view site) { return PreparerTexte(site, true); }

void CInfosSites::Maj(const std::vector<CInfoSiteTLN>& sites) {
  std::map<std::string, CInfoSiteTLN> nouvelle;
  for (const CInfoSiteTLN& s : sites) {
    CInfoSiteTLN entree = s;
    // Page text is dropped even if the record carries some, so after a rebuild each page is
    // fetched again on demand.
    entree.m_infos.clear();
    nouvelle.emplace(Cle(s.m_nom), std::move(entree));  // the first record of a key stays
  }
  // Only the swap needs the lock. `nouvelle` is declared before it, so the old map it then holds
  // is freed after the mutex is released.
  std::lock_guard<std::mutex> verrou(m_mutex);
  m_map.swap(nouvelle);
}

CInfoSiteTLN CInfosSites::GetInfosSite(std::string_view site, const ChargeurInfos& charger) {
  const std::string cle = Cle(site);
  CInfoSiteTLN copie;
  {
    std::lock_guard<std::mutex> verrou(m_mutex);
    const auto it = m_map.find(cle);
    if (it == m_map.end()) return {};
    copie = it->second;
  }
  // An empty text means "not loaded yet": a fetch that yields nothing is not stored below, so the
  // next call tries again.
  if (!copie.m_bInfos || !copie.m_infos.empty() || !charger) return copie;
  // The fetch runs without the lock: the site poller may swap the map meanwhile.
  std::string infos;
  if (!charger(copie.m_idSite, infos) || infos.empty()) return copie;
  copie.m_infos = infos;
  std::lock_guard<std::mutex> verrou(m_mutex);
  // The entry is looked up again because a Maj during the fetch makes the first iterator invalid.
  // The id test keeps the page off an entry that now stands for another site; the caller gets the
  // text in its copy either way.
  const auto it = m_map.find(cle);
  if (it != m_map.end() && it->second.m_idSite == copie.m_idSite) it->second.m_infos = std::move(infos);
  return copie;
}

bool CInfosSites::InfosConnues(std::string_view site, std::string& infos) const {
  infos.clear();
  const std::string cle = Cle(site);
  std::lock_guard<std::mutex> verrou(m_mutex);
  const auto it = m_map.find(cle);
  if (it == m_map.end() || !it->second.m_bInfos) return true;
  infos = it->second.m_infos;
  return !infos.empty();
}

bool CInfosSites::EtatIPSite(std::string_view site, int32_t& statut) const {
  statut = 0;
  const std::string cle = Cle(site);
  std::lock_guard<std::mutex> verrou(m_mutex);
  const auto it = m_map.find(cle);
  if (it == m_map.end()) return false;
  statut = it->second.m_statutIP;
  return true;
}

bool CInfosSites::ExisteInfosSite(std::string_view site) const {
  const std::string cle = Cle(site);
  std::lock_guard<std::mutex> verrou(m_mutex);
  const auto it = m_map.find(cle);
  return it != m_map.end() && it->second.m_bInfos;
}

size_t CInfosSites::Taille() const {
  std::lock_guard<std::mutex> verrou(m_mutex);
  return m_map.size();
}

// ---- feedback ------------------------------------------------------------------------------

void CFileFeedback::Vider(int32_t uid) {
  if (m_file.empty()) return;
  g_config.Log(13, "envoi de %ld feedbacks", static_cast<long>(m_file.size()));
  // Sent once: a failed batch is lost, as the service keeps no state of it.
  if (m_envoi) m_envoi(uid, m_file);
  m_file.clear();
}

bool CFileFeedback::EnvoyerFeedback(int32_t source, int32_t ident, const CConcList& base, int32_t uid) {
  if (uid == 0) {
    // No account: the service could not tell whose feedback it is.
    m_file.clear();
    return true;
  }
  // The test comes before the push, so a full queue waits for the next call: with 20 queued, the
  // next call sends those 20 and then queues its own contest as the first of a new batch.
  if (m_file.size() >= kTaille || (ident == -1 && !m_file.empty())) Vider(uid);
  if (source != kSourceTirelune || ident <= 0) return true;
  const CConcours c = base.GetConcoursCle(CCleConcours(source, ident));
  int32_t genre;
  // Done wins over ignored when both flags are set.
  if (c.m_flags & CONC_FAIT)
    genre = 2;
  else if (c.m_flags & CONC_IGNORE)
    genre = 1;
  else
    return false;
  int32_t nb = 1;
  if (genre == 2) {
    int32_t joues = 0;
    // Through the identities, not the id range (a damaged file may give a huge next id).
    for (const auto& [id, login] : base.GetLogins()) {
      if (id >= base.GetIdLoginSuivant()) break;
      const auto it = c.m_etatsLogins.find(id);
      if (it != c.m_etatsLogins.end() && it->second >= 0) ++joues;
    }
    // At least one player is reported even if no identity has a state of 0 or more, and 50 at
    // most: 0 gives 1, 3 gives 3, 80 gives 50.
    nb = std::clamp<int32_t>(joues, 1, 50);
  }
  m_file.push_back({ident, genre, nb});
  return true;
}

// ---- version check ---------------------------------------------------------------------------

bool NouvelleVersion(std::string_view versionSite, std::string_view titreProgramme) {
  if (versionSite.empty() || titreProgramme.empty()) return false;
  // The title carries the program's name before the version, so only the ends are compared:
  // "12.34" and "Rivax 12.34" both give "2.34". A text of four characters or fewer is taken whole.
  auto fin4 = [](std::string_view t) { return t.substr(t.size() > 4 ? t.size() - 4 : 0); };
  return fin4(versionSite) != fin4(titreProgramme);
}
