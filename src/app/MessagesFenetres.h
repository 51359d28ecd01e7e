#pragma once
// Text commands between the main window, the contest windows and the quickbar.
// One codec for both ends: what one side builds here, the other side reads here.
//
// Texts are cp1252 bytes. Layouts, columns counted from 0:
//   main window -> contest window   "%02ld|%s"          payload from column 3
//   contest window -> main window   "%02ld|%12ld|%s"    list key in 3-14, payload from 16
//   quickbar -> main window         "%02ld|%12ld|%08ld|%dlaunch"
// A receiver takes texts of at most 8191 bytes; a sender cuts its free text at 8000
// characters and the whole text at 8191 bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/Concours.h"

class CDonneesLogin;

// Sent by the main window to a contest window while launching a contest.
enum ContestWindowCommand : int32_t {
  CWC_FIN = -1,  // closes the sequence: the contest window shows then
  CWC_AFFICHER = 0,
  CWC_CLE = 1,
  CWC_SITE = 2,
  CWC_URL = 3,
  CWC_TEXTES = 4,
  CWC_DATES = 5,
  CWC_NB_LOGINS = 6,
  CWC_LOGIN = 7,
  CWC_OPTIONS = 8,
  CWC_NOTES_SITE = 9,
  CWC_INFOS_TLN = 10,
  CWC_ALERTE_IP = 11,
};

// Sent to the main window by a contest window (0 to 5) and by the quickbar (6, 7).
enum MainWindowCommand : int32_t {
  MWC_FERMER = 0,  // ends a return without verdict
  MWC_FAIT = 1,
  MWC_IGNORE = 2,
  MWC_STATUT_LOGIN = 3,
  MWC_DEBUT = 4,  // begins a return
  MWC_NOTES_SITE = 5,
  MWC_LANCER = 6,
  MWC_COOKIES_FLASH = 7,
};

// Login states travel both ways as the values of CConcours::m_etatsLogins
// (ETAT_LOGIN_LIBRE and the others, database/Concours.h).

// Flags of a return, as letters: "Q" or "q", "J", "P".
struct DrapeauxRetour {
  bool qs = false;          // tie-breaker question
  bool qsSite = false;      // "q": the user wants it for every contest of the site
  bool journalier = false;  // "J"
  bool prio = false;        // "P"
  bool operator==(const DrapeauxRetour&) const = default;
};

// A message read by the main window: four numbers read at fixed columns the way a
// decimal reader does (command at 0, a at 3, b at 16, c at 25; 0 when absent).
struct MessagePrincipale {
  int32_t commande = 0;
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  std::string payload;  // from column 16
};

// A message read by a contest window.
struct MessageConcours {
  int32_t commande = 0;
  std::string payload;  // from column 3
};

// Payload of CWC_URL.
struct PageConcours {
  char ouverture = 'e';
  bool nePasOuvrir = false;  // mark "X": the window does not open the page by itself
  std::string url;
  std::string navigateur;  // "(par défaut)" for the system's browser
  bool operator==(const PageConcours&) const = default;
};

// Payload of CWC_OPTIONS.
struct OptionsConcours {
  int modeQS = 0;  // 0 no tie-breaker, 1 with the histogram shown, 2 without
  bool journalier = false;
  bool prio = false;
  int32_t qsSemiAuto = 0;
  bool operator==(const OptionsConcours&) const = default;
};

// One CWC_LOGIN payload as read: id at column 0, value at column 9, text from 22.
// The value is the state on a login's first line and the field number on the others.
struct LigneLoginLue {
  int32_t id = 0;
  int32_t valeur = 0;
  std::string texte;
};

// The first line of a login once decoded.
struct PremiereLigneLogin {
  std::string nom;
  bool automatise = false;  // leading "#"
};

// One whole return of a contest window, built before anything is sent so that two
// windows' returns never mix and a late question cannot split one.
struct RetourConcours {
  int32_t cle = 0;  // list key of the contest
  std::vector<std::pair<int32_t, int32_t>> etats;  // login id, state, in list order
  std::optional<std::string> notesSite;  // only when the window edited them
  int32_t verdict = MWC_FERMER;          // MWC_FERMER, MWC_FAIT or MWC_IGNORE
  DrapeauxRetour drapeaux;
};

class CopyDataMessage {
 public:
  static constexpr size_t kTailleMax = 8191;     // longest text a receiver takes
  static constexpr size_t kTexteLibreMax = 8000;  // free text cut by a sender
  static constexpr size_t kNotesSiteMax = 8000;   // longest notes a return carries
  static constexpr size_t kChamp11Max = 1023;     // extra fields of a login line
  static constexpr int32_t kIdLoginMax = 99999999;  // eight columns

  // --- main window -> contest window ---------------------------------------
  static std::string VersConcours(int32_t commande, std::string_view texte);
  // nullopt when the text is longer than a receiver takes.
  static std::optional<MessageConcours> LireVersConcours(std::string_view texte);

  static std::string TextePage(const PageConcours& page);
  // The browser name follows the last "|", so a "|" inside the URL never names a program.
  static std::optional<PageConcours> LirePage(std::string_view payload);

  static std::string TexteOptions(const OptionsConcours& options);
  static OptionsConcours LireOptions(std::string_view payload);

  // Answers "||" prizes.
  static std::string TexteTextes(std::string_view reponses, std::string_view lots);
  static std::pair<std::string, std::string> LireTextes(std::string_view payload);

  // The twelve CWC_LOGIN payloads of a login; nullopt (and a log line) when its id does
  // not fit its eight columns. `automatise`: login and contest both automated.
  static std::optional<std::vector<std::string>> LignesLogin(const CDonneesLogin& login,
                                                             int32_t etat, bool automatise);
  // nullopt when the id column is not eight digits followed by "|".
  static std::optional<LigneLoginLue> LireLigneLogin(std::string_view payload);
  static PremiereLigneLogin LirePremiereLigne(std::string_view texte);
  // Field text of a field line: fields 10 and 11 take one column more, so their
  // text starts with the separator, which is dropped; a field's own "|" is kept.
  static std::string LireChampLogin(int32_t numero, std::string_view texte);
  // Field 11: "name#value~" for each extra field, leaving out pairs beyond 1023 characters.
  static std::string TexteInfosSuppl(const CDonneesLogin& login);

  // --- contest window and quickbar -> main window ---------------------------
  static std::string VersPrincipale(int32_t commande, int32_t cle, std::string_view texte);
  static std::string LancementQuickbar(int32_t source, int32_t ident, bool sansFenetre);
  static std::string CookiesFlashQuickbar();
  // nullopt when the text is longer than a receiver takes.
  static std::optional<MessagePrincipale> LireVersPrincipale(std::string_view texte);

  // MWC_STATUT_LOGIN payload "%08ld|%012ld"; nullopt (and a log line) for an id that
  // does not fit its columns.
  static std::optional<std::string> TexteStatutLogin(int32_t id, int32_t etat);
  // Login id and state of a MWC_STATUT_LOGIN payload; nullopt when the columns are not
  // where they belong, so a shifted line is never read as another state.
  static std::optional<std::pair<int32_t, int32_t>> LireStatutLogin(std::string_view payload);

  static std::string TexteDrapeaux(const DrapeauxRetour& d);
  static DrapeauxRetour LireDrapeaux(std::string_view payload);

  // The messages of a whole return, in order: MWC_DEBUT, the states, the notes when
  // edited, the closing command. Logins whose id does not fit, and notes longer than
  // kNotesSiteMax, are left out with a log line rather than cut.
  static std::vector<std::string> MessagesRetour(const RetourConcours& retour);

  // Decimal reader at a column: blanks skipped, a sign, digits; 0 without digits or
  // beyond the end. Saturates at the 32-bit range.
  static int32_t LireNombre(std::string_view texte, size_t colonne);
};
