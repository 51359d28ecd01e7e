#pragma once
// The debug log files: "LOGRIVAX<category>_<n>.TXT" in the data folder, one new file
// per run, lines of cp1252 text ended by CR LF. Each line is appended by one write on
// a handle of its own, under a lock, so lines of several threads never mix.
#include <cstdint>
#include <string>
#include <string_view>

class CDebugLog {
 public:
  // Longest message kept; the rest is cut.
  static constexpr size_t kLongueurMax = 1023;
  static constexpr int32_t kNumeroMax = 9999;

  // Chooses the file of this run for `niveau` (-9 files as category 0) in `dossier`
  // (cp1252): the first free number, created empty (mode 0600). When every number up
  // to 9999 is taken, number 9999 is appended to. Returns the chosen path.
  static std::string Choisir(const std::string& dossier, int32_t niveau);

  // Appends one line: the message cut to kLongueurMax, preceded by the local time
  // "%H:%M:%S   " for category 13, then CR LF. Does nothing when the file is missing.
  static void Ecrire(const std::string& chemin, int categorie, std::string_view message);
};

// What the exception being handled says, for the log ("exception inconnue" when it is not a
// std::exception). Called only inside a catch block.
std::string TexteExceptionEnCours();
