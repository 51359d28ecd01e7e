/*
 * Sends the web-service requests and hands back their decoded answers. A typical method builds its
 * address with a Url...TL function, fetches the page through Obtenir, tests it with ReponseLisible
 * and passes it to the matching reader. The output argument is assigned after these tests, which
 * is how a failed request leaves the caller's value alone. The object holds just the root and the
 * connection settings, and its const methods change neither.
 */
#include "net/ServiceTL.h"

#include <utility>

#include "app/Config.h"
#include "net/ElementsTL.h"
#include "net/UrlTexte.h"

CServiceTL::CServiceTL(std::string racine, CParamsConnexion params)
    : m_racine(std::move(racine)), m_params(std::move(params)) {}

const char* const kServiceTLInjoignable =
    "Impossible de contacter le serveur Tirelune (ou le temps de r\xE9ponse est trop long).";

CServiceTL CServiceTL::DepuisConfig(const CConfig& config, const std::atomic<bool>* arret) {
  // An empty option means the built-in root, so clearing the setting restores the default service.
  return CServiceTL(config.m_urlTL.empty() ? CConfig::UrlTLIntegree() : config.m_urlTL,
                    CParamsConnexion::DepuisConfig(config, arret));
}

// A new loader is made for each request, so nothing carries over from one to the next. The
// loader's error text is dropped here; callers learn just success or failure.
bool CServiceTL::Obtenir(const std::string& url, std::string& page) const {
  CPageWeb loader(url, m_params);
  std::string erreur;
  return loader.GetPage(page, erreur);
}

bool CServiceTL::Login(std::string_view pseudo, std::string_view motDePasse, CReponseLoginTLN& reponse) const {
  std::string page;
  const bool ok = Obtenir(UrlLoginTL(m_racine, pseudo, motDePasse), page);
  // `reponse` is overwritten in both cases, so a result from an earlier login cannot survive a
  // failure. The return value speaks for the request alone: true with status 0 means that the
  // answer was received but not understood.
  reponse = ReponseLisible(ok, page) ? LireReponseLogin(page) : CReponseLoginTLN();
  return ok;
}

bool CServiceTL::ExtRef(std::array<std::string, kNbExtRef>& liens) const {
  std::string page;
  const bool ok = Obtenir(UrlExtRefTL(m_racine), page);
  if (!ReponseLisible(ok, page)) return false;
  liens = LireExtRef(page);
  return true;
}

int32_t CServiceTL::NbNew(int32_t dernierId) const {
  int32_t nb = 0;
  // The result is ignored on purpose: `nb` stays 0 when the other overload fails.
  NbNew(dernierId, nb);
  return nb;
}

bool CServiceTL::NbNew(int32_t dernierId, int32_t& nb) const {
  std::string page;
  const bool ok = Obtenir(UrlNbNewTL(m_racine, dernierId), page);
  if (!ReponseLisible(ok, page)) return false;
  nb = LireNbNew(page);
  return true;
}

bool CServiceTL::ListeNotes(std::set<int32_t>& ids) const {
  std::string page;
  const bool ok = Obtenir(UrlListCommTL(m_racine), page);
  if (!ReponseLisible(ok, page)) return false;
  ids = LireListeNotes(page);
  return true;
}

bool CServiceTL::ListeSites(std::vector<CInfoSiteTLN>& sites) const {
  std::string page;
  const bool ok = Obtenir(UrlListSitesTL(m_racine), page);
  if (!ReponseLisible(ok, page)) return false;
  sites = LireListeSites(page);
  return true;
}

bool CServiceTL::Commentaires(int32_t idConcours, std::string& notes) const {
  std::string page;
  const bool ok = Obtenir(UrlCommTL(m_racine, idConcours), page);
  // The length test is not applied here: a short page is a success that gives empty notes, meaning
  // a contest without comments.
  if (!ok) return false;
  notes = ConvertirCommentaires(page);
  return true;
}

bool CServiceTL::InfosSite(int32_t idSite, int32_t uid, std::string& infos) const {
  std::string page;
  const bool ok = Obtenir(UrlInfosSiteTL(m_racine, idSite, uid), page);
  if (!ReponseLisible(ok, page)) return false;
  infos = ConvertirInfosSite(page);
  return true;
}

bool CServiceTL::Feedback(int32_t uid, const std::vector<ElementFeedback>& elements) const {
  std::string page;
  return Obtenir(UrlFeedbackTL(m_racine, uid, elements), page);
}

std::string CServiceTL::AdresseEcho() const {
  std::string page;
  return Obtenir(UrlAdresseEchoTL(m_racine), page) ? LireAdresseEcho(page) : std::string();
}

bool CServiceTL::VersionExe(std::string& version) const {
  std::string page;
  const bool ok = Obtenir(UrlVersionTL(m_racine), page);
  // An unreadable answer leaves `version` as it was, because the reader is not called. A readable
  // one without the tag empties it.
  return ReponseLisible(ok, page) && LireVersionExe(page, version);
}

bool CServiceTL::News(const std::string& url, std::vector<CInfoRivax>& items) const {
  std::string page;
  const bool ok = Obtenir(url, page);
  if (!ReponseLisible(ok, page)) return false;
  items = LireInfosRivax(page);
  return true;
}

bool CServiceTL::ListNew(std::string_view pseudo, std::string_view motDePasse, int32_t minId, int32_t maxId,
                         bool reimport, std::string& reponse) const {
  const std::string url = UrlListNewTL(m_racine, pseudo, motDePasse, minId, maxId, reimport);
  // The address carries the account password, so it is masked before it reaches the log; the
  // request below uses the unmasked one.
  g_config.Log(18, "IMPORT DES CONCOURS TIRELUNE : %s", MasquerMotDePasse(url).c_str());
  return Obtenir(url, reponse);
}
