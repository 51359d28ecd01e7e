#pragma once
// The page loader: one HTTP GET of a complete address, giving a success flag, the page
// text and, on some failures, a French error text. Every request of the program goes
// through it. Only http and https are allowed (redirections included); a transfer has a
// connect time-out, a low-speed time-out and a total deadline, every byte received counts
// against a size cap, and it ends within a second of a stop request.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/ArretDuFil.h"  // the stop flag of a worker behind the wait window

class CConfig;

// The deadline of a page or a service request, seconds: no answer of the program's pages and
// services takes that long on a working connection.
constexpr long kDelaiTotalPageS = 60;

// How to connect. The proxy fields mirror the options of the same names: useProxy 1
// connects through proxyName:proxyPort; any other value uses the system's settings
// (the usual proxy environment variables).
struct CParamsConnexion {
  int32_t useProxy = 0;
  std::string proxyName;
  std::string proxyPort;
  long delaiConnexionS = 20;  // connect time-out, seconds
  long delaiLenteurS = 60;    // a transfer that moves no byte for this long is given up
  long delaiTotalS = kDelaiTotalPageS;  // the whole request, answer included, ends by then
  // When set, the request stops as soon as the flag turns true (checked at least once a
  // second while the transfer waits). The flag belongs to the caller (a poller's stop
  // signal, a cancel button) and must outlive the request.
  const std::atomic<bool>* arret = nullptr;

  // The proxy options of `config`, copied (build it on the thread that owns the options).
  static CParamsConnexion DepuisConfig(const CConfig& config, const std::atomic<bool>* arret = nullptr);
};

class CPageWeb {
 public:
  // Connects as the options of g_config say (copied now, on the caller's thread).
  explicit CPageWeb(std::string url);
  CPageWeb(std::string url, CParamsConnexion params);

  // Performs the request. True when a body was read and it does not contain
  // "404 Not Found". `page` receives the body with carriage returns dropped;
  // `erreur` receives a message only when the address is empty or the server cannot be
  // reached, and is left untouched otherwise.
  bool GetPage(std::string& page, std::string& erreur);

  // Kept for callers that close a loader after use: nothing stays open between two
  // requests, so it does nothing and returns false.
  bool Close() { return false; }

  const std::string& GetUrl() const { return m_url; }
  // True when the last GetPage ended because of the stop flag.
  bool Annule() const { return m_annule; }

  // The most a body may hold; a longer answer is a failed read, given up as soon as that many
  // bytes have come (those dropped from the text, carriage returns and zero bytes, count too).
  static constexpr size_t kTailleMax = 32u * 1024u * 1024u;

 private:
  std::string m_url;
  CParamsConnexion m_params;
  bool m_annule = false;
};

// Texts of the loader, cp1252.
extern const char* const kErreurAucuneUrl;        // "aucune URL ?!"
extern const char* const kErreurContacterUrl;     // "Impossible de contacter l'URL indiquée"
extern const char* const kAgentUtilisateur;       // the user agent sent with every request
