/*
 * Reads and writes the archive base for the option actions, and builds the texts they show. An
 * action calls LireArchive first, changes the list in memory, then hands it to EcrireArchive,
 * which checks the result by reading the file again. Every function takes the folder from
 * config.m_repSvg, and the functions here keep no state between calls.
 */
#include "options/ArchivesCommun.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "database/SauvegardeBase.h"
#include "platform/DataFolder.h"
#include "platform/Jours.h"

namespace archives {

const char* const kFichierArchive = "ArcRivax.DB";

int64_t HeureSysteme() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t AgeEnJours(int64_t date, int64_t maintenant) {
  return rivax::JourLocal(maintenant) - rivax::JourAffiche(date);
}

std::string Format(const char* format, ...) {
  char texte[1024];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts a text that is too long and still ends it with a zero, so the buffer is never
  // overrun.
  std::vsnprintf(texte, sizeof texte, format, args);
  va_end(args);
  return texte;
}

void Information(CDemandesUtilisateur& demandes, const std::string& texte) {
  demandes.Message(AppTexts().m_titre2, texte, IconeMessage::Information);
}

std::string CheminArchive(const CConfig& config) { return config.m_repSvg + kFichierArchive; }

LectureArchive LireArchive(const CConfig& config, CConcList& archive) {
  archive.m_nomFichier = kFichierArchive;
  // Tested before the read, because the result of LireBase is only compared with Ok here: this
  // test alone tells a missing file from a damaged one.
  const bool existe = ::access(rivax::FsPath(CheminArchive(config)).c_str(), F_OK) == 0;
  const LectureBase lue = LireBase(archive, config.m_repSvg, kFichierArchive, false);
  if (lue == LectureBase::Ok) return LectureArchive::Lue;
  if (!existe) {
    // A missing archive is a normal start: whatever the failed read left is dropped and its
    // failure mark taken back, so the caller gets an empty list.
    archive.Clear();
    archive.m_bLectureEchouee = false;
    return LectureArchive::Absente;
  }
  config.Log(1, "archive illisible : %s", CheminArchive(config).c_str());
  return LectureArchive::Illisible;
}

std::string MessageArchiveIllisible(const CConfig& config, const std::string& suite) {
  return "L'archive " + CheminArchive(config) + " existe mais n'a pas pu \xEAtre lue : " + suite;
}

std::string MessageArchiveNonEcrite(const CConfig& config, const std::string& suite) {
  // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
  // the "e" would be read as part of it.
  return "L'archive " + CheminArchive(config) + " n'a pas pu \xEAtre enregistr\xE9" "e : " + suite;
}

bool EcrireArchive(const CConfig& config, CConcList& archive) {
  archive.m_nomFichier = kFichierArchive;
  if (!archive.Write(config.m_repSvg, kFichierArchive, SVG_TOUT)) {
    config.Log(1, "archive non \xE9" "crite : %s", CheminArchive(config).c_str());
    return false;
  }
  // The check reads into a fresh list, so nothing already in memory can hide a loss. It compares
  // the numbers of contests and lots, not their contents.
  CConcList relue;
  relue.m_nomFichier = kFichierArchive;
  if (LireBase(relue, config.m_repSvg, kFichierArchive, false) != LectureBase::Ok ||
      relue.GetNbConcours() != archive.GetNbConcours() || relue.GetNbLots() != archive.GetNbLots()) {
    config.Log(1, "archive relue diff\xE9rente : %s", CheminArchive(config).c_str());
    return false;
  }
  return true;
}

}  // namespace archives
