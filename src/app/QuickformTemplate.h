#pragma once
// One quick-form template: a button name and a text with its [[...]] fields.
#include <string>

struct QuickformTemplate {
  std::string m_nom;
  std::string m_texte;

  friend bool operator==(const QuickformTemplate&, const QuickformTemplate&) = default;
};
