// The "Archives" page and its prize dialog as a user meets them in the options sheet:
// typed age, chosen criterion, a click on an action; what was done at once stays done
// when the sheet is cancelled.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "SheetTestSupport.h"
#include "ui/ModalHelper.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/SauvegardeBase.h"
#include "options/OptArchivAdvancedDlg.h"
#include "options/OptArchivDlg.h"
#include "options/OptArchivLotsDlg.h"
#include "options/OptArchivModele.h"
#include "options/PagesOptions.h"
#include "options/PropSheetDlg.h"
#include "support/Dates.h"
#include "support/TempDir.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

using namespace testsupport;

namespace {

// A failed ASSERT here returns from this helper alone, so the calling test carries on and has to
// notice through its own checks that the click did not happen.
void Click(wxWindow* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return w->IsShownOnScreen(); }));
  guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune});
}

using sheettest::Taper;

// Fixed clock handed to the page's model, so that the ages worked out from the dates below do not
// depend on the day the tests run.
int64_t Maintenant() { return Local(2026, 6, 15, 12, 0); }

// Builds a contest found again by the key {16, ident}. It ends at `fin` and starts 30 days before,
// 86400 * 30 = 2592000 seconds.
CConcours Conc(int32_t ident, int64_t fin) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = "site";
  c.m_debut = fin - 86400 * 30;
  c.m_fin = fin;
  return c;
}

// Options and base point at the same temporary directory. `dir` is declared first, so it is
// created before the members that use its path and destroyed after them.
struct Dossier {
  TempDir dir;
  CConfig config;
  CConcList base;
  Dossier() {
    config.m_repSvg = dir.Programme() + "/";
    config.m_nbsvg = 3;
    base.m_nomFichier = "Rivax.DB";
    base.m_repertoire = config.m_repSvg;
    base.SetNbSvg(3);
  }
  // Reads the archive file into a new list at each call, so the count is what reached the disk and
  // not what a page holds in memory. Any result other than Ok gives -1, which keeps "no readable
  // archive" apart from an archive with 0 entries.
  int32_t NbArchive(bool lots = false) {
    CConcList a;
    if (LireBase(a, config.m_repSvg, "ArcRivax.DB", false) != LectureBase::Ok) return -1;
    return lots ? a.GetNbLots() : a.GetNbConcours();
  }
};

}  // namespace

TEST(ArchivesFenetre, ArchivingFromThePageStaysDoneWhenTheSheetIsCancelled) {
  Dossier d;
  // Against the fixed clock of 15 June 2026 these three ended 45 days ago. The age of 10 typed
  // later takes them and leaves contest 4, which ended one day ago.
  for (int32_t i = 1; i <= 3; ++i) d.base.AddConcours(Conc(i, Utc(2026, 5, 1)), false);
  d.base.AddConcours(Conc(4, Utc(2026, 6, 14, 12)), false);  // ended yesterday: age 1
  msgtest::Oublier();
  CPropSheetDlg dlg(&d.base, &d.config, "Options", nullptr, static_cast<int>(PageOptions::Archives));
  // The clock must be replaced before the sheet runs and archives anything. The cast is unchecked:
  // the index has to be that of the Archives page, whose model is a COptArchivModele.
  static_cast<COptArchivModele&>(dlg.GetPage(static_cast<int>(PageOptions::Archives))).m_horloge = Maintenant;
  const int rc = guitest::RunModal(dlg, [&] {
    wxWindow* page = dlg.Panneau(static_cast<int>(PageOptions::Archives));
    ASSERT_NE(page, nullptr);
    auto* age = guitest::Find<wxTextCtrl>(page, IDC_ARCH_AGE);
    EXPECT_EQ(age->GetValue(), "30");
    EXPECT_FALSE(guitest::Find<wxRadioButton>(page, IDC_ARCH_TOUS)->GetValue());
    EXPECT_FALSE(guitest::Find<wxRadioButton>(page, IDC_ARCH_IGNORES)->GetValue());

    // Without a criterion nothing runs.
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    // The answer is queued before the click that raises the message. An ASSERT that fails inside
    // this lambda leaves the lambda alone, without reaching the click on "Annuler" at its end.
    Click(page->FindWindow(IDC_ARCH_ARCHIVER));
    ASSERT_TRUE(guitest::WaitFor([] { return msgtest::MessagesVus().size() == 1; }));
    // The literal is cut after \xE9 because a hexadecimal escape takes in every hexadecimal digit
    // that follows: the "c" of "ciser" would otherwise become part of it.
    EXPECT_EQ(msgtest::MessagesVus()[0], "Vous devez d'abord pr\xE9" "ciser les crit\xE8res\npermettant de "
                                         "s\xE9lectionner les concours\n\xE0 archiver !");

    Click(page->FindWindow(IDC_ARCH_TOUS));
    ASSERT_TRUE(guitest::WaitFor([&] { return guitest::Find<wxRadioButton>(page, IDC_ARCH_TOUS)->GetValue(); }));
    Taper(age, "10");
    // Answers are queued in the order of the messages: Oui for the confirmation, Ok for the
    // report. Seen messages add up, hence 3 awaited below: the earlier refusal plus these two.
    msgtest::ProchaineReponse(msgtest::Reponse::Oui);
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Click(page->FindWindow(IDC_ARCH_ARCHIVER));
    ASSERT_TRUE(guitest::WaitFor([] { return msgtest::MessagesVus().size() == 3; }, 10000));
    EXPECT_EQ(msgtest::MessagesVus()[1], "Attention, cette action ne peut pas \xEAtre annul\xE9" "e ... confirmez-vous ?");
    EXPECT_EQ(msgtest::MessagesVus()[2],
              "3 concours r\xE9pondant \xE0 ces crit\xE8res\nviennent d'\xEAtre d\xE9plac\xE9s vers l'archive.\n\nIl reste "
              "actuellement 1 concours en base,\nl'archive contenant maintenant 3 concours.");
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(d.base.GetNbConcours(), 1);
  EXPECT_TRUE(d.base.ExistsConcours({16, 4}));
  // The four contests are accounted for as 3 in the archive and 1 in the base. Both files are read
  // back from disk, which shows that the move was saved before the sheet was cancelled.
  EXPECT_EQ(d.NbArchive(), 3);
  CConcList relue;
  ASSERT_EQ(LireBase(relue, d.config.m_repSvg, "Rivax.DB", false), LectureBase::Ok);
  EXPECT_EQ(relue.GetNbConcours(), 1);
  msgtest::Oublier();
}

namespace {

// Gives the prize dialog now on screen, or nullptr. The test uses it both to find the dialog and
// to learn that it has closed, so a hidden one must not count.
CoptArchivLotsDlg* DialogueLots() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<CoptArchivLotsDlg*>(w); d && d->IsShownOnScreen()) return d;
  return nullptr;
}

}  // namespace

// The prize dialog opens from the page, and closes after its counts message even when the
// answer is No, having moved nothing.
TEST(ArchivesFenetre, ThePrizeDialogClosesAfterItsCountsWhenTheAnswerIsNo) {
  Dossier d;
  CLot lot;
  lot.m_id = 1;
  // This date is 521 days before the fixed clock, beyond the 365 days the dialog proposes, so the
  // prize meets the criteria without an age being typed.
  lot.m_date = Utc(2025, 1, 10);
  lot.m_etat = LOT_RECU;
  d.base.AddLot(lot, false);
  msgtest::Oublier();
  CPropSheetDlg dlg(&d.base, &d.config, "Options", nullptr, static_cast<int>(PageOptions::Archives));
  static_cast<COptArchivModele&>(dlg.GetPage(static_cast<int>(PageOptions::Archives))).m_horloge = Maintenant;
  bool vu = false, ferme = false;
  wxTimer timer;
  // The prize dialog runs its own loop on top of the sheet's, and a timer still fires there. `vu`
  // is raised before the first click, because the waits below let further ticks in and these would
  // repeat the clicks.
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CoptArchivLotsDlg* lots = DialogueLots();
    if (vu || !lots) return;
    vu = true;
    EXPECT_EQ(lots->GetTitle(), "Archives - gestion des lots");
    EXPECT_EQ(guitest::Find<wxTextCtrl>(lots, IDC_ARCH_AGE)->GetValue(), "365");
    Click(lots->FindWindow(IDC_ARCH_TOUS));
    EXPECT_TRUE(guitest::WaitFor([&] { return guitest::Find<wxRadioButton>(lots, IDC_ARCH_TOUS)->GetValue(); }));
    msgtest::ProchaineReponse(msgtest::Reponse::Non);
    Click(lots->FindWindow(IDC_ARCHLOTS_ARCHIVER));
  });
  const int rc = guitest::RunModal(dlg, [&] {
    timer.Start(50);
    Click(dlg.Panneau(static_cast<int>(PageOptions::Archives))->FindWindow(IDC_ARCH_LOTS));
    // `vu` is needed in the condition: before the dialog has appeared DialogueLots() is also
    // nullptr, and the wait would end at once.
    ferme = guitest::WaitFor([&] { return vu && DialogueLots() == nullptr; }, 15000);
    timer.Stop();
    Click(dlg.FindWindow(wxID_CANCEL));
  }, 30000);
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_TRUE(ferme);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0],
            "L'archive ne contient actuellement aucun lot.\n\n1 lot r\xE9pondant aux crit\xE8res sera concern\xE9\npar "
            "un archivage si vous validez l'op\xE9ration.\n\nIl restera alors 0 lot dans la base principale.\n\n"
            "Confirmez-vous l'op\xE9ration ?");
  EXPECT_EQ(d.base.GetNbLots(), 1);
  EXPECT_EQ(d.NbArchive(true), -1) << "no archive written";
  msgtest::Oublier();
}

namespace {

// Same search as DialogueLots, for the cleaning dialog: nullptr once it is closed or hidden.
CoptArchivAdvancedDlg* DialogueNettoyage() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<CoptArchivAdvancedDlg*>(w); d && d->IsShownOnScreen()) return d;
  return nullptr;
}

}  // namespace

// The cleaning dialog stays open after refusing a missing criterion, and after a cleaning;
// "fermer" closes it.
TEST(ArchivesFenetre, TheCleaningDialogStaysOpenUntilClosed) {
  Dossier d;
  CConcList archive;
  CConcours c = Conc(1, Utc(2026, 1, 1));
  c.m_comm = "remarque";
  // The contest goes to the archive file alone and `d.base` stays empty, since the cleaning under
  // test works on the archive.
  archive.AddConcours(c, false);
  ASSERT_TRUE(archive.Write(d.config.m_repSvg, "ArcRivax.DB", SVG_TOUT));
  msgtest::Oublier();
  CPropSheetDlg dlg(&d.base, &d.config, "Options", nullptr, static_cast<int>(PageOptions::Archives));
  static_cast<COptArchivModele&>(dlg.GetPage(static_cast<int>(PageOptions::Archives))).m_horloge = Maintenant;
  // Step reached by the timer below. A tick advances it by one at most, and it is raised before
  // the clicks of its step, so that a tick arriving during them does not do them again. A second
  // click on the check box, for instance, would untick it.
  int etape = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CoptArchivAdvancedDlg* n = DialogueNettoyage();
    if (!n) return;
    if (etape == 0) {
      etape = 1;
      EXPECT_EQ(n->GetTitle(), wxString::FromUTF8("Archives - fonctions avanc\xC3\xA9" "es"));
      // Step 0 asks for a cleaning with no criterion chosen. The next steps find the same dialog
      // still open, which is how the test sees that the refusal did not close it.
      msgtest::ProchaineReponse(msgtest::Reponse::Ok);
      Click(n->FindWindow(IDC_ARCHAV_NETTOYER));
    } else if (etape == 1 && msgtest::MessagesVus().size() == 1) {
      etape = 2;
      Click(n->FindWindow(IDC_ARCH_TOUS));
      Click(n->FindWindow(IDC_ARCHAV_COMMENTAIRES));
    } else if (etape == 2 && guitest::Find<wxCheckBox>(n, IDC_ARCHAV_COMMENTAIRES)->GetValue() &&
               guitest::Find<wxRadioButton>(n, IDC_ARCH_TOUS)->GetValue()) {
      etape = 3;
      // Reached once both controls show their new state, so the cleaning starts with the criterion
      // and the comments box set. Its two messages bring the total from 1 to 3, the sign awaited
      // by the last step.
      msgtest::ProchaineReponse(msgtest::Reponse::Oui);
      msgtest::ProchaineReponse(msgtest::Reponse::Ok);
      Click(n->FindWindow(IDC_ARCHAV_NETTOYER));
    } else if (etape == 3 && msgtest::MessagesVus().size() == 3) {
      etape = 4;
      Click(n->FindWindow(wxID_CANCEL));
    }
  });
  const int rc = guitest::RunModal(dlg, [&] {
    timer.Start(50);
    Click(dlg.Panneau(static_cast<int>(PageOptions::Archives))->FindWindow(IDC_ARCH_AVANCE));
    EXPECT_TRUE(guitest::WaitFor([&] { return etape == 4 && DialogueNettoyage() == nullptr; }, 20000)) << etape;
    timer.Stop();
    Click(dlg.FindWindow(wxID_CANCEL));
  }, 40000);
  EXPECT_EQ(rc, wxID_CANCEL);
  const auto& vus = msgtest::MessagesVus();
  ASSERT_EQ(vus.size(), 3u);
  EXPECT_EQ(vus[0], "Vous devez d'abord pr\xE9" "ciser les crit\xE8res\npermettant de s\xE9lectionner les concours\n\xE0 "
                    "traiter !");
  // rfind with position 0 tests the start of the message, leaving what follows the first sentence
  // unchecked.
  EXPECT_EQ(vus[2].rfind("1 concours r\xE9pondant \xE0 ces crit\xE8res\nvient d'\xEAtre modifi\xE9 dans l'archive.", 0),
            0u)
      << vus[2];
  CConcList relue;
  ASSERT_EQ(LireBase(relue, d.config.m_repSvg, "ArcRivax.DB", false), LectureBase::Ok);
  // The contest is still in the archive read back from disk, with its comment "remarque" emptied:
  // the cleaning changes entries and does not remove this one.
  EXPECT_EQ(std::string(relue.GetConcoursCle({16, 1}).m_comm), "");
  msgtest::Oublier();
}
