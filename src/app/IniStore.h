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
//
// A damaged file (bytes written over part of it) still gives every key that can be
// found. A line is damaged when it holds a control byte (NUL included; tab and CR
// aside), or when it is neither blank, a comment (';' or '#'), a header nor
// "key=value", or when it is a key before the first header (the program never writes
// one there). Damaged lines are left out. The keys that follow one, up to the next
// header, may have lost their own header: they are kept apart and answer a lookup only
// for a key their section above lacks, or for a section the file no longer has.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class CIniStore {
 public:
  enum class Chargement {
    Ok,
    Endommage,   // read, but some lines could not be settings: see LignesEcartees
    Absent,      // the file cannot be opened
    Vide,        // opened, no byte in it
    Illisible,   // not read (too large, read error, not a file)
  };

  // Reads the whole file (cp1252 path). Anything but Ok leaves an empty text.
  Chargement Charger(const std::string& chemin);
  // Takes a text as if it had been read (LF or CR LF line ends).
  void DefinirTexte(std::string texte);
  const std::string& Texte() const { return texte_; }
  // Damaged lines of the text last loaded or taken, left out of the lookup.
  size_t LignesEcartees() const { return lignesEcartees_; }

  // The raw value of key `cle` in section `section`: the rest of its line.
  std::optional<std::string_view> Valeur(std::string_view section, std::string_view cle) const;

  // Writing: the text is rebuilt from empty.
  void Vider();
  void AjouterSection(std::string_view section);
  // Appends "key=value"; control bytes inside the value (CR, LF and tab among them) become blanks.
  void AjouterValeur(std::string_view cle, std::string_view valeur);
  // Writes the text with CR LF line ends, crash-safe, mode 0600. False on failure.
  bool Ecrire(const std::string& chemin) const;

  // Line-safe form of a value: control bytes (CR, LF and tab among them) become blanks, so
  // that nothing the program writes reads back as damage.
  static std::string Assainir(std::string_view valeur);

  // Files larger than this are not settings files.
  static constexpr size_t kTailleMax = 16 * 1024 * 1024;

 private:
  struct Section {
    std::unordered_map<std::string, std::pair<size_t, size_t>> cles;  // value start, length
  };
  // Keys that follow a damaged line, up to the next header.
  struct Orphelins {
    std::string precedente;  // section they stood in, "" when none or a repeated block
    Section cles;
  };
  void Indexer();

  std::string texte_;
  std::unordered_map<std::string, Section> sections_;
  std::deque<Orphelins> orphelins_;  // deque: a run stays where it is while others are added
  size_t lignesEcartees_ = 0;
};
