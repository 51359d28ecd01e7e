// The mail the SMTP client composes, from any sender, recipient, subject, attachment name and
// text: values with a line end or NUL are refused; otherwise the message keeps its frame
// (CR LF lines of at most 998 bytes, its seven headers once each and in order, its boundary
// lines only where the client puts them), and the subject, the text and the file name read
// back as they were given.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "net/Base64.h"
#include "net/SxSMTPWrapper.h"
#include "platform/Cp1252.h"

namespace {

bool SansFinDeLigne(std::string_view v) { return v.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }

bool AsciiImprimable(std::string_view v) {
  for (unsigned char c : v)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

int Hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string DecodeBase64(std::string_view b64) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0, nb = 0;
  for (char c : b64) {
    if (c == '=') break;
    const size_t v = kAlphabet.find(c);
    FUZZ_CHECK(v != std::string::npos);
    bits = (bits << 6) | static_cast<int>(v);
    nb += 6;
    if (nb >= 8) {
      nb -= 8;
      out += static_cast<char>((bits >> nb) & 0xFF);
    }
  }
  return out;
}

bool Utf8Valide(const std::string& s) {
  const std::u32string points = rivax::Utf8ToCodePoints(s);
  std::string retour;
  for (char32_t p : points) {
    if (p < 0x80) {
      retour += static_cast<char>(p);
    } else if (p < 0x800) {
      retour += static_cast<char>(0xC0 | (p >> 6));
      retour += static_cast<char>(0x80 | (p & 0x3F));
    } else if (p < 0x10000) {
      retour += static_cast<char>(0xE0 | (p >> 12));
      retour += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
      retour += static_cast<char>(0x80 | (p & 0x3F));
    } else {
      retour += static_cast<char>(0xF0 | (p >> 18));
      retour += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
      retour += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
      retour += static_cast<char>(0x80 | (p & 0x3F));
    }
  }
  return retour == s;
}

std::vector<std::string> Lignes(const std::string& message) {
  std::vector<std::string> lignes;
  size_t debut = 0;
  for (;;) {
    const size_t fin = message.find("\r\n", debut);
    if (fin == std::string::npos) {
      lignes.push_back(message.substr(debut));
      return lignes;
    }
    lignes.push_back(message.substr(debut, fin - debut));
    debut = fin + 2;
  }
}

// The value of a header from its first line and its continuation lines, line ends removed.
std::string Valeur(const std::vector<std::string>& entete, const std::string& nom) {
  std::string valeur;
  bool dedans = false;
  for (const std::string& l : entete) {
    if (!l.empty() && (l[0] == ' ' || l[0] == '\t')) {
      if (dedans) valeur += l;
      continue;
    }
    dedans = l.rfind(nom + ":", 0) == 0;
    if (dedans) valeur = l.substr(nom.size() + 1);
  }
  return valeur;
}

// Encoded-words separated by blanks, each at most 75 characters and whole UTF-8 by itself.
std::string DecodeMots(const std::string& valeur) {
  std::string out;
  size_t pos = 0;
  while (pos < valeur.size()) {
    if (valeur[pos] == ' ' || valeur[pos] == '\t') {
      ++pos;
      continue;
    }
    FUZZ_CHECK(valeur.compare(pos, 10, "=?UTF-8?B?") == 0);
    const size_t fin = valeur.find("?=", pos + 10);
    FUZZ_CHECK(fin != std::string::npos);
    FUZZ_CHECK(fin + 2 - pos <= 75);
    const std::string mot = DecodeBase64(std::string_view(valeur).substr(pos + 10, fin - pos - 10));
    FUZZ_CHECK(Utf8Valide(mot));
    out += mot;
    pos = fin + 2;
  }
  return out;
}

// A file name parameter back: the quoted form or the RFC 2231 one, continuations joined.
std::string DecodeParametre(const std::string& valeur, const std::string& attribut) {
  const std::string cite = attribut + "=\"";
  const size_t c = valeur.find(cite);
  if (c != std::string::npos) {
    const size_t fin = valeur.find('"', c + cite.size());
    FUZZ_CHECK(fin != std::string::npos);
    return valeur.substr(c + cite.size(), fin - c - cite.size());
  }
  std::string encode;
  const size_t seul = valeur.find(attribut + "*=UTF-8''");
  if (seul != std::string::npos) {
    encode = valeur.substr(seul + attribut.size() + 9);
    const size_t fin = encode.find(';');
    if (fin != std::string::npos) encode.resize(fin);
  } else {
    for (int n = 0;; ++n) {
      const std::string cle = attribut + "*" + std::to_string(n) + "*=" + (n == 0 ? "UTF-8''" : "");
      const size_t p = valeur.find(cle);
      if (p == std::string::npos) break;
      std::string morceau = valeur.substr(p + cle.size());
      morceau.resize(morceau.find_first_of("; \t") == std::string::npos ? morceau.size() : morceau.find_first_of("; \t"));
      FUZZ_CHECK(morceau.size() <= 60);
      encode += morceau;
    }
    FUZZ_CHECK(!encode.empty());
  }
  std::string out;
  for (size_t i = 0; i < encode.size(); ++i) {
    if (encode[i] == '%') {
      FUZZ_CHECK(i + 2 < encode.size() && Hexa(encode[i + 1]) >= 0 && Hexa(encode[i + 2]) >= 0);
      out += static_cast<char>(Hexa(encode[i + 1]) * 16 + Hexa(encode[i + 2]));
      i += 2;
    } else {
      out += encode[i];
    }
  }
  return out;
}

std::string DecodeQuotedPrintable(std::string_view qp) {
  std::string out;
  for (size_t i = 0; i < qp.size(); ++i) {
    if (qp[i] != '=') {
      out += qp[i];
    } else if (qp.substr(i, 3) == "=\r\n") {
      i += 2;
    } else {
      FUZZ_CHECK(i + 2 < qp.size() && Hexa(qp[i + 1]) >= 0 && Hexa(qp[i + 2]) >= 0);
      out += static_cast<char>(Hexa(qp[i + 1]) * 16 + Hexa(qp[i + 2]));
      i += 2;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 8192) return 0;
  std::string_view reste(reinterpret_cast<const char*>(data) + 4, size - 4);
  const auto prendre = [&](size_t n) {
    const std::string_view partie = reste.substr(0, n);
    reste.remove_prefix(partie.size());
    return std::string(partie);
  };
  const std::string expediteur = prendre(data[0] % 64);
  const std::string destinataire = prendre(data[1] % 64);
  const std::string sujet = prendre(data[2] * 3u);
  const std::string nom = prendre(data[3]);
  const std::string texte(reste);

  for (const std::string* v : {&expediteur, &destinataire, &sujet, &nom})
    FUZZ_CHECK(ValeurSMTPSure(*v) == SansFinDeLigne(*v));
  const bool nomDeFichier = !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string::npos;
  if (!ValeurSMTPSure(expediteur) || !ValeurSMTPSure(destinataire) || !ValeurSMTPSure(sujet) || !ValeurSMTPSure(nom) ||
      !nomDeFichier)
    return 0;

  const std::string chemin = fuzz::Dossier() + "/" + nom;
  fuzz::Ecrire(chemin, "piece");
  CSxSMTPWrapper client("127.0.0.1");
  client.SetSender(expediteur);
  client.SetRecipients({destinataire});
  CPieceJointe piece;
  piece.m_chemin = chemin;
  client.AddAttachment(piece);
  std::tm date{};
  date.tm_year = 126;
  date.tm_mday = 1;
  const std::string message = client.ComposeMessage(sujet, texte, date);
  unlink(chemin.c_str());

  // Lines end in CR LF only, none longer than 998 bytes.
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\n') FUZZ_CHECK(i > 0 && message[i - 1] == '\r');
    if (message[i] == '\r') FUZZ_CHECK(i + 1 < message.size() && message[i + 1] == '\n');
  }
  const std::vector<std::string> lignes = Lignes(message);
  for (const std::string& l : lignes) FUZZ_CHECK(l.size() <= 998);

  // The header block: the seven headers, once each, in order.
  std::vector<std::string> entete;
  size_t i = 0;
  for (; i < lignes.size() && !lignes[i].empty(); ++i) entete.push_back(lignes[i]);
  std::vector<std::string> noms;
  for (const std::string& l : entete) {
    if (l[0] == ' ' || l[0] == '\t') continue;
    noms.push_back(l.substr(0, l.find(':')));
  }
  FUZZ_CHECK((noms == std::vector<std::string>{"From", "To", "Subject", "Date", "Message-ID", "MIME-Version",
                                                "Content-Type"}));

  // The subject, cut as the client cuts it, reads back whole.
  const std::string coupe = sujet.substr(0, 486);
  std::string lu = Valeur(entete, "Subject");
  FUZZ_CHECK(lu.size() >= 2 && lu.front() == ' ' && lu.back() == ' ');
  lu = lu.substr(1, lu.size() - 2);
  if (AsciiImprimable(coupe))
    FUZZ_CHECK(lu == coupe);
  else
    FUZZ_CHECK(DecodeMots(lu) == rivax::Cp1252ToUtf8(coupe));

  // The boundary stands only where the client puts it: opening the text part and the
  // attachment, and closing.
  size_t ouvertures = 0, fermetures = 0;
  for (const std::string& l : lignes) {
    ouvertures += l == "--Rivax";
    fermetures += l == "--Rivax--";
  }
  FUZZ_CHECK(ouvertures == 2 && fermetures == 1);

  // The text reads back as UTF-8, its line ends as CR LF.
  const std::string debutTexte = "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
  const size_t debut = message.find(debutTexte);
  FUZZ_CHECK(debut != std::string::npos);
  const size_t fin = message.find("\r\n--Rivax\r\n", debut);
  FUZZ_CHECK(fin != std::string::npos && fin >= debut + debutTexte.size() + 4);
  const std::string corps =
      DecodeQuotedPrintable(std::string_view(message).substr(debut + debutTexte.size(), fin - 4 - debut - debutTexte.size()));
  std::string attendu;
  const std::string utf8 = rivax::Cp1252ToUtf8(texte);
  for (size_t k = 0; k < utf8.size(); ++k) {
    if (utf8[k] == '\r' && k + 1 < utf8.size() && utf8[k + 1] == '\n') {
      attendu += "\r\n";
      ++k;
    } else if (utf8[k] == '\n') {
      attendu += "\r\n";
    } else {
      attendu += utf8[k];
    }
  }
  FUZZ_CHECK(corps == attendu);

  // The file name, in the content type and the disposition.
  // A backslash separates folders too, as in the program's old paths.
  const std::string nomSeul = nom.substr(nom.find_last_of('\\') == std::string::npos ? 0 : nom.find_last_of('\\') + 1);
  const std::string nomAttendu = Utf8Valide(nomSeul) ? nomSeul : rivax::Cp1252ToUtf8(nomSeul);
  std::vector<std::string> entetePiece;
  // The text part ends where the attachment's part begins.
  for (const std::string& l : Lignes(message.substr(fin + 11))) {
    if (l.empty()) break;
    entetePiece.push_back(l);
  }
  FUZZ_CHECK(DecodeParametre(Valeur(entetePiece, "Content-Type"), "name") == nomAttendu);
  FUZZ_CHECK(DecodeParametre(Valeur(entetePiece, "Content-Disposition"), "filename") == nomAttendu);
  return 0;
}
