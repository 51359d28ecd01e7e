#pragma once
// The "Archives" page without its window: it selects finished contests by age and purges
// them, counts them, or moves them into the archive base. Each action acts on the bases at
// once and asks and tells through CDemandesUtilisateur; the page writes nothing back.
#include <vector>

#include "database/CleConcours.h"
#include "options/ArchivesCommun.h"
#include "options/OptPage.h"

class CDemandesUtilisateur;

class COptArchivModele : public COptPage {
 public:
  COptArchivModele(CConcList* pConcList, CConfig* pConfig);

  static constexpr int32_t kAgeMin = 1, kAgeMax = 365;

  int32_t m_age = 30;      // minimum age in days
  bool m_ageLu = true;     // false when the edit held no whole number
  int32_t m_critere = -1;  // 0 every finished contest, 1 the ignored ones only, -1 none chosen
  archives::Horloge m_horloge = archives::HeureSysteme;

  CConfig* Options() const { return m_pConfig; }

  // Empty when the age can be used, else the message refusing it.
  std::string VerifierAge() const;

  // The contests that qualify, last position first; each is removed from the base unless
  // simulating. With an archive, each is added to it first, and one whose key the archive
  // already holds (maybe another contest of that key) stays in the base, uncounted. The
  // removals go in one batch. Returns how many were selected.
  int32_t SelectionnerConcours(bool simuler, bool archiver, CConcList* archive);

  // The page's buttons.
  void Simuler(CDemandesUtilisateur& demandes);
  void Purger(CDemandesUtilisateur& demandes);
  void Archiver(CDemandesUtilisateur& demandes);

 private:
  // True when the age and the criterion allow an action; else the message is shown.
  bool PeutAgir(CDemandesUtilisateur& demandes, const char* sansCritere);
  // The keys of the contests that qualify, last position first; with an archive, only
  // those it took.
  std::vector<CCleConcours> Selection(CConcList* archive);
};

// The confirmation asked before any archive action that cannot be undone.
extern const char* const kConfirmationArchives;
