#pragma once
// One import of new contests into the current base: the source reads them into a
// temporary base, the user chooses to integrate, preview or give up, then every contest is
// checked (site spelling, site defaults, identities, dates, address, duplicates) and added
// to the base or merged into the contest of the same key. Also the re-import of one
// maker-site contest. Questions, messages, the wait window and the list go through
// CDemandesUtilisateur; the sources and the preview are injected, so a run needs no display.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/CleConcours.h"

class CConcList;
class CConcours;
class CConfig;
class CDemandesUtilisateur;
struct CIndexDoublonsImport;

// What a source read into the temporary base.
struct CLectureImport {
  int32_t nbConcours = -1;     // -1 the source could not be read, 0 nothing new, n contests ready
  std::string message = "...";  // the result text; empty when the user cancelled the choice of a file
};

// The user's answer to the question every source ends with.
enum class ChoixImport { Oui, Non, Ok, Annuler };

// Title suffixes of the sources' questions.
extern const char* const kTitreImportTirelune;  // " - import Tirelune"
extern const char* const kTitreImportCSV;       // " - import CSV"
extern const char* const kTitreImportXML;       // " - import XML"

// The question a source ends with, titled with the program's name and version followed by
// `suffixeTitre`: for contests ready, the result text and the Yes/No/Cancel lines (Oui,
// Non or Annuler); otherwise the result text alone in an information box (0) or a warning
// box (-1), answered Ok, or nothing shown and Annuler when the text is empty.
ChoixImport DemanderIntegration(CDemandesUtilisateur& demandes, const std::string& suffixeTitre,
                                const CLectureImport& lecture);

// The sources, each filling the temporary base it is given.
struct CSourcesImport {
  // Maker's site: import numbers minId..maxId, or (maxId negative) contest minId again.
  std::function<CLectureImport(CConcList& temp, int32_t minId, int32_t maxId)> tirelune;
  // CSV file: `premierId` numbers the lines without an ident.
  std::function<CLectureImport(CConcList& temp, int32_t premierId)> csv;
  // XML files, or the television feed: contests numbered after `dernierIdent`.
  std::function<CLectureImport(CConcList& temp, int32_t dernierIdent, bool fluxTV)> xml;
};

// The program's own sources: the maker's site through the web service of the options, the
// CSV file chosen through `choisirCSV` (the path, empty when cancelled), the XML files chosen
// through `choisirXML` or the television feed loaded through `chargerPage`.
CSourcesImport SourcesImport(CConfig& config, CDemandesUtilisateur& demandes,
                             std::function<std::string(const std::string&)> choisirCSV,
                             std::function<std::vector<std::string>()> choisirXML,
                             std::function<bool(const std::string&, std::string&)> chargerPage);

class CImportConcours {
 public:
  // `apercu` runs the preview over the temporary base: true when the user confirmed it.
  CImportConcours(CConfig& config, CConcList& base, CDemandesUtilisateur& demandes, CSourcesImport sources,
                  std::function<bool(CConcList&)> apercu);
  CImportConcours(CImportConcours&&) noexcept;
  ~CImportConcours();

  // One import run of the source in config.m_sourceImport (16, 1, 0 or 4).
  void ImporterConcours();

  // The maker-site command's first step: asks how many contests are new (`nbNouveaux` with
  // the base's last import number) and says so when none is (false); NB_NOUVEAUX_INJOIGNABLE
  // (the service gave no answer) says the service could not be reached, and that the account
  // is to be set in the options when it is not (false); another negative count (the user
  // cancelled the request) stops quietly (false); else the source becomes 16 for the run
  // that follows (true).
  static constexpr int32_t NB_NOUVEAUX_INJOIGNABLE = -2;
  bool PreparerImportTirelune(const std::function<int32_t(int32_t dernierId)>& nbNouveaux);

  // Fetches the contest of `cle` again from the maker's site and, when the user agrees,
  // updates its site data keeping what the user added. True when the contest changed;
  // `modifie` then holds it as stored.
  bool Reimporter(const CCleConcours& cle, CConcours& modifie);

  // The current time, seconds since 1970.
  std::function<int64_t()> m_maintenant;
  // A monotonic clock in milliseconds, for the pace of the merge's wait text (steady clock
  // when unset).
  std::function<int64_t()> m_horlogeMs;
  // Restarts the new-contest counter poller once a merge is over.
  std::function<void()> m_relancerCompteurNouveaux;
  // Told when the merge starts (true) and ends (false): the window holds the user's input meanwhile.
  std::function<void(bool)> m_surFusion;

  // Counts of the last merge.
  int32_t m_nbAjoutes = 0;
  int32_t m_nbModifies = 0;

 private:
  void Fusionner(CConcList& temp);
  void VerifierSite(CConcours& c);
  void AppliquerDefautsSite(CConcours& c);
  void AppliquerLogins(CConcours& c);
  void VerifierDates(CConcours& c, int64_t maintenant);
  void VerifierUrl(const CConcours& c);
  void RechercherDoublons(CConcours& c);
  void Integrer(const CConcours& c, std::vector<CConcours>& ajoutes, std::vector<CConcours>& modifies);

  // The site of the first contest of the base whose site reads the same without blanks.
  std::string SiteDesConcours(const std::string& site);
  // The duplicates of `c` in the base, as CConcList::RechercherDoublons gives them.
  void Doublons(const CConcours& c, std::vector<CCleConcours>& cles);
  // The base changed under the run's caches: the contest of `cle` was added or changed.
  void ConcoursChange(const CConcours& c, bool ajoute, const std::string& ancienSite);
  std::string Titre() const;

  CConfig& m_config;
  CConcList& m_base;
  CDemandesUtilisateur& m_demandes;
  CSourcesImport m_sources;
  std::function<bool(CConcList&)> m_apercu;

  // Per-run caches, built at first use: normalised site -> first contest's site, and the
  // duplicate search's forms and words of the base (see the source).
  bool m_sitesPrets = false;
  std::map<std::string, std::string> m_sitesConcours;
  std::unique_ptr<CIndexDoublonsImport> m_doublons;
};
