#pragma once
// The detail panel of the main window (the frame 1011 on the right): shows the contest
// selected in the contest list, edits it, creates and deletes contests, and runs the five
// marks of the list. Its fields and rules are CDetailConcours (DetailConcours.h) and its
// save is CSauvegardeDetail (SauvegardeDetail.h); this class holds the controls, runs them
// and shows what they say.
//
// How the main window uses it:
//   m_pDetail = new CPanneauDetail(this, IDC_CADRE_DETAIL, pos, size);
//   m_pDetail->SetListe(liste);                       // the contest list (CListeConcours)
//   m_pDetail->m_filtreCourant = [this] { return <the filter position>; };
//   m_pDetail->m_envoyerFeedback = ...; m_pDetail->m_setNbNew = ...;  (optional)
// Commands: button 12 / menu 12 OnNouveauConcours, 13 / 32773 OnModifierConcours,
// 14 / 32774 OnDetruireConcours, 32771 OnMarquerFait, 32772 OnMarquerIgnore,
// 32783 OnMarquerPrioritaire, RemettreAFaire, BasculerSpecial, 32878-32880 zones.
// The controls keep the ids of the dialog (1014 prizes, 1017 answers, 1050 its label,
// 1030 principle, 1381 forum link...), so the window's zone layout finds them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/weakref.h>

#include "mainwindow/DetailConcours.h"

class CConcList;
class CHyperLink;
class CIconeAuClavier;
class CLibelleAuClavier;
class CListeConcours;
class CMenuEdit;
class wxBitmapButton;
class wxStaticBitmap;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxOwnerDrawnComboBox;
class wxDatePickerCtrl;
class wxListEvent;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

// Ids of the panel's controls.
constexpr int IDC_NOUVEAU = 12;
constexpr int IDC_MODIFIER = 13;
constexpr int IDC_DETRUIRE = 14;
constexpr int IDC_LOTS_EDIT = 1014;
constexpr int IDC_DEBUT = 1015;
constexpr int IDC_FIN = 1016;
constexpr int IDC_REPONSES = 1017;
constexpr int IDC_COMMENTAIRES = 1018;
constexpr int IDC_URL = 1019;
constexpr int IDC_LANCER = 1020;
constexpr int IDC_FAIT = 1021;
constexpr int IDC_IGNORE = 1022;
constexpr int IDC_NOTES_SITE = 1023;
constexpr int IDC_NOTES_SITE2 = 1024;
constexpr int IDC_PRIO = 1025;
constexpr int IDC_JOURNALIER = 1026;
constexpr int IDC_QS = 1027;
constexpr int IDC_NOUVEAU_COCHE = 1028;
constexpr int IDC_SPECIAL = 1029;
constexpr int IDC_PRINCIPE = 1030;
constexpr int IDC_INFOS_SITE = 1035;
constexpr int IDC_PERIODIQUE = 1037;
constexpr int IDC_PARAM_PERIODIQUE = 1038;
constexpr int IDC_DLP_APPROX = 1040;
constexpr int IDC_AUTOMATISE = 1042;
constexpr int IDC_LABEL_REPONSES = 1050;
constexpr int IDC_TYPE = 1076;
constexpr int IDC_SUPPORT = 1077;
constexpr int IDC_SITE = 1096;
constexpr int IDC_COMMENTAIRES_SITE = 1376;
constexpr int IDC_LIEN_SOUCI = 1379;
constexpr int IDC_LIEN_FORUM = 1381;
// The welcome block shown while the panel holds no contest.
constexpr int IDC_MODE_EMPLOI = 1380;
constexpr int IDC_AIDE_OPTIONS = 1385;
constexpr int IDC_AIDE_EN_LIGNE = 1386;
constexpr int IDC_AIDE_ENREGISTRER = 1387;
constexpr int IDC_AIDE_LISTE = 1388;
constexpr int IDC_CADRE_DEBUTER = 1392;
constexpr int IDC_IMAGE_DEBUTER = 1393;
constexpr int IDC_ICONE_LOGINS = 226;
// The contest's reference, the frame's title.
constexpr int IDC_TITRE_REFERENCE = 1394;
// Menu commands handled here.
constexpr int ID_MARQUER_FAIT = 32771;
constexpr int ID_MARQUER_IGNORE = 32772;
constexpr int ID_MODIFIER_CONCOURS = 32773;
constexpr int ID_DETRUIRE_CONCOURS = 32774;
constexpr int ID_MARQUER_PRIORITAIRE = 32783;
constexpr int ID_AGRANDIR_ZONE_LOTS = 32878;
constexpr int ID_AGRANDIR_ZONE_REPONSES = 32879;
constexpr int ID_TAILLE_ZONES_DEFAUT = 32880;

// The fields sit in an area that scrolls when the window is too low for them; the three
// buttons stay at the bottom of the panel.
class CPanneauDetail : public wxPanel {
 public:
  CPanneauDetail(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
  ~CPanneauDetail() override;

  // Follows the list's selection from now on: the list's selection events and, when the
  // window has not set it, the list's m_surSelection lead here.
  void SetListe(CListeConcours* liste);
  CDetailConcours& Modele() { return m_detail; }
  // Where the detail frame's title shows the contest's reference, on the screen; empty
  // when no reference shows.
  wxRect RectangleReference() const;
  // The web-site root of the maker, for the report link.
  void SetRacineSite(const std::string& racine) { m_racineSite = racine; }

  // ---- showing -------------------------------------------------------------------------
  void AfficherDetail(const CConcours& c);
  // Shown: the welcome text, rebuilt from the options and the current base, in place of the
  // contest's controls (buttons 12 to 14 included). Hidden: the contest's controls again;
  // showing a contest hides it.
  void AfficherModeEmploi(bool montrer);
  bool ModeEmploiAffiche() const { return m_modeEmploi; }
  void SetConsultation(bool consultation);
  // The launch button's icon: launching on or off.
  void AfficherEtatLancement(bool actif);
  // The comments button follows the set of contests with comments for the contest shown
  // (the set changed), without touching what the user is typing.
  void MajBoutonCommentaires();
  bool EnConsultation() const { return m_consultation; }
  // The contest shown is being edited: "Modifier" reads "Sauver".
  bool SaisieEnCours() const;
  // What the user is typing into the contest shown, taken before the list is filled again
  // (the options changed) and put back afterwards: the fill selects its first row, which
  // would show the stored contest over the typed fields.
  struct SaisieGardee {
    bool enCours = false;
    uint32_t cle = 0xFFFFFFFFu;  // the contest's list key
    CDetailConcours detail;
  };
  SaisieGardee GarderSaisie();
  // The contest is selected again and its typed fields come back, still to be saved; when
  // the new fill left its row out, nothing is put back (a save goes to the selected row).
  void RendreSaisie(const SaisieGardee& saisie);
  // The list's selection changed: shows the first selected contest unless it is the one
  // shown last, and enables Modifier and Détruire for exactly one live row.
  void OnItemchangedListe();
  // A row was selected by the program (the list's SelectionnerLigne): its contest is
  // shown whatever was shown before, in view mode. Row -1: the list is empty.
  void SurSelectionLigne(int32_t ligne, uint32_t cle);
  // Fills the site combo with the sites of the current base's contests, in one call
  // whatever the size of the base (SitesDesConcours).
  void RemplirSites();
  // The caption of the frame: " <ref>           ".
  std::string Titre() const { return m_titre; }
  // Narrowest width at which every field, label and button keeps its smallest size (the
  // combos their longest entry), and the width the panel would take if it could.
  int LargeurMinimale() const;
  int LargeurIdeale() const;
  // The sizes the layout is made of, measured once with the controls' fonts and theme.
  struct Mesures {
    int labels = 0;        // width of the label column
    int ligne = 0;         // height of a one-line field row
    int bouton = 0;        // side of the small square buttons
    int texte = 0;         // smallest height of a multi-line field
    int champMin = 0;      // narrowest field column
    int barre = 0;         // width of the area's vertical scrollbar
    int titreCadre = 0;    // height of the frame's caption
    int boutonsBas = 0;    // height of Nouveau / Modifier / Détruire
    int largeurBoutonsBas = 0;
    int cases = 0;         // widest check box
    int type = 0;          // best width of the contest-type list
  };
  const Mesures& MesuresDisposition() const { return m_mesures; }
  // The answers edit (its text-size items and font are the window's to set); asking for it
  // makes the contest's controls.
  CMenuEdit* Reponses();
  // The answers edit's text-size items and its text's pixel height (0: the toolkit's), kept
  // for when the edit is made and given to it at once when it is there.
  void SetMenuTailleReponses(bool menu);
  void SetTailleTexteReponses(int taille);

  // ---- commands --------------------------------------------------------------------------
  void OnModifierConcours();
  void OnNouveauConcours();
  void OnDetruireConcours();
  void OnFait();
  void OnIgnore();
  void OnMarquerFait();
  void OnMarquerIgnore();
  void OnMarquerPrioritaire();
  void RemettreAFaire();
  void BasculerSpecial();
  void OnAgrandirZoneLots();
  void OnAgrandirZoneReponses();
  void OnTailleZonesDefaut();
  // Places the prizes and answers zones for the zone counter and the forum link.
  void RedimensionnerZones();

  // ---- what the window provides --------------------------------------------------------------
  std::function<int32_t()> m_filtreCourant;                      // position of the filter combo
  std::function<void(int32_t source, int32_t ident)> m_envoyerFeedback;
  std::function<void(int32_t n)> m_setNbNew;                      // -1: ask the maker's site
  std::function<void(const CConcours& c)> m_surAffichage;        // after a contest is shown
  std::function<void(int id)> m_surBouton;                       // launch, notes, comments, ...
  std::function<bool(int32_t ident)> m_aCommentaires;            // maker's contests with comments
  std::function<bool(const std::string& site)> m_existeInfosSite;  // site-information page
  std::function<void(bool montre)> m_surModeEmploi;              // the welcome text shows or goes
  std::function<void()> m_surControlesCrees;                     // the contest's controls were made
  // Tests: the time the save and a new contest are made at; 0 the clock.
  int64_t m_maintenant = 0;

 private:
  // The frame, the scrolling area and the welcome block.
  void CreerControles();
  // The contest's controls, made once: at start-up when the base has contests (the first
  // search or click will show one), otherwise the first time a contest shows or anything
  // reads or writes them, so that a start on an empty base shows the welcome block alone.
  // Until then the panel keeps what they would show (m_detail, m_sites, the modes).
  void CreerControlesConcours();
  bool ControlesCrees() const { return m_site != nullptr; }
  void RemplirComboSites();
  void Disposer();
  // Places the welcome block in the area, the text wrapped to its width.
  void DisposerModeEmploi(int largeurZone, int hauteurZone);
  // The height of label `t` with the text `texte` wrapped at `largeur`; with `poser`, the
  // label gets that text. Wrapping measures the text word by word and the block is laid
  // out at every size event of the panel (several before the window first shows): a wrap
  // already made at that width with that font is taken again, and a measure alone leaves
  // the label as it is when it can.
  int ReplierTexte(wxStaticText* t, const wxString& texte, int largeur, bool poser);
  // Sizes measured once with the controls' real fonts and theme: on the contest's controls
  // when they are made, otherwise on one control of each kind made for the measure.
  void Mesurer();
  // Width of the panel that is not the field column: labels, small buttons, margins.
  int LargeurHorsChamps() const;
  // A combo too narrow for its entry tells it in its tooltip.
  void MajBullesCombos();
  void DonneesVersControles();
  void ControlesVersDonnees();
  void Marquer(MarqueConcours marque);
  // The keyboard to the first field, the site, its text selected (typing replaces it): the
  // fields were just made editable.
  void AllerAuPremierChamp();
  // Shows what m_detail holds for `c` (the contest it was filled from).
  void MontrerDetail(const CConcours& c);
  // The panel holds no contest: empty fields, nothing to edit.
  void AfficherRien();
  // The frame's caption (empty: none, and nothing for Tab to stop on there).
  void AfficherTitre(const std::string& titre);
  // A site name new to the base joins the combo at its place.
  void AjouterSite(const std::string& site);
  void OnSelectionListe(wxListEvent& event);
  int64_t Maintenant() const;
  CConcList& Base() const;

  CDetailConcours m_detail;
  // The list may go before the panel when the window closes: a weak reference.
  wxWeakRef<CListeConcours> m_liste;
  bool m_surSelectionPosee = false;  // the list's m_surSelection leads here
  std::string m_racineSite;
  std::string m_titre;
  bool m_consultation = true;
  uint32_t m_derniereCle = 0xFFFFFFFFu;  // list key of the contest last shown by a selection
  bool m_changementPrevu = false;        // a look at the list's selection is queued
  bool m_sauvegardeEnCours = false;      // the save decides what shows after it
  std::vector<std::string> m_sites;      // the site combo's items, in its order
  Mesures m_mesures;

  wxStaticBox* m_cadre = nullptr;
  // The frame's title: the keyboard reaches it for the reference's menu.
  CLibelleAuClavier* m_reference = nullptr;
  wxScrolled<wxPanel>* m_zone = nullptr;
  // Drawn by wx over a plain array: a native combo inserts each item in a time that grows
  // with the items already there, minutes for a base of thousands of sites.
  wxOwnerDrawnComboBox* m_site = nullptr;
  wxChoice* m_support = nullptr;
  wxChoice* m_type = nullptr;
  wxDatePickerCtrl* m_debut = nullptr;
  wxDatePickerCtrl* m_fin = nullptr;
  wxTextCtrl* m_url = nullptr;
  wxTextCtrl* m_lots = nullptr;
  CMenuEdit* m_reponses = nullptr;
  wxTextCtrl* m_principe = nullptr;
  wxTextCtrl* m_comm = nullptr;
  wxCheckBox* m_fait = nullptr;
  wxCheckBox* m_ignore = nullptr;
  wxCheckBox* m_journalier = nullptr;
  wxCheckBox* m_qs = nullptr;
  wxCheckBox* m_prio = nullptr;
  wxCheckBox* m_nouveauCoche = nullptr;
  wxCheckBox* m_special = nullptr;
  wxCheckBox* m_periodique = nullptr;
  wxCheckBox* m_dlpApprox = nullptr;
  wxCheckBox* m_automatise = nullptr;
  CHyperLink* m_lienSouci = nullptr;
  CHyperLink* m_lienForum = nullptr;
  wxButton* m_boutonModifier = nullptr;
  wxButton* m_boutonDetruire = nullptr;
  wxButton* m_boutonNouveau = nullptr;
  wxButton* m_lancer = nullptr;
  bool m_lancementActif = true;  // the launch button's icon
  bool m_menuTailleReponses = false;
  int m_tailleReponses = 0;
  CIconeAuClavier* m_iconeLogins = nullptr;
  static constexpr int kTailleIconeLogins = 16;
  wxButton* m_notes = nullptr;
  wxButton* m_notes2 = nullptr;
  wxButton* m_commentairesSite = nullptr;
  wxButton* m_infos = nullptr;
  wxButton* m_paramPeriodique = nullptr;
  wxStaticText* m_labelReponses = nullptr;
  // Welcome block.
  bool m_modeEmploi = false;
  bool m_premiereFois = false;  // the program's first start, as the run began
  wxString m_texteModeEmploi;  // unwrapped: the label is wrapped again at each layout
  wxString m_texteListe;       // the same for the block's list, taken before its first wrap
  wxStaticText* m_modeEmploiTexte = nullptr;
  wxStaticBox* m_cadreDebuter = nullptr;
  wxStaticBitmap* m_imageDebuter = nullptr;
  struct TexteReplie {
    const wxStaticText* controle = nullptr;
    int largeur = 0;
    wxString source, replie;
    wxFont police;
    int hauteur = 0;
  };
  std::vector<TexteReplie> m_textesReplies;  // the last wraps made, the latest last
  std::vector<wxWindow*> m_controlesModeEmploi;  // shown with the welcome text
  std::vector<wxWindow*> m_controlesDetail;      // shown with a contest
};
