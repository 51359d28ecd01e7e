#pragma once
// The requests to the maker's web service, each sent through the page loader and read by
// its reader. A failed request, an answer of 10 characters or fewer and an answer
// without the expected tags all read as nothing.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "net/InfoSiteTLN.h"
#include "net/PageWeb.h"
#include "net/ReponsesTL.h"
#include "net/RequetesTL.h"

// What the user reads when the service could not be reached (cp1252).
extern const char* const kServiceTLInjoignable;

class CServiceTL {
 public:
  // `racine` is the service root, ending with "/" (see RacineServiceTL).
  CServiceTL(std::string racine, CParamsConnexion params);

  // The service of the options: their root (urlTL, or the built-in root when empty) and
  // their connection settings, copied now (build it on the thread that owns the options).
  static CServiceTL DepuisConfig(const CConfig& config, const std::atomic<bool>* arret = nullptr);

  const std::string& Racine() const { return m_racine; }

  // Account login. Returns false when the request itself failed; otherwise `reponse`
  // holds the status and the account id (status 0 and no id for an unreadable answer).
  bool Login(std::string_view pseudo, std::string_view motDePasse, CReponseLoginTLN& reponse) const;

  // The external reference links; `liens` is left as it was when the answer is unreadable.
  bool ExtRef(std::array<std::string, kNbExtRef>& liens) const;

  // Number of contests published after `dernierId`; 0 on failure.
  int32_t NbNew(int32_t dernierId) const;
  // The same into `nb`; false, `nb` untouched, when the service gave no readable answer.
  bool NbNew(int32_t dernierId, int32_t& nb) const;

  // Ids of the contests with comments; `ids` is left as it was on failure.
  bool ListeNotes(std::set<int32_t>& ids) const;

  // The organiser sites; false (and `sites` untouched) on failure.
  bool ListeSites(std::vector<CInfoSiteTLN>& sites) const;

  // The comments of one contest in note markup (empty when none); false on failure.
  bool Commentaires(int32_t idConcours, std::string& notes) const;

  // The information page of one site in note markup; false (and `infos` untouched) on failure.
  bool InfosSite(int32_t idSite, int32_t uid, std::string& infos) const;

  // Sends the feedback entries; the answer is not read. False when the request failed.
  bool Feedback(int32_t uid, const std::vector<ElementFeedback>& elements) const;

  // The caller's public address as the service sees it; empty when unknown.
  std::string AdresseEcho() const;

  // The program version the site publishes; false when it could not be read.
  bool VersionExe(std::string& version) const;

  // The news items at `url` (the news link of the external references); false on failure.
  bool News(const std::string& url, std::vector<CInfoRivax>& items) const;

  // The new contests between two import numbers (or one contest again, `reimport`).
  // `reponse` receives the raw answer; the result is the loader's success.
  bool ListNew(std::string_view pseudo, std::string_view motDePasse, int32_t minId, int32_t maxId, bool reimport,
               std::string& reponse) const;

 private:
  bool Obtenir(const std::string& url, std::string& page) const;

  std::string m_racine;
  CParamsConnexion m_params;
};
