#pragma once
// The start-up check that opens the daily bulletin when something needs the user today: a
// contest ending soon, a daily contest still to play, or a day note for today. It stays
// quiet while the next-alert date left by the bulletin lies after today.
#include <cstdint>

class CConcList;
class CConfig;
class CDemandesUtilisateur;

class CVerifAlertes {
 public:
  CVerifAlertes(CConcList& base, CConfig& config, CDemandesUtilisateur& demandes)
      : m_base(base), m_config(config), m_demandes(demandes) {}

  // Runs the check at `maintenant`; true when the bulletin was opened.
  bool VerifAlertes(int64_t maintenant);

 private:
  CConcList& m_base;
  CConfig& m_config;
  CDemandesUtilisateur& m_demandes;
};
