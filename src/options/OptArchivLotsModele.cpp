/*
 * Moves prizes from the base in memory to the archive file. Archiver first counts the candidates
 * without touching anything, shows the expected totals and asks twice for agreement. It then adds
 * the prizes to the archive, writes it, deletes them from the base and saves the base, in that
 * order, so that a failure may leave a prize in both places but not lose it. Selection does the
 * sorting for both the count and the move.
 */
#include "options/OptArchivLotsModele.h"

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "database/SauvegardeBase.h"
#include "options/OptArchivModele.h"
#include "options/OptPage.h"

using archives::Accord;
using archives::Format;
using archives::Information;

std::vector<int32_t> COptArchivLotsModele::Selection(CConcList* archive) const {
  const int64_t maintenant = m_horloge();
  std::vector<int32_t> ids;
  for (int32_t i = m_pConcList->GetNbLots() - 1; i >= 0; --i) {
    const CLot lot = m_pConcList->GetLot(i);
    if (archives::AgeEnJours(lot.m_date, maintenant) < m_age) continue;
    // Criterion 0 lets pending prizes through; any other value leaves them out, which is why
    // Archiver rejects -1 beforehand.
    if (m_critere != 0 && lot.m_etat == LOT_EN_ATTENTE) continue;
    if (archive != nullptr) {
      // Stored under a free number when its own is taken: the archive took it when it grew.
      const int32_t avant = archive->GetNbLots();
      archive->AddLot(lot, true);
      // The count is the proof of acceptance: going from 40 to 41 means the prize was taken,
      // staying at 40 means it was not. Its id is then not returned, so the caller does not delete
      // it from the base.
      if (archive->GetNbLots() == avant) {
        m_pConfig->Log(1, "lot %d non pris par l'archive, laiss\xE9 dans la base", static_cast<int>(lot.m_id));
        continue;
      }
    }
    // This is the id in the base, even if the archive stored the prize under another, because it
    // serves to delete from the base. Ids also stay valid while prizes are being removed, unlike
    // positions.
    ids.push_back(lot.m_id);
  }
  return ids;
}

// Outside simulation the prizes leave the base at once, before any write of the archive. Archiver
// therefore uses this only to count, and calls Selection and DeleteLot itself.
int32_t COptArchivLotsModele::SelectionnerLots(bool simuler, CConcList* archive) {
  const std::vector<int32_t> ids = Selection(archive);
  if (!simuler)
    for (int32_t id : ids) m_pConcList->DeleteLot(id);
  return static_cast<int32_t>(ids.size());
}

bool COptArchivLotsModele::Archiver(CDemandesUtilisateur& demandes) {
  const std::string titre = AppTexts().m_titre2;
  if (!m_ageLu) {
    demandes.Message(titre, "Vous devez pr\xE9" "ciser un nombre de jours, merci.", IconeMessage::Exclamation);
    return false;
  }
  if (m_critere != 0 && m_critere != 1) {
    Information(demandes, "Vous devez d'abord pr\xE9" "ciser les crit\xE8res\npermettant de s\xE9lectionner les lots "
                          "\xE0 archiver !");
    return false;
  }

  demandes.AfficherAttente("  Chargement et analyse de l'archive ...");
  CConcList archive;
  const archives::LectureArchive lue = archives::LireArchive(*m_pConfig, archive);
  demandes.FermerAttente();
  if (lue == archives::LectureArchive::Illisible) {
    demandes.Message(titre, archives::MessageArchiveIllisible(*m_pConfig, "aucun lot n'a \xE9t\xE9 d\xE9plac\xE9."),
                     IconeMessage::Attention);
    return true;
  }
  const long a = archive.GetNbLots();
  const long b = m_pConcList->GetNbLots();
  // Counted with no archive, so the list just read stays unchanged and the real selection can add
  // to it later. With 50 prizes in the base, 10 archived and n = 3, the text announces 47 and 13.
  const long n = SelectionnerLots(true, nullptr);

  if (n == 0) {
    Information(demandes, "Aucun lot ne correspond \xE0 ces crit\xE8res.");
    return true;
  }
  std::string texte =
      Format("%ld lot%s r\xE9pondant aux crit\xE8res ser%s concern\xE9%s\npar un archivage si vous validez "
             "l'op\xE9ration.\n\nIl restera alors %ld lot%s dans la base principale",
             n, Accord(n, "s"), n < 2 ? "a" : "ont", Accord(n, "s"), b - n, Accord(b - n, "s"));
  if (a != 0)
    texte = Format("L'archive contient d\xE9j\xE0 %ld lot%s.\n\n", a, Accord(a, "s")) + texte +
            Format("\net l'archive contiendra %ld lots.", a + n);
  else
    texte = "L'archive ne contient actuellement aucun lot.\n\n" + texte + ".";
  texte += "\n\nConfirmez-vous l'op\xE9ration ?";
  // A "no" to either question returns before the archive or the base is changed.
  if (!demandes.Question(titre, texte, false)) return true;
  if (!demandes.Question(titre, kConfirmationArchives, true)) return true;

  demandes.AfficherAttente("  D\xE9placement des lots ...");
  // A prize leaves the base only once the archive holding it is written and read back.
  const std::vector<int32_t> ids = Selection(&archive);
  // On failure only the local copy of the archive has grown; the base still holds its prizes
  // because the deletions come after.
  if (!archives::EcrireArchive(*m_pConfig, archive)) {
    demandes.FermerAttente();
    demandes.Message(titre, archives::MessageArchiveNonEcrite(*m_pConfig, "aucun lot n'a \xE9t\xE9 d\xE9plac\xE9."),
                     IconeMessage::Attention);
    return true;
  }
  for (int32_t id : ids) m_pConcList->DeleteLot(id);
  // May be lower than the n announced, if the archive refused some prizes, so the final messages
  // use this count.
  const long m = static_cast<long>(ids.size());
  m_pConfig->Log(1, "archivage : %ld lots d\xE9plac\xE9s vers l'archive", m);
  demandes.FermerAttente();  // the save may ask or tell something
  const bool sauvee = CSauvegardeBase(*m_pConfig, demandes).OnSvg(*m_pConcList);
  // The prizes have already left the base in memory and are in the archive file; only the base's
  // own file is behind.
  if (!sauvee) {
    demandes.Message(titre,
                     Format("%ld lot%s %s \xE9t\xE9 d\xE9plac\xE9%s vers l'archive, mais la base n'a pas pu "
                            "\xEAtre enregistr\xE9" "e : son fichier contient encore ce(s) lot(s) jusqu'\xE0 son "
                            "prochain enregistrement.",
                            m, Accord(m, "s"), m > 1 ? "ont" : "a", Accord(m, "s")),
                     IconeMessage::Attention);
    return true;
  }
  Information(demandes, Format("%ld lot%s vien%st d'\xEAtre d\xE9plac\xE9%s vers l'archive.", m, Accord(m, "s"),
                               Accord(m, "nen"), Accord(m, "s")));
  return true;
}
