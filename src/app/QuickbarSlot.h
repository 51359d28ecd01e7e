#pragma once
// One of the sixteen shortcut slots of the quickbar.
#include <cstdint>
#include <string>

struct QuickbarSlot {
  std::string m_nom;          // button label
  int32_t m_source = -1;      // source of the attached contest; -1 unused; 3 for an address
  int32_t m_idconc = 0;       // > 0 contest id; -1 address shortcut; 0 empty
  std::string m_url;          // address of an address shortcut
  bool m_withtips = false;    // open the contest window too
  bool m_anticookies = false; // run the cookie cleaner first

  friend bool operator==(const QuickbarSlot&, const QuickbarSlot&) = default;
};
