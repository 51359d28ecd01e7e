#pragma once
// What the archive actions of the options share: the age of a dated record, reading the
// archive base "ArcRivax.DB" of the folder of the bases, and writing it back checked.
// The archive is never held open: each action reads it, changes it and writes it back.
#include <cstdint>
#include <functional>
#include <string>

class CConcList;
class CConfig;
class CDemandesUtilisateur;

namespace archives {

extern const char* const kFichierArchive;  // "ArcRivax.DB"

// The clock of the actions; tests give their own.
using Horloge = std::function<int64_t()>;
int64_t HeureSysteme();

// Age in days of a record dated `date` on the day of `maintenant`: today's local midnight
// against the local midnight of the record's UTC date, in whole days (a day of 23 or 25
// hours still counts as one). Negative for a date to come.
int64_t AgeEnJours(int64_t date, int64_t maintenant);

// "1" -> "", else the plural ending `pluriel`: the texts say 1 concours, 2 concours.
inline const char* Accord(long n, const char* pluriel) { return n > 1 ? pluriel : ""; }

// printf into a text of at most 1,023 bytes.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A message with the information icon and the program's caption.
void Information(CDemandesUtilisateur& demandes, const std::string& texte);

// Where the archive lies, folder and name.
std::string CheminArchive(const CConfig& config);

enum class LectureArchive { Lue, Absente, Illisible };

// Reads the archive into `archive` (expected empty). An absent archive leaves it empty; an
// archive that exists but cannot be read whole is Illisible and is never to be replaced.
LectureArchive LireArchive(const CConfig& config, CConcList& archive);

// The message naming an archive that could not be read; `suite` says what was not done.
std::string MessageArchiveIllisible(const CConfig& config, const std::string& suite);
// The message naming an archive that could not be written.
std::string MessageArchiveNonEcrite(const CConfig& config, const std::string& suite);

// Writes the archive with every section through the crash-safe write, then reads it back:
// true when the file holds what `archive` holds. A failure leaves the old file whole.
bool EcrireArchive(const CConfig& config, CConcList& archive);

}  // namespace archives
