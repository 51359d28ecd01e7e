#pragma once
// "Archives - gestion des lots" without its window: moving old prizes of the base into the
// archive base.
#include <cstdint>
#include <vector>

#include "options/ArchivesCommun.h"

class CConcList;
class CConfig;
class CDemandesUtilisateur;

class COptArchivLotsModele {
 public:
  COptArchivLotsModele(CConcList* pConcList, CConfig* pConfig) : m_pConcList(pConcList), m_pConfig(pConfig) {}

  int32_t m_age = 365;      // minimum age in days
  bool m_ageLu = true;      // false when the edit held no whole number
  int32_t m_critere = -1;   // 0 every prize, 1 those no longer pending, -1 none chosen
  archives::Horloge m_horloge = archives::HeureSysteme;

  // The prizes that qualify, last position first. With an archive, each is added to it
  // under a free number when its own is taken, and counted only once the archive holds it;
  // unless simulating, each prize counted then leaves the base. Returns how many.
  int32_t SelectionnerLots(bool simuler, CConcList* archive);

  // The "archiver" button. True when the dialog is to close.
  bool Archiver(CDemandesUtilisateur& demandes);

 private:
  // Ids of the prizes that qualify, last position first; with an archive, those it took.
  std::vector<int32_t> Selection(CConcList* archive) const;

  CConcList* m_pConcList;
  CConfig* m_pConfig;
};
