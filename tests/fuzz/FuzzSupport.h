#pragma once
// What the fuzz targets share: a private folder for the readers that take files, and a
// way to cut one input into parts.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace fuzz {

// A folder of this process, made once and removed at exit.
inline const std::string& Dossier() {
  static const std::string dossier = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string modele = std::string(tmp ? tmp : "/tmp") + "/rivax-fuzz.XXXXXX";
    if (!mkdtemp(modele.data())) std::abort();
    static struct Nettoyage {
      std::string chemin;
      ~Nettoyage() {
        std::error_code ec;
        std::filesystem::remove_all(chemin, ec);
      }
    } nettoyage{modele};
    return modele;
  }();
  return dossier;
}

// Empties the folder, keeping it.
inline void Vider() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Dossier(), ec)) std::filesystem::remove_all(e.path(), ec);
}

inline void Ecrire(const std::string& chemin, std::string_view octets) {
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

inline std::string Lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream octets;
  if (f) octets << f.rdbuf();
  return std::move(octets).str();
}

// The part before the first `sep` and the part after it (empty when there is none).
inline std::pair<std::string_view, std::string_view> Couper(std::string_view texte, std::string_view sep) {
  const size_t p = texte.find(sep);
  if (p == std::string_view::npos) return {texte, {}};
  return {texte.substr(0, p), texte.substr(p + sep.size())};
}

// Stops the run with the fuzzer's crash report when a property fails.
#define FUZZ_CHECK(cond)                                                     \
  do {                                                                       \
    if (!(cond)) {                                                           \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                          \
    }                                                                        \
  } while (0)

}  // namespace fuzz
