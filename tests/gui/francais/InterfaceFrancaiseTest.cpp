// The main window reads French whatever the user's locale (these tests run under C.UTF-8 and
// again under en_US.UTF-8): the closing question's buttons, the detail panel's dates and
// their calendar. The locale is set as the program sets it at start, before any window.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <ctime>
#include <string>

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PanneauDetail.h"
#include "support/Dates.h"
#include "ui/InterfaceFrancaise.h"
#include "ui/WxText.h"

namespace {

// The message box on screen (the program's boxes are dialogs of their own), or null.
wxDialog* BoiteAffichee(wxWindow* fenetre) {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d != fenetre && d->IsShownOnScreen() && d->IsModal()) return d;
  return nullptr;
}

wxButton* Bouton(wxWindow* boite, int id) { return dynamic_cast<wxButton*>(boite->FindWindow(id)); }

// The label a button shows, without its mnemonic mark.
std::string Libelle(wxButton* bouton) {
  std::string vu;
  if (bouton)
    for (char c : FromWx(bouton->GetLabel()))
      if (c != '&' && c != '_') vu += c;
  return vu;
}

// The text a date picker shows in its field.
wxString TexteAffiche(wxWindow* w) {
  if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return t->GetValue();
  for (wxWindow* enfant : w->GetChildren())
    if (wxString s = TexteAffiche(enfant); !s.empty()) return s;
  return {};
}

wxComboCtrl* Combo(wxWindow* w) {
  if (auto* c = dynamic_cast<wxComboCtrl*>(w)) return c;
  for (wxWindow* enfant : w->GetChildren())
    if (auto* c = Combo(enfant)) return c;
  return nullptr;
}

void Cliquer(const wxPoint& ecran) {
  wxUIActionSimulator sim;
  sim.MouseMove(ecran);
  guitest::Pump();
  sim.MouseClick();
  guitest::Pump();
}

std::string JourFrancais(int64_t utc) {
  const std::time_t t = static_cast<std::time_t>(utc);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char texte[48];
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return texte;
}

struct InterfaceFrancaise : testing::Test {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  int64_t debut = testsupport::Utc(2023, 11, 22, 0, 0, 1);
  int64_t fin = (static_cast<int64_t>(std::time(nullptr)) / 86400 + 40) * 86400 + 1;

  void SetUp() override {
    rivax::InstallerInterfaceFrancaise();
    // Every view without a filter: the contest starts long ago.
    CConfig reglages = mwtest::ReglagesParDefaut();
    for (CEnvironnement& vue : reglages.m_environnements) vue.m_filtre = 0;
    mwtest::EcrireReglages(s.data.Path(), reglages);
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    CConcours c;
    c.m_source = 3;
    c.m_ident = 1;
    c.m_site = "site";
    c.m_debut = debut;
    c.m_fin = fin;
    base.AddConcours(c, false);
    base.Write(s.data.Programme() + "/", "", SVG_TOUT);
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  }
};

}  // namespace

TEST_F(InterfaceFrancaise, ClosingQuestionAnswersOuiNonAnnuler) {
  CConcours c;
  c.m_source = 3;
  c.m_ident = 2;
  g_concList.AddConcours(c, false);

  // The box runs its own loop: the test looks at it from a timer, then clicks "Annuler".
  std::string oui, non, annuler;
  bool clique = false, force = false;
  int tours = 0;
  wxTimer regard;
  regard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* boite = BoiteAffichee(dlg);
    if (!boite) return;
    // Whatever happens, the box does not stay: after a bound it is answered directly.
    if (++tours > 200) {
      force = true;
      boite->EndModal(wxID_CANCEL);
      return;
    }
    if (clique) return;
    oui = Libelle(Bouton(boite, wxID_YES));
    non = Libelle(Bouton(boite, wxID_NO));
    wxButton* boutonAnnuler = Bouton(boite, wxID_CANCEL);
    annuler = Libelle(boutonAnnuler);
    if (!boutonAnnuler || !boutonAnnuler->IsShownOnScreen()) return;
    clique = true;
    wxUIActionSimulator sim;
    sim.MouseMove(boutonAnnuler->GetScreenRect().GetPosition() + boutonAnnuler->GetSize() / 2);
    sim.MouseClick();
  });
  regard.Start(50);
  dlg->Close();
  regard.Stop();

  EXPECT_EQ(oui, "Oui");
  EXPECT_EQ(non, "Non");
  EXPECT_EQ(annuler, "Annuler");
  // "Annuler" was clicked: the window stays.
  EXPECT_TRUE(clique);
  EXPECT_FALSE(force) << "the click on Annuler did not end the box";
  EXPECT_TRUE(dlg->IsShown());
}

TEST_F(InterfaceFrancaise, DatePickersShowDayMonthYear) {
  auto* debutPicker = guitest::Find<wxDatePickerCtrl>(dlg, IDC_DEBUT);
  auto* finPicker = guitest::Find<wxDatePickerCtrl>(dlg, IDC_FIN);
  ASSERT_NE(debutPicker, nullptr);
  ASSERT_NE(finPicker, nullptr);
  EXPECT_TRUE(guitest::WaitFor([&] { return TexteAffiche(debutPicker) == "22/11/2023"; }))
      << TexteAffiche(debutPicker);
  EXPECT_EQ(FromWx(TexteAffiche(finPicker)), JourFrancais(fin));
}

// The calendar of a date picker: its week starts on Monday (the first column is a Monday) and
// its month names are those the running program's calendars read when the first is made.
TEST_F(InterfaceFrancaise, CalendarWeekStartsOnMondayWithFrenchNames) {
  // The pickers take input in edit mode only.
  auto* modifier = guitest::Find<wxButton>(dlg, IDC_MODIFIER);
  ASSERT_NE(modifier, nullptr);
  Cliquer(modifier->GetScreenRect().GetPosition() + wxPoint(modifier->GetSize().x / 2, modifier->GetSize().y / 2));
  ASSERT_TRUE(guitest::WaitFor([&] { return modifier->GetLabelText() == "Sauver"; }));

  auto* picker = guitest::Find<wxDatePickerCtrl>(dlg, IDC_DEBUT);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return picker->IsEnabled(); }));
  wxComboCtrl* combo = Combo(picker);
  ASSERT_NE(combo, nullptr);
  const wxRect r = combo->GetScreenRect();
  Cliquer({r.GetRight() - 6, r.y + r.height / 2});
  ASSERT_TRUE(guitest::WaitFor([&] { return combo->IsPopupShown(); }));
  auto* calendrier = dynamic_cast<wxCalendarCtrl*>(combo->GetPopupControl()->GetControl());
  ASSERT_NE(calendrier, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return calendrier->IsShownOnScreen(); }));
  EXPECT_EQ(calendrier->GetDate().GetMonth(), wxDateTime::Nov);

  // Each weekday name has its column and a gap beside it: "ven." and "sam." never touch.
  const int colonne = calendrier->GetClientSize().x / 7;
  for (int j = wxDateTime::Sun; j <= wxDateTime::Sat; ++j) {
    const wxString nom = wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>(j), wxDateTime::Name_Abbr);
    EXPECT_GE(colonne, calendrier->GetTextExtent(nom).x + calendrier->GetCharWidth() / 2) << nom.utf8_string();
  }
  guitest::SaveScreenshot("calendrier_jours");

  // A day of the first column, in the middle of the month's rows.
  const wxRect c = calendrier->GetScreenRect();
  Cliquer({c.x + c.width / 14, c.y + c.height * 3 / 5});
  ASSERT_TRUE(guitest::WaitFor([&] { return calendrier->GetDate().GetDay() != 22; }))
      << FromWx(calendrier->GetDate().FormatISODate());
  EXPECT_EQ(calendrier->GetDate().GetWeekDay(), wxDateTime::Mon) << FromWx(calendrier->GetDate().FormatISODate());

  // The names the calendar drew its header and columns with.
  char mois[32], jour[32];
  std::tm tm{};
  tm.tm_mon = 11;
  tm.tm_wday = 1;
  std::strftime(mois, sizeof mois, "%OB", &tm);
  std::strftime(jour, sizeof jour, "%a", &tm);
  EXPECT_EQ(std::string(mois), "d\xC3\xA9" "cembre");
  EXPECT_EQ(std::string(jour), "lun.");
}
