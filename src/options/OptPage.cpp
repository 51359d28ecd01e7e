#include "options/OptPage.h"

COptPage::COptPage(PageOptions page, CConcList* pConcList, CConfig* pConfig)
    : m_pConcList(pConcList), m_pConfig(pConfig), m_page(page),
      m_strTitre(TitresPagesOptions().at(static_cast<size_t>(page))) {}

std::string MessagePlageOption(const std::string& libelle, int32_t min, int32_t max) {
  return "La valeur de \xAB " + libelle + " \xBB doit \xEAtre comprise entre " + std::to_string(min) + " et " +
         std::to_string(max) + ".";
}

std::string VerifierPlage(const std::string& libelle, int32_t valeur, int32_t min, int32_t max) {
  if (valeur >= min && valeur <= max) return {};
  return MessagePlageOption(libelle, min, max);
}
