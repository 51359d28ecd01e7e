#pragma once
// The identities ("logins") of a contest window as plain data: one row per login, kept in
// name order, with its status and answer texts as the list shows them, the state each
// login had when received or last double-clicked, and the login's data strings.
// The window's list control draws these rows; every rule lives here.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace statut {
// Status texts of the list (cp1252).
inline const std::string kLibre;
inline const std::string kAJoue = "a jou\xE9";
inline const std::string kAutomatise = "automatis\xE9";
inline const std::string kIgnore = "ignor\xE9";
inline const std::string kIgnoreAjd = "ignor\xE9 (ajd)";
inline const std::string kDesactive = "d\xE9sactiv\xE9";
}  // namespace statut

// Strings of a login: 0 name, 1 surname, 2 first name, 3 street, 4 postcode, 5 town,
// 6 birth date, 7 e-mail, 8 landline, 9 mobile, 10 postal block, 11 extra fields.
using InfosLogin = std::array<std::string, 12>;

struct LigneLogin {
  int32_t id = 0;
  std::string nom;
  std::string statut;
  std::string reponse;
};

class CModeleLogins {
 public:
  // The answer column (tie-breaker question) and the daily flag, as the options command gives them.
  void SetQS(bool bQS) { m_bQS = bQS; }
  void SetJournalier(bool bJournalier) { m_bJournalier = bJournalier; }
  bool QS() const { return m_bQS; }
  bool Journalier() const { return m_bJournalier; }

  // Empties the rows and the data, before the announced logins arrive.
  void Vider();

  // True once the login's first line arrived.
  bool Connu(int32_t id) const { return m_infos.count(id) != 0; }
  // The login's first line, decoded: its row, its state, its data with the name.
  void AjouterLogin(int32_t id, int32_t etat, const std::string& nom, bool automatise);
  // A later line: data string n (0 to 11) of a known login; other numbers are ignored.
  void SetInfo(int32_t id, int32_t n, const std::string& texte);

  const std::vector<LigneLogin>& Lignes() const { return m_lignes; }
  int NbLignes() const { return static_cast<int>(m_lignes.size()); }
  const LigneLogin& Ligne(int row) const { return m_lignes.at(row); }
  // The row of a login id, -1 when none.
  int RangDe(int32_t id) const;
  const InfosLogin* Infos(int32_t id) const;
  std::optional<int32_t> EtatMemorise(int32_t id) const;

  // The double click (or space) on a row: the stored state moves on in its cycle
  // (played -> ignored, or disabled for a daily contest -> ... -> free -> played) and the
  // row's texts follow. Returns the new state; nothing when the row or its state is unknown.
  std::optional<int32_t> ChangerEtat(int row);

  // Writes a row's answer cell (the cell editor, a proposal, the progression).
  void SetReponse(int row, const std::string& reponse);
  void SetStatut(int row, const std::string& statut);

  // The state sent back for a row: "a joué" the answer read as a number, "automatisé" 0,
  // "désactivé" -3, the ignored texts -2, anything else -1 (free).
  int32_t EtatRetour(int row) const;
  // Rows of an empty status.
  int NbLibres() const;

  // Bulk commands of the general menu. Free rows get a status (answers kept).
  void MarquerLibres(const std::string& statut);
  // Rows of `statut` become free; their answer is emptied unless it is "-".
  void LibererStatut(const std::string& statut);
  // The answer column switched on or off: every answer cell rewritten from its status.
  void ReecrireReponsesQS();
  // True when some row has a non-empty answer cell.
  bool ADesReponses() const;

  // "ignoré" or "ignoré (ajd)" for a daily contest.
  const std::string& TexteIgnore() const { return m_bJournalier ? statut::kIgnoreAjd : statut::kIgnore; }

 private:
  bool m_bQS = false;
  bool m_bJournalier = false;
  std::vector<LigneLogin> m_lignes;
  std::map<int32_t, int32_t> m_etats;
  std::map<int32_t, InfosLogin> m_infos;
};

// Lower than, for the list's name order: case-insensitive over cp1252 letters.
bool NomAvant(const std::string& a, const std::string& b);
