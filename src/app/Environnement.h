#pragma once
// One tab view of the main contest list: its name, display filter, sort column and
// the widths and order of the 17 list columns.
#include <array>
#include <cstdint>
#include <string>

struct CEnvironnement {
  static constexpr int kNbColonnes = 17;

  std::string m_nomtab;
  int32_t m_colTri = 4;
  int32_t m_filtre = 2;  // 0..18 built-in filters, 19 + k personal filter k
  std::array<int32_t, kNbColonnes> m_colListe = DefaultLargeurs();      // -1 = default width
  std::array<int32_t, kNbColonnes> m_colListePos = DefaultOrdre();      // display order

  static std::array<int32_t, kNbColonnes> DefaultLargeurs() {
    std::array<int32_t, kNbColonnes> a{};
    a.fill(-1);
    return a;
  }
  // 1, 0, 2, 3, ..., 16
  static std::array<int32_t, kNbColonnes> DefaultOrdre() {
    std::array<int32_t, kNbColonnes> a{};
    for (int i = 0; i < kNbColonnes; ++i) a[static_cast<size_t>(i)] = i;
    a[0] = 1;
    a[1] = 0;
    return a;
  }

  friend bool operator==(const CEnvironnement&, const CEnvironnement&) = default;
};
