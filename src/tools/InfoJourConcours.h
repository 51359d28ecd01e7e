#pragma once
// The "Concours" page of the daily bulletin, without its window: the bulletin of the day,
// the view chosen (formatted or plain) and "ne plus afficher" box.
// "Valider" stores the view choice and the date from which the start-up shows the
// bulletin again: tomorrow's local midnight when the box is ticked, else today's.
#include <cstdint>
#include <functional>

#include "options/OptPage.h"
#include "tools/BulletinJour.h"

class CInfoJourConcours : public COptPage {
 public:
  // `maintenant` gives the current time (seconds); the system clock when empty.
  CInfoJourConcours(CConcList* pConcList, CConfig* pConfig, std::function<int64_t()> maintenant = {});

  // The bulletin of the day from the base and the options' sections.
  BulletinJour Construire() const;
  void Ecrire() override;

  bool m_bMiseEnForme = false;    // "activer la mise en forme"
  bool m_bNePlusAfficher = false; // "ne plus afficher au d\xE9marrage aujourd'hui"

 private:
  int64_t Maintenant() const;
  std::function<int64_t()> m_maintenant;
};
