/*
 * Resolves each setting in order from the settings text, then the key-store mirror of the data
 * folder, then the caller's default, and stores new values in both the text and the mirror. The
 * setters take no section: they write under the one last opened by SetSection, held in the store
 * and in the global g_cleRegistre. ChercherEtLireIni drives start-up: it fixes the mirror's
 * folder, reads the candidate files and, where needed, writes one. The rest are value helpers:
 * scrambling for account names, protection for passwords, the filtered debug log, and a formatter
 * for address patterns.
 */
#include "app/Config.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/AppTexts.h"
#include "app/DebugLog.h"
#include "app/TextUtils.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"
#include "platform/KeyStore.h"
#include "platform/SecretBox.h"

namespace rivax {
CConfig g_config;
}
// Defined after g_config and so initialized after it: the constructor of g_config must not open a
// section key.
std::string g_cleRegistre;

namespace {

// These are categories, not thresholds: level 15 shows the setter traces but not the category 2
// messages, and only -9 shows both.
constexpr int kLogSettings = 2;
constexpr int kLogSetters = 15;

// SetIniString leaves the value out of its trace for these keys. A new password setting has to be
// added here too.
bool EstCleMotDePasse(const std::string& key) { return key == "pwdTL" || key == "pwdFTP"; }

}  // namespace

// A record made in code holds what a start without any settings reads.
CConfig::CConfig() {
  m_defautsSeuls = true;
  // m_debug is still 0 at this point, so the Log calls made by LireTout return without writing.
  LireTout();
  m_defautsSeuls = false;
}
CConfig::~CConfig() = default;
// A copy shares the mirror and the password box with its source through the shared pointers, so a
// setter called on the copy still writes to the same mirror.
CConfig::CConfig(const CConfig&) = default;
CConfig& CConfig::operator=(const CConfig&) = default;

// ---- mirror and password protection ------------------------------------------------------

void CConfig::UtiliserMiroir(std::shared_ptr<rivax::KeyStore> miroir) {
  // Passing null ends the override: Miroir() then builds the mirror of the current folder at its
  // next call.
  m_miroir = std::move(miroir);
  m_miroirImpose = m_miroir != nullptr;
}
void CConfig::UtiliserCoffre(std::shared_ptr<rivax::SecretBox> coffre) { m_coffre = std::move(coffre); }

rivax::KeyStore& CConfig::Miroir() {
  if (m_miroirImpose) return *m_miroir;
  // One mirror per data folder: another folder's values must never fill this one's gaps.
  const std::string& dossier = m_dossierMiroir.empty() ? AppTexts().m_dossier : m_dossierMiroir;
  // The mirror is built on first use and replaced when the folder changes, so take the reference
  // again after a new search rather than keeping it.
  if (!m_miroir || dossier != m_miroirPour) {
    m_miroir = std::make_shared<rivax::KeyStore>(rivax::KeyStore::FileForFolder(rivax::FsPath(dossier)));
    m_miroirPour = dossier;
  }
  return *m_miroir;
}

rivax::SecretBox& CConfig::Coffre() {
  // Built on demand: a run that neither protects nor unprotects a password does not create it.
  if (!m_coffre) m_coffre = std::make_shared<rivax::SecretBox>(rivax::SecretBox::DefaultKeyFile());
  return *m_coffre;
}

// Name and version are joined without a separator: "Rivax" and "v3.4" with section "FTP" give
// "Software\Rivaxv3.4\FTP\". OpenSectionKey builds the same path on its own, so the two must
// change together.
std::string CConfig::CleSection(const std::string& section) {
  return "Software\\" + g_nomAppli + g_version + "\\" + section + "\\";
}

// ---- lookups -----------------------------------------------------------------------------

bool CConfig::OpenSectionKey(const std::string& section) {
  // Built in place: every key missing from the file comes through here.
  g_cleRegistre.assign("Software\\").append(g_nomAppli).append(g_version).append("\\").append(section).append("\\");
  // On failure the path is emptied, so that the setters skip the mirror instead of writing under
  // the section opened before.
  if (Miroir().CreateKey(g_cleRegistre)) return true;
  g_cleRegistre.clear();
  return false;
}

// The present flag separates a key that is there with an empty text from one that is missing;
// GetIniString depends on that difference.
CConfig::Trouve CConfig::ValeurFichier(const std::string& section, const std::string& key) const {
  const auto v = m_store.Valeur(section, key);
  if (!v) return {};
  return {true, std::string(*v)};
}

std::optional<std::string> CConfig::ValeurMiroir(const std::string& section, const std::string& key) {
  // Even a lookup moves g_cleRegistre to its own section. Do not call a getter between SetSection
  // and the setters that follow, or their mirror writes would land in the getter's section.
  if (!OpenSectionKey(section)) return std::nullopt;
  return Miroir().GetValue(g_cleRegistre, key);
}

bool CConfig::GetIniBool(const std::string& section, const std::string& key, bool defaut) {
  if (m_defautsSeuls) return defaut;
  // The two sources are judged differently: in the file only the number 1 is true, while in the
  // mirror everything except a text starting with '0' is true, the empty text included. A "2" is
  // thus false from the file and true from the mirror.
  if (const Trouve f = ValeurFichier(section, key); f.present) return LireNombre(f.texte) == 1;
  if (const auto m = ValeurMiroir(section, key)) return m->empty() || (*m)[0] != '0';
  return defaut;
}

// The number is returned as read, without a range check; callers that need limits apply them
// afterwards, as LireRivax1 does for nblogmax.
int32_t CConfig::GetIniLong(const std::string& section, const std::string& key, int32_t defaut) {
  if (m_defautsSeuls) return defaut;
  if (const Trouve f = ValeurFichier(section, key); f.present) return LireNombre(f.texte);
  if (const auto m = ValeurMiroir(section, key)) return LireNombre(*m);
  return defaut;
}

std::string CConfig::GetIniString(const std::string& section, const std::string& key, const std::string& defaut) {
  if (m_defautsSeuls) return defaut;
  const Trouve f = ValeurFichier(section, key);
  if (f.present) {
    std::string_view v(f.texte);
    // Only the part before the first tab counts, then blanks at both ends go. A text that is blank
    // after this does not end the search: the mirror is asked next, and its value is returned even
    // when empty.
    if (const auto tab = v.find('\t'); tab != std::string_view::npos) v = v.substr(0, tab);
    std::string texte(SansBlancsAuxBouts(v));
    if (!texte.empty()) return texte;
  }
  if (const auto m = ValeurMiroir(section, key)) return *m;
  // A key present in the file with an empty text reads as empty, not as the default.
  return f.present ? std::string() : defaut;
}

// ---- setters -----------------------------------------------------------------------------

void CConfig::SetSection(const std::string& section) {
  // The literal is cut after \xE9 because the 'b' that follows is a hexadecimal digit and would be
  // taken into the escape.
  Log(kLogSetters, "d\xE9" "but SetSection %s", section.c_str());
  // The result is ignored on purpose of the flow: if the mirror key cannot be opened, the values
  // still go to the settings text.
  OpenSectionKey(section);
  m_store.AjouterSection(section);
  Log(kLogSetters, "ok SetSection %s", section.c_str());
}

void CConfig::SetIniBool(const std::string& key, bool value) {
  Log(kLogSetters, "d\xE9" "but SetIniBool %s avec %s", key.c_str(), value ? "TRUE" : "FALSE");
  if (!g_cleRegistre.empty()) Miroir().SetValue(g_cleRegistre, key, value ? "1" : "0");
  Log(kLogSetters, "ok SetIniBool %s", key.c_str());
  m_store.AjouterValeur(key, value ? "1" : "0");
}

void CConfig::SetIniLong(const std::string& key, int32_t value) {
  Log(kLogSetters, "d\xE9" "but SetIniLong %s avec %d", key.c_str(), static_cast<int>(value));
  const std::string texte = std::to_string(value);
  if (!g_cleRegistre.empty()) Miroir().SetValue(g_cleRegistre, key, texte);
  Log(kLogSetters, "ok SetIniLong %s", key.c_str());
  m_store.AjouterValeur(key, texte);
}

void CConfig::SetIniString(const std::string& key, const std::string& value) {
  // Cleaned once, before both writes, so that the mirror and the file hold the same text.
  const std::string texte = CIniStore::Assainir(value);
  if (EstCleMotDePasse(key)) {
    Log(kLogSetters, "d\xE9" "but SetIniString %s", key.c_str());
  } else {
    Log(kLogSetters, "d\xE9" "but SetIniString %s avec %s", key.c_str(), texte.c_str());
  }
  if (!g_cleRegistre.empty()) Miroir().SetValue(g_cleRegistre, key, texte);
  Log(kLogSetters, "ok SetIniString %s", key.c_str());
  m_store.AjouterValeur(key, texte);
}

bool CConfig::DeleteRegValue(const std::string& key) {
  // Acts on the mirror only. The settings text needs no deletion, since WriteIni rebuilds it from
  // nothing and a key that is not set again is simply absent.
  if (g_cleRegistre.empty()) return false;
  return Miroir().DeleteValue(g_cleRegistre, key);
}

// ---- credential scrambling ---------------------------------------------------------------
//
// Each byte is folded into 32..126 (kept), 227..355 (127..255 moved up by 100) or
// 400..431 (0..31 moved up by 400), shifted, written as three octal digits whose
// second and third digits above 3 become the letters k..n; the whole text is reversed.

namespace {
constexpr int kBasHaut = 126, kAjoutHaut = 100, kAjoutBas = 400;
constexpr char kLettre0 = 'k';  // stands for the digit 4
}  // namespace

std::string CConfig::EncryptValue(const std::string& value, int decalage) const {
  // Without m_encrypt the text passes through, so callers need not test the option themselves.
  if (value.empty() || !m_encrypt) return value;
  std::string out;
  out.reserve(value.size() * 3);
  for (unsigned char c : value) {
    int x = c;
    if (x < 32) x += kAjoutBas;
    else if (x > kBasHaut) x += kAjoutHaut;
    // Three octal digits hold at most 511. The highest folded value, 431, plus the larger shift in
    // use, 29, gives 460; a shift above 80 would no longer fit.
    x += decalage;
    // With shift 17, 'a' is 97 + 17 = 114, octal 162. The 6 becomes 'm', giving "1m2", and the
    // final reversal makes it "2m1".
    const int chiffres[3] = {(x >> 6) & 7, (x >> 3) & 7, x & 7};
    out += static_cast<char>('0' + chiffres[0]);
    for (int i = 1; i < 3; ++i) {
      out += chiffres[i] > 3 ? static_cast<char>(kLettre0 + chiffres[i] - 4) : static_cast<char>('0' + chiffres[i]);
    }
  }
  return std::string(out.rbegin(), out.rend());
}

std::string CConfig::DecryptValue(const std::string& value, int decalage) {
  // Scrambled texts have three characters per byte, so another length means plain text. Each
  // failure below also returns the whole input, never a partly decoded one.
  if (value.empty() || value.size() % 3 != 0) return value;
  const std::string inverse(value.rbegin(), value.rend());
  std::string out;
  out.reserve(inverse.size() / 3);
  for (size_t i = 0; i < inverse.size(); i += 3) {
    int x = 0;
    for (size_t j = 0; j < 3; ++j) {
      const char c = inverse[i + j];
      int d;
      // Accepts just the spelling EncryptValue produces: the first digit is 0 to 7, while the
      // other two use 0 to 3 or the letters k to n. A plain '6' in second place is therefore
      // refused.
      if (c >= '0' && c <= (j == 0 ? '7' : '3')) d = c - '0';
      else if (j > 0 && c >= kLettre0 && c <= kLettre0 + 3) d = c - kLettre0 + 4;
      else return value;  // not a scrambled text
      x = x * 8 + d;
    }
    // The shift comes off before the ranges are tested, so it must be the one used for scrambling.
    // "2m1" with 17 reads as octal 162, 114, then 97, which is 'a'. The three ranges do not
    // overlap, so each value leads back to one byte, and values between them are refused.
    x -= decalage;
    if (x >= kAjoutBas && x < kAjoutBas + 32) x -= kAjoutBas;
    else if (x > kBasHaut + kAjoutHaut && x <= 255 + kAjoutHaut) x -= kAjoutHaut;
    else if (x < 32 || x > kBasHaut) return value;
    out += static_cast<char>(x);
  }
  return out;
}

// ---- passwords ---------------------------------------------------------------------------

std::string CConfig::ProtegerMotDePasse(const std::string& key, const std::string& value) {
  // An empty password stays empty, so "no password" can be stored without a key.
  if (value.empty()) return value;
  // The setting's key goes along with the value, and LireMotDePasse passes the same key to
  // Unprotect; keep both sides in step.
  if (auto protege = Coffre().Protect(value, key)) return *protege;
  // Never store a password in the clear: without a key the value is left out.
  Log(kLogSettings, "impossible de prot\xE9ger le mot de passe %s : non enregistr\xE9", key.c_str());
  return {};
}

std::string CConfig::LireMotDePasse(const std::string& stored, const std::string& key, int decalage) {
  if (stored.empty()) return stored;
  // Tested before m_encrypt is looked at, so a protected password is read whatever that option
  // says. One that cannot be opened gives an empty password, not the stored text, which would
  // otherwise be used as if it were the password.
  if (rivax::SecretBox::IsProtected(stored)) {
    if (auto clair = Coffre().Unprotect(stored, key)) return *clair;
    Log(kLogSettings, "mot de passe %s illisible (prot\xE9g\xE9 par un autre compte ?)", key.c_str());
    return {};
  }
  // What remains is the older form: scrambled when m_encrypt is set, plain otherwise.
  return m_encrypt ? DecryptValue(stored, decalage) : stored;
}

// ---- log ---------------------------------------------------------------------------------

void CConfig::InitLog(const std::string& dossier) {
  // Uses the level already in the record, so the settings must have been read first.
  if (m_debug == 0) return;
  m_cheminLog = CDebugLog::Choisir(dossier, m_debug);
}

void CConfig::Log(int categorie, const char* format, ...) const {
  if (categorie != m_debug && m_debug != -9) return;
  if (m_cheminLog.empty()) return;
  char ligne[CDebugLog::kLongueurMax + 1];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts a longer message to kLongueurMax characters and still ends it with a zero.
  const int n = std::vsnprintf(ligne, sizeof ligne, format, args);
  va_end(args);
  if (n < 0) return;
  CDebugLog::Ecrire(m_cheminLog, categorie, ligne);
}

// ---- the settings search -----------------------------------------------------------------

std::string CConfig::ChercherEtLireIni(const std::string& dossierDonnees) {
  // Set before the first ReadIni, whose fallback lookups already need this folder's mirror.
  m_dossierMiroir = dossierDonnees;
  m_iniEndommage = false;
  m_iniCopieGardee = false;
  const std::string premier = rivax::JoinPath(dossierDonnees, "Rivax.ini");
  ReadIni(premier);
  std::string chemin = premier;
  // The marker survives only if neither the file nor the mirror has nbsvg. A missing file whose
  // mirror holds nbsvg therefore ends the search here: its values are used, the current folder is
  // not tried and no file is written.
  if (m_nbsvg == kNbsvgAbsent && !m_lectureEndommagee) {
    // The current folder, kept absolute so that later writes find the same file.
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) {
      const std::string courant = rivax::JoinPath(rivax::Utf8ToCp1252(cwd), "Rivax.ini");
      // Avoids reading the same file twice when the program runs from its data folder. The second
      // read replaces the first one's values, still with the data folder's mirror as fallback.
      if (courant != premier) {
        ReadIni(courant);
        chemin = courant;
      }
    }
  }
  if (m_lectureEndommagee) {
    // Still this folder's settings: what could be read stays, the rest comes from the
    // mirror or the defaults, and the file is written again whole once a copy is kept.
    Log(kLogSettings, "fichier de param\xE8tres endommag\xE9, r\xE9glages lisibles repris : %s", chemin.c_str());
    m_iniEndommage = true;
    m_iniCopieGardee = GarderCopieEndommagee(chemin);
    if (m_nbsvg == kNbsvgAbsent) m_nbsvg = 20;
    // Without its copy the damaged file is left as it is until the settings are next saved.
    if (m_iniCopieGardee) WriteIni(chemin);
  } else if (m_nbsvg == kNbsvgAbsent) {
    m_nbsvg = 20;
    // Neither folder had settings, so later writes go to the data folder even though the current
    // one was tried last.
    chemin = premier;
    // The defaults are written only where no settings file stands: one that is there but
    // could not be read stays as it is.
    rivax::OpenFailure echec;
    // Called only for the reason of a failure; the opened file itself is not used.
    rivax::OpenRegularFile(rivax::FsPath(premier), &echec);
    if (!echec.Unreadable()) WriteIni(chemin);
  }
  return chemin;
}

bool CConfig::GarderCopieEndommagee(const std::string& chemin) {
  const std::string copie = chemin + ".illisible";
  std::string octets;
  // The bytes are read in full before the copy is written, and a failed read skips the write, so
  // an incomplete copy is not left behind.
  const bool ok = rivax::ReadFileBounded(rivax::FsPath(chemin), CIniStore::kTailleMax, octets) ==
                      rivax::ReadFileResult::Ok &&
                  rivax::ReplaceFileSafely(rivax::FsPath(copie), octets, 0600);
  if (ok) Log(kLogSettings, "copie du fichier de param\xE8tres endommag\xE9 : %s", copie.c_str());
  else Log(kLogSettings, "impossible de garder une copie du fichier de param\xE8tres endommag\xE9 : %s", copie.c_str());
  return ok;
}

// ---- address patterns --------------------------------------------------------------------

bool CConfig::FormaterAvecEntier(const std::string& modele, int64_t valeur, std::string& resultat) {
  // The text is built in out and moved to resultat at the very end, so each early return leaves
  // resultat empty. The pattern is parsed by hand because it is data: given to printf, a wrong
  // conversion would read arguments that do not exist.
  resultat.clear();
  std::string out;
  bool vu = false;
  for (size_t i = 0; i < modele.size(); ++i) {
    if (modele[i] != '%') {
      out += modele[i];
      continue;
    }
    if (++i >= modele.size()) return false;
    if (modele[i] == '%') {
      out += '%';
      continue;
    }
    // One value is supplied, so a second conversion makes the pattern unacceptable.
    if (vu) return false;
    vu = true;
    bool gauche = false, zeros = false, plus = false, espace = false;
    for (; i < modele.size(); ++i) {
      const char c = modele[i];
      if (c == '-') gauche = true;
      else if (c == '0') zeros = true;
      else if (c == '+') plus = true;
      else if (c == ' ') espace = true;
      else break;
    }
    size_t largeur = 0, precision = 0;
    bool avecPrecision = false;
    for (; i < modele.size() && modele[i] >= '0' && modele[i] <= '9'; ++i) {
      largeur = largeur * 10 + static_cast<size_t>(modele[i] - '0');
      // Bounds the padding, and stops a long run of digits before the multiplication can overflow.
      if (largeur > 64) return false;
    }
    if (i < modele.size() && modele[i] == '.') {
      avecPrecision = true;
      for (++i; i < modele.size() && modele[i] >= '0' && modele[i] <= '9'; ++i) {
        precision = precision * 10 + static_cast<size_t>(modele[i] - '0');
        if (precision > 64) return false;
      }
    }
    // Length modifiers are accepted and skipped: the value is 64 bits wide in all cases.
    if (i < modele.size() && modele[i] == 'h') ++i;
    else if (i < modele.size() && modele[i] == 'l') {
      ++i;
      if (i < modele.size() && modele[i] == 'l') ++i;
    }
    if (i >= modele.size()) return false;
    const char conv = modele[i];
    int base = 10;
    bool signe = true, majuscules = false;
    switch (conv) {
      case 'd': case 'i': break;
      case 'u': signe = false; break;
      case 'x': base = 16; signe = false; break;
      case 'X': base = 16; signe = false; majuscules = true; break;
      case 'o': base = 8; signe = false; break;
      default: return false;
    }
    const bool negatif = signe && valeur < 0;
    // Adding 1 before the negation avoids overflow on the smallest 64-bit value, whose opposite
    // does not fit. For -5: -(-4) + 1 = 5.
    uint64_t absolu = negatif ? static_cast<uint64_t>(-(valeur + 1)) + 1 : static_cast<uint64_t>(valeur);
    if (!signe && valeur < 0) absolu = static_cast<uint32_t>(valeur);  // as a 32-bit unsigned
    std::string chiffres;
    const char* digits = majuscules ? "0123456789ABCDEF" : "0123456789abcdef";
    while (absolu > 0) {
      chiffres.insert(chiffres.begin(), digits[absolu % static_cast<uint64_t>(base)]);
      absolu /= static_cast<uint64_t>(base);
    }
    // The loop gives no digit for zero. As in printf, "%d" then shows "0" while "%.0d" shows
    // nothing.
    if (!avecPrecision && chiffres.empty()) chiffres = "0";
    if (chiffres.size() < precision) chiffres.insert(0, precision - chiffres.size(), '0');
    std::string prefixe = negatif ? "-" : (signe && plus ? "+" : (signe && espace ? " " : ""));
    std::string champ;
    const size_t longueur = prefixe.size() + chiffres.size();
    // The sign comes before padding zeros but after padding spaces: -42 gives "-0042" with "%05d"
    // and "  -42" with "%5d". The '-' flag wins over '0', and a precision turns zero padding off.
    if (longueur >= largeur) champ = prefixe + chiffres;
    else if (gauche) champ = prefixe + chiffres + std::string(largeur - longueur, ' ');
    else if (zeros && !avecPrecision) champ = prefixe + std::string(largeur - longueur, '0') + chiffres;
    else champ = std::string(largeur - longueur, ' ') + prefixe + chiffres;
    out += champ;
  }
  // A pattern without a conversion would give the same address for each value, so it is refused.
  if (!vu) return false;
  resultat = std::move(out);
  return true;
}

std::string CConfig::AdresseExtref(int index, int64_t valeur) const {
  if (index < 0 || index >= kNbExtref) return {};
  std::string resultat;
  if (!FormaterAvecEntier(m_extref[static_cast<size_t>(index)], valeur, resultat)) return {};
  return resultat;
}

std::string CConfig::UrlTLIntegree() {
  if (const char* e = std::getenv("RIVAX_URL_TL"); e && *e) {
    std::string url(e);
    // Callers can append a path directly; back() is valid because the empty text was excluded
    // above.
    if (url.back() != '/') url += '/';
    return url;
  }
  return "https://www.tirelune.fr/";
}
