/*
 * Builds and parses the fixed-column texts passed between the windows, keeping no state from one
 * call to the next. A sender first builds a payload, then VersConcours or VersPrincipale puts the
 * numeric header in front of it; the receiver takes the header off with the matching reader and
 * hands the payload to the reader of that command. Column positions are the contract: a number
 * wider than its field would shift what follows, hence the id checks before login lines and states
 * are built. LireNombre does the numeric reading for the parsers, and MessagesRetour chains the
 * builders into one ordered sequence.
 */
#include "app/MessagesFenetres.h"

#include <cinttypes>
#include <climits>
#include <cstdarg>
#include <cstdio>

#include "app/Config.h"
#include "database/DonneesLogin.h"

namespace {

// Formats into a buffer of kTailleMax + 1 bytes: the text is cut the way the
// senders always cut it, never beyond what a receiver takes.
std::string Formater(const char* format, ...) RIVAX_PRINTF(1, 2);
std::string Formater(const char* format, ...) {
  char buffer[CopyDataMessage::kTailleMax + 1];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return {};
  // vsnprintf returns the length the whole text would have had, so n can exceed the buffer;
  // without this clamp the string would be built from bytes past its end.
  size_t len = static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1;
  return std::string(buffer, len);
}

std::string Libre(std::string_view texte) {
  return std::string(texte.substr(0, CopyDataMessage::kTexteLibreMax));
}

// A plain range test, because isdigit is undefined for the negative values that bytes above 0x7F
// take where char is signed.
bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// A ninth digit or a minus sign would break the eight-digit column that the readers check.
bool IdLoginValide(int32_t id) { return id >= 0 && id <= CopyDataMessage::kIdLoginMax; }

}  // namespace

// Reading stops at the first character that is no digit, so "07|..." at column 0 gives 7. A
// missing number and a real 0 look the same to the caller.
int32_t CopyDataMessage::LireNombre(std::string_view texte, size_t colonne) {
  size_t i = colonne;
  while (i < texte.size() && (texte[i] == ' ' || (texte[i] >= '\t' && texte[i] <= '\r'))) ++i;
  bool negatif = false;
  if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
    negatif = texte[i] == '-';
    ++i;
  }
  int64_t valeur = 0;
  for (; i < texte.size() && EstChiffre(texte[i]); ++i) {
    valeur = valeur * 10 + (texte[i] - '0');
    // Clamping at each digit keeps the next multiplication far from 64-bit overflow. The limit is
    // 2147483648, one above INT32_MAX, so that "-2147483648" still reads exactly; the positive
    // case is brought down below.
    if (valeur > int64_t{INT32_MAX} + 1) valeur = int64_t{INT32_MAX} + 1;
  }
  if (negatif) valeur = -valeur;
  if (valeur > INT32_MAX) valeur = INT32_MAX;
  if (valeur < INT32_MIN) valeur = INT32_MIN;
  return static_cast<int32_t>(valeur);
}

// --- main window -> contest window --------------------------------------------

std::string CopyDataMessage::VersConcours(int32_t commande, std::string_view texte) {
  // The sign counts in the width: CWC_FIN gives "-1|", and the payload still starts at column 3.
  std::string tete = Formater("%02" PRId32 "|", commande);
  return tete + Libre(texte).substr(0, kTailleMax - tete.size());
}

std::optional<MessageConcours> CopyDataMessage::LireVersConcours(std::string_view texte) {
  if (texte.size() > kTailleMax) return std::nullopt;
  MessageConcours m;
  m.commande = LireNombre(texte, 0);
  if (texte.size() > 3) m.payload = std::string(texte.substr(3));
  return m;
}

std::string CopyDataMessage::TextePage(const PageConcours& page) {
  std::string t;
  t += page.ouverture;
  t += page.nePasOuvrir ? 'X' : ' ';
  t += page.url;
  t += '|';
  t += page.navigateur;
  return t;
}

std::optional<PageConcours> CopyDataMessage::LirePage(std::string_view payload) {
  if (payload.size() < 2) return std::nullopt;
  PageConcours p;
  p.ouverture = payload[0];
  p.nePasOuvrir = payload[1] == 'X';
  std::string_view reste = payload.substr(2);
  // With "eXa|b|nav", the rest is "a|b|nav": the address becomes "a|b" and the browser "nav".
  size_t barre = reste.rfind('|');
  if (barre == std::string_view::npos) {
    // Without a separator the whole rest is taken as the browser name and the address stays empty.
    p.navigateur = std::string(reste);
  } else {
    p.url = std::string(reste.substr(0, barre));
    p.navigateur = std::string(reste.substr(barre + 1));
  }
  return p;
}

std::string CopyDataMessage::TexteOptions(const OptionsConcours& o) {
  std::string t;
  // A mode outside 0 to 2 is written as 0, so it stays one digit and the following columns hold.
  // Mode 2, daily, no priority and 15 give "21015".
  t += static_cast<char>('0' + (o.modeQS >= 0 && o.modeQS <= 2 ? o.modeQS : 0));
  t += o.journalier ? '1' : '0';
  t += o.prio ? '1' : '0';
  t += std::to_string(o.qsSemiAuto);
  return t;
}

OptionsConcours CopyDataMessage::LireOptions(std::string_view payload) {
  OptionsConcours o;
  if (payload.size() > 0) o.modeQS = payload[0] == '0' ? 0 : (payload[0] == '2' ? 2 : 1);
  if (payload.size() > 1) o.journalier = payload[1] != '0';
  if (payload.size() > 2) o.prio = payload[2] != '0';
  // Needs no length test: LireNombre returns 0 when column 3 is beyond the end.
  o.qsSemiAuto = LireNombre(payload, 3);
  return o;
}

std::string CopyDataMessage::TexteTextes(std::string_view reponses, std::string_view lots) {
  std::string t(reponses);
  t += "||";
  t += lots;
  return t;
}

std::pair<std::string, std::string> CopyDataMessage::LireTextes(std::string_view payload) {
  size_t sep = payload.find("||");
  if (sep == std::string_view::npos) return {std::string(payload), {}};
  return {std::string(payload.substr(0, sep)), std::string(payload.substr(sep + 2))};
}

std::string CopyDataMessage::TexteInfosSuppl(const CDonneesLogin& login) {
  std::string t;
  for (const auto& [nom, valeur] : login.m_infosSuppl) {
    std::string paire = nom + "#" + valeur + "~";
    // Skips the pair and goes on: with 1000 bytes used, a 30-byte pair is left out but a later
    // 20-byte one still fits.
    if (t.size() + paire.size() > kChamp11Max) continue;  // never half a pair
    t += paire;
  }
  return t;
}

std::optional<std::vector<std::string>> CopyDataMessage::LignesLogin(const CDonneesLogin& login,
                                                                     int32_t etat, bool automatise) {
  if (!IdLoginValide(login.m_id)) {
    g_config.Log(14, "login %" PRId32 " : identifiant trop long, non transmis", login.m_id);
    return std::nullopt;
  }
  std::vector<std::string> lignes;
  // The header is 8 + 1 + 12 + 1 = 22 bytes, the column where LireLigneLogin takes the text.
  // LirePremiereLigne cuts at the "||", which also drops the final backslash.
  lignes.push_back(Formater("%08" PRId32 "|%012" PRId32 "|%s%s||\\", login.m_id, etat,
                            automatise ? "#" : "", login.m_login.c_str()));
  const std::string bloc = login.m_nom + " " + login.m_prenom + "\r\n" + login.m_adresse + "\r\n" +
                           login.m_cp + " " + login.m_ville;
  // The position in this array is the field number sent, so reordering it changes what the
  // receiver stores.
  const std::string champs[11] = {login.m_nom,      login.m_prenom,  login.m_adresse,
                                  login.m_cp,       login.m_ville,   login.m_datenaiss,
                                  login.m_email,    login.m_telfixe, login.m_telport,
                                  bloc,             TexteInfosSuppl(login)};
  for (int n = 1; n <= 11; ++n) {
    // Eleven zeros and one digit fill the twelve columns; 10 and 11 take thirteen, which pushes
    // their "|" to column 22, where LireChampLogin removes it.
    std::string ligne = Formater("%08" PRId32 "|00000000000%d|", login.m_id, n);
    ligne += champs[n - 1];
    // The cut counts the header, so a value of fields 1 to 9 keeps at most 7978 bytes.
    lignes.push_back(Libre(ligne));
  }
  return lignes;
}

std::optional<LigneLoginLue> CopyDataMessage::LireLigneLogin(std::string_view payload) {
  if (payload.size() < 9 || payload[8] != '|') return std::nullopt;
  for (size_t i = 0; i < 8; ++i)
    if (!EstChiffre(payload[i])) return std::nullopt;
  LigneLoginLue l;
  l.id = LireNombre(payload, 0);
  l.valeur = LireNombre(payload, 9);
  if (payload.size() > 22) l.texte = std::string(payload.substr(22));
  return l;
}

PremiereLigneLogin CopyDataMessage::LirePremiereLigne(std::string_view texte) {
  PremiereLigneLogin p;
  size_t sep = texte.find("||");
  if (sep != std::string_view::npos) texte = texte.substr(0, sep);
  if (!texte.empty() && texte[0] == '#') {
    p.automatise = true;
    texte.remove_prefix(1);
  }
  p.nom = std::string(texte);
  return p;
}

std::string CopyDataMessage::LireChampLogin(int32_t numero, std::string_view texte) {
  if (numero >= 10 && !texte.empty() && texte[0] == '|') texte.remove_prefix(1);
  return std::string(texte);
}

// --- contest window and quickbar -> main window --------------------------------

std::string CopyDataMessage::VersPrincipale(int32_t commande, int32_t cle, std::string_view texte) {
  // 2 + 1 + 12 + 1 = 16 bytes of header. The key is padded with blanks, which LireNombre skips,
  // and any 32-bit value fits, sign included.
  std::string tete = Formater("%02" PRId32 "|%12" PRId32 "|", commande, cle);
  return tete + Libre(texte).substr(0, kTailleMax - tete.size());
}

std::string CopyDataMessage::LancementQuickbar(int32_t source, int32_t ident, bool sansFenetre) {
  // The last digit lands at column 25, read as c; the "l" of "launch" ends the number.
  return Formater("%02d|%12" PRId32 "|%08" PRId32 "|%dlaunch", static_cast<int>(MWC_LANCER), source,
                  ident, sansFenetre ? 1 : 0);
}

std::string CopyDataMessage::CookiesFlashQuickbar() {
  // Sent without the contest-window switch, so its digit is 1.
  return Formater("%02d|%12d|%08d|%dlaunch", static_cast<int>(MWC_COOKIES_FLASH), 0, 0, 1);
}

std::optional<MessagePrincipale> CopyDataMessage::LireVersPrincipale(std::string_view texte) {
  if (texte.size() > kTailleMax) return std::nullopt;
  MessagePrincipale m;
  m.commande = LireNombre(texte, 0);
  m.a = LireNombre(texte, 3);
  // b and c are read whatever the command, from the same bytes as the payload; for free text such
  // as notes they carry no meaning.
  m.b = LireNombre(texte, 16);
  m.c = LireNombre(texte, 25);
  if (texte.size() > 16) m.payload = std::string(texte.substr(16));
  return m;
}

std::optional<std::string> CopyDataMessage::TexteStatutLogin(int32_t id, int32_t etat) {
  if (!IdLoginValide(id)) {
    g_config.Log(14, "login %" PRId32 " : identifiant trop long, statut non transmis", id);
    return std::nullopt;
  }
  return Formater("%08" PRId32 "|%012" PRId32, id, etat);
}

std::optional<std::pair<int32_t, int32_t>> CopyDataMessage::LireStatutLogin(std::string_view payload) {
  if (payload.size() < 10 || payload[8] != '|') return std::nullopt;
  for (size_t i = 0; i < 8; ++i)
    if (!EstChiffre(payload[i])) return std::nullopt;
  // The state: an optional sign then digits, nothing else.
  size_t i = 9;
  if (payload[i] == '-' || payload[i] == '+') ++i;
  // A sign alone is refused, where LireNombre would have returned 0 and passed for a real state.
  if (i >= payload.size()) return std::nullopt;
  for (; i < payload.size(); ++i)
    if (!EstChiffre(payload[i])) return std::nullopt;
  return std::make_pair(LireNombre(payload, 0), LireNombre(payload, 9));
}

std::string CopyDataMessage::TexteDrapeaux(const DrapeauxRetour& d) {
  std::string t;
  // qsSite is written only together with qs; set alone, it is lost on the way.
  if (d.qs) t += d.qsSite ? 'q' : 'Q';
  if (d.journalier) t += 'J';
  if (d.prio) t += 'P';
  return t;
}

DrapeauxRetour CopyDataMessage::LireDrapeaux(std::string_view payload) {
  DrapeauxRetour d;
  d.qsSite = payload.find('q') != std::string_view::npos;
  // A "q" implies qs, since the sender writes one letter for both flags.
  d.qs = d.qsSite || payload.find('Q') != std::string_view::npos;
  d.journalier = payload.find('J') != std::string_view::npos;
  d.prio = payload.find('P') != std::string_view::npos;
  return d;
}

std::vector<std::string> CopyDataMessage::MessagesRetour(const RetourConcours& r) {
  std::vector<std::string> messages;
  messages.push_back(VersPrincipale(MWC_DEBUT, r.cle, ""));
  for (const auto& [id, etat] : r.etats) {
    // An id that does not fit drops its own message; the remaining states still go out.
    if (auto t = TexteStatutLogin(id, etat)) messages.push_back(VersPrincipale(MWC_STATUT_LOGIN, r.cle, *t));
  }
  if (r.notesSite) {
    // This limit equals kTexteLibreMax, so notes accepted here pass through VersPrincipale uncut.
    // Notes that are present but empty are still sent.
    if (r.notesSite->size() <= kNotesSiteMax)
      messages.push_back(VersPrincipale(MWC_NOTES_SITE, r.cle, *r.notesSite));
    else
      g_config.Log(14, "notes du site trop longues (%zu caract\xE8res), non transmises", r.notesSite->size());
  }
  // Must stay last, as it closes the return begun by MWC_DEBUT; the flags go along whatever the
  // verdict, as an empty payload when none is set.
  messages.push_back(VersPrincipale(r.verdict, r.cle, TexteDrapeaux(r.drapeaux)));
  return messages;
}
