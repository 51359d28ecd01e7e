#pragma once
// The "Logins" page: the identities of the current base, added, edited and deleted in the
// base at once (the sheet's "Annuler" does not undo them), and the one option of the page,
// the number of identities the contest window shows at once, written back by "Valider".
#include <array>
#include <map>
#include <string>
#include <vector>

#include "options/OptPage.h"

class CDonneesLogin;

// What the identity dialog edits: the ten texts and the four boxes. The flags of an
// identity are rebuilt from the boxes, so no other bit survives an edit.
struct CSaisieLogin {
  std::string m_login, m_adresse, m_cp, m_ville, m_email, m_telfixe, m_telport, m_datenaiss, m_nom, m_prenom;
  bool m_bDesactive = false;  // "totalement désactivé": LOGIN_ACTIF clear
  bool m_bAutomatise = false;
  bool m_bDesactiveFB = false;
  bool m_bDesactiveTW = false;

  static CSaisieLogin De(const CDonneesLogin& login);
  int32_t Flags() const;
  // The texts and the flags into `login` (its id and extra fields stay).
  void Vers(CDonneesLogin& login) const;
  // "Valider" is possible only with a login and a surname.
  bool Validable() const { return !m_login.empty() && !m_nom.empty(); }

  // The fields whose text their form refuses, in the order of the window.
  enum class Champ { Aucun, CodePostal, Email, DateNaissance };
  // The first field that does not hold what its form asks, and the message (cp1252) that
  // says so; Champ::Aucun when every field is empty or well formed.
  Champ ChampIncorrect(std::string* message = nullptr) const;
};

// One row of the list: the identity id and its five texts (login, "désact.", "autom.",
// "facebook", "Twitter").
struct CLigneLogin {
  int32_t id = 0;
  std::array<std::string, 5> textes;
};
CLigneLogin LigneLogin(const CDonneesLogin& login);

class COptLoginModele : public COptPage {
 public:
  COptLoginModele(CConcList* pConcList, CConfig* pConfig);

  int32_t m_nblogmax = 0;
  // The saved number that stands for every identity of the base.
  static constexpr int32_t kTousLesLogins = 99;

  void Ecrire() override;
  // After an identity was added to a base of `nbAvant` identities.
  void ApresAjout(int32_t nbAvant);

  // The rows of the base's identities, sorted on the login (letter case aside), then the id.
  std::vector<CLigneLogin> Lignes() const;
  // "supprimer" only while the base has more than one identity.
  bool PeutSupprimer() const;
  // A new identity under the base's next id; its id, or 0 when the base refused it.
  int32_t Ajouter(const CSaisieLogin& saisie, const std::map<std::string, std::string>& infosSuppl);
  // Stores the edited texts, flags and extra fields of identity `id`; false when it failed.
  bool Modifier(int32_t id, const CSaisieLogin& saisie, const std::map<std::string, std::string>& infosSuppl);
  // Deletes identity `id`, never the last one; false when nothing was deleted.
  bool Supprimer(int32_t id);
  // After the extra-field names changed: every identity loses the fields whose name is gone.
  void NettoyerInfosSuppl();
  // The number typed in the page: 0 becomes 1, more than the base's identities becomes
  // their number; on a base without identities it is every identity.
  int32_t BornerNbLogmax(int64_t saisi) const;
};
