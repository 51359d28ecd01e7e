#pragma once
// What the detail panel of the main window shows and saves, without any widget: the
// panel's fields as members, filled from a contest (Afficher) and written back into the
// stored contest (Appliquer), plus the rules of the save (site spelling, dates,
// duplicates text, feedback), of a new contest and of the five marks of the list.
//
// Dates are calendar days: a contest's start and end are shown as the UTC calendar date
// of their time (as the list shows them) and a date the user picks is stored as that
// date at 00:00:01 UTC, whatever the local time zone. A date the user did not change
// keeps its stored time.
#include <cstdint>
#include <string>
#include <vector>

#include "database/Concours.h"

class CConcList;

// The placeholder of the answers field when the answers are on the maker's forum.
extern const char* const kTexteReponsesForum;  // "(cliquer sur le lien ci-dessous)"
// The maker's forum address as it appears in the answers or the principle.
extern const char* const kAdresseForum;

// A calendar date.
struct CDateJour {
  int32_t annee = 1970, mois = 1, jour = 1;
  friend bool operator==(const CDateJour&, const CDateJour&) = default;
};
// The UTC calendar date of a time, and that date's 00:00:01 UTC.
CDateJour DateUTC(int64_t t);
int64_t DebutJourUTC(const CDateJour& d);  // 00:00:00 UTC of the date
// Today's local calendar date at `maintenant`.
CDateJour DateLocale(int64_t maintenant);

class CDetailConcours {
 public:
  // ---- the panel's fields ------------------------------------------------------------
  CCleConcours m_cleAffichee{-1, -1};
  std::string m_strRef;           // "%s[%ld]": the source's prefix and the ident
  std::string m_strSite;
  int32_t m_nSupport = -1;        // selected entry of the channel combo
  int32_t m_nType = -1;           // selected entry of the kind combo
  CDateJour m_dateDebut, m_dateFin;
  std::string m_strUrl, m_strLots, m_strReponses, m_strPrincipe, m_strComm;
  int32_t m_bFait = 0, m_bIgnore = 0, m_bJournalier = 0, m_bQS = 0, m_bPrio = 0;
  int32_t m_bNouveau = 0, m_bSpecial = 0, m_bPeriodique = 0, m_bDLPApprox = 0, m_bAutomatise = 0;
  std::string m_strUrlLead, m_strRegl, m_strPeriodique;
  // Links of the panel.
  bool m_bSouciVisible = false;
  std::string m_urlSouci;
  bool m_bForum = false;          // the answers or the principle hold the forum address
  std::string m_urlForum;         // kept from the last contest that had one
  bool m_bForumVisible = false;

  // Fills the fields from a contest. `racineSite` is the maker's web-site root (no
  // trailing slash), for the report link.
  void Afficher(const CConcours& c, const std::string& racineSite);
  // Writes the fields into `c`, the stored contest of the shown key, as the save does.
  // The lead and rules addresses, rating, identity states and marked count stay.
  // Returns true when the end had to be moved because it was before the start.
  bool Appliquer(CConcours& c, int64_t maintenant) const;
  // True when saving the fields into `stored` is a change of state the maker's site is
  // told about: done newly ticked, else ignored newly ticked.
  bool FeedbackDu(const CConcours& stocke) const;
  // "Fait" and "Ignoré" exclude each other: after a click on one, the other is cleared
  // when both are ticked.
  void CliqueFait();
  void CliqueIgnore();

  // The kind and channel entries of the combos (cp1252), in combo order.
  static const std::vector<std::string>& EntreesSupport();
  static const std::vector<std::string>& EntreesType();
  // The report page of a contest of the maker's site.
  static std::string UrlSignalement(const std::string& racineSite, int32_t ident, const std::string& site);

 private:
  // Texts as shown, to tell a field the user left alone from one changed.
  CConcours m_affiche;
};

// ---- the save ----------------------------------------------------------------------
// The stored spelling of a site name, when the save should offer it instead.
enum class PropositionSite {
  Aucune,       // keep the name as typed
  Nouveau,      // a new site: the name joins the site combo
  Remplacer,    // use the stored spelling without asking
  Demander,     // ask the user (QuestionSite)
};
PropositionSite ProposerSite(const CConcList& base, const std::string& site, bool alertDoublons,
                             bool chgtAutoSiDoublon, std::string* nomStocke);
std::string QuestionSite(const std::string& nomStocke, const std::string& site);
// The text listing the duplicates found for a saved contest.
std::string TexteDoublons(const CConcList& base, const std::vector<CCleConcours>& cles);
extern const char* const kTexteErreurDates;

// ---- the site combo ------------------------------------------------------------------
// The site names of the base's contests as the site combo lists them: each name once, in
// the order of the base's site records (their key, CConcList::CleSite), names sharing a
// key by their bytes. One pass over the contests and one sort of the distinct names, so
// a base of any size fills the combo in one call.
std::vector<std::string> SitesDesConcours(const CConcList& base);
// Where `site` goes into such a list to keep its order; -1 when the list holds it.
int32_t PlaceSite(const std::vector<std::string>& sites, const std::string& site);

// ---- a new contest -----------------------------------------------------------------
// The contest "Nouveau" creates in `base` (not added): source 3, the next ident, site "?",
// today's local date as its start day, a periodic template when `periodique`, the
// disabled identities marked as ignored.
CConcours NouveauConcours(const CConcList& base, bool periodique, int64_t maintenant);

// ---- marks of the selected rows ------------------------------------------------------
enum class MarqueConcours { Fait, Ignore, Prioritaire, AFaire, Special };
// Changes the flags as the mark says. Returns true when the maker's site is to be told:
// for "done" and "ignored", only when the contest's state really changed.
bool AppliquerMarque(CConcours& c, MarqueConcours marque);
