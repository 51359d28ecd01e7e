#include "app/IniStore.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DataFolder.h"
#include "platform/FileIO.h"

namespace {

// Bytes that no settings text holds: the C0 controls but tab, and CR (line ends, CR LF or
// a lone CR left by an editor). NUL is one of them.
bool EstControle(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 && c != '\t' && c != '\r';
}

}  // namespace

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
  DefinirTexte(std::move(octets));
  return lignesEcartees_ > 0 ? Chargement::Endommage : Chargement::Ok;
}

void CIniStore::DefinirTexte(std::string texte) {
  // An end-of-file mark left by old editors, or the byte-order mark some put first, is no
  // part of the text.
  while (!texte.empty() && texte.back() == '\x1A') texte.pop_back();
  if (texte.starts_with("\xEF\xBB\xBF")) texte.erase(0, 3);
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
  orphelins_.clear();
  lignesEcartees_ = 0;
  Section* courante = nullptr;
  std::string nomCourante;  // section of the lines read, "" in a repeated block
  bool ignorer = false;     // inside a repeated header: only the first block of a name counts
  // The keys after a damaged line go into a run of their own: the line may have been their header.
  auto ouvrirOrphelins = [&] {
    const std::string precedente = ignorer ? std::string() : nomCourante;
    if (orphelins_.empty() || !orphelins_.back().cles.cles.empty() || orphelins_.back().precedente != precedente) {
      orphelins_.push_back(Orphelins{precedente, {}});
    }
    courante = &orphelins_.back().cles;
    ignorer = false;
  };
  size_t debut = 0;
  while (debut < texte_.size()) {
    size_t fin = texte_.find('\n', debut);
    if (fin == std::string::npos) fin = texte_.size();
    std::string_view ligne(texte_.data() + debut, fin - debut);
    std::string_view nue = ligne;
    while (!nue.empty() && (nue.back() == ' ' || nue.back() == '\t' || nue.back() == '\r')) nue.remove_suffix(1);
    std::string_view debutNu = nue;
    while (!debutNu.empty() && (debutNu.front() == ' ' || debutNu.front() == '\t')) debutNu.remove_prefix(1);
    const size_t egal = ligne.find('=');
    const bool entete = nue.size() >= 2 && nue.front() == '[' && nue.back() == ']';
    const bool cle = egal != std::string_view::npos && egal > 0;
    const bool neutre = debutNu.empty() || debutNu.front() == ';' || debutNu.front() == '#';
    bool endommagee = !entete && !cle && !neutre;
    for (size_t i = 0; i < ligne.size() && !endommagee; ++i) endommagee = EstControle(ligne[i]);

    if (neutre && !endommagee) {
      // Blank lines and comments say nothing.
    } else if (endommagee) {
      ++lignesEcartees_;
      ouvrirOrphelins();
    } else if (entete) {
      auto [it, nouvelle] = sections_.try_emplace(std::string(nue.substr(1, nue.size() - 2)));
      courante = &it->second;
      nomCourante = it->first;
      ignorer = !nouvelle;
    } else if (cle) {
      if (!courante) {
        // A key before the first header: the program never writes one there.
        ++lignesEcartees_;
        ouvrirOrphelins();
      }
      if (!ignorer) {
        courante->cles.try_emplace(std::string(ligne.substr(0, egal)), debut + egal + 1, ligne.size() - egal - 1);
      }
    }
    debut = fin + 1;
  }
  while (!orphelins_.empty() && orphelins_.back().cles.cles.empty()) orphelins_.pop_back();
}

std::optional<std::string_view> CIniStore::Valeur(std::string_view section, std::string_view cle) const {
  const std::string nomCle(cle);
  const auto s = sections_.find(std::string(section));
  if (s != sections_.end()) {
    const auto k = s->second.cles.find(nomCle);
    if (k != s->second.cles.end()) return std::string_view(texte_).substr(k->second.first, k->second.second);
  }
  // In a damaged file: keys that lost their header belong to the section above them, or to
  // one whose header is gone.
  for (const Orphelins& o : orphelins_) {
    if (s != sections_.end() && o.precedente != section) continue;
    const auto k = o.cles.cles.find(nomCle);
    if (k != o.cles.cles.end()) return std::string_view(texte_).substr(k->second.first, k->second.second);
  }
  return std::nullopt;
}

void CIniStore::Vider() {
  texte_.clear();
  sections_.clear();
  orphelins_.clear();
  lignesEcartees_ = 0;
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
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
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
