// The alarm dialog as a user meets it, through the main window's "Activer une alarme":
// real clicks on its buttons and list, the timers it stops and arms, the confirmation.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/RivaxIds.h"
#include "support/Dates.h"
#include "tools/AlarmeDlg.h"

namespace {

using testsupport::Local;

using guitest::CliquerEn;

using guitest::Cliquer;

CAlarme A(int32_t heure, bool journaliere, const char* texte) {
  CAlarme a;
  a.m_heure = heure;
  a.m_journaliere = journaliere;
  a.m_texte = texte;
  return a;
}

struct Alarmes : ::testing::Test {
  mwtest::Session session;
  mwtest::Fenetre fenetre;
  CRivaxDlg* dlg = nullptr;
  int64_t maintenant = Local(2023, 11, 12, 12, 0, 30);

  void Ouvrir(const MapAlarmes& alarmes) {
    mwtest::EcrireReglages(session.data.Path(), mwtest::ReglagesParDefaut());
    dlg = fenetre.Ouvrir();
    ASSERT_TRUE(dlg);
    dlg->m_maintenant = [this] { return maintenant; };
    for (const auto& [id, a] : g_config.m_alarmes) dlg->KillTimer(id);
    g_config.m_alarmes = alarmes;
    for (const auto& [id, a] : alarmes) dlg->SetTimer(id, 3'600'000);
    dlg->m_idAlarmeSuivante = alarmes.empty() ? 20 : alarmes.rbegin()->first + 1;
  }

  // Runs the command; `act` drives the dialog once it shows. True when it showed.
  bool Commande(const std::function<void(wxDialog&)>& act) {
    bool vu = false;
    wxTheApp->CallAfter([&] {
      wxDialog* d = nullptr;
      if (!guitest::WaitFor([&] {
            d = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(IDD_ALARME));
            return d && d->IsShownOnScreen();
          }))
        return;
      vu = true;
      act(*d);
      if (d->IsModal()) d->EndModal(-1);
    });
    EXPECT_TRUE(dlg->ExecuterCommande(IDM_ACTIVER_ALARME));
    return vu;
  }
  static wxButton* Bouton(wxDialog& d, int id) { return guitest::Find<wxButton>(&d, id); }
};

TEST_F(Alarmes, SansAlarmeListeGriseeEtFermerNeCreeRien) {
  Ouvrir({});
  ASSERT_TRUE(Commande([&](wxDialog& d) {
    EXPECT_FALSE(Bouton(d, IDC_ALARME_LISTE)->IsEnabled());
    EXPECT_EQ(Bouton(d, IDC_ALARME_LISTE)->GetLabelText(), "liste >>");
    EXPECT_FALSE(guitest::Find<wxListCtrl>(&d, IDC_ALARME_LIGNES)->IsShown());
    Cliquer(Bouton(d, wxID_CANCEL));
  }));
  EXPECT_TRUE(g_config.m_alarmes.empty());
  EXPECT_TRUE(msgtest::MessagesVus().empty());
}

TEST_F(Alarmes, SupprimerLaDeuxiemePuisFermerArreteSonTimer) {
  Ouvrir({{20, A(60, false, "un")}, {21, A(120, true, "deux")}, {22, A(180, false, "trois")}});
  ASSERT_TRUE(Commande([&](wxDialog& d) {
    auto* liste = guitest::Find<wxListCtrl>(&d, IDC_ALARME_LIGNES);
    Cliquer(Bouton(d, IDC_ALARME_LISTE));
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->IsShownOnScreen(); }));
    EXPECT_EQ(Bouton(d, IDC_ALARME_LISTE)->GetLabelText(), "liste <<");
    ASSERT_EQ(liste->GetItemCount(), 3);
    EXPECT_EQ(liste->GetItemText(1, 0), "02");
    EXPECT_EQ(liste->GetItemText(1, 1), "02:00");
    EXPECT_EQ(liste->GetItemText(1, 2), "X");
    EXPECT_EQ(liste->GetItemText(1, 3), "deux");
    wxRect r;
    ASSERT_TRUE(liste->GetItemRect(1, r));
    CliquerEn(liste->ClientToScreen(wxPoint(r.x + 10, r.y + r.height / 2)));
    ASSERT_TRUE(guitest::WaitFor([&] { return Bouton(d, IDC_ALARME_SUPPRIMER)->IsEnabled(); }));
    Cliquer(Bouton(d, IDC_ALARME_SUPPRIMER));
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 2; }));
    EXPECT_EQ(liste->GetItemText(0, 0), "01");
    EXPECT_EQ(liste->GetItemText(1, 0), "03");  // the others keep their numbers
    Cliquer(Bouton(d, wxID_CANCEL));
  }));
  EXPECT_EQ(g_config.m_alarmes.count(21), 0u);
  EXPECT_EQ(g_config.m_alarmes.size(), 2u);
  EXPECT_FALSE(dlg->TimerArme(21));
  EXPECT_TRUE(dlg->TimerArme(20));
  EXPECT_TRUE(dlg->TimerArme(22));
}

TEST_F(Alarmes, AjouterSansTexteUneEtDeuxMinutes) {
  Ouvrir({});
  for (const auto& [minutes, confirmation] : {std::pair{1, "L'alarme se d\xE9" "clenchera dans 1 minute"},
                                              std::pair{2, "L'alarme se d\xE9" "clenchera dans 2 minutes"}}) {
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    const int32_t id = dlg->m_idAlarmeSuivante;
    // Seconds into the minute: the time of day counts, so 12:01:00 is 30 s ahead.
    maintenant = Local(2023, 11, 12, 12, 0, 0);
    ASSERT_TRUE(Commande([&, minutes = minutes](wxDialog& d) {
      guitest::Find<wxTextCtrl>(&d, IDC_ALARME_MINUTES)->SetValue(wxString::Format("%d", minutes));
      Cliquer(Bouton(d, wxID_OK));
    }));
    ASSERT_EQ(g_config.m_alarmes.count(id), 1u);
    EXPECT_EQ(g_config.m_alarmes[id].m_texte, "<alarme sans texte>");
    EXPECT_EQ(g_config.m_alarmes[id].m_heure, 12 * 60 + minutes);
    EXPECT_TRUE(dlg->TimerArme(id));
    EXPECT_EQ(dlg->DelaiTimer(id), minutes * 60'000);
    EXPECT_EQ(dlg->m_idAlarmeSuivante, id + 1);
    ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
    EXPECT_EQ(msgtest::MessagesVus()[0], confirmation);
  }
}

// A delay typed is the delay, a day or more included: it is never turned into a time of
// day and counted again. A time chosen in the picker counts from the time shown.
// The hours are those of Paris's clock, whose summer time the longest delay reaches.
TEST_F(Alarmes, UnDelaiTapeResteLeDelai) {
  testsupport::FuseauHoraire paris("Europe/Paris");
  Ouvrir({});
  struct Cas {
    const char* minutes;
    int64_t delaiMs;
    int32_t heure;
    const char* confirmation;
  } cas[] = {
      {"1", 60'000, 12 * 60 + 1, "L'alarme se d\xE9" "clenchera dans 1 minute"},
      {"1440", 1440LL * 60'000, 12 * 60, "L'alarme se d\xE9" "clenchera dans 1440 minutes"},
      {"1500", 1500LL * 60'000, 13 * 60, "L'alarme se d\xE9" "clenchera dans 1500 minutes"},
      {"10000", 10000LL * 60'000, 10 * 60 + 40, "L'alarme se d\xE9" "clenchera dans 10000 minutes"},
      // The field's longest delay ends in summer time.
      {"999999", 999999LL * 60'000, 23 * 60 + 39, "L'alarme se d\xE9" "clenchera dans 999999 minutes"},
  };
  for (const Cas& c : cas) {
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    const int32_t id = dlg->m_idAlarmeSuivante;
    // Seconds go by between the typing and "Ajouter": the delay stays whole.
    maintenant = Local(2023, 11, 12, 12, 0, 0);
    ASSERT_TRUE(Commande([&](wxDialog& d) {
      guitest::Find<wxTextCtrl>(&d, IDC_ALARME_MINUTES)->SetValue(c.minutes);
      maintenant += 40;
      Cliquer(Bouton(d, wxID_OK));
    })) << c.minutes;
    ASSERT_EQ(g_config.m_alarmes.count(id), 1u) << c.minutes;
    EXPECT_EQ(dlg->DelaiTimer(id), c.delaiMs) << c.minutes;
    EXPECT_EQ(g_config.m_alarmes[id].m_heure, c.heure) << c.minutes;
    ASSERT_EQ(msgtest::MessagesVus().size(), 1u) << c.minutes;
    EXPECT_EQ(msgtest::MessagesVus()[0], c.confirmation) << c.minutes;
  }

  // The picker chosen last: 14:30 seen at 12:00:30 rings at 14:30.
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  const int32_t id = dlg->m_idAlarmeSuivante;
  maintenant = Local(2023, 11, 12, 12, 0, 30);
  ASSERT_TRUE(Commande([&](wxDialog& d) {
    guitest::Find<wxTextCtrl>(&d, IDC_ALARME_MINUTES)->SetValue("5000");
    auto* picker = guitest::Find<wxTimePickerCtrl>(&d, IDC_ALARME_HEURE);
    wxDateTime t = wxDateTime::Today();
    t.SetHour(14);
    t.SetMinute(30);
    picker->SetValue(t);
    wxDateEvent change(picker, t, wxEVT_TIME_CHANGED);
    picker->GetEventHandler()->ProcessEvent(change);
    EXPECT_EQ(guitest::Find<wxTextCtrl>(&d, IDC_ALARME_MINUTES)->GetValue(), "149");
    Cliquer(Bouton(d, wxID_OK));
  }));
  ASSERT_EQ(g_config.m_alarmes.count(id), 1u);
  EXPECT_EQ(g_config.m_alarmes[id].m_heure, 14 * 60 + 30);
  EXPECT_EQ(dlg->DelaiTimer(id), (149 * 60 + 30) * 1000);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "L'alarme se d\xE9" "clenchera dans 149 minutes");
}

// A long alarm text rings in a box of ordinary width: its lines are broken at blanks, a
// word longer than a line is cut, and nothing of the text is lost.
TEST_F(Alarmes, UnLongTexteSonneSurDesLignesCourtes) {
  std::string texte;
  for (int i = 0; i < 20; ++i) texte += "rappel" + std::to_string(i) + " ";
  texte += std::string(70, 'x');
  Ouvrir({{20, A(9 * 60, false, texte.c_str())}});
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  dlg->SetTimer(20, 0);
  ASSERT_TRUE(guitest::WaitFor([&] { return !msgtest::MessagesVus().empty(); }));
  const std::string vu = msgtest::MessagesVus().back();
  std::string recolle;
  size_t debut = 0, lignes = 0;
  while (debut <= vu.size()) {
    size_t fin = vu.find('\n', debut);
    if (fin == std::string::npos) fin = vu.size();
    EXPECT_LE(fin - debut, 60u) << vu;
    recolle += vu.substr(debut, fin - debut);
    debut = fin + 1;
    ++lignes;
  }
  EXPECT_GT(lignes, 2u);
  auto sansBlancs = [](const std::string& t) {
    std::string r;
    for (char c : t)
      if (c != ' ') r += c;
    return r;
  };
  EXPECT_EQ(sansBlancs(recolle), sansBlancs(texte));
}

TEST_F(Alarmes, MinuitDansDixMinutesNestPasPerdue) {
  Ouvrir({});
  maintenant = Local(2023, 11, 12, 23, 50);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  ASSERT_TRUE(Commande([&](wxDialog& d) {
    guitest::Find<wxTextCtrl>(&d, IDC_ALARME_MESSAGE)->SetValue("minuit");
    Cliquer(Bouton(d, wxID_OK));  // the dialog opens at 10 minutes
  }));
  ASSERT_EQ(g_config.m_alarmes.size(), 1u);
  const auto& [id, alarme] = *g_config.m_alarmes.begin();
  EXPECT_EQ(alarme.m_heure, 1440);
  EXPECT_EQ(dlg->DelaiTimer(id), 600'000);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "L'alarme se d\xE9" "clenchera dans 10 minutes");
  // A second run of the dialog still lists it, at 00:00.
  ASSERT_TRUE(Commande([&](wxDialog& d) {
    auto* liste = guitest::Find<wxListCtrl>(&d, IDC_ALARME_LIGNES);
    ASSERT_EQ(liste->GetItemCount(), 1);
    EXPECT_EQ(liste->GetItemText(0, 1), "00:00");
    EXPECT_TRUE(Bouton(d, IDC_ALARME_LISTE)->IsEnabled());
    Cliquer(Bouton(d, wxID_CANCEL));
  }));
  EXPECT_EQ(g_config.m_alarmes.size(), 1u);
  EXPECT_TRUE(dlg->TimerArme(id));
}

// At 23:59:30, midnight chosen in the picker is 30 s away: the confirmation says 0 minute
// and the alarm rings at that midnight, not at the next one.
TEST_F(Alarmes, MinuitDansTrenteSecondesSonneAMinuit) {
  Ouvrir({});
  maintenant = Local(2026, 12, 18, 23, 59, 30);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  ASSERT_TRUE(Commande([&](wxDialog& d) {
    auto* picker = guitest::Find<wxTimePickerCtrl>(&d, IDC_ALARME_HEURE);
    wxDateTime t = wxDateTime::Today();
    t.SetHour(0);
    t.SetMinute(0);
    picker->SetValue(t);
    wxDateEvent change(picker, t, wxEVT_TIME_CHANGED);
    picker->GetEventHandler()->ProcessEvent(change);
    EXPECT_EQ(guitest::Find<wxTextCtrl>(&d, IDC_ALARME_MINUTES)->GetValue(), "0");
    Cliquer(Bouton(d, wxID_OK));
  }));
  ASSERT_EQ(g_config.m_alarmes.size(), 1u);
  const auto& [id, alarme] = *g_config.m_alarmes.begin();
  EXPECT_EQ(alarme.m_heure, 1440);
  EXPECT_EQ(dlg->DelaiTimer(id), 30'000);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "L'alarme se d\xE9" "clenchera dans 0 minute");
}

}  // namespace
