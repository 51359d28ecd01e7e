#pragma once
// The model of one options page, without any window: it copies the options it shows
// when it is constructed, says whether its values can be stored, and writes them back
// when the sheet is validated. Nothing is written while the sheet is open.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "options/PagesOptions.h"

class CConcList;
class CConfig;

class COptPage {
 public:
  COptPage(PageOptions page, CConcList* pConcList, CConfig* pConfig);
  // A page outside the options table, with its own tab caption.
  COptPage(std::string titre, CConcList* pConcList, CConfig* pConfig);
  virtual ~COptPage() = default;
  COptPage(const COptPage&) = delete;
  COptPage& operator=(const COptPage&) = delete;

  PageOptions Page() const { return m_page; }
  std::string GetTitre() const { return m_strTitre; }
  CConcList* Base() const { return m_pConcList; }

  // Empty when every value is in its range; else the French message to show (cp1252).
  virtual std::string Verifier() const { return {}; }
  // Writes the page's values back into the options record and the base. A page still
  // to come writes nothing.
  virtual void Ecrire() {}

 protected:
  // A check box of the page, held as 0 or 1 as its window exchanges it, and the option it
  // shows as it is.
  struct CaseOption {
    int& cas;
    bool CConfig::*option;
  };
  // Copies each option into its box now; EcrireCases writes every box back into its option.
  void LierCases(std::initializer_list<CaseOption> cases);
  void EcrireCases() const;

  CConcList* m_pConcList;
  CConfig* m_pConfig;

 private:
  std::vector<std::pair<int*, bool CConfig::*>> m_cases;
  PageOptions m_page;
  std::string m_strTitre;
};

// The message refusing a value outside [min, max] for the option labelled `libelle`.
std::string MessagePlageOption(const std::string& libelle, int32_t min, int32_t max);
// Empty when `valeur` lies in [min, max], else MessagePlageOption.
std::string VerifierPlage(const std::string& libelle, int32_t valeur, int32_t min, int32_t max);
