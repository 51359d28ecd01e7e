// The base operations as the main window runs them: their dialogs open over the window,
// their commands are reached by id and key, and their files change as the user expects.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "database/SauvegardeBase.h"
#include "mainwindow/ListeConcours.h"
#include "platform/DataFolder.h"
#include "platform/Jours.h"
#include "support/LocalPeer.h"
#include "ui/DynamicIds.h"
#include "ui/FTPConnectDlg.h"
#include "ui/ImportVisuDlg.h"
#include "ui/TemplateConcPeriodiqueDlg.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/PanneauDetail.h"
#include "ui/WxText.h"

namespace {

using mwtest::Clic;
using mwtest::Commande;
using mwtest::Messages;
using mwtest::Repondeur;
using mwtest::Vu;

// Builds contest 3/ident, begun 7 days ago and ending in one day, so it is open while a test runs.
// The keys of `etats` are identity numbers, and the tests use 1 and 2, the two that EcrireBase
// creates.
CConcours Concours(int32_t ident, int32_t flags, std::map<int32_t, int32_t> etats) {
  CConcours c;
  c.m_source = 3;
  c.m_ident = ident;
  c.m_site = "site " + std::to_string(ident);
  c.m_debut = static_cast<int64_t>(std::time(nullptr)) - 7 * 86400;
  c.m_fin = static_cast<int64_t>(std::time(nullptr)) + 86400;
  c.m_flags = flags;
  c.m_etatsLogins = std::move(etats);
  // Comes after the states are moved in, so that the recount works on the new map and not on the
  // empty one.
  c.RecompterLoginsMarques();
  return c;
}

// A base with identities 1 and 2 and the given contests, written into the folder.
void EcrireBase(const std::string& dossier, const std::vector<CConcours>& concours,
                const std::string& nom = "Rivax.DB") {
  CConcList base;
  base.m_nomFichier = nom;
  for (int id = 1; id <= 2; ++id) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = id == 1 ? "alice" : "bruno";
    base.AddLogin(l);
  }
  for (const CConcours& c : concours) base.AddConcours(c, false);
  // A fatal assertion in a helper leaves only the helper: the test is marked failed, but its
  // caller goes on to the next line.
  ASSERT_TRUE(base.Write(testsupport::NomProgramme(dossier) + "/", "", SVG_TOUT));
}

// Contests 3/1 .. 3/n, all listed by the views' first filter.
std::vector<CConcours> Serie(int n, int32_t premier = 1) {
  // Numbers run upwards from `premier`: Serie(4, 20) gives contests 3/20 to 3/23, which cannot be
  // mistaken for the 3/1 and 3/2 of Serie(2).
  std::vector<CConcours> v;
  for (int i = 0; i < n; ++i) v.push_back(Concours(premier + i, 0, {}));
  return v;
}

// Loads the file into a list of its own, so that the tests compare what was really written and
// leave g_concList alone. The check is an EXPECT because a fatal assertion cannot be used in a
// function that returns a value; after a failed read the test goes on with whatever the list
// holds.
CConcList Relire(const std::string& dossier, const std::string& nom) {
  CConcList b;
  b.m_nomFichier = nom;
  EXPECT_EQ(LireBase(b, testsupport::NomProgramme(dossier) + "/", nom, false), LectureBase::Ok) << nom;
  return b;
}

}  // namespace

// Each case starts a whole new session, as the preview belongs to the window's start. Every
// contest begins with state 0 for identity 1, so confirming must turn the two daily ones into
// ETAT_LOGIN_LIBRE while cancelling must leave 0.
TEST(OperationsBaseFenetre, DailyResetPreviewOpensOverTheWindowAndDoesWhatItsButtonSays) {
  struct Cas {
    const char* pourquoi;
    int bouton;
    int32_t etatAttendu;
  };
  const Cas cas[] = {
      {"confirmed: the daily contests are free again", wxID_OK, ETAT_LOGIN_LIBRE},
      {"cancelled: nothing is reset", wxID_CANCEL, 0},
  };
  for (const Cas& c : cas) {
    mwtest::Session s;
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_reinitJournaliers = 2;  // with the preview
    reglages.m_alertBulletinJour = false;  // the daily bulletin would come first
    // A last use at time zero makes this start fall on a later day than the last one, so the daily
    // reset is due.
    reglages.m_dateDerniereUtilisation = 0;
    mwtest::EcrireReglages(s.data.Path(), reglages);
    EcrireBase(s.data.Path(), {Concours(1, CONC_JOURNALIER, {{1, 0}}), Concours(2, CONC_JOURNALIER, {{1, 0}}),
                               Concours(3, 0, {{1, 0}})});

    std::string titre;
    wxWindow* parent = nullptr;
    // Stays at -1 if the dialog or its list is not found, which the failure message then tells
    // apart from an empty list.
    int lignes = -1;
    // Must exist before Ouvrir: the preview opens during the start, and the expectations right
    // after it count on the dialog having been answered already.
    Repondeur<CImportVisuDlg> repondeur([&](CImportVisuDlg& dlg) {
      titre = FromWx(dlg.GetTitle());
      parent = dlg.GetParent();
      if (auto* liste = guitest::Find<wxListCtrl>(&dlg, IDC_IMPORT_LISTE)) lignes = liste->GetItemCount();
      Clic(dlg.FindWindow(c.bouton));
    });
    mwtest::Fenetre f;
    CRivaxDlg* dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi()) << c.pourquoi;
    EXPECT_TRUE(repondeur.Vu()) << c.pourquoi;
    EXPECT_EQ(titre, "R\xE9initialisation des concours journaliers") << c.pourquoi;
    // The dialog has been answered by now; only the parent's address, noted while it was open, is
    // compared.
    EXPECT_EQ(parent, dlg) << c.pourquoi << ": shown over the main window";
    EXPECT_EQ(lignes, 2) << c.pourquoi << ": the two daily contests played";
    EXPECT_EQ(g_concList.GetConcoursCle({3, 1}).m_etatsLogins.at(1), c.etatAttendu) << c.pourquoi;
    EXPECT_EQ(g_concList.GetConcoursCle({3, 2}).m_etatsLogins.at(1), c.etatAttendu) << c.pourquoi;
    EXPECT_EQ(g_concList.GetConcoursCle({3, 3}).m_etatsLogins.at(1), 0) << c.pourquoi << ": not a daily contest";
    EXPECT_EQ(dlg->Liste()->GetItemCount(), 3) << c.pourquoi;
  }
}

// Follows two of five contests out of the list and into the archive, then reads both files back: 2
// must be in ArcRivax.DB and 3 left in Rivax.DB.
TEST(OperationsBaseFenetre, ArchiveCommandMovesTheSelectedRowsOutOfTheListAndIntoTheArchive) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  EcrireBase(s.data.Path(), Serie(5));
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  CListeConcours* liste = dlg->Liste();
  ASSERT_EQ(liste->GetItemCount(), 5);
  liste->SelectionnerLigne(1);
  // Adds row 2 to the selection that SelectionnerLigne made on row 1, giving two neighbouring
  // rows.
  liste->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // Keys are noted before the command because row numbers shift once rows leave, while a key still
  // names the same contest.
  const std::vector<uint32_t> choisis = liste->ClesSelectionnees();
  ASSERT_EQ(choisis.size(), 2u);

  // Answers are queued before the command, in the order the messages come: yes to the warning,
  // then OK to the summary.
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_ARCHIVER_CES_CONCOURS);

  EXPECT_TRUE(Vu("Attention, cette action ne peut pas \xEAtre annul\xE9" "e !")) << Messages();
  EXPECT_TRUE(Vu("2 concours s\xE9lectionn\xE9s viennent d'\xEAtre d\xE9plac\xE9s\nvers l'archive.\n\n"
                 "Il reste actuellement 3 concours en base,\nl'archive contenant maintenant 2 concours."))
      << Messages();
  EXPECT_EQ(liste->GetItemCount(), 3);
  // LigneDeCle gives -1 for a key that has no row.
  for (uint32_t cle : choisis) EXPECT_EQ(liste->LigneDeCle(cle), -1);
  // The row that took the first moved row's place is selected.
  EXPECT_EQ(liste->LigneSelectionnee(), 1);
  CConcList archive = Relire(s.data.Path(), "ArcRivax.DB");
  EXPECT_EQ(archive.GetNbConcours(), 2);
  for (uint32_t cle : choisis) EXPECT_TRUE(archive.ExistsConcours(CleDeListe(cle)));
  EXPECT_EQ(Relire(s.data.Path(), "Rivax.DB").GetNbConcours(), 3);
}

TEST(OperationsBaseFenetre, RestoreCommandTakesANumberedCopyAndRefillsTheList) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  EcrireBase(s.data.Path(), Serie(11));
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_EQ(dlg->Liste()->GetItemCount(), 11);
  // One numbered copy, of 15 contests.
  for (const auto& e : std::filesystem::directory_iterator(s.data.Path()))
    if (e.path().filename().string().rfind("Rivax.DB", 0) == 0 && e.path().filename() != "Rivax.DB")
      std::filesystem::remove(e.path());
  // Written after the start and the removal above, so this is the sole numbered copy the command
  // can find. Its 15 contests against the current 11 show which base is loaded afterwards.
  EcrireBase(s.data.Path(), Serie(15), "Rivax.DB01");

  msgtest::ProchaineReponse(msgtest::Reponse::Ok);  // take this copy
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);  // done
  Commande(dlg, IDM_RESTAURER_LA_BASE);

  EXPECT_TRUE(Vu("Rivax a trouv\xE9 la copie de sauvegarde suivante :\n    nom : Rivax.DB01")) << Messages();
  EXPECT_TRUE(Vu("La base a \xE9t\xE9 restaur\xE9" "e avec succ\xE8s")) << Messages();
  EXPECT_EQ(g_concList.GetNbConcours(), 15);
  // The restored base goes by the main file's name and not by Rivax.DB01, the name of the copy it
  // came from.
  EXPECT_EQ(g_concList.m_nomFichier, "Rivax.DB");
  EXPECT_EQ(dlg->Liste()->GetItemCount(), 15);
}

// Each half adds a contest in memory only, then checks that the file catches up: 2 contests become
// 3 through the button, then 4 through the timer.
TEST(OperationsBaseFenetre, BackupButtonAndPeriodicTimerWriteTheCurrentBase) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_timer = 15;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  EcrireBase(s.data.Path(), Serie(2));
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  // Reads the file again at each call, so it can be polled while a save is awaited.
  auto nbSurDisque = [&] { return Relire(s.data.Path(), "Rivax.DB").GetNbConcours(); };

  ASSERT_TRUE(g_concList.AddConcours(Concours(3, 0, {}), false));
  Clic(dlg->FindWindow(IDC_SVG));
  EXPECT_TRUE(guitest::WaitFor([&] { return nbSurDisque() == 3; })) << Messages();

  ASSERT_TRUE(g_concList.AddConcours(Concours(4, 0, {}), false));
  ASSERT_TRUE(dlg->TimerArme(ID_TIMER_SVG));
  // The timer's handler is called directly instead of waiting for its period; the check before it
  // shows that the timer was armed by the setting. The file is then read at once, without a wait,
  // since the call has returned.
  dlg->OnTimer(ID_TIMER_SVG);
  EXPECT_EQ(nbSurDisque(), 4);
  EXPECT_TRUE(msgtest::MessagesVus().empty()) << Messages();
}

// Rivax.DB a symbolic link into a synced folder: the backup button saves into the file the
// link leads to, again and again, and the link stays.
TEST(OperationsBaseFenetre, BackupButtonSavesThroughALinkedBaseAndKeepsTheLink) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  const std::string partageFs = s.data.File("Dossier synchronis\xC3\xA9");
  ASSERT_EQ(::mkdir(partageFs.c_str(), 0700), 0);
  EcrireBase(partageFs, Serie(2));
  // The link takes the place of the base before the window starts, so the window loads its 2
  // contests through it.
  ASSERT_EQ(::symlink((partageFs + "/Rivax.DB").c_str(), s.Fichier("Rivax.DB").c_str()), 0);
  auto lien = [&] {
    // With an error code, read_symlink returns an empty path instead of throwing when Rivax.DB is
    // no longer a link, and the comparison then fails with its own message.
    std::error_code ec;
    return std::filesystem::read_symlink(s.Fichier("Rivax.DB"), ec).string();
  };
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  ASSERT_EQ(dlg->Liste()->GetItemCount(), 2);

  // Two rounds, because a first save that put a plain file in place of the link would only send
  // the later ones astray. The file is read in the linked folder itself, not through the link.
  for (int32_t n : {3, 4}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(g_concList.AddConcours(Concours(n, 0, {}), false));
    Clic(dlg->FindWindow(IDC_SVG));
    EXPECT_TRUE(guitest::WaitFor([&] { return Relire(partageFs, "Rivax.DB").GetNbConcours() == n; })) << Messages();
    EXPECT_EQ(lien(), partageFs + "/Rivax.DB") << "the link is still there";
  }
  EXPECT_TRUE(msgtest::MessagesVus().empty()) << Messages();
}

// Contest 3/1 is in both files with different identities, and 3/7 only in the merge file. The
// merge must therefore report one changed and one added, and the list goes from 2 rows to 3.
TEST(OperationsBaseFenetre, MergeKeyInTheListAddsTheMergeFilesContests) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  EcrireBase(s.data.Path(), {Concours(1, 0, {{1, 0}}), Concours(2, 0, {})});
  EcrireBase(s.data.Path(), {Concours(1, 0, {{2, 0}}), Concours(7, 0, {})}, "MergeRivax.DB");
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  CListeConcours* liste = dlg->Liste();
  ASSERT_EQ(liste->GetItemCount(), 2);

  // Keys go to the window under the pointer: a click on a row first.
  wxRect r;
  ASSERT_TRUE(liste->GetItemRect(0, r));
  wxUIActionSimulator sim;
  // The point lies 30 pixels into the row at half its height, turned into screen coordinates,
  // which the simulator works in.
  sim.MouseMove(liste->ClientToScreen(wxPoint(r.x + 30, r.y + r.height / 2)));
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->LigneSelectionnee() == 0; }));
  // The same letter without all three modifiers does nothing.
  sim.Char('m', wxMOD_CONTROL | wxMOD_SHIFT);
  // Lets the incomplete shortcut be handled before the answer is queued, so that a message it
  // wrongly opened would not use up that answer.
  guitest::Pump();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  sim.Char('m', wxMOD_CONTROL | wxMOD_SHIFT | wxMOD_ALT);
  EXPECT_TRUE(guitest::WaitFor([&] { return !msgtest::MessagesVus().empty(); })) << "no merge message";
  // Comparing the whole list of messages also proves that the incomplete shortcut showed none.
  EXPECT_EQ(msgtest::MessagesVus(),
            std::vector<std::string>{"concours ajout\xE9s : 1\nconcours modifi\xE9s : 1"});
  EXPECT_EQ(liste->GetItemCount(), 3);
  // The states of both files are joined: identity 1 from the current base, identity 2 from the
  // merge file.
  EXPECT_EQ(g_concList.GetConcoursCle({3, 1}).m_etatsLogins, (std::map<int32_t, int32_t>{{1, 0}, {2, 0}}));
}

namespace {

// Gives each FTP test a running local server and an open main window whose account lacks only the
// password. Members are destroyed in reverse order, so the window goes before the server it talks
// to, and the server before the folder it serves.
struct FtpFenetre : testing::Test {
  mwtest::Session s;
  testsupport::TempDir distant;
  std::unique_ptr<testsupport::LocalPeer> peer;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;

  std::string Racine() const { return distant.Path() + "/racine"; }
  void SetUp() override {
    // The served folder must exist before the server is started on it.
    std::filesystem::create_directory(Racine());
    std::string erreur;
    peer = testsupport::LocalPeer::Start("ftp_server.py", {Racine(), "compte", "motdepasse"}, 15000, &erreur);
    ASSERT_TRUE(peer) << erreur;
    CConfig reglages = mwtest::ReglagesParDefaut();
    // The port is known only once the server runs, so the settings are written after its start and
    // before the window reads them.
    reglages.m_serverFTP = "127.0.0.1:" + std::to_string(peer->Port());
    reglages.m_loginFTP = "compte";
    reglages.m_pwdFTP.clear();  // asked by the account dialog
    reglages.m_folderFTP = "/";
    mwtest::EcrireReglages(s.data.Path(), reglages);
    EcrireBase(s.data.Path(), Serie(2));
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  }
  // Answers the account dialog: the password typed, then the given button.
  std::unique_ptr<Repondeur<CFTPConnectDlg>> Compte(int bouton, std::string* serveurVu = nullptr) {
    // The returned object must be kept by the caller while the command runs, and `serveurVu`, when
    // given, must live as long, since the answer writes through it.
    return std::make_unique<Repondeur<CFTPConnectDlg>>([this, bouton, serveurVu](CFTPConnectDlg& d) {
      if (serveurVu) *serveurVu = FromWx(guitest::Find<wxTextCtrl>(&d, IDC_FTP_SERVEUR)->GetValue());
      EXPECT_EQ(d.GetParent(), dlg);
      guitest::Find<wxTextCtrl>(&d, IDC_FTP_MOTDEPASSE)->ChangeValue("motdepasse");
      Clic(d.FindWindow(bouton));
    });
  }
};

}  // namespace

// Runs the same command twice, first cancelled and then accepted, so the missing file after the
// first run shows that the second one sent it.
TEST_F(FtpFenetre, ExportOfTheBaseAsksTheAccountPasswordAndSendsTheFile) {
  // Cancelled: nothing leaves, nothing is said.
  auto annule = Compte(wxID_CANCEL);
  Commande(dlg, IDM_FTP_EXPORTER_BASE);
  EXPECT_TRUE(annule->Vu());
  EXPECT_FALSE(testsupport::FileExists(Racine() + "/Rivax.DB"));
  EXPECT_TRUE(msgtest::MessagesVus().empty()) << Messages();

  std::string serveur;
  auto compte = Compte(wxID_OK, &serveur);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_EXPORTER_BASE);
  EXPECT_TRUE(compte->Vu());
  EXPECT_EQ(serveur, "127.0.0.1:" + std::to_string(peer->Port()));
  EXPECT_EQ(msgtest::MessagesVus(), std::vector<std::string>{"Export termin\xE9 avec succ\xE8s"});
  EXPECT_EQ(testsupport::ReadFile(Racine() + "/Rivax.DB"), testsupport::ReadFile(s.Fichier("Rivax.DB")));
  EXPECT_TRUE(g_config.m_pwdFTP.empty()) << "the typed password is for this command only";
}

TEST_F(FtpFenetre, ImportOfTheBaseReplacesTheCurrentBaseAndRefillsTheList) {
  // Four contests numbered 20 to 23 on the server against 1 and 2 locally: both the count and the
  // presence of 3/20 show that the base was replaced and not merged.
  EcrireBase(Racine(), Serie(4, 20));
  auto compte = Compte(wxID_OK);
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  Commande(dlg, IDM_FTP_IMPORTER_BASE);
  EXPECT_TRUE(compte->Vu());
  EXPECT_TRUE(Vu("Rivax a import\xE9 une base avec succ\xE8s")) << Messages();
  EXPECT_EQ(g_concList.GetNbConcours(), 4);
  EXPECT_TRUE(g_concList.ExistsConcours({3, 20}));
  EXPECT_EQ(g_concList.m_nomFichier, "Rivax.DB");
  EXPECT_EQ(dlg->Liste()->GetItemCount(), 4);
  // No download is left in the folder of the bases.
  for (const auto& e : std::filesystem::directory_iterator(s.data.Path()))
    EXPECT_EQ(e.path().filename().string().rfind("RivaxFTP", 0), std::string::npos) << e.path();
}

TEST_F(FtpFenetre, ArchiveGoesBothWaysWithAStoredPassword) {
  // Set in the running configuration because SetUp starts the window with an empty password.
  g_config.m_pwdFTP = "motdepasse";
  // Meant never to be used: if the account dialog did open, it would be cancelled instead of
  // blocking the test, and the check near the end would report it.
  auto jamais = Compte(wxID_CANCEL);
  EcrireBase(s.data.Path(), Serie(3), "ArcRivax.DB");
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_EXPORTER_ARCHIVE);
  EXPECT_EQ(testsupport::ReadFile(Racine() + "/ArcRivax.DB"), testsupport::ReadFile(s.Fichier("ArcRivax.DB")));

  // Six contests replace the three just sent, so that the import has something different to bring
  // back.
  EcrireBase(Racine(), Serie(6, 40), "ArcRivax.DB");
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  Commande(dlg, IDM_FTP_IMPORTER_ARCHIVE);
  EXPECT_TRUE(Vu("Rivax a import\xE9 une archive avec succ\xE8s")) << Messages();
  EXPECT_EQ(testsupport::ReadFile(s.Fichier("ArcRivax.DB")), testsupport::ReadFile(Racine() + "/ArcRivax.DB"));
  EXPECT_EQ(Relire(s.data.Path(), "ArcRivax.DB").GetNbConcours(), 6);
  EXPECT_FALSE(jamais->Vu()) << "a stored password asks nothing";
  EXPECT_EQ(g_concList.GetNbConcours(), 2) << "the current base is not touched";
}

// ArcRivax.DB a symbolic link into a synced folder: the archive fetched by FTP replaces the
// file the link leads to, and the link stays.
TEST_F(FtpFenetre, ImportOfTheArchiveGoesThroughALinkedArchive) {
  g_config.m_pwdFTP = "motdepasse";
  const std::string partageFs = s.data.File("Dossier synchronis\xC3\xA9");
  ASSERT_EQ(::mkdir(partageFs.c_str(), 0700), 0);
  // The linked folder begins with 3 contests and the server has 6, so reading 6 in the linked
  // folder proves that the import reached the link's target.
  EcrireBase(partageFs, Serie(3), "ArcRivax.DB");
  ASSERT_EQ(::symlink((partageFs + "/ArcRivax.DB").c_str(), s.Fichier("ArcRivax.DB").c_str()), 0);
  EcrireBase(Racine(), Serie(6, 40), "ArcRivax.DB");
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  Commande(dlg, IDM_FTP_IMPORTER_ARCHIVE);
  EXPECT_TRUE(Vu("Rivax a import\xE9 une archive avec succ\xE8s")) << Messages();
  std::error_code ec;
  EXPECT_EQ(std::filesystem::read_symlink(s.Fichier("ArcRivax.DB"), ec).string(), partageFs + "/ArcRivax.DB")
      << "the link is still there";
  EXPECT_EQ(Relire(partageFs, "ArcRivax.DB").GetNbConcours(), 6);
  // Compared inside EXPECT_TRUE so that a failure prints the message below instead of the content
  // of two binary files.
  EXPECT_TRUE(testsupport::ReadFile(partageFs + "/ArcRivax.DB") == testsupport::ReadFile(Racine() + "/ArcRivax.DB"))
      << "the target holds the archive fetched, byte for byte";
}

// A template whose start was typed as today makes its first instance as the window starts,
// dated today; the template button edits the template shown.
TEST(OperationsBaseFenetre, TemplateStartingTodayMakesItsInstanceAndTheButtonEditsTheShownTemplate) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  CConcours modele = Concours(9, CONC_PERIODIQUE, {});
  modele.m_periodique = "14|7|1|4102444800";  // open for 14 days, every 7 days
  // Started today as the detail panel stores a typed day (00:00:01 UTC of that date).
  const rivax::Jour aujourdhui = rivax::JourLocal(static_cast<int64_t>(std::time(nullptr)));
  // This template lasts 3 days and its last field is 0. Once it has made an instance, that field
  // holds the start of the instance, as checked further down.
  CConcours duJour = Concours(12, CONC_PERIODIQUE, {});
  duJour.m_debut = rivax::DebutAffiche(aujourdhui) + 1;
  duJour.m_fin = rivax::DebutAffiche(aujourdhui + 30) + 1;
  duJour.m_periodique = "3|7|0|0";
  EcrireBase(s.data.Path(), {Concours(1, 0, {}), modele, duJour});
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  // The instance is looked for under number 13, one above the highest number in the base written,
  // 12.
  const int32_t ligne = dlg->Liste()->LigneDeCle(CleListe(3, 13));
  ASSERT_GE(ligne, 0) << "the instance is in the list";
  EXPECT_EQ(dlg->Liste()->TexteCellule(ligne, 3), aujourdhui.Texte());
  // Three days counted from today, today included, end on today + 2.
  EXPECT_EQ(dlg->Liste()->TexteCellule(ligne, 4), (aujourdhui + 2).Texte());
  EXPECT_EQ(g_concList.GetConcoursCle({3, 12}).m_periodique, "3|7|0|" + std::to_string(duJour.m_debut));
  // The periodic templates' filter lists both templates; the first one's row is selected and edited.
  auto* filtre = guitest::Find<wxChoice>(dlg, IDC_FILTRE);
  ASSERT_NE(filtre, nullptr);
  filtre->SetSelection(13);
  // SetSelection changes the choice without sending an event, so the filter's handler is called by
  // hand.
  dlg->Filtres()->OnSelchangeFiltre();
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() == 2; }));
  dlg->Liste()->SelectionnerLigne(dlg->Liste()->LigneDeCle(CleListe(3, 9)));
  // The button edits the template shown in the panel, so the panel must have followed the
  // selection to 3/9 before the button is pressed.
  ASSERT_EQ(dlg->Detail()->Modele().m_cleAffichee, CCleConcours(3, 9));
  wxWindow* bouton = dlg->Detail()->FindWindow(IDC_PARAM_PERIODIQUE);
  ASSERT_NE(bouton, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return bouton->IsShownOnScreen(); }));

  std::string dureeVue;
  // Set up before the click that opens the dialog. It notes the duration found there, 14, before
  // typing 3, which proves that the dialog was filled from the template shown.
  Repondeur<CTemplateConcPeriodiqueDlg> repondeur([&](CTemplateConcPeriodiqueDlg& t) {
    auto* duree = guitest::Find<wxTextCtrl>(&t, IDC_PERIODIQUE_DUREE);
    dureeVue = FromWx(duree->GetValue());
    duree->ChangeValue("3");
    // The dialog's own test clicks its buttons; here the press of "Valider" is enough.
    wxCommandEvent valider(wxEVT_BUTTON, wxID_OK);
    valider.SetEventObject(t.FindWindow(wxID_OK));
    t.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(valider);
  });
  EXPECT_FALSE(bouton->IsEnabled());  // view mode
  // The button is enabled only outside view mode, so the panel is first switched to editing.
  dlg->Detail()->SetConsultation(false);
  ASSERT_TRUE(bouton->IsEnabled());
  Clic(bouton);
  ASSERT_TRUE(guitest::WaitFor([&] { return repondeur.Vu(); }));
  // Having the dialog answered does not mean the result is stored yet, so the wait is on the
  // stored text becoming different from the original.
  EXPECT_TRUE(guitest::WaitFor([&] { return g_concList.GetConcoursCle({3, 9}).m_periodique != modele.m_periodique; }));
  EXPECT_EQ(dureeVue, "14");
  // Only the duration changes, from 14 to 3; the other three fields come back as they were.
  EXPECT_EQ(g_concList.GetConcoursCle({3, 9}).m_periodique, "3|7|1|4102444800");
  EXPECT_TRUE(dlg->Detail()->EnConsultation());
  EXPECT_EQ(g_concList.GetConcoursCle({3, 1}).m_flags & CONC_PERIODIQUE, 0);  // the other contest untouched
}
