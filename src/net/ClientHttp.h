#pragma once
// The set-up every HTTP transfer of the program shares: http and https only, redirects
// followed within those, no signals (transfers run on worker threads), a connect time-out,
// a stall time-out, a total deadline, and a progress callback through which a stop request ends the transfer.
#include <curl/curl.h>

// The library's global state, set up once per process before the first handle.
void InitialiserCurl();

struct COptionsHttp {
  const char* url = nullptr;         // UTF-8, already encoded; an accented host is made ASCII
  const char* agent = nullptr;       // User-Agent header
  long delaiConnexionS = 30;         // connect time-out, seconds
  long delaiLenteurS = 60;           // under 1 byte a second for this long is a failure
  long delaiTotalS = 60;             // the whole transfer, connection included, ends by then
  char* tamponErreur = nullptr;      // CURL_ERROR_SIZE bytes for the library's message
  curl_write_callback ecrire = nullptr;
  curl_xferinfo_callback progression = nullptr;
  void* transfert = nullptr;         // given to both callbacks
};

// Puts the shared options on `curl`; the caller adds what is its own (headers, proxy).
void PreparerHttp(CURL* curl, const COptionsHttp& o);
