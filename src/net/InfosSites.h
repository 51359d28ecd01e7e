#pragma once
// Site services of the maker's web service: what it says of the organiser sites (kept in
// a map read by the list, the filters and the launch), the feedback on the maker-site
// contests the user marks done or ignored (queued, sent in batches) and the check for a
// newer program version.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net/InfoSiteTLN.h"
#include "net/RequetesTL.h"

class CConcList;

// The site-information map: site name without blanks (prepared) -> entry. Rebuilt by the
// site poller on its thread, read on the main thread: every access holds the lock, and a
// rebuild prepares the new map apart and swaps it in.
class CInfosSites {
 public:
  // Fetches a site's information page (id, uid) in note markup; false on failure.
  using ChargeurInfos = std::function<bool(int32_t idSite, std::string& infos)>;

  static std::string Cle(std::string_view site);

  // A new map from the service's list; when two records give the same key the first stays.
  void Maj(const std::vector<CInfoSiteTLN>& sites);
  // The site's entry, its information page fetched on first demand (and kept); a default
  // entry when the site is unknown. A failed fetch is tried again at the next call.
  CInfoSiteTLN GetInfosSite(std::string_view site, const ChargeurInfos& charger);
  // What is known of the site's information text without loading anything: true with the
  // text (empty when the site is unknown or has no page), false when its page is still to
  // be loaded (GetInfosSite on a worker does it).
  bool InfosConnues(std::string_view site, std::string& infos) const;
  // The site's IP rule into `statut` (0 when unknown); false when the site is not listed.
  bool EtatIPSite(std::string_view site, int32_t& statut) const;
  // The site is listed and has an information page.
  bool ExisteInfosSite(std::string_view site) const;
  size_t Taille() const;
  bool Vide() const { return Taille() == 0; }

 private:
  mutable std::mutex m_mutex;
  std::map<std::string, CInfoSiteTLN> m_map;
};

// Feedback on maker-site contests, queued in memory and sent 20 at a time. Main thread only.
class CFileFeedback {
 public:
  static constexpr size_t kTaille = 20;
  static constexpr int32_t kSourceTirelune = 16;
  // Sends a batch; its answer and success are not used.
  using Envoi = std::function<void(int32_t uid, const std::vector<ElementFeedback>& elements)>;

  explicit CFileFeedback(Envoi envoi) : m_envoi(std::move(envoi)) {}

  // Queues the feedback on contest (source, ident) of `base`, sending the queue first when
  // it is full; ident -1 sends what is queued. False when the contest is neither done nor
  // ignored. Nothing is queued or sent while the account id `uid` is 0 (no account).
  bool EnvoyerFeedback(int32_t source, int32_t ident, const CConcList& base, int32_t uid);
  const std::vector<ElementFeedback>& File() const { return m_file; }

 private:
  void Vider(int32_t uid);

  Envoi m_envoi;
  std::vector<ElementFeedback> m_file;
};

// The site publishes another version than the program's title ends with (their last
// four characters differ); false when either is empty.
bool NouvelleVersion(std::string_view versionSite, std::string_view titreProgramme);

// Texts of the version check, cp1252.
extern const char* const kTexteNouvelleVersion;  // one "%s": the version
extern const char* const kLienNouvelleVersion;
extern const char* const kBoutonMettreAJour;
