/*
 * Keeps a map from integer handles to registered windows and delivers texts by calling their
 * receivers directly. Sending by title first resolves the title to handles, then goes through the
 * send by handle, where the thread check and the lookup are made. Receivers and windows are held
 * as plain pointers, so an entry must be withdrawn before its objects die.
 */
#include "ui/RepertoireFenetres.h"

#include <wx/thread.h>

#include <algorithm>

#include "app/Config.h"

namespace {

// ASCII letters only: accented cp1252 letters must match exactly, whatever the locale.
char Minuscule(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A send from another thread is logged and refused, not queued for later.
bool SurFilGraphique() {
  if (wxIsMainThread()) return true;
  g_config.Log(13, "message entre fen\xEAtres hors du fil graphique : non remis");
  return false;
}

// Built on first use, so it can be set during static initialisation.
FabriqueFenetreConcours& Fabrique() {
  static FabriqueFenetreConcours fabrique;
  return fabrique;
}

}  // namespace

CRepertoireFenetres& CRepertoireFenetres::Instance() {
  static CRepertoireFenetres repertoire;
  return repertoire;
}

int CRepertoireFenetres::Enregistrer(IRecepteurMessages* recepteur, Titre titre,
                                     wxTopLevelWindow* fenetre, bool principale) {
  // Handles only grow and are not reused, so an old one cannot reach a newer window, and the map's
  // order is the order of registration.
  int handle = m_prochain++;
  m_entrees[handle] = Entree{recepteur, std::move(titre), fenetre, principale};
  return handle;
}

void CRepertoireFenetres::Retirer(int handle) { m_entrees.erase(handle); }

bool CRepertoireFenetres::Existe(int handle) const { return m_entrees.count(handle) != 0; }

void CRepertoireFenetres::ToutRetirer() { m_entrees.clear(); }

std::optional<int> CRepertoireFenetres::FenetrePrincipale() const {
  for (const auto& [handle, e] : m_entrees)
    if (e.principale) return handle;
  return std::nullopt;
}

std::string CRepertoireFenetres::TitreDe(int handle) const {
  auto it = m_entrees.find(handle);
  if (it == m_entrees.end() || !it->second.titre) return {};
  return it->second.titre();
}

wxTopLevelWindow* CRepertoireFenetres::FenetreDe(int handle) const {
  auto it = m_entrees.find(handle);
  return it == m_entrees.end() ? nullptr : it->second.fenetre;
}

std::vector<int> CRepertoireFenetres::ParPrefixeTitre(std::string_view titre) const {
  // "Concours Paris 2024" is searched as "Concours Paris ", its first 15 characters.
  std::string_view prefixe = titre.substr(0, std::min<size_t>(titre.size(), 15));
  std::vector<int> trouves;
  // An empty prefix would match every window; it finds none instead.
  if (prefixe.empty()) return trouves;
  for (const auto& [handle, e] : m_entrees) {
    std::string t = e.titre ? e.titre() : std::string();
    if (t.size() < prefixe.size()) continue;
    bool egal = true;
    for (size_t i = 0; i < prefixe.size() && egal; ++i) egal = Minuscule(t[i]) == Minuscule(prefixe[i]);
    if (egal) trouves.push_back(handle);
  }
  return trouves;
}

bool CRepertoireFenetres::Envoyer(int handle, const std::string& texte) {
  if (!SurFilGraphique()) return false;
  auto it = m_entrees.find(handle);
  if (it == m_entrees.end() || !it->second.recepteur) return false;
  it->second.recepteur->RecevoirMessage(texte);
  return true;
}

size_t CRepertoireFenetres::Envoyer(int handle, const std::vector<std::string>& textes) {
  size_t n = 0;
  for (const auto& t : textes) {
    // The handle is looked up again for each text, because a receiver may withdraw its window
    // while handling the previous one.
    if (!Envoyer(handle, t)) break;
    ++n;
  }
  return n;
}

size_t CRepertoireFenetres::EnvoyerParTitre(std::string_view titre, const std::string& texte) {
  return EnvoyerParTitre(titre, std::vector<std::string>{texte});
}

size_t CRepertoireFenetres::EnvoyerParTitre(std::string_view titre,
                                            const std::vector<std::string>& textes) {
  size_t fenetres = 0;
  // The handles are collected before the first delivery, so receivers may add or remove entries
  // meanwhile. A window counts once it has received at least one text, even if the rest were not
  // delivered.
  for (int handle : ParPrefixeTitre(titre))
    if (Envoyer(handle, textes) > 0) ++fenetres;
  return fenetres;
}

void DefinirFabriqueFenetreConcours(FabriqueFenetreConcours fabrique) {
  Fabrique() = std::move(fabrique);
}

const FabriqueFenetreConcours& FabriqueFenetreConcoursActuelle() { return Fabrique(); }
