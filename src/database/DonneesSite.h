#pragma once
// The per-site record: the user's defaults and notes for one organiser site.
// A base finds it by the normalised form of its name.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CDonneesSite {
 public:
  std::string m_nom;  // as the user writes it, without leading or trailing blanks
  bool m_bIgnorer = false;
  bool m_bQS = false;
  bool m_bJournalier = false;
  bool m_bQuickform = false;
  bool m_bVerifIP = false;
  std::vector<int32_t> m_loginsDesactives;  // identities disabled by default on this site
  std::string m_notes;
  int32_t m_navigateur = 0;  // browser of the options, 0..4

  CDonneesSite() = default;
  explicit CDonneesSite(std::string nom) : m_nom(std::move(nom)) {}
};
