#pragma once
// The "Aide-mémoire" page: what the list's icons mean, the program's site, the tooltips.
#include <vector>

#include "options/OptPage.h"

class COptLegendeModele : public COptPage {
 public:
  explicit COptLegendeModele(CConfig* pConfig);

  bool m_activTips = false;

  struct Legende {
    int image;  // index in the contest list's images
    const char* texte;
  };
  // The icons the picture explains, in reading order (cp1252).
  static const std::vector<Legende>& Legendes();
  // The address of the program's site.
  std::string AdresseSite() const;

  void Ecrire() override;
};
