/*
 * Checks and converts what is typed for an identity, and carries out the page's changes on the
 * contest list. CSaisieLogin stands between stored identities and the entry form: De fills it,
 * ChampIncorrect checks it, and Vers writes it back. COptLoginModele adds, edits and deletes in
 * the base immediately, whereas the number of identities shown waits in m_nblogmax until Ecrire. A
 * null contest list is tolerated: there is then nothing to list or change.
 */
#include "options/OptLoginModele.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"

namespace {

// An empty text is refused explicitly, since all_of is true for it.
bool Chiffres(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Four or five digits (France and Belgium, Switzerland, Luxembourg).
bool CodePostalCorrect(std::string_view cp) { return Chiffres(cp) && (cp.size() == 4 || cp.size() == 5); }

// One "@" with something before it, a domain with a dot inside it, no blank.
bool EmailCorrect(std::string_view e) {
  const size_t a = e.find('@');
  if (a == std::string_view::npos || a == 0 || e.find('@', a + 1) != std::string_view::npos) return false;
  if (e.find_first_of(" \t,;") != std::string_view::npos) return false;
  const std::string_view domaine = e.substr(a + 1);
  const size_t point = domaine.rfind('.');
  // The last dot needs a character on each side: "domaine.fr" has it at index 7 of 10 characters
  // and passes, while ".fr" and "domaine." fail.
  return point != std::string_view::npos && point > 0 && point + 1 < domaine.size() && domaine.find("..") == std::string_view::npos;
}

// "JJ/MM/AAAA", a day the calendar has, from 1900 on.
bool DateCorrecte(std::string_view d) {
  // The length is tested first, so the fixed positions read here and below exist.
  if (d.size() != 10 || d[2] != '/' || d[5] != '/') return false;
  // With four digits assured for the year, stoi below cannot throw, and the digit arithmetic
  // holds.
  if (!Chiffres(d.substr(0, 2)) || !Chiffres(d.substr(3, 2)) || !Chiffres(d.substr(6, 4))) return false;
  const int jour = (d[0] - '0') * 10 + (d[1] - '0');
  const int mois = (d[3] - '0') * 10 + (d[4] - '0');
  const int annee = std::stoi(std::string(d.substr(6, 4)));
  if (annee < 1900 || mois < 1 || mois > 12 || jour < 1) return false;
  static const int kJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year because 400 divides it and 1900 is not, so 29/02/2000 passes and
  // 29/02/1900 is refused.
  const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
  return jour <= kJours[mois - 1] + (mois == 2 && bissextile ? 1 : 0);
}

}  // namespace

// Returns the first wrong field in the order postal code, e-mail, birth date, and fills message,
// which may be null, only on a refusal. Empty fields are accepted.
CSaisieLogin::Champ CSaisieLogin::ChampIncorrect(std::string* message) const {
  const auto refus = [&](Champ c, const char* texte) {
    if (message) *message = texte;
    return c;
  };
  // Blanks at the ends are ignored for the check only; Vers copies the members untrimmed.
  const std::string_view cp = SansBlancsAuxBouts(m_cp), email = SansBlancsAuxBouts(m_email),
                    date = SansBlancsAuxBouts(m_datenaiss);
  if (!cp.empty() && !CodePostalCorrect(cp))
    return refus(Champ::CodePostal, "Le code postal s'\xE9" "crit en chiffres (5 chiffres en France).");
  if (!email.empty() && !EmailCorrect(email))
    return refus(Champ::Email, "L'adresse e-mail est incorrecte :\r\nelle s'\xE9" "crit nom@domaine.fr.");
  if (!date.empty() && !DateCorrecte(date))
    return refus(Champ::DateNaissance,
                 "La date de naissance est incorrecte :\r\nelle s'\xE9" "crit JJ/MM/AAAA (par exemple 07/03/1985)\r\n"
                 "et doit exister au calendrier.");
  return Champ::Aucun;
}

CSaisieLogin CSaisieLogin::De(const CDonneesLogin& l) {
  CSaisieLogin s;
  s.m_login = l.m_login;
  s.m_adresse = l.m_adresse;
  s.m_cp = l.m_cp;
  s.m_ville = l.m_ville;
  s.m_email = l.m_email;
  s.m_telfixe = l.m_telfixe;
  s.m_telport = l.m_telport;
  s.m_datenaiss = l.m_datenaiss;
  s.m_nom = l.m_nom;
  s.m_prenom = l.m_prenom;
  // This bit is the reverse of its box, unlike the three that follow; Flags inverts it again.
  s.m_bDesactive = (l.m_flags & LOGIN_ACTIF) == 0;
  s.m_bAutomatise = (l.m_flags & LOGIN_AUTOMATISE) != 0;
  s.m_bDesactiveFB = (l.m_flags & LOGIN_DESACTIVE_FB) != 0;
  s.m_bDesactiveTW = (l.m_flags & LOGIN_DESACTIVE_TW) != 0;
  return s;
}

// Rebuilds the whole value from the four boxes, so a further flag must be handled both here and in
// De to survive an edit.
int32_t CSaisieLogin::Flags() const {
  return (m_bDesactive ? 0 : LOGIN_ACTIF) | (m_bAutomatise ? LOGIN_AUTOMATISE : 0) |
         (m_bDesactiveFB ? LOGIN_DESACTIVE_FB : 0) | (m_bDesactiveTW ? LOGIN_DESACTIVE_TW : 0);
}

// Leaves m_id and m_infosSuppl alone; Ajouter and Modifier take care of those.
void CSaisieLogin::Vers(CDonneesLogin& l) const {
  l.m_login = m_login;
  l.m_adresse = m_adresse;
  l.m_cp = m_cp;
  l.m_ville = m_ville;
  l.m_email = m_email;
  l.m_telfixe = m_telfixe;
  l.m_telport = m_telport;
  l.m_datenaiss = m_datenaiss;
  l.m_nom = m_nom;
  l.m_prenom = m_prenom;
  l.m_flags = Flags();
}

CLigneLogin LigneLogin(const CDonneesLogin& l) {
  CLigneLogin ligne;
  ligne.id = l.m_id;
  // The order must match the dialog's columns. The last two bits mean disabled, so a set bit reads
  // "non".
  ligne.textes = {l.m_login, (l.m_flags & LOGIN_ACTIF) ? "" : "X", (l.m_flags & LOGIN_AUTOMATISE) ? "X" : "",
                  (l.m_flags & LOGIN_DESACTIVE_FB) ? "non" : "oui", (l.m_flags & LOGIN_DESACTIVE_TW) ? "non" : "oui"};
  return ligne;
}

COptLoginModele::COptLoginModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Logins, pConcList, pConfig),
      // Below 1 is saved as every identity: the page shows what "Valider" would save.
      m_nblogmax(pConfig->m_nblogmax < 1 ? kTousLesLogins : pConfig->m_nblogmax) {}

// Below 1 the contest window would show no identity at all: every identity is shown instead.
void COptLoginModele::Ecrire() { m_pConfig->m_nblogmax = m_nblogmax < 1 ? kTousLesLogins : m_nblogmax; }

void COptLoginModele::ApresAjout(int32_t nbAvant) {
  if (!m_pConcList) return;
  // "All of them" (the number was the count, or none could be shown) follows the new count.
  if (m_nblogmax < 1 || m_nblogmax == nbAvant || nbAvant == 0) m_nblogmax = m_pConcList->GetNbLogins();
}

std::vector<CLigneLogin> COptLoginModele::Lignes() const {
  std::vector<CLigneLogin> lignes;
  if (!m_pConcList) return lignes;
  // The base's map, not every id up to the next one: a hostile file may set that far away.
  for (const auto& [id, login] : m_pConcList->GetLogins()) lignes.push_back(LigneLogin(login));
  // Each lowercased name is computed once and paired with its row's index, so the sort moves small
  // pairs and not whole rows.
  std::vector<std::pair<std::string, size_t>> cles;
  for (size_t i = 0; i < lignes.size(); ++i) cles.emplace_back(ToLowerCp1252(lignes[i].textes[0]), i);
  // Only names are compared, and the stable sort keeps "Anna" and "anna" in the order of the
  // base's map.
  std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                        [](char x, char y) {
                                          // Where char is signed, \xE9 would be negative and sort
                                          // before "a"; the cast puts it after "z".
                                          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                        });
  });
  std::vector<CLigneLogin> triees;
  triees.reserve(lignes.size());
  for (const auto& [cle, i] : cles) triees.push_back(std::move(lignes[i]));
  return triees;
}

// One identity must remain, so with a single one deletion is refused.
bool COptLoginModele::PeutSupprimer() const { return m_pConcList && m_pConcList->GetNbLogins() > 1; }

// Returns the new identity's id, or 0 on failure, which the dialog tests as false.
int32_t COptLoginModele::Ajouter(const CSaisieLogin& saisie, const std::map<std::string, std::string>& infosSuppl) {
  if (!m_pConcList) return 0;
  CDonneesLogin login;
  login.m_id = m_pConcList->GetIdLoginSuivant();
  saisie.Vers(login);
  login.m_infosSuppl = infosSuppl;
  return m_pConcList->AddLogin(login) ? login.m_id : 0;
}

bool COptLoginModele::Modifier(int32_t id, const CSaisieLogin& saisie,
                               const std::map<std::string, std::string>& infosSuppl) {
  if (!m_pConcList || !m_pConcList->ExistsLogin(id)) return false;
  // Starts from the stored identity so that what the form does not hold, such as the id, is kept
  // for UpdateLogin.
  CDonneesLogin login = m_pConcList->GetLogin(id);
  saisie.Vers(login);
  login.m_infosSuppl = infosSuppl;
  return m_pConcList->UpdateLogin(login);
}

bool COptLoginModele::Supprimer(int32_t id) {
  if (!PeutSupprimer()) return false;
  return m_pConcList->DeleteLogin(id);
}

void COptLoginModele::NettoyerInfosSuppl() {
  if (!m_pConcList) return;
  const std::vector<std::string>& noms = m_pConcList->m_infosSuppl;
  for (int32_t id : m_pConcList->GetIdsLogins()) {
    CDonneesLogin login = m_pConcList->GetLogin(id);
    const size_t avant = login.m_infosSuppl.size();
    std::erase_if(login.m_infosSuppl,
                  [&](const auto& entree) { return std::find(noms.begin(), noms.end(), entree.first) == noms.end(); });
    // Identities that lost nothing are not written again.
    if (login.m_infosSuppl.size() != avant) m_pConcList->UpdateLogin(login);
  }
}

// Keeps the number between 1 and the count of identities: with five, 0 becomes 1 and 12 becomes 5.
int32_t COptLoginModele::BornerNbLogmax(int64_t saisi) const {
  const int64_t nbLogins = m_pConcList ? m_pConcList->GetNbLogins() : 0;
  // No identity to bound to: whatever is typed, every identity (the ones to come) shows.
  if (nbLogins < 1) return kTousLesLogins;
  int64_t n = saisi <= 0 ? 1 : saisi;
  if (n > nbLogins) n = nbLogins;
  return static_cast<int32_t>(n);
}
