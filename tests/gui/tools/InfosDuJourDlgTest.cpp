// The daily bulletin "Infos du jour" as a user meets it: opened by the main window's
// command (and by the start-up check), what its "Concours" page shows for a small base,
// the formatted view, both views over a large base, what "Valider" and "Annuler" store,
// the tips page.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "GuiTest.h"
#include "ui/ModalHelper.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/RivaxIds.h"
#include "options/PropSheetDlg.h"
#include "support/Dates.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"
#include "tools/InfoJourConcoursDlg.h"
#include "tools/InfoJourTooltipDlg.h"
#include "ui/WxText.h"

namespace {

using testsupport::Local;
using testsupport::Utc;

using guitest::Cliquer;

void Cocher(wxCheckBox* c, bool valeur) {
  ASSERT_NE(c, nullptr);
  if (c->GetValue() == valeur) return;
  Cliquer(c);
  EXPECT_TRUE(guitest::WaitFor([&] { return c->GetValue() == valeur; }));
}

CConcours Conc(int32_t ident, const char* site, int32_t flags, int64_t fin) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = site;
  c.m_url = "https://exemple.org/" + std::to_string(ident);
  c.m_flags = flags;
  c.m_debut = fin - 30 * 86400;
  c.m_fin = fin;
  return c;
}

// The sheet the command shows, once it shows.
CPropSheetDlg* SheetOuvert() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* s = dynamic_cast<CPropSheetDlg*>(w); s && s->IsShownOnScreen()) return s;
  return nullptr;
}

wxTextCtrl* Texte(wxWindow* d) { return guitest::Find<wxTextCtrl>(d, IDC_INFOJOUR_TEXTE); }
wxTextCtrl* Riche(wxWindow* d) { return guitest::Find<wxTextCtrl>(d, IDC_INFOJOUR_RICHEDIT); }

// The run `morceau`, at `pos` in the view's text, is bold and underlined as asked from its
// first character to its last (with `droit`, not in italics either).
void VerifierStyle(wxTextCtrl* vue, size_t pos, const std::string& morceau, bool gras, bool souligne,
                   bool droit = false) {
  for (size_t decalage : {size_t{0}, morceau.size() - 1}) {
    wxTextAttr a;
    ASSERT_TRUE(vue->GetStyle(static_cast<long>(pos + decalage), a)) << morceau;
    EXPECT_EQ(a.GetFontWeight() == wxFONTWEIGHT_BOLD, gras) << morceau << " +" << decalage;
    EXPECT_EQ(a.GetFontUnderlined(), souligne) << morceau << " +" << decalage;
    if (droit) {
      EXPECT_NE(a.GetFontStyle(), wxFONTSTYLE_ITALIC) << morceau << " +" << decalage;
    }
  }
}
wxCheckBox* MiseEnForme(wxWindow* d) { return guitest::Find<wxCheckBox>(d, IDC_INFOJOUR_MISE_EN_FORME); }
wxCheckBox* NePlusAfficher(wxWindow* d) { return guitest::Find<wxCheckBox>(d, IDC_INFOJOUR_NE_PLUS_AFFICHER); }

struct InfosDuJour : ::testing::Test {
  mwtest::Session session;
  mwtest::Fenetre fenetre;
  CRivaxDlg* dlg = nullptr;
  // Sunday 12 November 2023, 10:00 in the zone the test runs in.
  int64_t maintenant = Local(2023, 11, 12, 10);

  // The main window over `base`, the bulletin's three sections on, ending soon = today only.
  void Ouvrir(const CConcList& base, const std::function<void(CConfig&)>& reglages = {}) {
    CConfig c = mwtest::ReglagesParDefaut();
    c.m_alertDernierJour = c.m_alertJournaliers = c.m_alertPenseBete = true;
    c.m_offsetDLP = 0;
    c.m_affRTF = false;
    if (reglages) reglages(c);
    mwtest::EcrireReglages(session.data.Path(), c);
    CConcList b = base;
    b.m_nomFichier = "Rivax.DB";
    ASSERT_TRUE(b.Write(session.data.Programme() + "/", "", SVG_TOUT));
    dlg = fenetre.Ouvrir();
    ASSERT_TRUE(dlg && dlg->DemarrageReussi());
    dlg->m_maintenant = [this] { return maintenant; };
  }

  // Runs the bulletin command; `act` drives the sheet once it shows. True when it showed.
  bool Commande(const std::function<void(CPropSheetDlg&)>& act) {
    bool vu = false;
    wxTheApp->CallAfter([&] {
      CPropSheetDlg* s = nullptr;
      if (!guitest::WaitFor([&] { return (s = SheetOuvert()) != nullptr; })) return;
      vu = true;
      act(*s);
      if (s->IsModal()) s->EndModal(-1);
    });
    EXPECT_TRUE(dlg->ExecuterCommande(IDM_BULLETIN_DU_JOUR));
    return vu;
  }
};

CConcList PetiteBase() {
  CConcList b;
  b.AddConcours(Conc(1, "fin{aujourd'hui}\\", 0, Utc(2023, 11, 12, 18)), false);
  b.AddConcours(Conc(2, "fini hier", 0, Utc(2023, 11, 11, 18)), false);
  b.AddConcours(Conc(3, "dans deux jours", 0, Utc(2023, 11, 14, 18)), false);
  b.AddConcours(Conc(4, "quotidien", CONC_JOURNALIER, Utc(2023, 12, 30)), false);
  b.AddConcours(Conc(5, "d\xE9j\xE0 fait", CONC_FAIT, Utc(2023, 11, 12, 18)), false);
  b.AddConcours(Conc(6, "ignor\xE9", CONC_IGNORE | CONC_JOURNALIER, Utc(2023, 11, 12, 18)), false);
  b.AddConcours(Conc(7, "quotidien fini", CONC_JOURNALIER, Utc(2023, 11, 10)), false);
  b.AddPenseBete(Local(2023, 11, 12), "acheter {timbres}\r\nposter");
  b.AddPenseBete(Local(2023, 11, 13), "demain");
  return b;
}

TEST_F(InfosDuJour, TheCommandShowsTheDaysContestsAndNoteThenAnnulerStoresNothing) {
  Ouvrir(PetiteBase());
  const int64_t prochaine = g_config.m_dateProchaineAlerte;
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    EXPECT_EQ(FromWx(s.GetTitle()), "Infos du jour - 12.11.2023");
    ASSERT_EQ(s.Onglets()->GetPageCount(), 2u);
    EXPECT_EQ(s.Onglets()->GetPageText(0), "Concours");
    EXPECT_EQ(s.Onglets()->GetPageText(1), "Astuce");
    EXPECT_EQ(s.GetActiveIndex(), 0);
    EXPECT_EQ(wxControl::RemoveMnemonics(s.FindWindow(wxID_OK)->GetLabel()), "Valider");
    EXPECT_EQ(s.FindWindow(wxID_HELP), nullptr);
    EXPECT_EQ(s.FindWindow(wxID_APPLY), nullptr);
    ASSERT_NE(Texte(&s), nullptr);
    EXPECT_TRUE(Texte(&s)->IsShownOnScreen());
    EXPECT_FALSE(Riche(&s)->IsShown());
    // Ending today with 0 days ahead counts; ended, done, ignored and a daily one whose
    // end passed do not. Braces and backslashes show as typed.
    EXPECT_EQ(FromWx(Texte(&s)->GetValue()),
              "Ces concours se terminent :\n\n"
              "* fin{aujourd'hui}\\   Tirelune [1]\n"
              "\n\n"
              "Ces concours sont journaliers :\n\n"
              "* quotidien   Tirelune [4]\n"
              "\n\n"
              "dimanche 12.11.2023 :\n\n"
              "acheter {timbres}\nposter");
    EXPECT_FALSE(MiseEnForme(&s)->GetValue());
    EXPECT_FALSE(NePlusAfficher(&s)->GetValue());
    Cocher(MiseEnForme(&s), true);
    Cocher(NePlusAfficher(&s), true);
    Cliquer(s.FindWindow(wxID_CANCEL));
    EXPECT_TRUE(guitest::WaitFor([&] { return !s.IsModal(); }));
  }));
  EXPECT_EQ(g_config.m_dateProchaineAlerte, prochaine);
  EXPECT_FALSE(g_config.m_affRTF);
}

// Ending soon counts calendar days, as the list does: on Friday 23 October 2026 at noon in
// Paris, with three days of warning, a contest ending on Monday the 26th (across the night
// the clocks go back) is listed, one ending on the 27th is not.
TEST_F(InfosDuJour, AcrossTheParisClockChangeEndingSoonIsTheListsThreeDays) {
  testsupport::FuseauHoraire paris("Europe/Paris");
  maintenant = Local(2026, 10, 23, 12);
  CConcList base;
  base.AddConcours(Conc(1, "lundi", 0, Utc(2026, 10, 26, 22, 59, 59)), false);
  base.AddConcours(Conc(2, "mardi", 0, Utc(2026, 10, 27, 0, 0, 1)), false);
  Ouvrir(base, [](CConfig& c) {
    c.m_offsetDLP = 3;
    c.m_alertJournaliers = c.m_alertPenseBete = false;
  });
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    EXPECT_EQ(FromWx(Texte(&s)->GetValue()), "Ces concours se terminent :\n\n* lundi   Tirelune [1]\n");
  }));
}

TEST_F(InfosDuJour, TheFormattedViewShowsTheSameTextStyled) {
  CConcList base;
  base.AddPenseBete(Local(2023, 11, 12), "note");
  Ouvrir(base);
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    Cocher(MiseEnForme(&s), true);
    wxTextCtrl* riche = Riche(&s);
    ASSERT_TRUE(guitest::WaitFor([&] { return riche->IsShownOnScreen() && !Texte(&s)->IsShown(); }));
    // No contest ends today and none is daily: "(aucun concours)" in italics, then the note.
    const std::string vu = FromWx(riche->GetValue());
    EXPECT_EQ(vu,
              "Ces concours se terminent :\n\n(aucun concours)\n\n\n"
              "Ces concours sont journaliers :\n\n(aucun concours)\n\n\n"
              "dimanche 12.11.2023 :\nnote");
    auto style = [&](const std::string& morceau) {
      wxTextAttr a;
      const size_t pos = vu.find(morceau);
      EXPECT_NE(pos, std::string::npos) << morceau;
      EXPECT_TRUE(riche->GetStyle(static_cast<long>(pos) + 1, a)) << morceau;
      return a;
    };
    EXPECT_EQ(style("Ces concours se terminent").GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(style("Ces concours sont journaliers").GetFontUnderlined());
    EXPECT_EQ(style("(aucun concours)").GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(style("dimanche").GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(style("note").GetFontWeight(), wxFONTWEIGHT_BOLD);
    // Back to the plain view.
    Cocher(MiseEnForme(&s), false);
    EXPECT_TRUE(guitest::WaitFor([&] { return Texte(&s)->IsShownOnScreen() && !riche->IsShown(); }));
    Cocher(MiseEnForme(&s), true);
    Cliquer(s.FindWindow(wxID_OK));
    EXPECT_TRUE(guitest::WaitFor([&] { return !s.IsModal(); }));
  }));
  EXPECT_TRUE(g_config.m_affRTF);
  // The next bulletin opens in the formatted view.
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    EXPECT_TRUE(MiseEnForme(&s)->GetValue());
    EXPECT_TRUE(Riche(&s)->IsShownOnScreen());
    EXPECT_FALSE(Texte(&s)->IsShown());
    Cliquer(s.FindWindow(wxID_CANCEL));
  }));
}

TEST_F(InfosDuJour, OpenedFormattedEachRunKeepsItsStyleAndThePlainViewFillsWhenChosen) {
  Ouvrir(PetiteBase(), [](CConfig& c) { c.m_affRTF = true; });
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    wxTextCtrl* riche = Riche(&s);
    ASSERT_TRUE(riche->IsShownOnScreen());
    EXPECT_FALSE(Texte(&s)->IsShown());
    const std::string vu = FromWx(riche->GetValue());
    EXPECT_EQ(vu,
              "Ces concours se terminent :\n\n"
              "* fin{aujourd'hui}\\   Tirelune [1]\n"
              "\n\n"
              "Ces concours sont journaliers :\n\n"
              "* quotidien   Tirelune [4]\n"
              "\n\n"
              "dimanche 12.11.2023 :\n"
              "acheter {timbres}\nposter");
    // Each character of a run has its run's style, up to its first and last.
    struct Cas {
      const char* morceau;
      size_t decalage;
      bool gras, souligne;
    };
    const Cas cas[] = {
        {"Ces concours se terminent", 0, true, true},   {"Ces concours se terminent", 24, true, true},
        {"se terminent :", 13, false, false},           {"* fin", 0, false, false},
        {"* fin", 1, false, false},                     {"fin{aujourd'hui}\\", 0, true, false},
        {"fin{aujourd'hui}\\", 16, true, false},       {"\\   Tirelune [1]", 1, false, false},
        {"Ces concours sont journaliers", 0, true, true}, {"* quotidien", 1, false, false},
        {"quotidien", 0, true, false},                  {"quotidien", 8, true, false},
        {"quotidien   ", 9, false, false},              {"dimanche", 0, true, false},
        {"12.11.2023 :", 11, true, false},              {"acheter", 0, false, false},
        {"poster", 5, false, false},
    };
    for (const Cas& c : cas) {
      const size_t pos = vu.find(c.morceau);
      ASSERT_NE(pos, std::string::npos) << c.morceau;
      wxTextAttr a;
      ASSERT_TRUE(riche->GetStyle(static_cast<long>(pos + c.decalage), a)) << c.morceau;
      EXPECT_EQ(a.GetFontWeight() == wxFONTWEIGHT_BOLD, c.gras) << c.morceau << " +" << c.decalage;
      EXPECT_EQ(a.GetFontUnderlined(), c.souligne) << c.morceau << " +" << c.decalage;
      EXPECT_NE(a.GetFontStyle(), wxFONTSTYLE_ITALIC) << c.morceau << " +" << c.decalage;
    }
    // The plain view, never shown yet, has the whole text when chosen.
    Cocher(MiseEnForme(&s), false);
    ASSERT_TRUE(guitest::WaitFor([&] { return Texte(&s)->IsShownOnScreen() && !riche->IsShown(); }));
    EXPECT_EQ(FromWx(Texte(&s)->GetValue()),
              "Ces concours se terminent :\n\n"
              "* fin{aujourd'hui}\\   Tirelune [1]\n"
              "\n\n"
              "Ces concours sont journaliers :\n\n"
              "* quotidien   Tirelune [4]\n"
              "\n\n"
              "dimanche 12.11.2023 :\n\n"
              "acheter {timbres}\nposter");
    Cliquer(s.FindWindow(wxID_CANCEL));
  }));
}

// Over a base far larger than a screen holds, each view shows its first screens at once and
// the rest arrives while the window is already in the user's hands.
struct GrandeBase {
  bool formatee;
  int nbConcours;
};

// Holds the bulletin page's idle slices until `Relacher`, from the moment the sheet shows:
// the rest of the text then waits for the user's double-click however fast the machine lays
// it out, and the click is surely taken while the rest is still to come.
struct ArriveeRetenue : wxEvtHandler {
  wxWindow* page;
  explicit ArriveeRetenue(wxWindow* p) : page(p) {
    Bind(wxEVT_IDLE, [](wxIdleEvent&) {});  // not skipped: the page's own handler waits
    page->PushEventHandler(this);
  }
  ~ArriveeRetenue() override { Relacher(); }
  void Relacher() {
    if (page) page->RemoveEventHandler(this);
    page = nullptr;
  }
};

struct InfosDuJourGrandeBase : InfosDuJour, ::testing::WithParamInterface<GrandeBase> {};

TEST_P(InfosDuJourGrandeBase, TheViewShowsItsFirstLinesAtOnceThenGetsTheWholeTextAndTheUsersSelectionStays) {
  const GrandeBase& cas = GetParam();
  CConcList base;
  std::string attendu = "Ces concours se terminent :\n\n";
  for (int i = 1; i <= cas.nbConcours; ++i) {
    char site[32];
    std::snprintf(site, sizeof site, "site %04d", i);
    base.AddConcours(Conc(i, site, 0, Utc(2023, 11, 12, 18)), false);
    attendu += std::string("* ") + site + "   Tirelune [" + std::to_string(i) + "]\n";
  }
  base.AddConcours(Conc(cas.nbConcours + 1, "quotidien", CONC_JOURNALIER, Utc(2023, 12, 30)), false);
  base.AddPenseBete(Local(2023, 11, 12), "note du jour");
  attendu += "\n\nCes concours sont journaliers :\n\n* quotidien   Tirelune [" + std::to_string(cas.nbConcours + 1) +
             "]\n\n\ndimanche 12.11.2023 :\n" + (cas.formatee ? "" : "\n") + "note du jour";
  Ouvrir(base, [&](CConfig& c) { c.m_affRTF = cas.formatee; });
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    wxTextCtrl* vue = cas.formatee ? Riche(&s) : Texte(&s);
    ArriveeRetenue arrivee(vue->GetParent());
    ASSERT_TRUE(guitest::WaitFor([&] { return vue->IsShownOnScreen(); }));
    EXPECT_LT(vue->GetLastPosition(), static_cast<long>(attendu.size()))
        << "the whole text was laid out before the window showed";
    EXPECT_EQ(FromWx(vue->GetValue()).rfind("Ces concours se terminent :\n\n* site 0001   Tirelune [1]\n", 0), 0u);
    // The user double-clicks the first word to copy it while the rest arrives.
    Cliquer(vue, {.dedans = wxPoint(12, vue->GetCharHeight() / 2 + 3), .double_ = true});
    ASSERT_TRUE(guitest::WaitFor([&] { return FromWx(vue->GetStringSelection()) == "Ces"; }));
    const size_t vuAuClic = vue->GetValue().size();
    arrivee.Relacher();
    ASSERT_TRUE(guitest::WaitFor([&] { return vue->GetLastPosition() >= static_cast<long>(attendu.size()); }, 30000))
        << vue->GetLastPosition() << " characters of " << attendu.size();
    EXPECT_EQ(FromWx(vue->GetValue()), attendu);
    EXPECT_LT(vuAuClic, attendu.size()) << "the text was whole before the click";
    EXPECT_EQ(FromWx(vue->GetStringSelection()), "Ces");
    long premier = -1;
    EXPECT_NE(vue->HitTest(wxPoint(2, 2), &premier), wxTE_HT_UNKNOWN);
    EXPECT_LT(premier, 10) << "the view stays on the first line";
    if (cas.formatee) {
      // The runs that arrived last kept their styles.
      struct Style {
        std::string morceau;
        bool gras, souligne;
      };
      const std::string dernier = std::to_string(cas.nbConcours);
      char avantDernier[32];
      std::snprintf(avantDernier, sizeof avantDernier, "site %04d", cas.nbConcours - 1);
      const Style styles[] = {
          {avantDernier, true, false},
          {"   Tirelune [" + dernier + "]", false, false},
          {"Ces concours sont journaliers", true, true},
          {"quotidien", true, false},
          {"dimanche 12.11.2023", true, false},
          {"note du jour", false, false},
      };
      for (const Style& st : styles) {
        const size_t pos = attendu.rfind(st.morceau);
        ASSERT_NE(pos, std::string::npos) << st.morceau;
        VerifierStyle(vue, pos, st.morceau, st.gras, st.souligne);
      }
    }
    Cliquer(s.FindWindow(wxID_CANCEL));
  }));
}

INSTANTIATE_TEST_SUITE_P(Vues, InfosDuJourGrandeBase,
                         ::testing::Values(GrandeBase{true, 16000}, GrandeBase{false, 24000}),
                         [](const ::testing::TestParamInfo<GrandeBase>& i) {
                           return i.param.formatee ? "Formatted" : "Plain";
                         });

TEST_F(InfosDuJour, NothingAtAllGivesTheNoEventLine) {
  Ouvrir(PetiteBase(), [](CConfig& c) { c.m_alertDernierJour = c.m_alertJournaliers = c.m_alertPenseBete = false; });
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    EXPECT_EQ(FromWx(Texte(&s)->GetValue()), "\n(aucun \xE9v\xE9nement aujourd'hui)\n");
    Cocher(MiseEnForme(&s), true);
    wxTextAttr a;
    EXPECT_EQ(FromWx(Riche(&s)->GetValue()), "(aucun \xE9v\xE9nement aujourd'hui)\n");
    ASSERT_TRUE(Riche(&s)->GetStyle(3, a));
    EXPECT_EQ(a.GetFontStyle(), wxFONTSTYLE_ITALIC);
    Cliquer(s.FindWindow(wxID_CANCEL));
  }));
}

TEST_F(InfosDuJour, ValiderWithTheBoxTickedKeepsItTickedForTheRestOfTheDay) {
  Ouvrir(PetiteBase());
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    EXPECT_FALSE(NePlusAfficher(&s)->GetValue());
    Cocher(NePlusAfficher(&s), true);
    Cliquer(s.FindWindow(wxID_OK));
    EXPECT_TRUE(guitest::WaitFor([&] { return !s.IsModal(); }));
  }));
  EXPECT_EQ(g_config.m_dateProchaineAlerte, Local(2023, 11, 13));
  EXPECT_FALSE(g_config.m_affRTF);

  maintenant = Local(2023, 11, 12, 23, 59);
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    EXPECT_TRUE(NePlusAfficher(&s)->GetValue()) << "a second opening the same day";
    Cliquer(s.FindWindow(wxID_CANCEL));
  }));
  EXPECT_EQ(g_config.m_dateProchaineAlerte, Local(2023, 11, 13));

  // The next day the box starts unticked, and the bulletin shows that day's note.
  maintenant = Local(2023, 11, 13, 8);
  ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
    EXPECT_FALSE(NePlusAfficher(&s)->GetValue());
    EXPECT_NE(FromWx(Texte(&s)->GetValue()).find("lundi 13.11.2023 :\n\ndemain"), std::string::npos);
    Cliquer(s.FindWindow(wxID_OK));
    EXPECT_TRUE(guitest::WaitFor([&] { return !s.IsModal(); }));
  }));
  EXPECT_EQ(g_config.m_dateProchaineAlerte, Local(2023, 11, 13)) << "unticked: today's midnight";
}

TEST_F(InfosDuJour, TheStartUpCheckOpensItForTodaysNote) {
  // The start-up runs on the real clock: a note for the real today opens the bulletin
  // once the main window shows; ticking the box there is stored.
  const int64_t vrai = static_cast<int64_t>(std::time(nullptr));
  CConcList base;
  base.AddPenseBete(rivax::MinuitLocal(vrai), "note du jour");
  CConfig c = mwtest::ReglagesParDefaut();
  ASSERT_TRUE(c.m_alertPenseBete) << "on by default";
  mwtest::EcrireReglages(session.data.Path(), c);
  base.m_nomFichier = "Rivax.DB";
  ASSERT_TRUE(base.Write(session.data.Programme() + "/", "", SVG_TOUT));

  bool vu = false;
  std::string texte;
  wxTimer guetteur;
  guetteur.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CPropSheetDlg* s = SheetOuvert();
    if (vu || !s || !s->IsModal()) return;
    vu = true;
    guetteur.Stop();
    // The view on the screen (the formatted one by default).
    texte = FromWx((Riche(s)->IsShown() ? Riche(s) : Texte(s))->GetValue());
    Cocher(NePlusAfficher(s), true);
    Cliquer(s->FindWindow(wxID_OK));
  });
  guetteur.Start(50);
  dlg = fenetre.Ouvrir();
  ASSERT_TRUE(guitest::WaitFor([&] { return vu; }, 10000));
  guetteur.Stop();
  EXPECT_NE(texte.find("note du jour"), std::string::npos) << texte;
  EXPECT_EQ(g_config.m_dateProchaineAlerte, rivax::DebutJour(rivax::JourLocal(vrai) + 1));
}

// At start-up the bulletin is made while the main window settles, before it shows. Over a
// base far larger than a screen holds, it opens with its first lines; the rest arrives once
// it is on the screen, each run with its style, the view left on the first line.
TEST_F(InfosDuJour, TheStartUpBulletinOverALargeBaseGetsItsWholeTextOnceShown) {
  const int64_t vrai = static_cast<int64_t>(std::time(nullptr));
  constexpr int kNbConcours = 4000;
  CConcList base;
  std::string attendu = "Ces concours se terminent :\n\n";
  for (int i = 1; i <= kNbConcours; ++i) {
    char site[32];
    std::snprintf(site, sizeof site, "site %04d", i);
    base.AddConcours(Conc(i, site, 0, vrai + 86400), false);
    attendu += std::string("* ") + site + "   Tirelune [" + std::to_string(i) + "]\n";
  }
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_alertBulletinWarning = c.m_alertDernierJour = true;
  c.m_alertJournaliers = c.m_alertPenseBete = false;
  c.m_offsetDLP = 2;
  c.m_affRTF = true;
  c.m_nbaffichmax = 100000;  // the whole list, without the box about its length
  mwtest::EcrireReglages(session.data.Path(), c);
  base.m_nomFichier = "Rivax.DB";
  ASSERT_TRUE(base.Write(session.data.Programme() + "/", "", SVG_TOUT));

  // The sheet runs its own loop inside the start-up's: all is done from a timer's tick.
  bool vu = false;
  long auPremierRegard = -1;
  std::string texte;
  wxTimer guetteur;
  guetteur.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CPropSheetDlg* s = SheetOuvert();
    if (vu || !s || !s->IsModal() || !Riche(s)->IsShownOnScreen()) return;
    vu = true;
    guetteur.Stop();
    wxTextCtrl* vue = Riche(s);
    auPremierRegard = vue->GetLastPosition();
    ASSERT_TRUE(guitest::WaitFor([&] { return vue->GetLastPosition() >= static_cast<long>(attendu.size()); }, 30000))
        << vue->GetLastPosition() << " characters of " << attendu.size();
    texte = FromWx(vue->GetValue());
    // Each run keeps its style, from its first character to its last, those of the first
    // screens and those that arrived last.
    const struct {
      std::string morceau;
      bool gras, souligne;
    } styles[] = {
        {"Ces concours se terminent", true, true},
        {" :", false, false},
        {"site 0001", true, false},
        {"   Tirelune [1]", false, false},
        {"site 3999", true, false},
        {"   Tirelune [" + std::to_string(kNbConcours) + "]", false, false},
    };
    for (const auto& st : styles) {
      const size_t pos = attendu.find(st.morceau);
      ASSERT_NE(pos, std::string::npos) << st.morceau;
      VerifierStyle(vue, pos, st.morceau, st.gras, st.souligne, true);
    }
    long premier = -1;
    EXPECT_NE(vue->HitTest(wxPoint(2, 2), &premier), wxTE_HT_UNKNOWN);
    EXPECT_LT(premier, 10) << "the view stays on the first line";
    Cliquer(s->FindWindow(wxID_CANCEL));
  });
  guetteur.Start(20);
  dlg = fenetre.Ouvrir();
  ASSERT_TRUE(guitest::WaitFor([&] { return vu && SheetOuvert() == nullptr; }, 40000));
  EXPECT_GT(auPremierRegard, 0);
  EXPECT_LT(auPremierRegard, static_cast<long>(attendu.size())) << "the whole text was laid out before it showed";
  EXPECT_EQ(texte, attendu);
}

TEST_F(InfosDuJour, TheTipsPageLoadsOnlyAWebAddress) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) GTEST_SKIP() << "no web view backend";
  testsupport::TempDir pages;
  std::ofstream(pages.File("astuce.html")) << "<html><body><p>astuce</p></body></html>";
  std::string raison;
  auto pair = testsupport::LocalPeer::Start("http_files.py", {pages.Path()}, 15000, &raison);
  ASSERT_TRUE(pair) << raison;
  Ouvrir(CConcList());
  struct Cas {
    std::string adresse;
    bool chargee;
  } const cas[] = {
      {pair->Url("/astuce.html"), true},
      {"file://" + pages.File("astuce.html"), false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Cas& c : cas) {
    g_config.m_extref[8] = c.adresse;
    ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
      EXPECT_EQ(s.Panneau(1), nullptr) << "built when its tab first shows";
      s.Onglets()->SetSelection(1);
      ASSERT_TRUE(guitest::WaitFor([&] { return s.Panneau(1) != nullptr; }));
      auto* page = dynamic_cast<CInfoJourTooltipDlg*>(s.Panneau(1));
      ASSERT_NE(page, nullptr);
      // A real web view, made through the program's web view module.
      auto* web = dynamic_cast<wxWebView*>(page->Navigateur());
      ASSERT_NE(web, nullptr);
      EXPECT_EQ(web->GetId(), IDC_INFOJOUR_NAVIGATEUR);
      if (c.chargee) {
        EXPECT_TRUE(guitest::WaitFor([&] { return pair->Output().find("GET /astuce.html") != std::string::npos; },
                                     20000));
        EXPECT_EQ(page->Adresse(), c.adresse);
      } else {
        EXPECT_EQ(page->Adresse(), "") << c.adresse;
        EXPECT_NE(web->GetCurrentURL().ToStdString().rfind("file:", 0), 0u) << c.adresse;
      }
      Cliquer(s.FindWindow(wxID_CANCEL));
    })) << c.adresse;
  }
}

// No tip to show, because the service gave no address or because the page cannot be
// reached (a closed port): the tab says so in French instead of staying blank.
TEST_F(InfosDuJour, ATipThatCannotBeReachedIsSaidSo) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) GTEST_SKIP() << "no web view backend";
  Ouvrir(CConcList());
  struct Cas {
    std::string adresse;
    std::string texte;  // cp1252
  } const cas[] = {
      {"http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/astuce.html",
       "L'astuce du jour n'a pas pu \xEAtre charg\xE9" "e : le site Tirelune n'a pas pu \xEAtre joint."},
      {"", "L'astuce du jour n'est pas disponible : le service Tirelune n'a pas pu \xEAtre joint."},
  };
  for (const Cas& c : cas) {
    g_config.m_extref[8] = c.adresse;
    ASSERT_TRUE(Commande([&](CPropSheetDlg& s) {
      s.Onglets()->SetSelection(1);
      ASSERT_TRUE(guitest::WaitFor([&] { return s.Panneau(1) != nullptr; }));
      auto* web = dynamic_cast<wxWebView*>(s.Panneau(1)->FindWindow(IDC_INFOJOUR_NAVIGATEUR));
      ASSERT_NE(web, nullptr);
      auto* page = dynamic_cast<CInfoJourTooltipDlg*>(s.Panneau(1));
      ASSERT_NE(page, nullptr);
      // The view shows the program's own page, not the engine's error page at the address.
      EXPECT_TRUE(guitest::WaitFor(
          [&] { return page->Absence() == c.texte && web->GetCurrentURL() == "about:blank" && !web->IsBusy(); },
          20000))
          << c.adresse << " " << web->GetCurrentURL().utf8_string();
      guitest::SaveScreenshot(c.adresse.empty() ? "astuce_sans_adresse" : "astuce_injoignable");
      Cliquer(s.FindWindow(wxID_CANCEL));
    })) << c.adresse;
  }
}

}  // namespace
