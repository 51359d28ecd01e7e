#pragma once
// Import of contests from a CSV file of the user's own layout (source 4) into the temporary
// base of an import run. The file is text without a header line, one contest a line:
//   ident;site;start;end;done;ignored;daily;tie-breaker;priority;special;kind;channel;
//   url;prizes;answers;comment
// Double quotes are dropped wherever they stand and every ";" ends a field. Dates are
// year.month.day ("." "-" or "/" between the numbers). A flag field counts when it starts
// with a capital "X". Line ends may be LF, CR LF or CR CR LF. The text is cp1252, or UTF-8
// (with a byte-order mark, or when its bytes read better as UTF-8 than as cp1252: see
// platform/Cp1252.h), or UTF-16 or UTF-32 with their byte-order mark (platform/TextDecoder.h),
// read as cp1252 with "?" for a character cp1252 lacks or for bytes that are no character
// (a file cut inside its last character, a stray byte), each counted in the result text. A
// contest is dated on the days written, as the list shows days, in any time zone.
//
// The file is read line by line, never held whole, and one past kTailleMaxFichierImport is
// refused with a message saying so. A bad line (blank site, bad ident, date, kind or channel)
// is passed over with a log line and never shifts or ends the reading of the next ones.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CConcList;
class CConfig;
class CDemandesUtilisateur;

class CImportFichierCSV {
 public:
  // The open-file dialog: the chosen path (cp1252), empty when the user cancels.
  using ChoixFichier = std::function<std::string(const std::string& cheminInitial)>;

  // Idents of source 4 the base keeps; a line asking for another is refused.
  static constexpr int32_t kIdentMax = 2999999;

  // `premierId`: the ident of the first line without one (the largest ident of source 4 in
  // the current base + 1). `demandes`, when given, shows the wait text during the reading.
  CImportFichierCSV(CConfig& options, CConcList& liste, int32_t premierId, ChoixFichier choisir,
                    CDemandesUtilisateur* demandes = nullptr);

  // Asks for the file, reads it into the temporary base, then sets the count and the result
  // text the import driver shows.
  void Importer();

  // The chosen path, empty when the user cancels.
  std::string ChoisirFichier(const std::string& cheminInitial);
  // Reads the file at `chemin` (cp1252 path) into `liste`; returns how many contests were
  // added. `ok` is false when the file could not be opened or read.
  int32_t LireFichier(const std::string& chemin, CConcList& liste, bool& ok);
  // The same over the bytes of a file.
  int32_t LireContenu(std::string_view octets, CConcList& liste);

  // Reads the field starting at `pos` of one line (without its end) and moves `pos` past its
  // ";". False, with `champ` empty, when the line has no field left.
  static bool LireChamp(std::string_view ligne, size_t& pos, std::string& champ);
  // A date "year.month.day" at 00:00:00 local time. False, `t` untouched, when the text is
  // not a date of the calendar written that way.
  static bool LireDate(std::string_view texte, int64_t& t);

  // -1 the file could not be read, 0 nothing to import, n contests ready.
  int32_t m_nbConcours = 0;
  // The result text; empty when the user cancelled the choice of a file.
  std::string m_message = "...";
  // File line numbers refused by the last reading (bad ident, date, kind or channel): the
  // first ten, and how many there were.
  std::vector<int32_t> m_lignesRefusees;
  size_t m_nbLignesRefusees = 0;
  // Lines of the last content read that held a contest (added or already read).
  int32_t m_lignesContest = 0;
  // Lines of the last content read that held anything at all.
  int32_t m_lignesLues = 0;
  // Characters of the last content read that cp1252 lacks, and bytes of it that were no
  // character of its encoding: each became "?".
  size_t m_caracteresRemplaces = 0;
  size_t m_octetsInvalides = 0;

 private:
  // One pass over the bytes of the file, in pieces: `rendre(morceau)` for each, in order;
  // false when the reading failed.
  using RendreMorceau = std::function<void(std::string_view morceau)>;
  using Parcours = std::function<bool(const RendreMorceau& rendre)>;
  using RendreLigne = std::function<void(int32_t numero, std::string_view ligne)>;
  int32_t Lire(const Parcours& parcourir, CConcList& liste);

  bool m_tropGros = false;  // the chosen file is past the size an import reads
  // The encoding of the last content read, as the user knows it (empty for cp1252), and
  // whether it is one this program cannot convert.
  std::string m_encodage;
  bool m_encodageIllisible = false;
  CConfig& m_config;
  CConcList& m_liste;
  int32_t m_identSuivant;
  ChoixFichier m_choisir;
  CDemandesUtilisateur* m_demandes;
};
