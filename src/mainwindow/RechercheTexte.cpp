#include "mainwindow/RechercheTexte.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "database/Concours.h"
#include "platform/EquipeFils.h"

std::string PreparerRecherche(std::string_view texte, bool sansAccent) {
  return sansAccent ? PreparerTexte(texte, true) : ToLowerCp1252(texte);
}

CExpressionRecherche::CExpressionRecherche(std::string_view texte) {
  size_t pos = 0;
  bool et = false;
  for (;;) {
    const size_t posEt = texte.find("&&", pos);
    const size_t posOu = texte.find("||", pos);
    const size_t op = std::min(posEt, posOu);
    if (op == std::string_view::npos) {
      m_termes.push_back({std::string(texte.substr(pos)), et});
      break;
    }
    m_termes.push_back({std::string(texte.substr(pos, op - pos)), et});
    et = (op == posEt);
    pos = op + 2;
  }
}

bool CTextesPrepares::Contient(std::string_view terme, uint32_t champs) const {
  if (terme.empty()) return true;
  const char* debut = m_texte.data();
  const size_t taille = m_texte.size();
  size_t depuis = 0;
  while (depuis + terme.size() <= taille) {
    const void* trouve = memmem(debut + depuis, taille - depuis, terme.data(), terme.size());
    if (!trouve) return false;
    const size_t pos = static_cast<size_t>(static_cast<const char*>(trouve) - debut);
    // The field holding the match: the last one starting at or before it.
    const uint32_t* fin = std::upper_bound(m_debuts, m_debuts + kNbChamps + 1, static_cast<uint32_t>(pos));
    const int champ = static_cast<int>(fin - m_debuts) - 1;
    if (champ >= 0 && champ < kNbChamps && (champs & (1u << champ)) &&
        pos + terme.size() < m_debuts[champ + 1])
      return true;
    depuis = pos + 1;
  }
  return false;
}

namespace {

// One step of the fingerprint: a bijection of the state for a given word, and a
// different state for a different word.
inline uint64_t Melanger(uint64_t h, uint64_t mot) {
  h ^= mot;
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

// A text in four lanes of eight bytes, so that the steps of different lanes run side by
// side; only the first lane carries the state of the texts before, and the lanes are
// folded by the same steps, so a change in one word still changes the result.
inline uint64_t AjouterTexte(uint64_t h, std::string_view t) {
  const char* p = t.data();
  size_t n = t.size();
  uint64_t a = Melanger(h, n), b = 0x13198A2E03707344ull, c = 0xA4093822299F31D0ull, d = 0x082EFA98EC4E6C89ull;
  for (; n >= 32; p += 32, n -= 32) {
    uint64_t m[4];
    std::memcpy(m, p, 32);
    a = Melanger(a, m[0]);
    b = Melanger(b, m[1]);
    c = Melanger(c, m[2]);
    d = Melanger(d, m[3]);
  }
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t mot;
    std::memcpy(&mot, p, 8);
    a = Melanger(a, mot);
  }
  if (n) {
    uint64_t mot = 0;
    std::memcpy(&mot, p, n);
    a = Melanger(a, mot);
  }
  return Melanger(Melanger(Melanger(a, b), c), d);
}

}  // namespace

uint64_t EmpreinteTextes(const CConcours& c) {
  uint64_t h = Melanger(0x243F6A8885A308D3ull, static_cast<uint32_t>(c.m_type));
  h = AjouterTexte(h, c.m_site);
  h = AjouterTexte(h, c.m_lots);
  h = AjouterTexte(h, c.m_reponses);
  h = AjouterTexte(h, c.m_comm);
  h = AjouterTexte(h, c.m_principe);
  return AjouterTexte(h, c.m_url);
}

void CCacheRecherche::Preparer(Entree& e, const CConcours& c, bool sansAccent, uint64_t empreinte) {
  e.empreinte = empreinte;
  std::string& t = e.prepares.m_texte;
  t.clear();
  t.reserve(c.m_site.size() + c.m_lots.size() + c.m_reponses.size() + c.m_comm.size() + c.m_principe.size() +
            c.m_url.size() + 40);
  auto ajouter = [&](int i, std::string_view brut, bool preparer) {
    e.prepares.m_debuts[i] = static_cast<uint32_t>(t.size());
    if (!preparer)
      t.append(brut);
    else if (sansAccent)
      AppendPreparerTexte(brut, true, t);
    else
      for (char ch : brut) t.push_back(ToLowerCp1252(ch));
    t.push_back('\0');
  };
  char ident[24];
  std::snprintf(ident, sizeof ident, "[%ld]", static_cast<long>(c.m_ident));
  char type[16];
  std::snprintf(type, sizeof type, "%d", static_cast<int>(c.m_type));
  ajouter(0, c.m_site, true);
  ajouter(1, c.m_lots, true);
  ajouter(2, c.m_reponses, true);
  ajouter(3, c.m_comm, true);
  ajouter(4, c.m_principe, true);
  ajouter(5, c.m_url, true);
  ajouter(6, ident, false);
  ajouter(7, type, true);
  e.prepares.m_debuts[CTextesPrepares::kNbChamps] = static_cast<uint32_t>(t.size());
}

const CTextesPrepares& CCacheRecherche::Textes(const CConcours& c, bool sansAccent) {
  if (sansAccent != m_sansAccent) {
    Vider();
    m_sansAccent = sansAccent;
  }
  const CCleConcours cle = c.GetCle();
  size_t i = m_suivante;
  if (i >= m_entrees.size() || m_entrees[i].cle != cle) {
    const auto it = m_index.find(cle);
    if (it != m_index.end()) {
      i = it->second;
    } else {
      i = m_entrees.size();
      m_entrees.emplace_back();
      m_entrees.back().cle = cle;
      m_index.emplace(cle, static_cast<uint32_t>(i));
      Preparer(m_entrees.back(), c, sansAccent, EmpreinteTextes(c));
      m_suivante = i + 1;
      return m_entrees.back().prepares;
    }
  }
  m_suivante = i + 1;
  // The refill comes next to the following entries: their texts are fetched meanwhile.
  constexpr size_t kAvance = 24;
  if (i + kAvance < m_entrees.size()) {
    const Entree& loin = m_entrees[i + kAvance];
    for (const char* a : loin.adresses) {
      // Integer arithmetic: the address may be stale, it is never dereferenced.
      const uintptr_t u = reinterpret_cast<uintptr_t>(a);
      __builtin_prefetch(reinterpret_cast<const void*>(u));
      __builtin_prefetch(reinterpret_cast<const void*>(u + 64));
    }
    const char* t = loin.prepares.m_texte.data();
    for (size_t o = 0; o < loin.prepares.m_texte.size(); o += 64) __builtin_prefetch(t + o);
  }
  Entree& e = m_entrees[i];
  e.adresses[0] = c.m_site.data();
  e.adresses[1] = c.m_lots.data();
  e.adresses[2] = c.m_reponses.data();
  e.adresses[3] = c.m_comm.data();
  e.adresses[4] = c.m_principe.data();
  e.adresses[5] = c.m_url.data();
  const uint64_t empreinte = EmpreinteTextes(c);
  if (e.empreinte != empreinte) Preparer(e, c, sansAccent, empreinte);
  return e.prepares;
}

void CCacheRecherche::Vider() {
  m_entrees.clear();
  m_index.clear();
  m_suivante = 0;
}

void CCacheRecherche::Limiter(size_t nbConcours) {
  // Entries of removed contests are never asked for again; past twice the base, start over.
  if (m_entrees.size() > 2 * nbConcours + 1024) Vider();
}

// ---- finding a term ----------------------------------------------------------------------

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

const char* TrouverTerme(const char* debut, const char* fin, std::string_view terme) {
  const size_t n = terme.size();
  if (n == 0) return debut;
  if (debut >= fin || static_cast<size_t>(fin - debut) < n) return nullptr;
  if (n == 1) return static_cast<const char*>(std::memchr(debut, terme[0], static_cast<size_t>(fin - debut)));
  const char* const dernier = fin - n;  // the last place the term may start
  const char* p = debut;
#if defined(__SSE2__)
  const __m128i premier = _mm_set1_epi8(terme[0]);
  const __m128i derniers = _mm_set1_epi8(terme[n - 1]);
  // The second byte too, for terms of three or more: common first and last letters
  // ("r...e") would otherwise leave many places for the full comparison.
  const size_t k = n > 2 ? 1 : 0;
  const __m128i seconds = _mm_set1_epi8(terme[k]);
  // Sixteen starting places at a time, while all sixteen windows lie inside the text.
  while (p + 15 <= dernier) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    unsigned masque = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(a, premier), _mm_cmpeq_epi8(b, derniers)), _mm_cmpeq_epi8(c, seconds))));
    while (masque) {
      const int i = __builtin_ctz(masque);
      if (n <= 3 || std::memcmp(p + i + 2, terme.data() + 2, n - 3) == 0) return p + i;
      masque &= masque - 1;
    }
    p += 16;
  }
#endif
  for (; p <= dernier; ++p) {
    p = static_cast<const char*>(std::memchr(p, terme[0], static_cast<size_t>(dernier - p) + 1));
    if (!p) return nullptr;
    if (p[n - 1] == terme[n - 1] && std::memcmp(p + 1, terme.data() + 1, n - 2) == 0) return p;
  }
  return nullptr;
}

// ---- folding while searching --------------------------------------------------------------

namespace {

// What one byte of a text becomes when prepared: none, one or two bytes.
struct Pli {
  uint8_t n = 0;
  char c[2] = {};
};

struct TablePli {
  Pli octet[256];
  // Every byte below 0x80 folds to one byte at most, an ASCII letter or digit to its small
  // letter (what the sixteen-byte scan takes for granted when it looks at a second byte).
  bool asciiSimple = true;
};

// Preparing a text folds each byte on its own, so the table of every byte's fold gives
// the prepared text as the preparing itself does.
TablePli FaireTable(bool sansAccent) {
  TablePli t;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const std::string plie = PreparerRecherche(std::string_view(&c, 1), sansAccent);
    if (plie.size() > 2) std::abort();  // the folds of this program never grow a byte past two
    t.octet[b].n = static_cast<uint8_t>(plie.size());
    for (size_t k = 0; k < plie.size(); ++k) t.octet[b].c[k] = plie[k];
    if (b < 0x80 && plie.size() > 1) t.asciiSimple = false;
    const bool majuscule = b >= 'A' && b <= 'Z';
    if ((majuscule || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) &&
        plie != std::string(1, static_cast<char>(majuscule ? b - 'A' + 'a' : b)))
      t.asciiSimple = false;
  }
  return t;
}

const TablePli& Table(bool sansAccent) {
  static const TablePli avecAccents = FaireTable(false);
  static const TablePli sansAccents = FaireTable(true);
  return sansAccent ? sansAccents : avecAccents;
}

}  // namespace

struct CIndexRecherche::TermePlie {
  std::string texte;  // prepared, not empty
  bool sansAccent = true;
  const TablePli* table = nullptr;
  // The bytes whose fold holds the term's first byte: where a match may start.
  bool depart[256] = {};
  // Those below 0x80, when three at most (else `parOctets` is false), and whether any
  // byte of 0x80 or more is one: the sixteen-byte scan looks for these.
  char ascii[3] = {};
  bool haut = false;
  bool parOctets = true;
  // Only digits, brackets and minus signs: the term may be in "[ident]" or the kind code.
  bool numerique = true;
  // Texts lying one after the other may be looked at in one pass (see ContientTextes).
  bool enUnePasse = false;
};

namespace {

using TermePlie = CIndexRecherche::TermePlie;

void PreparerTerme(TermePlie& t, std::string_view terme, bool sansAccent) {
  t.texte.assign(terme);
  t.sansAccent = sansAccent;
  t.table = &Table(sansAccent);
  t.numerique = terme.find_first_not_of("[]-0123456789") == std::string_view::npos;
  const Pli& nul = t.table->octet[0];
  t.enUnePasse = nul.n == 1 && nul.c[0] == '\0' && terme.find('\0') == std::string_view::npos;
  int nbAscii = 0;
  for (int b = 0; b < 256; ++b) {
    const Pli& p = t.table->octet[b];
    const bool depart = (p.n > 0 && p.c[0] == terme[0]) || (p.n > 1 && p.c[1] == terme[0]);
    t.depart[b] = depart;
    if (!depart) continue;
    if (b >= 0x80) {
      t.haut = true;
    } else if (nbAscii < 3) {
      t.ascii[nbAscii++] = static_cast<char>(b);
    } else {
      t.parOctets = false;
    }
  }
  // Unused places repeat one that is used (a term's first byte always has a byte folding to it
  // once the term was prepared; when none, nothing matches and the scan finds no start).
  for (int k = nbAscii; k < 3; ++k) t.ascii[k] = nbAscii > 0 ? t.ascii[0] : '\0';
  if (nbAscii == 0 && !t.haut) t.parOctets = false;
}

// Whether the term's bytes follow one another in the fold of u[i..n), starting at the
// `k`th byte of the fold of u[i].
inline bool Suite(const unsigned char* u, size_t n, size_t i, int k, const TermePlie& t) {
  const char* terme = t.texte.data();
  const size_t m = t.texte.size();
  size_t j = 0;
  const Pli* p = &t.table->octet[u[i]];
  for (;;) {
    for (; k < p->n; ++k) {
      if (p->c[k] != terme[j]) return false;
      if (++j == m) return true;
    }
    if (++i == n) return false;
    p = &t.table->octet[u[i]];
    k = 0;
  }
}

inline bool CommenceIci(const unsigned char* u, size_t n, size_t i, const TermePlie& t) {
  if (!t.depart[u[i]]) return false;
  const Pli& p = t.table->octet[u[i]];
  if (p.c[0] == t.texte[0] && Suite(u, n, i, 0, t)) return true;
  return p.n > 1 && p.c[1] == t.texte[0] && Suite(u, n, i, 1, t);
}

// Where the first match of the term in the prepared form of `texte` starts (the byte whose
// fold holds its first byte), a byte at a time; null when none.
const char* TrouverPlieOctets(std::string_view texte, const TermePlie& t) {
  const auto* u = reinterpret_cast<const unsigned char*>(texte.data());
  for (size_t i = 0; i < texte.size(); ++i)
    if (CommenceIci(u, texte.size(), i, t)) return texte.data() + i;
  return nullptr;
}

#if defined(__SSE2__)
// The places of `v` holding an ASCII letter or digit.
inline __m128i LettresOuChiffres(__m128i v) {
  // Bytes of 0x80 and more are negative here, so none of them is counted.
  const __m128i minuscule = _mm_or_si128(v, _mm_set1_epi8(0x20));
  const __m128i lettre = _mm_and_si128(_mm_cmpgt_epi8(minuscule, _mm_set1_epi8('a' - 1)),
                                       _mm_cmplt_epi8(minuscule, _mm_set1_epi8('z' + 1)));
  const __m128i chiffre =
      _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
  return _mm_or_si128(lettre, chiffre);
}

// A byte of the term and its capital when it is a small letter (else the byte twice).
inline char Capitale(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The same, sixteen places at a time. The loads are of whole aligned blocks of sixteen
// bytes, the first and last of which may stick out of the text: an aligned block never
// crosses a page, and the bytes outside the text are masked off unused (hence unseen by the
// address checker). A place is looked at closely when its byte may fold to the term's first
// one and, but in the last two blocks, the next two bytes may carry on with the second and
// third: an ASCII letter or digit folds to its small letter alone, so one that is not the
// term's second byte rules the place out, and one that is rules it out too when the byte
// after it is another letter or digit but the term's third; a byte that folds to nothing
// or to two (all of those are blanks, punctuation and bytes of 0x80 and more) leaves the
// place to the close look, as does a place whose own byte folds to two.
__attribute__((no_sanitize("address"))) const char* TrouverPlieSse2(std::string_view texte, const TermePlie& t) {
  const size_t n = texte.size();
  if (n == 0) return nullptr;
  const auto* u = reinterpret_cast<const unsigned char*>(texte.data());
  const uintptr_t debut = reinterpret_cast<uintptr_t>(u);
  const uintptr_t fin = debut + n;
  const __m128i a0 = _mm_set1_epi8(t.ascii[0]);
  const __m128i a1 = _mm_set1_epi8(t.ascii[1]);
  const __m128i a2 = _mm_set1_epi8(t.ascii[2]);
  const bool deux = t.texte.size() > 1 && t.table->asciiSimple;
  const bool trois = deux && t.texte.size() > 2;
  const __m128i s0 = _mm_set1_epi8(deux ? t.texte[1] : '\0');
  const __m128i s1 = _mm_set1_epi8(deux ? Capitale(t.texte[1]) : '\0');
  const __m128i r0 = _mm_set1_epi8(trois ? t.texte[2] : '\0');
  const __m128i r1 = _mm_set1_epi8(trois ? Capitale(t.texte[2]) : '\0');
  const unsigned haut = t.haut ? 0xFFFFu : 0u;
  uintptr_t bloc = debut & ~uintptr_t{15};
  unsigned garder = 0xFFFFu << (debut - bloc);  // the first block's bytes before the text go
  for (; bloc < fin; bloc += 16, garder = 0xFFFFu) {
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(bloc));
    const __m128i egal =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, a0), _mm_cmpeq_epi8(v, a1)), _mm_cmpeq_epi8(v, a2));
    const unsigned hauts = static_cast<unsigned>(_mm_movemask_epi8(v));
    unsigned masque = (static_cast<unsigned>(_mm_movemask_epi8(egal)) | (hauts & haut)) & garder;
    if (fin - bloc < 16) {
      masque &= (1u << (fin - bloc)) - 1;  // and the last one's after it
    } else if (deux && fin - bloc > 16 && masque) {
      // The next sixteen bytes end inside the text.
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bloc + 1));
      const __m128i lw = LettresOuChiffres(w);
      const __m128i egal1 = _mm_or_si128(_mm_cmpeq_epi8(w, s0), _mm_cmpeq_epi8(w, s1));
      __m128i suite = _mm_or_si128(egal1, _mm_andnot_si128(lw, _mm_set1_epi8(-1)));
      if (trois && fin - bloc > 17) {
        // And the sixteen after them too.
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bloc + 2));
        const __m128i egal2 = _mm_or_si128(_mm_cmpeq_epi8(x, r0), _mm_cmpeq_epi8(x, r1));
        const __m128i rejet = _mm_andnot_si128(egal2, _mm_and_si128(_mm_and_si128(egal1, lw), LettresOuChiffres(x)));
        suite = _mm_andnot_si128(rejet, suite);
      }
      masque &= static_cast<unsigned>(_mm_movemask_epi8(suite)) | hauts;
    }
    while (masque) {
      const size_t i = bloc - debut + static_cast<size_t>(__builtin_ctz(masque));
      if (CommenceIci(u, n, i, t)) return texte.data() + i;
      masque &= masque - 1;
    }
  }
  return nullptr;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define RIVAX_TROUVER_AVX2 1
// The places of `v` holding an ASCII letter or digit, thirty-two at a time.
__attribute__((target("avx2"))) inline __m256i LettresOuChiffres256(__m256i v) {
  const __m256i minuscule = _mm256_or_si256(v, _mm256_set1_epi8(0x20));
  const __m256i lettre = _mm256_and_si256(_mm256_cmpgt_epi8(minuscule, _mm256_set1_epi8('a' - 1)),
                                          _mm256_cmpgt_epi8(_mm256_set1_epi8('z' + 1), minuscule));
  const __m256i chiffre = _mm256_and_si256(_mm256_cmpgt_epi8(v, _mm256_set1_epi8('0' - 1)),
                                           _mm256_cmpgt_epi8(_mm256_set1_epi8('9' + 1), v));
  return _mm256_or_si256(lettre, chiffre);
}

// The sixteen-byte scan's twin over blocks of thirty-two, for processors that have them
// (an aligned block of thirty-two never crosses a page either).
__attribute__((target("avx2"), no_sanitize("address"))) const char* TrouverPlieAvx2(std::string_view texte,
                                                                                     const TermePlie& t) {
  const size_t n = texte.size();
  if (n == 0) return nullptr;
  const auto* u = reinterpret_cast<const unsigned char*>(texte.data());
  const uintptr_t debut = reinterpret_cast<uintptr_t>(u);
  const uintptr_t fin = debut + n;
  const __m256i a0 = _mm256_set1_epi8(t.ascii[0]);
  const __m256i a1 = _mm256_set1_epi8(t.ascii[1]);
  const __m256i a2 = _mm256_set1_epi8(t.ascii[2]);
  const bool deux = t.texte.size() > 1 && t.table->asciiSimple;
  const bool trois = deux && t.texte.size() > 2;
  const __m256i s0 = _mm256_set1_epi8(deux ? t.texte[1] : '\0');
  const __m256i s1 = _mm256_set1_epi8(deux ? Capitale(t.texte[1]) : '\0');
  const __m256i r0 = _mm256_set1_epi8(trois ? t.texte[2] : '\0');
  const __m256i r1 = _mm256_set1_epi8(trois ? Capitale(t.texte[2]) : '\0');
  const uint32_t haut = t.haut ? 0xFFFFFFFFu : 0u;
  uintptr_t bloc = debut & ~uintptr_t{31};
  uint32_t garder = 0xFFFFFFFFu << (debut - bloc);
  for (; bloc < fin; bloc += 32, garder = 0xFFFFFFFFu) {
    const __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(bloc));
    const __m256i egal = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, a0), _mm256_cmpeq_epi8(v, a1)),
                                         _mm256_cmpeq_epi8(v, a2));
    const uint32_t hauts = static_cast<uint32_t>(_mm256_movemask_epi8(v));
    uint32_t masque = (static_cast<uint32_t>(_mm256_movemask_epi8(egal)) | (hauts & haut)) & garder;
    if (fin - bloc < 32) {
      masque &= (1u << (fin - bloc)) - 1;
    } else if (deux && fin - bloc > 32 && masque) {
      const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bloc + 1));
      const __m256i lw = LettresOuChiffres256(w);
      const __m256i egal1 = _mm256_or_si256(_mm256_cmpeq_epi8(w, s0), _mm256_cmpeq_epi8(w, s1));
      __m256i suite = _mm256_or_si256(egal1, _mm256_andnot_si256(lw, _mm256_set1_epi8(-1)));
      if (trois && fin - bloc > 33) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bloc + 2));
        const __m256i egal2 = _mm256_or_si256(_mm256_cmpeq_epi8(x, r0), _mm256_cmpeq_epi8(x, r1));
        const __m256i rejet =
            _mm256_andnot_si256(egal2, _mm256_and_si256(_mm256_and_si256(egal1, lw), LettresOuChiffres256(x)));
        suite = _mm256_andnot_si256(rejet, suite);
      }
      masque &= static_cast<uint32_t>(_mm256_movemask_epi8(suite)) | hauts;
    }
    while (masque) {
      const size_t i = bloc - debut + static_cast<size_t>(__builtin_ctz(masque));
      if (CommenceIci(u, n, i, t)) return texte.data() + i;
      masque &= masque - 1;
    }
  }
  return nullptr;
}
#endif

using FonctionTrouver = const char* (*)(std::string_view, const TermePlie&);

// The widest scan the processor runs.
FonctionTrouver ChoisirTrouver() {
#if defined(RIVAX_TROUVER_AVX2)
  __builtin_cpu_init();  // this runs among the static constructors
  if (__builtin_cpu_supports("avx2")) return TrouverPlieAvx2;
#endif
#if defined(__SSE2__)
  return TrouverPlieSse2;
#else
  return TrouverPlieOctets;
#endif
}

FonctionTrouver g_trouver = ChoisirTrouver();

// Where the first match of the term in the prepared form of `texte` starts; null when none.
inline const char* TrouverPlie(std::string_view texte, const TermePlie& t) {
  return t.parOctets ? g_trouver(texte, t) : TrouverPlieOctets(texte, t);
}

inline bool ContientPlie(std::string_view texte, const TermePlie& t) { return TrouverPlie(texte, t) != nullptr; }

// The searched texts of a contest, by field.
struct ChampTexte {
  uint32_t champ;
  const CTexte CConcours::*texte;
};
constexpr ChampTexte kChampsTextes[] = {
    {CHAMP_SITE, &CConcours::m_site},         {CHAMP_URL, &CConcours::m_url},
    {CHAMP_LOTS, &CConcours::m_lots},         {CHAMP_PRINCIPE, &CConcours::m_principe},
    {CHAMP_REPONSES, &CConcours::m_reponses}, {CHAMP_COMM, &CConcours::m_comm},
};

// The texts of a contest in the order its file gives them: read from a file, each lies right
// after the NUL ending the one before, its own length bytes and at most one NUL byte that
// puts it at an even address (an empty one takes no room).
constexpr const CTexte CConcours::*kOrdreFichier[] = {
    &CConcours::m_site, &CConcours::m_url,       &CConcours::m_urlLead,  &CConcours::m_regl,
    &CConcours::m_lots, &CConcours::m_principe, &CConcours::m_reponses, &CConcours::m_comm,
};

// Whether the term occurs in one of the chosen texts of `c`. When the texts lie one after
// the other, one pass looks at all of them at once (a match found in a text not searched, or
// starting in the length bytes between two texts, is passed over); the NUL between two texts
// folds to itself, and no term holds one, so a match never runs from one text into the next.
bool ContientTextes(const CConcours& c, const TermePlie& t, uint32_t champs) {
  if (t.enUnePasse) {
    const char* debut = nullptr;
    const char* fin = nullptr;
    bool suivis = true;
    for (const auto texte : kOrdreFichier) {
      const CTexte& x = c.*texte;
      if (x.empty()) continue;
      if (!debut) {
        debut = x.data();
      } else if (const uintptr_t ecart = reinterpret_cast<uintptr_t>(x.data()) - reinterpret_cast<uintptr_t>(fin + 1);
                 ecart != CTexte::kTeteEmprunt && ecart != CTexte::kTeteEmprunt + 1) {
        suivis = false;
        break;
      }
      fin = x.data() + x.size();
    }
    if (suivis) {
      for (const char* p = debut; p && p < fin;) {
        const char* h = TrouverPlie(std::string_view(p, static_cast<size_t>(fin - p)), t);
        if (!h) return false;
        for (const ChampTexte& ct : kChampsTextes) {
          const CTexte& x = c.*ct.texte;
          if ((champs & ct.champ) && h >= x.data() && h < x.data() + x.size()) return true;
        }
        p = h + 1;
      }
      return false;
    }
  }
  for (const ChampTexte& ct : kChampsTextes)
    if ((champs & ct.champ) && ContientPlie(c.*ct.texte, t)) return true;
  return false;
}

// Whether the term occurs in the chosen fields of `c`, each prepared on its own.
bool ContientConcours(const CConcours& c, const TermePlie& t, uint32_t champs) {
  if (ContientTextes(c, t, champs)) return true;
  // "[ident]" and the kind code hold digits, brackets and a minus sign at most.
  if (!t.numerique) return false;
  char tampon[32];
  if (champs & CHAMP_IDENT) {
    // "[ident]" is searched as it is written, never prepared.
    tampon[0] = '[';
    char* fin = std::to_chars(tampon + 1, tampon + sizeof tampon - 1, static_cast<long>(c.m_ident)).ptr;
    *fin++ = ']';
    if (TrouverTerme(tampon, fin, t.texte)) return true;
  }
  if (champs & CHAMP_TYPE) {
    const char* fin = std::to_chars(tampon, tampon + sizeof tampon, static_cast<int>(c.m_type)).ptr;
    if (ContientPlie(std::string_view(tampon, static_cast<size_t>(fin - tampon)), t)) return true;
  }
  return false;
}

// A search shares its contests between threads in stretches of at least this many to look at.
constexpr size_t kMinParFil = 8192;

}  // namespace

void BalayageSeizeOctets(bool seize) {
#if defined(__SSE2__)
  g_trouver = seize ? TrouverPlieSse2 : ChoisirTrouver();
#else
  (void)seize;
#endif
}

// ---- the index of a whole base -------------------------------------------------------------

CIndexRecherche::CIndexRecherche() = default;
CIndexRecherche::~CIndexRecherche() = default;

uint64_t CIndexRecherche::GenerationDe(const CConcList& base) { return base.GenerationConcours(); }

void CIndexRecherche::Vider() {
  std::vector<Entree>().swap(m_entrees);
  m_base = nullptr;
  m_complet = false;
  m_positions.clear();
  m_positionsFaites = false;
  m_construction = Construction();
}

void CIndexRecherche::IndexerPositions() const {
  if (m_positionsFaites) return;
  m_positions.clear();
  m_positions.reserve(m_entrees.size());
  for (size_t i = 0; i < m_entrees.size(); ++i)
    if (const CConcours* c = m_entrees[i].concours) m_positions.emplace(c->GetCle(), static_cast<uint32_t>(i));
  m_positionsFaites = true;
}

void CIndexRecherche::Commencer(const CConcList& base, bool sansAccent) {
  Construction& k = m_construction;
  if (k.active && k.base == &base && k.generation == GenerationDe(base) && k.sansAccent == sansAccent) return;
  k.active = true;
  k.base = &base;
  k.generation = GenerationDe(base);
  k.sansAccent = sansAccent;
  k.suivante = 0;
  k.entrees.clear();
  k.entrees.reserve(static_cast<size_t>(std::max(base.GetNbConcours(), 0)));
}

void CIndexRecherche::Construire(size_t a, size_t b) {
  Construction& k = m_construction;
  for (size_t pos = a; pos < b; ++pos) {
    Entree e;
    // No contest there: an entry that matches nothing.
    e.concours = k.base->GetPtrConcours(static_cast<int32_t>(pos));
    k.entrees.push_back(e);
  }
}

void CIndexRecherche::Terminer() {
  Construction& k = m_construction;
  std::swap(m_entrees, k.entrees);
  std::vector<Entree>().swap(k.entrees);
  m_base = k.base;
  m_generation = k.generation;
  if (m_sansAccent != k.sansAccent) m_termes.clear();
  m_sansAccent = k.sansAccent;
  m_complet = true;
  m_positions.clear();
  m_positionsFaites = false;
  k.active = false;
  k.base = nullptr;
}

bool CIndexRecherche::Avancer(const CConcList& base, bool sansAccent, std::chrono::microseconds duree) {
  if (AJour(base, sansAccent)) return true;
  using Horloge = std::chrono::steady_clock;
  const auto limite = Horloge::now() + duree;
  Commencer(base, sansAccent);
  Construction& k = m_construction;
  const size_t n = static_cast<size_t>(std::max(base.GetNbConcours(), 0));
  constexpr size_t kTranche = 4096;
  while (k.suivante < n) {
    const size_t fin = std::min(n, k.suivante + kTranche);
    Construire(k.suivante, fin);
    k.suivante = fin;
    if (Horloge::now() >= limite) break;
  }
  if (k.suivante < n) return false;
  Terminer();
  return true;
}

void CIndexRecherche::MettreAJour(const CConcList& base, bool sansAccent) {
  if (AJour(base, sansAccent)) return;
  Commencer(base, sansAccent);
  Construction& k = m_construction;
  const size_t n = static_cast<size_t>(std::max(base.GetNbConcours(), 0));
  Construire(k.suivante, n);
  k.suivante = n;
  Terminer();
}

int32_t CIndexRecherche::Position(const CConcours& c, int32_t indice) const {
  if (indice >= 0 && static_cast<size_t>(indice) < m_entrees.size() && m_entrees[static_cast<size_t>(indice)].concours == &c)
    return indice;
  IndexerPositions();
  const auto it = m_positions.find(c.GetCle());
  if (it == m_positions.end() || m_entrees[it->second].concours != &c) return -1;
  return static_cast<int32_t>(it->second);
}

const CIndexRecherche::TermePlie& CIndexRecherche::Plier(std::string_view terme) const {
  for (const auto& t : m_termes)
    if (t->texte == terme && t->sansAccent == m_sansAccent) return *t;
  // A search holds a few terms: the ones of earlier searches go once there are many.
  if (m_termes.size() >= 16) m_termes.clear();
  m_termes.push_back(std::make_unique<TermePlie>());
  PreparerTerme(*m_termes.back(), terme, m_sansAccent);
  return *m_termes.back();
}

bool CIndexRecherche::Contient(int32_t pos, std::string_view terme, uint32_t champs) const {
  if (terme.empty()) return true;
  const CConcours* c = m_entrees[static_cast<size_t>(pos)].concours;
  return c && ContientConcours(*c, Plier(terme), champs);
}

std::string CIndexRecherche::Site(int32_t pos) const {
  const CConcours* c = m_entrees[static_cast<size_t>(pos)].concours;
  return c ? PreparerRecherche(c->m_site, m_sansAccent) : std::string();
}

void CIndexRecherche::Appliquer(std::string_view terme, uint32_t champs, uint8_t aVoir,
                                std::vector<uint8_t>& valeurs) const {
  if (terme.empty()) {
    for (uint8_t& v : valeurs)
      if (v == aVoir) v = 1;  // every one looked at matches; the others keep theirs
    return;
  }
  size_t nbAVoir = 0;
  for (uint8_t v : valeurs) nbAVoir += v == aVoir;
  if (nbAVoir == 0) return;
  const TermePlie& t = Plier(terme);
  auto chercher = [this, &t, champs, aVoir, &valeurs](size_t a, size_t b) {
    // The time goes into waiting for memory: each contest, then its texts, is fetched
    // ahead of its turn, the contest far enough ahead for its texts' addresses to be there.
    constexpr size_t kAvanceConcours = 24, kAvanceTextes = 12;
    for (size_t i = a; i < b; ++i) {
      if (i + kAvanceConcours < b && valeurs[i + kAvanceConcours] == aVoir) {
        const char* c = reinterpret_cast<const char*>(m_entrees[i + kAvanceConcours].concours);
        // Integer arithmetic: a missing contest's address is never dereferenced.
        const uintptr_t u = reinterpret_cast<uintptr_t>(c);
        for (uintptr_t o : {uintptr_t{0}, uintptr_t{64}, uintptr_t{128}, sizeof(CConcours) - 1})
          __builtin_prefetch(reinterpret_cast<const void*>(u + o));
      }
      if (i + kAvanceTextes < b && valeurs[i + kAvanceTextes] == aVoir) {
        if (const CConcours* c = m_entrees[i + kAvanceTextes].concours) {
          // The first two lines of each text, whatever its length: reading the length would
          // wait for the very line the prefetch asks for.
          for (const CTexte* texte : {&c->m_site, &c->m_url, &c->m_lots, &c->m_reponses, &c->m_principe, &c->m_comm}) {
            const uintptr_t u = reinterpret_cast<uintptr_t>(texte->data());
            __builtin_prefetch(reinterpret_cast<const void*>(u));
            __builtin_prefetch(reinterpret_cast<const void*>(u + 64));
          }
        }
      }
      if (valeurs[i] != aVoir) continue;
      const CConcours* c = m_entrees[i].concours;
      valeurs[i] = c && ContientConcours(*c, t, champs);
    }
  };
  // Stretches of positions shared with the threads kept for the run, each thread writing
  // its own bytes of `valeurs`.
  CEquipeFils::Commune().Partager(m_entrees.size(), nbAVoir / kMinParFil, chercher);
}

void CIndexRecherche::Evaluer(const CExpressionRecherche& expression, uint32_t champs,
                              std::vector<uint8_t>& resultats) const {
  // The first term looks at every contest (as if ANDed to true), the next ones at those
  // whose value they can still change.
  resultats.assign(m_entrees.size(), 1);
  bool premier = true;
  for (const CExpressionRecherche::Terme& t : expression.Termes()) {
    Appliquer(t.texte, champs, (premier || t.et) ? 1 : 0, resultats);
    premier = false;
  }
}
