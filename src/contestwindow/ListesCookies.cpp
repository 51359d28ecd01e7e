/*
 * Loads and stores the keep and delete lists, opening their keys on first use. Loading and saving
 * both walk kSousCles in step with a two-entry array of lists, so the two orders must match.
 * m_inconnus is emptied by a load and is not stored.
 */
#include "contestwindow/ListesCookies.h"

#include "app/AppTexts.h"
#include "platform/KeyStore.h"

namespace {

const char* const kSousCles[] = {"Conserver\\", "Supprimer\\"};

bool EstNombre(const std::string& s) {
  // Nine digits at most keep std::stoul within range when SauverListesCookies converts the name.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string CListesCookies::CleRacine() { return "Software\\" + g_nomAppli + "\\CookiesManager\\"; }

bool CListesCookies::OuvrirCleCookies() {
  m_cle.clear();
  const std::string racine = CleRacine();
  if (!m_store.CreateKey(racine)) return false;
  for (const char* sous : kSousCles)
    if (!m_store.CreateKey(racine + sous)) return false;
  // Set only once all three keys exist, since a non-empty m_cle makes loading and saving skip the
  // opening.
  m_cle = racine;
  return true;
}

bool CListesCookies::ChargerListesCookies() {
  m_conserver.clear();
  m_supprimer.clear();
  m_inconnus.clear();
  if (m_cle.empty() && !OuvrirCleCookies()) return false;
  std::vector<std::string>* listes[] = {&m_conserver, &m_supprimer};
  for (int l = 0; l < 2; ++l) {
    const std::string cle = m_cle + kSousCles[l];
    if (!m_store.KeyExists(cle)) return false;
    for (long i = 0;; ++i) {
      const auto valeur = m_store.GetValue(cle, std::to_string(i));
      if (!valeur) break;
      // An empty value is skipped without ending the read, so the entries after it move down one
      // place in the list.
      if (!valeur->empty()) listes[l]->push_back(*valeur);
    }
  }
  return true;
}

bool CListesCookies::SauverListesCookies() {
  if (m_cle.empty() && !OuvrirCleCookies()) return false;
  const std::vector<std::string>* listes[] = {&m_conserver, &m_supprimer};
  for (int l = 0; l < 2; ++l) {
    const std::string cle = m_cle + kSousCles[l];
    if (!m_store.CreateKey(cle)) return false;
    const std::vector<std::string>& liste = *listes[l];
    // Writing comes before trimming: three entries saved over five rewrite "0" to "2", then "3"
    // and "4" are deleted.
    for (size_t i = 0; i < liste.size(); ++i)
      if (!m_store.SetValue(cle, std::to_string(i), liste[i])) return false;
    // Every numbered value past the end goes, however long the list stored before was.
    for (const std::string& nom : m_store.ValueNames(cle))
      if (EstNombre(nom) && std::stoul(nom) >= liste.size()) m_store.DeleteValue(cle, nom);
  }
  return m_store.Save();
}
