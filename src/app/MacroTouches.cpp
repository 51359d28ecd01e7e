#include "app/MacroTouches.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <ctime>

#include "app/Template.h"
#include "platform/Cp1252.h"

using rivax::ActionTouche;
using rivax::Modificateur;

namespace {

// Sorted by name (bytewise, upper case), as the lookup bisects it.
constexpr NomTouche kNoms[] = {
    {"ADD", 0x6B, false},        {"APPS", 0x5D, false},       {"AT", '@', true},
    {"BACKSPACE", 0x08, false},  {"BKSP", 0x08, false},       {"BREAK", 0x03, false},
    {"BS", 0x08, false},         {"CAPSLOCK", 0x14, false},   {"CARET", '^', true},
    {"CLEAR", 0x0C, false},      {"DECIMAL", 0x6E, false},    {"DEL", 0x2E, false},
    {"DELETE", 0x2E, false},     {"DIVIDE", 0x6F, false},     {"DOWN", 0x28, false},
    {"END", 0x23, false},        {"ENTER", 0x0D, false},      {"ESC", 0x1B, false},
    {"ESCAPE", 0x1B, false},     {"F1", 0x70, false},         {"F10", 0x79, false},
    {"F11", 0x7A, false},        {"F12", 0x7B, false},        {"F13", 0x7C, false},
    {"F14", 0x7D, false},        {"F15", 0x7E, false},        {"F16", 0x7F, false},
    {"F2", 0x71, false},         {"F3", 0x72, false},         {"F4", 0x73, false},
    {"F5", 0x74, false},         {"F6", 0x75, false},         {"F7", 0x76, false},
    {"F8", 0x77, false},         {"F9", 0x78, false},         {"HELP", 0x2F, false},
    {"HOME", 0x24, false},       {"INS", 0x2D, false},        {"LEFT", 0x25, false},
    {"LEFTBRACE", '{', true},    {"LEFTPAREN", '(', true},    {"LWIN", 0x5B, false},
    {"MULTIPLY", 0x6A, false},   {"NUMLOCK", 0x90, false},    {"NUMPAD0", 0x60, false},
    {"NUMPAD1", 0x61, false},    {"NUMPAD2", 0x62, false},    {"NUMPAD3", 0x63, false},
    {"NUMPAD4", 0x64, false},    {"NUMPAD5", 0x65, false},    {"NUMPAD6", 0x66, false},
    {"NUMPAD7", 0x67, false},    {"NUMPAD8", 0x68, false},    {"NUMPAD9", 0x69, false},
    {"PERCENT", '%', true},      {"PGDN", 0x22, false},       {"PGUP", 0x21, false},
    {"PLUS", '+', true},         {"PRTSC", 0x2A, false},      {"RIGHT", 0x27, false},
    {"RIGHTBRACE", '}', true},   {"RIGHTPAREN", ')', true},   {"RWIN", 0x5C, false},
    {"SCROLL", 0x91, false},     {"SEPARATOR", 0x6C, false},  {"SNAPSHOT", 0x2C, false},
    {"SUBTRACT", 0x6D, false},   {"TAB", 0x09, false},        {"TILDE", '~', true},
    {"UP", 0x26, false},         {"WIN", 0x5B, false},
};
static_assert(std::size(kNoms) == 71);

constexpr uint8_t kVkEntree = 0x0D;

unsigned char Majuscule(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

// Compares `a` with the upper-case name `b`, ignoring the case of `a`.
int ComparerNom(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Majuscule(static_cast<unsigned char>(a[i]));
    const unsigned char y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool CommencePar(std::string_view texte, std::string_view debut) {
  return texte.size() >= debut.size() && ComparerNom(texte.substr(0, debut.size()), debut) == 0;
}

// A decimal number at the start of `s` after blanks, "-" allowed; `lu` false when there
// are no digits. Large values are held at a bound far beyond any cap used here.
int64_t LireEntier(std::string_view s, bool& lu, std::size_t* fin = nullptr) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negatif = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negatif = s[i++] == '-';
  int64_t v = 0;
  lu = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    lu = true;
    if (v < 1000000000) v = v * 10 + (s[i] - '0');
    ++i;
  }
  if (fin) *fin = i;
  return negatif ? -v : v;
}

class Analyseur {
 public:
  MacroAnalysee Analyser(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size()) {
      const unsigned char c = static_cast<unsigned char>(texte[i]);
      switch (c) {
        case '+': Tenir(Modificateur::Shift); break;
        case '^': Tenir(Modificateur::Ctrl); break;
        case '%': Tenir(Modificateur::Alt); break;
        case '#': Tenir(Modificateur::Win); break;
        case '(': groupe_ = true; break;
        case ')':
          groupe_ = false;
          Relacher();
          break;
        case '~':
          // Enter at once, without the delays, and every modifier let go.
          r_.actions.push_back(ActionTouche::Vk(kVkEntree));
          RelacherTout();
          break;
        case '{': {
          const std::size_t fin = texte.find('}', i + 1);
          const std::size_t finCorps = fin == std::string_view::npos ? texte.size() : fin;
          const std::string_view corps = texte.substr(i + 1, finCorps - i - 1);
          if (corps.size() > kCorpsAccoladeMax) {
            r_.ok = false;
            return Terminer();
          }
          Accolade(corps);
          if (fin == std::string_view::npos) return Terminer();
          i = fin;
          break;
        }
        case '\r':
          // A line break written "\r\n" is one Enter.
          if (i + 1 < texte.size() && texte[i + 1] == '\n') break;
          Presser(ActionTouche::Vk(kVkEntree));
          Relacher();
          break;
        case '\n':
          Presser(ActionTouche::Vk(kVkEntree));
          Relacher();
          break;
        case '\t':
          Presser(ActionTouche::Vk(0x09));
          Relacher();
          break;
        default:
          Presser(ActionTouche::Car(c));
          Relacher();
          break;
      }
      ++i;
    }
    return Terminer();
  }

 private:
  void Tenir(Modificateur m) {
    const unsigned bit = 1u << static_cast<unsigned>(m);
    if (tenus_ & bit) return;
    tenus_ |= bit;
    r_.actions.push_back(ActionTouche::Mod(m));
  }

  void RelacherTout() {
    if (!tenus_) return;
    tenus_ = 0;
    r_.actions.push_back(ActionTouche::Relache());
  }

  // After a key: the held modifiers go up unless a group keeps them.
  void Relacher() {
    if (!groupe_) RelacherTout();
  }

  // The one-time delay, when one is waiting, runs now and is spent.
  bool AttenteUnique() {
    if (unique_ <= 0) return false;
    r_.actions.push_back(ActionTouche::Pause(unique_));
    unique_ = 0;
    return true;
  }

  // Presses a key or a character `a.repetitions` times, each press after its delay: the
  // one-time delay if there is one, else the per-key delay.
  void Presser(ActionTouche a) {
    if (a.repetitions <= 0) return;
    if (AttenteUnique()) {
      ActionTouche premiere = a;
      premiere.repetitions = 1;
      r_.actions.push_back(premiere);
      if (--a.repetitions == 0) return;
    }
    a.attenteMs = parTouche_;
    r_.actions.push_back(a);
  }

  void Accolade(std::string_view corps) {
    bool lu = false;
    if (CommencePar(corps, "VKEY")) {
      const int64_t code = LireEntier(corps.substr(4), lu);
      if (lu && code > 0 && code < 256) {
        Presser(ActionTouche::Vk(static_cast<uint8_t>(code)));
        Relacher();
      }
      return;
    }
    if (CommencePar(corps, "BEEP")) {
      std::size_t fin = 0;
      const int64_t frequence = LireEntier(corps.substr(4), lu, &fin);
      const std::string_view reste = corps.substr(4 + fin);
      if (!lu || reste.empty() || reste[0] != ' ') return;
      bool lu2 = false;
      const int64_t duree = LireEntier(reste, lu2);
      if (lu2 && frequence > 0 && duree > 0)
        r_.actions.push_back(ActionTouche::Beep(static_cast<int>(std::min<int64_t>(frequence, 32767)),
                                                static_cast<int>(std::min<int64_t>(duree, kDelaiMax))));
      return;
    }
    if (CommencePar(corps, "EMAIL ")) {
      const std::string_view adresse = corps.substr(6);
      if (adresse.empty()) return;
      AttenteUnique();
      r_.actions.push_back(ActionTouche::Mail(std::string(adresse)));
      return;
    }
    if (CommencePar(corps, "APPACTIVATE ")) {
      const std::string_view titre = corps.substr(12);
      if (titre.empty()) return;
      AttenteUnique();
      r_.actions.push_back(ActionTouche::Activer(std::string(titre)));
      return;
    }
    if (CommencePar(corps, "DELAY=") || CommencePar(corps, "DELAY ")) {
      const int64_t ms = LireEntier(corps.substr(6), lu);
      if (!lu || ms < 0) return;  // a negative wait would never end: refused
      const int v = static_cast<int>(std::min<int64_t>(ms, kDelaiMax));
      (corps[5] == '=' ? parTouche_ : unique_) = v;
      return;
    }
    if (corps.size() > kCorpsToucheMax) return;
    const std::size_t blanc = corps.find(' ');
    const std::string_view nom = corps.substr(0, blanc);
    const NomTouche* t = ChercherNomTouche(nom);
    if (!t) {
      // A lone character that names no key is typed as it is: "{#}", "{+}".
      if (corps.size() == 1) {
        Presser(ActionTouche::Car(static_cast<unsigned char>(corps[0])));
        Relacher();
      }
      return;
    }
    int n = 1;
    if (corps.size() > nom.size()) {
      const int64_t v = LireEntier(corps.substr(nom.size()), lu);
      n = static_cast<int>(std::clamp<int64_t>(lu ? v : 0, 0, kRepetitionsMax));
    }
    Presser(t->caractere ? ActionTouche::Car(t->code, n) : ActionTouche::Vk(t->code, n));
    Relacher();
  }

  MacroAnalysee Terminer() {
    groupe_ = false;
    RelacherTout();
    return std::move(r_);
  }

  MacroAnalysee r_;
  unsigned tenus_ = 0;
  bool groupe_ = false;
  int parTouche_ = 0;
  int unique_ = 0;
};

const char* NomModificateur(Modificateur m) {
  switch (m) {
    case Modificateur::Shift: return "SHIFT";
    case Modificateur::Ctrl: return "CTRL";
    case Modificateur::Alt: return "ALT";
    case Modificateur::Win: return "WIN";
  }
  return "?";
}

std::string NomCode(uint8_t code) {
  for (const NomTouche& t : kNoms)
    if (!t.caractere && t.code == code) return t.nom;
  char buf[16];
  std::snprintf(buf, sizeof buf, "VK%02X", code);
  return buf;
}

void AjouterRepetitions(std::string& s, const ActionTouche& a) {
  if (a.repetitions != 1) s += "x" + std::to_string(a.repetitions);
  if (a.attenteMs) s += "/" + std::to_string(a.attenteMs);
}

}  // namespace

const NomTouche* ChercherNomTouche(std::string_view nom) {
  std::size_t bas = 0, haut = std::size(kNoms);
  while (bas < haut) {
    const std::size_t milieu = (bas + haut) / 2;
    const int c = ComparerNom(nom, kNoms[milieu].nom);
    if (c == 0) return &kNoms[milieu];
    if (c < 0)
      haut = milieu;
    else
      bas = milieu + 1;
  }
  return nullptr;
}

MacroAnalysee AnalyserMacro(std::string_view texte) { return Analyseur().Analyser(texte); }

std::string LitteralMacro(std::string_view valeur) {
  std::string r;
  r.reserve(valeur.size());
  for (const char c : valeur) {
    switch (c) {
      case '+': r += "{PLUS}"; break;
      case '^': r += "{CARET}"; break;
      case '%': r += "{PERCENT}"; break;
      case '#': r += "{#}"; break;
      case '~': r += "{TILDE}"; break;
      case '(': r += "{LEFTPAREN}"; break;
      case ')': r += "{RIGHTPAREN}"; break;
      case '{': r += "{LEFTBRACE}"; break;
      case '}': r += "{RIGHTBRACE}"; break;
      default: r += c; break;
    }
  }
  return r;
}

namespace {

// A value written inside an e-mail command: percent-encoded UTF-8, so that none of its
// characters ends the command ("}") or changes the address or its query ("?", "&", "+").
std::string ValeurEmail(std::string_view valeur) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (const char c : rivax::Cp1252ToUtf8(valeur)) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
        u == '_' || u == '~' || u == '@') {
      r += c;
    } else {
      r += '%';
      r += kHex[u >> 4];
      r += kHex[u & 15];
    }
  }
  return r;
}

// A value written inside another brace command (a window title, a key body): the body
// runs to the first "}", which the language cannot escape there, so the value stops
// before it; line breaks become blanks.
std::string ValeurCommande(std::string_view valeur) {
  std::string r(valeur.substr(0, valeur.find('}')));
  std::replace(r.begin(), r.end(), '\r', ' ');
  std::replace(r.begin(), r.end(), '\n', ' ');
  return r;
}

// Where the macro text before `fin` leaves an open brace command: the position of its
// "{", npos outside one. Only the user's own text counts, values are never syntax.
std::size_t AccoladeOuverte(std::string_view macro, std::size_t depuis, std::size_t fin, std::size_t ouverte) {
  for (std::size_t i = depuis; i < fin; ++i) {
    if (ouverte == std::string_view::npos) {
      if (macro[i] == '{') ouverte = i;
    } else if (macro[i] == '}') {
      ouverte = std::string_view::npos;
    }
  }
  return ouverte;
}

}  // namespace

std::string RemplirMacro(const CDonneesLogin* pLogin, const CConcours* pConcours, std::string_view strMacro,
                         int64_t maintenant) {
  std::string macro(strMacro);
  // The settings file's spelling of the brackets, as the template filling takes it.
  for (std::size_t p = 0; (p = macro.find("<|", p)) != std::string::npos; p += 2) macro.replace(p, 2, "[[");
  for (std::size_t p = 0; (p = macro.find("|>", p)) != std::string::npos; p += 2) macro.replace(p, 2, "]]");

  // Each field is filled on its own, so that its value, and only its value, is written
  // for where it stands: typed literally outside braces, percent-encoded in an e-mail
  // command, cut before a "}" in any other brace command.
  std::string r;
  std::size_t pos = 0;
  std::size_t accolade = std::string::npos;  // the "{" of the brace command open at `pos`
  for (;;) {
    const std::size_t debut = macro.find("[[", pos);
    const std::size_t fin = debut == std::string::npos ? std::string::npos : macro.find("]]", debut + 2);
    if (fin == std::string::npos) break;
    accolade = AccoladeOuverte(macro, pos, debut, accolade);
    r.append(macro, pos, debut - pos);
    const std::string champ = macro.substr(debut, fin + 2 - debut);
    const std::string valeur = RemplirTemplate(pLogin, pConcours, champ, false, maintenant);
    if (valeur == champ) {
      r += champ;  // no such field (or no record for it): left as the user wrote it
      accolade = AccoladeOuverte(macro, debut, fin + 2, accolade);
    } else {
      // Line breaks: the plain filling writes those of contest values as "%0D%0A"; an
      // identity value may hold raw ones.
      const bool concours = champ.compare(0, 11, "[[concours.") == 0;
      std::string v;
      for (std::size_t i = 0; i < valeur.size();) {
        if (concours && valeur.compare(i, 6, "%0D%0A") == 0) {
          v += "\r\n";
          i += 6;
        } else {
          v += valeur[i++];
        }
      }
      if (accolade != std::string::npos) {
        const std::string_view corps = std::string_view(macro).substr(accolade + 1);
        r += CommencePar(corps, "EMAIL ") ? ValeurEmail(v) : ValeurCommande(v);
      } else {
        std::string morceau;
        for (std::size_t i = 0; i < v.size();) {
          if (v[i] == '\r' || v[i] == '\n') {
            r += LitteralMacro(morceau) + "{ENTER}";
            morceau.clear();
            i += (v[i] == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ? 2 : 1;
          } else {
            morceau += v[i++];
          }
        }
        r += LitteralMacro(morceau);
      }
    }
    pos = fin + 2;
  }
  r.append(macro, pos, std::string::npos);
  return r;
}

std::string TexteTape(std::string_view texte) {
  // No wait between keys: the sender waits for the server to take each key before the
  // next, and the window reads them in order from its queue.
  std::string r;
  r.reserve(texte.size() + 16);
  for (const char c : texte) {
    if (c == '~')
      r += "{TILDE}";
    else if (c == '^')
      r += "{CARET}";
    else
      r += c;
  }
  return r;
}

MacroAnalysee ActionsDepot(std::string_view macro) {
  MacroAnalysee r = AnalyserMacro(TexteTape(macro));
  std::vector<ActionTouche> debut = {ActionTouche::Clique(), ActionTouche::Pause(200), ActionTouche::Clique()};
  r.actions.insert(r.actions.begin(), debut.begin(), debut.end());
  return r;
}

std::string DecrireActions(const std::vector<ActionTouche>& actions) {
  std::string s;
  for (const ActionTouche& a : actions) {
    if (!s.empty()) s += ' ';
    switch (a.type) {
      case ActionTouche::Type::Caractere:
        if (a.caractere >= 0x20 && a.caractere != 0x7F) {
          s += '\'';
          s += static_cast<char>(a.caractere);
          s += '\'';
        } else {
          char buf[8];
          std::snprintf(buf, sizeof buf, "'\\x%02X'", a.caractere);
          s += buf;
        }
        AjouterRepetitions(s, a);
        break;
      case ActionTouche::Type::Touche:
        s += NomCode(a.code);
        AjouterRepetitions(s, a);
        break;
      case ActionTouche::Type::Modificateur:
        s += '+';
        s += NomModificateur(a.modificateur);
        break;
      case ActionTouche::Type::Relacher: s += "-MODS"; break;
      case ActionTouche::Type::Attente: s += "WAIT(" + std::to_string(a.attenteMs) + ")"; break;
      case ActionTouche::Type::ActiverFenetre: s += "ACTIVATE(" + a.texte + ")"; break;
      case ActionTouche::Type::Email: s += "EMAIL(" + a.texte + ")"; break;
      case ActionTouche::Type::Bip:
        s += "BEEP(" + std::to_string(a.frequence) + "," + std::to_string(a.attenteMs) + ")";
        break;
      case ActionTouche::Type::Clic: s += "CLICK"; break;
    }
  }
  return s;
}

bool CEnvoiTouches::Envoyer(std::string_view texte, bool bPompe) {
  (void)bPompe;
  MacroAnalysee m = AnalyserMacro(texte);
  if (!m.actions.empty()) rivax::EnvoiTouches().Jouer(std::move(m.actions));
  return m.ok;
}

void TaperTexte(std::string_view texte) { CEnvoiTouches().Envoyer(TexteTape(texte), true); }

void CliquerSouris(long x, long y) {
  (void)x;
  (void)y;
  rivax::EnvoiTouches().Jouer({ActionTouche::Clique()});
}
