#pragma once
// Merging a second base file into the current base, and moving contests of the main base
// into the archive base. Files in the folder of the bases: "MergeRivax.DB" (read, never
// written) and "ArcRivax.DB" (the archive, read and rewritten whole).
#include <cstdint>
#include <string>
#include <vector>

class CConcList;
class CConfig;
class CDemandesUtilisateur;

class CFusionArchive {
 public:
  CFusionArchive(CConfig& config, CDemandesUtilisateur& demandes) : m_config(config), m_demandes(demandes) {}

  // Adds the contests of "MergeRivax.DB" that `base` lacks and carries the identity states of
  // the others over into it. False (after a message) when the merge file cannot be read.
  bool MergeDB(CConcList& base);

  // The start-up merge, run right after `base` (the main base) was read from its file:
  // the contests and prizes of "MergeRivax.DB" replace those of the same key, while the
  // base's own identities, site records, day notes, password, notepad and last import id
  // stay; identities, sites and notes only the merge file has are added. A prize of the
  // same number but another content is added under a new number. Nothing changes when the
  // merge file cannot be read.
  static void FusionDemarrage(CConcList& base, const std::string& dossier);

  // Moves the selected contests (list item values, in list order; `premiereLigne` is the
  // first selected row) from the main base `base` into the archive, then saves both.
  // Returns the number moved.
  int32_t OnArchiverConcours(CConcList& base, bool basePrincipale, const std::vector<uint32_t>& selection,
                             int32_t premiereLigne);

 private:
  CConfig& m_config;
  CDemandesUtilisateur& m_demandes;
};
