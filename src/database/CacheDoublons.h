#pragma once
// Duplicate detection: the score of a candidate contest against a reference contest, over
// the organiser site, the page address and the words of the prizes and answers texts.
//
// The comparison forms of a candidate (lower-cased site, host and address, prizes and answers
// in comparison form without blanks) cost more than the comparison itself, so a base keeps
// them per contest in a CCacheDoublons: computed on first use, forgotten when the contest is
// added, updated, removed or handed out for a change in place.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/CleConcours.h"

class CConcours;

namespace rivax {

// A bit per hashed pair of adjacent bytes of a text: a word can occur in a text only when
// every pair of the word is among the text's.
using MasquePaires = std::array<uint64_t, 8>;

// The forms a contest is compared under when it is a candidate.
struct FormesCandidat {
  std::string site;      // lower case
  std::string hote;      // lower case, scheme kept
  std::string url;       // lower case
  std::string lots;      // comparison form, blanks removed
  std::string reponses;  // comparison form, blanks removed
  MasquePaires masqueLots{};
  MasquePaires masqueReponses{};
};

// The forms of the reference contest: the candidate forms and the word lists.
struct FormesReference {
  FormesCandidat formes;
  struct Mot {
    std::string texte;
    MasquePaires masque{};
  };
  std::vector<Mot> motsLots;
  std::vector<Mot> motsReponses;
};

// The address up to the first '/' found at or after index 8 (the whole address when none),
// lower-cased.
std::string HoteDoublon(std::string_view url);
// The same part of the address, as written.
std::string_view HoteDoublonBrut(std::string_view url);
// Adds the pairs of adjacent bytes of `texte` to `masque`.
void AjouterPaires(std::string_view texte, MasquePaires& masque);
// Words of 6 characters or more of a text in comparison form, in order, repeats kept;
// with `reponses`, "laissez" and "coordonnees" are left out.
std::vector<std::string> MotsDoublon(std::string_view texte, bool reponses);

FormesCandidat PreparerCandidat(const CConcours& c);
FormesReference PreparerReference(const CConcours& c);

// The score of the candidate against the reference. A text whose reference gives no word
// adds nothing for that text.
double ScoreDoublon(const FormesReference& ref, const FormesCandidat& cand);

// The same score from its parts, for a caller that compares and counts them its own way:
// the candidate has the reference's site, host and address, and `kLots` of the reference's
// prize words and `kReponses` of its answer words are found in the candidate's texts.
double ScoreDoublon(const FormesReference& ref, bool memeSite, bool memeHote, bool memeUrl, int32_t kLots,
                    int32_t kReponses);
// The reference word `mot` is found in the text `texte` of a candidate, as ScoreDoublon counts it.
bool MotDansTexte(const FormesReference::Mot& mot, std::string_view texte, const MasquePaires& masque);

class CCacheDoublons {
 public:
  // Calls f(key, forms) for every contest of `concours` in key order, computing the forms
  // of the contests not known yet or forgotten, and dropping those of removed contests.
  template <typename Map, typename F>
  void Parcourir(const Map& concours, F&& f);
  // The contest of `cle` changed: its forms are computed again at the next walk.
  void Oublier(const CCleConcours& cle);
  void Vider() {
    m_entrees.clear();
    m_aJour = false;
  }
  size_t Taille() const { return m_entrees.size(); }
  // Forms computed since the cache was made.
  size_t NbCalculs() const { return m_nbCalculs; }

 private:
  struct Entree {
    CCleConcours cle;
    bool valide = true;
    FormesCandidat formes;
  };
  // Sorted by key like the base's contests, so a walk goes through both side by side.
  std::vector<Entree> m_entrees;
  // No contest changed, came or went since the last walk: the entries alone are the base.
  bool m_aJour = false;
  size_t m_nbCalculs = 0;
};

template <typename Map, typename F>
void CCacheDoublons::Parcourir(const Map& concours, F&& f) {
  if (m_aJour && m_entrees.size() == concours.size()) {
    for (const Entree& e : m_entrees) f(e.cle, e.formes);
    return;
  }
  m_aJour = true;
  std::vector<Entree> ajouts;
  bool retraits = false;
  size_t i = 0;
  for (const auto& [cle, c] : concours) {
    while (i < m_entrees.size() && m_entrees[i].cle < cle) {
      m_entrees[i++].valide = false;  // no longer in the base
      retraits = true;
    }
    if (i < m_entrees.size() && m_entrees[i].cle == cle) {
      Entree& e = m_entrees[i++];
      if (!e.valide) {
        e.formes = PreparerCandidat(c);
        e.valide = true;
        ++m_nbCalculs;
      }
      f(cle, e.formes);
    } else {
      ajouts.push_back(Entree{cle, true, PreparerCandidat(c)});
      ++m_nbCalculs;
      f(cle, ajouts.back().formes);
    }
  }
  if (i < m_entrees.size()) {
    for (; i < m_entrees.size(); ++i) m_entrees[i].valide = false;
    retraits = true;
  }
  if (!retraits && ajouts.empty()) return;
  // Every entry left valid is in the base; merge the new ones in key order.
  std::vector<Entree> fusion;
  fusion.reserve(concours.size());
  auto a = ajouts.begin();
  for (auto& e : m_entrees) {
    if (!e.valide) continue;
    while (a != ajouts.end() && a->cle < e.cle) fusion.push_back(std::move(*a++));
    fusion.push_back(std::move(e));
  }
  while (a != ajouts.end()) fusion.push_back(std::move(*a++));
  m_entrees = std::move(fusion);
}

}  // namespace rivax
