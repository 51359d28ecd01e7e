#include "options/OptLoginModele.h"

#include <algorithm>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"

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
  s.m_bDesactive = (l.m_flags & LOGIN_ACTIF) == 0;
  s.m_bAutomatise = (l.m_flags & LOGIN_AUTOMATISE) != 0;
  s.m_bDesactiveFB = (l.m_flags & LOGIN_DESACTIVE_FB) != 0;
  s.m_bDesactiveTW = (l.m_flags & LOGIN_DESACTIVE_TW) != 0;
  return s;
}

int32_t CSaisieLogin::Flags() const {
  return (m_bDesactive ? 0 : LOGIN_ACTIF) | (m_bAutomatise ? LOGIN_AUTOMATISE : 0) |
         (m_bDesactiveFB ? LOGIN_DESACTIVE_FB : 0) | (m_bDesactiveTW ? LOGIN_DESACTIVE_TW : 0);
}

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
  ligne.textes = {l.m_login, (l.m_flags & LOGIN_ACTIF) ? "" : "X", (l.m_flags & LOGIN_AUTOMATISE) ? "X" : "",
                  (l.m_flags & LOGIN_DESACTIVE_FB) ? "non" : "oui", (l.m_flags & LOGIN_DESACTIVE_TW) ? "non" : "oui"};
  return ligne;
}

COptLoginModele::COptLoginModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Logins, pConcList, pConfig), m_nblogmax(pConfig->m_nblogmax) {}

void COptLoginModele::Ecrire() { m_pConfig->m_nblogmax = m_nblogmax; }

std::vector<CLigneLogin> COptLoginModele::Lignes() const {
  std::vector<CLigneLogin> lignes;
  if (!m_pConcList) return lignes;
  // The base's map, not every id up to the next one: a hostile file may set that far away.
  for (const auto& [id, login] : m_pConcList->GetLogins()) lignes.push_back(LigneLogin(login));
  std::vector<std::pair<std::string, size_t>> cles;
  for (size_t i = 0; i < lignes.size(); ++i) cles.emplace_back(ToLowerCp1252(lignes[i].textes[0]), i);
  std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                        [](char x, char y) {
                                          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                        });
  });
  std::vector<CLigneLogin> triees;
  triees.reserve(lignes.size());
  for (const auto& [cle, i] : cles) triees.push_back(std::move(lignes[i]));
  return triees;
}

bool COptLoginModele::PeutSupprimer() const { return m_pConcList && m_pConcList->GetNbLogins() > 1; }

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
    if (login.m_infosSuppl.size() != avant) m_pConcList->UpdateLogin(login);
  }
}

int32_t COptLoginModele::BornerNbLogmax(int64_t saisi) const {
  const int64_t nbLogins = m_pConcList ? m_pConcList->GetNbLogins() : 0;
  int64_t n = saisi <= 0 ? 1 : saisi;
  if (n > nbLogins) n = nbLogins;
  return static_cast<int32_t>(n);
}
