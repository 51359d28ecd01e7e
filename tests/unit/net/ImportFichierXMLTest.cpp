#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/Chemins.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/Concours.h"
#include "database/TexteXML.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "net/ImportFichierXML.h"
#include "net/LimitesImport.h"
#include "support/Dates.h"
#include "support/TempDir.h"

namespace {

using testsupport::DemandesUtilisateurFake;
using testsupport::Local;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

const std::string kFixtures = std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/xml/";

const char* const kIllisible = "Impossible de lire le fichier (format incorrect ?)";
const char* const kRienDeNeuf =
    "Il semblerait qu'aucun nouveau concours n'ait \xE9t\xE9\najout\xE9 depuis votre dernier import.";

// One record of an own file as the export writes it, its line ends given apart.
std::string Record(const std::string& ident, const std::string& corps) {
  return "<Concours>\n<Ident>" + ident + "</Ident>\n" + corps + "</Concours>\n\n";
}

std::string Corps(const std::string& site, const std::string& debut = "05/03/2024",
                  const std::string& fin = "31/03/2024", const std::string& type = "0",
                  const std::string& support = "0", const std::string& comm = "") {
  return "<Site>" + site + "</Site>\n<Support>" + support + "</Support>\n<Type>" + type +
         "</Type>\n<Url>http://" + site + ".example/</Url>\n<Lots>lot</Lots>\n<Reponses>r</Reponses>\n<Comm>" + comm +
         "</Comm>\n<Debut>" + debut + "</Debut>\n<Fin>" + fin + "</Fin>\n<Specif></Specif>\n";
}

std::string Fichier(const std::string& records) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n<!-- Rivax concours Rivax -->\n\n"
         "<ConcoursRivax>\n\n" +
         records + "\n</ConcoursRivax>\n";
}

std::string Crlf(std::string texte, const std::string& fin) {
  std::string out;
  for (char c : texte) {
    if (c == '\n') out += fin;
    else out += c;
  }
  return out;
}

std::vector<CConcours> Contenu(const CConcList& liste) {
  std::vector<CConcours> v;
  for (int32_t i = 0; i < liste.GetNbConcours(); ++i) v.push_back(liste.GetConcours(i));
  return v;
}

class ImportXML : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.m_debug = -9;
    config_.InitLog(journal_.Path());
  }

  // An import of files whose chooser gives `chemins`.
  CImportFichierXML Fichiers(std::vector<std::string> chemins, int32_t dernierIdent = 10) {
    CImportFichierXML imp(config_, dernierIdent, false, liste_, [chemins] { return chemins; }, nullptr);
    imp.m_attente = &demandes_;
    return imp;
  }

  // An import of the feed whose loader answers `page`, or fails when `charge` is false.
  CImportFichierXML Flux(const std::string& page, bool charge = true) {
    CImportFichierXML imp(config_, 0, true, liste_, nullptr,
                          [this, page, charge](const std::string& url, std::string& texte) {
                            urls_.push_back(url);
                            if (charge) texte = page;
                            return charge;
                          });
    imp.m_attente = &demandes_;
    return imp;
  }

  std::string Journal() const { return ReadFile(config_.m_cheminLog); }

  // A file of the test's folder holding `octets`.
  std::string Ecrire(const std::string& nom, const std::string& octets) {
    const std::string chemin = dossier_.File(nom);
    EXPECT_TRUE(WriteFile(chemin, octets));
    return chemin;
  }

  TempDir journal_, dossier_;
  CConfig config_;
  CConcList liste_;
  DemandesUtilisateurFake demandes_;
  std::vector<std::string> urls_;
};

// ---- own files --------------------------------------------------------------------------

TEST_F(ImportXML, OwnFileGivesEveryFieldOfItsContests) {
  CImportFichierXML imp = Fichiers({kFixtures + "concours.xml"});
  imp.Importer();
  ASSERT_EQ(imp.m_nbConcours, 3);
  EXPECT_EQ(imp.m_message,
            "L'import s'est bien d\xE9roul\xE9 et 3 nouveaux concours\npeuvent \xEAtre import\xE9s.\n\n"
            "Voulez-vous importer ces concours ?");
  const std::vector<CConcours> c = Contenu(liste_);
  ASSERT_EQ(c.size(), 3u);

  // Idents follow the base's last one, whatever the file's own <Ident> values say.
  EXPECT_EQ(c[0].GetCle(), (CCleConcours{0, 11}));
  EXPECT_EQ(c[1].GetCle(), (CCleConcours{0, 12}));
  EXPECT_EQ(c[2].GetCle(), (CCleConcours{0, 13}));

  EXPECT_EQ(c[0].m_site, "cONCOURS");  // as written, the case untouched
  EXPECT_EQ(c[0].m_support, 1);
  EXPECT_EQ(c[0].m_type, 2);
  EXPECT_EQ(c[0].m_url, "http://jeux.example/a?x=1&y=2");
  EXPECT_EQ(c[0].m_lots, "Un v\xE9lo");
  EXPECT_EQ(c[0].m_reponses, "bleu");
  // Stored on disk with CR CR LF, the line break comes back as one CR LF.
  EXPECT_EQ(c[0].m_comm, "premi\xE8re ligne\r\nseconde ligne");
  EXPECT_EQ(c[0].m_regl, "");
  EXPECT_EQ(c[0].m_rating, 0);
  EXPECT_EQ(c[0].m_nbLoginsMarques, 0);
  EXPECT_TRUE(c[0].m_etatsLogins.empty());
  EXPECT_FALSE(c[0].m_bSupprime);

  EXPECT_EQ(c[1].m_site, "\xC9T\xC9 JEUX");  // cp1252 capitals kept too
  EXPECT_EQ(c[1].m_type, 6);
  EXPECT_EQ(c[1].m_lots, "Caf\xE9 <offert>");
  EXPECT_EQ(c[1].m_reponses, "");
  EXPECT_EQ(c[1].m_comm, "");

  // Specif: J daily, Q tie-breaker, nothing else.
  EXPECT_EQ(c[0].m_flags, CONC_NOUVEAU | CONC_JOURNALIER | CONC_QS);
  EXPECT_EQ(c[1].m_flags, CONC_NOUVEAU | CONC_QS);
  EXPECT_EQ(c[2].m_flags, CONC_NOUVEAU);
}

// Every date D of a file or of the feed becomes D + 1 at local midnight, also across the
// changes of summer time and of year.
TEST_F(ImportXML, DatesBecomeTheNextDayAtLocalMidnight) {
  CImportFichierXML imp = Fichiers({kFixtures + "concours.xml"});
  imp.Importer();
  const std::vector<CConcours> c = Contenu(liste_);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].m_debut, Local(2024, 3, 6));
  EXPECT_EQ(c[0].m_fin, Local(2024, 4, 1));  // 31 March 2024 had 23 hours
  EXPECT_EQ(c[1].m_debut, Local(2024, 12, 31));
  EXPECT_EQ(c[1].m_fin, Local(2025, 1, 1));
  EXPECT_EQ(c[2].m_debut, Local(2025, 3, 30));
  EXPECT_EQ(c[2].m_fin, Local(2025, 10, 26));
}

// A file without the export's mark of exact days, the program's own from before it or one
// from elsewhere, keeps its reading in every time zone: the day after the one written, at
// local midnight.
TEST_F(ImportXML, FilesWithoutTheMarkOfExactDaysKeepTheirReadingInEveryTimeZone) {
  for (const char* zone : {"UTC", "America/Martinique", "Europe/Paris", "Pacific/Kiritimati"}) {
    testsupport::FuseauHoraire fuseau(zone);
    liste_.Clear();
    CImportFichierXML imp = Fichiers({kFixtures + "concours.xml"});
    imp.Importer();
    const std::vector<CConcours> c = Contenu(liste_);
    ASSERT_EQ(c.size(), 3u) << zone;
    EXPECT_EQ(c[0].m_debut, Local(2024, 3, 6)) << zone;
    EXPECT_EQ(c[0].m_fin, Local(2024, 4, 1)) << zone;
    EXPECT_EQ(c[1].m_fin, Local(2025, 1, 1)) << zone;
  }
}

// With the mark, a date is that day at 0:00:01 UTC; the mark counts in its own record only,
// and a date the calendar lacks still drops the record.
TEST_F(ImportXML, MarkedDatesAreTheDaysWritten) {
  const std::string marque = "<Dates>exactes</Dates>\n";
  const std::string texte = Fichier(Record("1", Corps("a", "17/12/2026", "18/12/2026") + marque) +
                                    Record("2", Corps("b", "17/12/2026", "18/12/2026")) +
                                    Record("3", Corps("c", "29/02/2027", "18/12/2027") + marque));
  testsupport::FuseauHoraire fuseau("UTC");
  CImportFichierXML imp = Fichiers({Ecrire("f.xml", texte)});
  imp.Importer();
  const std::vector<CConcours> c = Contenu(liste_);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].m_site, "a");
  EXPECT_EQ(c[0].m_debut, testsupport::Utc(2026, 12, 17, 0, 0, 1));
  EXPECT_EQ(c[0].m_fin, testsupport::Utc(2026, 12, 18, 0, 0, 1));
  EXPECT_EQ(c[1].m_site, "b");
  EXPECT_EQ(c[1].m_debut, Local(2026, 12, 18));
  EXPECT_EQ(c[1].m_fin, Local(2026, 12, 19));
}

TEST(LireDateXML, FileAndFeedDates) {
  constexpr int64_t kRefusee = INT64_MIN;
  const struct {
    bool flux;
    const char* texte;
    int64_t attendu;
  } cas[] = {
      {false, "05/03/2024", Local(2024, 3, 5)},
      {false, "5/3/2024", Local(2024, 3, 5)},
      {false, "31/03/2024", Local(2024, 3, 31)},
      {false, "01/01/1970", Local(1970, 1, 1)},  // an hour before 1970 began in UTC
      {false, "31/02/2024", kRefusee},   // a day the calendar lacks
      {false, "00/01/2024", kRefusee},
      {false, "01/13/2024", kRefusee},
      {false, "31/12/1969", kRefusee},   // before 1970
      {false, "", kRefusee},             // empty element
      {false, "2024-03-05", kRefusee},   // the feed's order in a file
      {false, "05/03", kRefusee},
      {true, "2024-03-31", Local(2024, 3, 31)},
      {true, "2024-3-5", Local(2024, 3, 5)},
      {true, "2024-03-01 10:00:00", Local(2024, 3, 1)},
      {true, "2024-02-29", Local(2024, 2, 29)},
      {true, "2023-02-29", kRefusee},
      {true, "2024-03", kRefusee},
      {true, "05/03/2024", kRefusee},
      {true, "", kRefusee},
  };
  for (const auto& k : cas) {
    int64_t t = 7;
    const bool ok = k.flux ? CImportFichierXML::LireDateFlux(k.texte, t) : CImportFichierXML::LireDateFichier(k.texte, t);
    EXPECT_EQ(ok, k.attendu != kRefusee) << k.texte;
    EXPECT_EQ(t, k.attendu != kRefusee ? k.attendu : 7) << k.texte;
  }
}

// Files read with CR LF, LF or CR CR LF line ends give the same contests: a multi-line
// value carries one CR LF per line break, never more.
TEST_F(ImportXML, LineEndsOfTheFileNeverGrowCarriageReturns) {
  const std::string texte = Fichier(Record("1", Corps("a", "05/03/2024", "31/03/2024", "0", "0", "un\ndeux\n\ntrois")));
  for (const char* fin : {"\n", "\r\n", "\r\r\n", "\r\r\r\n"}) {
    liste_.Clear();
    CImportFichierXML imp = Fichiers({Ecrire("f.xml", Crlf(texte, fin))});
    imp.Importer();
    ASSERT_EQ(imp.m_nbConcours, 1) << testing::PrintToString(fin);
    EXPECT_EQ(liste_.GetConcours(0).m_comm, "un\r\ndeux\r\n\r\ntrois") << testing::PrintToString(fin);
  }
}

// What the export escapes, the import gives back byte for byte, whatever the text holds:
// markup, entities, backslashes, white space at the ends, lone CR and LF.
TEST_F(ImportXML, ExportedTextsReadBackExactly) {
  std::string chaqueOctet;
  for (int b = 1; b < 256; ++b) chaqueOctet += static_cast<char>(b);
  const std::vector<std::string> textes = {
      "R&D <b>gras</b> &amp;lt; &eacute; &#233;",
      "</Comm><Ident>5</Ident><Fin>01/01/2000</Fin>",
      "  blancs devant et derri\xE8re \r\n",
      "ligne 1\r\nligne 2\nLF seul\rCR seul\r\r\n\r\n",
      "C:\\dossier\\fichier \x93" "cit\xE9\x94 \xE6",
      "<br>&nbsp;<a href='x' target='_blank'>lien</a>",
      chaqueOctet,
  };
  for (const char* fin : {"\r\n", "\r\r\n"}) {
    std::string records;
    for (const std::string& t : textes) {
      const std::string e = EchapperTexteXML(t);
      records += Record("1", "<Site>Site</Site>\n<Support>0</Support>\n<Type>0</Type>\n<Url>" + e + "</Url>\n<Lots>" +
                                 e + "</Lots>\n<Reponses>" + e + "</Reponses>\n<Comm>" + e +
                                 "</Comm>\n<Debut>05/03/2024</Debut>\n<Fin>31/03/2024</Fin>\n<Specif>J</Specif>\n");
    }
    liste_.Clear();
    CImportFichierXML imp = Fichiers({Ecrire("export.xml", Crlf(Fichier(records), fin))});
    imp.Importer();
    ASSERT_EQ(imp.m_nbConcours, static_cast<int32_t>(textes.size()));
    for (size_t i = 0; i < textes.size(); ++i) {
      const CConcours c = liste_.GetConcours(static_cast<int32_t>(i));
      EXPECT_EQ(c.m_url, textes[i]) << i;
      EXPECT_EQ(c.m_lots, textes[i]) << i;
      EXPECT_EQ(c.m_reponses, textes[i]) << i;
      EXPECT_EQ(c.m_comm, textes[i]) << i;
      EXPECT_EQ(c.m_flags, CONC_NOUVEAU | CONC_JOURNALIER) << i;
    }
  }
}

// A file in UTF-8, as Linux programs write it, reads as the program's cp1252 text, whether a
// byte-order mark, its declaration or its bytes say so; a character cp1252 lacks becomes "?"
// and the result text counts them. A file declaring a single-byte encoding reads as before.
TEST_F(ImportXML, Utf8FilesBecomeTheProgramsText) {
  const std::string records = Record("1", "<Site>Caf\xC3\xA9 du Port</Site>\n<Lots>50 \xE2\x82\xAC</Lots>\n"
                                          "<Comm>T\xC3\xA9l\xC3\xA9 \xC3\x89vasion \xE2\x86\x92 \xC5\x91</Comm>\n"
                                          "<Debut>05/03/2024</Debut>\n<Fin>31/03/2024</Fin>\n");
  const std::string corps = "<ConcoursRivax>\n" + records + "</ConcoursRivax>\n";
  const std::string enTete = "<?xml version=\"1.0\" encoding=\"";
  const struct {
    const char* quoi;
    std::string octets;
    bool converti;
  } cas[] = {
      {"no declaration", corps, true},
      {"declared UTF-8", enTete + "UTF-8\"?>\n" + corps, true},
      {"declared utf-8 in single quotes", "<?xml version='1.0' encoding = 'utf-8'?>\n" + corps, true},
      {"a byte-order mark", "\xEF\xBB\xBF" + enTete + "ISO-8859-1\"?>\n" + corps, true},
      {"declared ISO-8859-1", enTete + "ISO-8859-1\"?>\n" + corps, false},
      {"declared windows-1252", enTete + "windows-1252\"?>\n" + corps, false},
  };
  for (const auto& k : cas) {
    liste_.Clear();
    CImportFichierXML imp = Fichiers({Ecrire("f.xml", k.octets)});
    imp.Importer();
    ASSERT_EQ(imp.m_nbConcours, 1) << k.quoi;
    const CConcours c = liste_.GetConcours(0);
    if (k.converti) {
      EXPECT_EQ(c.m_site, "Caf\xE9 du Port") << k.quoi;
      EXPECT_EQ(c.m_lots, "50 \x80") << k.quoi;
      EXPECT_EQ(c.m_comm, "T\xE9l\xE9 \xC9vasion ? ?") << k.quoi;
      EXPECT_EQ(imp.m_message,
                "L'import s'est bien d\xE9roul\xE9 et 1 nouveau concours\npeut \xEAtre import\xE9.\n\n"
                "2 caract\xE8res du fichier (UTF-8) inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\".\n\n"
                "Voulez-vous importer ce concours ?")
          << k.quoi;
    } else {
      EXPECT_EQ(c.m_site, "Caf\xC3\xA9 du Port") << k.quoi;
      EXPECT_EQ(imp.m_message.find("UTF-8"), std::string::npos) << k.quoi;
    }
  }
}

// Files chosen together are read each in its own encoding; a declared UTF-8 file whose bytes
// break it gives "?" for each bad byte.
TEST_F(ImportXML, EachChosenFileReadInItsOwnEncoding) {
  const std::string cp1252 = Ecrire("a.xml", Fichier(Record("1", Corps("Caf\xE9"))));
  const std::string utf8 = Ecrire("b.xml", Record("1", Corps("Th\xC3\xA9\xC3\xA2tre")));
  const std::string casse = Ecrire("c.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                                                Record("1", Corps("\xE9t\xE9")));
  CImportFichierXML imp = Fichiers({cp1252, utf8, casse});
  imp.Importer();
  ASSERT_EQ(imp.m_nbConcours, 3);
  EXPECT_EQ(liste_.GetConcours(0).m_site, "Caf\xE9");
  EXPECT_EQ(liste_.GetConcours(1).m_site, "Th\xE9\xE2tre");
  EXPECT_EQ(liste_.GetConcours(2).m_site, "?t?");  // and its address: four bad bytes
  EXPECT_NE(imp.m_message.find("\n\n4 octets invalides des fichiers ont \xE9t\xE9 remplac\xE9s par \"?\".\n\n"
                               "Voulez-vous importer ces concours ?"),
            std::string::npos)
      << imp.m_message;
}

// A file is read in the encoding it declares: ISO-8859-15 gives its euro sign and its oe
// (they read as a currency sign and a half before). UTF-8 with a flaw (a file cut inside its
// last character, a stray byte) keeps its accents, each bad byte a "?" that the result text
// counts.
TEST_F(ImportXML, EachFileReadInTheEncodingItDeclaresOrItsBytesShow) {
  const auto declare = [](const std::string& nom, const std::string& records) {
    return "<?xml version=\"1.0\" encoding=\"" + nom + "\"?>\n<ConcoursRivax>\n" + records + "</ConcoursRivax>\n";
  };
  const std::string utf8 = Record("1", Corps("Caf\xC3\xA9", "05/03/2024", "31/03/2024", "0", "0", "\xC3\x89t\xC3\xA9"));
  const struct {
    const char* quoi;
    std::string octets;
    std::string site, comm;
    const char* compte;  // the sentence of the result text on the bytes replaced, or none
  } cas[] = {
      {"iso-8859-15", declare("iso-8859-15", Record("1", Corps("C\xBDur", "05/03/2024", "31/03/2024", "0", "0", "50 \xA4"))),
       "C\x9Cur", "50 \x80", nullptr},
      {"latin-9 in capitals", declare("LATIN9", Record("1", Corps("C\xBDur", "05/03/2024", "31/03/2024", "0", "0", "\xA4"))),
       "C\x9Cur", "\x80", nullptr},
      {"utf-8 with a stray byte", "<ConcoursRivax>\n" + utf8 + "\x92</ConcoursRivax>\n", "Caf\xE9", "\xC9t\xE9",
       "\n\n1 octet invalide du fichier a \xE9t\xE9 remplac\xE9 par \"?\"."},
      {"utf-8 cut inside its last character", "<ConcoursRivax>\n" + utf8 + "<!-- fin \xE2\x82", "Caf\xE9",
       "\xC9t\xE9", "\n\n2 octets invalides du fichier ont \xE9t\xE9 remplac\xE9s par \"?\"."},
  };
  for (const auto& k : cas) {
    liste_.Clear();
    CImportFichierXML imp = Fichiers({Ecrire("f.xml", k.octets)});
    imp.Importer();
    ASSERT_EQ(imp.m_nbConcours, 1) << k.quoi;
    const CConcours c = liste_.GetConcours(0);
    EXPECT_EQ(c.m_site, k.site) << k.quoi;
    EXPECT_EQ(c.m_comm, k.comm) << k.quoi;
    if (k.compte) {
      EXPECT_NE(imp.m_message.find(std::string(k.compte) + "\n\nVoulez-vous importer ce concours ?"), std::string::npos)
          << k.quoi << ": " << imp.m_message;
    } else {
      EXPECT_EQ(imp.m_message.find("remplac"), std::string::npos) << k.quoi << ": " << imp.m_message;
    }
  }
}

// Files in other encodings: UTF-16 with its byte-order mark in either byte order (read as
// cp1252 before, "Bœuf – 5 €" became "BS\x01uf \x13 5 \xAC" and the import said it went
// well), or declaring an encoding the C library converts (read as cp1252 before, "Fête à Noël"
// in Mac Roman became "F\x90te \x88 No\x91l"). Their characters cp1252 lacks are "?", counted
// with the encoding named.
TEST_F(ImportXML, FilesInOtherEncodingsAreConverted) {
  const auto fixture = [](const char* nom) { return ReadFile(kFixtures + nom); };
  const std::string boeuf = "B\x9Cuf \x96 5 \x80";
  const std::string sansMarque = "<?xml version=\"1.0\"?>\n" + Record("1", Corps("Caf\xE9"));
  std::string utf16SansMarque;  // "<?" in UTF-16 tells its byte order, as XML reads it
  for (char c : sansMarque) utf16SansMarque += std::string{c, '\0'};
  const struct {
    const char* quoi;
    std::string octets;
    std::string site, lots;
    std::string compte;  // the sentence on the characters replaced, or none
  } cas[] = {
      {"utf-16 little endian", fixture("utf16le.xml"), boeuf, "Un v\xE9lo ? rouge ?",
       "2 caract\xE8res du fichier (UTF-16) inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\"."},
      {"utf-16 big endian", fixture("utf16be.xml"), boeuf, "Un v\xE9lo ? rouge ?",
       "2 caract\xE8res du fichier (UTF-16) inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\"."},
      {"utf-16 without its mark", utf16SansMarque, "Caf\xE9", "lot", ""},
      {"macintosh", fixture("macintosh.xml"), "F\xEAte \xE0 No\xEBl \x96 B\x9Cuf", "? ? 3",
       "2 caract\xE8res du fichier (macintosh) inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\"."},
      {"iso-8859-2", fixture("iso-8859-2.xml"), "?\xF3" "d? Krak\xF3w", "P?\xEDli\x9A \x9Elu?ou?k\xFD k??",
       "7 caract\xE8res du fichier (ISO-8859-2) inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\"."},
      {"koi8-r", fixture("koi8-r.xml"), "??????", "25\xB0 a l'ombre",
       "6 caract\xE8res du fichier (KOI8-R) inconnus de Rivax ont \xE9t\xE9 remplac\xE9s par \"?\"."},
  };
  for (const auto& k : cas) {
    liste_.Clear();
    CImportFichierXML imp = Fichiers({Ecrire("f.xml", k.octets)});
    imp.Importer();
    ASSERT_EQ(imp.m_nbConcours, 1) << k.quoi << ": " << imp.m_message;
    const CConcours c = liste_.GetConcours(0);
    EXPECT_EQ(c.m_site, k.site) << k.quoi;
    EXPECT_EQ(c.m_lots, k.lots) << k.quoi;
    EXPECT_EQ(imp.m_message, "L'import s'est bien d\xE9roul\xE9 et 1 nouveau concours\npeut \xEAtre import\xE9." +
                                 (k.compte.empty() ? "" : "\n\n" + k.compte) + "\n\nVoulez-vous importer ce concours ?")
        << k.quoi;
  }

  // Chosen together, each file in its own encoding; the count names both.
  liste_.Clear();
  CImportFichierXML imp = Fichiers({Ecrire("a.xml", fixture("utf16le.xml")), Ecrire("b.xml", fixture("koi8-r.xml"))});
  imp.Importer();
  ASSERT_EQ(imp.m_nbConcours, 2) << imp.m_message;
  EXPECT_NE(imp.m_message.find("\n\n8 caract\xE8res des fichiers (UTF-16, KOI8-R) inconnus de Rivax ont \xE9t\xE9 "
                               "remplac\xE9s par \"?\".\n\n"),
            std::string::npos)
      << imp.m_message;
}

// A file declaring an encoding iconv does not know, or one its own bytes are not in, is never
// read as another (before, as cp1252 without a word): the import is refused, naming the file
// and the encoding, even when another chosen file reads.
TEST_F(ImportXML, AnEncodingThatCannotBeReadIsNamedAndRefused) {
  const std::string bon = Ecrire("bon.xml", Fichier(Record("1", Corps("Caf\xE9"))));
  const std::string inconnu = Ecrire("inconnu.xml", ReadFile(kFixtures + "inconnu.xml"));
  const std::string dementi =
      Ecrire("dementi.xml", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + Record("1", Corps("Caf\xE9")));
  const std::string messageInconnu =
      "Impossible de lire le fichier \"inconnu.xml\" : son encodage, \"x-inconnu\", est inconnu de Rivax.";
  const struct {
    const char* quoi;
    std::vector<std::string> fichiers;
    std::string message;
  } cas[] = {
      {"an unknown name", {inconnu}, messageInconnu},
      {"an unknown name after a file that reads", {bon, inconnu}, messageInconnu},
      {"a declaration the bytes belie", {dementi},
       "Impossible de lire le fichier \"dementi.xml\" : il se d\xE9" "clare en \"UTF-16\" mais n'est pas \xE9" "crit "
       "dans cet encodage."},
  };
  for (const auto& k : cas) {
    liste_.Clear();
    CImportFichierXML imp = Fichiers(k.fichiers);
    imp.Importer();
    EXPECT_EQ(imp.m_nbConcours, -1) << k.quoi;
    EXPECT_EQ(imp.m_message, k.message) << k.quoi;
    EXPECT_EQ(liste_.GetNbConcours(), 0) << k.quoi;
    EXPECT_FALSE(demandes_.attenteOuverte) << k.quoi;
  }
  EXPECT_NE(Journal().find("import XML : encodage inconnu \"x-inconnu\" : " + inconnu), std::string::npos) << Journal();
}

// A record whose value is left open never takes the next record's text: the value is
// empty and the next record is read whole.
TEST_F(ImportXML, UnclosedValueStaysInsideItsRecord) {
  const std::string texte = Fichier(Record("1", "<Site>a</Site>\n<Comm>coup\xE9 net\n<Debut>05/03/2024</Debut>\n"
                                                "<Fin>31/03/2024</Fin>\n") +
                                    Record("2", Corps("b", "05/03/2024", "31/03/2024", "0", "0", "le mien")));
  CImportFichierXML imp = Fichiers({Ecrire("f.xml", texte)});
  imp.Importer();
  ASSERT_EQ(imp.m_nbConcours, 2);
  EXPECT_EQ(liste_.GetConcours(0).m_comm, "");
  EXPECT_EQ(liste_.GetConcours(1).m_comm, "le mien");
  EXPECT_EQ(liste_.GetConcours(1).m_site, "b");
}

// An element a record lacks stays empty there (0 for numbers), even when a later record
// has it; the record is still read.
TEST_F(ImportXML, MissingElementLeavesOnlyItsOwnFieldEmpty) {
  const std::string texte =
      Fichier(Record("1", "<Site>a</Site>\n<Debut>05/03/2024</Debut>\n<Fin>31/03/2024</Fin>\n") +
              Record("2", Corps("b", "05/03/2024", "31/03/2024", "3", "4", "note")));
  CImportFichierXML imp = Fichiers({Ecrire("f.xml", texte)});
  imp.Importer();
  ASSERT_EQ(imp.m_nbConcours, 2);
  const CConcours a = liste_.GetConcours(0);
  EXPECT_EQ(a.m_site, "a");
  EXPECT_EQ(a.m_url, "");
  EXPECT_EQ(a.m_lots, "");
  EXPECT_EQ(a.m_comm, "");
  EXPECT_EQ(a.m_type, 0);
  EXPECT_EQ(a.m_support, 0);
  EXPECT_EQ(a.m_flags, CONC_NOUVEAU);
  EXPECT_EQ(liste_.GetConcours(1).m_type, 3);
  EXPECT_EQ(liste_.GetConcours(1).m_support, 4);
}

// A record with a date that cannot be read, or a kind or channel outside 0..6, is left out
// with a log line; the others are read and numbered without a gap.
TEST_F(ImportXML, BadRecordIsDroppedWithALogLine) {
  const struct {
    const char* quoi;
    std::string corps;
  } cas[] = {
      {"day the calendar lacks", Corps("x", "05/03/2024", "31/02/2024")},
      {"empty start", Corps("x", "", "31/03/2024")},
      {"no end element", "<Site>x</Site>\n<Debut>05/03/2024</Debut>\n"},
      {"year before 1970", Corps("x", "05/03/1969", "31/03/2024")},
      {"kind 7", Corps("x", "05/03/2024", "31/03/2024", "7", "0")},
      {"channel -1", Corps("x", "05/03/2024", "31/03/2024", "0", "-1")},
  };
  for (const auto& k : cas) {
    liste_.Clear();
    const std::string avant = Journal();
    const std::string texte = Fichier(Record("1", Corps("a")) + Record("2", k.corps) + Record("3", Corps("c")));
    CImportFichierXML imp = Fichiers({Ecrire("f.xml", texte)}, 40);
    EXPECT_NO_THROW(imp.Importer()) << k.quoi;
    ASSERT_EQ(imp.m_nbConcours, 2) << k.quoi;
    EXPECT_EQ(liste_.GetConcours(0).GetCle(), (CCleConcours{0, 41})) << k.quoi;
    EXPECT_EQ(liste_.GetConcours(1).GetCle(), (CCleConcours{0, 42})) << k.quoi;
    EXPECT_EQ(liste_.GetConcours(1).m_site, "c") << k.quoi;
    const std::string ajout = Journal().substr(avant.size());
    EXPECT_NE(ajout.find("import XML : concours [42] ignor\xE9"), std::string::npos) << k.quoi << "\n" << ajout;
  }
}

// A base keeps idents up to 2,999,999 only: the contests that would need a larger one are
// left out, not given an ident the next reading of the base would drop.
TEST_F(ImportXML, NoIdentBeyondWhatABaseKeeps) {
  const std::string texte = Fichier(Record("1", Corps("a")) + Record("2", Corps("b")) + Record("3", Corps("c")));
  CImportFichierXML imp = Fichiers({Ecrire("f.xml", texte)}, 2999998);
  imp.Importer();
  ASSERT_EQ(imp.m_nbConcours, 1);
  EXPECT_EQ(liste_.GetConcours(0).GetCle(), (CCleConcours{0, 2999999}));
  EXPECT_NE(Journal().find("plus d'identifiant libre"), std::string::npos);
}

// ---- loading the files ------------------------------------------------------------------

TEST_F(ImportXML, CancelledChooserSaysNothing) {
  CConcours ancien;
  ancien.m_ident = 5;
  ASSERT_TRUE(liste_.AddConcours(ancien, false));
  CImportFichierXML imp = Fichiers({});
  EXPECT_EQ(liste_.GetNbConcours(), 0);  // the temporary base starts empty
  imp.Importer();
  EXPECT_EQ(imp.m_nbConcours, 0);
  EXPECT_EQ(imp.m_message, "");
  EXPECT_TRUE(demandes_.attentes.empty());
}

TEST_F(ImportXML, MessageBeforeTheImportIsThreeDots) {
  CImportFichierXML imp = Fichiers({});
  EXPECT_EQ(imp.m_message, "...");
}

// Two files read into one text: the wait window counts them, the idents go on from one
// file to the next, and a second file that does not open keeps the first one's contests.
TEST_F(ImportXML, SeveralFilesAccumulate) {
  const std::string a = Ecrire("a.xml", Fichier(Record("1", Corps("a")) + Record("2", Corps("b"))));
  const std::string b = Ecrire("b.xml", Fichier(Record("1", Corps("c"))));
  {
    CImportFichierXML imp = Fichiers({a, b}, 0);
    imp.Importer();
    ASSERT_EQ(imp.m_nbConcours, 3);
    EXPECT_EQ(liste_.GetConcours(2).GetCle(), (CCleConcours{0, 3}));
    EXPECT_EQ(liste_.GetConcours(2).m_site, "c");
    EXPECT_EQ(demandes_.attentes, (std::vector<std::string>{"  Chargement des nouveaux concours fichier 1/2 ...",
                                                            "  Chargement des nouveaux concours fichier 2/2 ..."}));
    EXPECT_FALSE(demandes_.attenteOuverte);
  }
  {
    CImportFichierXML imp = Fichiers({a, dossier_.File("absent.xml")}, 0);
    imp.Importer();
    EXPECT_EQ(imp.m_nbConcours, 2);
  }
}

// -1 and its message when no file gives more than 20 characters, or when the files hold not
// one contest that can be read: the user learns the files are not contest files.
TEST_F(ImportXML, UnreadableShortOrEmptyFiles) {
  const struct {
    const char* quoi;
    std::vector<std::string> chemins;
    int32_t nb;
    const char* message;
  } cas[] = {
      {"missing file", {dossier_.File("absent.xml")}, -1, kIllisible},
      {"a folder", {dossier_.Path()}, -1, kIllisible},
      {"20 characters", {Ecrire("court.xml", "<Ident>1</Ident>1234")}, -1, kIllisible},
      {"empty file", {Ecrire("vide.xml", "")}, -1, kIllisible},
      {"no record", {Ecrire("rien.xml", Fichier(""))}, -1, kIllisible},
      {"not a contest file", {Ecrire("page.xml", "<html><body>Bonjour, ceci n'est pas un concours</body></html>")}, -1,
       kIllisible},
      {"every record unreadable", {Ecrire("dates.xml", Fichier(Record("1", "<Site>a</Site><Debut>xx</Debut>")))}, -1,
       kIllisible},
  };
  for (const auto& k : cas) {
    CImportFichierXML imp = Fichiers(k.chemins);
    imp.Importer();
    EXPECT_EQ(imp.m_nbConcours, k.nb) << k.quoi;
    EXPECT_EQ(imp.m_message, k.message) << k.quoi;
    EXPECT_EQ(liste_.GetNbConcours(), 0) << k.quoi;
  }
}

// A file past the size a contest listing can reach is refused before it is read, alone or
// with the files chosen with it.
TEST_F(ImportXML, AFileTooLargeForAListingIsRefusedUnread) {
  const std::string petit = Ecrire("petit.xml", Fichier(Record("1", Corps("a"))));
  const std::string gros = Ecrire("gros.xml", Fichier(Record("1", Corps("b"))));
  ASSERT_EQ(truncate(gros.c_str(), static_cast<off_t>(kTailleMaxFichierImport + 1)), 0);
  for (const auto& chemins : {std::vector<std::string>{gros}, std::vector<std::string>{petit, gros}}) {
    liste_.Clear();
    CImportFichierXML imp = Fichiers(chemins);
    imp.Importer();
    EXPECT_EQ(imp.m_nbConcours, -1);
    EXPECT_EQ(imp.m_message, MessageFichierTropGros());
    EXPECT_NE(imp.m_message.find("trop volumineux"), std::string::npos);
    EXPECT_EQ(liste_.GetNbConcours(), 0);
  }
}

TEST_F(ImportXML, OneContestGivesTheSingularMessage) {
  CImportFichierXML imp = Fichiers({Ecrire("un.xml", Fichier(Record("1", Corps("a"))))});
  imp.Importer();
  EXPECT_EQ(imp.m_nbConcours, 1);
  EXPECT_EQ(imp.m_message,
            "L'import s'est bien d\xE9roul\xE9 et 1 nouveau concours\npeut \xEAtre import\xE9.\n\n"
            "Voulez-vous importer ce concours ?");
}

// ---- the feed ---------------------------------------------------------------------------

TEST_F(ImportXML, FeedGivesItsContests) {
  CImportFichierXML imp = Flux(ReadFile(kFixtures + "flux-m6.xml"));
  imp.m_urlFlux = "http://127.0.0.1:9/flux.php";
  imp.Importer();
  EXPECT_EQ(urls_, (std::vector<std::string>{"http://127.0.0.1:9/flux.php"}));
  EXPECT_EQ(demandes_.attentes, (std::vector<std::string>{"  Chargement des nouveaux concours M6 ..."}));
  EXPECT_FALSE(demandes_.attenteOuverte);
  // The id listed twice is read once.
  ASSERT_EQ(imp.m_nbConcours, 3);
  const std::vector<CConcours> c = Contenu(liste_);
  ASSERT_EQ(c.size(), 3u);

  EXPECT_EQ(c[0].GetCle(), (CCleConcours{1, 4101}));
  EXPECT_EQ(c[0].m_site, "Cuisine & Vins");
  EXPECT_EQ(c[0].m_lots, "Un robot p\xE2tissier");
  EXPECT_EQ(c[0].m_url, "https://www.m6.fr/jeu/4101");
  EXPECT_EQ(c[0].m_regl, "https://www.m6.fr/reglement/4101.pdf");
  EXPECT_EQ(c[0].m_reponses, "1. Paris, 2. Lyon");
  EXPECT_EQ(c[0].m_debut, Local(2024, 3, 2));
  EXPECT_EQ(c[0].m_fin, Local(2024, 4, 1));
  EXPECT_EQ(c[0].m_type, 0);
  EXPECT_EQ(c[0].m_support, 0);
  EXPECT_EQ(c[0].m_flags, CONC_NOUVEAU);
  EXPECT_EQ(c[0].m_rating, 3);
  EXPECT_EQ(c[0].m_comm, CImportFichierXML::kCommentaireFlux);

  // No questions, no rules: empty, not the next record's.
  EXPECT_EQ(c[1].GetCle(), (CCleConcours{1, 4102}));
  EXPECT_EQ(c[1].m_lots, "Un canap\xE9");
  EXPECT_EQ(c[1].m_reponses, "");
  EXPECT_EQ(c[1].m_regl, "");
  EXPECT_EQ(c[1].m_fin, Local(2025, 1, 1));

  EXPECT_EQ(c[2].GetCle(), (CCleConcours{1, 4103}));
  EXPECT_EQ(c[2].m_reponses, "1. l'\xEEle d'Ol\xE9ron");
  EXPECT_EQ(c[2].m_fin, Local(2025, 10, 27));
}

std::string RecordFlux(const std::string& id, const std::string& reste) {
  return "<jeu><id>" + id + "</id><date_publication>2024-03-01</date_publication><date_fin>2024-03-31</date_fin>" +
         reste + "</jeu>\n";
}

// Answers come from the answer attribute of each question; a question where the start
// attribute does not follow the answer gives no answer and takes no number.
TEST_F(ImportXML, FeedAnswers) {
  const std::string bonne = "<question reponse=\"Lyon\" debut=\"2024-03-01\"/>";
  const struct {
    const char* quoi;
    std::string questions;
    const char* attendu;
  } cas[] = {
      {"none", "", ""},
      {"one", bonne, "1. Lyon"},
      {"entities decoded", "<question reponse=\"&Eacute;t&eacute; &amp; co\" debut=\"x\"/>", "1. &Eacute;t\xE9 & co"},
      {"start before answer", "<question debut=\"2024-03-01\" reponse=\"Paris\"/>" + bonne, "1. Lyon"},
      {"no start", "<question reponse=\"Paris\" fin=\"2024-03-01\"/>" + bonne, "1. Lyon"},
      {"no answer", "<question libelle=\"?\" debut=\"2024-03-01\"/>" + bonne, "1. Lyon"},
      {"answer right before start", "<question reponse=debut/>" + bonne, "1. Lyon"},
  };
  for (const auto& k : cas) {
    liste_.Clear();
    CImportFichierXML imp = Flux(RecordFlux("5", "<questions>" + k.questions + "</questions>"));
    imp.Importer();
    ASSERT_EQ(imp.m_nbConcours, 1) << k.quoi;
    EXPECT_EQ(liste_.GetConcours(0).m_reponses, k.attendu) << k.quoi;
  }
}

// The feed escapes its site and title twice, so they are decoded twice; its other values
// (address, rules, answers) once, and an own file's values once.
TEST_F(ImportXML, FeedSiteAndTitleAreDecodedTwice) {
  const struct {
    const char* quoi;
    std::string elements;
    const char* site;
    const char* lots;
    const char* url;
  } cas[] = {
      {"ampersand escaped twice", "<sites>R&amp;amp;D</sites><title>Tom &amp;amp; Jerry</title>", "R&D", "Tom & Jerry",
       ""},
      {"accent escaped twice", "<sites>Caf&amp;eacute;</sites><title>&amp;eacute;t&amp;eacute;</title>", "Caf\xE9",
       "\xE9t\xE9", ""},
      {"escaped once: the same text", "<sites>R&amp;D</sites><title>Un v&eacute;lo</title>", "R&D", "Un v\xE9lo", ""},
      {"blanks around the decoded value", "<sites> &amp;nbsp;Maison </sites><title>x</title>", "Maison", "x", ""},
      {"the address is decoded once", "<url>http://a.fr/?a=1&amp;amp;b=2</url>", "", "", "http://a.fr/?a=1&amp;b=2"},
  };
  for (const auto& k : cas) {
    liste_.Clear();
    CImportFichierXML imp = Flux(RecordFlux("5", k.elements));
    imp.Importer();
    ASSERT_EQ(imp.m_nbConcours, 1) << k.quoi;
    const CConcours c = liste_.GetConcours(0);
    EXPECT_EQ(c.m_site, k.site) << k.quoi;
    EXPECT_EQ(c.m_lots, k.lots) << k.quoi;
    EXPECT_EQ(c.m_url, k.url) << k.quoi;
  }
  // An own file's values are decoded once: what the export wrote reads back.
  liste_.Clear();
  CImportFichierXML imp = Fichiers({Ecrire("f.xml", Fichier(Record("1", Corps("R&amp;amp;D"))))});
  imp.Importer();
  ASSERT_EQ(imp.m_nbConcours, 1);
  EXPECT_EQ(liste_.GetConcours(0).m_site, "R&amp;D");
}

// A record whose date cannot be read is left out with a log line; one whose ident is not a
// number is kept with ident 0, for the merge to number.
TEST_F(ImportXML, FeedRecordWithBadDateIsDroppedAndOneWithoutIdentKept) {
  const struct {
    const char* quoi;
    std::string record;
    int32_t nb;  // contests read, the two around it included
  } cas[] = {
      {"end the calendar lacks",
       "<jeu><id>6</id><date_publication>2024-03-01</date_publication><date_fin>2024-02-30</date_fin></jeu>", 2},
      {"no start", "<jeu><id>6</id><date_fin>2024-03-31</date_fin></jeu>", 2},
      {"ident beyond what a base keeps", RecordFlux("3000000", ""), 2},
      {"ident 0", RecordFlux("0", ""), 3},
      {"ident not a number", RecordFlux("abc", ""), 3},
      {"ident empty", RecordFlux("", ""), 3},
      {"ident signed", RecordFlux("-6", ""), 3},
  };
  for (const auto& k : cas) {
    liste_.Clear();
    const std::string avant = Journal();
    CImportFichierXML imp = Flux(RecordFlux("5", "") + k.record + RecordFlux("7", ""));
    EXPECT_NO_THROW(imp.Importer()) << k.quoi;
    ASSERT_EQ(imp.m_nbConcours, k.nb) << k.quoi;
    EXPECT_TRUE(liste_.ExistsConcours({1, 5})) << k.quoi;
    EXPECT_TRUE(liste_.ExistsConcours({1, 7})) << k.quoi;
    EXPECT_EQ(liste_.ExistsConcours({1, 0}), k.nb == 3) << k.quoi;
    if (k.nb == 3) {
      EXPECT_EQ(liste_.GetConcoursCle({1, 0}).m_fin, Local(2024, 4, 1)) << k.quoi;
    }
    EXPECT_NE(Journal().substr(avant.size()).find("import XML : concours M6"), std::string::npos) << k.quoi;
  }
}

TEST_F(ImportXML, FeedNotLoadedOrEmpty) {
  {
    CImportFichierXML imp = Flux("", false);
    imp.Importer();
    EXPECT_EQ(imp.m_nbConcours, -1);
    EXPECT_EQ(imp.m_message, kIllisible);
    EXPECT_FALSE(demandes_.attenteOuverte);
  }
  for (const char* page : {"", "<html><body>Aucun jeu</body></html>"}) {
    CImportFichierXML imp = Flux(page);
    imp.Importer();
    EXPECT_EQ(imp.m_nbConcours, 0) << page;
    EXPECT_EQ(imp.m_message, kRienDeNeuf) << page;
  }
}

// ---- element extraction -----------------------------------------------------------------

TEST_F(ImportXML, ExtraireTagStaysBetweenStartAndLimit) {
  const std::string texte = "<a>un</a><b> deux </b><a>trois</a>";
  const struct {
    const char* tag;
    int64_t debut, limite, position;
    const char* valeur;
  } cas[] = {
      {"a", 0, 100, 3, "un"},
      {"b", 0, 100, 12, " deux "},     // own files keep the blanks
      {"a", 1, 100, 25, "trois"},      // searched from the start given
      {"c", 0, 100, -1, ""},           // missing
      {"b", 0, 9, -1, ""},             // opening tag at the limit
      {"b", 0, 20, 12, ""},            // closing tag beyond the limit
      {"a", 22, 30, 25, ""},
  };
  CImportFichierXML imp = Fichiers({});
  for (const auto& k : cas) {
    std::string valeur = "avant";
    EXPECT_EQ(imp.ExtraireTag(texte, k.tag, valeur, k.debut, k.limite), k.position) << k.tag << k.debut;
    EXPECT_EQ(valeur, k.valeur) << k.tag << k.debut;
  }
  // The feed's values are HTML, trimmed.
  CImportFichierXML flux = Flux("");
  std::string valeur;
  EXPECT_EQ(flux.ExtraireTag(texte, "b", valeur, 0, 100), 12);
  EXPECT_EQ(valeur, "deux");
}

}  // namespace
