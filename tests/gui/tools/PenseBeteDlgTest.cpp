// The day reminders as a user meets them: days clicked in the calendar, notes typed, the
// month arrows, "Fermer", Escape, and what the calendar draws for days holding a note.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "database/ConcList.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/RivaxIds.h"
#include "support/Dates.h"
#include "tools/CalendrierPenseBete.h"
#include "tools/PenseBeteDlg.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

namespace {

using testsupport::Local;
using testsupport::Utc;

using guitest::CliquerEn;

using guitest::Cliquer;

CCalendrierPenseBete* Calendrier(wxWindow& d) {
  return guitest::Find<CCalendrierPenseBete>(&d, IDC_PENSEBETE_CALENDRIER);
}
wxTextCtrl* Note(wxWindow& d) { return guitest::Find<wxTextCtrl>(&d, IDC_PENSEBETE_NOTE); }
std::string Titre(wxWindow& d) { return FromWx(guitest::Find<wxStaticText>(&d, IDC_PENSEBETE_TITRE)->GetLabel()); }
std::string Comptes(wxWindow& d) {
  return FromWx(guitest::Find<wxStaticText>(&d, IDC_PENSEBETE_COMPTES)->GetLabel());
}

void CliquerJour(wxWindow& d, int annee, int mois, int jour) {
  CCalendrierPenseBete* c = Calendrier(d);
  const wxRect r = c->RectangleJour({annee, mois, jour});
  ASSERT_FALSE(r.IsEmpty()) << jour << "." << mois << "." << annee << " is not shown";
  CliquerEn(c->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
}

struct Cadre {
  Cadre() {
    cadre = new wxFrame(nullptr, wxID_ANY, "cadre");
    cadre->Show();
  }
  ~Cadre() { cadre->Destroy(); }
  wxFrame* cadre;
};

const auto kDimanche12Novembre1972 = [] { return Local(1972, 11, 12, 10, 30); };

TEST(PenseBeteDlg, NotesKeptAcrossDayChangesAndEscapeDropsOnlyTheDayShown) {
  Cadre cadre;
  CConcList base;
  base.AddPenseBete(Local(1972, 11, 20), "anniversaire");
  CPenseBeteDlg dlg(base, cadre.cadre, kDimanche12Novembre1972);
  const int code = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(Titre(dlg), "dimanche 12.11.1972 :");
    EXPECT_EQ(Note(dlg)->GetValue(), "");
    Note(dlg)->SetValue(wxString::FromUTF8("courses\npain, caf\xC3\xA9"));
    CliquerJour(dlg, 1972, 11, 20);
    ASSERT_TRUE(guitest::WaitFor([&] { return Titre(dlg) == "lundi 20.11.1972 :"; }));
    EXPECT_EQ(Note(dlg)->GetValue(), "anniversaire");
    EXPECT_EQ(base.GetPenseBete(Local(1972, 11, 12)), "courses\r\npain, caf\xE9");  // stored on leaving the day
    Note(dlg)->SetValue("anniversaire de Paul");
    CliquerJour(dlg, 1972, 11, 25);
    ASSERT_TRUE(guitest::WaitFor([&] { return Titre(dlg) == "samedi 25.11.1972 :"; }));
    CliquerJour(dlg, 1972, 11, 12);
    ASSERT_TRUE(guitest::WaitFor([&] { return Titre(dlg) == "dimanche 12.11.1972 :"; }));
    EXPECT_EQ(Note(dlg)->GetValue(), wxString::FromUTF8("courses\npain, caf\xC3\xA9"));
    // The edit of the day shown is dropped by Escape; the days left before keep theirs.
    Note(dlg)->SetValue("perdu");
    Cliquer(Note(dlg));
    Note(dlg)->SetFocus();
    guitest::Pump();
    wxUIActionSimulator().Char(WXK_ESCAPE);
  });
  EXPECT_EQ(code, wxID_CANCEL);
  EXPECT_EQ(base.GetPenseBete(Local(1972, 11, 12)), "courses\r\npain, caf\xE9");
  EXPECT_EQ(base.GetPenseBete(Local(1972, 11, 20)), "anniversaire de Paul");
  // A day only looked at (the 25th) leaves no empty note behind.
  EXPECT_EQ(base.GetPenseBeteSuivant(Local(1972, 11, 20)), -1);
}

TEST(PenseBeteDlg, CountsFollowTheSelectedDayAndFermerStoresTheNote) {
  Cadre cadre;
  CConcList base;
  CConcours c;
  c.m_source = 16;
  c.m_ident = 1;
  c.m_debut = Utc(1972, 10, 1);
  c.m_fin = Utc(1972, 11, 15, 20);
  ASSERT_TRUE(base.AddConcours(c, false));
  CPenseBeteDlg dlg(base, cadre.cadre, kDimanche12Novembre1972);
  const int code = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(Comptes(dlg), "");  // ends after the day shown
    CliquerJour(dlg, 1972, 11, 15);
    ASSERT_TRUE(guitest::WaitFor([&] { return Titre(dlg) == "mercredi 15.11.1972 :"; }));
    EXPECT_EQ(Comptes(dlg),
              "1 concours non fait se termine le jour s\xE9lectionn\xE9\n"
              "1 concours reste \xE0 faire avant le jour s\xE9lectionn\xE9");
    // The heading's arrow brings the next month, on the same day number.
    CCalendrierPenseBete* cal = Calendrier(dlg);
    const wxRect fleche = cal->RectangleFleche(true);
    CliquerEn(cal->ClientToScreen(wxPoint(fleche.x + fleche.width / 2, fleche.y + fleche.height / 2)));
    ASSERT_TRUE(guitest::WaitFor([&] { return Titre(dlg) == "vendredi 15.12.1972 :"; }));
    EXPECT_EQ(cal->MoisAffiche(), 12);
    EXPECT_EQ(Comptes(dlg),
              "0 concours non fait se termine le jour s\xE9lectionn\xE9\n"
              "1 concours reste \xE0 faire avant le jour s\xE9lectionn\xE9");
    Note(dlg)->SetValue("  vacances  ");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_EQ(base.GetPenseBete(Local(1972, 12, 15)), "vacances");
}

TEST(PenseBeteDlg, DaysWithANoteDrawBoldAlsoInTheNeighbouringMonths) {
  Cadre cadre;
  CConcList base;
  // November 1972 shows from Monday 30 October to Sunday 10 December.
  for (const JourGrille& j : {JourGrille{1972, 10, 30}, JourGrille{1972, 11, 21}, JourGrille{1972, 12, 1}})
    base.AddPenseBete(Local(j.annee, j.mois, j.jour), "note");
  base.AddPenseBete(Local(1972, 12, 10), "");  // an emptied note is plain again
  CPenseBeteDlg dlg(base, cadre.cadre, kDimanche12Novembre1972);
  Note(dlg)->SetValue("brouillon");
  const int code = guitest::RunModal(dlg, [&] {
    CCalendrierPenseBete* cal = Calendrier(dlg);
    const struct {
      JourGrille jour;
      bool gras;
    } cas[] = {
        {{1972, 10, 30}, true},  {{1972, 10, 31}, false}, {{1972, 11, 21}, true},
        {{1972, 12, 1}, true},   {{1972, 12, 10}, false}, {{1972, 11, 30}, false},  // not December 1st again
    };
    for (const auto& c : cas) EXPECT_EQ(cal->EnGras(c.jour), c.gras) << c.jour.jour << "." << c.jour.mois;
    // A note typed on the day shown makes it bold once another day is chosen.
    EXPECT_FALSE(cal->EnGras({1972, 11, 12}));
    CliquerJour(dlg, 1972, 11, 13);
    ASSERT_TRUE(guitest::WaitFor([&] { return Titre(dlg) == "lundi 13.11.1972 :"; }));
    EXPECT_TRUE(cal->EnGras({1972, 11, 12}));
    Note(dlg)->SetValue("encore un brouillon");
    dlg.Close();  // the close box: the day shown keeps no edit
  });
  EXPECT_EQ(code, wxID_CANCEL);
  EXPECT_EQ(base.GetPenseBete(Local(1972, 11, 12)), "brouillon");
  EXPECT_EQ(base.GetPenseBete(Local(1972, 11, 13)), "");
}

TEST(PenseBeteDlg, TheMainWindowsButtonOpensItOnTheCurrentBase) {
  mwtest::Session session;
  mwtest::EcrireReglages(session.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::Fenetre fenetre;
  CRivaxDlg* dlg = fenetre.Ouvrir();
  ASSERT_TRUE(dlg && dlg->DemarrageReussi());
  // The dialog runs in a loop nested in the click: a timer acts on it from inside.
  bool vu = false;
  wxTimer guet, garde;
  guet.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    auto* d = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(IDD_PENSE_BETE));
    if (vu || !d || !d->IsShownOnScreen()) return;
    vu = true;
    guet.Stop();
    Note(*d)->SetValue("rappeler la banque");
    Cliquer(guitest::Find<wxButton>(d, wxID_OK));
  });
  garde.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (auto* d = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(IDD_PENSE_BETE)); d && d->IsModal())
      d->EndModal(-1);
  });
  guet.Start(50);
  garde.StartOnce(20000);
  Cliquer(dlg->FindWindow(IDC_OUTILS));
  EXPECT_TRUE(guitest::WaitFor([&] { return vu && !wxWindow::FindWindowById(IDD_PENSE_BETE); }));
  EXPECT_EQ(g_pConcList->GetPenseBete(rivax::MinuitLocal(std::time(nullptr))), "rappeler la banque");
}

// The counts read the days the list shows: a contest counts on the day its end shows as,
// from the user's today to the selected day, in every zone and at any hour. West of UTC the
// selected day's counts took the contests ending the day after it; far east, the contests
// that ended yesterday still counted until the UTC date changed.
struct ZoneEtHeure {
  const char* zone;
  int heure;  // of the user's 17 December 2026
};
class PenseBeteDlgFuseaux : public ::testing::TestWithParam<ZoneEtHeure> {};

TEST_P(PenseBeteDlgFuseaux, CountsAreTheDaysTheListShows) {
  testsupport::FuseauHoraire fuseau(GetParam().zone);
  Cadre cadre;
  CConcList base;
  int32_t ident = 0;
  auto Ajouter = [&](int64_t fin) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = ++ident;
    c.m_debut = Utc(2026, 12, 1);
    c.m_fin = fin;
    ASSERT_TRUE(base.AddConcours(c, false));
  };
  Ajouter(Utc(2026, 12, 16, 23, 59, 59));  // shows the 16th: ended yesterday
  Ajouter(Utc(2026, 12, 17, 0, 0, 1));     // shows the 17th: ends today
  Ajouter(Utc(2026, 12, 20, 0, 0, 0));     // shows the 20th
  Ajouter(Utc(2026, 12, 20, 23, 59, 59));  // shows the 20th
  Ajouter(Utc(2026, 12, 21, 0, 0, 0));     // shows the 21st: after the selected day
  const int64_t maintenant = Local(2026, 12, 17, GetParam().heure, 30);
  CPenseBeteDlg dlg(base, cadre.cadre, [maintenant] { return maintenant; });
  const int code = guitest::RunModal(dlg, [&] {
    ASSERT_EQ(Titre(dlg), "jeudi 17.12.2026 :");
    EXPECT_EQ(Comptes(dlg),
              "1 concours non fait se termine le jour s\xE9lectionn\xE9\n"
              "1 concours reste \xE0 faire avant le jour s\xE9lectionn\xE9");
    CliquerJour(dlg, 2026, 12, 20);
    ASSERT_TRUE(guitest::WaitFor([&] { return Titre(dlg) == "dimanche 20.12.2026 :"; }));
    EXPECT_EQ(Comptes(dlg),
              "2 concours non faits se terminent le jour s\xE9lectionn\xE9\n"
              "3 concours restent \xE0 faire avant le jour s\xE9lectionn\xE9");
    Note(dlg)->SetValue("relancer");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
  EXPECT_EQ(code, wxID_OK);
  // The note sits under the key bases hold for that day: the UTC day of its first moment.
  EXPECT_EQ(base.GetPenseBetes().count(rivax::CleNote(rivax::Jour::Date(2026, 12, 20))), 1u);
  EXPECT_EQ(base.GetPenseBete(rivax::CleNote(rivax::Jour::Date(2026, 12, 20))), "relancer");
}

INSTANTIATE_TEST_SUITE_P(
    Fuseaux, PenseBeteDlgFuseaux,
    ::testing::Values(ZoneEtHeure{"Europe/Paris", 0}, ZoneEtHeure{"Europe/Paris", 23}, ZoneEtHeure{"UTC", 12},
                      ZoneEtHeure{"America/Martinique", 21}, ZoneEtHeure{"America/St_Johns", 22},
                      ZoneEtHeure{"Pacific/Pago_Pago", 14}, ZoneEtHeure{"Pacific/Kiritimati", 9},
                      ZoneEtHeure{"Pacific/Kiritimati", 16}),
    [](const ::testing::TestParamInfo<ZoneEtHeure>& info) {
      std::string nom = info.param.zone;
      nom = nom.substr(nom.find('/') + 1) + "_" + std::to_string(info.param.heure) + "h";
      for (char& c : nom)
        if (c == '/' || c == '-') c = '_';
      return nom;
    });

}  // namespace
