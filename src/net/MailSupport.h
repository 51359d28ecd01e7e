#pragma once
// What the support mail is made of, without a window: its built-in addresses, the report
// text, the newest backups, the settings copy without passwords and the "mailto:" link.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/PageWeb.h"

namespace mailsupport {

// Built-in values; RIVAX_SMTP_SUPPORT, RIVAX_MAIL_TEST and RIVAX_MAIL_SUPPORT replace them.
std::string ServeurSupport();   // host or host:port
std::string BoiteTest();        // recipient of the test send
std::string AdresseSupport();   // initial destination

// The maker site's home page, fetched by the internet check; RIVAX_URL_SITE replaces it.
// Always ends with '/'.
std::string AdresseSite();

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
// several with the same modification time only one is taken. Paths are cp1252, as the
// program keeps them.
std::vector<std::string> SauvegardesRecentes(const std::string& repSvg, const std::string& nomBase, int nombre);

// Copies the settings file to `copie` without its two password values. False on a file error.
// Both are the file system's paths.
bool CopieReglagesSansMotsDePasse(const std::string& source, const std::string& copie);

// The "mailto:" link, every value percent-encoded in UTF-8 (texts are cp1252).
std::string LienMailto(const std::string& destination, const std::string& copieA, const std::string& sujet,
                       const std::string& corps);

// An address the support mail can carry: local@domain.tld in plain ASCII (the local part
// a dot-atom, the domain two labels or more of letters, digits and inner hyphens), nothing
// around it, at most 254 characters.
bool AdresseValide(const std::string& adresse);

// Names of the mail program choices (0 Outlook, 1 Incredimail, 2 autre; -1 not given).
std::string NomMessagerie(int choix);

// What the user filled in the support window (cp1252).
struct Formulaire {
  int messagerie = 0;
  std::string email;        // the sender
  std::string destination;  // one address
  bool firewall = false;
  std::string nomFirewall;
  std::string description;
  bool joindreBase = false;
  bool joindreReglages = false;
  bool joindreSauvegardes = false;
  int nbSauvegardes = 1;
  bool copie = false;  // the sender gets a copy
};

// Where things are, read on the GUI thread before the send starts.
struct Contexte {
  std::string titre;       // application title
  std::string plateforme;  // Plateforme()
  std::string executable;
  // Paths in cp1252, as the program keeps them.
  std::string repSvg;      // folder of the base and its backups, with its trailing '/'
  std::string nomBase;     // the current base's file name
  std::string cheminReglages;
  std::string serveur;     // support mail server, host[:port]
  std::string boiteTest;
  std::string siteAccueil;
  CParamsConnexion connexion;
};

enum class Route { Directe, Mailto };

struct Issue {
  Route route = Route::Directe;
  bool envoye = false;
  std::string sujet;
  std::string rapport;
  bool tropGros = false;        // the server refused the mail for its size
  bool pieceIllisible = false;  // a file to attach cannot be read: nothing was sent
  bool refus = false;           // the server refused the mail (its words are in `erreur`)
  std::string erreur;           // why the direct send failed, in French
};

// The whole send, blocking (run it on a worker): a test send decides the route, the
// internet check, the report with its attachments, then the mail itself or the "mailto:"
// link opened by the desktop. `etape` receives each wait text. Never throws.
Issue Envoyer(const Formulaire& f, const Contexte& c, const std::function<void(const std::string&)>& etape);

}  // namespace mailsupport
