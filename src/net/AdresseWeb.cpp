#include "net/AdresseWeb.h"

#include <curl/curl.h>
#include <idn2.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/Cp1252.h"
#include "platform/ProcessLauncher.h"

namespace {

bool Controle(unsigned char c) { return c < 0x20 || c == 0x7F; }

char Minuscule(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The address as a browser reads it before parsing: blanks and control characters at
// either end dropped, tabs and line breaks inside removed, and for the web schemes "\"
// as "/" and the slashes after the scheme made exactly two. `sansHote` tells an address of
// another scheme that names no host ("mailto:a@b.example").
std::string Normaliser(std::string_view url, bool& sansHote) {
  sansHote = false;
  std::size_t debut = 0, fin = url.size();
  while (debut < fin && static_cast<unsigned char>(url[debut]) <= 0x20) ++debut;
  while (fin > debut && static_cast<unsigned char>(url[fin - 1]) <= 0x20) --fin;
  std::string s;
  for (std::size_t i = debut; i < fin; ++i)
    if (url[i] != '\t' && url[i] != '\n' && url[i] != '\r') s += url[i];

  // The scheme: a letter, then letters, digits, "+", "-" or ".", up to ":".
  std::size_t deuxPoints = std::string::npos;
  if (!s.empty() && std::isalpha(static_cast<unsigned char>(s[0]))) {
    std::size_t i = 1;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' || s[i] == '-' || s[i] == '.'))
      ++i;
    if (i < s.size() && s[i] == ':') deuxPoints = i;
  }
  if (deuxPoints == std::string::npos) return s;
  std::string schema;
  for (std::size_t i = 0; i < deuxPoints; ++i) schema += Minuscule(s[i]);
  if (schema != "http" && schema != "https") {
    sansHote = s.compare(deuxPoints + 1, 2, "//") != 0;
    return s;
  }
  std::size_t reste = deuxPoints + 1;
  while (reste < s.size() && (s[reste] == '/' || s[reste] == '\\')) ++reste;
  std::string r = schema + "://" + s.substr(reste);
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

struct LibererUrl {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

bool Ascii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string EnMinuscules(std::string s) {
  for (char& c : s) c = Minuscule(c);
  return s;
}

// A part of a parsed address, decoded or not; false when it has none.
bool Partie(CURLU* u, CURLUPart partie, unsigned int options, std::string& texte) {
  char* brut = nullptr;
  if (curl_url_get(u, partie, &brut, options) != CURLUE_OK || !brut) {
    curl_free(brut);
    return false;
  }
  texte = brut;
  curl_free(brut);
  return true;
}

// The punycode form libcurl makes, where it was built to make one.
std::string AsciiParCurl(const std::string& hote) {
#ifdef CURLU_PUNYCODE
  std::unique_ptr<CURLU, LibererUrl> u(curl_url());
  std::string r;
  if (u && curl_url_set(u.get(), CURLUPART_HOST, hote.c_str(), 0) == CURLUE_OK &&
      Partie(u.get(), CURLUPART_HOST, CURLU_PUNYCODE, r) && Ascii(r))
    return r;
#else
  (void)hote;
#endif
  return {};
}

// The punycode form after IDNA2008, or the transitional rules where those refuse it, as
// browsers and libcurl itself do.
std::string AsciiParIdn2(const std::string& hote) {
  for (const int regles : {IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL, IDN2_NFC_INPUT | IDN2_TRANSITIONAL}) {
    char* sortie = nullptr;
    if (idn2_to_ascii_8z(hote.c_str(), &sortie, regles) == IDN2_OK && sortie) {
      std::string r = sortie;
      idn2_free(sortie);
      return r;
    }
    idn2_free(sortie);
  }
  return {};
}

// A host holding what no host may hold, decoded, as browsers refuse it.
bool HoteInterdit(std::string_view hote) {
  for (const char c : hote) {
    const unsigned char u8 = static_cast<unsigned char>(c);
    if (Controle(u8) || c == ' ' || c == '/' || c == '\\' || c == '@' || c == '?' || c == '#' || c == '%')
      return true;
  }
  return false;
}

}  // namespace

std::string HoteAscii(std::string_view hoteUtf8) {
  if (hoteUtf8.empty() || hoteUtf8.find('\0') != std::string_view::npos) return {};
  if (Ascii(hoteUtf8)) return EnMinuscules(std::string(hoteUtf8));
  const std::string hote(hoteUtf8);
  std::string r = AsciiParCurl(hote);
  if (r.empty()) r = AsciiParIdn2(hote);
  if (!Ascii(r) || HoteInterdit(r)) return {};
  return EnMinuscules(std::move(r));
}

std::string UrlHoteAscii(const std::string& url) {
  std::unique_ptr<CURLU, LibererUrl> u(curl_url());
  std::string decode;
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      !Partie(u.get(), CURLUPART_HOST, CURLU_URLDECODE, decode))
    return url;
  // An ASCII host (percent-encoded or not) is read by the library as by a browser.
  if (Ascii(decode) || HoteInterdit(decode)) return url;
  const std::string ascii = HoteAscii(decode);
  std::string r;
  if (ascii.empty() || curl_url_set(u.get(), CURLUPART_HOST, ascii.c_str(), 0) != CURLUE_OK ||
      !Partie(u.get(), CURLUPART_URL, 0, r))
    return url;
  return r;
}

namespace {

// The decoded host of an address (UTF-8) as the library reads it; false when it has none or
// holds what no host may hold.
bool HoteBrut(const std::string& adresse, std::string& hote) {
  std::unique_ptr<CURLU, LibererUrl> u(curl_url());
  return u &&
         curl_url_set(u.get(), CURLUPART_URL, adresse.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) ==
             CURLUE_OK &&
         Partie(u.get(), CURLUPART_HOST, CURLU_URLDECODE, hote) && !HoteInterdit(hote);
}

std::string SansPointFinal(std::string hote) {
  while (!hote.empty() && hote.back() == '.') hote.pop_back();
  return hote;
}

}  // namespace

std::string HoteUrl(std::string_view url) {
  bool sansHote = false;
  const std::string adresse = rivax::Cp1252ToUtf8(Normaliser(url, sansHote));
  std::string brut;
  if (adresse.empty() || sansHote || !HoteBrut(adresse, brut)) return {};
  // Looked up, and stored with its cookies, in its ASCII form (where a wide dot may end it).
  std::string hote = SansPointFinal(brut);
  if (!Ascii(hote)) hote = SansPointFinal(HoteAscii(hote));
  // The host is read once more as browsers read what is left once decoded, without its
  // final dot and in its ASCII form: a number ("2.", "%32", wide digits) is an IPv4 address.
  if (!hote.empty()) {
    std::string relu;
    if (!HoteBrut("http://" + hote + "/", relu)) return {};
    hote = SansPointFinal(relu);
  }
  return EnMinuscules(std::move(hote));
}

bool AdresseOuvrable(const std::string& adresse) {
  for (const char c : adresse)
    if (Controle(static_cast<unsigned char>(c))) return false;
  auto commencePar = [&](const char* prefixe) {
    const std::size_t n = std::char_traits<char>::length(prefixe);
    if (adresse.size() <= n) return false;
    for (std::size_t k = 0; k < n; ++k)
      if (Minuscule(adresse[k]) != prefixe[k]) return false;
    return adresse[n] != '/' && adresse[n] != '\\';  // "https:///etc/passwd" names no host
  };
  return (commencePar("http://") || commencePar("https://")) && !HoteUrl(adresse).empty();
}

std::vector<std::string> ArgvNavigateur(const std::string& navigateur, const std::string& url) {
  std::vector<std::string> argv;
  std::string courant;
  bool dedans = false, guillemets = false;
  for (char ch : navigateur) {
    if (ch == '"') {
      guillemets = !guillemets;
      dedans = true;
    } else if (ch == ' ' && !guillemets) {
      if (dedans) argv.push_back(courant);
      courant.clear();
      dedans = false;
    } else {
      courant += ch;
      dedans = true;
    }
  }
  if (dedans) argv.push_back(courant);
  if (argv.empty()) return argv;
  bool place = false;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    for (const char* marque : {"%u", "%s"}) {
      const std::size_t p = argv[i].find(marque);
      if (p != std::string::npos) {
        argv[i].replace(p, 2, url);
        place = true;
        break;
      }
    }
  }
  if (!place) argv.push_back(url);
  return argv;
}

bool LancerNavigateur(const std::string& navigateur, const std::string& url, rivax::IProcessLauncher& lanceur,
                      std::string* erreur) {
  if (!AdresseOuvrable(url)) {
    if (erreur) *erreur = "adresse refus\xE9" "e";
    return false;
  }
  std::vector<std::string> argv = ArgvNavigateur(navigateur, url);
  if (argv.empty() || argv[0].empty()) {
    if (erreur) *erreur = "navigateur vide";
    return false;
  }
  for (std::string& a : argv) a = rivax::Cp1252ToUtf8(a);
  return lanceur.Launch(argv, erreur);
}
