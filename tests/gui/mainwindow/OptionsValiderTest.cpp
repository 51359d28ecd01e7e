// What "Valider" of the options sheet changes in the running main window: each option is
// set on its page's own control, the sheet validated, and the option looked at where it
// acts (list icons, sorts, filter, periodic save, pollers, caption). And the new-contest
// count, which asks the web service from the base's last import number: after an import,
// a base switch or "réimporter", the next question carries the new number at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "contestwindow/QuickBarDlg.h"
#include "contestwindow/QuickFormDlg.h"
#include "database/ConcList.h"
#include "database/Concours.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "net/Pollers.h"
#include "options/ComptesIds.h"
#include "options/OptConcoursIds.h"
#include "options/OptionsCookiesIds.h"
#include "options/OptPageDlg.h"
#include "options/OptionsIds.h"
#include "options/PagesOptions.h"
#include "options/PropSheetDlg.h"
#include "support/LocalPeer.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

namespace {

using mwtest::Clic;
using mwtest::Repondeur;

constexpr int64_t kJour = 86400;

CConcours Concours(int32_t ident, const std::string& site, int64_t debutJours, int64_t finJours, int32_t flags = 0) {
  // A contest's dates are calendar days, stored at that day's UTC hours: today is the local
  // calendar day (between midnight and 1 am in Paris, the UTC date is still yesterday's).
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  std::tm midi{};
  midi.tm_year = local.tm_year;
  midi.tm_mon = local.tm_mon;
  midi.tm_mday = local.tm_mday;
  midi.tm_hour = 12;
  const int64_t maintenant = static_cast<int64_t>(timegm(&midi));
  CConcours c;
  c.m_source = 3;
  c.m_ident = ident;
  c.m_site = site;
  c.m_url = "https://exemple.org/" + std::to_string(ident);
  c.m_debut = maintenant + debutJours * kJour;
  c.m_fin = maintenant + finJours * kJour;
  c.m_flags = flags;
  return c;
}

// A base whose contests each show one option: ends in 2 days (offsetDLP), ends today
// (warningdernierjour), approximate end 2 days ago (secuDLPapprox), approximate end in 10
// days (DLPdernierjour), a daily contest ending last (the daily-first sorts), one that
// starts tomorrow (pasAffDebutFutur).
void EcrireBase(const std::string& dossier, const std::string& nom, int32_t dernierIdImport,
                const std::vector<CConcours>& concours) {
  CConcList base;
  base.m_nomFichier = nom;
  base.m_dernierIdImport = dernierIdImport;
  for (int32_t id : {1, 2}) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = id == 1 ? "alice" : "bruno";
    base.AddLogin(l);
  }
  for (const CConcours& c : concours) base.AddConcours(c, false);
  base.Write(testsupport::NomProgramme(dossier) + "/", "", SVG_TOUT);
}

std::vector<CConcours> ConcoursOptions() {
  // A long principle, so the base file is large enough to get numbered copies.
  CConcours loin = Concours(7, "loin", -7, 20);
  std::string principe;
  uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    principe += static_cast<char>('a' + (x >> 16) % 26);
  }
  loin.m_principe = principe;
  return {Concours(1, "bientot", -7, 2),          Concours(2, "aujourdhui", -7, 0),
          Concours(3, "approx passe", -20, -2, CONC_DLP_APPROX),
          Concours(4, "approx loin", -7, 10, CONC_DLP_APPROX),
          Concours(5, "journalier", -7, 40, CONC_JOURNALIER), Concours(6, "futur", 1, 2),
          loin};
}

// ---- acting on a page's controls as the user does ------------------------------------------

void Cocher(COptPageDlg& page, int id) {
  auto* c = dynamic_cast<wxCheckBox*>(page.FindWindow(id));
  ASSERT_NE(c, nullptr) << id;
  c->SetValue(!c->GetValue());
  wxCommandEvent e(wxEVT_CHECKBOX, id);
  e.SetEventObject(c);
  e.SetInt(c->GetValue() ? 1 : 0);
  c->ProcessWindowEvent(e);
}

void Glisser(COptPageDlg& page, int id, int valeur) {
  auto* c = dynamic_cast<wxSlider*>(page.FindWindow(id));
  ASSERT_NE(c, nullptr) << id;
  c->SetValue(valeur);
  wxCommandEvent e(wxEVT_SLIDER, id);
  e.SetEventObject(c);
  e.SetInt(valeur);
  c->ProcessWindowEvent(e);
}

void Saisir(COptPageDlg& page, int id, const char* texte) {
  auto* t = dynamic_cast<wxTextCtrl*>(page.FindWindow(id));
  ASSERT_NE(t, nullptr) << id;
  t->SetValue(texte);
}

// Runs the options command; on the sheet, `regler` acts on `page`, then "Valider" or "Annuler".
bool Options(CRivaxDlg* dlg, PageOptions page, const std::function<void(COptPageDlg&)>& regler, bool valider = true) {
  bool fait = false;
  Repondeur<CPropSheetDlg> r([&](CPropSheetDlg& sheet) {
    sheet.SetActivePage(static_cast<int>(page));
    COptPageDlg* p = sheet.Panneau(static_cast<int>(page));
    if (p) {
      regler(*p);
      fait = true;
    }
    Clic(sheet.FindWindow(valider ? wxID_OK : wxID_CANCEL));
  });
  dlg->OnOptions();
  return r.Vu() && fait;
}

// ---- where each option is seen --------------------------------------------------------------

std::string Statut(CRivaxDlg* dlg, int32_t ident) {
  const int32_t ligne = dlg->Liste()->LigneDeCle(CleListe(3, ident));
  return ligne < 0 ? "absent" : "image " + std::to_string(dlg->Liste()->ImageCellule(ligne, 1));
}

std::string Ordre(CRivaxDlg* dlg) {
  std::string s;
  for (uint32_t cle : dlg->Liste()->ClesAffichees()) s += std::to_string(CleDeListe(cle).m_ident) + " ";
  return s;
}

std::string OrdreParDate(CRivaxDlg* dlg) {
  dlg->Liste()->TrierListe(4, true);
  return Ordre(dlg);
}

// F2 on, the order read, F2 off again.
std::string OrdreIntelligent(CRivaxDlg* dlg) {
  dlg->Liste()->OnTriIntelligent();
  const std::string ordre = Ordre(dlg);
  dlg->Liste()->OnTriIntelligent();
  return ordre;
}

std::string Sauvegarde(CRivaxDlg* dlg) {
  return dlg->TimerArme(ID_TIMER_SVG) ? "toutes les " + std::to_string(dlg->DelaiTimer(ID_TIMER_SVG)) + " ms"
                                      : "aucune";
}

// The numbered copies five saves leave, the older ones removed first.
std::string Copies(CRivaxDlg* d) {
  const std::string dossier = testsupport::NomSysteme(g_config.m_repSvg);
  for (int i = 1; i <= 99; ++i) {
    char nom[16];
    std::snprintf(nom, sizeof nom, "Rivax.DB%02d", i);
    std::remove((dossier + nom).c_str());
  }
  for (int i = 0; i < 5; ++i) d->OnSvg();
  int n = 0;
  for (int i = 1; i <= 99; ++i) {
    char nom[16];
    std::snprintf(nom, sizeof nom, "Rivax.DB%02d", i);
    if (FILE* f = std::fopen((dossier + nom).c_str(), "rb")) {
      std::fclose(f);
      ++n;
    }
  }
  return std::to_string(n) + " copies";
}

// The quick form, opened when it is not: on top of the other windows or not.
std::string Quickform(CRivaxDlg* d) {
  if (!CRivaxDlg::QuickformOuvert()) d->OuvrirQuickform();
  for (wxWindow* w : wxTopLevelWindows)
    if (dynamic_cast<CQuickFormDlg*>(w)) return (w->GetWindowStyleFlag() & wxSTAY_ON_TOP) ? "dessus" : "normale";
  return "absente";
}

// The identities the identity filter offers.
std::string Identites(CRivaxDlg* d) {
  auto* choix = dynamic_cast<wxChoice*>(d->FindWindow(IDC_FILTRE_LOGIN));
  if (!choix) return "?";
  std::string s;
  for (unsigned i = 0; i < choix->GetCount(); ++i) s += FromWx(choix->GetString(i)) + " ";
  return s;
}

// Deletes identity `id` on the Logins page, the question answered "Oui".
void SupprimerIdentite(COptPageDlg& p, long id) {
  auto* liste = dynamic_cast<wxListCtrl*>(p.FindWindow(IDC_LOGINS_LISTE));
  ASSERT_NE(liste, nullptr);
  const long item = liste->FindItem(-1, static_cast<wxUIntPtr>(id));
  ASSERT_GE(item, 0);
  liste->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  wxWindow* b = p.FindWindow(IDC_LOGINS_SUPPRIMER);
  ASSERT_NE(b, nullptr);
  wxCommandEvent e(wxEVT_BUTTON, IDC_LOGINS_SUPPRIMER);
  e.SetEventObject(b);
  b->ProcessWindowEvent(e);
}

std::string Quickbar(CRivaxDlg*) {
  for (wxWindow* w : wxTopLevelWindows)
    if (dynamic_cast<CQuickBarDlg*>(w) && w->IsShown()) return "ouverte";
  return "fermee";
}

struct Ligne {
  const char* option;
  PageOptions page;
  std::function<void(COptPageDlg&)> regler;
  std::function<std::string(CRivaxDlg*)> observer;
  bool auProchainDemarrage = false;  // the option acts at the next start, not now
};

TEST(OptionsValider, EveryOptionActsWhereItActsFromValider) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  EcrireBase(s.data.Path(), "Rivax.DB", 0, ConcoursOptions());
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->m_bDemarre && dlg->Pollers() && dlg->Liste()->GetItemCount() > 0; },
                               10000));

  const Ligne lignes[] = {
      {"pasAffDebutFutur: a contest not started yet leaves the list", PageOptions::Concours,
       [](COptPageDlg& p) { Cocher(p, IDC_GO2URL_PAS_DEBUT_FUTUR); }, [](CRivaxDlg* d) { return Statut(d, 6); }},
      {"offsetDLP: icon 'ends soon' from 1 day instead of 3", PageOptions::Alertes,
       [](COptPageDlg& p) { Saisir(p, IDC_ALERT_OFFSET_DLP, "1"); }, [](CRivaxDlg* d) { return Statut(d, 1); }},
      {"warningdernierjour: no red icon on the last day", PageOptions::Alertes,
       [](COptPageDlg& p) { Cocher(p, IDC_ALERT_DLP_ROUGE); }, [](CRivaxDlg* d) { return Statut(d, 2); }},
      {"secuDLPapprox: an approximate end is extended 1 day instead of 5", PageOptions::Alertes,
       [](COptPageDlg& p) { Saisir(p, IDC_ALERT_SECU_DLP, "1"); }, [](CRivaxDlg* d) { return Statut(d, 3); }},
      {"DLPdernierjour: an approximate end shows as the last day", PageOptions::Alertes,
       [](COptPageDlg& p) { Cocher(p, IDC_ALERT_DLP_DERNIER_JOUR); }, [](CRivaxDlg* d) { return Statut(d, 4); }},
      {"journPremiersDLP: daily contests first in the end-date sort", PageOptions::Concours,
       [](COptPageDlg& p) { Cocher(p, IDC_GO2URL_JOURN_DLP); }, OrdreParDate},
      {"journPremiersF2: daily contests no longer first in the smart sort", PageOptions::Concours,
       [](COptPageDlg& p) { Cocher(p, IDC_GO2URL_JOURN_F2); }, OrdreIntelligent},
      {"timer: a periodic save every 7 minutes", PageOptions::General,
       [](COptPageDlg& p) {
         Cocher(p, IDC_OPT_TIMER_ACTIF);
         Saisir(p, IDC_OPT_TIMER, "7");
       },
       Sauvegarde},
      {"timer: the periodic save off", PageOptions::General, [](COptPageDlg& p) { Cocher(p, IDC_OPT_TIMER_ACTIF); },
       Sauvegarde},
      {"afficheDate: the caption shows the date", PageOptions::General,
       [](COptPageDlg& p) { Cocher(p, IDC_OPT_AFFICHE_DATE); }, [](CRivaxDlg* d) { return FromWx(d->GetTitle()); }},
      {"freqDaemons: the pollers' period unit", PageOptions::Internet,
       [](COptPageDlg& p) { Glisser(p, IDC_OPT_FREQ_DAEMONS, 2); },
       [](CRivaxDlg* d) { return std::to_string(d->Pollers()->Reglages().periodeMs); }},
      {"afficheIP: the public-address poller", PageOptions::General,
       [](COptPageDlg& p) { Cocher(p, IDC_OPT_AFFICHE_IP); },
       [](CRivaxDlg* d) { return std::string(d->Pollers()->EnMarche(GenrePoller::IP) ? "en marche" : "arrete"); }},
      {"nbsvg: three numbered copies of the base", PageOptions::General,
       [](COptPageDlg& p) { Saisir(p, IDC_OPT_NBSVG, "3"); }, Copies},
      {"activTips: the window's tooltips", PageOptions::AideMemoire,
       [](COptPageDlg& p) { Cocher(p, IDC_OPTL_TIPS); },
       [](CRivaxDlg* d) { return std::string(d->Bulles().Actif() ? "actives" : "inactives"); }},
      {"qfstart: the quick form opens at the next start", PageOptions::Outils,
       [](COptPageDlg& p) { Cocher(p, IDC_OPT_QFSTART); },
       [](CRivaxDlg*) { return std::string(CRivaxDlg::QuickformOuvert() ? "ouverte" : "fermee"); }, true},
      {"qbstart: the quickbar opens at the next start", PageOptions::Outils,
       [](COptPageDlg& p) { Cocher(p, IDC_OPT_QBSTART); }, Quickbar, true},
      {"synchroAtomk: the clock is read at the next start", PageOptions::Outils,
       [](COptPageDlg& p) { Cocher(p, IDC_OPT_SYNCHRO_ATOMK); },
       [](CRivaxDlg* d) {
         return std::string(d->Pollers()->EnMarche(GenrePoller::SynchroHorloge) ? "en marche" : "arrete");
       },
       true},
      {"identities: one deleted on the Logins page leaves the identity filter", PageOptions::Logins,
       [](COptPageDlg& p) { SupprimerIdentite(p, 2); }, Identites},
      // Last: the quick form it opens stays open.
      {"qfontop: the open quick form stays on top", PageOptions::Outils,
       [](COptPageDlg& p) { Cocher(p, IDC_OPT_QFONTOP); }, Quickform},
  };
  for (const Ligne& l : lignes) {
    SCOPED_TRACE(l.option);
    const std::string avant = l.observer(dlg);
    ASSERT_TRUE(Options(dlg, l.page, l.regler));
    const std::string apres = l.observer(dlg);
    if (l.auProchainDemarrage)
      EXPECT_EQ(apres, avant);
    else
      EXPECT_NE(apres, avant);
  }
  // And the values themselves where they can be read.
  EXPECT_EQ(Sauvegarde(dlg), "aucune");
  EXPECT_EQ(dlg->Pollers()->Reglages().periodeMs, 4000);
  EXPECT_EQ(Copies(dlg), "3 copies");
  EXPECT_EQ(Quickform(dlg), "dessus");
  EXPECT_EQ(Identites(dlg), "alice ");
  // The identity chosen in the identity filter stays chosen through "Valider".
  auto* choix = dynamic_cast<wxChoice*>(dlg->FindWindow(IDC_FILTRE_LOGIN));
  ASSERT_NE(choix, nullptr);
  choix->SetSelection(0);
  ASSERT_TRUE(Options(dlg, PageOptions::General, [](COptPageDlg&) {}));
  EXPECT_EQ(choix->GetSelection(), 0);
  for (wxWindow* w : wxTopLevelWindows)
    if (dynamic_cast<CQuickFormDlg*>(w)) w->Destroy();
}

// ---- the new-contest count after what moves the last import number ---------------------------

struct Service {
  std::unique_ptr<testsupport::LocalPeer> peer;
  std::string vu;
  // Whether the service was asked the count from `dernierId`, waiting up to `ms`.
  bool Demande(int32_t dernierId, int ms) {
    const std::string cherche = "GET /import/nbnew.php?lastid=" + std::to_string(dernierId) + "\n";
    return guitest::WaitFor(
        [&] {
          vu += peer->Output();
          return vu.find(cherche) != std::string::npos;
        },
        ms);
  }
  void Oublier() {
    vu += peer->Output();
    vu.clear();
  }
};

struct CasCompteur {
  const char* quoi;
  int32_t dernierIdAuDepart;
  std::function<void(CRivaxDlg*)> action;
  int32_t dernierIdDemande;
};

// A base without identities at start: the number of identities shown at once stays "every
// identity" (99) instead of becoming 0, which would hide the identities added later.
TEST(OptionsValider, ABaseWithoutIdentitiesKeepsEveryIdentityShown) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_nblogmax = 99;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  {
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    for (const CConcours& c : ConcoursOptions()) base.AddConcours(c, false);
    base.Write(s.data.Programme() + "/", "", SVG_TOUT);
  }
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->m_bDemarre && dlg->Liste()->GetItemCount() > 0; }, 10000));
  std::string affiche;
  ASSERT_TRUE(Options(dlg, PageOptions::Logins, [&](COptPageDlg& p) {
    affiche = FromWx(guitest::Find<wxTextCtrl>(&p, IDC_LOGINS_NBLOGMAX)->GetValue());
  }));
  EXPECT_EQ(affiche, "99");
  EXPECT_EQ(g_config.m_nblogmax, 99);
}

// On a base without identities a number typed in the Logins page turns at once into what
// "Valider" saves, every identity (it showed 0 while every identity was saved).
TEST(OptionsValider, ANumberTypedOnABaseWithoutIdentitiesShowsWhatIsSaved) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_nblogmax = 99;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  {
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    for (const CConcours& c : ConcoursOptions()) base.AddConcours(c, false);
    base.Write(s.data.Programme() + "/", "", SVG_TOUT);
  }
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->m_bDemarre && dlg->Liste()->GetItemCount() > 0; }, 10000));
  std::vector<std::string> affiches;
  ASSERT_TRUE(Options(dlg, PageOptions::Logins, [&](COptPageDlg& p) {
    auto* nb = guitest::Find<wxTextCtrl>(&p, IDC_LOGINS_NBLOGMAX);
    ASSERT_NE(nb, nullptr);
    for (const char* saisi : {"3", "", "0"}) {
      nb->SetValue(saisi);  // as typed: the field hears of it as of a key
      affiches.push_back(FromWx(nb->GetValue()));
    }
  }));
  EXPECT_EQ(affiches, (std::vector<std::string>{"99", "99", "99"}));
  EXPECT_EQ(g_config.m_nblogmax, 99);
}

TEST(CompteurNouveaux, AsksFromTheNewLastImportNumberRightAfterWhatMovedIt) {
  const CasCompteur cas[] = {
      {"import of the maker site's new contests", 500,
       [](CRivaxDlg* d) {
         msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // integrate
         msgtest::ProchaineReponse(msgtest::Reponse::Ok);   // the summary
         d->OnImportSource(16);
       },
       503},
      {"import where every contest read had ended", 502,
       [](CRivaxDlg* d) {
         msgtest::ProchaineReponse(msgtest::Reponse::Ok);  // nothing new
         d->OnImportSource(16);
       },
       503},
      {"'r\xE9importer' on the maker-site page, the sheet then cancelled", 503,
       [](CRivaxDlg* d) {
         msgtest::ProchaineReponse(msgtest::Reponse::Ok);
         EXPECT_TRUE(Options(
             d, PageOptions::CompteTirelune,
             [](COptPageDlg& p) {
               wxWindow* b = p.FindWindow(IDC_TL_REIMPORTER);
               ASSERT_NE(b, nullptr);
               wxCommandEvent e(wxEVT_BUTTON, IDC_TL_REIMPORTER);
               e.SetEventObject(b);
               b->ProcessWindowEvent(e);
             },
             false));
       },
       0},
      {"switch to the secondary base", 503,
       [](CRivaxDlg* d) {
         wxWindow* b = d->FindWindow(IDC_CHANGER_BASE);
         ASSERT_NE(b, nullptr);
         wxCommandEvent e(wxEVT_BUTTON, IDC_CHANGER_BASE);
         e.SetEventObject(b);
         b->ProcessWindowEvent(e);
       },
       77},
  };
  for (const CasCompteur& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::string erreur;
    Service service{testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur), {}};
    ASSERT_TRUE(service.peer) << erreur;
    mwtest::Session s;
    setenv("RIVAX_URL_TL", service.peer->Url("/").c_str(), 1);
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_loginTL = "joueur";
    reglages.m_pwdTL = "secret";
    mwtest::EcrireReglages(s.data.Path(), reglages);
    EcrireBase(s.data.Path(), "Rivax.DB", c.dernierIdAuDepart, {Concours(1, "un", -7, 5)});
    EcrireBase(s.data.Path(), "Rivaxbis.DB", 77, {Concours(2, "deux", -7, 5)});
    mwtest::Fenetre f;
    CRivaxDlg* dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->m_bDemarre && dlg->Pollers(); }, 10000));
    // The poller's first round, then its long pause.
    ASSERT_TRUE(service.Demande(c.dernierIdAuDepart, 10000));
    service.Oublier();

    c.action(dlg);
    EXPECT_TRUE(service.Demande(c.dernierIdDemande, 10000)) << service.vu << mwtest::Messages();
    msgtest::Oublier();
  }
}

}  // namespace

// A contest being typed in when the options are validated: the list is filled again (its
// first row selected), yet the contest stays selected with what was typed, still to be
// saved, and "Sauver" stores it.
TEST(OptionsValider, AContestBeingTypedInKeepsWhatWasTyped) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  EcrireBase(s.data.Path(), "Rivax.DB", 0, ConcoursOptions());
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->m_bDemarre && dlg->Liste()->GetItemCount() > 2; }, 10000));
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  CListeConcours* liste = dlg->Liste();
  CPanneauDetail* detail = dlg->Detail();
  // The last row, so that the fill's first row is another contest.
  const int32_t derniere = liste->GetItemCount() - 1;
  const uint32_t cle = liste->CleDeLigne(derniere);
  liste->SelectionnerLigne(derniere);
  ASSERT_TRUE(guitest::WaitFor([&] { return detail->Modele().m_cleAffichee == CleDeListe(cle); }));
  ASSERT_NE(liste->CleDeLigne(0), cle);

  auto* lots = guitest::Find<wxTextCtrl>(detail, IDC_LOTS_EDIT);
  auto* modifier = static_cast<wxControl*>(detail->FindWindow(IDC_MODIFIER));
  ASSERT_NE(lots, nullptr);
  ASSERT_NE(modifier, nullptr);
  guitest::Cliquer(modifier);
  ASSERT_TRUE(guitest::WaitFor([&] { return modifier->GetLabelText() == "Sauver"; }));
  ASSERT_TRUE(guitest::WaitFor([&] { return lots->IsShownOnScreen(); }));
  guitest::Cliquer(lots);
  {
    wxUIActionSimulator sim;
    sim.Text("un voyage");
  }
  ASSERT_TRUE(guitest::WaitFor([&] { return lots->GetValue() == "un voyage"; })) << lots->GetValue();

  bool valide = false;
  Repondeur<CPropSheetDlg> r([&](CPropSheetDlg& sheet) {
    valide = true;
    Clic(sheet.FindWindow(wxID_OK));
  });
  guitest::Cliquer(dlg->FindWindow(IDC_OPTIONS));
  auto sheetOuvert = [] {
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<CPropSheetDlg*>(w)) return true;
    return false;
  };
  ASSERT_TRUE(guitest::WaitFor([&] { return valide && !sheetOuvert(); }, 15000));
  guitest::Pump();

  EXPECT_EQ(FromWx(lots->GetValue()), "un voyage");
  EXPECT_EQ(FromWx(modifier->GetLabelText()), "Sauver");
  EXPECT_EQ(liste->ClesSelectionnees(), std::vector<uint32_t>{cle});
  EXPECT_TRUE(detail->Modele().m_cleAffichee == CleDeListe(cle));

  auto lotsStockes = [&] { return std::string(g_pConcList->GetConcoursCle(CleDeListe(cle)).m_lots.Vue()); };
  guitest::Cliquer(modifier);
  ASSERT_TRUE(guitest::WaitFor([&] { return lotsStockes() == "un voyage"; })) << lotsStockes();
}
