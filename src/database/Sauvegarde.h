#pragma once
// Backup copies of a base file, all beside the base in its folder F:
// - numbered copies F + file name + two digits ("Rivax.DB07"), 1 to the base's copy count,
//   rotating: a save fills the first missing number, else replaces the oldest copy;
// - history copies F + "histo/" + file name less ".DB" + ".SVG" + four digits
//   ("histo/Rivax.SVG0001"), one each time the base's size changed by more than a threshold.
//   Each base has its own series, so the main and the secondary base never mix copies.
// Every copy keeps the modification time of the file it copies: the rotation and the restore
// order go by it. Copies are written beside their target and renamed over it, so a copy is
// either whole or absent.
//
// A save makes the copies of the base file just before it renames its new file over it: the
// old file is then never changed again (no base file and no copy is ever rewritten in place),
// so a copy can be the old file itself under a second name (a hard link) instead of its bytes.
// Where the file system has no hard links (FAT, some network folders) the bytes are copied.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CConcList;

namespace rivax {

// Below this size a base gets no numbered and no history copy.
constexpr int64_t kTailleMinCopie = 10240;
// History numbers run from 1 to this; the next one clears the series.
constexpr int32_t kNumeroHistoMax = 998;

std::string NomCopieNumerotee(const std::string& dossier, const std::string& nom, int32_t n);
std::string NomCopieHisto(const std::string& dossier, const std::string& nom, int32_t n);

// Modification time of a file in nanoseconds since 1970; false when it does not exist.
bool DateFichier(const std::string& chemin, int64_t& nanosecondes);
// Size of a file; -1 when it does not exist.
int64_t TailleFichier(const std::string& chemin);

// Copies `source` over `cible` (cp1252 paths) through a file written beside the target,
// synced and renamed; the copy keeps the source's modification time. On failure returns
// false with the system error code in `erreur` and leaves the target as it was.
bool CopierFichier(const std::string& source, const std::string& cible, int* erreur = nullptr);
// The same with the file system's paths.
bool CopierFichierFs(const std::string& sourceFs, const std::string& cibleFs, int* erreur = nullptr);

// The numbered copy a save writes: the first of 1..nbSvg that does not exist, else the one
// with the oldest modification time (the lowest number on equal times). 0 when nbSvg < 1.
int32_t ChoisirCopieNumerotee(const std::string& dossier, const std::string& nom, int32_t nbSvg);

// The copies a restore may offer, in the order it offers them: newest modification time
// first; of copies with the same time only the lowest number. Numbers 1 to 99.
struct CopieNumerotee {
  int32_t numero = 0;
  int64_t date = 0;  // nanoseconds since 1970
  int64_t taille = 0;
};
std::vector<CopieNumerotee> CopiesPourRestauration(const std::string& dossier, const std::string& nom);

// How a copy is made: always by its bytes, or, for a file about to be replaced by a rename,
// as a hard link when the file system allows it (else by its bytes).
enum class ModeCopie { Octets, LienSiPossible };

// Makes `cible` a hard link to `source` (followed if it is a symbolic link) through a link
// beside the target renamed over it. False with the system error in `erreur`, and
// `lienImpossible` set when it is the link itself that failed (the target is then untouched).
bool LierFichier(const std::string& source, const std::string& cible, int& erreur, bool& lienImpossible);

// For the tests: the call that makes a hard link, as linkat(AT_FDCWD, source, AT_FDCWD,
// cible, AT_SYMLINK_FOLLOW) does, so that a file system without hard links can be played.
// nullptr puts the system call back.
using FonctionLien = int (*)(const char* source, const char* cible);
void RemplacerFonctionLien(FonctionLien lien);

// Makes the copies of the base file F + nom before it is rewritten: false when there is no
// copy count or no folder, or the numbered copy failed; true when it was made or there was
// nothing to copy (no base file yet, or one under kTailleMinCopie). History copies never
// change the result. `seuilKo` is the history threshold in kilobytes.
bool SauvegarderCopies(const std::string& dossier, const std::string& nom, int32_t nbSvg, int32_t seuilKo,
                       ModeCopie mode = ModeCopie::Octets);

// The same copies (by their bytes) made on a worker, so that the start-up's copy of a large
// base does not hold the window: false at once when there is no copy count or no folder,
// else true, and `fin` gets SauvegarderCopies's result on the worker once they are made.
// `avant`, when given, runs on the worker first. Whatever is thrown there or by the copies
// is caught on the worker (logged, and the copies count as failed); so is what `fin` throws.
// Where no thread can be started, all of it runs in the call instead.
// Every later call that makes or reads copies (SauvegarderCopies, and so every save of a
// base; CopiesPourRestauration) first waits for them, as AttendreCopiesEnFond does; the
// program's end waits for them too. The copies read the base file through their own
// descriptor, and a save only ever renames its new file over it: a base written meanwhile
// cannot change what they copy.
bool SauvegarderCopiesEnFond(const std::string& dossier, const std::string& nom, int32_t nbSvg, int32_t seuilKo,
                             std::function<void(bool)> fin, std::function<void()> avant = {});
void AttendreCopiesEnFond();

// Removes what copies of the base `nom` stopped before their end (the program killed) left in
// `dossier` and in its "histo" folder: beside a numbered or history copy, the file it was
// writing ("Rivax.DB07.XXXXXX") or the link it was making ("Rivax.DB07.lien-PID-N"). The
// copies themselves stay. For the start-up, before any copy is made.
void SupprimerCopiesInterrompues(const std::string& dossier, const std::string& nom);

// The copies CConcList::Sauvegarder makes, made by a save of `base` into `dossierEcrit`
// just before its new file is renamed over the base file: when the file copied is that base
// file, the copies take it as hard links where they can.
bool SauvegarderAvantRemplacement(const CConcList& base, const std::string& dossierEcrit, int32_t seuilKo);

// "1000.00 ko" style size of a copy: above 1,024,000 bytes in megabytes ("Mo"), else in
// kilobytes ("ko").
void TailleAffichee(int64_t octets, double& valeur, const char*& unite);

}  // namespace rivax
