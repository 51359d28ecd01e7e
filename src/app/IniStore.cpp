#include "app/IniStore.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DataFolder.h"
#include "platform/FileIO.h"

CIniStore::Chargement CIniStore::Charger(const std::string& chemin) {
  Vider();
  std::string octets;
  switch (rivax::ReadFileBounded(rivax::FsPath(chemin), kTailleMax, octets)) {
    case rivax::ReadFileResult::Ok: break;
    case rivax::ReadFileResult::Missing:
    case rivax::ReadFileResult::CannotOpen: return Chargement::Absent;
    case rivax::ReadFileResult::Unreadable: return Chargement::Illisible;
  }
  if (octets.empty()) return Chargement::Vide;
  if (octets.find('\0') != std::string::npos) return Chargement::Illisible;
  DefinirTexte(std::move(octets));
  return Chargement::Ok;
}

void CIniStore::DefinirTexte(std::string texte) {
  // CR LF pairs are one line end, as a text-mode read gives them.
  std::string lu;
  lu.reserve(texte.size());
  for (size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') continue;
    lu += texte[i];
  }
  texte_ = std::move(lu);
  Indexer();
}

void CIniStore::Indexer() {
  sections_.clear();
  Section* courante = nullptr;
  bool ignorer = false;  // inside a repeated header: only the first block of a name counts
  size_t debut = 0;
  while (debut < texte_.size()) {
    size_t fin = texte_.find('\n', debut);
    if (fin == std::string::npos) fin = texte_.size();
    std::string_view ligne(texte_.data() + debut, fin - debut);
    std::string_view nue = ligne;
    while (!nue.empty() && (nue.back() == ' ' || nue.back() == '\t' || nue.back() == '\r')) nue.remove_suffix(1);
    if (nue.size() >= 2 && nue.front() == '[' && nue.back() == ']') {
      auto [it, nouvelle] = sections_.try_emplace(std::string(nue.substr(1, nue.size() - 2)));
      courante = &it->second;
      ignorer = !nouvelle;
    } else if (courante && !ignorer) {
      const size_t egal = ligne.find('=');
      if (egal != std::string_view::npos && egal > 0) {
        courante->cles.try_emplace(std::string(ligne.substr(0, egal)), debut + egal + 1, ligne.size() - egal - 1);
      }
    }
    debut = fin + 1;
  }
}

std::optional<std::string_view> CIniStore::Valeur(std::string_view section, std::string_view cle) const {
  const auto s = sections_.find(std::string(section));
  if (s == sections_.end()) return std::nullopt;
  const auto k = s->second.cles.find(std::string(cle));
  if (k == s->second.cles.end()) return std::nullopt;
  return std::string_view(texte_).substr(k->second.first, k->second.second);
}

void CIniStore::Vider() {
  texte_.clear();
  sections_.clear();
}

void CIniStore::AjouterSection(std::string_view section) {
  texte_ += "\n[";
  texte_ += Assainir(section);
  texte_ += "]\n";
}

void CIniStore::AjouterValeur(std::string_view cle, std::string_view valeur) {
  texte_ += Assainir(cle);
  texte_ += '=';
  texte_ += Assainir(valeur);
  texte_ += '\n';
}

std::string CIniStore::Assainir(std::string_view valeur) {
  std::string out(valeur);
  for (char& c : out) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  return out;
}

bool CIniStore::Ecrire(const std::string& chemin) const {
  std::string disque;
  disque.reserve(texte_.size() + texte_.size() / 16);
  for (char c : texte_) {
    if (c == '\n') disque += '\r';
    disque += c;
  }
  return rivax::ReplaceFileSafely(rivax::FsPath(chemin), disque, 0600);
}
