#pragma once
// The save of the detail panel ("Sauver") as one sequence without any widget: the stored
// spelling of the site, the feedback, the fields written into the stored contest, the
// dates message, the duplicates, the stored contest, its row in the list, the row
// selected next and the contest the panel holds afterwards.
//
// The panel reads its controls into a CDetailConcours, runs Sauver and shows what the
// result says. The list and the user's answers come through small interfaces, so the
// whole sequence runs in a test without a display:
//   CSauvegardeDetail s(base, liste, demandes, COptionsSauvegarde::DepuisConfig(g_config));
//   const CResultatSauvegarde r = s.Sauver(detail, maintenant);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/Concours.h"
#include "mainwindow/DetailConcours.h"

class CConcList;
class CConfig;
class CDemandesUtilisateur;

// What the save needs of the contest list.
class CListeSauvegarde {
 public:
  virtual ~CListeSauvegarde() = default;
  // Item values of the selected rows, the first selected first.
  virtual std::vector<uint32_t> ClesSelectionnees() const = 0;
  // Rewrites the contest's row; when the display filter now refuses the contest, removes
  // the row and selects the row that took its place (true).
  virtual bool MiseAJourLigne(const CConcours& c) = 0;
  virtual void MajCompteurs() = 0;
};

// The options the save reads.
struct COptionsSauvegarde {
  bool alertDoublons = false;      // offer the stored spelling of a known site
  bool chgtAutoSiDoublon = false;  // ... and take it without asking
  bool doublonRech = false;        // look for duplicates of the saved contest
  int32_t doublonSensib = 0;
  bool doublonAlerte = false;      // show the duplicates found
  static COptionsSauvegarde DepuisConfig(const CConfig& config);
};

// What the panel holds once the save is over.
enum class ApresSauvegarde {
  RienSauve,  // no selected contest of the base: nothing was saved, the panel is unchanged
  Sauve,      // the row stays: the saved contest as stored, the panel still in edit mode
  Suivant,    // the row left the list: the contest of the row selected now, in view mode
  Rien,       // the row left and no contest is selected now: the panel holds nothing
};

struct CResultatSauvegarde {
  ApresSauvegarde apres = ApresSauvegarde::RienSauve;
  std::optional<CConcours> affiche;  // the contest the panel shows (Sauve, Suivant)
  uint32_t cleSelectionnee = 0;      // item value of the first selected row afterwards, 0 none
  std::string siteNouveau;           // a site name the base does not know, for the site combo
};

class CSauvegardeDetail {
 public:
  CSauvegardeDetail(CConcList& base, CListeSauvegarde& liste, CDemandesUtilisateur& demandes,
                    const COptionsSauvegarde& options);

  // The maker's web-site root, for the report link of the contest the panel holds next.
  std::string m_racineSite;
  // Tells the maker's site about a contest newly done or ignored.
  std::function<void(int32_t source, int32_t ident)> m_envoyerFeedback;
  // The stored spelling of the site replaced the typed one: the panel shows the fields
  // again while the later messages are up.
  std::function<void()> m_champsModifies;

  // Saves `detail` (the panel's fields as the user left them) into the contest of the
  // first selected row. Afterwards `detail` holds what the result says the panel shows,
  // so the next save starts from that contest and nothing of the saved one.
  CResultatSauvegarde Sauver(CDetailConcours& detail, int64_t maintenant);

 private:
  CConcList& m_base;
  CListeSauvegarde& m_liste;
  CDemandesUtilisateur& m_demandes;
  COptionsSauvegarde m_options;
};
