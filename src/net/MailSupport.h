#pragma once
// What the support mail is made of, without a window: its built-in addresses, the report
// text, the newest backups, the settings copy without passwords and the "mailto:" link.
#include <cstdint>
#include <string>
#include <vector>

namespace mailsupport {

// Built-in values; RIVAX_SMTP_SUPPORT, RIVAX_MAIL_TEST and RIVAX_MAIL_SUPPORT replace them.
std::string ServeurSupport();   // host or host:port
std::string BoiteTest();        // recipient of the test send
std::string AdresseSupport();   // initial destination

// The system, as "plateforme : " shows it: the os-release name and the kernel (uname).
std::string Plateforme();

struct Demande {
  std::string description;
  std::string email;
  std::string plateforme;
  bool firewall = false;
  std::string nomFirewall;
  std::string messagerie;  // the mail program's name
  std::string verification;  // "ok" or the page loader's error
  std::string executable;
  std::vector<std::string> fichiers;  // the files to attach, in order
  bool avecPiecesJointes = false;     // one of the three boxes checked
};

// Report text, "\r\n" line ends, cut at 4,095 characters.
std::string Rapport(const Demande& d);

// Up to `nombre` existing backups "<rep><base>01" to "<rep><base>99", newest first; of
// several with the same modification time only one is taken.
std::vector<std::string> SauvegardesRecentes(const std::string& repSvg, const std::string& nomBase, int nombre);

// Copies the settings file to `copie` without its two password values. False on a file error.
bool CopieReglagesSansMotsDePasse(const std::string& source, const std::string& copie);

// The "mailto:" link, every value percent-encoded in UTF-8 (texts are cp1252).
std::string LienMailto(const std::string& destination, const std::string& copieA, const std::string& sujet,
                       const std::string& corps);

}  // namespace mailsupport
