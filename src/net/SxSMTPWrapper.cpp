/*
 * Sends one mail with its attachments over SMTP, switching to TLS when the server offers STARTTLS.
 * Send drives the whole exchange: it checks the values, reads the files, connects, sends the
 * envelope, composes the MIME text into m_message and transmits it. Replies come through
 * ReadReply, which keeps unread bytes in m_tampon and the last reply in m_derniereReponse. Refuse
 * turns that last reply into m_erreur and m_messageErreur, so it must run before another command
 * is sent. Disconnect releases the socket and the TLS objects on success and failure alike.
 */
#include "net/SxSMTPWrapper.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "net/Base64.h"
#include "platform/Cp1252.h"
#include "platform/FileIO.h"

namespace {

using Horloge = std::chrono::steady_clock;

// Milliseconds left for poll, 0 once the limit has passed: a negative timeout would make poll wait
// without end.
int RestantMs(Horloge::time_point limite) {
  const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now()).count();
  return reste < 0 ? 0 : static_cast<int>(reste);
}

// A value cut to fit a buffer of `taille` bytes (the terminating zero included).
std::string Coupe(std::string ligne, size_t taille) {
  // `taille` must be at least 1, or `taille - 1` would wrap around.
  if (ligne.size() > taille - 1) ligne.resize(taille - 1);
  return ligne;
}

// Both kinds of separator count, so a path written with backslashes also loses its folders.
std::string NomFichier(const std::string& chemin) {
  const size_t barre = chemin.find_last_of("/\\");
  return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// Strict check: truncated sequences, overlong forms, surrogates and values above 0x10FFFF are
// refused. The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9, which is above the minimum of 0x80
// and accepted. Plain ASCII and the empty text pass.
bool Utf8Valide(const std::string& texte) {
  for (size_t i = 0; i < texte.size();) {
    const unsigned char c = static_cast<unsigned char>(texte[i]);
    size_t suite = 0;
    char32_t point = 0, minimum = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      suite = 1, point = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      suite = 2, point = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      suite = 3, point = c & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // `i + suite` is the index of the sequence's last byte, which must exist before the loop reads
    // it.
    if (i + suite >= texte.size()) return false;
    for (size_t k = 1; k <= suite; ++k) {
      const unsigned char s = static_cast<unsigned char>(texte[i + k]);
      if ((s & 0xC0) != 0x80) return false;
      point = (point << 6) | (s & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the 0x80 minimum of a two-byte form: a character has one
    // accepted spelling.
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += suite + 1;
  }
  return true;
}

// A file name as the system gives it (UTF-8), or as the program holds texts (cp1252) when
// it is not UTF-8.
std::string NomUtf8(const std::string& nom) { return Utf8Valide(nom) ? nom : rivax::Cp1252ToUtf8(nom); }

// Accepts the blank to the tilde. Tabs, line breaks and bytes above 0x7E count as not printable
// and send the callers to their encoded forms.
bool AsciiImprimable(const std::string& valeur) {
  for (unsigned char c : valeur)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// Encoded-words hold whole UTF-8 characters, at most 42 bytes each (56 Base64 characters,
// 68 with the markers), one per line after the first.
std::string MotsEncodes(const std::string& utf8) {
  std::string out;
  CBase64 base64;
  std::string b64;
  size_t debut = 0;
  while (debut < utf8.size()) {
    size_t fin = debut;
    for (;;) {
      // Steps over the continuation bytes (10xxxxxx), so that `suivant` lands on the start of the
      // next character and none is split between two words.
      size_t suivant = fin + 1;
      while (suivant < utf8.size() && (static_cast<unsigned char>(utf8[suivant]) & 0xC0) == 0x80) ++suivant;
      // The `fin > debut` test lets the first character in whatever its length, so each word
      // advances and the outer loop ends. Fifty ASCII bytes give words of 42 and 8.
      if (suivant - debut > 42 && fin > debut) break;
      fin = suivant;
      if (fin >= utf8.size()) break;
    }
    base64.Encode(b64, reinterpret_cast<const unsigned char*>(utf8.data()) + debut, static_cast<int>(fin - debut));
    // A line break followed by a blank folds the header. Readers drop the white space between
    // adjacent encoded-words, so the text joins up again.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + b64 + "?=";
    debut = fin;
  }
  return out;
}

bool CaractereDomaine(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Restricts the domain to what can stand unquoted in a Message-ID; anything else makes the caller
// fall back to another name.
bool DomaineSimple(const std::string& domaine) {
  if (domaine.empty() || domaine.size() > 253 || domaine.front() == '.' || domaine.back() == '.') return false;
  for (char c : domaine)
    if (!CaractereDomaine(c)) return false;
  return true;
}

// "<random.time@domain>": the sender's domain, else this machine's name.
std::string IdentifiantMessage(const std::string& expediteur) {
  unsigned char alea[16] = {};
  // A short or failed read of the system's random source falls back to the device file, which
  // refills the whole array.
  if (getrandom(alea, sizeof alea, 0) != static_cast<ssize_t>(sizeof alea)) {
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    urandom.read(reinterpret_cast<char*>(alea), sizeof alea);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char c : alea) {
    id += kHex[c >> 4];
    id += kHex[c & 15];
  }
  char temps[24];
  std::snprintf(temps, sizeof temps, ".%llx", static_cast<unsigned long long>(std::time(nullptr)));
  id += temps;
  const size_t arobase = expediteur.rfind('@');
  std::string domaine = arobase == std::string::npos ? std::string() : expediteur.substr(arobase + 1);
  if (!DomaineSimple(domaine)) {
    // The zeroed array and the size less one keep the name terminated even when gethostname cuts
    // it.
    char hote[256] = {};
    domaine = gethostname(hote, sizeof hote - 1) == 0 ? hote : "";
    if (!DomaineSimple(domaine)) domaine = "localhost";
  }
  return "<" + id + "@" + domaine + ">";
}

// The socket under TLS, written with MSG_NOSIGNAL: OpenSSL's own socket BIO writes with
// write(), which raises SIGPIPE when the server has gone, and this client runs in programs
// that may not ignore that signal. A failed write is an error the caller reports.
int EcrireBio(BIO* bio, const char* donnees, int taille) {
  const int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
  // No retry flag is set afterwards, so OpenSSL takes a failed send as final. A timeout of the
  // socket therefore ends the operation instead of being tried again.
  BIO_clear_retry_flags(bio);
  for (;;) {
    const ssize_t n = send(fd, donnees, static_cast<size_t>(taille), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<int>(n);
  }
}

// Counterpart of EcrireBio. A result of 0, the peer having closed, is passed on as it is, and an
// interrupted call is repeated.
int LireBio(BIO* bio, char* donnees, int taille) {
  const int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
  BIO_clear_retry_flags(bio);
  for (;;) {
    const ssize_t n = recv(fd, donnees, static_cast<size_t>(taille), 0);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<int>(n);
  }
}

// OpenSSL flushes the BIO during the handshake and gives up if that fails. Nothing is buffered
// here, so a flush succeeds at once; other commands answer 0, unsupported.
long ControleBio(BIO*, int commande, long, void*) { return commande == BIO_CTRL_FLUSH ? 1 : 0; }

// OpenSSL refuses to read or write a BIO that is not marked as initialised. The socket itself is
// attached later, by BIO_set_data in StartTls.
int CreerBio(BIO* bio) {
  BIO_set_init(bio, 1);
  return 1;
}

// The method table is built once, on first use, and shared by the sessions that follow. It has no
// destroy callback, so freeing a BIO leaves the socket open for Disconnect to close. The result is
// null when the allocation failed, which StartTls checks.
BIO_METHOD* MethodeSocketSansSignal() {
  static BIO_METHOD* const methode = [] {
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR, "socket sans SIGPIPE");
    if (m != nullptr) {
      BIO_meth_set_write(m, EcrireBio);
      BIO_meth_set_read(m, LireBio);
      BIO_meth_set_ctrl(m, ControleBio);
      BIO_meth_set_create(m, CreerBio);
    }
    return m;
  }();
  return methode;
}

}  // namespace

// Looks for a line of the EHLO reply whose whole keyword is STARTTLS, in either case.
// "250-starttls\r\n" matches once its 4-character prefix, line end and trailing blanks are gone;
// "250 STARTTLSX" does not.
bool OffreStartTls(const std::string& reponse) {
  size_t debut = 0;
  while (debut < reponse.size()) {
    size_t fin = reponse.find('\n', debut);
    if (fin == std::string::npos) fin = reponse.size();
    std::string ligne = reponse.substr(debut, fin - debut);
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.size() >= 4) {
      std::string mot = ligne.substr(4);
      while (!mot.empty() && mot.back() == ' ') mot.pop_back();
      // The cast avoids passing a negative char to toupper, which is undefined.
      for (char& c : mot) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
      if (mot == "STARTTLS") return true;
    }
    debut = fin + 1;
  }
  return false;
}

// Moves whole lines from `recus` to `texte` until a reply is complete, then returns its code, or
// -1 when the last line does not start with three digits. "250-a\r\n250 b\r\n" passes over the
// first line and returns 250 on the second. While incomplete, the caller must keep both strings
// and call again with more bytes, as ReadReply does.
int ExtraireReponseSMTP(std::string& recus, std::string& texte) {
  // A reply is whole when a line has a blank (or nothing) after its code; its lines may
  // arrive over several reads.
  int code = kReponseSMTPIncomplete;
  size_t debut = 0;
  while (code == kReponseSMTPIncomplete) {
    const size_t fin = recus.find('\n', debut);
    if (fin == std::string::npos) break;
    // The view points into `recus`, so the lines consumed are erased after the loop and not inside
    // it.
    const std::string_view ligne(recus.data() + debut, fin + 1 - debut);
    debut = fin + 1;
    texte.append(ligne);
    if (ligne.size() >= 4 && ligne[3] == '-') continue;
    code = 0;
    for (size_t i = 0; i < 3 && code >= 0; ++i)
      code = i < ligne.size() && ligne[i] >= '0' && ligne[i] <= '9' ? code * 10 + (ligne[i] - '0') : -1;
  }
  // Removes just the lines taken: a partial line, or the start of a following reply, stays for the
  // next call.
  recus.erase(0, debut);
  // Puts a bound on the memory used by a server that keeps sending continuation lines or a line
  // without an end.
  if (code == kReponseSMTPIncomplete && texte.size() + recus.size() > kTailleMaxReponseSMTP) return -1;
  return code;
}

// In the DATA phase a line holding a single dot ends the mail, so a dot at the start of a line is
// doubled and the server removes the extra one: "a\n.b" becomes "a\n..b". The very first character
// counts as the start of a line.
std::string DotStuff(const std::string& donnees) {
  std::string out;
  out.reserve(donnees.size() + 16);
  bool debutLigne = true;
  for (char c : donnees) {
    if (debutLigne && c == '.') out += '.';
    out += c;
    debutLigne = c == '\n';
  }
  return out;
}

// False when the value holds CR, LF or NUL: a line break inside an address or a header would end
// the line early and turn the rest into another command or header. The explicit length 3 is needed
// because the NUL would otherwise end the literal.
bool ValeurSMTPSure(const std::string& valeur) { return valeur.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

namespace {

std::string Minuscules(std::string texte) {
  for (char& c : texte) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return texte;
}

// The enhanced status code ("5.3.4") that follows the reply code on the first line of a
// reply, or empty when it has none.
std::string CodeEtendu(const std::string& reponse) {
  const size_t fin = reponse.find_first_of("\r\n");
  const std::string_view ligne(reponse.data(), fin == std::string::npos ? reponse.size() : fin);
  // Nine characters are the least that can hold a code, a separator and the shortest enhanced
  // code, as in "552 5.3.4".
  if (ligne.size() < 9 || (ligne[3] != ' ' && ligne[3] != '-')) return {};
  std::string_view mot = ligne.substr(4);
  mot = mot.substr(0, mot.find(' '));
  // class "." subject (1 to 3 digits) "." detail (1 to 3 digits), RFC 3463
  if (mot.size() < 5 || (mot[0] != '2' && mot[0] != '4' && mot[0] != '5') || mot[1] != '.') return {};
  // `chiffres` counts the digits of the current group and `points` the dots after the class.
  // "5.3.4" ends with one dot and one digit and is accepted; "5.1234.1" stops at the fourth digit.
  size_t chiffres = 0, points = 0;
  for (size_t i = 2; i < mot.size(); ++i) {
    if (mot[i] == '.') {
      if (chiffres == 0 || ++points > 1) return {};
      chiffres = 0;
    } else if (mot[i] >= '0' && mot[i] <= '9') {
      if (++chiffres > 3) return {};
    } else {
      return {};
    }
  }
  if (points != 1 || chiffres == 0) return {};
  return std::string(mot);
}

// The lines of a reply without their codes ("552-", "552 "), joined by blanks.
std::string TexteReponse(const std::string& reponse, const std::string& etendu) {
  // "552-5.3.4 Too\r\n552 5.3.4 big" with the code "5.3.4" gives "5.3.4 Too big": the first line
  // keeps the enhanced code, the second loses it.
  std::string out;
  for (size_t debut = 0; debut < reponse.size();) {
    size_t fin = reponse.find('\n', debut);
    if (fin == std::string::npos) fin = reponse.size();
    std::string ligne = reponse.substr(debut, fin - debut);
    debut = fin + 1;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    ligne.erase(0, ligne.size() >= 4 ? 4 : ligne.size());
    // Servers repeat the enhanced code on every line of a reply: said once.
    if (!out.empty() && !etendu.empty() && ligne.rfind(etendu, 0) == 0) ligne.erase(0, etendu.size());
    while (!ligne.empty() && ligne.front() == ' ') ligne.erase(0, 1);
    while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
    // A line left empty adds nothing, not even the joining blank.
    if (ligne.empty()) continue;
    if (!out.empty()) out += ' ';
    out += ligne;
  }
  return out;
}

}  // namespace

// Decides whether a refusal is about the size of the mail, from the most precise sign to the
// vaguest: the enhanced code first, then the reply code and the wording. Steps marked Autre and
// codes outside 400 to 599 are excluded at once.
bool ReponseTailleDepassee(EtapeSMTP etape, int code, const std::string& texte) {
  if (etape == EtapeSMTP::Autre || code < 400 || code > 599) return false;
  const std::string etendu = CodeEtendu(texte);
  const size_t point = etendu.find('.');
  // The class digit is left out, so temporary and permanent forms are treated alike: "4.3.4" and
  // "5.3.4" both give ".3.4".
  const std::string sujetDetail = point == std::string::npos ? std::string() : etendu.substr(point);
  if (sujetDetail == ".3.4" || sujetDetail == ".2.3") return true;
  // Another reason named by the code ("5.2.2" mailbox full, "5.7.1" policy...): not the size.
  if (!sujetDetail.empty() && sujetDetail != ".0.0") return false;
  const std::string mots = Minuscules(TexteReponse(texte, etendu));
  const bool tropGros = mots.find("too big") != std::string::npos || mots.find("too large") != std::string::npos ||
                        mots.find("size exceed") != std::string::npos;
  // After the data, a bare 552 is enough. At the earlier step it may mean a full mailbox, so the
  // wording must speak of size as well: "552 mailbox full" counts after the data but not at MAIL
  // FROM.
  if (etape == EtapeSMTP::FinDonnees) return code == 552 || tropGros;
  return code == 552 && (tropGros || mots.find("size") != std::string::npos);
}

// Makes a server reply fit for display: code and text on one line, control characters turned into
// blanks, cp1252, 300 bytes at most. An empty reply gives an empty text.
std::string ParolesServeur(const std::string& reponse) {
  std::string paroles = reponse.substr(0, 3);
  const std::string texte = TexteReponse(reponse, CodeEtendu(reponse));
  if (!texte.empty()) paroles += (paroles.empty() ? "" : " ") + texte;
  for (char& c : paroles)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  if (Utf8Valide(paroles)) paroles = rivax::Utf8ToCp1252(paroles);
  constexpr size_t kLongueurMax = 300;
  // The cut comes after the conversion, when a character is one byte, so it cannot split one.
  // Keeping 297 bytes leaves room for the three dots.
  if (paroles.size() > kLongueurMax) paroles = paroles.substr(0, kLongueurMax - 3) + "...";
  return paroles;
}

std::string MessagePieceIllisible(const std::string& chemin, const std::string& raison) {
  const std::string affiche = Utf8Valide(chemin) ? rivax::Utf8ToCp1252(chemin) : chemin;
  // The literal is split after \xE8 because a hexadecimal escape takes in all the hexadecimal
  // digits that follow, and the "c" of "ce" is one. The other messages here are split for the same
  // reason.
  return "Le mail n'a pas \xE9t\xE9 envoy\xE9 : la pi\xE8" "ce jointe " + affiche + " ne peut pas \xEAtre lue : " +
         raison + ".";
}

// Printable ASCII goes out as it is. Otherwise the cp1252 text is encoded whole: a single \xE9
// becomes C3 A9 in UTF-8, then "=?UTF-8?B?w6k=?=".
std::string EncodeValeurEnTete(const std::string& valeur) {
  if (AsciiImprimable(valeur)) return valeur;
  return MotsEncodes(rivax::Cp1252ToUtf8(valeur));
}

std::string AdresseEnTete(const std::string& nom, const std::string& adresse) {
  std::string affiche;
  if (AsciiImprimable(nom)) {
    affiche = "\"";
    for (char c : nom) {
      // Inside a quoted string these two characters need a backslash, or the quotes would close
      // too early.
      if (c == '"' || c == '\\') affiche += '\\';
      affiche += c;
    }
    affiche += "\"";
  } else {
    // No quotes around encoded-words: mail readers do not decode them inside a quoted string.
    affiche = MotsEncodes(rivax::Cp1252ToUtf8(nom));
  }
  return affiche + " <" + adresse + ">";
}

// Picks one of three forms. A simple ASCII name is quoted, another one is percent-encoded as
// attribut*=UTF-8''..., and one longer than 60 encoded characters is cut into numbered pieces as
// RFC 2231 allows. Twenty-five accented letters of two bytes each give 150 characters, hence
// pieces 0, 1 and 2 of 60, 60 and 30.
std::string ParametreNomFichier(const std::string& attribut, const std::string& nom) {
  if (AsciiImprimable(nom) && nom.find_first_of("\"\\") == std::string::npos) return attribut + "=\"" + nom + "\"";
  static const char kHex[] = "0123456789ABCDEF";
  std::vector<std::string> octets;  // one item per byte: itself or %XX, never split
  for (unsigned char c : NomUtf8(nom)) {
    const bool libre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::strchr("!#$&+-.^_`|~", c) != nullptr;
    // strchr also finds the terminating zero of its list, so a zero byte has to be excluded
    // separately.
    if (c != 0 && libre)
      octets.emplace_back(1, static_cast<char>(c));
    else
      octets.push_back(std::string{'%', kHex[c >> 4], kHex[c & 15]});
  }
  size_t total = 0;
  for (const std::string& o : octets) total += o.size();
  if (total <= 60) {
    std::string valeur;
    for (const std::string& o : octets) valeur += o;
    return attribut + "*=UTF-8''" + valeur;
  }
  std::string out;
  std::string morceau;
  int numero = 0;
  // Writes the current piece and starts the next one. The charset prefix belongs to piece 0 alone,
  // and the star after the number marks a percent-encoded piece.
  const auto ferme = [&] {
    if (!out.empty()) out += ";\r\n\t";
    out += attribut + "*" + std::to_string(numero) + "*=" + (numero == 0 ? "UTF-8''" : "") + morceau;
    ++numero;
    morceau.clear();
  };
  for (const std::string& o : octets) {
    // The items are whole bytes or whole %XX groups, so closing a piece before adding one cannot
    // cut an escape in two.
    if (morceau.size() + o.size() > 60) ferme();
    morceau += o;
  }
  if (!morceau.empty()) ferme();
  return out;
}

// Formats the date with fixed English names, whatever the locale. The weekday is computed, so the
// caller need not fill tm_wday, but tm_gmtoff must hold the offset of that date.
std::string DateRFC5322(const std::tm& date) {
  static const char* const kJours[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The weekday from the calendar date itself (days since 1970-01-01, a Thursday).
  const long long an = date.tm_year + 1900LL - (date.tm_mon < 2 ? 1 : 0);
  // Rounds down for negative years too, so that `anEre` stays between 0 and 399.
  const long long ere = (an >= 0 ? an : an - 399) / 400;
  const long long anEre = an - ere * 400;
  const int mois = ((date.tm_mon % 12) + 12) % 12;
  // Years are counted from March, which puts the leap day last. For 1 January 1970, `an` is 1969,
  // `ere` 4, `anEre` 369, `jourAn` 306 and `jourEre` 135080. `jours` is then 584388 + 135080 -
  // 719468 = 0, and (0 + 4) % 7 selects "Thu".
  const long long jourAn = (153LL * (mois + (mois < 2 ? 10 : -2)) + 2) / 5 + date.tm_mday - 1;
  const long long jourEre = anEre * 365 + anEre / 4 - anEre / 100 + jourAn;
  const long long jours = ere * 146097 + jourEre - 719468;
  const int semaine = static_cast<int>(((jours + 4) % 7 + 7) % 7);
  const long decalage = date.tm_gmtoff;
  // The sign is taken off before dividing, so hours and minutes both stay positive: -12600 seconds
  // gives 210 minutes, written "-0330".
  const long absolu = (decalage < 0 ? -decalage : decalage) / 60;
  char texte[64];
  std::snprintf(texte, sizeof texte, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kJours[semaine], date.tm_mday,
                kMois[mois], date.tm_year + 1900, date.tm_hour, date.tm_min, date.tm_sec, decalage < 0 ? '-' : '+',
                absolu / 60 % 100, absolu % 60);
  return texte;
}

CSxSMTPWrapper::CSxSMTPWrapper(const std::string& serveur) {
  // "host:port" (a single colon, so an IPv6 literal stays whole).
  const size_t deuxPoints = serveur.rfind(':');
  if (deuxPoints != std::string::npos && serveur.find(':') == deuxPoints) {
    const std::string port = serveur.substr(deuxPoints + 1);
    char* fin = nullptr;
    const long valeur = std::strtol(port.c_str(), &fin, 10);
    // The port counts when it is a whole number from 1 to 65535. Otherwise the complete text,
    // colon included, is kept as the server name and m_port is not changed.
    if (!port.empty() && *fin == '\0' && valeur > 0 && valeur < 65536) {
      m_serveur = serveur.substr(0, deuxPoints);
      m_port = static_cast<int>(valeur);
      return;
    }
  }
  m_serveur = serveur;
}

CSxSMTPWrapper::~CSxSMTPWrapper() { Disconnect(); }

// A nonzero flag appends and a zero flag puts the piece first, so several zero-flagged pieces end
// up in reverse order. Adding A (0), B (0) and C (1) gives B, A, C, which is also their order in
// the mail.
void CSxSMTPWrapper::AddAttachment(const CPieceJointe& piece) {
  if (piece.m_flag != 0)
    m_pieces.push_back(piece);
  else
    m_pieces.push_front(piece);
}

// Tries the addresses of the server in turn, then reads its greeting. A failure before the
// greeting returns false without setting m_erreur, and Send supplies the message. m_socket may be
// open when this returns false, so the caller must call Disconnect.
bool CSxSMTPWrapper::Connect() {
  addrinfo indices{};
  indices.ai_family = AF_UNSPEC;
  indices.ai_socktype = SOCK_STREAM;
  addrinfo* adresses = nullptr;
  const std::string port = std::to_string(m_port);
  if (m_serveur.empty() || getaddrinfo(m_serveur.c_str(), port.c_str(), &indices, &adresses) != 0)
    return false;
  // One deadline is shared by all the addresses: a slow first one leaves less time for the others.
  const auto limite = Horloge::now() + std::chrono::milliseconds(m_delaiConnexionMs);
  int fd = -1;
  for (addrinfo* a = adresses; a != nullptr && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // A blocking connect would follow the system's own timeout; in non-blocking mode, poll can
    // apply the deadline.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    int r = connect(fd, a->ai_addr, a->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, RestantMs(limite)) == 1) {
        int erreur = 0;
        socklen_t taille = sizeof erreur;
        // The socket also becomes writable when the connection has failed, so the outcome has to
        // be read from SO_ERROR.
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &erreur, &taille);
        r = erreur == 0 ? 0 : -1;
      }
    }
    // Reached after a refusal as well as a timeout, in which case `r` still holds connect's -1.
    // Resetting `fd` lets the loop try the next address.
    if (r != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(adresses);
  if (fd < 0) return false;
  // Blocking from here on; poll bounds every read, and these bound writes and the handshake.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Splits milliseconds into seconds and microseconds: 1500 gives 1 and 500000.
  timeval tv{m_delaiReponseMs / 1000, (m_delaiReponseMs % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  m_socket = fd;
  const int code = ReadReply();
  if (code == 220) return true;
  Refuse(code, EtapeSMTP::Autre);
  return false;
}

// May be called repeatedly, as happens when the destructor runs after Send, because each handle is
// reset once released. The session's BIO does not close the socket, so it is closed here, once.
void CSxSMTPWrapper::Disconnect() {
  if (m_ssl != nullptr) {
    SSL_free(m_ssl);
    m_ssl = nullptr;
  }
  if (m_ctx != nullptr) {
    SSL_CTX_free(m_ctx);
    m_ctx = nullptr;
  }
  if (m_socket > 0) {
    shutdown(m_socket, SHUT_RDWR);
    close(m_socket);
    m_socket = 0;
  }
  // Bytes left from this connection must not be read as the greeting of the next one.
  m_tampon.clear();
}

// Returns the code of the next reply and leaves its text in m_derniereReponse, or returns -1 on a
// timeout, a closed connection or a malformed reply. The deadline covers the whole reply, so a
// server sending it in small pieces does not extend it.
int CSxSMTPWrapper::ReadReply() {
  const auto limite = Horloge::now() + std::chrono::milliseconds(m_delaiReponseMs);
  m_derniereReponse.clear();
  for (;;) {
    // The buffer is examined before any read, since an earlier read may already have brought in
    // this reply.
    const int code = ExtraireReponseSMTP(m_tampon, m_derniereReponse);
    if (code != kReponseSMTPIncomplete) return code;
    if (m_socket <= 0) return -1;
    // Bytes already decrypted by OpenSSL no longer show on the socket: polling for them could wait
    // until the deadline with the reply at hand.
    if (m_ssl == nullptr || SSL_pending(m_ssl) == 0) {
      pollfd p{m_socket, POLLIN, 0};
      const int r = poll(&p, 1, RestantMs(limite));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return -1;
    }
    char tampon[1024];
    const long n = m_ssl != nullptr ? SSL_read(m_ssl, tampon, sizeof tampon)
                                    : recv(m_socket, tampon, sizeof tampon, 0);
    if (n <= 0) {
      if (n < 0 && m_ssl == nullptr && errno == EINTR) continue;
      return -1;
    }
    m_tampon.append(tampon, static_cast<size_t>(n));
  }
}

// Sends the whole text, continuing after partial writes. False means that the connection failed,
// possibly after part of the text had gone.
bool CSxSMTPWrapper::Write(const std::string& texte) {
  size_t envoye = 0;
  while (envoye < texte.size()) {
    const size_t reste = texte.size() - envoye;
    long n;
    if (m_ssl != nullptr) {
      // SSL_write takes an int, so very large texts go in slices of 1 GiB at most.
      n = SSL_write(m_ssl, texte.data() + envoye, static_cast<int>(reste > (1u << 30) ? (1u << 30) : reste));
    } else {
      n = send(m_socket, texte.data() + envoye, reste, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
    }
    if (n <= 0) return false;
    envoye += static_cast<size_t>(n);
  }
  return true;
}

// `ligne` must bring its own CRLF. A failed write gives -1, the same as a failed read, so callers
// test a single value.
int CSxSMTPWrapper::SendLine(const std::string& ligne) {
  if (!Write(ligne)) return -1;
  return ReadReply();
}

// Upgrades the open connection and checks the server's certificate. A failure at any step leaves
// m_ctx or m_ssl set for Disconnect to free, and the connection must not be used afterwards.
bool CSxSMTPWrapper::StartTls() {
  if (SendLine("STARTTLS\r\n") != 220) return false;
  m_tampon.clear();  // nothing sent before the handshake may be taken as encrypted data
  m_ctx = SSL_CTX_new(TLS_client_method());
  if (m_ctx == nullptr) return false;
  SSL_CTX_set_min_proto_version(m_ctx, TLS1_2_VERSION);
  // With this mode the handshake itself fails when the certificate chain cannot be verified.
  SSL_CTX_set_verify(m_ctx, SSL_VERIFY_PEER, nullptr);
  // A configured CA file is used in place of the system's store, not in addition to it.
  const int chargees = m_fichierCA.empty() ? SSL_CTX_set_default_verify_paths(m_ctx)
                                           : SSL_CTX_load_verify_locations(m_ctx, m_fichierCA.c_str(), nullptr);
  if (chargees != 1) return false;
  m_ssl = SSL_new(m_ctx);
  if (m_ssl == nullptr) return false;
  BIO_METHOD* methode = MethodeSocketSansSignal();
  BIO* bio = methode != nullptr ? BIO_new(methode) : nullptr;
  if (bio == nullptr) return false;
  BIO_set_data(bio, reinterpret_cast<void*>(static_cast<intptr_t>(m_socket)));
  SSL_set_bio(m_ssl, bio, bio);  // the session owns it from here
  in6_addr ip{};
  // The in6_addr is large enough for the result of either address family; just the success of the
  // parsing matters.
  const bool estIp = inet_pton(AF_INET, m_serveur.c_str(), &ip) == 1 || inet_pton(AF_INET6, m_serveur.c_str(), &ip) == 1;
  X509_VERIFY_PARAM* param = SSL_get0_param(m_ssl);
  // A certificate lists addresses and names separately, so a numeric server needs the address
  // check. The server name extension is sent for host names alone, as it does not accept numeric
  // addresses.
  if (estIp) {
    if (X509_VERIFY_PARAM_set1_ip_asc(param, m_serveur.c_str()) != 1) return false;
  } else {
    SSL_set_tlsext_host_name(m_ssl, m_serveur.c_str());
    if (SSL_set1_host(m_ssl, m_serveur.c_str()) != 1) return false;
  }
  if (SSL_connect(m_ssl) != 1 || SSL_get_verify_result(m_ssl) != X509_V_OK) {
    // OpenSSL's error queue belongs to the thread; entries left there could be mistaken for the
    // errors of a later call.
    ERR_clear_error();
    return false;
  }
  return true;
}

void CSxSMTPWrapper::Echec(ErreurSMTP erreur, const std::string& message) {
  m_erreur = erreur;
  m_messageErreur = message;
}

// Sends one command and accepts exactly one code. On any other answer the error is already
// recorded, so callers just return false.
bool CSxSMTPWrapper::Etape(const std::string& ligne, int attendu, EtapeSMTP etape) {
  const int code = SendLine(ligne);
  if (code == attendu) return true;
  Refuse(code, etape);
  return false;
}

// Converts a failed step into the message for the user. A negative code means that there is no
// usable reply to quote; otherwise m_derniereReponse must still be the reply to that step, because
// both the size test and the quoted text read it.
void CSxSMTPWrapper::Refuse(int code, EtapeSMTP etape) {
  if (code < 0)
    Echec(ErreurSMTP::Connexion, "La communication avec le serveur de mails a \xE9" "chou\xE9.");
  else if (ReponseTailleDepassee(etape, code, m_derniereReponse))
    Echec(ErreurSMTP::TropGros,
          "Le serveur de mails a refus\xE9 le mail : les pi\xE8" "ces jointes sont trop volumineuses. Joignez moins "
          "de fichiers (moins de copies de sauvegarde, par exemple) puis envoyez-le \xE0 nouveau.");
  else
    Echec(ErreurSMTP::Refus, "Le serveur de mails a refus\xE9 le mail : " + ParolesServeur(m_derniereReponse));
}

// Runs before any connection and names the first offending value. For an attachment just the file
// name is tested, since the folders do not go into the mail.
bool CSxSMTPWrapper::VerifierValeurs(const std::string& sujet) {
  const char* fautif = nullptr;
  if (!ValeurSMTPSure(m_expediteur)) fautif = "l'adresse d'\xE9mission";
  for (const std::string& d : m_destinataires)
    if (fautif == nullptr && !ValeurSMTPSure(d)) fautif = "une adresse de destination";
  if (fautif == nullptr && !ValeurSMTPSure(sujet)) fautif = "le sujet";
  for (const CPieceJointe& piece : m_pieces)
    if (fautif == nullptr && !ValeurSMTPSure(NomFichier(piece.m_chemin))) fautif = "le nom d'une pi\xE8" "ce jointe";
  if (fautif == nullptr) return true;
  Echec(ErreurSMTP::ValeurInterdite, std::string("Le mail n'a pas \xE9t\xE9 envoy\xE9 : ") + fautif +
                                         " contient un retour \xE0 la ligne ou un caract\xE8re nul.");
  return false;
}

// Carries the dialogue from EHLO to the server's go-ahead for the data. The order is set by the
// protocol: greeting, encryption, sender, recipients, DATA.
bool CSxSMTPWrapper::SendEnvelope() {
  if (!Etape("EHLO CSxSMTPWrapper\r\n", 250)) return false;
  if (OffreStartTls(m_derniereReponse)) {
    // Once the server has offered encryption, a failure stops the mail; there is no return to the
    // unencrypted connection.
    if (!StartTls()) {
      Echec(ErreurSMTP::Connexion, "La connexion chiffr\xE9" "e au serveur de mails a \xE9" "chou\xE9.");
      return false;
    }
    // The server forgets the first EHLO when TLS starts, so it has to be repeated before the mail
    // commands.
    if (!Etape("EHLO CSxSMTPWrapper\r\n", 250)) return false;
  }
  if (!m_expediteur.empty()) {
    // Names its step because some servers already refuse an oversized mail here.
    if (!Etape("MAIL FROM: <" + m_expediteur + ">\r\n", 250, EtapeSMTP::Expediteur)) return false;
  }
  if (!SendRcptTo()) return false;
  return Etape("DATA\r\n", 354);
}

// One accepted recipient is enough to go on, and refused ones are then not reported. If all are
// refused, the last refusal is shown.
bool CSxSMTPWrapper::SendRcptTo() {
  bool unAccepte = false;
  int dernierRefus = 550;
  std::string reponseRefus;
  for (const std::string& destinataire : m_destinataires) {
    const int code = SendLine("RCPT TO: <" + destinataire + ">\r\n");
    if (code < 0) {
      Refuse(code, EtapeSMTP::Autre);
      return false;
    }
    // 251 means that the server will forward the mail to another address, which also counts as
    // accepted.
    if (code == 250 || code == 251) {
      unAccepte = true;
    } else {
      dernierRefus = code;
      reponseRefus = m_derniereReponse;
    }
  }
  if (!unAccepte) {
    // With an empty recipient list no reply was received here: this clears the text, so the error
    // does not quote the answer to an earlier command.
    m_derniereReponse = reponseRefus;
    Refuse(dernierRefus, EtapeSMTP::Autre);
  }
  return unAccepte;
}

void CSxSMTPWrapper::WriteTo() {
  if (m_destinataires.empty()) return;
  m_message += "To: ";
  bool premier = true;
  for (const std::string& d : m_destinataires) {
    // The address serves as its own display name, and commas separate the recipients.
    m_message += std::string(premier ? "" : ",") + AdresseEnTete(d, d);
    premier = false;
  }
  m_message += "\r\n";
}

// The CRLF just before the dashes belongs to the boundary; the one before it ends the preceding
// part. The text must be the one that Composer declares in the Content-Type header.
void CSxSMTPWrapper::WriteBoundary() { m_message += "\r\n\r\n--" + m_boundary + "\r\n"; }

// The two dashes after the boundary mark the end of the last part.
void CSxSMTPWrapper::WriteEndBoundary() { m_message += "\r\n--" + m_boundary + "--\r\n"; }

// The file name goes into Content-Disposition in both cases; `avecNom` adds it to Content-Type as
// well. The final blank line separates these headers from the encoded content.
void CSxSMTPWrapper::AttachmentHeader(const std::string& nom, bool avecNom) {
  m_message += "Content-Type: application/octet-stream";
  if (avecNom) m_message += ";\r\n\t" + ParametreNomFichier("name", nom);
  m_message += "\r\n";
  m_message += "Content-Transfer-Encoding: base64\r\n";
  m_message += "Content-Disposition: attachment;\r\n\t" + ParametreNomFichier("filename", nom) + "\r\n";
  m_message += "\r\n";
}

void CSxSMTPWrapper::EncodeFile(const std::string& contenu) {
  // 54-byte blocks give 72-character lines; a size that is a multiple of 54 ends with an
  // empty line.
  CBase64 base64;
  std::string ligne;
  size_t position = 0;
  // Reserves 74 characters per full block (72 and the CRLF) plus 80 for the last line, which
  // avoids repeated growth on large files.
  m_message.reserve(m_message.size() + contenu.size() / 54 * 74 + 80);
  for (;;) {
    const size_t taille = contenu.size() - position < 54 ? contenu.size() - position : 54;
    base64.Encode(ligne, reinterpret_cast<const unsigned char*>(contenu.data()) + position, static_cast<int>(taille));
    m_message += ligne;
    m_message += "\r\n";
    position += taille;
    // A block shorter than 54 bytes is the last one: 100 bytes give blocks of 54 and 46, and 108
    // bytes give 54, 54 and 0. As 54 is a multiple of 3, Base64 padding can appear on the last
    // line alone.
    if (taille < 54) break;
  }
}

void CSxSMTPWrapper::WriteAttachment(const CPieceJointe& piece, const std::string& contenu) {
  WriteBoundary();
  AttachmentHeader(NomFichier(piece.m_chemin), piece.m_avecNom);
  EncodeFile(contenu);
}

// `contenus` runs parallel to m_pieces, so the list must not change between reading and writing.
// An entry without a value is skipped, while an empty file is still attached. The end boundary is
// written even without attachments, since it also closes the text part.
void CSxSMTPWrapper::WriteAttachments(const std::vector<std::optional<std::string>>& contenus) {
  auto contenu = contenus.begin();
  for (const CPieceJointe& piece : m_pieces) {
    if (contenu == contenus.end()) break;
    if (*contenu) WriteAttachment(piece, **contenu);
    ++contenu;
  }
  WriteEndBoundary();
}

// Returns one entry per attachment, in list order. With `echec`, the first unreadable file records
// the error and stops the reading; without it, such a file gives an entry without a value and the
// reading goes on.
std::vector<std::optional<std::string>> CSxSMTPWrapper::LirePieces(bool* echec) {
  std::vector<std::optional<std::string>> contenus;
  for (const CPieceJointe& piece : m_pieces) {
    // Only a regular file: a FIFO or a device named as an attachment is refused, not waited on.
    rivax::OpenFailure refus;
    const rivax::UniqueFd fichier = rivax::OpenRegularFile(piece.m_chemin, &refus);
    std::string contenu;
    // errno is saved straight after the failed read, before another call can change it.
    if (fichier.Ok() && !rivax::ReadAll(fichier.Get(), contenu)) refus = {rivax::OpenRefusal::Error, errno};
    if (refus.refusal == rivax::OpenRefusal::Opened) {
      contenus.emplace_back(std::move(contenu));
      continue;
    }
    contenus.emplace_back();
    if (echec != nullptr) {
      Echec(ErreurSMTP::PieceIllisible, MessagePieceIllisible(piece.m_chemin, rivax::DescribeOpenFailure(refus)));
      *echec = true;
      break;
    }
  }
  return contenus;
}

// Builds the message text without sending it, with the date supplied by the caller. Files that
// cannot be read are left out and no error is recorded.
std::string CSxSMTPWrapper::ComposeMessage(const std::string& sujet, const std::string& texte, const std::tm& date) {
  Composer(sujet, texte, date, LirePieces());
  return m_message;
}

// Rebuilds m_message from nothing: headers, a blank line, the text part, then the attachments. The
// subject is cut to 486 bytes while still cp1252, where a character is one byte, so the cut cannot
// break a UTF-8 sequence.
void CSxSMTPWrapper::Composer(const std::string& sujet, const std::string& texte, const std::tm& date,
                              const std::vector<std::optional<std::string>>& contenus) {
  m_message.clear();
  m_message += "From: " + AdresseEnTete(m_expediteur, m_expediteur) + " \r\n";
  WriteTo();
  // The subject as the line of 499 bytes held it, its line end kept.
  m_message += "Subject: " + EncodeValeurEnTete(Coupe(sujet, 499 - 12)) + " \r\n";
  m_message += "Date: " + DateRFC5322(date) + "\r\n";
  m_message += "Message-ID: " + IdentifiantMessage(m_expediteur) + "\r\n";
  m_message += "MIME-Version: 1.0\r\n";
  m_message += "Content-Type: multipart/mixed;\r\n\tboundary=\"" + m_boundary + "\"\r\n";
  // This sentence stands before the first boundary, where MIME readers ignore it; programs without
  // MIME support show it.
  m_message += "\r\nThis is a multi-part message in MIME format.";
  WriteBoundary();
  // The text is cp1252; it travels as UTF-8, which every mail reader knows, and so do the
  // bytes cp1252 leaves undefined.
  m_message += "Content-Type: text/plain;\r\n\tcharset=\"utf-8\"\r\n";
  m_message += "Content-Transfer-Encoding: quoted-printable\r\n";
  m_message += "\r\n";
  m_message += EncodeQuotedPrintable(rivax::Cp1252ToUtf8(texte));
  m_message += "\r\n";
  WriteAttachments(contenus);
}

// Returns true when the server has taken the mail with code 250. On false, m_erreur and
// m_messageErreur say why, and they are reset at the start so that an earlier failure does not
// remain.
bool CSxSMTPWrapper::Send(const std::string& sujet, const std::string& texte) {
  m_message.clear();
  Echec(ErreurSMTP::Aucune, {});
  if (!VerifierValeurs(sujet)) return false;
  // Read before anything is sent: a file that cannot be read stops the mail, which never
  // goes without it.
  bool illisible = false;
  std::vector<std::optional<std::string>> contenus = LirePieces(&illisible);
  if (illisible) return false;
  if (!Connect()) {
    // Connect has already recorded the reason when the server answered with a bad greeting; this
    // message covers the cases where it could not be reached.
    if (m_erreur == ErreurSMTP::Aucune) Echec(ErreurSMTP::Connexion, "Le serveur de mails ne r\xE9pond pas.");
    Disconnect();
    return false;
  }
  if (!SendEnvelope()) {
    Disconnect();
    return false;
  }
  const std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  // Local time is used because it fills tm_gmtoff, which the Date header needs.
  localtime_r(&maintenant, &local);
  Composer(sujet, texte, local, contenus);
  // clear alone would keep the memory. Releasing the file contents here, and m_message below,
  // avoids holding the raw, encoded and dot-stuffed copies of large attachments all together.
  contenus.clear();
  contenus.shrink_to_fit();
  std::string donnees = DotStuff(m_message);
  m_message.clear();
  m_message.shrink_to_fit();
  // Added after DotStuff, which would otherwise double this dot. The leading CRLF puts it on a
  // line of its own whatever the message ends with.
  donnees += "\r\n.\r\n";
  const int code = Write(donnees) ? ReadReply() : -1;
  // Decided before QUIT, so a connection lost during the goodbye does not turn an accepted mail
  // into a failure.
  const bool pris = code == 250;
  if (pris)
    SendLine("QUIT\r\n");
  else
    Refuse(code, EtapeSMTP::FinDonnees);
  Disconnect();
  return pris;
}
