// The base operations as the main window runs them: their dialogs open over the window,
// their commands are reached by id and key, and their files change as the user expects.
#include <gtest/gtest.h>

#include <functional>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "ui/ImportVisuDlg.h"
#include "ui/WxText.h"

namespace {

void Clic(wxWindow* w) {
  wxUIActionSimulator sim;
  const wxRect r = w->GetScreenRect();
  sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
  sim.MouseClick();
}

// Acts once on the first window of type T that shows, from a timer: the window may come
// up inside a nested loop (a modal dialog opened by the start-up or by a command), and
// the action never waits, so it cannot hold the code that opened the window.
template <typename T>
class Repondeur {
 public:
  explicit Repondeur(std::function<void(T&)> action) : m_action(std::move(action)) {
    m_minuterie.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Regarder(); });
    m_minuterie.Start(50);
  }
  bool Vu() const { return m_vu; }

 private:
  void Regarder() {
    if (m_vu) return;
    for (wxWindow* w : wxTopLevelWindows) {
      T* t = dynamic_cast<T*>(w);
      if (!t || !t->IsShownOnScreen()) continue;
      // Seen on two ticks: mapped and laid out before the first click.
      if (m_candidat != t) {
        m_candidat = t;
        return;
      }
      m_vu = true;
      m_minuterie.Stop();
      m_action(*t);
      return;
    }
  }

  std::function<void(T&)> m_action;
  wxTimer m_minuterie;
  T* m_candidat = nullptr;
  bool m_vu = false;
};

CConcours Concours(int32_t ident, int32_t flags, std::map<int32_t, int32_t> etats) {
  CConcours c;
  c.m_source = 3;
  c.m_ident = ident;
  c.m_site = "site " + std::to_string(ident);
  c.m_debut = static_cast<int64_t>(std::time(nullptr)) - 7 * 86400;
  c.m_fin = static_cast<int64_t>(std::time(nullptr)) + 86400;
  c.m_flags = flags;
  c.m_etatsLogins = std::move(etats);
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
  ASSERT_TRUE(base.Write(dossier + "/", "", SVG_TOUT));
}

}  // namespace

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
    reglages.m_dateDerniereUtilisation = 0;
    mwtest::EcrireReglages(s.data.Path(), reglages);
    EcrireBase(s.data.Path(), {Concours(1, CONC_JOURNALIER, {{1, 0}}), Concours(2, CONC_JOURNALIER, {{1, 0}}),
                               Concours(3, 0, {{1, 0}})});

    std::string titre;
    wxWindow* parent = nullptr;
    int lignes = -1;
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
    EXPECT_EQ(parent, dlg) << c.pourquoi << ": shown over the main window";
    EXPECT_EQ(lignes, 2) << c.pourquoi << ": the two daily contests played";
    EXPECT_EQ(g_concList.GetConcoursCle({3, 1}).m_etatsLogins.at(1), c.etatAttendu) << c.pourquoi;
    EXPECT_EQ(g_concList.GetConcoursCle({3, 2}).m_etatsLogins.at(1), c.etatAttendu) << c.pourquoi;
    EXPECT_EQ(g_concList.GetConcoursCle({3, 3}).m_etatsLogins.at(1), 0) << c.pourquoi << ": not a daily contest";
    EXPECT_EQ(dlg->Liste()->GetItemCount(), 3) << c.pourquoi;
  }
}
