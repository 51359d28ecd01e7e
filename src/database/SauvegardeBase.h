#pragma once
// Saving a base with its backup copies, restoring it from one of them, and the start-up
// handling of a save that was interrupted.
//
// A save never rewrites the base file in place: the base is written to a new file beside it,
// synced and read back whole; the numbered copy (and history copy) of the current file is made;
// then the new file is renamed over the base file and the folder is synced. A failure at any
// step, a full disk or a crash leaves the old base file whole. A leftover "<name>_temp" of an
// older kind of save is adopted at start-up only when it reads whole.
#include <cstdint>
#include <functional>
#include <string>

class CConcList;
class CConcours;
class CConfig;
class CDemandesUtilisateur;
namespace rivax {
struct OpenFailure;
}

// Outcome of reading a base file.
enum class LectureBase {
  Ok,
  Absente,       // no such folder or file, or a file held by another reader
  Refusee,       // wrong password
  Illisible,     // damaged: the read stopped on an error of the file
  Inaccessible,  // there, but not to be opened: no right to read it, a folder, a FIFO, a device
};

// Reads F + name into `base` (adding to what it holds), catching the errors of a damaged
// file. A damaged or inaccessible file marks the base as not wholly loaded
// (m_bLectureEchouee), so that it is not saved over its file without a confirmation.
// For an inaccessible file, `pourquoi` (when given) says why.
LectureBase LireBase(CConcList& base, const std::string& dossier, const std::string& nom, bool demanderPassword,
                     rivax::OpenFailure* pourquoi = nullptr);

// Reads a base that only adds to what the user sees (the archive) into `base`, which holds
// nothing yet, without a password prompt. A missing, locked or damaged file is logged, never
// shown, and leaves `base` empty again in its read mode: the caller then works with the
// current base alone. True when the file was read whole.
bool LireBaseAnnexe(CConcList& base, const std::string& dossier, const std::string& nom);

// Walks the contests of F + name (FichierBase::ParcourirConcours) straight from the file
// mapped in memory: nothing of the file is copied and no base is built. False when the file
// is missing, locked, empty or damaged; the records handed over before a damage were given
// all the same, and the caller drops them.
bool ParcourirConcoursBase(const std::string& dossier, const std::string& nom,
                           const std::function<void(const CConcours&)>& f);

// Moves what `lue` holds (already read and checked) into `base`: `base` keeps its file
// name, folder, copy count and launched set, and its site records that `lue` lacks; the
// sites of `lue` replace those of the same name.
void RemplacerContenuBase(CConcList& base, CConcList&& lue);

class CSauvegardeBase {
 public:
  CSauvegardeBase(CConfig& config, CDemandesUtilisateur& demandes) : m_config(config), m_demandes(demandes) {}

  // Saves `base` into the folder of the bases under its own file name, after its copies.
  // False (after a message) when the base file was not replaced.
  bool OnSvg(CConcList& base);

  // Replaces the content of `base` by one of its numbered copies, offered newest first.
  // True when a copy was taken.
  bool RestaurerSvg(CConcList& base);

  // Start-up, before `nom` is read from `dossier`: a file `nom` + "_temp" left by an older
  // interrupted save replaces the base when it reads whole, otherwise it is set aside as
  // `nom` + "_temp.illisible"; then the newest new file of a write stopped before its rename
  // (`nom` + ".nouveau-XXXXXX") that reads whole replaces the base, and the other such files
  // are removed. When `nom` is a symbolic link, what is adopted replaces the file it leads to
  // (whose folder holds the new files of the saves through it) and the link stays; a link
  // that leads nowhere gets nothing. Everything is logged. True when the base was replaced.
  static bool AdopterSauvegardeInterrompue(const std::string& dossier, const std::string& nom);

  // The support address of the restore's last message.
  static const char* const kAdresseSupport;

 private:
  CConfig& m_config;
  CDemandesUtilisateur& m_demandes;
};
