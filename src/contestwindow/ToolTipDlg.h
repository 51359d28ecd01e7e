#pragma once
// The contest window: a small floating window per launched contest showing its answers or
// prizes, dates, warnings and the identities with their state for it. Modeless, on the GUI
// thread, without parent. It takes the launch's commands through the window directory and
// sends its return (states, edited site notes, flags, verdict) to the main window on a verdict
// button, "Fermer" or "Transmettre"; the close box and Escape abandon its changes.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <wx/dialog.h>

#include "contestwindow/ModeleLogins.h"
#include "ui/RepertoireFenetres.h"

class CConfig;
class CHistogramCtrl;
class CListEditCtrl;
class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;
class wxContextMenuEvent;

class CToolTipDlg : public wxDialog, public IRecepteurMessages {
 public:
  explicit CToolTipDlg(CConfig& config);
  ~CToolTipDlg() override;

  // One command text from the main window ("%02ld|%s").
  void RecevoirMessage(const std::string& texte) override;
  int Handle() const { return m_handle; }

  // What tests and the launch look at.
  const CModeleLogins& Logins() const { return m_logins; }
  bool Rempli() const { return m_bRempli; }
  int TailleEtat() const { return m_nTaille; }
  bool QS() const { return m_bQS; }
  CListEditCtrl* Liste() const { return m_liste; }

  // The state change of a double click or the space key on a row.
  void OnDblclkLogins(int row);
  // Runs a command of the context menus or the buttons (ids of IdsFenetreConcours.h).
  void Commande(int id);
  // The context menus' zones: a right click's is the control under the point, the Menu
  // key's the control that has the keyboard.
  enum class Zone { Logins, Histogramme, Ouvrir, Affichage, Fermer, General };
  Zone ZoneSous(const wxPoint& ecran) const;
  // The zone of a control (or of a window inside it, as the list's rows); `controle` gets
  // the control the zone's menu belongs to.
  Zone ZoneDe(const wxWindow* w, const wxWindow*& controle) const;

 private:
  void Construire();
  void RafraichirControles();
  void RafraichirTexte();
  void MajBoutonsNotes();
  void MajConsigne();
  void MajHistogramme(int32_t h);
  // The IP alert's line, made on first use.
  wxStaticText* AlerteIP();
  void AdapterHauteur();
  void Reduire();
  void Agrandir();
  void OuvrirConcours();
  // Shows the window filled by the display command, once, and opens what it asked for.
  void MontrerRempli();
  // The opening the page command asked for, once the window shows.
  void OuvertureDemandee();
  void EditerNotes();
  void AfficherInfosTLN();
  // The contest's comments on the maker site, fetched by a worker thread; the answer
  // comes back on the GUI thread and is dropped when the window has gone.
  void ChargerCommentaires();
  void FinCommentaires(bool ok, const std::string& page);
  void BasculerQS();
  // The Q key: the progression dialog, then its values written into the rows.
  void AutoQS();
  void MarquerLibresJoue();
  bool LibererStatut(const std::string& statut);
  void Verdict(int32_t commande);
  void FermerAvecQuestion();
  void EnvoyerRetour(int32_t verdict);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnDoubleClicListe(int row);
  void OnFinEdition(int row, const std::string& texte);

  CConfig& m_config;
  int m_handle = 0;
  CModeleLogins m_logins;

  // controls
  wxStaticText* m_info = nullptr;
  wxTextCtrl* m_texte = nullptr;
  wxButton* m_btnNotes = nullptr;
  wxButton* m_btnNotesVides = nullptr;
  wxButton* m_btnCommentaires = nullptr;
  wxButton* m_btnInfosTLN = nullptr;
  wxButton* m_btnOuvrir = nullptr;
  wxButton* m_btnBascule = nullptr;
  wxButton* m_btnFermer = nullptr;
  wxPanel* m_bas = nullptr;
  wxStaticText* m_consigne = nullptr;
  wxStaticText* m_alerte = nullptr;  // null until an IP alert comes
  CListEditCtrl* m_liste = nullptr;
  CHistogramCtrl* m_histo = nullptr;

  // data
  int m_nModeQS = 0;
  std::string m_strInfo = "chargement des donn\xE9" "es en cours ...";
  std::string m_strConsigne = "...";
  std::string m_strAlerteIP;
  bool m_bRempli = false;
  bool m_bAMontrer = false;  // filled, not shown yet
  bool m_bVerrouQS = false;
  bool m_bPremiereOuverture = true;
  int m_nTaille = 2;
  int m_nHauteurPleine = 0;
  int m_nCasse = 0;
  bool m_bAfficherLots = false;
  int32_t m_cle = 0;
  std::string m_strSite;
  std::string m_strNotesSite;
  bool m_bNotesEditees = false;
  std::string m_strUrl;
  std::string m_strBrowser;
  std::string m_strReponses;
  std::string m_strLots;
  bool m_bQS = false;
  bool m_bJournalier = false;
  bool m_bPrio = false;
  bool m_bQSSite = false;
  bool m_bNePasOuvrir = true;
  char m_cOuverture = 'e';
  bool m_bOuvertureAuto = false;
  bool m_bOuvertureEnAttente = false;
  int m_nbLogins = 0;
  int m_nbLoginsAffiches = -1;
  std::string m_strInfosTLN;
  std::map<int, std::string> m_mapMenuReponses;
  InfosLogin m_loginMenu{};
  std::string m_strTitrePrincipal;
  std::thread m_threadCommentaires;
  std::shared_ptr<std::atomic<bool>> m_arret = std::make_shared<std::atomic<bool>>(false);
};
