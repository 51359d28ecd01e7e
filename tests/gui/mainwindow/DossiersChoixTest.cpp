// Where every file and folder chooser of the program opens, reached as the user reaches it
// from the main window of a program started from a folder of no interest to the user: the
// folder of what the chooser is about when there is one, else the data folder.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "ParcoursFenetres.h"
#include "app/AppTexts.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/RivaxIds.h"
#include "support/TempDir.h"
#include "tools/GestionLotsDlg.h"
#include "ui/ScreenshotDlg.h"

namespace {

using parcours::Ligne;

// The folder a chooser of the toolkit shows, read from the chooser itself (file-system
// name); empty when it shows none.
std::string DossierMontre(wxWindow* choix) {
  using Dossier = char* (*)(void* chooser);
  using Liberer = void (*)(void* p);
  static const auto dossier = reinterpret_cast<Dossier>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_folder"));
  static const auto liberer = reinterpret_cast<Liberer>(dlsym(RTLD_DEFAULT, "g_free"));
  if (!dossier || !liberer || !choix->GetHandle()) return {};
  char* d = dossier(choix->GetHandle());
  if (!d) return {};
  std::string s = d;
  liberer(d);
  return s;
}

bool MemeDossier(const std::string& a, const std::string& b) {
  std::error_code e;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, e);
}

// The rows of the every-window table that end in a chooser.
const Ligne& DeLaTable(const char* nom) {
  for (const Ligne& l : parcours::Table())
    if (std::string(l.nom) == nom) return l;
  throw std::runtime_error(std::string("no row ") + nom);
}

}  // namespace

// Each chooser, opened by its command, shows its own folder: the backup folder for the backup
// folder's chooser, the data folder for every other, never the folder the program runs in.
TEST(DossiersChoix, EveryChooserOpensAmongTheUsersFilesNotInTheWorkingFolder) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  // The program started from another folder (the test's own is given back at the end).
  testsupport::TempDir lancement;
  struct Retour {
    std::filesystem::path dossier = std::filesystem::current_path();
    ~Retour() { std::filesystem::current_path(dossier); }
  } retour;
  std::filesystem::current_path(lancement.Path());
  parcours::Session session;
  std::string erreur;
  CRivaxDlg* dlg = session.Ouvrir(&erreur);
  ASSERT_NE(dlg, nullptr) << erreur;
  const std::string donnees = testsupport::NomSysteme(AppTexts().m_dossier);
  // The bases kept in a backup folder of their own, apart from the data folder.
  testsupport::TempDir sauvegardes;
  const std::string repSvg = g_config.m_repSvg;
  g_config.m_repSvg = sauvegardes.Programme() + "/";

  auto commande = [](int id) { return [id](CRivaxDlg& d) { EXPECT_TRUE(d.ExecuterCommande(id)) << id; }; };
  const struct {
    Ligne ligne;
    std::string attendu;  // the folder the chooser shows
  } cas[] = {
      {DeLaTable("options: backup folder"), sauvegardes.Path()},
      {DeLaTable("options: anticookies program"), donnees},
      {DeLaTable("CSV file import"), donnees},
      {DeLaTable("XML file import"), donnees},
      {{"screenshot's file", commande(IDM_COPIE_ECRAN), true, {parcours::Clic(IDC_SCREENSHOT_PARCOURIR)}},
       donnees},
      {{"personal notes import", commande(IdCommandeDynamique(ActionDynamique::ImporterNotesSites))}, donnees},
      {{"contests' CSV export", commande(IDM_EXPORTER_EXCEL)}, donnees},
      {{"contests' XML export", commande(IDM_EXPORTER_XML)}, donnees},
      {{"prizes' CSV export", [](CRivaxDlg& d) { parcours::Cliquer(d, IDC_LOTS); }, true,
        {parcours::Clic(IDC_LOTS_EXPORT)}},
       donnees},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne.nom);
    std::string montre = "(no chooser)";
    const bool vu = parcours::Parcourir(*dlg, c.ligne, [&](wxWindow& w, wxWindow*) {
      montre = parcours::DuToolkit(&w) ? DossierMontre(&w)
                                       : "(a window of the program, '" + std::string(w.GetLabel().utf8_str()) + "')";
    });
    EXPECT_TRUE(vu) << "no chooser showed";
    EXPECT_TRUE(MemeDossier(montre, c.attendu)) << "it shows " << montre << " instead of " << c.attendu;
    EXPECT_FALSE(MemeDossier(montre, lancement.Path())) << "it shows the working folder";
  }
  g_config.m_repSvg = repSvg;
}
