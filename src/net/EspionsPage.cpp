/*
 * Counts a keyword in a page, turns the count into a state and remembers the state of each
 * watcher, so that only a change is reported.
 */
#include "net/EspionsPage.h"

#include <set>

int32_t CompterOccurrences(std::string_view page, std::string_view mot) {
  if (mot.empty()) return 0;
  int32_t n = 0;
  // The search resumes one character further on, so "aa" is found twice in "aaa".
  for (size_t p = page.find(mot); p != std::string_view::npos; p = page.find(mot, p + 1)) ++n;
  return n;
}

EtatEspion EvaluerEspion(const CEspion& e, bool ok, std::string_view page) {
  if (!ok || page.size() <= 10) return EtatEspion::Inaccessible;
  const int32_t n = CompterOccurrences(page, e.m_texte);
  const bool declenche = e.m_bTrouve ? n >= e.m_nFois : n < e.m_nFois;
  return declenche ? EtatEspion::Active : EtatEspion::Calme;
}

// Any edited setting gives another key, hence a fresh state.
std::string CSuiviEspions::Cle(const CEspion& e) {
  return e.m_nom + '\n' + e.m_url + '\n' + e.m_texte + '\n' + std::to_string(e.m_nFois) + (e.m_bTrouve ? "+" : "-");
}

bool CSuiviEspions::Changement(const CEspion& e, EtatEspion etat) {
  // emplace leaves a known state alone; a new watcher starts calm, so it reports a change at once
  // if it is active or its page is inaccessible.
  auto [it, nouveau] = m_etats.emplace(Cle(e), EtatEspion::Calme);
  const bool change = it->second != etat;
  it->second = etat;
  return change;
}

void CSuiviEspions::Oublier(const std::vector<CEspion>& espions) {
  std::set<std::string> cles;
  for (const CEspion& e : espions) cles.insert(Cle(e));
  for (auto it = m_etats.begin(); it != m_etats.end();) it = cles.count(it->first) ? std::next(it) : m_etats.erase(it);
}
