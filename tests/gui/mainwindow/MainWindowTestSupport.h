#pragma once
// What the main window's display tests share: a private data folder for the run, no
// outside web service, the settings and bases written before the window starts, and the
// user's clicks, commands and answers to the windows the main window opens.
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/RivaxDlg.h"
#include "support/TempDir.h"
#include "ui/DynamicIds.h"
#include "ui/MessageBoxes.h"
#include "ui/ModeleMenu.h"

namespace mwtest {

// The options as a run without settings file starts with (the reader's defaults).
inline CConfig ReglagesParDefaut() {
  CConfig c;
  c.ReadIni("/nonexistent/Rivax.ini");
  return c;
}

// The folder's settings, written as a run that already knows the program would have left them
// (`dossier`: the file system's name, as TempDir::Path() gives it).
inline void EcrireReglages(const std::string& dossier, CConfig config) {
  const std::string programme = testsupport::NomProgramme(dossier);
  config.m_nbsvg = 20;
  config.m_repSvg = programme + "/";
  config.WriteIni(programme + "/Rivax.ini");
}

// A base of `n` contests of the user, with two identities, written into the folder (the file
// system's name).
inline void EcrireBase(const std::string& dossier, int n, const std::string& nom = "Rivax.DB",
                       const std::string& password = {}) {
  CConcList base;
  base.m_nomFichier = nom;
  if (!password.empty()) {
    base.m_bProtege = 1;
    base.m_password = password;
  }
  for (int id = 1; id <= 2; ++id) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = id == 1 ? "alice" : "bruno";
    base.AddLogin(l);
  }
  for (int i = 1; i <= n; ++i) {
    CConcours c;
    c.m_source = 3;
    c.m_ident = i;
    c.m_site = "site " + std::to_string(i);
    c.m_url = "https://exemple.org/" + std::to_string(i);
    // Started last week, ends tomorrow: listed by the views' first filter.
    c.m_debut = static_cast<int64_t>(std::time(nullptr)) - 7 * 86400;
    c.m_fin = static_cast<int64_t>(std::time(nullptr)) + 86400;
    c.m_reponses = "r\xE9ponse " + std::to_string(i);
    base.AddConcours(c, false);
  }
  base.Write(testsupport::NomProgramme(dossier) + "/", "", SVG_TOUT);
}

struct Session {
  testsupport::TempDir data;
  Session() {
    setenv("RIVAX_URL_TL", "http://127.0.0.1:9/", 1);
    AppTexts().m_dossier = data.Programme();
    msgtest::Oublier();
  }
  ~Session() { msgtest::Oublier(); }
  std::string Fichier(const std::string& nom) const { return data.File(nom); }
};

// The options of a user with an account on the maker's web service, the program pointed at
// the local service whose root address is `racine` (once the Session has pointed it nowhere).
inline CConfig ReglagesDuCompte(const std::string& racine) {
  setenv("RIVAX_URL_TL", racine.c_str(), 1);
  CConfig c = ReglagesParDefaut();
  c.m_loginTL = "joueur";
  c.m_pwdTL = "secret";
  return c;
}

// The settings of the tests that launch contests from the list: identities shown, no page
// opened, no cookie check, the summary on the left; written with a base of `n` contests.
inline void EcrireSessionLancement(const std::string& dossier, int n) {
  CConfig reglages = ReglagesParDefaut();
  reglages.m_viewlogins = true;
  reglages.m_nepaslancerIE = true;
  reglages.m_checkCookies = reglages.m_checkCookiesFlash = false;
  reglages.m_recapDroite = false;
  EcrireReglages(dossier, reglages);
  EcrireBase(dossier, n);
}


// The window as the program makes it, shown modelessly so the test keeps the loop.
struct Fenetre {
  std::unique_ptr<CRivaxDlg, void (*)(CRivaxDlg*)> dlg{nullptr, [](CRivaxDlg* d) {
                                                           if (d && d->GetHandle()) d->Destroy();
                                                           else delete d;
                                                         }};
  CRivaxDlg* Ouvrir() {
    dlg.reset(new CRivaxDlg(nullptr));
    if (dlg->DemarrageReussi()) dlg->Show();
    // A web service that had not answered by the time the window was made has the pollers
    // start once it has: the tests act on the window as it stands after them.
    if (dlg->DemarrageReussi() && dlg->m_bDemarre && !dlg->ServicesDemarres())
      guitest::WaitFor([this] { return dlg->ServicesDemarres(); });
    return dlg.get();
  }
};

// A click in the middle of `w`.
inline void Clic(wxWindow* w) {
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

// A command of a menu, as the menu sends it to the window.
inline void Commande(CRivaxDlg* dlg, int id) {
  wxCommandEvent e(wxEVT_MENU, WxIdDeCommande(id));
  e.SetEventObject(dlg);
  dlg->ProcessWindowEvent(e);
}

// How many Down presses reach the item `id` from the top of a shown menu: the keys pass
// over separators and greyed items, and stop on a sub-menu.
inline int BasJusqua(const ModeleMenu& modele, int id) {
  int n = 0;
  for (const ElementMenu& e : MenuSansColonnes(modele)) {
    if (e.EstSeparateur() || !e.actif) continue;
    ++n;
    if (!e.EstSousMenu() && e.id == id) break;
  }
  return n;
}

// Whether a box starting with `debut` was shown.
inline bool Vu(const std::string& debut) {
  for (const auto& m : msgtest::MessagesVus())
    if (m.rfind(debut, 0) == 0) return true;
  return false;
}

// Every box shown, for a failure's message.
inline std::string Messages() {
  std::string tout;
  for (const auto& m : msgtest::MessagesVus()) tout += "[" + m + "] ";
  return tout;
}

}  // namespace mwtest
