#pragma once
// One page watcher polled in the background: fires when its keyword occurs at least
// (or fewer than) m_nFois times in the page.
#include <cstdint>
#include <string>

struct CEspion {
  std::string m_nom;
  std::string m_url;
  std::string m_texte;     // keyword, without leading and trailing white space
  int32_t m_nFois = 1;
  bool m_bTrouve = true;   // true: fires on at least m_nFois; false: on fewer
  bool m_bActif = true;

  friend bool operator==(const CEspion&, const CEspion&) = default;
};
