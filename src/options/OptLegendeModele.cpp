/*
 * Supplies the legend table and site address shown on the page, and keeps the tooltip setting in
 * m_activTips until Ecrire stores it in the configuration.
 */
#include "options/OptLegendeModele.h"

#include "app/Config.h"

COptLegendeModele::COptLegendeModele(CConfig* pConfig)
    : COptPage(PageOptions::AideMemoire, nullptr, pConfig), m_activTips(pConfig->m_activTips) {}

const std::vector<COptLegendeModele::Legende>& COptLegendeModele::Legendes() {
  // Built once, on the first call, and kept until the program ends, so callers may hold the
  // returned reference; the order here is the order in which the picture is filled.
  static const std::vector<Legende> legendes = {
      {16, "nouveau concours"},
      {1, "se termine bient\xF4t"},
      {2, "dernier jour"},
      {3, "termin\xE9"},
      {4, "fait"},
      {14, "partiellement jou\xE9"},
      {5, "ignor\xE9"},
      {7, "concours quotidien"},
      {15, "mod\xE8le de concours p\xE9riodique"},
      {17, "prioritaire"},
      {18, "sp\xE9" "cial"},
      {20, "archiv\xE9"},
      {21, "date de fin approximative"},
      {22, "automatis\xE9"},
      {47, "adresse IP : pas de restriction"},
      {48, "adresse IP : attention"},
      {49, "adresse IP : une seule participation"},
  };
  return legendes;
}

std::string COptLegendeModele::AdresseSite() const { return m_pConfig->m_extref[9]; }

void COptLegendeModele::Ecrire() { m_pConfig->m_activTips = m_activTips; }
