// Site records of a base: found by the normalised form of their name.
#include "app/TextUtils.h"
#include "database/ConcList.h"

// Keeps the site records in a map keyed by the normalised name, so spellings that normalise alike
// share one record. Lookups, additions and removals all go through the same key, while the record
// holds the name as displayed. The walk over the sites keeps its position in the base itself, so
// one walk runs at a time, begun by GetPremierSite.
std::string CConcList::CleSite(const std::string& nom) { return PreparerTexte(nom, true); }

bool CConcList::AddSite(const std::string& nom) {
  if (ExistsSite(nom)) return false;
  CDonneesSite site(nom);
  return SetSite(site);
}

// Adds the record or overwrites the one under the same key. True means added; false covers both an
// update and a name whose key is empty, which stores nothing. The caller's name and notes are
// trimmed too.
bool CConcList::SetSite(CDonneesSite& site) {
  // Trimmed before keying: the key keeps some blanks the trim removes, and a record must
  // stay reachable by the name it holds.
  const std::string_view nom = SansBlancsAuxBouts(site.m_nom);
  const std::string cle = CleSite(std::string(nom));
  if (cle.empty()) return false;
  site.m_nom = std::string(nom);
  site.m_notes = std::string(SansBlancsAuxBouts(site.m_notes));
  // An existing entry is left untouched here, and its fields are then copied below.
  auto [it, insere] = m_sites.try_emplace(cle, site);
  if (insere) return true;
  CDonneesSite& s = it->second;
  s.m_nom = site.m_nom;
  s.m_notes = site.m_notes;
  s.m_bIgnorer = site.m_bIgnorer;
  s.m_bQS = site.m_bQS;
  s.m_bJournalier = site.m_bJournalier;
  s.m_bQuickform = site.m_bQuickform;
  s.m_bVerifIP = site.m_bVerifIP;
  s.m_navigateur = site.m_navigateur;
  s.m_loginsDesactives = site.m_loginsDesactives;
  return false;
}

bool CConcList::ExistsSite(const std::string& nom) const { return m_sites.count(CleSite(nom)) != 0; }

bool CConcList::SupprimerSite(const std::string& nom) { return m_sites.erase(CleSite(nom)) != 0; }

CDonneesSite CConcList::GetSite(const std::string& nom) const {
  auto it = m_sites.find(CleSite(nom));
  // An unknown name gives a fresh record that is not added to the base.
  return it == m_sites.end() ? CDonneesSite(nom) : it->second;
}

std::string CConcList::GetNomSite(const std::string& nom) const {
  auto it = m_sites.find(CleSite(nom));
  return it == m_sites.end() ? std::string() : it->second.m_nom;
}

bool CConcList::SetNomSite(const std::string& nom) {
  const std::string cle = CleSite(nom);
  if (cle.empty()) return false;
  // The new name is its own search key, so only a respelling with the same key succeeds and the
  // map needs no rekeying.
  auto it = m_sites.find(cle);
  if (it == m_sites.end()) return false;
  it->second.m_nom = nom;
  return true;
}

bool CConcList::HasNotesSite(const std::string& nom) const {
  auto it = m_sites.find(CleSite(nom));
  return it != m_sites.end() && !it->second.m_notes.empty();
}

std::string CConcList::GetNotesSites() const {
  std::string texte;
  for (const auto& [cle, site] : m_sites) {
    if (site.m_notes.empty()) continue;
    texte += "\xA4 ";
    texte += site.m_nom;
    texte += "\r\n----\r\n";
    texte += site.m_notes;
    texte += "\r\n\r\n";
  }
  return texte;
}

std::string CConcList::GetPremierSite() {
  if (m_sites.empty()) {
    m_parcoursSites = ParcoursSites::Fini;
    m_cleParcoursSites.clear();
    return {};
  }
  m_parcoursSites = ParcoursSites::SurCle;
  m_cleParcoursSites = m_sites.begin()->first;
  return m_sites.begin()->second.m_nom;
}

std::string CConcList::GetSiteSuivant() {
  // The position is kept as a key, not an iterator: records added or removed
  // during a walk cannot leave it dangling.
  if (m_parcoursSites != ParcoursSites::SurCle) return {};
  // Takes the first key after the last one returned, even if that one was erased: after "b" goes
  // from "a", "b", "c", the walk continues at "c".
  auto it = m_sites.upper_bound(m_cleParcoursSites);
  if (it == m_sites.end()) {
    m_parcoursSites = ParcoursSites::Fini;
    m_cleParcoursSites.clear();
    return {};
  }
  m_cleParcoursSites = it->first;
  return it->second.m_nom;
}
