#include "net/ClientHttp.h"

#include <mutex>
#include <string>

#include "net/AdresseWeb.h"

void InitialiserCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void PreparerHttp(CURL* curl, const COptionsHttp& o) {
  // An accented host is looked up in its ASCII form, as a browser does (the library copies
  // the text).
  const std::string url = o.url ? UrlHoteAscii(o.url) : std::string();
  curl_easy_setopt(curl, CURLOPT_URL, o.url ? url.c_str() : nullptr);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, o.agent);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, o.delaiConnexionS);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, o.delaiLenteurS);
  // A server sending a byte now and then is never stalled: the deadline bounds it.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, o.delaiTotalS);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, o.tamponErreur);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, o.ecrire);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, o.transfert);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, o.progression);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, o.transfert);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}
