/*
 * Rebuilds a mailto link from the parts it recognises. MailtoNettoye splits the link, passes
 * recipients through Adresses and the subject and body through Texte, then joins what remains;
 * other fields are dropped. Values are decoded once, filtered, then encoded again or, for a text
 * already well formed, kept as they came. Nothing reports an error: a refused part just
 * disappears, down to a bare "mailto:".
 */
#include "platform/AdresseMailto.h"

#include <vector>

namespace rivax {
namespace {

constexpr std::string_view kSchema = "mailto:";
constexpr char kHex[] = "0123456789ABCDEF";

// ASCII only, whatever the locale; callers that accept bytes from 0x80 up test for them
// separately.
bool Alnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

int ValeurHex(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Both digits must lie inside the text: for "%4", i + 2 equals the size and the answer is no.
bool Triplet(std::string_view s, size_t i) {
  return i + 2 < s.size() && s[i] == '%' && ValeurHex(static_cast<unsigned char>(s[i + 1])) >= 0 &&
         ValeurHex(static_cast<unsigned char>(s[i + 2])) >= 0;
}

// One pass of percent-decoding, as a mail program makes it; a "%" not followed by two hex
// digits stays itself.
std::string Decoder(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (Triplet(s, i)) {
      // "%41" gives 4 * 16 + 1 = 65, the letter "A".
      out += static_cast<char>(ValeurHex(static_cast<unsigned char>(s[i + 1])) * 16 +
                               ValeurHex(static_cast<unsigned char>(s[i + 2])));
      // With the loop's own step this passes the whole triplet, so decoded text is not decoded
      // again: "%2541" becomes "%41", not "A".
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Every byte but the letters, digits and those of `libres` as %XX.
std::string Encoder(std::string_view s, std::string_view libres) {
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (Alnum(c) || libres.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      // The byte must be unsigned here: 0xE9 gives 14 and 9, hence "%E9", where a negative char
      // would index outside the table.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool Controle(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string EnMinuscules(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A plain address: letters, digits, ".", "_", "-", "+", "'" or non-ASCII bytes before the
// "@", a domain of such labels after it. What an address may hold beyond that ("?", "&",
// "/", "%", quotes, a display name) is left out: a mail program could read it as something
// else than a recipient.
bool AdresseSimple(std::string_view a) {
  // The first "@" splits the address; a second one falls in the domain, where the label check
  // refuses it.
  const size_t at = a.find('@');
  if (at == std::string_view::npos || at == 0 || at > 64 || a.size() > 254) return false;
  const std::string_view local = a.substr(0, at), domaine = a.substr(at + 1);
  if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos) return false;
  for (const char ch : local) {
    const auto c = static_cast<unsigned char>(ch);
    if (!(Alnum(c) || c >= 0x80 || ch == '.' || ch == '_' || ch == '-' || ch == '+' || ch == '\'')) return false;
  }
  if (domaine.empty()) return false;
  size_t debut = 0;
  // "<=" lets a final dot produce an empty last label, which is refused: "a.fr." fails, while
  // "a.fr" ends after two labels.
  while (debut <= domaine.size()) {
    size_t fin = domaine.find('.', debut);
    if (fin == std::string_view::npos) fin = domaine.size();
    const std::string_view label = domaine.substr(debut, fin - debut);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (const char ch : label) {
      const auto c = static_cast<unsigned char>(ch);
      if (!(Alnum(c) || c >= 0x80 || ch == '-')) return false;
    }
    debut = fin + 1;
  }
  return true;
}

// The plain addresses of a comma-separated list (percent-encoded or not), encoded again.
std::vector<std::string> Adresses(std::string_view brut) {
  std::vector<std::string> r;
  // Decoded before the split, so "%2C" separates addresses just as a plain comma does.
  const std::string liste = Decoder(brut);
  size_t debut = 0;
  while (debut <= liste.size()) {
    size_t fin = liste.find(',', debut);
    if (fin == std::string::npos) fin = liste.size();
    std::string_view a = std::string_view(liste).substr(debut, fin - debut);
    while (!a.empty() && (a.front() == ' ' || a.front() == '\t')) a.remove_prefix(1);
    while (!a.empty() && (a.back() == ' ' || a.back() == '\t')) a.remove_suffix(1);
    // Empty pieces, as between two commas, fail the test and are skipped. Non-ASCII bytes pass it
    // and leave as %XX.
    if (AdresseSimple(a)) r.push_back(Encoder(a, "._-+'@"));
    debut = fin + 1;
  }
  return r;
}

std::string Joindre(const std::vector<std::string>& v, char sep) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += sep;
    out += v[i];
  }
  return out;
}

// A subject or body. `corps`: line breaks and tabs belong to the text.
std::string Texte(std::string_view brut, bool corps) {
  const auto permis = [corps](unsigned char c) { return !Controle(c) || (corps && (c == '\r' || c == '\n' || c == '\t')); };
  const std::string decode = Decoder(brut);
  // True while the text can be returned byte for byte, which keeps the link's own encoding when
  // nothing has to change.
  bool commeVenu = true;
  for (size_t i = 0; commeVenu && i < brut.size(); ++i) {
    const auto c = static_cast<unsigned char>(brut[i]);
    if (Triplet(brut, i)) {
      i += 2;
    } else {
      // Not ";", "=" or "#": some mail programs take them for the start of something else.
      commeVenu = Alnum(c) || c >= 0x80 || std::string_view("-._~!$'()*+,:@/").find(brut[i]) != std::string_view::npos;
    }
  }
  // A well-formed triplet may still hide a control character. The subject "a%0Ab" passes the loop
  // above but fails here and becomes "ab"; as a body it is returned unchanged.
  for (const char c : decode) commeVenu = commeVenu && permis(static_cast<unsigned char>(c));
  if (commeVenu) return std::string(brut);
  std::string propre;
  for (const char c : decode)
    if (permis(static_cast<unsigned char>(c))) propre += c;
  // Also reached when only the encoding was at fault: "a b" loses nothing and becomes "a%20b".
  return Encoder(propre, "-._~");
}

}  // namespace

bool EstMailto(std::string_view adresse) {
  if (adresse.size() < kSchema.size()) return false;
  for (size_t i = 0; i < kSchema.size(); ++i) {
    char c = adresse[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kSchema[i]) return false;
  }
  return true;
}

std::string MailtoNettoye(std::string_view adresse) {
  if (!EstMailto(adresse)) return std::string(adresse);
  std::string_view reste = adresse.substr(kSchema.size());
  // The fragment goes first, so a "?" inside it cannot start a query. Without "#", find gives npos
  // and substr keeps everything.
  reste = reste.substr(0, reste.find('#'));
  const size_t q = reste.find('?');
  const std::string_view chemin = reste.substr(0, q);
  const std::string_view requete = q == std::string_view::npos ? std::string_view() : reste.substr(q + 1);

  std::string out(kSchema);
  out += Joindre(Adresses(chemin), ',');

  std::vector<std::string> champs;
  bool sujet = false, corps = false;
  size_t debut = 0;
  while (debut < requete.size()) {
    // A further "?" separates fields like "&": "subject=x?body=y" gives two fields.
    size_t fin = requete.find_first_of("&?", debut);
    if (fin == std::string_view::npos) fin = requete.size();
    const std::string_view champ = requete.substr(debut, fin - debut);
    debut = fin + 1;
    const size_t egal = champ.find('=');
    if (egal == std::string_view::npos) continue;
    // Decoded and lower-cased before the comparison, so "%62cc" and "BCC" are both handled as
    // "bcc".
    std::string nom = EnMinuscules(Decoder(champ.substr(0, egal)));
    // "&amp;" copied from a page's source.
    while (nom.rfind("amp;", 0) == 0) nom.erase(0, 4);
    const std::string_view valeur = champ.substr(egal + 1);
    if (nom == "to" || nom == "cc" || nom == "bcc") {
      // Recipient fields may repeat, and each one that keeps an address is written; one left
      // without any is dropped.
      const std::vector<std::string> a = Adresses(valeur);
      if (!a.empty()) champs.push_back(nom + "=" + Joindre(a, ','));
    } else if ((nom == "subject" && !sujet) || (nom == "body" && !corps)) {
      const std::string t = Texte(valeur, nom == "body");
      // Skipped before the flag is set, so an empty subject or body does not block a later filled
      // one. After that, the first kept one wins.
      if (t.empty()) continue;
      (nom == "body" ? corps : sujet) = true;
      champs.push_back(nom + "=" + t);
    }
  }
  if (!champs.empty()) out += "?" + Joindre(champs, '&');
  return out;
}

}  // namespace rivax
