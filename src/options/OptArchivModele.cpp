/*
 * The page's three actions on finished contests: a simulation that only counts, a purge that
 * deletes from the base, and an archiving that moves to the archive file. Each starts with
 * PeutAgir, which refuses a bad age or a missing criterion, and the two that change data then ask
 * for confirmation. Selection picks the contests for all three. Archiver writes the archive before
 * it deletes and saves the base, so an interrupted move leaves duplicates and not losses.
 */
#include "options/OptArchivModele.h"

#include <cstdio>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "database/SauvegardeBase.h"

using archives::Accord;
using archives::Format;
using archives::Information;

// The literal is cut after \xE9 because a hexadecimal escape takes in every hex digit that
// follows, and the "e" is one. The same cut appears wherever such a letter comes next.
const char* const kConfirmationArchives = "Attention, cette action ne peut pas \xEAtre annul\xE9" "e ... confirmez-vous ?";

namespace {

const char* const kAucunConcours = "Aucun concours ne correspond \xE0 ces crit\xE8res.";

}  // namespace

COptArchivModele::COptArchivModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Archives, pConcList, pConfig) {}

// An empty result means the age is usable. When the edit could not be read, m_age holds an older
// number, so the range message is returned without testing it.
std::string COptArchivModele::VerifierAge() const {
  const std::string libelle = "nombre de jours";
  return m_ageLu ? VerifierPlage(libelle, m_age, kAgeMin, kAgeMax) : MessagePlageOption(libelle, kAgeMin, kAgeMax);
}

std::vector<CCleConcours> COptArchivModele::Selection(CConcList* archive) {
  std::vector<CCleConcours> cles;
  const int64_t maintenant = m_horloge();
  for (int32_t i = m_pConcList->GetNbConcours() - 1; i >= 0; --i) {
    const CConcours* c = m_pConcList->GetPtrConcours(i);
    if (c == nullptr || c->m_bSupprime) continue;
    // Any criterion but 0 keeps the ignored contests alone; PeutAgir has ruled out values other
    // than 0 and 1 by the time an action gets here.
    if (m_critere != 0 && (c->m_flags & CONC_IGNORE) == 0) continue;
    // A contest exactly m_age days old qualifies: for 90, one aged 90 is kept and one aged 89 is
    // passed over.
    if (archives::AgeEnJours(c->m_fin, maintenant) < m_age) continue;
    // A key the archive already holds may be another contest: this one stays in the base.
    if (archive != nullptr && !archive->AddConcours(*c, false)) {
      m_pConfig->Log(1, "concours %ld/%ld d\xE9j\xE0 dans l'archive, laiss\xE9 dans la base",
                     static_cast<long>(c->m_source), static_cast<long>(c->m_ident));
      continue;
    }
    // Keys are returned, not pointers or positions, so the list can be changed later without
    // making them useless. Nothing is deleted from the base in this method.
    cles.push_back(c->GetCle());
  }
  return cles;
}

// The archive is used only when archiver is true; otherwise contests are selected without trying
// them on it. Archiver does not go through here, since it has to write the archive between the
// selection and the deletion.
int32_t COptArchivModele::SelectionnerConcours(bool simuler, bool archiver, CConcList* archive) {
  const std::vector<CCleConcours> cles = Selection(archiver ? archive : nullptr);
  if (!simuler) m_pConcList->DeleteConcoursListe(cles);
  return static_cast<int32_t>(cles.size());
}

// sansCritere is the end of the sentence shown when no criterion is chosen, so that each action
// names its own purpose. The age is checked first, and one message at most is shown.
bool COptArchivModele::PeutAgir(CDemandesUtilisateur& demandes, const char* sansCritere) {
  if (const std::string refus = VerifierAge(); !refus.empty()) {
    demandes.Message(AppTexts().m_titre2, refus, IconeMessage::Exclamation);
    return false;
  }
  if (m_critere != 0 && m_critere != 1) {
    Information(demandes,
                std::string("Vous devez d'abord pr\xE9" "ciser les crit\xE8res\npermettant de s\xE9lectionner les "
                            "concours\n") + sansCritere);
    return false;
  }
  return true;
}

void COptArchivModele::Simuler(CDemandesUtilisateur& demandes) {
  if (!PeutAgir(demandes, "concern\xE9s !")) return;
  CConcList archive;
  // An unreadable archive counts as empty here: archiving would refuse it anyway.
  archives::LireArchive(*m_pConfig, archive);
  const long a = archive.GetNbConcours();
  // Simulating with no archive leaves both lists as they are. With 200 active contests, 40
  // archived and n = 15, the text announces 185 in the base and 55 in the archive; the second
  // figure supposes that the archive takes all 15.
  const long n = SelectionnerConcours(true, false, nullptr);
  if (n == 0) {
    Information(demandes, kAucunConcours);
    return;
  }
  std::string texte = Format(
      "%ld concours r\xE9pondant aux crit\xE8res\nser%s concern\xE9%s par une purge ou un\narchivage si vous effectuez "
      "l'une de\nces deux op\xE9rations.\n\nIl restera alors %ld concours en base",
      n, n < 2 ? "a" : "ont", Accord(n, "s"), static_cast<long>(m_pConcList->GetNbConcoursActifs()) - n);
  if (a != 0)
    texte = Format("L'archive contient d\xE9j\xE0 %ld concours.\n\n", a) + texte +
            Format("\net l'archive contiendra %ld concours.", a + n);
  else
    texte = "L'archive est actuellement vide.\n\n" + texte + ".";
  Information(demandes, texte);
}

void COptArchivModele::Purger(CDemandesUtilisateur& demandes) {
  if (!PeutAgir(demandes, "\xE0 supprimer !")) return;
  // Asked before the selection is made, so the user agrees without seeing a count; "simuler" is
  // there to give it.
  if (!demandes.Question(AppTexts().m_titre2, kConfirmationArchives, true)) return;
  // The base reaches its file at the main window's next save.
  const long n = SelectionnerConcours(false, false, nullptr);
  m_pConfig->Log(1, "purge : %ld concours supprim\xE9s", n);
  if (n == 0) {
    Information(demandes, kAucunConcours);
    return;
  }
  Information(demandes, Format("%ld concours r\xE9pondant \xE0 ces crit\xE8res\nvien%st d'\xEAtre supprim\xE9%s.\n\nIl "
                               "reste actuellement %ld concours en base.",
                               n, Accord(n, "nen"), Accord(n, "s"),
                               static_cast<long>(m_pConcList->GetNbConcoursActifs())));
}

void COptArchivModele::Archiver(CDemandesUtilisateur& demandes) {
  if (!PeutAgir(demandes, "\xE0 archiver !")) return;
  if (!demandes.Question(AppTexts().m_titre2, kConfirmationArchives, true)) return;
  const std::string titre = AppTexts().m_titre2;

  CConcList archive;
  // Reading comes before anything is selected: writing over an archive that could not be read
  // would replace its contents with the new contests alone.
  if (archives::LireArchive(*m_pConfig, archive) == archives::LectureArchive::Illisible) {
    demandes.Message(titre, archives::MessageArchiveIllisible(*m_pConfig, "aucun concours n'a \xE9t\xE9 d\xE9plac\xE9."),
                     IconeMessage::Attention);
    return;
  }

  // The archive takes the contests and is written and read back before any leaves the base.
  const std::vector<CCleConcours> deplaces = Selection(&archive);
  // If the write fails, the enlarged archive is a local list that is dropped on return, and the
  // base has lost nothing.
  if (!archives::EcrireArchive(*m_pConfig, archive)) {
    demandes.Message(titre, archives::MessageArchiveNonEcrite(*m_pConfig, "aucun concours n'a \xE9t\xE9 d\xE9plac\xE9."),
                     IconeMessage::Attention);
    return;
  }
  // The number comes from the deletion itself, so the messages report what left the base and not
  // what was selected.
  const long n = m_pConcList->DeleteConcoursListe(deplaces);
  m_pConfig->Log(1, "archivage : %ld concours d\xE9plac\xE9s vers l'archive", n);

  // The base is saved with its copies through the crash-safe save.
  if (!CSauvegardeBase(*m_pConfig, demandes).OnSvg(*m_pConcList)) {
    // By now the contests are gone from the base in memory and present in the archive file. The
    // message warns that the base's file still lists them, which lasts until a save succeeds.
    demandes.Message(titre,
                     Format("%ld concours %s \xE9t\xE9 d\xE9plac\xE9%s vers l'archive, mais la base n'a pas pu "
                            "\xEAtre enregistr\xE9" "e : son fichier contient encore ce(s) concours jusqu'\xE0 son "
                            "prochain enregistrement.",
                            n, n > 1 ? "ont" : "a", Accord(n, "s")),
                     IconeMessage::Attention);
    return;
  }
  if (n == 0) {
    Information(demandes, kAucunConcours);
    return;
  }
  // The archive total is read from the local list, which already includes the contests added by
  // Selection.
  Information(demandes, Format("%ld concours r\xE9pondant \xE0 ces crit\xE8res\nvien%st d'\xEAtre d\xE9plac\xE9%s vers "
                               "l'archive.\n\nIl reste actuellement %ld concours en base,\nl'archive contenant "
                               "maintenant %ld concours.",
                               n, Accord(n, "nen"), Accord(n, "s"),
                               static_cast<long>(m_pConcList->GetNbConcoursActifs()),
                               static_cast<long>(archive.GetNbConcours())));
}
