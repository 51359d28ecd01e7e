/*
 * Builds the export texts by appending each contest's fields to one string, with small helpers for
 * dates, CSV fields and XML elements. The CSV file and the forum copy ask ConcoursExportable about
 * each contest, while the XML file and the print write every contest they are given. The XML text
 * is assembled from head, records and tail, then its line ends are expanded in a last pass. For
 * printing, LignesImpression folds a text into lines and PagesImpression groups those lines into
 * pages.
 */
#include "database/ExportConcours.h"

#include <algorithm>
#include <cstddef>
#include <climits>
#include <ctime>

#include "app/TextUtils.h"
#include "app/Vocabulaire.h"
#include "database/Concours.h"
#include "database/TexteXML.h"
#include "platform/Jours.h"

namespace {

// The three long texts of a CSV row keep this many characters, before the compaction.
constexpr size_t kLongueurTexteCSV = 1000;

constexpr std::string_view kRefus = "ne souhaite pas que ses concours puissent \xEAtre copi\xE9s";
constexpr std::string_view kSeparateur = "_____________";

// The day a time shows as, "2024.03.31" or, for the XML file, "31/03/2024"; empty
// when the system cannot say.
std::string DateUTC(int64_t t, bool xml) {
  const rivax::Jour jour = rivax::JourAffiche(t);
  // Limits the year to what an int counted from 1900 can hold, and gives an empty date outside
  // that range.
  if (jour.Annee() < INT_MIN + 1900LL || jour.Annee() > INT_MAX + 1900LL) return {};
  return xml ? jour.TexteJourMoisAnnee("/") : jour.Texte(".");
}

std::string DateCourte(int64_t t) { return DateUTC(t, false); }

// Writes the separator before the value, so the row must already hold its first field. The value
// a"b is appended as ;"a""b".
void ChampCSV(std::string& ligne, std::string_view valeur) {
  ligne += ";\"";
  for (char c : valeur) {
    if (c == '"') ligne += '"';
    ligne += c;
  }
  ligne += '"';
}

// A text shorter than `n` comes back whole. The result is a view, so the text must outlive it.
std::string_view Debut(std::string_view texte, size_t n) { return texte.substr(0, n); }

// The value goes in as it stands: callers escape free text first, while numbers, dates and fixed
// words need no escaping.
void ElementXML(std::string& record, std::string_view nom, std::string_view valeur) {
  record += '<';
  record += nom;
  record += '>';
  record += valeur;
  record += "</";
  record += nom;
  record += ">\r\n";
}

// "source[ident] site", the head of a contest's block in the forum and print texts.
std::string Titre(const CConcours& c) {
  std::string t = SourceSitePrefix(c.m_source);
  t += '[';
  t += std::to_string(c.m_ident);
  t += "] ";
  t += c.m_site.Vue();
  return t;
}

// The lines the forum and print blocks share, from "SUPPORT" to "REPONSES".
std::string Description(const CConcours& c) {
  const std::string support = c.GetSupportTxt();
  // The channel's name appears twice, as the value of SUPPORT and as the label of the address
  // line.
  std::string t = "SUPPORT : " + support + "\r\nTYPE : " + c.GetTypeTxt() + "\r\nDLP : " + DateCourte(c.m_fin) +
                  "\r\n" + support + " : ";
  t += c.m_url.Vue();
  t += "\r\nLOTS : ";
  t += c.m_lots.Vue();
  t += "\r\nREPONSES : ";
  t += c.m_reponses.Vue();
  t += "\r\n";
  return t;
}

}  // namespace

bool ConcoursExportable(const CConcours& c, bool exportsAutorises) {
  return exportsAutorises || EstSourcePerso(c.m_source);
}

// ---- CSV ---------------------------------------------------------------------------------------

std::string EnteteCSVConcours() {
  // These 17 names must stay in the order in which LigneCSVConcours writes its fields. The
  // literals are split after \xE9 where the next letter, b or c, would otherwise be read as part
  // of the hexadecimal escape.
  return "source;ident;site;d\xE9" "but;fin;fait;ignor\xE9;journalier;qs;prio;sp\xE9" "cial;type;support;url;lots;"
         "r\xE9ponses;commentaires\r\n";
}

std::string LigneCSVConcours(const CConcours& c) {
  std::string l = SourceSitePrefix(c.m_source);
  ChampCSV(l, std::to_string(c.m_ident));
  ChampCSV(l, c.m_site.Vue());
  ChampCSV(l, DateCourte(c.m_debut));
  ChampCSV(l, DateCourte(c.m_fin));
  // Same order as the flag columns of the header; a clear flag still writes an empty field, so the
  // columns stay aligned.
  for (int32_t drapeau : {CONC_FAIT, CONC_IGNORE, CONC_JOURNALIER, CONC_QS, CONC_PRIO, CONC_SPECIAL})
    ChampCSV(l, (c.m_flags & drapeau) ? "X" : "");
  ChampCSV(l, std::to_string(c.m_type));
  ChampCSV(l, std::to_string(c.m_support));
  ChampCSV(l, CompacterBlancs(c.m_url.Vue()));
  // The cut comes before the compaction, so a long text may end up with fewer than 1000
  // characters. The address above is not cut.
  ChampCSV(l, CompacterBlancs(Debut(c.m_lots.Vue(), kLongueurTexteCSV)));
  ChampCSV(l, CompacterBlancs(Debut(c.m_reponses.Vue(), kLongueurTexteCSV)));
  ChampCSV(l, CompacterBlancs(Debut(c.m_comm.Vue(), kLongueurTexteCSV)));
  l += "\r\n";
  return l;
}

std::string ExportCSVConcours(const std::vector<CConcours>& concours, bool exportsAutorises) {
  std::string f = EnteteCSVConcours();
  for (const CConcours& c : concours)
    if (ConcoursExportable(c, exportsAutorises)) f += LigneCSVConcours(c);
  return f;
}

// ---- XML -----------------------------------------------------------------------------------------

std::string TeteXMLConcours(std::string_view titre) {
  // `titre` is placed unescaped inside an XML comment, so it must not contain "--". The root
  // element opened here is closed by QueueXMLConcours.
  std::string t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n<!-- ";
  t += titre;
  t += " concours Rivax -->\r\n\r\n<ConcoursRivax>\r\n\r\n";
  return t;
}

std::string RecordXMLConcours(const CConcours& c) {
  std::string r = "<Concours>\r\n";
  ElementXML(r, "Ident", std::to_string(c.m_ident));
  ElementXML(r, "Site", EchapperTexteXML(c.m_site.Vue()));
  ElementXML(r, "Support", std::to_string(c.m_support));
  ElementXML(r, "Type", std::to_string(c.m_type));
  ElementXML(r, "Url", EchapperTexteXML(c.m_url.Vue()));
  ElementXML(r, "Lots", EchapperTexteXML(c.m_lots.Vue()));
  ElementXML(r, "Reponses", EchapperTexteXML(c.m_reponses.Vue()));
  ElementXML(r, "Comm", EchapperTexteXML(c.m_comm.Vue()));
  ElementXML(r, "Debut", DateUTC(c.m_debut, true));
  ElementXML(r, "Fin", DateUTC(c.m_fin, true));
  ElementXML(r, kElementDatesXML, kDatesExactesXML);
  // One letter per flag, so a daily contest with CONC_QS gives "JQ"; with neither flag the element
  // is written empty. The other flags are not part of the record.
  std::string specif;
  if (c.m_flags & CONC_JOURNALIER) specif += 'J';
  if (c.m_flags & CONC_QS) specif += 'Q';
  ElementXML(r, "Specif", specif);
  r += "</Concours>\r\n\r\n";
  return r;
}

std::string QueueXMLConcours() { return "\r\n</ConcoursRivax>\r\n"; }

std::string ExportXMLConcours(const std::vector<CConcours>& concours, std::string_view titre) {
  std::string texte = TeteXMLConcours(titre);
  for (const CConcours& c : concours) texte += RecordXMLConcours(c);
  texte += QueueXMLConcours();
  std::string octets;
  // The extra sixteenth is only an estimate of the added CRs; the string grows if there are more.
  octets.reserve(texte.size() + texte.size() / 16);
  for (char c : texte) {
    // This also applies to LFs inside the values, not just to those that end the pieces.
    if (c == '\n') octets += '\r';
    octets += c;
  }
  return octets;
}

// ---- forum and print --------------------------------------------------------------------------

std::string TexteForumConcours(const std::vector<CConcours>& concours, bool exportsAutorises) {
  std::string t;
  for (const CConcours& c : concours) {
    t += "[b]" + Titre(c) + "[/b]\r\n";
    if (ConcoursExportable(c, exportsAutorises)) {
      t += Description(c);
    } else {
      // The title above is given even for a refused contest; only its description is replaced by
      // the sentence.
      t += SourceSitePrefix(c.m_source);
      t += kRefus;
      t += "\r\n";
    }
    t += "\r\n\r\n";
  }
  return t;
}

std::string TexteImpressionConcours(const std::vector<CConcours>& concours) {
  // One separator precedes the first contest and one follows each, so an empty list still prints a
  // single separator.
  std::string t = "\r\n\r\n\r\n";
  t += kSeparateur;
  t += "\r\n\r\n";
  for (const CConcours& c : concours) {
    t += Titre(c) + "\r\n\r\n" + Description(c) + "COMMENTAIRES : ";
    t += c.m_comm.Vue();
    t += "\r\n\r\n\r\n\r\n\r\n";
    t += kSeparateur;
    t += "\r\n\r\n";
  }
  return t;
}

// With "csv" on 31 March 2024 this gives concours20240331.csv.
std::string NomFichierExport(std::string_view extension, int64_t maintenant) {
  std::string nom = "concours";
  nom += rivax::JourLocal(maintenant).Texte("");
  nom += '.';
  nom += extension;
  return nom;
}

// ---- print layout -------------------------------------------------------------------------------

std::vector<std::string> LignesImpression(std::string_view texte, size_t colonnes) {
  // With a width of 0 the folding loop would remove nothing and never end.
  if (colonnes == 0) colonnes = 1;
  std::vector<std::string> lignes;
  auto ajouter = [&](std::string ligne) {
    while (ligne.size() > colonnes) {
      // The search includes the character just past the width, so a word that exactly fills the
      // line stays whole: "abcd efgh" at width 4 gives "abcd" and "efgh". A blank at position 0
      // does not count, since cutting there would produce an empty line.
      size_t coupe = ligne.rfind(' ', colonnes);
      const bool auBlanc = coupe != std::string::npos && coupe > 0;
      if (!auBlanc) coupe = colonnes;
      lignes.push_back(ligne.substr(0, coupe));
      // Only the blank at the cut is dropped; after a hard cut nothing is lost.
      ligne.erase(0, auBlanc ? coupe + 1 : coupe);
    }
    // The remainder is added even when empty, which keeps the blank lines of the text.
    lignes.push_back(std::move(ligne));
  };
  std::string ligne;
  size_t i = 0;
  while (i < texte.size()) {
    const char c = texte[i];
    if (c == '\r' || c == '\n') {
      // On an LF, j stays at i and the LF alone is consumed. "\r\r\n" ends one line, whereas
      // "\r\rA" ends two.
      size_t j = i;
      while (j < texte.size() && texte[j] == '\r') ++j;
      // A run of CRs and its LF end one line; CRs alone end one line each.
      i = j < texte.size() && texte[j] == '\n' ? j + 1 : i + 1;
      ajouter(std::move(ligne));
      // The string was moved from, so it is cleared before the next line is built in it.
      ligne.clear();
      continue;
    }
    ligne += c == '\t' ? ' ' : c;
    ++i;
  }
  // Adds a last line that has no line end; a text that finishes with one gets no extra empty line.
  if (!ligne.empty()) ajouter(std::move(ligne));
  return lignes;
}

std::vector<std::vector<std::string>> PagesImpression(const std::vector<std::string>& lignes, size_t lignesParPage) {
  // A step of 0 would keep the loop below from advancing.
  if (lignesParPage == 0) lignesParPage = 1;
  std::vector<std::vector<std::string>> pages;
  // The last page takes what remains: 5 lines at 2 per page give pages of 2, 2 and 1.
  for (size_t i = 0; i < lignes.size(); i += lignesParPage)
    pages.emplace_back(lignes.begin() + static_cast<std::ptrdiff_t>(i),
                       lignes.begin() + static_cast<std::ptrdiff_t>(std::min(lignes.size(), i + lignesParPage)));
  if (pages.empty()) pages.emplace_back();
  return pages;
}
