/*
 * Cleans the archive base in memory and writes it back. Nettoyer checks the settings, asks for
 * confirmation, reads the archive into a local list, passes it to NettoyerArchive, writes it and
 * reports the file size before and after. A refusal, an unreadable archive or a failed write ends
 * the run with nothing changed in the settings, so the user can try again.
 */
#include "options/OptArchivAdvancedModele.h"

#include <vector>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "database/Sauvegarde.h"
#include "options/OptArchivModele.h"
#include "options/OptPage.h"

using archives::Accord;
using archives::Format;
using archives::Information;

int32_t COptArchivAdvancedModele::NettoyerArchive(CConcList& archive) {
  // Read once, so that the contests are measured against the same instant.
  const int64_t maintenant = m_horloge();
  std::vector<CCleConcours> supprimes;
  int32_t n = 0;
  for (int32_t i = archive.GetNbConcours() - 1; i >= 0; --i) {
    const CConcours* lu = archive.GetPtrConcours(i);
    if (lu == nullptr || lu->m_bSupprime) continue;
    const bool ignore = (lu->m_flags & CONC_IGNORE) != 0;
    if (m_critere == 1 && !ignore) continue;
    // The minimum is inclusive: with m_age = 30, a contest aged 29 days is skipped and one aged 30
    // is treated.
    if (archives::AgeEnJours(lu->m_fin, maintenant) < m_age) continue;
    ++n;
    if (m_supprimerIgnores && ignore) {
      // The key is set aside and the removal done in one go after the loop, so that positions do
      // not shift while the loop counts down.
      supprimes.push_back(lu->GetCle());
      continue;
    }
    // The list gives read access only, so the texts are emptied in a copy that UpdateConcours
    // stores back.
    CConcours c = *lu;
    if (m_lots) c.m_lots = std::string_view();
    if (m_reponses) c.m_reponses = std::string_view();
    if (m_commentaires) c.m_comm = std::string_view();
    archive.UpdateConcours(c);
  }
  archive.DeleteConcoursListe(supprimes);
  return n;
}

namespace {

std::string Taille(int64_t octets) {
  double valeur = 0;
  const char* unite = "";
  rivax::TailleAffichee(octets < 0 ? 0 : octets, valeur, unite);
  return Format("%.1f %s", valeur, unite);
}

}  // namespace

void COptArchivAdvancedModele::Nettoyer(CDemandesUtilisateur& demandes) {
  const std::string titre = AppTexts().m_titre2;
  // Together with the next test this admits 0 to 999: 1000 or unreadable text gets the range
  // message, -5 gets the "POSITIF" one.
  if (!m_ageLu || m_age > kAgeMax) {
    demandes.Message(titre, MessagePlageOption("nombre de jours", kAgeMin, kAgeMax), IconeMessage::Exclamation);
    return;
  }
  if (m_age < 0) {
    Information(demandes, "Vous devez pr\xE9" "ciser un nombre de jours POSITIF, merci.");
    return;
  }
  if (m_critere != 0 && m_critere != 1) {
    Information(demandes, "Vous devez d'abord pr\xE9" "ciser les crit\xE8res\npermettant de s\xE9lectionner les "
                          "concours\n\xE0 traiter !");
    return;
  }
  if (!demandes.Question(titre, kConfirmationArchives, true)) return;

  const std::string chemin = archives::CheminArchive(*m_pConfig);
  demandes.AfficherAttente("  Chargement de l'archive ...");
  // Must be measured before EcrireArchive replaces the contents, since the last message compares
  // both sizes.
  const int64_t avant = rivax::TailleFichier(chemin);
  CConcList archive;
  if (archives::LireArchive(*m_pConfig, archive) == archives::LectureArchive::Illisible) {
    // The waiting message is taken down before a message box opens, here and after the write.
    demandes.FermerAttente();
    demandes.Message(titre, archives::MessageArchiveIllisible(*m_pConfig, "elle n'a pas \xE9t\xE9 modifi\xE9" "e."),
                     IconeMessage::Attention);
    return;
  }
  demandes.AfficherAttente("  Traitement de l'archive ...");
  // Held as a long to match the %ld of the log and of the final message.
  const long n = NettoyerArchive(archive);
  demandes.AfficherAttente("  Sauvegarde de l'archive ...");
  const bool ecrite = archives::EcrireArchive(*m_pConfig, archive);
  const int64_t apres = rivax::TailleFichier(chemin);
  demandes.FermerAttente();
  if (!ecrite) {
    demandes.Message(titre, archives::MessageArchiveNonEcrite(*m_pConfig, "elle est rest\xE9" "e telle qu'elle \xE9tait."),
                     IconeMessage::Attention);
    return;
  }
  m_pConfig->Log(1, "nettoyage de l'archive : %ld concours modifi\xE9s", n);
  if (n == 0) {
    Information(demandes, "Aucun concours ne correspond \xE0 ces crit\xE8res.");
    return;
  }
  // "vien%st" reads "vient" with an empty suffix and "viennent" with "nen".
  Information(demandes, Format("%ld concours r\xE9pondant \xE0 ces crit\xE8res\nvien%st d'\xEAtre modifi\xE9%s dans "
                               "l'archive.\n\nL'archive est pass\xE9" "e de %s \xE0 %s.",
                               n, Accord(n, "nen"), Accord(n, "s"), Taille(avant).c_str(), Taille(apres).c_str()));
}
