// A settings file or a main base that stands in the data folder but cannot be read (a FIFO,
// a folder, no right to read it, a link leading nowhere): the start-up says which file and why
// in its error box, and the run ends there without waiting on the file nor writing over it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/stattext.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/Demarrage.h"
#include "support/DroitsFichiers.h"
#include "support/TempDir.h"
#include "ui/MessageDlg.h"
#include "ui/WxText.h"

namespace {

// The text as a user reads it, whatever its lines' breaks: blanks, line ends and no-break
// spaces count as one blank.
std::string Mots(const std::string& texte) {
  std::string mots;
  for (const char c : texte) {
    const bool blanc = c == ' ' || c == '\n' || c == '\xA0';
    if (blanc && (mots.empty() || mots.back() == ' ')) continue;
    mots += blanc ? ' ' : c;
  }
  if (!mots.empty() && mots.back() == ' ') mots.pop_back();
  return mots;
}

// What stands under a name, to tell that nothing was put in its place.
struct Etat {
  bool present = false;
  struct stat st {};
  std::string octets;  // a regular file's
};

Etat Lire(const std::string& chemin) {
  Etat e;
  e.present = ::lstat(chemin.c_str(), &e.st) == 0;
  if (e.present && S_ISREG(e.st.st_mode)) e.octets = testsupport::ReadFile(chemin);
  return e;
}

}  // namespace

TEST(FichiersIllisibles, TheStartUpSaysWhichFileCannotBeReadAndWhyThenEnds) {
  const char* const kPasOrdinaire = "ce n'est pas un fichier ordinaire (tube, p\xE9riph\xE9rique ou socket)";
  const struct {
    const char* quoi;
    const char* nom;      // the file that cannot be read
    bool reglages;        // settings written beforehand
    std::function<void(const std::string&)> preparer;
    const char* debut;    // the message, up to the path
    const char* raison;   // "{dossier}" stands for the data folder
    const char* conseil;
  } cas[] = {
      {"a FIFO as the base", "Rivax.DB", true, [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "Rivax ne peut pas lire la base des concours ", kPasOrdinaire,
       "V\xE9rifiez ses droits d'acc\xE8s ou restaurez une sauvegarde, puis relancez Rivax."},
      {"a FIFO as the settings file", "Rivax.ini", false,
       [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "Rivax ne peut pas lire son fichier de r\xE9glages ", kPasOrdinaire,
       "V\xE9rifiez ses droits d'acc\xE8s ou remplacez-le par un fichier de r\xE9glages valide, puis relancez Rivax."},
      {"a folder as the base", "Rivax.DB", true, [](const std::string& f) { ASSERT_EQ(::mkdir(f.c_str(), 0700), 0); },
       "Rivax ne peut pas lire la base des concours ", "c'est un dossier, pas un fichier",
       "V\xE9rifiez ses droits d'acc\xE8s ou restaurez une sauvegarde, puis relancez Rivax."},
      {"a base without read right in a folder without settings", "Rivax.DB", false,
       [](const std::string& f) {
         ASSERT_TRUE(testsupport::WriteFile(f, "une base"));
         ASSERT_EQ(::chmod(f.c_str(), 0), 0);
       },
       "Rivax ne peut pas lire la base des concours ", "acc\xE8s refus\xE9 (droits de lecture insuffisants)",
       "V\xE9rifiez ses droits d'acc\xE8s ou restaurez une sauvegarde, puis relancez Rivax."},
      {"a base that is a link leading to nothing (a disk unplugged)", "Rivax.DB", true,
       [](const std::string& f) { ASSERT_EQ(::symlink("Disque d\xC3\xA9" "branch\xC3\xA9/Rivax.DB", f.c_str()), 0); },
       "Rivax ne peut pas lire la base des concours ",
       "c'est un lien vers {dossier}/Disque d\xE9" "branch\xE9/Rivax.DB, qui est introuvable (disque d\xE9" "branch\xE9 "
       "ou dossier d\xE9plac\xE9 ?)",
       "V\xE9rifiez ses droits d'acc\xE8s ou restaurez une sauvegarde, puis relancez Rivax."},
  };
  // Run as root, a file of mode 000 would read: the permissions apply to the window's thread.
  testsupport::PermissionsAppliquees permissions;
  ASSERT_TRUE(permissions.Ok());
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    mwtest::Session s;
    g_config = mwtest::ReglagesParDefaut();
    if (c.reglages) mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
    const std::string fichier = s.Fichier(c.nom);
    c.preparer(fichier);
    const Etat avant = Lire(fichier), reglagesAvant = Lire(s.Fichier("Rivax.ini"));

    std::string texte;
    int icones = 0;
    mwtest::Repondeur<CMessageDlg> boite([&](CMessageDlg& b) {
      texte = FromWx(guitest::Find<wxStaticText>(&b, IDC_MSG_TEXTE)->GetLabelText());
      icones = b.FindWindow(IDC_MSG_ICONE_ERREUR) != nullptr;
      guitest::Cliquer(b.FindWindow(wxID_OK), {.pompe = guitest::Pompe::Aucune});
    });
    mwtest::Fenetre f;
    CRivaxDlg* dlg = f.Ouvrir();
    ASSERT_TRUE(boite.Vu()) << "no error box; boxes: " << mwtest::Messages();
    std::string raison = c.raison;
    if (const auto place = raison.find("{dossier}"); place != std::string::npos)
      raison.replace(place, 9, s.data.Programme());
    const std::string nom = testsupport::NomProgramme(fichier);
    EXPECT_EQ(Mots(texte), Mots(std::string(c.debut) + nom + " : " + raison + ".\n\n" + c.conseil));
    EXPECT_EQ(icones, 1) << "the error's icon";
    EXPECT_FALSE(dlg->DemarrageReussi());
    EXPECT_EQ(dlg->CodeSortie(), rivax::kSortieFichierIllisible);
    EXPECT_EQ(dlg->GetHandle(), nullptr) << "no main window";

    const Etat apres = Lire(fichier);
    ASSERT_TRUE(apres.present);
    EXPECT_EQ(apres.st.st_ino, avant.st.st_ino);
    EXPECT_EQ(apres.st.st_mode, avant.st.st_mode);
    EXPECT_EQ(apres.octets, avant.octets);
    EXPECT_EQ(apres.st.st_mtim.tv_nsec, avant.st.st_mtim.tv_nsec);
    if (c.reglages) {
      // The settings the user had are not rewritten by a run that ends so.
      EXPECT_EQ(Lire(s.Fichier("Rivax.ini")).octets, reglagesAvant.octets);
    }
  }
}
