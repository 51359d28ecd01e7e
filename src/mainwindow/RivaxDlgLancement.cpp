// The main window's launch of contests and its side of the window messages: the contest
// windows are made through the directory's factory and fed at once; their returns, and the
// quickbar's commands, come back through the directory to the receiver.
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <ctime>
#include <list>
#include <memory>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "app/MessagesFenetres.h"
#include "database/ConcList.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/CookiesLancement.h"
#include "mainwindow/DemandesFenetre.h"
#include "mainwindow/LancementConcours.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RetourConcours.h"
#include "mainwindow/RivaxDlg.h"
#include "platform/ProcessLauncher.h"
#include "ui/HyperLink.h"
#include "ui/PlacementFenetre.h"
#include "ui/RepertoireFenetres.h"
#include "ui/WxText.h"

namespace {

// The contest windows through the directory and its factory.
class FenetresRepertoire : public IFenetresConcours {
 public:
  explicit FenetresRepertoire(wxWindow* principale) : m_principale(principale) {}
  int Creer() override {
    const FabriqueFenetreConcours& fabrique = FabriqueFenetreConcoursActuelle();
    return fabrique ? fabrique(m_principale) : 0;
  }
  void Envoyer(int handle, const std::string& texte) override { CRepertoireFenetres::Instance().Envoyer(handle, texte); }
  bool Existe(int handle) const override { return CRepertoireFenetres::Instance().Existe(handle); }
  void Placer(int handle, bool aDroite, int y, bool auDessus) override {
    wxTopLevelWindow* w = CRepertoireFenetres::Instance().FenetreDe(handle);
    if (!w) return;
    // At the left or right edge of the primary monitor, each further one lower when asked;
    // whole on it, whatever the number of windows already opened.
    const wxRect zone = wxDisplay(0u).GetClientArea();
    const wxSize taille = w->GetSize();
    const int x = aDroite ? zone.GetRight() + 1 - taille.x : zone.x;
    const int bas = std::max(zone.y, zone.GetBottom() + 1 - taille.y);
    rivax::OuvrirA(w, wxPoint(std::max(zone.x, x), std::min(zone.y + y, bas)));
    const long style = w->GetWindowStyleFlag();
    w->SetWindowStyleFlag(auDessus ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP));
    // To the front. A window that has not shown yet comes there as it shows, at its place:
    // raising it now would map it at once, at the toolkit's place, before the move above.
    if (w->IsShown()) w->Raise();
    w->Update();
  }

 private:
  wxWindow* m_principale;
};

// The launcher the program uses at the moment of each start (tests replace it).
class LanceurCourant : public rivax::IProcessLauncher {
 public:
  bool Launch(const std::vector<std::string>& argv, std::string* error) override {
    return rivax::ProcessLauncher().Launch(argv, error);
  }
  bool LaunchChecked(const std::vector<std::string>& argv, std::string* error, int waitMs) override {
    return rivax::ProcessLauncher().LaunchChecked(argv, error, waitMs);
  }
};

}  // namespace

// Everything of the launch the main window owns; lives as long as the window.
class CLancementFenetre : public IRecepteurMessages, public IFenetreRetour, public IServicesLancement {
 public:
  CLancementFenetre(CRivaxDlg& dlg, CDemandesUtilisateur& demandes, rivax::CHistoriqueIP& histoIP)
      : m_dlg(dlg),
        m_fenetres(&dlg),
        m_retour(*this, histoIP, [] { return g_pConcList; }),
        m_lancement(demandes, m_fenetres, *this, m_cookies, histoIP, [] { return g_pConcList; },
                    m_lanceur) {
    m_handle = CRepertoireFenetres::Instance().Enregistrer(
        this, [this] { return FromWx(m_dlg.GetTitle()); }, &dlg, true);
  }
  ~CLancementFenetre() override { CRepertoireFenetres::Instance().Retirer(m_handle); }

  CLancementConcours& Lancement() { return m_lancement; }

  // ---- messages to the main window ----
  void RecevoirMessage(const std::string& texte) override { m_retour.RecevoirMessage(texte); }

  // ---- what a return asks of the window ----
  void ConcoursRetourne(const CConcours& c) override {
    if (CListeConcours* liste = m_dlg.Liste()) liste->MiseAJourLigne(c, true);
    if (CPanneauDetail* detail = m_dlg.Detail()) detail->OnItemchangedListe();
    m_dlg.MajCompteurs();
  }
  void EnvoyerFeedback(int32_t source, int32_t ident) override { m_dlg.EnvoyerFeedback(source, ident); }
  void OuvrirConcours(int32_t source, int32_t ident, bool avecFenetre) override {
    m_dlg.OuvrirConcours(source, ident, avecFenetre);
  }
  void NettoyerCookiesFlash() override {
    m_anticookies.CookiesFlash();
    m_anticookies.Lancer(m_lanceur);
  }

  // ---- services of the launch ----
  bool EtatIPSite(const std::string& site, int32_t& statut) override { return m_dlg.EtatIPSite(site, statut); }
  bool InfosSiteConnues(const std::string& site, std::string& infos) override {
    return m_dlg.InfosSiteConnues(site, infos);
  }
  void ChargerInfosSite(const std::string& site, std::function<void(const std::string&)> suite) override {
    m_dlg.ChargerInfosSite(site, std::move(suite));
  }
  std::string TitreApplication() override { return AppTexts().m_titre; }
  std::string Titre() override { return m_dlg.GetTitre(); }
  void OuvrirQuickform() override { m_dlg.OuvrirQuickform(); }
  bool OuvrirAdresse(const std::string& url) override {
    const int r = CHyperLink::OpenUrl(url);
    if (r <= 32) CHyperLink::ShowOpenError(r, &m_dlg);
    return r > 32;
  }
  void PlusTard(int ms, std::function<void()> suite) override {
    m_minuteries.remove_if([](const std::unique_ptr<wxTimer>& t) { return !t->IsRunning(); });
    auto& t = m_minuteries.emplace_back(std::make_unique<wxTimer>());
    t->Bind(wxEVT_TIMER, [suite = std::move(suite)](wxTimerEvent&) { suite(); });
    t->StartOnce(ms > 0 ? ms : 1);
  }

 private:
  CRivaxDlg& m_dlg;
  LanceurCourant m_lanceur;
  FenetresRepertoire m_fenetres;
  CAnticookies m_anticookies{&m_dlg};
  CCookiesLancement m_cookies{m_anticookies};
  CRetourConcours m_retour;
  CLancementConcours m_lancement;
  std::list<std::unique_ptr<wxTimer>> m_minuteries;  // pauses of a series
  int m_handle = 0;
};

void CRivaxDlg::InitLancement() {
  m_lancement = std::make_shared<CLancementFenetre>(*this, *m_demandes, m_histoIP);
  // A double click on a row shows it and launches the selection.
  m_liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    const int32_t ligne = m_liste->LigneSelectionnee();
    if (ligne >= 0 && g_pConcList) {
      const CCleConcours cle = CleDeListe(m_liste->CleDeLigne(ligne));
      if (g_pConcList->ExistsConcours(cle)) m_pDetail->AfficherDetail(g_pConcList->GetConcoursCle(cle));
    }
    OnLancerConcours();
  });
}

int CRivaxDlg::NbFenetresConcours() { return m_lancement ? m_lancement->Lancement().NbFenetresConcours() : 0; }

void CRivaxDlg::OnLancerConcours() {
  if (!m_lancement || !g_pConcList) return;
  if (m_pDetail->Modele().m_bPeriodique) {
    OnTemplatePeriodique();
    return;
  }
  std::vector<ConcoursALancer> rows;
  for (uint32_t cle : m_liste->ClesSelectionnees()) {
    const int32_t ligne = m_liste->LigneDeCle(cle);
    rows.push_back({cle, ligne >= 0 ? m_liste->ImageCellule(ligne, 0) : 7});
  }
  // A contest that left the base meanwhile: the page of the shown one opens instead.
  auto suiteVide = [this] {
    const CDetailConcours& d = m_pDetail->Modele();
    const std::string url = d.m_strUrlLead.empty() ? d.m_strUrl : d.m_strUrlLead;
    if (AdresseOuvrable(url)) CHyperLink::OpenUrl(url);
    if (g_pConcList && g_pConcList->GetSite(d.m_strSite).m_bQuickform) OuvrirQuickform();
  };
  m_lancement->Lancement().LancerSerie(rows, suiteVide);
}

void CRivaxDlg::OuvrirConcours(int32_t source, int32_t ident, bool avecFenetre) {
  if (!m_lancement) return;
  m_lancement->Lancement().OuvrirConcours(source, ident, avecFenetre, static_cast<int64_t>(std::time(nullptr)));
}
