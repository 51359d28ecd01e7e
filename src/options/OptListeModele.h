#pragma once
// The "Général" page: the base's copies and its folder, the periodic save, the history
// copies, the base password, the title-bar date and IP address, the new-version notice.
#include "options/OptPage.h"

class COptListeModele : public COptPage {
 public:
  COptListeModele(CConcList* pConcList, CConfig* pConfig);

  static constexpr int32_t kNbsvgMin = 3, kNbsvgMax = 99;
  static constexpr int32_t kTimerMin = 1, kTimerMax = 99;
  static constexpr int32_t kIncompressMin = 100, kIncompressMax = 500;

  int32_t m_nbsvg = 0;
  std::string m_repSvg;
  bool m_afficheIP = false;
  bool m_afficheDate = false;
  int32_t m_timer = 0;  // minutes, as the edit shows them
  bool m_timerActif = false;
  bool m_incompressActif = false;
  int32_t m_svgincompress = 0;  // KB
  bool m_protege = false;
  bool m_alertVersions = false;
  std::string m_password;  // the base's password when protected, else empty

  // A folder chosen in the picker: it becomes the page's folder, ending with "/".
  void ChoisirDossier(const std::string& dossier);
  // After the password dialog (with the new password when it was validated): the
  // protection box is on exactly when the page holds a password.
  void PasswordSaisi(const std::string* nouveau);

  // A value of 0 with its box on stands for "none" (the edit shows 0 when the option
  // was off), so it is stored as 0 rather than refused.
  std::string Verifier() const override;
  void Ecrire() override;
};
