/*
 * Builds and sends the support mail. Envoyer drives the rest: a test send chooses between direct
 * SMTP and a "mailto:" link, a page fetch fills the internet check, the attachments are collected,
 * and Rapport writes the text that either route carries. Texts and paths stay in cp1252 until they
 * reach a link or the file system, where they are converted. The result comes back in an Issue,
 * and exceptions end as a failed send.
 */
#include "net/MailSupport.h"

#include <sys/stat.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/IniStore.h"
#include "database/SauvegardeBase.h"
#include "net/SxSMTPWrapper.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FichiersPrives.h"
#include "platform/FileIO.h"
#include "platform/ProcessLauncher.h"

namespace mailsupport {

namespace {

std::string Env(const char* nom, const char* defaut) {
  // A variable that is set but empty counts as unset, so with a non-empty default the result is
  // never empty.
  if (const char* e = std::getenv(nom); e && *e) return e;
  return defaut;
}

// Percent-encodes the UTF-8 form of a cp1252 text: the single byte E9 becomes C3 A9 and comes out
// as "%C3%A9". `arobase` leaves "@" readable, as the address part of a link needs.
std::string Encode(const std::string& cp1252, bool arobase) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string utf8 = rivax::Cp1252ToUtf8(cp1252);
  std::string out;
  // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and c >> 4
  // would index outside kHex.
  for (unsigned char c : utf8) {
    const bool libre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || (arobase && c == '@');
    if (libre) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Minuscules(std::string s) {
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string ServeurSupport() { return Env("RIVAX_SMTP_SUPPORT", "smtp.rivax.fr"); }
std::string BoiteTest() { return Env("RIVAX_MAIL_TEST", "test@rivax.fr"); }
std::string AdresseSupport() { return Env("RIVAX_MAIL_SUPPORT", CSauvegardeBase::kAdresseSupport); }

std::string AdresseSite() {
  std::string url = Env("RIVAX_URL_SITE", "https://www.tirelune.fr/");
  // back() needs a non-empty string, which Env guarantees here through its default.
  if (url.back() != '/') url += '/';
  return url;
}

std::string Plateforme() {
  std::string nom;
  std::ifstream osRelease("/etc/os-release");
  std::string ligne;
  while (std::getline(osRelease, ligne)) {
    // rfind with position 0 is a prefix test; the 12 below is the length of "PRETTY_NAME=".
    if (ligne.rfind("PRETTY_NAME=", 0) != 0) continue;
    nom = ligne.substr(12);
    if (nom.size() >= 2 && (nom.front() == '"' || nom.front() == '\'')) nom = nom.substr(1, nom.size() - 2);
  }
  utsname u{};
  if (uname(&u) == 0) {
    const std::string noyau = std::string(u.sysname) + " " + u.release + " " + u.machine;
    // The kernel stands alone when os-release gave no name, otherwise it follows in brackets, as
    // in "Name 1 (Linux 6.1 x86_64)".
    nom = nom.empty() ? noyau : nom + " (" + noyau + ")";
  }
  return rivax::Utf8ToCp1252(nom);
}

std::string Rapport(const Demande& d) {
  std::string r = d.description + "\r\n";
  r += std::string(31, '_') + "\r\n\r\n";
  r += "email : " + d.email + "\r\n";
  r += "plateforme : " + d.plateforme + "\r\n";
  r += "firewall : " + (d.firewall ? d.nomFirewall : std::string("aucun")) + "\r\n";
  r += "messagerie : " + d.messagerie + "\r\n";
  r += "test acc\xE8s Rivax : " + d.verification + "\r\n";
  r += "ex\xE9" "cutable : " + d.executable + "\r\n";
  if (d.avecPiecesJointes) r += "pi\xE8" "ces jointes :\r\n";
  for (const std::string& f : d.fichiers) r += "* " + f + "\r\n";
  r += std::string(31, '_') + "\r\n\r\n";
  // The text is cp1252, one byte per character, so the cut cannot split one. It falls on the end:
  // a very long description pushes out the file list and then the fields above it.
  if (r.size() > 4095) r.resize(4095);
  return r;
}

std::vector<std::string> SauvegardesRecentes(const std::string& repSvg, const std::string& nomBase, int nombre) {
  std::vector<std::string> choisis;
  bool premier = true;
  struct timespec limite {};
  // Each round scans all 99 names for the newest file strictly older than the last one taken. With
  // times 01=100, 02=300 and 03=200 and `nombre` 2, the first round takes 02, the second 03. The
  // cast to int makes a negative `nombre` give an empty list instead of a huge unsigned bound.
  while (static_cast<int>(choisis.size()) < nombre) {
    std::string meilleur;
    struct timespec meilleureDate {};
    for (int n = 1; n <= 99; ++n) {
      char suffixe[4];
      std::snprintf(suffixe, sizeof suffixe, "%02d", n);
      const std::string chemin = repSvg + nomBase + suffixe;
      struct stat s {};
      // Gaps in the numbering are normal, so a missing file or one that is not regular is skipped
      // and the scan goes on.
      if (stat(rivax::FsPath(chemin).c_str(), &s) != 0 || !S_ISREG(s.st_mode)) continue;
      const auto& t = s.st_mtim;
      // The first round has no limit yet, which `premier` stands for. Nanoseconds are compared
      // too, so backups written within the same second are still told apart.
      const bool avantLimite =
          premier || t.tv_sec < limite.tv_sec || (t.tv_sec == limite.tv_sec && t.tv_nsec < limite.tv_nsec);
      const bool plusRecent = meilleur.empty() || t.tv_sec > meilleureDate.tv_sec ||
                              (t.tv_sec == meilleureDate.tv_sec && t.tv_nsec > meilleureDate.tv_nsec);
      if (avantLimite && plusRecent) {
        meilleur = chemin;
        meilleureDate = t;
      }
    }
    // Nothing older is left, so fewer than `nombre` paths are returned.
    if (meilleur.empty()) break;
    choisis.push_back(meilleur);
    limite = meilleureDate;
    premier = false;
  }
  return choisis;
}

bool CopieReglagesSansMotsDePasse(const std::string& source, const std::string& copie) {
  // Only a regular file: a FIFO or a device put in the settings' place is never waited on.
  std::string entree;
  if (rivax::ReadFileBounded(source, CIniStore::kTailleMax, entree) != rivax::ReadFileResult::Ok) return false;
  std::ostringstream sortie;
  for (size_t debut = 0; debut < entree.size();) {
    size_t fin = entree.find('\n', debut);
    // The line keeps its "\n", and a last line without one runs to the end of the text, so kept
    // lines are copied byte for byte.
    fin = fin == std::string::npos ? entree.size() : fin + 1;
    const std::string_view ligne(entree.data() + debut, fin - debut);
    debut = fin;
    const size_t egal = ligne.find('=');
    // A line without "=", such as a section header or a blank line, holds no key and is copied as
    // it is.
    if (egal != std::string::npos) {
      // Trimming and lower case serve the comparison only, so " PwdFTP = x" is recognised too; the
      // line written out is the original.
      std::string cle(ligne.substr(0, egal));
      while (!cle.empty() && (cle.front() == ' ' || cle.front() == '\t')) cle.erase(0, 1);
      while (!cle.empty() && (cle.back() == ' ' || cle.back() == '\t')) cle.pop_back();
      cle = Minuscules(cle);
      // Every password key the settings have held (pwdTL, pwdFTP, the obsolete pwdTLN of
      // the old service) begins so: none leaves the machine, whatever its age.
      if (cle.rfind("pwd", 0) == 0) continue;
    }
    sortie << ligne;  // with its own line end, when it has one
  }
  std::ofstream fichier(copie, std::ios::binary | std::ios::trunc);
  fichier << sortie.str();
  // Closing before the test flushes the buffer, so a write that fails only at that point, for
  // example on a full disk, also gives false.
  fichier.close();
  return static_cast<bool>(fichier);
}

std::string LienMailto(const std::string& destination, const std::string& copieA, const std::string& sujet,
                       const std::string& corps) {
  std::string lien = "mailto:" + Encode(destination, true);
  // The copy address becomes a second recipient. The comma is added outside Encode, which would
  // turn it into "%2C" and merge the two addresses into one.
  if (!copieA.empty()) lien += "," + Encode(copieA, true);
  lien += "?subject=" + Encode(sujet, false) + "&body=" + Encode(corps, false);
  return lien;
}

bool AdresseValide(const std::string& adresse) {
  const size_t arobase = adresse.find('@');
  // The second find refuses an address with more than one "@", so the split below is unambiguous.
  if (adresse.size() > 254 || arobase == std::string::npos || adresse.find('@', arobase + 1) != std::string::npos)
    return false;
  const std::string local = adresse.substr(0, arobase), domaine = adresse.substr(arobase + 1);
  if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
      local.find("..") != std::string::npos)
    return false;
  const auto lettreChiffre = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  for (unsigned char c : local)
    if (!lettreChiffre(c) && std::strchr(".!#$%&'*+/=?^_`{|}~-", c) == nullptr) return false;
  size_t etiquettes = 0;
  // The bound is <= so that an empty domain or a trailing dot still gets a pass, finds an empty
  // label and is refused. For "ex.org" `debut` goes 0, 3, 7 and the loop stops with two labels.
  for (size_t debut = 0; debut <= domaine.size(); ++etiquettes) {
    size_t fin = domaine.find('.', debut);
    if (fin == std::string::npos) fin = domaine.size();
    const std::string etiquette = domaine.substr(debut, fin - debut);
    if (etiquette.empty() || etiquette.size() > 63 || etiquette.front() == '-' || etiquette.back() == '-') return false;
    for (unsigned char c : etiquette)
      if (!lettreChiffre(c) && c != '-') return false;
    debut = fin + 1;
  }
  // A single label such as "localhost" is not enough.
  return etiquettes >= 2;
}

std::string NomMessagerie(int choix) {
  static const char* const kNoms[] = {("non pr\xE9" "cis\xE9"), "Outlook", "Incredimail", "autre"};
  // Choices start at -1, so they are shifted by one: 0 reads index 1, "Outlook". A value out of
  // range falls back to the "not given" name.
  return (choix >= -1 && choix <= 2) ? kNoms[choix + 1] : kNoms[0];
}

namespace {

std::string Coupe(std::string texte, size_t taille) {
  if (texte.size() > taille) texte.resize(taille);
  return texte;
}

// One SMTP send; any failure inside, an exception included, is false. `issue` (when given)
// learns why it failed.
bool EnvoiProtege(const std::string& serveur, const std::string& expediteur, const std::vector<std::string>& destinataires,
                  const std::vector<std::string>& pieces, const std::string& sujet, const std::string& texte,
                  Issue* issue = nullptr) {
  // The wrapper's error is copied out before `client` is destroyed. If an exception is thrown
  // before that, `issue` keeps the values it had.
  try {
    CSxSMTPWrapper client(serveur);
    client.SetSender(expediteur);
    client.SetRecipients(destinataires);
    for (const std::string& chemin : pieces) {
      CPieceJointe piece;
      piece.m_chemin = chemin;
      client.AddAttachment(piece);
    }
    const bool envoye = client.Send(sujet, texte);
    if (issue != nullptr) {
      issue->tropGros = client.Erreur() == ErreurSMTP::TropGros;
      issue->pieceIllisible = client.Erreur() == ErreurSMTP::PieceIllisible;
      issue->refus = client.Erreur() == ErreurSMTP::Refus;
      issue->erreur = client.MessageErreur();
    }
    return envoye;
  } catch (...) {
    return false;
  }
}

// The settings travel as a private copy without their passwords, at *copie (the file
// system's path). Empty when it is ready, else why the settings cannot be attached.
std::string PrepareReglages(const std::string& source, std::string* copie) {
  copie->clear();
  const std::string fichier = rivax::FsPath(source);
  {
    rivax::OpenFailure echec;
    // The source is opened first only to learn the exact reason when it cannot be read; the copy
    // below would just report false.
    if (!rivax::OpenRegularFile(fichier, &echec).Ok()) return rivax::DescribeOpenFailure(echec);
  }
  const size_t barre = fichier.find_last_of('/');
  const std::string nom = barre == std::string::npos ? fichier : fichier.substr(barre + 1);
  // The private file is created empty first, then CopieReglagesSansMotsDePasse overwrites it in
  // place. An empty path means it could not be made.
  const std::string prive = nom.empty() ? std::string() : rivax::EcrireFichierPrive(nom, "");
  if (prive.empty() || !CopieReglagesSansMotsDePasse(fichier, prive))
    return "sa copie sans les mots de passe n'a pas pu \xEAtre faite";
  *copie = prive;
  return {};
}

}  // namespace

Issue Envoyer(const Formulaire& f, const Contexte& c, const std::function<void(const std::string&)>& etape) {
  Issue issue;
  try {
    const auto texte = [&](const char* t) {
      if (etape) etape(t);
    };
    texte("  Analyse de l'installation de Rivax ...");
    // The test mail goes to the test box, with the user's address as sender, so the route is known
    // before anything is prepared for the real send.
    const bool direct = EnvoiProtege(c.serveur, f.email, {c.boiteTest}, {}, Coupe("test " + c.titre, 255),
                                     "test acc\xE8s messagerie via socket");
    issue.route = direct ? Route::Directe : Route::Mailto;

    // Only `erreur` is used: empty becomes "ok" in the report, anything else is quoted there. A
    // failed fetch does not stop the mail.
    std::string page, erreur;
    CPageWeb(c.siteAccueil, c.connexion).GetPage(page, erreur);

    texte("  Pr\xE9paration du mail ...");
    issue.sujet = Coupe("support " + c.titre, 255);
    Demande d;
    d.description = f.description;
    d.email = f.email;
    d.plateforme = c.plateforme;
    d.firewall = f.firewall;
    d.nomFirewall = f.nomFirewall;
    d.messagerie = NomMessagerie(f.messagerie);
    d.verification = erreur.empty() ? std::string("ok") : erreur;
    d.executable = c.executable;
    d.avecPiecesJointes = f.joindreBase || f.joindreReglages || f.joindreSauvegardes;
    // The report names the files as the program does (cp1252); the mail takes them by the
    // file system's names.
    std::vector<std::string> pieces;
    std::string pieceIllisible;
    if (f.joindreBase) {
      d.fichiers.push_back(c.repSvg + c.nomBase);
      pieces.push_back(rivax::FsPath(d.fichiers.back()));
    }
    if (f.joindreReglages) {
      d.fichiers.push_back(c.cheminReglages);
      // The copy without passwords is made only for the direct route, as a link carries text and
      // no files. The report names the settings file on both routes.
      if (direct) {
        std::string copie;
        const std::string raison = PrepareReglages(c.cheminReglages, &copie);
        if (raison.empty())
          pieces.push_back(copie);
        else if (pieceIllisible.empty())
          pieceIllisible = MessagePieceIllisible(c.cheminReglages, raison);
      }
    }
    if (f.joindreSauvegardes && f.nbSauvegardes > 0) {
      for (const std::string& svg : SauvegardesRecentes(c.repSvg, c.nomBase, f.nbSauvegardes)) {
        d.fichiers.push_back(svg);
        pieces.push_back(rivax::FsPath(svg));
      }
    }
    // Rapport comes after the attachment blocks because it prints the list they fill in
    // `d.fichiers`.
    issue.rapport = Rapport(d);

    // If the settings cannot be attached, the mail is not sent without them: `envoye` stays false
    // and `erreur` holds the reason to show.
    if (direct && !pieceIllisible.empty()) {
      issue.pieceIllisible = true;
      issue.erreur = pieceIllisible;
    } else if (direct) {
      texte("  Envoi du mail ...");
      std::vector<std::string> destinataires{f.destination};
      if (f.copie) destinataires.push_back(f.email);
      // Passing `issue` records why the real send failed; the test send passes none, so its
      // failure changes only the route.
      issue.envoye = EnvoiProtege(c.serveur, f.email, destinataires, pieces, issue.sujet, issue.rapport, &issue);
    } else {
      const std::string lien = LienMailto(f.destination, f.copie ? f.email : std::string(), issue.sujet, issue.rapport);
      std::string err;
      // True here means the desktop took the link, not that a mail left: the user's mail program
      // does the sending.
      issue.envoye = rivax::ProcessLauncher().OpenWithDesktop(lien, &err);
    }
  } catch (...) {
    // What was already filled in, such as the route, subject or report, is still returned with the
    // failure.
    issue.envoye = false;
  }
  return issue;
}

}  // namespace mailsupport
