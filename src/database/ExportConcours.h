#pragma once
// The contests turned into text for use outside the program: the CSV file for spreadsheets,
// the program's own XML file (read back by the XML import), the text copied for a forum and
// the text of a print. Every text is cp1252; the contests come in the list's order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CConcours;

// The CSV export and the forum copy give out the user's own contests only, unless the
// options allow every source.
bool ConcoursExportable(const CConcours& c, bool exportsAutorises);

// ---- CSV: ";" between fields, every field but the first between double quotes, a double
// quote inside a value doubled, CR LF after each line --------------------------------------
std::string EnteteCSVConcours();
std::string LigneCSVConcours(const CConcours& c);
// The file: the header, then one row per exportable contest.
std::string ExportCSVConcours(const std::vector<CConcours>& concours, bool exportsAutorises);

// ---- XML: the pieces end their lines in CR LF; values are escaped (database/TexteXML.h) ---
// A record's dates are the UTC calendar days of its times, the days the list shows. The
// element kElementDatesXML, holding kDatesExactesXML, tells the import to read them back as
// those days. A file without it (written before it came, or by another program) dates each
// contest from the day after the one written, at local midnight.
inline constexpr std::string_view kElementDatesXML = "Dates";
inline constexpr std::string_view kDatesExactesXML = "exactes";
// `titre`: the program's name and version, in the comment line.
std::string TeteXMLConcours(std::string_view titre);
std::string RecordXMLConcours(const CConcours& c);
std::string QueueXMLConcours();
// The file's bytes: the pieces as a text-mode write stores them, every LF written as CR LF
// (so a line ends in CR CR LF; the import folds them back).
std::string ExportXMLConcours(const std::vector<CConcours>& concours, std::string_view titre);

// ---- forum copy and print ------------------------------------------------------------------
// One block per contest; a contest that may not be exported gives the sentence of refusal.
std::string TexteForumConcours(const std::vector<CConcours>& concours, bool exportsAutorises);
std::string TexteImpressionConcours(const std::vector<CConcours>& concours);

// The name a save dialog proposes: "concours" and the local date of `maintenant` as
// YYYYMMDD, then "." and the extension.
std::string NomFichierExport(std::string_view extension, int64_t maintenant);

// ---- print layout ----------------------------------------------------------------------------
// The lines of a text as a page shows them: cut at CR LF, LF or a lone CR (a run of CRs
// before a LF is one line end), tabs as blanks, and a line longer than `colonnes` folded at
// its last blank within the width (cut hard when it has none).
std::vector<std::string> LignesImpression(std::string_view texte, size_t colonnes);
// Those lines by pages of `lignesParPage` (at least one page, even empty).
std::vector<std::vector<std::string>> PagesImpression(const std::vector<std::string>& lignes, size_t lignesParPage);
