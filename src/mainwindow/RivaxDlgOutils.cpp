// The main window's tool commands (options and their reactions, backup copy, archive
// counts, smileys, bulletin), its help and web pages, the maker site's download section,
// the personal notes file and the commands on one contest (copy, page source, site
// settings, comments). The work that needs no window is in OutilsFenetre and NotesPerso.
#include <ctime>
#include <thread>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "app/TextUtils.h"
#include "app/Vocabulaire.h"
#include "contestwindow/QuickFormDlg.h"
#include "database/ConcList.h"
#include "database/Sauvegarde.h"
#include "database/SauvegardeBase.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/FiltreConcours.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/ListeConcoursModel.h"
#include "mainwindow/NotesPerso.h"
#include "mainwindow/OutilsFenetre.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "net/PageWeb.h"
#include "net/ReponsesTL.h"
#include "options/DonneesDefautSite.h"
#include "options/PropSheetDlg.h"
#include "platform/Cp1252.h"
#include "platform/FichiersPrives.h"
#include "platform/FileIO.h"
#include "platform/ProcessLauncher.h"
#include "tools/BrowserIconsDlg.h"
#include "tools/PenseBeteDlg.h"
#include "tools/ResumeConcoursDlg.h"
#include "tools/SyntheseSitesDlg.h"
#include "ui/AboutDlg.h"
#include "ui/DossierDepart.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/NoteTLNDlg.h"
#include "ui/PlacementFenetre.h"
#include "ui/RepertoireFenetres.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"
#include "tools/InfosDuJour.h"

namespace {

constexpr int IDM_MUSEE_INSTANTS_GAGNANTS = 32896;

// The help pages: command, index in the external references.
constexpr struct {
  int commande, index;
} kAides[] = {
    {IDM_AIDE_COOKIES, 4},    {IDM_AIDE_FILTRES, 6},     {IDM_AIDE_BULLETINS, 7},
    {IDM_AIDE_QS, 10},        {IDM_AIDE_BASE_VIDE, 11},  {IDM_AIDE_BABA, 13},
    {IDM_AIDE_EN_LIGNE, 14},  {IDM_AIDE_QUICKBAR, 15},   {IDM_AIDE_ARCHIVAGE, 16},
    {IDM_AIDE_SAUVEGARDE, 17}, {IDM_AIDE_IMPORT, 18},    {IDM_AIDE_UN_SEUL_CONCOURS, 19},
};

std::string Extref(size_t index) { return index < g_config.m_extref.size() ? g_config.m_extref[index] : std::string(); }

// Page sources opened for the user: numbered for the whole run.
int32_t g_nFichierSource = 0;

// Button 1035: the maker site's information on the shown contest's site, in the note
// window; a page still to load is loaded on a worker first.
void InfoConcours(CRivaxDlg& fenetre) {
  const CDetailConcours& detail = fenetre.Detail()->Modele();
  if (detail.m_cleAffichee.m_ident < 0) return;
  const std::string titre = std::string("info Rivax concours ") + SourceSitePrefix(detail.m_cleAffichee.m_source) +
                            "[" + std::to_string(detail.m_cleAffichee.m_ident) + "]";
  auto montrer = [&fenetre, titre](const std::string& infos) {
    CNoteTLNDlg dlg(titre, &g_config, 0, &fenetre);
    dlg.m_bMiseEnForme = g_config.m_affRTF ? 1 : 0;
    dlg.m_strTexte = infos;
    dlg.ShowModal();
    g_config.m_affRTF = dlg.m_bMiseEnForme != 0;
  };
  std::string infos;
  if (fenetre.InfosSiteConnues(detail.m_strSite, infos)) montrer(infos);
  else fenetre.ChargerInfosSite(detail.m_strSite, montrer);
}

}  // namespace

bool CRivaxDlg::ExecuterCommandeOutil(int commande) {
  switch (DecoderCommandeDynamique(commande).action) {
    case ActionDynamique::ExporterNotesSites: ImprimerNotesPerso(); return true;
    case ActionDynamique::ImporterNotesSites: ImporterNotesPerso(); return true;
    default: break;
  }
  for (const auto& a : kAides) {
    if (a.commande != commande) continue;
    AideEnLigne(Extref(static_cast<size_t>(a.index)));
    return true;
  }
  switch (commande) {
    case IDM_A_PROPOS:
    case IDC_APROPOS: OnAPropos(); return true;
    case IDM_MUSEE_INSTANTS_GAGNANTS:
      if (CHyperLink::OpenUrl(Extref(21)) <= 32)
        MessageRivax("Le mus\xE9" "e des instants gagnants n'est pas accessible actuellement.\n\n"
                     "Veuillez r\xE9" "essayer un peu plus tard.",
                     wxOK | wxICON_INFORMATION, this, GetTitre());
      return true;
    case IDM_FORUM:
      if (CHyperLink::OpenUrl(Extref(22)) <= 32)
        MessageRivax("Le forum de Rivax n'est pas accessible actuellement.\n\nVeuillez r\xE9" "essayer un peu plus "
                     "tard et pr\xE9venez moi\nsi le probl\xE8me persiste.",
                     wxOK | wxICON_INFORMATION, this, GetTitre());
      return true;
    case IDM_SITE_TIRELUNE: CHyperLink::OpenUrl(AdresseSiteRivax()); return true;
    case IDM_METTRE_A_JOUR: OnMettreAJour(); return true;
    case IDM_COPIE_SAUVEGARDE: CreerSauvegarde(true); return true;
    case IDM_INFOS_ARCHIVES: OnInfosArchives(); return true;
    case IDM_STATS_SITES: OnStatistiquesSites(); return true;
    case IDM_STATS_CONCOURS: OuvrirStatistiquesConcours(*this); return true;
    case IDM_NOUVEAU_PERIODIQUE: OnNouveauConcoursPeriodique(); return true;
    case IDM_PENSE_BETE: {
      CPenseBeteDlg dlg(*g_pConcList, this);
      dlg.ShowModal();
      return true;
    }
    case IDM_SMILEYS: OnSmileys(); return true;
    case IDM_BULLETIN_DU_JOUR: OnBulletinDuJour(); return true;
    case IDM_COPIER_CONCOURS: OnCopierConcours(); return true;
    case IDM_VOIR_CODE_SOURCE: OnVoirCodeSource(); return true;
    case IDM_CONFIGURER_SITE: OnConfigurerSite(); return true;
    case IDC_COMMENTAIRES_SITE: OnCommentairesConcours(); return true;
    case IDC_INFOS_SITE: InfoConcours(*this); return true;
    default: return false;
  }
}

// ---- options ------------------------------------------------------------------------------

void CRivaxDlg::OnOptions() {
  // The requested page serves once: the next opening starts on the first page again.
  const int page = m_nOngletOptions;
  m_nOngletOptions = 0;
  const std::string ancienDossier = g_config.m_repSvg;
  const bool ancienIP = g_config.m_afficheIP, ancienneDate = g_config.m_afficheDate;
  const int32_t ancienTimer = g_config.m_timer;
  // "r\xE9importer" of the maker-site page moves the last import number at once, even when
  // the sheet is cancelled: the new-contest count then starts again from it.
  const CConcList* const baseAvant = g_pConcList;
  const int32_t dernierIdAvant = g_pConcList->GetDernierIdImport();
  auto suivreDernierId = [&] {
    if (g_pConcList != baseAvant || g_pConcList->GetDernierIdImport() != dernierIdAvant) RedemarrerDernierConcours();
  };
  {
    CPropSheetDlg dlg(g_pConcList, &g_config, "Options", this, page);
    if (dlg.ShowModal() != wxID_OK) {
      suivreDernierId();
      return;
    }
  }
  // A contest being typed in stays as typed, still to be saved, unless another base
  // may have come in with the folder.
  CPanneauDetail::SaisieGardee saisie = m_pDetail->GarderSaisie();
  if (!MemeDossier(ancienDossier, g_config.m_repSvg)) {
    saisie = {};
    ChangerDossierBase(ancienDossier);
  }
  g_config.Log(20, "mise \xE0 jour liste pour prise en compte options");
  SetNbNew(-1);
  ActiverToolTips(g_config.m_activTips);
  g_bTriIntelligent = false;
  // Every copy of the options taken at start follows the sheet: the list's icons and
  // sorts, the filter, the identities and sites the pages may have changed, the
  // pollers and the periodic save.
  m_liste->SetOptions(OptionsListeDepuisConfig(g_config));
  g_concList.SetNbSvg(g_config.m_nbsvg);
  g_concListBis.SetNbSvg(g_config.m_nbsvg);
  // An open quick form goes on top or not at once, as the quickbar does.
  for (wxWindow* w : wxTopLevelWindows) {
    if (!dynamic_cast<CQuickFormDlg*>(w)) continue;
    const long style = w->GetWindowStyleFlag();
    const long voulu = g_config.m_qfontop ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP);
    if (voulu != style) w->SetWindowStyleFlag(voulu);
  }
  m_filtres->LireOptions();
  m_filtres->RemplirComboLogins();
  m_pDetail->RemplirSites();
  RemplirListe();
  m_pDetail->RendreSaisie(saisie);
  MajReglagesPollers();
  suivreDernierId();
  if (g_config.m_timer != ancienTimer) {
    if (g_config.m_timer >= 1) {
      SetTimer(ID_TIMER_SVG, static_cast<int64_t>(g_config.m_timer) * 60000);
      m_idTimerSvg = ID_TIMER_SVG;
    } else {
      KillTimer(ID_TIMER_SVG);
      m_idTimerSvg = 0;
    }
  }
  if ((ancienIP && !g_config.m_afficheIP) || ancienneDate != g_config.m_afficheDate) SetTitre({});
  g_config.WriteIni(CheminIni());
}

void CRivaxDlg::ChangerDossierBase(const std::string& ancienDossier) {
  const std::string dossier = g_config.m_repSvg;
  // Nothing there: the next save writes the current base into the new folder.
  if (rivax::TailleFichier(dossier + "Rivax.DB") < 0) return;
  CConcList lue;
  lue.m_nomFichier = "Rivax.DB";
  switch (LireBase(lue, dossier, "Rivax.DB", true)) {
    case LectureBase::Absente:
    case LectureBase::Refusee:
    case LectureBase::Illisible:
    case LectureBase::Inaccessible:
      // A base the user could not open is never written over unseen.
      g_config.Log(4, "base de %s illisible : dossier des bases inchang\xE9", dossier.c_str());
      g_config.m_repSvg = ancienDossier;
      MessageRivax("La base Rivax du r\xE9pertoire de sauvegarde que vous venez de sp\xE9" "cifier\nn'a pas pu "
                   "\xEAtre lue (fichier endommag\xE9 ou mot de passe refus\xE9) :\n" + dossier +
                   "\n\nLe r\xE9pertoire de sauvegarde reste " + ancienDossier + ".",
                   wxOK | wxICON_EXCLAMATION, this, GetTitre());
      return;
    case LectureBase::Ok:
      break;
  }
  g_config.Log(4, "  y'a d\xE9j\xE0 une base dans %s", dossier.c_str());
  const std::string question =
      "Il y a d\xE9j\xE0 une base Rivax dans le r\xE9pertoire de sauvegarde\nque vous venez de sp\xE9" "cifier.\n\n"
      "    base actuelle    : " + std::to_string(g_pConcList->GetNbConcours()) + " concours\n"
      "    base en question : " + std::to_string(lue.GetNbConcours()) + " concours\n\n"
      "Voulez-vous charger le contenu de cette base maintenant\n(ce qui d\xE9truira la liste actuelle des concours) "
      "? Si vous\nr\xE9pondez 'Non' elle sera d\xE9truite et remplac\xE9" "e par la liste\nde concours actuellement "
      "affich\xE9" "e.";
  if (MessageRivax(question, wxYES_NO | wxICON_QUESTION, this, GetTitre()) != wxYES) return;
  // The base already read and checked becomes the current one: no second read, no second prompt.
  RemplacerContenuBase(*g_pConcList, std::move(lue));
  m_filtres->RemplirComboLogins();
  m_pDetail->RemplirSites();
}

// ---- About, help and web pages, the maker site's downloads ---------------------------------

void CRivaxDlg::OnAPropos() {
  CAboutDlg dlg(this, m_cheminIni);
  dlg.ShowModal();
}

void CRivaxDlg::AideEnLigne(const std::string& adresse) {
  if (CHyperLink::OpenUrl(adresse) > 32) return;
  MessageRivax("L'aide en ligne n'est pas accessible actuellement.\n\nVeuillez r\xE9" "essayer un peu plus tard et "
               "pr\xE9venez moi\nsi le probl\xE8me persiste.",
               wxOK | wxICON_INFORMATION, this, GetTitre());
}

void CRivaxDlg::OnMettreAJour() {
  // No updater runs on this system and the program never fetches code: after the backup
  // copy, the maker site's download section opens in the browser.
  CreerSauvegarde(false);
  if (CHyperLink::OpenUrl(AdresseTelechargementRivax()) > 32) return;
  g_config.Log(13, "mise \xE0 jour : ouverture impossible de %s", AdresseTelechargementRivax().c_str());
  MessageRivax("Rivax n'a pas pu r\xE9" "cup\xE9rer RivaxUpdate : vous pourrez le t\xE9l\xE9" "charger vous-m\xEAme "
               "sur le site de Rivax, rubrique 't\xE9l\xE9" "chargement'",
               wxOK | wxICON_ERROR, this, GetTitre());
}

// ---- backup copy, archives, synthesis --------------------------------------------------------

bool CRivaxDlg::CreerSauvegarde(bool bFenetre) {
  if (bFenetre) {
    AfficherFenetreAttente(this);
    SetTexteFenetreAttente("  Enregistrement de la base de donn\xE9" "es ...");
  }
  OnSvg();
  if (bFenetre) SetTexteFenetreAttente("  Cr\xE9" "ation d'une copie de sauvegarde ...");
  const int64_t maintenant = m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
  std::string cible;
  const bool ok = CopierBaseHorodatee(g_config.m_repSvg, g_version, maintenant, &cible);
  if (!ok) {
    g_config.Log(10, "copie de sauvegarde impossible : %s", cible.c_str());
    if (bFenetre) FermerFenetreAttente();
    MessageRivax("La copie de sauvegarde n'a pas pu \xEAtre cr\xE9\xE9" "e :\n" + cible, wxOK | wxICON_EXCLAMATION,
                 this, GetTitre());
    return false;
  }
  g_config.Log(10, "copie de sauvegarde : %s", cible.c_str());
  if (bFenetre) {
    SetTexteFenetreAttente("  Copie de sauvegarde effectu\xE9" "e ...");
    // Shown for two seconds while the window goes on.
    if (!m_finCopie) {
      m_finCopie = std::make_unique<wxTimer>(this);
      Bind(wxEVT_TIMER, [](wxTimerEvent&) { FermerFenetreAttente(); }, m_finCopie->GetId());
    }
    m_finCopie->StartOnce(2000);
  }
  return true;
}

void CRivaxDlg::OnInfosArchives() {
  MessageRivax(TexteInfosArchives(CompterArchives(*g_pConcList, g_config.m_repSvg)), wxOK | wxICON_INFORMATION,
               this, GetTitre());
}

void CRivaxDlg::OnStatistiquesSites() { OuvrirSyntheseSites(*this); }

void CRivaxDlg::OnNouveauConcoursPeriodique() {
  m_filtres->ChoisirFiltre(FILTRE_PERIODIQUES);
  m_pDetail->OnNouveauConcours();
}

// ---- floating tools --------------------------------------------------------------------------

void CRivaxDlg::OnSmileys() {
  const std::string titre = "Smileys - " + GetTitre();
  CRepertoireFenetres& rep = CRepertoireFenetres::Instance();
  for (int h : rep.ParPrefixeTitre(titre)) {
    if (rep.TitreDe(h) != titre) continue;
    if (wxTopLevelWindow* f = rep.FenetreDe(h)) {
      if (f->IsIconized()) f->Iconize(false);
      f->Show();
      f->Raise();
    }
    return;
  }
  (new CBrowserIconsDlg())->Show();
}

wxDialog* CRivaxDlg::FaireBulletin() {
  const int64_t maintenant = m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
  return new CPropSheetDlg(g_pConcList, &g_config, TitreInfosDuJour(maintenant), this,
                           PagesInfosDuJour(g_pConcList, &g_config, m_maintenant), 0);
}

void CRivaxDlg::OnBulletinDuJour(bool auDemarrage) {
  // Asked for by the start-up: it opens over the window once the window stands at its place,
  // not alone on the screen under the start-up's wait window, nor over the place the window
  // has before the window manager puts it where it belongs. From the menu, at once.
  if (m_bulletinEnAttente) return;
  if (!auDemarrage) {
    m_nOngletOptions = 0;
    std::unique_ptr<wxDialog> dlg(FaireBulletin());
    dlg->ShowModal();
    return;
  }
  m_bulletinEnAttente = true;
  Bind(wxEVT_PAINT, &CRivaxDlg::BulletinApresPeinture, this);
  rivax::ApresPlacement(this, [this] {
    m_bulletinEnAttente = false;
    Unbind(wxEVT_PAINT, &CRivaxDlg::BulletinApresPeinture, this);
    Unbind(wxEVT_IDLE, &CRivaxDlg::PreparerBulletin, this);
    m_nOngletOptions = 0;
    std::unique_ptr<wxDialog> dlg(m_bulletinPret ? m_bulletinPret.get() : FaireBulletin());
    m_bulletinPret = nullptr;
    // Over the window where it now stands: it was made while the window settled.
    rivax::CentrerSurProprietaire(dlg.get(), this);
    dlg->ShowModal();
  });
}

// The bulletin the start-up asked for is made once the window has drawn itself on the
// screen (the user sees it first), while it settles at its place.
void CRivaxDlg::BulletinApresPeinture(wxPaintEvent& event) {
  event.Skip();
  Unbind(wxEVT_PAINT, &CRivaxDlg::BulletinApresPeinture, this);
  Bind(wxEVT_IDLE, &CRivaxDlg::PreparerBulletin, this);
}

void CRivaxDlg::PreparerBulletin(wxIdleEvent& event) {
  event.Skip();
  Unbind(wxEVT_IDLE, &CRivaxDlg::PreparerBulletin, this);
  if (m_bulletinEnAttente && !m_bulletinPret) m_bulletinPret = FaireBulletin();
}

// ---- commands on one contest ------------------------------------------------------------------

void CRivaxDlg::OnCopierConcours() {
  CConcours c;
  if (!ConcoursSelectionne(c)) return;
  const int64_t maintenant = m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
  const CConcours copie = CopieConcours(c, *g_pConcList, maintenant);
  if (!g_pConcList->AddConcours(copie, false)) return;
  AjouterConcours(copie);
  MajCompteurs();
}

void CRivaxDlg::OnVoirCodeSource() {
  // The pages load one after the other on a worker; each arrives here and is written to a
  // private file of the next number, opened for the user.
  std::vector<std::string> urls;
  for (uint32_t cle : m_liste->ClesSelectionnees()) {
    const CCleConcours k = CleDeListe(cle);
    if (g_pConcList->ExistsConcours(k)) urls.push_back(g_pConcList->GetConcoursCle(k).m_url);
  }
  if (urls.empty()) return;
  const CParamsConnexion params = CParamsConnexion::DepuisConfig(g_config);
  std::thread([urls = std::move(urls), params, vivant = m_vivant] {
    for (const std::string& url : urls) {
      std::string page, erreur;
      if (!CPageWeb(url, params).GetPage(page, erreur)) continue;
      if (!wxTheApp) return;
      wxTheApp->CallAfter([vivant, page = std::move(page)] {
        if (!*vivant) return;
        const std::string nom = "Rivaxsource" + std::to_string(++g_nFichierSource) + ".txt";
        const std::string chemin = rivax::EcrireFichierPrive(nom, page);
        std::string err;
        if (chemin.empty() || !rivax::ProcessLauncher().OpenWithDesktop(chemin, &err))
          g_config.Log(13, "code source : %s non ouvert %s", nom.c_str(), err.c_str());
      });
    }
  }).detach();
}

void CRivaxDlg::OnConfigurerSite() {
  if (m_liste->GetSelectedItemCount() != 1) return;
  CConcours c;
  if (!ConcoursSelectionne(c)) return;
  const int32_t ligne = m_liste->LigneSelectionnee();
  CDonneesDefautSite dlg(g_pConcList, &g_config, c.m_site, this);
  if (dlg.ShowModal() != wxID_OK) return;
  g_config.Log(20, "mise \xE0 jour liste pour config site");
  RemplirListe();
  m_liste->SelectionnerLigne(ligne);
}

void CRivaxDlg::OnCommentairesConcours() {
  const int32_t ident = m_pDetail->Modele().m_cleAffichee.m_ident;
  if (ident < 0) return;
  const std::string url = g_config.m_urlTL + "import/comm.php?commid=" + std::to_string(ident);
  AfficherFenetreAttente(this);
  SetTexteFenetreAttente("  Chargement des commentaires sur le concours [" + std::to_string(ident) + "] ...");
  const CParamsConnexion params = CParamsConnexion::DepuisConfig(g_config);
  std::thread([this, url, params, ident, vivant = m_vivant] {
    std::string page, erreur;
    const bool ok = CPageWeb(url, params).GetPage(page, erreur);
    if (!wxTheApp) return;
    wxTheApp->CallAfter([this, vivant, ok, ident, page = std::move(page)] {
      if (!*vivant) return;
      FermerFenetreAttente();
      if (!ok || page.empty()) {
        MessageRivax("Impossible d'acc\xE9" "der aux commentaires sur ce concours !\n\nLe probl\xE8me est peut-\xEAtre "
                     "d\xFB \xE0 des difficult\xE9s d'acc\xE8s\nau site Tirelune, r\xE9" "essayez plus tard.",
                     wxOK | wxICON_INFORMATION, this, GetTitre());
        return;
      }
      const std::string notes = ConvertirCommentaires(page);
      if (notes.empty()) {
        MessageRivax("Ce concours n'a aucun commentaire.", wxOK | wxICON_INFORMATION, this, GetTitre());
        return;
      }
      CNoteTLNDlg dlg("Tirelune [" + std::to_string(ident) + "]", &g_config, 0, this);
      dlg.m_bMiseEnForme = g_config.m_affRTF ? 1 : 0;
      dlg.m_strTexte = HtmlVersTexte(notes);
      dlg.ShowModal();
      g_config.m_affRTF = dlg.m_bMiseEnForme != 0;
    });
  }).detach();
}

// ---- personal site notes file ------------------------------------------------------------------

void CRivaxDlg::ImprimerNotesPerso() {
  const int64_t maintenant = m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
  const std::string chemin = rivax::EcrireFichierPrive(NomFichierNotesPerso(maintenant), g_pConcList->GetNotesSites());
  if (chemin.empty()) {
    g_config.Log(13, "notes perso : fichier temporaire impossible \xE0 cr\xE9" "er");
    return;
  }
  std::string erreur;
  if (!rivax::ProcessLauncher().OpenWithDesktop(chemin, &erreur))
    g_config.Log(13, "notes perso : ouverture impossible (%s)", erreur.c_str());
}

void CRivaxDlg::ImporterNotesPerso() {
  std::string chemin;
  if (m_choisirFichierNotes) {
    chemin = m_choisirFichierNotes();
  } else {
    // GTK's patterns know case: the written file ends in ".txt".
    wxFileDialog dlg(this, ToWx("Selectionnez un fichier .TXT contenant des notes perso \xE0 importer"),
                     rivax::DossierDepart(),
                     "Rivax impression notes perso.txt", "Fichier notes perso (*.TXT)|*.TXT;*.txt",
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (rivax::ChoisirSurProprietaire(dlg) == wxID_OK) chemin = FromWx(dlg.GetPath());
  }
  if (chemin.empty()) return;
  std::string octets;
  const rivax::ReadFileResult r = rivax::ReadFileBounded(rivax::Cp1252ToUtf8(chemin), kTailleMaxNotesPerso, octets);
  const std::string texte = r == rivax::ReadFileResult::Ok ? PreparerTexteNotesPerso(octets) : std::string();
  if (texte.size() < 21) {
    g_config.Log(13, "notes perso : fichier incorrect %s", chemin.c_str());
    MessageRivax("Fichier incorrect ou inexistant :\r\n" + chemin, wxOK | wxICON_INFORMATION, this, GetTitre());
    return;
  }
  const ResultatNotesPerso res = ::ImporterNotesPerso(*g_pConcList, texte);
  MessageRivax(std::to_string(res.trouvees) + " notes persos ont \xE9t\xE9 trouv\xE9" "es dont " +
                   std::to_string(res.conservees) + " ont \xE9t\xE9 conserv\xE9" "es.",
               wxOK | wxICON_INFORMATION, this, GetTitre());
  if (res.conservees > 0) m_pDetail->RemplirSites();
}
