#pragma once
// What the maker's site says of one organiser site.
#include <cstdint>
#include <string>

struct CInfoSiteTLN {
  int32_t m_idSite = 0;    // the site's id on the maker's site
  std::string m_nom;       // the site's name as the maker's site spells it
  bool m_bInfos = false;   // the site has an information page
  std::string m_infos;     // that page in note markup; empty until first loaded
  int32_t m_statutIP = 0;  // IP policy: 0 unknown, 1 ok, 2 warning, 3 no
};
