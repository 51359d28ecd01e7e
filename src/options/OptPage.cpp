/*
 * Keeps what the option pages share: the base, the options record, the tab title and the check
 * boxes tied to boolean options. LierCases fills the boxes and remembers the pairs, which
 * EcrireCases later walks to store them.
 */
#include "options/OptPage.h"

#include <utility>

#include "app/Config.h"

COptPage::COptPage(PageOptions page, CConcList* pConcList, CConfig* pConfig)
    : m_pConcList(pConcList), m_pConfig(pConfig), m_page(page),
      m_strTitre(TitresPagesOptions().at(static_cast<size_t>(page))) {}

COptPage::COptPage(std::string titre, CConcList* pConcList, CConfig* pConfig)
    : m_pConcList(pConcList), m_pConfig(pConfig), m_page(PageOptions::Apportee), m_strTitre(std::move(titre)) {}

void COptPage::LierCases(std::initializer_list<CaseOption> cases) {
  for (const CaseOption& c : cases) {
    c.cas = m_pConfig->*c.option ? 1 : 0;
    // The address kept is that of the page's own int, reached through the reference, not of the
    // temporary list; that int must live as long as the page.
    m_cases.emplace_back(&c.cas, c.option);
  }
}

void COptPage::EcrireCases() const {
  for (const auto& [cas, option] : m_cases) m_pConfig->*option = *cas != 0;
}

std::string MessagePlageOption(const std::string& libelle, int32_t min, int32_t max) {
  return "La valeur de \xAB " + libelle + " \xBB doit \xEAtre comprise entre " + std::to_string(min) + " et " +
         std::to_string(max) + ".";
}

std::string VerifierPlage(const std::string& libelle, int32_t valeur, int32_t min, int32_t max) {
  // Both bounds are accepted: for 1 to 10, 10 gives an empty string and 11 the message.
  if (valeur >= min && valeur <= max) return {};
  return MessagePlageOption(libelle, min, max);
}
