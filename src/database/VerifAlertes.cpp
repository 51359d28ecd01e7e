/*
 * Decides whether the daily bulletin opens at start-up. The date test comes first and ends the
 * check early; after it the contests are scanned, then today's note is looked up, each step
 * running only while no alert is raised.
 */
#include "database/VerifAlertes.h"

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "platform/Jours.h"

bool CVerifAlertes::VerifAlertes(int64_t maintenant) {
  m_config.Log(13, "d\xE9" "but v\xE9rif alertes");
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  // The day of the next alert, as the user's day of the moment stored (its first moment).
  if (rivax::JourLocal(m_config.m_dateProchaineAlerte) > aujourdhui) return false;

  bool alerte = false;
  if (m_config.m_alertBulletinWarning) {
    for (int32_t i = 0; i < m_base.GetNbConcours() && !alerte; ++i) {
      bool fait = false, ignore = false, bientotFini = false, termine = false, journalier = false;
      // The five flags are fresh for each contest, so no answer leaks from the one before. A
      // contest done or ignored raises nothing, whatever its other flags.
      m_base.GetEtatConcours(m_base.GetCle(i), &fait, &ignore, &bientotFini, &termine, &journalier,
                             m_config.m_offsetDLP, maintenant);
      if (fait || ignore) continue;
      if (m_config.m_alertDernierJour && !journalier && bientotFini) alerte = true;
      if (m_config.m_alertJournaliers && journalier && !termine) alerte = true;
    }
  }
  // An empty note counts as no note.
  if (!alerte && m_config.m_alertPenseBete) alerte = !m_base.GetPenseBete(rivax::CleNote(aujourdhui)).empty();
  if (alerte) m_demandes.BulletinDuJour();
  m_config.Log(13, "fin v\xE9rif alertes");
  return alerte;
}
