#include "net/PageWeb.h"

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

#include "app/Config.h"
#include "net/ClientHttp.h"
#include "net/UrlTexte.h"

const char* const kErreurAucuneUrl = "aucune URL ?!";
const char* const kErreurContacterUrl = "Impossible de contacter l'URL indiqu\xE9" "e";
const char* const kAgentUtilisateur =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.8.1.2) Gecko/20070219 Firefox/2.0.0.2";

namespace {

// State of one transfer, shared with the library's callbacks.
struct CTransfert {
  std::string corps;
  bool coupeJusquaFinLigne = false;  // a zero byte was met: the rest of its line is dropped
  bool reponseOuverte = false;       // the final answer has begun: later failures are read failures
  bool tropGros = false;
  size_t recus = 0;                  // bytes of the body received, kept or not
  long statutCourant = 0;
  const std::atomic<bool>* arret = nullptr;
};

size_t RecevoirCorps(char* data, size_t, size_t n, void* user) {
  auto* t = static_cast<CTransfert*>(user);
  t->reponseOuverte = true;
  t->recus += n;
  if (t->recus > CPageWeb::kTailleMax) {
    t->tropGros = true;
    return 0;  // ends the transfer with a write error
  }
  const char* p = data;
  const char* const fin = data + n;
  while (p < fin) {
    if (t->coupeJusquaFinLigne) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(fin - p)));
      if (!lf) break;
      t->coupeJusquaFinLigne = false;
      p = lf;  // the line feed itself is kept
    }
    // A run of ordinary bytes, up to the next carriage return or zero byte.
    const char* q = p;
    while (q < fin && *q != '\r' && *q != '\0') ++q;
    t->corps.append(p, static_cast<size_t>(q - p));
    if (q < fin && *q == '\0') t->coupeJusquaFinLigne = true;
    p = q < fin ? q + 1 : q;
  }
  return n;
}

// Header lines: the status line of each answer, then a blank line. The final answer
// (not a redirection) is open once its headers are complete.
size_t RecevoirEntete(char* data, size_t, size_t n, void* user) {
  auto* t = static_cast<CTransfert*>(user);
  std::string_view ligne(data, n);
  if (ligne.rfind("HTTP/", 0) == 0) {
    const size_t blanc = ligne.find(' ');
    t->statutCourant = blanc == std::string_view::npos ? 0 : std::atol(std::string(ligne.substr(blanc + 1, 3)).c_str());
  } else if (ligne == "\r\n" || ligne == "\n") {
    if (t->statutCourant < 300 || t->statutCourant >= 400) t->reponseOuverte = true;
  }
  return n;
}

int Progression(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<CTransfert*>(user);
  return (t->arret && t->arret->load()) ? 1 : 0;
}

}  // namespace

CParamsConnexion CParamsConnexion::DepuisConfig(const CConfig& config, const std::atomic<bool>* arret) {
  CParamsConnexion p;
  p.useProxy = config.m_useProxy;
  p.proxyName = config.m_proxyName;
  p.proxyPort = config.m_proxyPort;
  p.arret = arret;
  return p;
}

CPageWeb::CPageWeb(std::string url) : CPageWeb(std::move(url), CParamsConnexion::DepuisConfig(g_config)) {}

CPageWeb::CPageWeb(std::string url, CParamsConnexion params) : m_url(std::move(url)), m_params(std::move(params)) {}

bool CPageWeb::GetPage(std::string& page, std::string& erreur) {
  m_annule = false;
  if (m_url.empty()) {
    erreur = kErreurAucuneUrl;
    g_config.Log(3, "aucune URL ?!");
    return false;
  }
  const std::string urlLog = MasquerMotDePasse(m_url);
  g_config.Log(3, "ouverture de l'URL : %s", urlLog.c_str());

  InitialiserCurl();
  CURL* curl = curl_easy_init();
  if (!curl) return false;

  CTransfert t;
  t.arret = m_params.arret ? m_params.arret : CArretDuFil::Courant();
  char messageErreur[CURL_ERROR_SIZE] = "";
  const std::string url = PreparerUrl(m_url);
  std::string proxy;

  COptionsHttp options;
  options.url = url.c_str();
  options.agent = kAgentUtilisateur;
  options.delaiConnexionS = m_params.delaiConnexionS;
  options.delaiLenteurS = m_params.delaiLenteurS;
  options.delaiTotalS = m_params.delaiTotalS;
  options.tamponErreur = messageErreur;
  options.ecrire = RecevoirCorps;
  options.progression = Progression;
  options.transfert = &t;
  PreparerHttp(curl, options);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, RecevoirEntete);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  // A proxy's answer to a tunnel request is not the page's answer.
  curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  if (m_params.useProxy == 1) {
    proxy = m_params.proxyName + ":" + m_params.proxyPort;
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
  }

  CURLcode rc = CURLE_ABORTED_BY_CALLBACK;
  if (!(t.arret && t.arret->load())) rc = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  m_annule = rc == CURLE_ABORTED_BY_CALLBACK;

  page.clear();
  if (rc == CURLE_OK) {
    page = std::move(t.corps);
    return page.find("404 Not Found") == std::string::npos;
  }
  if (t.reponseOuverte) {
    g_config.Log(3, "##### ERREUR : unknown pendant lecture stream");
    return false;
  }
  std::string message = messageErreur[0] ? messageErreur : curl_easy_strerror(rc);
  if (message.size() > 256) message.resize(256);
  g_config.Log(3, "##### ERREUR 1 (%ld) : %s / %s ", static_cast<long>(rc), message.c_str(), urlLog.c_str());
  g_config.Log(3, "##### ERREUR 2");
  erreur = kErreurContacterUrl;
  return false;
}
