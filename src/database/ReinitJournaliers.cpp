/*
 * Frees the identity states of daily contests once per local day, so they can be played again.
 * ReinitJournaliers compares today with the day of last use, has SelectionnerJournaliers copy the
 * contests concerned into a temporary list, may show that list for approval, then updates the
 * base's own records by key.
 */
#include "database/ReinitJournaliers.h"

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "platform/Jours.h"

void CReinitJournaliers::SelectionnerJournaliers(const CConcList& base, int64_t maintenant, CConcList& journaliers) {
  for (int32_t i = 0; i < base.GetNbConcours(); ++i) {
    const CCleConcours cle = base.GetCle(i);
    bool fait = false, ignore = false, bientotFini = false, termine = false, journalier = false;
    base.GetEtatConcours(cle, &fait, &ignore, &bientotFini, &termine, &journalier, 0, maintenant);
    if (!journalier || fait || ignore) continue;
    const CConcours c = base.GetConcoursCle(cle);
    // One identity of the base with a state other than free or disabled is enough; the break keeps
    // the contest from being added twice.
    for (const auto& [id, login] : base.GetLogins()) {
      const auto etat = c.m_etatsLogins.find(id);
      if (etat != c.m_etatsLogins.end() && etat->second != ETAT_LOGIN_LIBRE && etat->second != ETAT_LOGIN_DESACTIVE) {
        journaliers.AddConcours(c, false);
        break;
      }
    }
  }
}

int32_t CReinitJournaliers::ReinitJournaliers(int64_t maintenant) {
  m_config.Log(13, "d\xE9" "but r\xE9init journaliers");
  // Once a day: the user's today after the day of the last use (its first moment stored).
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  int32_t nbReinit = 0;
  // Last used Monday and started Tuesday, the reset runs; a second start on Tuesday finds equal
  // days and skips it.
  if (aujourdhui > rivax::JourLocal(m_config.m_dateDerniereUtilisation) && m_config.m_reinitJournaliers != 0) {
    if (m_config.m_alertBulletinJour) m_demandes.BulletinDuJour();

    CConcList journaliers;
    SelectionnerJournaliers(m_base, maintenant, journaliers);
    m_config.Log(13, "journaliers \xE0 r\xE9initialiser : %ld", static_cast<long>(journaliers.GetNbConcours()));

    bool annule = false;
    // Only mode 2 asks first, and only when there is something to reset; other nonzero modes go
    // ahead directly.
    if (journaliers.GetNbConcours() != 0 && m_config.m_reinitJournaliers == 2 &&
        !m_demandes.ApercuReinitJournaliers(journaliers)) {
      m_config.Log(13, "journaliers \xE0 r\xE9initialiser : annulation");
      annule = true;
    }
    if (!annule) {
      for (int32_t i = 0; i < journaliers.GetNbConcours(); ++i) {
        const CCleConcours cle = journaliers.GetCle(i);
        if (!m_base.ExistsConcours(cle)) continue;
        CConcours c = m_base.GetConcoursCle(cle);
        // Played and ignored become free; disabled stays; states of ids that are no identity stay.
        for (auto& [id, etat] : c.m_etatsLogins)
          if (m_base.ExistsLogin(id) && etat != ETAT_LOGIN_DESACTIVE) etat = ETAT_LOGIN_LIBRE;
        if (m_base.UpdateConcours(c)) ++nbReinit;
      }
      m_demandes.QuitterTriIntelligent();
      m_demandes.RemplirListe();
    }
  }
  // Stored even after a cancel or with the reset turned off, so the same day does not ask again.
  m_config.m_dateDerniereUtilisation = rivax::DebutJour(aujourdhui);
  m_config.Log(13, "fin r\xE9init journaliers");
  return nbReinit;
}
