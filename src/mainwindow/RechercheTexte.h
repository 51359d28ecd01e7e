#pragma once
// The text search of the contest list: a search text cut into terms joined by "&&" and
// "||", matched against the prepared texts of a contest.
//
// Texts are prepared in one of two ways: accent-free (PreparerTexte without blanks: lower
// case, punctuation and blanks dropped, accents removed) or case-free only (lower case).
// A term matches a contest when it occurs, as an exact substring, in one of the fields
// searched; an empty term matches everything. Results combine from left to right without
// precedence: "a&&b||c" is (a and b) or c, "a||b&&c" is (a or b) and c.
//
// Preparing the texts of every contest costs far more than finding a term in them, so
// CCacheRecherche keeps the prepared texts per contest with a 64-bit fingerprint of the
// texts they were made from, checked on every use: a contest changed anywhere, even in
// place, is prepared again. The fingerprint folds the texts eight bytes at a time through
// steps that each change the value whenever their input changes, so a change confined to
// eight bytes of one text (a typo mended) is always seen; wider changes go unseen with a
// chance of one in 2^64.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database/CleConcours.h"

class CConcList;
class CConcours;

// The first place at or after `debut` where `terme` occurs, before `fin`; null when none.
// Checks sixteen places at a time against the term's first and last bytes.
const char* TrouverTerme(const char* debut, const char* fin, std::string_view terme);

// Tests: the scan of texts sixteen bytes at a time, where the processor has a wider one.
void BalayageSeizeOctets(bool seize);

// The text as the search compares it.
std::string PreparerRecherche(std::string_view texte, bool sansAccent);

// A search text cut into its terms.
class CExpressionRecherche {
 public:
  CExpressionRecherche() = default;
  // `texte` is already prepared (PreparerRecherche).
  explicit CExpressionRecherche(std::string_view textePrepare);

  struct Terme {
    std::string texte;
    bool et = false;  // joined to the value so far by AND (else OR); ignored for the first
  };
  const std::vector<Terme>& Termes() const { return m_termes; }

  // Combines the terms left to right; `contient(term)` tells whether one term occurs.
  // A term whose result cannot change the value is not looked up.
  template <class F>
  bool Evaluer(F&& contient) const {
    bool valeur = true;
    bool premier = true;
    for (const Terme& t : m_termes) {
      if (premier) {
        valeur = t.texte.empty() || contient(std::string_view(t.texte));
        premier = false;
      } else if (t.et) {
        if (valeur) valeur = t.texte.empty() || contient(std::string_view(t.texte));
      } else {
        if (!valeur) valeur = t.texte.empty() || contient(std::string_view(t.texte));
      }
    }
    return valeur;
  }

 private:
  std::vector<Terme> m_termes;
};

// Fields of a contest a search looks in.
enum ChampRecherche : uint32_t {
  CHAMP_SITE = 1u << 0,
  CHAMP_LOTS = 1u << 1,
  CHAMP_REPONSES = 1u << 2,
  CHAMP_COMM = 1u << 3,
  CHAMP_PRINCIPE = 1u << 4,
  CHAMP_URL = 1u << 5,
  CHAMP_IDENT = 1u << 6,  // "[ident]", never prepared
  CHAMP_TYPE = 1u << 7,   // the kind code written "%d"
};
// The text search of the filter combo: site, prizes, answers, comments, principle, URL, ident.
constexpr uint32_t CHAMPS_RECHERCHE =
    CHAMP_SITE | CHAMP_LOTS | CHAMP_REPONSES | CHAMP_COMM | CHAMP_PRINCIPE | CHAMP_URL | CHAMP_IDENT;
// The text criterion of a personal filter: no principle, but the kind code.
constexpr uint32_t CHAMPS_FILTRE_PERSO =
    CHAMP_SITE | CHAMP_LOTS | CHAMP_REPONSES | CHAMP_COMM | CHAMP_URL | CHAMP_IDENT | CHAMP_TYPE;

// The prepared texts of one contest, one after the other, each closed by a NUL byte.
class CTextesPrepares {
 public:
  static constexpr int kNbChamps = 8;
  // The prepared site alone.
  std::string_view Site() const { return Segment(0); }
  // True when `terme` occurs inside one of the chosen fields (never across two).
  bool Contient(std::string_view terme, uint32_t champs) const;

 private:
  friend class CCacheRecherche;
  std::string_view Segment(int i) const {
    return std::string_view(m_texte).substr(m_debuts[i], m_debuts[i + 1] - m_debuts[i] - 1);
  }
  std::string m_texte;
  uint32_t m_debuts[kNbChamps + 1] = {};
};

// The fingerprint of the searched texts of a contest.
uint64_t EmpreinteTextes(const CConcours& c);

class CCacheRecherche {
 public:
  // The prepared texts of `c` in the given way, prepared now when `c` changed since.
  // The reference stays valid until the next call.
  const CTextesPrepares& Textes(const CConcours& c, bool sansAccent);
  // Drops every entry (the base was reloaded, or the cache grew past `nbConcours`).
  void Vider();
  void Limiter(size_t nbConcours);
  size_t Taille() const { return m_entrees.size(); }

 private:
  struct Entree {
    CCleConcours cle;
    uint64_t empreinte = 0;  // of the texts the prepared ones were made from
    CTextesPrepares prepares;
    // Where the contest's texts were when last seen: only ever used as a hint to fetch
    // them ahead of the refill reaching them (prefetches never read or fault).
    const char* adresses[6] = {};
  };
  static void Preparer(Entree& e, const CConcours& c, bool sansAccent, uint64_t empreinte);

  // Entries in the order contests were first asked for. A refill asks for the contests in
  // the same order every time, so the next entry is most often the one after the last.
  std::vector<Entree> m_entrees;
  std::unordered_map<CCleConcours, uint32_t, CCleConcoursHash> m_index;
  size_t m_suivante = 0;
  bool m_sansAccent = true;
};

// The search over every contest of one base, reading the contests' own texts and folding
// them as it goes (PreparerRecherche, byte by byte) rather than keeping a prepared copy
// of them: the copy would cost nearly as much memory as the base's texts themselves.
//
// The index knows the base's change stamp (CConcList::GenerationConcours) it was made
// at: while the stamp holds, its positions are the base's contests as they stand. After a
// change, the next update walks the base again, either in slices of a given length (idle
// time) or at once. No other thread changes a base.
//
// Per contest the fields are: principle, site, prizes, answers, comments, URL, "[ident]"
// (never folded), kind code. The text search reads the first seven, a personal filter's
// text the last seven.
class CIndexRecherche {
 public:
  CIndexRecherche();
  ~CIndexRecherche();
  CIndexRecherche(const CIndexRecherche&) = delete;
  CIndexRecherche& operator=(const CIndexRecherche&) = delete;

  // True when the index holds every contest of `base`, as it stands, searched that way.
  bool AJour(const CConcList& base, bool sansAccent) const {
    return m_base == &base && m_generation == GenerationDe(base) && m_sansAccent == sansAccent && m_complet;
  }
  // Brings the index up to date now.
  void MettreAJour(const CConcList& base, bool sansAccent);
  // Works on the update for about `duree`; true once the index is up to date.
  bool Avancer(const CConcList& base, bool sansAccent, std::chrono::microseconds duree);
  void Vider();
  int32_t NbConcours() const { return static_cast<int32_t>(m_entrees.size()); }

  // The position of `c` when it is the base's stored contest there (`indice`: a guess);
  // -1 when `c` is not (a copy, a contest being edited). The index must be up to date.
  int32_t Position(const CConcours& c, int32_t indice) const;
  // Whether `terme` (prepared) occurs in the chosen fields of the contest at `pos`;
  // `champs` is CHAMPS_RECHERCHE or CHAMPS_FILTRE_PERSO.
  bool Contient(int32_t pos, std::string_view terme, uint32_t champs) const;
  // The prepared site of the contest at `pos`.
  std::string Site(int32_t pos) const;
  // The expression's result for every contest, by position.
  void Evaluer(const CExpressionRecherche& expression, uint32_t champs, std::vector<uint8_t>& resultats) const;

  // A term as the search looks for it in texts not yet folded.
  struct TermePlie;

 private:
  // The contest at a position: its key is its own, the index being up to date.
  struct Entree {
    const CConcours* concours = nullptr;
  };
  // An update in progress: the entries of the positions before `suivante`.
  struct Construction {
    const CConcList* base = nullptr;
    uint64_t generation = 0;
    bool sansAccent = true;
    bool active = false;
    size_t suivante = 0;
    std::vector<Entree> entrees;
  };
  static uint64_t GenerationDe(const CConcList& base);
  void Commencer(const CConcList& base, bool sansAccent);
  void Construire(size_t a, size_t b);
  void Terminer();
  // The term made ready for `m_sansAccent`, kept for the next calls.
  const TermePlie& Plier(std::string_view terme) const;
  // Sets `valeurs[pos]` to whether `terme` occurs, for the positions whose value is
  // `aVoir` (AND: the true ones, OR: the false ones).
  void Appliquer(std::string_view terme, uint32_t champs, uint8_t aVoir, std::vector<uint8_t>& valeurs) const;

  std::vector<Entree> m_entrees;
  const CConcList* m_base = nullptr;
  uint64_t m_generation = 0;
  bool m_sansAccent = true;
  bool m_complet = false;
  // Key -> position of the entries, built when first needed.
  mutable std::unordered_map<CCleConcours, uint32_t, CCleConcoursHash> m_positions;
  mutable bool m_positionsFaites = false;
  void IndexerPositions() const;
  Construction m_construction;
  mutable std::vector<std::unique_ptr<TermePlie>> m_termes;
};
