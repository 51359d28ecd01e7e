#pragma once
// "Archives - fonctions avancées" without its window: cleaning the contests inside the
// archive base (emptying their prizes, answers or comments, or removing the ignored ones).
#include <cstdint>
#include <string>

#include "options/ArchivesCommun.h"

class CConcList;
class CConfig;
class CDemandesUtilisateur;

class COptArchivAdvancedModele {
 public:
  explicit COptArchivAdvancedModele(CConfig* pConfig) : m_pConfig(pConfig) {}

  static constexpr int32_t kAgeMin = 0, kAgeMax = 999;

  bool m_reponses = false;  // empty the answers (check 1251)
  bool m_lots = false;      // empty the prizes text (1250)
  bool m_commentaires = false;  // empty the comments (1252)
  int32_t m_critere = -1;   // 0 every archived contest, 1 the ignored ones only, -1 none chosen
  int32_t m_age = 0;        // minimum age in days
  bool m_ageLu = true;      // false when the edit held no whole number
  bool m_supprimerIgnores = false;  // remove the ignored contests altogether (1253)
  archives::Horloge m_horloge = archives::HeureSysteme;

  // Cleans `archive`, last contest first: each contest considered whose end is old enough
  // is removed (ignored, with m_supprimerIgnores) or has the chosen texts emptied and is
  // stored back. Returns how many were touched.
  int32_t NettoyerArchive(CConcList& archive);

  // The "nettoyer" button: checks, confirmation, then read, clean and write the archive.
  void Nettoyer(CDemandesUtilisateur& demandes);

 private:
  CConfig* m_pConfig;
};
