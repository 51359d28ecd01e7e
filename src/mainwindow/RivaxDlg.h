#pragma once
// The program's main window (dialog 102): prepared by its constructor (settings, bases,
// start-up copy), laid out by its initialisation, served by its timers and closed through
// the save question. The contest list and the detail panel each have their place here
// (m_pListe, m_pDetail) and their own files.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "database/CleConcours.h"
#include "mainwindow/Demarrage.h"
#include "mainwindow/HistoriqueIP.h"
#include "mainwindow/MenusContextuels.h"
#include "mainwindow/Minuteries.h"
#include "mainwindow/RivaxIds.h"
#include "ui/InfoBulles.h"
#include "net/Pollers.h"

class CControlPos;
class CLancementFenetre;
class CControleurFiltre;
class CDemandesFenetre;
class COperationsDemarrage;
class CConcours;
class CListeConcours;
class COngletsVues;
class CPanneauDetail;
class CVuesListe;
class wxBitmapButton;
class wxButton;
class wxChoice;
class wxComboBox;
class wxListCtrl;
class wxNotebook;
class wxPanel;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
namespace rivax {
class DemandeMenu;
}

// Launching is on: a contest window opens its page by itself. For the run only.
extern bool g_bLancement;

class CRivaxDlg : public wxDialog {
 public:
  explicit CRivaxDlg(wxWindow* parent = nullptr);
  ~CRivaxDlg() override;

  // False when the start-up ended the run before the window was made (the password of
  // the main base was refused); CodeSortie is then the process's exit status.
  bool DemarrageReussi() const { return m_resultat.continuer; }
  int CodeSortie() const { return m_resultat.codeSortie; }

  // Brings the window to the front, restoring it when minimised (a second start asks for this).
  void MontrerAuPremierPlan();

  // ---- start-up, timers, alarms, closing (RivaxDlgTimers.cpp, RivaxDlgFermeture.cpp) ----
  void AFaireApresTimer();
  void OnTimer(int32_t id);
  // Arms (or re-arms) a window timer; the tick comes through OnTimer.
  void SetTimer(int32_t id, int64_t delaiMs);
  void KillTimer(int32_t id);
  bool TimerArme(int32_t id) const { return m_minuteries.EstArme(id); }
  int64_t DelaiTimer(int32_t id) const { return m_minuteries.Delai(id); }
  void VerifierTailleBase();
  void DeclencherAlarme(int32_t id);
  // Runs the closing; false when the window stays open.
  bool Fermer();
  // Called once a closing went through; the application ends the run there. Without it
  // the window only hides (tests keep their own loop).
  void SurFermeture(std::function<void()> surFermeture) { m_surFermeture = std::move(surFermeture); }
  bool m_bDemarre = false;
  int32_t m_idAlarmeSuivante = 19;

  // ---- layout (RivaxDlg.cpp) ----------------------------------------------------------
  std::string GetTitre() const;
  void SetTitre(const std::string& ip);
  // Records a newly reported public address; an empty one only returns the last one.
  std::string ChangementIP(const std::string& ip) { return m_histoIP.ChangementIP(ip); }
  void SetNbNew(int32_t n);
  int32_t GetNbNew() const { return m_nbNew; }
  bool ActiverBase(bool principale);
  void RedimensionnerZones();
  // Icon 1302: the IP rule of the shown contest's site (0 none, 1 ok, 2 warning, 3 no).
  void SetStatutIP(int32_t statut);
  bool m_bBasePrincipale = true;

  // ---- the contest list, its views, the filters and the detail panel -------------------
  CListeConcours* Liste() const { return m_liste; }
  CPanneauDetail* Detail() const { return m_pDetail; }
  CControleurFiltre* Filtres() const { return m_filtres.get(); }
  void RemplirListe();
  void MajCompteurs();
  void AjouterConcours(const CConcours& c);

  // ---- commands on the bases (RivaxDlgCommandes.cpp) -------------------------------------
  // Each is reached by its command id (menus send it) and works on the current base.
  bool OnSvg();
  void OnBoutonSvg();
  bool RestaurerSvg();
  void OnRestaurerBase();
  void OnArchiverConcours();
  void OnExporterBaseFTP();
  void OnImporterBaseFTP();
  void OnExporterArchiveFTP();
  void OnImporterArchiveFTP();
  // Ctrl+Shift+Alt+M in the contest list.
  bool MergeDB();
  // Button 1038 of the detail panel: the shown template's period and length.
  void OnTemplatePeriodique();

  // ---- exports, forum copy and printing of the contests (RivaxDlgExports.cpp) ---------
  void OnExporterExcel();
  void OnExporterXML();
  void OnImprimer();
  void CopierPourForum();

  // ---- imports of new contests (RivaxDlgImport.cpp) ---------------------------------------
  // One import run of g_config.m_sourceImport, the minimize box taken away meanwhile. A
  // second run, or closing the window, waits until the first is over.
  void Importer();
  // The maker-site command (also the "Importer" button): only when it has new contests.
  void OnImportTirelune();
  // The file and feed commands: source 0, 1 or 4.
  void OnImportSource(int32_t source);
  // Fetches the selected contest again from the maker's site.
  void OnReimporterConcours();
  bool ImportEnCours() const { return m_importEnCours; }
  // The open-file dialogs of the CSV and XML imports (cp1252 paths, empty when cancelled);
  // tests replace them.
  std::function<std::string(const std::string& cheminInitial)> m_choisirFichierCSV;
  std::function<std::vector<std::string>()> m_choisirFichiersXML;

  // ---- commands of later windows: a log line until they exist ------------------------
  void OnOptions();

  // ---- tools, help pages, notes file, backup copy, contest commands (RivaxDlgOutils.cpp) --
  // Runs a tool, help or contest command; false when the number is not one of them.
  bool ExecuterCommandeOutil(int commande);
  void OnAPropos();
  // Opens a help page; the help failure box when it cannot be opened.
  void AideEnLigne(const std::string& adresse);
  void OnMettreAJour();
  // The timestamped copy of the base file, after a save; the wait window with bFenetre.
  bool CreerSauvegarde(bool bFenetre);
  void OnInfosArchives();
  void OnStatistiquesSites();
  void OnNouveauConcoursPeriodique();
  void OnSmileys();
  void OnBulletinDuJour(bool auDemarrage = false);
  void OnCopierConcours();
  void OnVoirCodeSource();
  void OnConfigurerSite();
  void OnCommentairesConcours();
  void ImprimerNotesPerso();
  void ImporterNotesPerso();
  // The open-file dialog of the notes import (cp1252 path, empty when cancelled); tests
  // replace it.
  std::function<std::string()> m_choisirFichierNotes;
  // Time of the backup copy and of the contest copy; tests replace it.
  std::function<int64_t()> m_maintenant;
 private:
  // The options moved the base folder from `ancienDossier`: a base found there is offered.
  void ChangerDossierBase(const std::string& ancienDossier);
  std::unique_ptr<wxTimer> m_finCopie;  // closes the wait window after a backup copy
 public:

  // ---- keys (RivaxDlgClavier.cpp) ----------------------------------------------------
  // Runs the action chosen in the options for Fn (n = 5 to 8).
  void ActionToucheF(int n);
  // Opens the quick form unless a window titled "Quickform" is open.
  void OuvrirQuickform();
  static bool QuickformOuvert();
  // Ctrl + plus / minus: the answers text grows or shrinks by `pas`, within 12 .. 30.
  void ChangerTailleReponses(int32_t pas);

  // ---- tooltips (RivaxDlgBulles.cpp) -----------------------------------------------------
  // The first call switches the window's tips on or off; later calls change nothing.
  void InitToolTip(bool actif);
  // Switches every tip of the window (the options change it).
  void ActiverToolTips(bool actif);
  // The text of a tip's string id on a control; nothing for an id without text.
  using wxDialog::SetToolTip;
  void SetToolTip(wxWindow* w, int idChaine);
  void SetToolTipTexte(wxWindow* w, const std::string& texte);
  const CInfoBulles& Bulles() const { return m_bulles; }

  // ---- launching (the contest windows open their page only while it is on) ------------
  void BasculerLancement();
  void AfficherEtatLancement(bool actif);
  // Launches the selected rows (button 1020, its menu's first item, command 32775, double
  // click on a row) and opens one contest (RivaxDlgLancement.cpp).
  void OnLancerConcours();
  void OuvrirConcours(int32_t source, int32_t ident, bool avecFenetre);
  // Contest windows made by launches and still open.
  int NbFenetresConcours();

  // ---- background pollers and site services (RivaxDlgPollers.cpp) -------------------------
  // Starts the pollers (start-up tasks); their reports reach this thread through posts.
  void DemarrerPollers();
  // Stops them and waits for their threads (closing).
  void ArreterPollers();
  // Null before the start-up tasks.
  CPollers* Pollers() const { return m_pollers.get(); }
  // Whether the start-up's part that takes the web service's answers has run.
  bool ServicesDemarres() const { return m_servicesDemarres; }
  // After an import: the new-contest poller starts again at once, from the current base's
  // last import number.
  void RedemarrerDernierConcours();
  // The options changed: the pollers read the new values; the address poller follows afficheIP.
  void MajReglagesPollers();
  // How a poller's report comes to this window (called on the poller's thread).
  SortiePollers SortiePoller();
  // What the pollers' reports have cost this window's thread so far, and how many came.
  int64_t TempsPollersNs() const { return m_tempsPollersNs; }
  int32_t NbMessagesPollers() const { return m_nbMessagesPollers; }
  void RecevoirPoller(const CMessagePoller& m);
  // A report that came: dealt with, or answered with nothing when its poller has stopped.
  void TraiterMessagePoller(const CMessagePoller& m);
  // A box is open or waits for the window to stand at its place, or the window is shown but
  // not yet at its place: what would open a box of its own (start-up boxes, some reports)
  // waits.
  bool BoiteOuvertePourLInstant();
  // A report that opens a window waits while another box is open or the window is not yet at
  // its place: it would come over a start-up warning and take the answer meant for it.
  // Returns whether it was put aside; it comes back once the boxes are closed.
  bool DiffererSiBoiteOuverte(const CMessagePoller& m);
  // The set of contests with comments was read again: the comments filter's rows and the
  // detail panel's comments button follow it.
  void NotesRechargees();
  // Commands of the comments button's menu: the whole set read again from the maker's site
  // (on a worker, under the wait window), or the selected contest added to it and its
  // comments shown.
  void OnImporterCommentaires();
  void OnImporterCommentaire();
  bool EtatIPSite(const std::string& site, int32_t& statut) const;
  bool ExisteInfosSite(const std::string& site) const;
  // The site's information text when known without loading (true); false when its page
  // is still to be loaded.
  bool InfosSiteConnues(const std::string& site, std::string& infos) const;
  // Loads the site's information page on a worker (one load per site at a time) and gives
  // its text to `suite` on this thread; `suite` is dropped when the page could not be
  // loaded or the window has gone.
  void ChargerInfosSite(const std::string& site, std::function<void(const std::string&)> suite);
  bool EnvoyerFeedback(int32_t source, int32_t ident);
  void VerifierMiseAJour();

  // ---- context menus and commands by number (RivaxDlgMenus.cpp) ----------------------
  // Shows the menus of every zone under a point (screen coordinates); false when none.
  bool OnContextMenu(const wxPoint& ecran);
  // The Menu key or Shift+F10 pressed on `source`: the menu of its zone, at the control;
  // false when it has none.
  bool MenuAuClavier(wxWindow* source);
  // A right click at this point lands on a control that keeps it from the window.
  bool ClicDroitRetenu(const wxPoint& ecran) const;
  // Runs a command number as a menu item sends it; false when the window has no use for it.
  bool ExecuterCommande(int commande);
  // The menu a zone opens, built from what the window shows now.
  ModeleMenu ConstruireMenu(MenuContextuel menu);
  EtatZones ZonesEcran() const;
  // Tests: told of each menu just before it shows.
  std::function<void(MenuContextuel, const ModeleMenu&)> m_surMenuContextuel;

  const std::string& CheminIni() const { return m_cheminIni; }
  CDemandesFenetre& Demandes() { return *m_demandes; }

  // Time source of the timers (milliseconds, monotonic) and of the alarms (seconds since
  // 1970); tests replace them.
  static int64_t HorlogeMs();

 private:
  void CreerControles();
  void DisposerControles();
  void MajBulleFiltre();
  void AjouterBulles();
  // The letters of the window's buttons, the detail panel's once it made them.
  void AttribuerLettres();
  void OnInitDialog();
  void AppliquerPlacement();
  void ArmerAlarmes();
  void InitialiserIcones();
  void ReplacerFiltreSansBaseSecondaire();
  void Piloter();
  void OnSize(wxSizeEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void BrancherCommandesBase();
  void BrancherMenus();
  // The menus of the zones under `zone` (screen coordinates), opened for `controle` as
  // `demande` asks: at the click, or at the control.
  bool MontrerMenus(const wxPoint& zone, const wxWindow* controle, const rivax::DemandeMenu& demande);
  // The list's rows on the screen, its header left out.
  wxRect RectangleLignes() const;
  // The list's columns as the header shows them, and its sort.
  EtatColonnesListe EtatColonnes() const;
  void BrancherImport();
  void ImporterConcours();
  bool ExecuterCommandeDynamique(int commande);
  void LancerSlotQuickbar(int n);
  void InitLancement();
  void OuvrirSurSource();
  void OuvrirUrlNommee(int n);
  void ExporterListeLogins();
  // The first selected row's contest; false when no row is selected.
  bool ConcoursSelectionne(CConcours& c) const;
  // A selected contest changed by a menu: stored, its row and the panel follow.
  void ConcoursModifie(const CConcours& c);
  void OnKeydownListe(wxKeyEvent& event);
  void BrancherClavier();
  // The window's own keys; true when the key was used.
  bool OnToucheFenetre(wxKeyEvent& event);
 public:
  // Stores the list's layout into the current view (at closing).
  void SauverVueCourante();
 private:

  std::unique_ptr<CDemandesFenetre> m_demandes;
  std::function<void()> m_surFermeture;
  rivax::ResultatDemarrage m_resultat;
  // The start-up's requests to the web service, answered while the window is made; taken in
  // before the pollers start (they read the links).
  std::unique_ptr<COperationsDemarrage> m_opsDemarrage;
  int64_t m_finAttenteDemarrage = 0;  // HorlogeMs() past which they are no longer waited for
  void RecevoirReponsesDemarrage();
  // Whether the start-up may take the service's answers now: both are in, or their time is
  // over.
  bool ReponsesDemarragePretes() const;
  // The start-up's part that takes them: the pollers, the version check, the import button.
  void DemarrerServices();
  bool m_servicesDemarres = false;
  bool m_pollersArretes = false;    // the window is closing: no poller starts any more
  wxTimer m_attenteService;          // looks for the answers while the window shows
  static constexpr int kRegardReponsesMs = 20;
  // False once the window is gone: answers of workers are then dropped (main thread only).
  std::shared_ptr<bool> m_vivant = std::make_shared<bool>(true);
  std::string m_cheminIni;
  // The IP history (contests played from an address) and the last public address.
  rivax::CHistoriqueIP m_histoIP;
  int32_t m_nFiltre = 0;
  int32_t m_nbNew = 0;
  bool m_importEnCours = false;
  bool m_chargementNotes = false;  // the comments command's reading is under way
  int32_t m_idTimerDemarrage = 0;  // 0 when the start-up tasks ran at once
  int32_t m_idTimerTaille = 0;
  int32_t m_idTimerSvg = 0;
  int32_t m_nOngletOptions = 0;
  // The daily bulletin asked for by the start-up, before the window stands at its place: it
  // opens once it does. It is made meanwhile, once the window is on the screen, so that the
  // user then waits for its showing alone.
  bool m_bulletinEnAttente = false;
  wxWeakRef<wxDialog> m_bulletinPret;
  wxDialog* FaireBulletin();
  void BulletinApresPeinture(wxPaintEvent& event);
  void PreparerBulletin(wxIdleEvent& event);
  // Once the window is on the screen and the loop idle: the search's threads are made, and
  // what the toolkit loads at the first showing of the contest's fields (its SVG reader) is
  // made ready on a worker.
  void PreparerApresDemarrage(wxIdleEvent& event);
  // Texts the identity-data menu copies, by command number (until it opens again).
  std::map<int, std::string> m_textesInfosLogins;

  rivax::CMinuteries m_minuteries;
  wxTimer m_pilote;
  std::deque<CMessagePoller> m_messagesDifferes;
  wxTimer m_repriseMessages;
  std::unique_ptr<CControlPos> m_ancrage;

  // Controls.
  CListeConcours* m_liste = nullptr;
  std::unique_ptr<CVuesListe> m_vues;
  COngletsVues* m_onglets = nullptr;
  std::unique_ptr<CControleurFiltre> m_filtres;
  CPanneauDetail* m_pDetail = nullptr;
  wxStaticText* m_compteurs = nullptr;
  wxStaticText* m_new = nullptr;
  wxChoice* m_filtre = nullptr;
  wxChoice* m_filtreLogin = nullptr;
  wxTextCtrl* m_texteRecherche = nullptr;
  wxButton* m_rechercher = nullptr;
  wxButton* m_importer = nullptr;
  wxBitmapButton* m_changerBase = nullptr;
  wxStaticBitmap* m_iconeIP = nullptr;
  wxSize m_tailleMinClient;  // the client area the controls were placed for
  CInfoBulles m_bulles;
  std::unique_ptr<CFileFeedback> m_feedback;
  int64_t m_tempsPollersNs = 0;
  int32_t m_nbMessagesPollers = 0;
  // Site-information pages on their way, by map key: who waits for each.
  std::map<std::string, std::vector<std::function<void(const std::string&)>>> m_chargementsInfos;
  // The launch and the window messages; registers the window in the window directory.
  std::shared_ptr<CLancementFenetre> m_lancement;
  // Last: stopped before anything else of the window goes.
  std::unique_ptr<CPollers> m_pollers;
};
