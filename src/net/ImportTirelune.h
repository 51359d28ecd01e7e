#pragma once
// Import of the contests the maker's site published (source 16): login with the user's
// account, download of the contests between two import numbers, conversion into the
// temporary base, count and result text for the import driver. With a negative maxId it
// fetches one contest again, whatever its dates (the re-import of one contest).
#include <cstdint>
#include <functional>
#include <string>

class CConcList;
class CConfig;
class CDemandesUtilisateur;
class CServiceTL;

class CImportTirelune {
 public:
  // `minId`, `maxId`: the import numbers asked (the base's last one + 1 and 999999999), or
  // the contest's id on the site and a negative number for a re-import. `liste` is the
  // temporary base, owned by the caller; the wait window goes through `demandes`.
  CImportTirelune(const CConfig& config, const CServiceTL& service, CDemandesUtilisateur& demandes, int32_t minId,
                  int32_t maxId, CConcList& liste);

  // Login, download, reading, count and result text.
  void Importer();

  bool Reimport() const { return m_bReimport; }

  // -1 the service could not be reached (or the user cancelled the wait: then the message is
  // empty and nothing is shown), 0 nothing new (or the login was refused), n read.
  int32_t m_nbConcours = 0;
  std::string m_message = "...";

  // The current time (seconds since 1970); the day filter keeps what ends today or later.
  std::function<int64_t()> m_maintenant;
  // The pause that lets the user read the wait window before the download.
  int m_pauseMs = 500;

 private:
  const CConfig& m_config;
  const CServiceTL& m_service;
  CDemandesUtilisateur& m_demandes;
  CConcList& m_liste;
  int32_t m_minId;
  int32_t m_maxId;
  bool m_bReimport;
};
