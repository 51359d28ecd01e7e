/*
 * These tests pin down the pieces that prepare a support message: the report text, the choice of
 * recent backups, the settings copy without passwords, the mailto link, the address check and the
 * built-in values. They compare exact bytes, since text is held in cp1252 with CRLF line ends.
 * Tests that need files build them in a temporary folder of their own, so they share no state. The
 * one process-wide change, an environment variable, is undone within its test.
 */
#include "net/MailSupport.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Cp1252.h"
#include "support/TempDir.h"

namespace {

using namespace mailsupport;
using testsupport::TempDir;

TEST(MailSupport, ReportLinesInOrder) {
  Demande d;
  d.description = "Plantage au d\xE9marrage";
  d.email = "moi@ici.fr";
  d.plateforme = "Debian 12";
  d.firewall = true;  // chosen with an empty name: nothing after the label
  d.messagerie = "autre";
  d.verification = "ok";
  d.executable = "/opt/rivax/rivax";
  d.avecPiecesJointes = true;
  d.fichiers = {"/d/Rivax.DB", "/d/Rivax.DB12"};
  // The description is framed by two rules of 31 underscores, which also close the report.
  const std::string tirets(31, '_');
  // Literals such as "ex\xE9" "cutable" are split because c is a hexadecimal digit: unsplit, the
  // escape would swallow it and no longer mean one byte.
  EXPECT_EQ(Rapport(d), "Plantage au d\xE9marrage\r\n" + tirets +
                            "\r\n\r\nemail : moi@ici.fr\r\nplateforme : Debian 12\r\nfirewall : \r\n"
                            "messagerie : autre\r\ntest acc\xE8s Rivax : ok\r\nex\xE9" "cutable : /opt/rivax/rivax\r\n"
                            "pi\xE8" "ces jointes :\r\n* /d/Rivax.DB\r\n* /d/Rivax.DB12\r\n" +
                            tirets + "\r\n\r\n");
  // An unticked firewall gives "aucun", whereas a ticked one without a name leaves the label bare.
  // Without attachments, the heading goes as well as the starred lines.
  d.firewall = false;
  d.avecPiecesJointes = false;
  d.fichiers.clear();
  const std::string sans = Rapport(d);
  EXPECT_NE(sans.find("firewall : aucun\r\n"), std::string::npos);
  EXPECT_EQ(sans.find("pi\xE8" "ces jointes"), std::string::npos);
  EXPECT_EQ(sans.find("* "), std::string::npos);
  // An overlong description does not fail: the whole report, labels included, is cut to 4095
  // bytes.
  d.description = std::string(5000, 'x');
  EXPECT_EQ(Rapport(d).size(), 4095u);
}

// Creates a one-byte file and sets its access and modification times to the given second, so the
// order does not depend on how fast the test runs. A failed ASSERT leaves this helper only; the
// calling test goes on.
void Date(const std::string& chemin, long secondes) {
  ASSERT_TRUE(testsupport::WriteFile(chemin, "x"));
  struct timespec t[2] = {{secondes, 0}, {secondes, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, chemin.c_str(), t, 0), 0);
}

TEST(MailSupport, NewestBackupsFirstAndOneOfEqualTimes) {
  TempDir dossier;
  const std::string rep = dossier.Path() + "/";
  Date(rep + "Rivax.DB07", 1000);
  Date(rep + "Rivax.DB03", 2000);
  Date(rep + "Rivax.DB12", 3000);
  // The most recent file of all, but under another base name: it would come first if the prefix
  // were ignored.
  Date(rep + "Autre.DB01", 9000);
  // The folder as the program holds it, in cp1252.
  const std::string repCp = rivax::Utf8ToCp1252(rep);
  // Time decides, not the number in the name: 12 (3000) then 03 (2000), while descending names
  // would give 12 then 07.
  EXPECT_EQ(SauvegardesRecentes(repCp, "Rivax.DB", 2),
            (std::vector<std::string>{repCp + "Rivax.DB12", repCp + "Rivax.DB03"}));
  EXPECT_EQ(SauvegardesRecentes(repCp, "Rivax.DB", 5).size(), 3u);
  Date(rep + "Rivax.DB20", 2000);  // same time as 03: only one of them
  // Four files now match but they have three distinct times, 1000, 2000 and 3000, hence three
  // results.
  EXPECT_EQ(SauvegardesRecentes(repCp, "Rivax.DB", 5).size(), 3u);
  EXPECT_TRUE(SauvegardesRecentes(repCp, "Absent.DB", 5).empty());
}

TEST(MailSupport, SettingsCopyLeavesThePasswordsOut) {
  TempDir dossier;
  // The second password line has a leading space, mixed case and spaces round the equals sign, and
  // must still be recognised.
  ASSERT_TRUE(testsupport::WriteFile(dossier.File("Rivax.INI"),
                                     "[Sources]\r\nurlTL=https://x/\r\npwdTL=ENC:abc\r\n[FTP]\r\n PwdFtp = 1234\r\nuserFTP=moi\r\n"));
  ASSERT_TRUE(CopieReglagesSansMotsDePasse(dossier.File("Rivax.INI"), dossier.File("copie.INI")));
  EXPECT_EQ(testsupport::ReadFile(dossier.File("copie.INI")), "[Sources]\r\nurlTL=https://x/\r\n[FTP]\r\nuserFTP=moi\r\n");
  EXPECT_FALSE(CopieReglagesSansMotsDePasse(dossier.File("absent.INI"), dossier.File("c2.INI")));
}

// Every password key the settings ever held stays home, the obsolete ones included, in
// any case and spacing; the other keys travel whole.
TEST(MailSupport, SettingsCopyLeavesEveryPasswordKeyOfAnyAgeOut) {
  const struct {
    const char* ligne;
    // True when the line must reach the copy. The last case, pwdTLNouveau, shows that a longer key
    // beginning with pwdTL is dropped too.
    bool garde;
  } cas[] = {
      {"pwdTLN=vieux-secret", false},     {"PWDTLN = vieux", false},   {"\tpwdTL=x", false},
      {"pwdFTP=ENC:abc", false},          {"pwdtln=", false},          {"loginTLN=moi", true},
      {"urlTLN=https://x/", true},        {"pwdTLNouveau=y", false},
  };
  TempDir dossier;
  for (const auto& c : cas) {
    const std::string source = std::string("[Sources]\r\n") + c.ligne + "\r\nfin=1\r\n";
    ASSERT_TRUE(testsupport::WriteFile(dossier.File("Rivax.INI"), source));
    // The same two files serve each case, so the exact comparison also shows that the copy
    // replaces its old content and does not append.
    ASSERT_TRUE(CopieReglagesSansMotsDePasse(dossier.File("Rivax.INI"), dossier.File("copie.INI")));
    EXPECT_EQ(testsupport::ReadFile(dossier.File("copie.INI")),
              c.garde ? source : std::string("[Sources]\r\nfin=1\r\n"))
        << c.ligne;
  }
}

TEST(MailSupport, MailtoLinkIsPercentEncoded) {
  // The cp1252 byte E9 is converted to UTF-8 before encoding, giving %C3%A9, and a space becomes
  // %20, not a plus sign.
  EXPECT_EQ(LienMailto("support@la.fr", "", "support Rivax", "a&b #1? \xE9\r\nfin"),
            "mailto:support@la.fr?subject=support%20Rivax&body=a%26b%20%231%3F%20%C3%A9%0D%0Afin");
  // A second address follows a comma; its plus sign is encoded but its @ is kept. An empty body
  // still leaves "&body=".
  EXPECT_EQ(LienMailto("support@la.fr", "moi+x@ici.fr", "s", ""), "mailto:support@la.fr,moi%2Bx@ici.fr?subject=s&body=");
}

// What the support window lets through as an address.
TEST(MailSupport, OnlyAPlainAddressIsAnAddress) {
  const struct {
    // A std::string, not a char pointer, so that the case with an explicit length of 15 keeps its
    // final zero byte.
    std::string adresse;
    bool valide;
  } cas[] = {
      {"moi@ici.fr", true},
      {"pr\xE9nom.nom+tag@sous-domaine.exemple.fr", false},  // non-ASCII: no command could carry it
      {"prenom.nom+tag_1@sous-domaine.exemple.fr", true},
      {"moi@example.fr\r\nX-Injecte:oui", false},  // a pasted line end would become a command
      {"moi@example.fr\n", false},
      {std::string("moi@example.fr\0", 15), false},
      {"support@rivax.test>\r\nRCPT TO:<cache@evil.example", false},
      {"moi@ici.fr>", false},
      {"<moi@ici.fr>", false},
      {"moi @ici.fr", false},
      {"moi@ici", false},  // a domain of one label
      {"moi@@ici.fr", false},
      {"a@b@ici.fr", false},
      {"@ici.fr", false},
      {".moi@ici.fr", false},
      {"m..oi@ici.fr", false},
      {"moi@-ici.fr", false},
      {"moi@ici..fr", false},
      {"moi@ici.fr.", false},
      {"moi\t@ici.fr", false},
      {"\"moi\"@ici.fr", false},
      {"a@b.c", true},
      {std::string(64, 'a') + "@ici.fr", true},
      {std::string(65, 'a') + "@ici.fr", false},
      {"a@" + std::string(63, 'b') + ".fr", true},
      {"a@" + std::string(64, 'b') + ".fr", false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(AdresseValide(c.adresse), c.valide) << c.adresse;
}

TEST(MailSupport, BuiltInValuesGiveWayToTheEnvironment) {
  setenv("RIVAX_SMTP_SUPPORT", "127.0.0.1:2525", 1);
  EXPECT_EQ(ServeurSupport(), "127.0.0.1:2525");
  // Removed before the built-in server is asked for, and so that later tests in this process do
  // not inherit it.
  unsetenv("RIVAX_SMTP_SUPPORT");
  EXPECT_FALSE(ServeurSupport().empty());
  EXPECT_NE(AdresseSupport().find('@'), std::string::npos);
  EXPECT_NE(Plateforme().find("Linux"), std::string::npos);
}

}  // namespace
