#pragma once
// Import of new contests from XML: the program's own contest files, chosen by the user, or
// the television channel's contest feed, fetched over HTTP. The contests read go into the
// import's temporary base; the import driver then asks the user and merges.
//
// A file is read in the encoding its byte-order mark or its declaration names, as
// platform/TextDecoder.h says: UTF-8, UTF-16, UTF-32, ISO-8859-15, cp1252 (for ISO-8859-1 and
// windows-1252 too), or any other the C library's iconv converts; one that declares nothing is
// UTF-8 when its bytes say so (platform/Cp1252.h), else cp1252. A character cp1252 lacks
// becomes "?", counted in the result text. A file that declares an encoding iconv does not
// know, or one its own bytes are not in, is never read as another: the import is refused with
// a message naming it. A file's record holding the export's mark of exact days
// (database/ExportConcours.h) is dated on the days written; any other on the day after the one
// written, at local midnight. The file reading decodes values with DecoderTexteXML
// (database/TexteXML.h), the inverse of the export's EchapperTexteXML, so a file written by the
// export reads back exactly. The feed is HTML-ish text: its values go through HtmlVersTexte,
// its site and title twice (the feed escapes those twice).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextDecoder.h"

class CConfig;
class CConcList;
class CConcours;
class CDemandesUtilisateur;

class CImportFichierXML {
 public:
  // The chosen paths (cp1252), empty when the user cancelled.
  using ChoixFichiers = std::function<std::vector<std::string>()>;
  // Loads one address: true and the page text, or false.
  using ChargeurPage = std::function<bool(const std::string& url, std::string& page)>;

  // `dernierIdent`: the largest ident of the import's source in the current base; contests
  // of files are numbered from the next one. `liste` is the temporary base, emptied here.
  CImportFichierXML(CConfig& options, int32_t dernierIdent, bool fluxTV, CConcList& liste,
                    ChoixFichiers choisirFichiers, ChargeurPage chargerPage);

  // Loads the chosen files or the feed, reads them into the temporary base, and sets
  // m_nbConcours and m_message.
  void Importer();

  // Reads every record of `texte` into `liste`; the number of contests added.
  int32_t AnalyserXML(std::string_view texte, CConcList& liste);

  // Finds the element `tag` from `debut`, before `limite`: the position where its content
  // starts, or -1. `valeur` receives the decoded content, or "" when the element is missing
  // or its closing tag does not come before `limite`.
  int64_t ExtraireTag(std::string_view texte, std::string_view tag, std::string& valeur, int64_t debut,
                      int64_t limite) const;

  // Dates of the feed ("2024-03-31") and of the files ("31/03/2024"): local midnight of that
  // day. False, and `t` untouched, for a day the calendar lacks or one before 1970.
  static bool LireDateFlux(std::string_view texte, int64_t& t);
  static bool LireDateFichier(std::string_view texte, int64_t& t);

  // The text of a chosen file's bytes, in cp1252, with what was replaced. Not readable when
  // the file declares an encoding this program cannot convert, or one its bytes are not in
  // (`dementi` then true).
  static rivax::DecodedText TexteDuFichier(std::string_view octets, bool* dementi = nullptr);

  // The default address of the feed; $RIVAX_URL_M6 replaces it.
  static std::string UrlFluxTVParDefaut();

  // Read by the driver after Importer(): -1 nothing readable (with an empty message: the user
  // cancelled the load of the feed), 0 nothing new, n contests ready.
  int32_t m_nbConcours = 0;
  // The text for the user; empty when the user chose no file.
  std::string m_message = "...";

  // Set before Importer() when wanted: the feed's address, the wait window.
  std::string m_urlFlux = UrlFluxTVParDefaut();
  CDemandesUtilisateur* m_attente = nullptr;

  // The comment given to every contest of the feed.
  static constexpr const char* kCommentaireFlux = "www.tirelune.fr";

 private:
  bool LireRecordFlux(std::string_view texte, int64_t debut, int64_t fin, CConcours& c) const;
  bool LireRecordFichier(std::string_view texte, int64_t debut, int64_t fin, CConcours& c);
  bool ChargerFichiers(const std::vector<std::string>& chemins, std::string& texte);

  CConfig& m_config;
  CConcList& m_liste;
  int32_t m_identSuivant;
  // Records of the last text analysed that held a contest (added or already read).
  int32_t m_recordsLus = 0;
  bool m_bFluxTV;
  ChoixFichiers m_choisirFichiers;
  ChargeurPage m_chargerPage;
  bool m_tropGros = false;  // a chosen file is past the size an import reads
  // Characters of the files read that cp1252 lacks (each became "?"), and whether
  // several files were chosen.
  size_t m_caracteresRemplaces = 0;
  size_t m_octetsInvalides = 0;  // bytes no character of their file's encoding, each now "?"
  std::string m_encodagesRemplaces;  // the encodings of the files where characters were replaced
  std::string m_encodageRefuse;      // the message refusing a file in an encoding not read
  bool m_plusieursFichiers = false;
};
