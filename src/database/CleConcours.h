#pragma once
// The contest key {source, ident}: identifies a contest in every base, in the
// contest list (packed into one item value), in the settings and in the messages
// between windows.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

struct CCleConcours {
  int32_t m_source = 0;  // index of the source tables, 0..16
  int32_t m_ident = 0;   // number within the source, 1..2,999,999 in a stored base

  CCleConcours() = default;
  CCleConcours(int32_t source, int32_t ident) : m_source(source), m_ident(ident) {}

  // Ordered by source, then ident, both signed.
  friend bool operator==(const CCleConcours&, const CCleConcours&) = default;
  friend auto operator<=>(const CCleConcours&, const CCleConcours&) = default;
};

struct CCleConcoursHash {
  std::size_t operator()(const CCleConcours& cle) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(cle.m_source)) << 32) |
                                 static_cast<uint32_t>(cle.m_ident));
  }
};

// Packs a key into the contest list's item value: (source << 24) | (ident & 0xFFFFFF).
// Lossless while idents stay below 2^24 and sources in 0..127.
uint32_t CleListe(int32_t source, int32_t ident);
inline uint32_t CleListe(const CCleConcours& cle) { return CleListe(cle.m_source, cle.m_ident); }

// The reverse of CleListe: the source is the value shifted right by 24 with its sign kept.
CCleConcours CleDeListe(uint32_t valeur);
