#pragma once
// The "Raccourcis" page: the functions bound to the keys F5 to F8.
#include <array>
#include <vector>

#include "options/OptPage.h"

class COptRaccourcisModele : public COptPage {
 public:
  COptRaccourcisModele(CConcList* pConcList, CConfig* pConfig);

  static constexpr int kNbTouches = 4;  // F5 to F8
  // The functions a key can take, by index (cp1252).
  static const std::vector<std::string>& Fonctions();

  std::array<bool, kNbTouches> m_coche{};
  std::array<int32_t, kNbTouches> m_index{};  // as stored; may lie outside the list

  // What the page shows: a ticked key without a function of the list gets the first one.
  void Normaliser();
  // A ticked key stores its function, an unticked one -1.
  void Ecrire() override;
};
