#pragma once
// One personal display filter of the main list. Each criterion is -1 when it is not
// used, otherwise the value chosen for it in the filter editor.
#include <cstdint>
#include <string>

struct CFiltre {
  std::string m_nom;
  int32_t m_typeconc = -1;
  int32_t m_supportconc = -1;
  int32_t m_statut = -1;
  int32_t m_login = -1;
  int32_t m_termine = -1;
  int32_t m_journalier = -1;
  int32_t m_prioritaire = -1;
  int32_t m_special = -1;
  int32_t m_automatise = -1;
  int32_t m_nouveau = -1;
  int32_t m_QS = -1;
  int32_t m_ipsite = -1;
  int32_t m_date = -1;            // deadline within this many days
  std::string m_texte;
  bool m_archive = false;         // include the archives
  bool m_exclureIPCourante = false;  // editor only, never stored

  friend bool operator==(const CFiltre&, const CFiltre&) = default;
};
