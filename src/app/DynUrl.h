#pragma once
// One named address offered in a context menu of the main list.
#include <string>

struct CDynUrl {
  std::string m_nom;
  std::string m_url;

  friend bool operator==(const CDynUrl&, const CDynUrl&) = default;
};
