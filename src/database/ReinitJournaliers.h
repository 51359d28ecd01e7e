#pragma once
// The daily reset of daily contests: at the first start of a day, the identities that played
// a daily contest (or ignored it) become free again, so that it is to do again. The option
// chooses no reset (0), a reset after a preview where contests can be left out (2), or a
// reset without a question (any other value).
#include <cstdint>

class CConcList;
class CConfig;
class CDemandesUtilisateur;

class CReinitJournaliers {
 public:
  CReinitJournaliers(CConcList& base, CConfig& config, CDemandesUtilisateur& demandes)
      : m_base(base), m_config(config), m_demandes(demandes) {}

  // Runs the reset at `maintenant` and records today as the last day of use. Returns the
  // number of contests reset.
  int32_t ReinitJournaliers(int64_t maintenant);

  // The daily contests of `base` that have an identity to set free, copied into `journaliers`.
  static void SelectionnerJournaliers(const CConcList& base, int64_t maintenant, CConcList& journaliers);

 private:
  CConcList& m_base;
  CConfig& m_config;
  CDemandesUtilisateur& m_demandes;
};
