#pragma once
// What the main window's display tests share: a private data folder for the run, no
// outside web service, and the settings and bases written before the window starts.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/RivaxDlg.h"
#include "support/TempDir.h"
#include "ui/MessageBoxes.h"

namespace mwtest {

// The options as a run without settings file starts with (the reader's defaults).
inline CConfig ReglagesParDefaut() {
  CConfig c;
  c.ReadIni("/nonexistent/Rivax.ini");
  return c;
}

// The folder's settings, written as a run that already knows the program would have left them.
inline void EcrireReglages(const std::string& dossier, CConfig config) {
  config.m_nbsvg = 20;
  config.m_repSvg = dossier + "/";
  config.WriteIni(dossier + "/Rivax.ini");
}

// A base of `n` contests of the user, with two identities, written into the folder.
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
  base.Write(dossier + "/", "", SVG_TOUT);
}

struct Session {
  testsupport::TempDir data;
  Session() {
    setenv("RIVAX_URL_TL", "http://127.0.0.1:9/", 1);
    AppTexts().m_dossier = data.Path();
    msgtest::Oublier();
  }
  ~Session() { msgtest::Oublier(); }
  std::string Fichier(const std::string& nom) const { return data.File(nom); }
};

// The window as the program makes it, shown modelessly so the test keeps the loop.
struct Fenetre {
  std::unique_ptr<CRivaxDlg, void (*)(CRivaxDlg*)> dlg{nullptr, [](CRivaxDlg* d) {
                                                           if (d && d->GetHandle()) d->Destroy();
                                                           else delete d;
                                                         }};
  CRivaxDlg* Ouvrir() {
    dlg.reset(new CRivaxDlg(nullptr));
    if (dlg->DemarrageReussi()) dlg->Show();
    return dlg.get();
  }
};

}  // namespace mwtest
