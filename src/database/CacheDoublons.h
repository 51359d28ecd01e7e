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
#include <unordered_map>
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
// Words of 6 characters or more of a text in comparison form, in order, repeats kept;
// with `reponses`, "laissez" and "coordonnees" are left out.
std::vector<std::string> MotsDoublon(std::string_view texte, bool reponses);

FormesCandidat PreparerCandidat(const CConcours& c);
FormesReference PreparerReference(const CConcours& c);

// The score of the candidate against the reference. A text whose reference gives no word
// adds nothing for that text.
double ScoreDoublon(const FormesReference& ref, const FormesCandidat& cand);

class CCacheDoublons {
 public:
  // The forms of `c`, computed when not known yet.
  const FormesCandidat& Formes(const CConcours& c);
  void Oublier(const CCleConcours& cle) { m_formes.erase(cle); }
  void Vider() { m_formes.clear(); }
  size_t Taille() const { return m_formes.size(); }

 private:
  std::unordered_map<CCleConcours, FormesCandidat, CCleConcoursHash> m_formes;
};

}  // namespace rivax
