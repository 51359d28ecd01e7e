#pragma once
// The settings text: "Rivax.ini" as the program reads and writes it.
//
// On disk: cp1252 text, lines ended by CR LF; an empty first line, then for each
// section a header line "[name]" followed by "key=value" lines, and an empty line
// before the next section. In memory the lines end with LF alone.
//
// Lookup works on lines: a section starts at a line that is exactly its bracketed
// name and ends at the next header line; a key is found only at the start of a line
// of its section, so no value can hide or capture another key. The first header of a
// name and the first line of a key win. Values come back exactly as written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class CIniStore {
 public:
  enum class Chargement {
    Ok,
    Absent,      // the file cannot be opened
    Vide,        // opened, no byte in it
    Illisible,   // not a text file (NUL bytes, too large, read error)
  };

  // Reads the whole file (cp1252 path). Anything but Ok leaves an empty text.
  Chargement Charger(const std::string& chemin);
  // Takes a text as if it had been read (LF or CR LF line ends).
  void DefinirTexte(std::string texte);
  const std::string& Texte() const { return texte_; }

  // The raw value of key `cle` in section `section`: the rest of its line.
  std::optional<std::string_view> Valeur(std::string_view section, std::string_view cle) const;

  // Writing: the text is rebuilt from empty.
  void Vider();
  void AjouterSection(std::string_view section);
  // Appends "key=value"; CR, LF and tab inside the value become blanks.
  void AjouterValeur(std::string_view cle, std::string_view valeur);
  // Writes the text with CR LF line ends, crash-safe, mode 0600. False on failure.
  bool Ecrire(const std::string& chemin) const;

  // Line-safe form of a value: CR, LF and tab become blanks.
  static std::string Assainir(std::string_view valeur);

  // Files larger than this are not settings files.
  static constexpr size_t kTailleMax = 16 * 1024 * 1024;

 private:
  struct Section {
    std::unordered_map<std::string, std::pair<size_t, size_t>> cles;  // value start, length
  };
  void Indexer();

  std::string texte_;
  std::unordered_map<std::string, Section> sections_;
};
