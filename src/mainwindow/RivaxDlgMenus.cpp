// The main window's context menus and the routing of menu commands: a right click finds
// the zones under the pointer (MenusContextuels.h), each zone's menu is built from what
// the window shows and popped up; the chosen number runs its command here, dynamic
// numbers through their decoder (CommandesDynamiques.h).
#include <array>
#include <optional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <ctime>

#include "app/Config.h"
#include "contestwindow/Anticookies.h"
#include "database/CleConcours.h"
#include "database/ConcList.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/CopieEcranFenetre.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/FiltreConcours.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/OngletsVues.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "options/PagesOptions.h"
#include "platform/Cp1252.h"
#include "platform/FichiersPrives.h"
#include "platform/ProcessLauncher.h"
#include "tools/AlarmeDlg.h"
#include "tools/BlocNotesDlg.h"
#include "tools/ChronoDlg.h"
#include "tools/GestionLotsDlg.h"
#include "tools/SourceViewerDlg.h"
#include "ui/DynamicIds.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/ClicsDroitsFenetre.h"
#include "ui/ModeleMenuWx.h"
#include "ui/OuvrirMenu.h"
#include "ui/Utilitaires.h"
#include "ui/WxText.h"

namespace {

// Opens an address from a menu; a refused or failed opening is reported.
void OuvrirAdresse(const std::string& adresse, wxWindow* parent) {
  // OpenUrl answers with a number, not a bool: above 32 the address opened, 32 or less is the
  // failure code that ShowOpenError reports over parent. LancerSlotQuickbar tests the same limit
  // but shows a message of its own.
  const int r = CHyperLink::OpenUrl(adresse);
  if (r <= 32) CHyperLink::ShowOpenError(r, parent);
}

std::optional<RectangleEcran> RectangleDe(const wxWindow* w) {
  // A null pointer gives no rectangle, so callers can pass the result of FindWindow or EnteteDe
  // unchecked. IsShownOnScreen also looks at the parents: a control inside a hidden panel has no
  // zone either, even when its own flag says shown.
  if (!w || !w->IsShownOnScreen()) return std::nullopt;
  const wxRect r = w->GetScreenRect();
  return RectangleEcran{r.x, r.y, r.width, r.height};
}

// Where a control sits while its parent shows, the control itself shown or not: the
// comments button's menu also serves a contest whose comments are not known yet, its
// button hidden.
std::optional<RectangleEcran> PlaceDe(const wxWindow* w) {
  if (!w || !w->GetParent() || !w->GetParent()->IsShownOnScreen()) return std::nullopt;
  // A child's position is counted from its parent's client area, so the parent does the conversion
  // to screen coordinates.
  const wxPoint p = w->GetParent()->ClientToScreen(w->GetPosition());
  const wxSize t = w->GetSize();
  return RectangleEcran{p.x, p.y, t.x, t.y};
}

// The generic list's header window (its type is private to the toolkit).
wxWindow* EnteteDe(wxListCtrl* liste) {
  // The search goes through the children to get the header back as a plain wxWindow*. The two
  // pointers are compared as bare addresses because the header's own class is not known here, so
  // the compiler could not convert one to the other. A list without a header gives null, which
  // RectangleDe and RectangleLignes both accept.
  for (wxWindow* w : liste->GetChildren())
    if (static_cast<void*>(w) == static_cast<void*>(liste->m_headerWin)) return w;
  return nullptr;
}

}  // namespace

void CRivaxDlg::BrancherMenus() {
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    // The Menu key and Shift+F10 give no point: the menu of the control that has the
    // keyboard, shown at the control wherever the pointer is.
    const bool clavier = e.GetPosition() == wxDefaultPosition;
    // Outside every zone a control keeps its own menu (the text fields').
    if (!(clavier ? MenuAuClavier(dynamic_cast<wxWindow*>(e.GetEventObject())) : OnContextMenu(e.GetPosition())))
      e.Skip();
  });
  // Right clicks the controls keep: the filter drop-down's button takes the right button,
  // the labels the keyboard reaches (the counters, "NEW", the reference in the detail
  // frame's title) have the menu of their selectable text, and a disabled control
  // ("Modifier" with no contest) gets no click at all. The window takes them by their place
  // and opens the menu of the zone, as for any other control.
  rivax::IntercepterClicsDroits(this, [this](const wxPoint& ecran) {
    // Both tests must pass before the click is taken from the control. The first says that the
    // control would keep the click or get none; the second that some zone lies under the point.
    // Without the second, a click with no menu to open would be swallowed; returning false leaves
    // it to the control.
    if (!ClicDroitRetenu(ecran) || MenusSousLePoint(ZonesEcran(), ecran.x, ecran.y).empty()) return false;
    // The menu opens once the handling of the present click is over, not inside the interception.
    // The point is captured by value because the reference received here may be gone by the time
    // the call runs.
    CallAfter([this, ecran] { OnContextMenu(ecran); });
    return true;
  });
  // The header opens its menu through the window's zones, not the list's own.
  m_liste->Bind(wxEVT_LIST_COL_RIGHT_CLICK, [this](wxListEvent&) { OnContextMenu(wxGetMousePosition()); });
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    // The wx identifier is turned back into the program's command number first. A number that no
    // handler knows is skipped, so that other handlers of the same event still get their turn.
    if (!ExecuterCommande(CommandeDeWxId(e.GetId()))) e.Skip();
  });
}

// ---- zones and menus ---------------------------------------------------------------------

bool CRivaxDlg::ClicDroitRetenu(const wxPoint& ecran) const {
  // The test goes by the visible rectangle under the pointer and not by the control that got the
  // event. It accepts null, as FindWindow returns it for an identifier that is not in the window.
  const auto sous = [&](const wxWindow* w) { return w && w->IsShownOnScreen() && w->GetScreenRect().Contains(ecran); };
  // These four take the right button even when enabled, so their place alone is enough. The
  // controls of the loop below count only while disabled: enabled, they let the click come through
  // the ordinary context menu event. A new control that keeps its right clicks has to be added
  // here, and needs a zone in ZonesEcran as well.
  if (sous(m_filtre) || sous(m_compteurs) || sous(m_new) || sous(FindWindow(IDC_TITRE_REFERENCE))) return true;
  for (const wxWindow* w : std::initializer_list<const wxWindow*>{FindWindow(IDC_LANCER), FindWindow(IDC_MODIFIER),
                            FindWindow(IDC_NOUVEAU), static_cast<const wxWindow*>(m_importer), FindWindow(IDC_HOP),
                            FindWindow(IDC_NOTES_SITE2), FindWindow(IDC_COMMENTAIRES_SITE)})
    if (sous(w) && !w->IsEnabled()) return true;
  return false;
}

// Builds a fresh picture of the window at each request: nothing is kept between two clicks, so
// moved, resized or hidden controls need no notification. A zone left unset belongs to a control
// that cannot be clicked at the moment. MenusSousLePoint then decides from this picture alone,
// without touching the controls.
EtatZones CRivaxDlg::ZonesEcran() const {
  EtatZones z;
  auto controle = [this](int id) { return RectangleDe(FindWindow(id)); };
  z.boutonSvg = controle(IDC_SVG);
  // The reference is a part of the detail frame's title, so the panel gives its rectangle. An
  // empty one leaves the zone unset.
  if (const wxRect r = m_pDetail->RectangleReference(); !r.IsEmpty())
    z.titreReference = RectangleEcran{r.x, r.y, r.width, r.height};
  z.iconeIp = RectangleDe(m_iconeIP);
  z.comboSite = controle(IDC_SITE);
  z.boutonLancer = controle(IDC_LANCER);
  z.editLots = controle(IDC_LOTS_EDIT);
  z.editReponses = controle(IDC_REPONSES);
  z.enteteListe = RectangleDe(EnteteDe(m_liste));
  z.ongletsVues = RectangleDe(m_onglets);
  z.liste = RectangleDe(m_liste);
  z.iconeLogins = controle(IDC_ICONE_LOGINS);
  z.boutonNotes = controle(IDC_NOTES_SITE2);
  // PlaceDe gives a place even for a hidden button, so the case where the instructions are
  // displayed has to be excluded here; otherwise the comments menu would open over them.
  if (!m_pDetail->ModeEmploiAffiche()) z.boutonCommentaires = PlaceDe(FindWindow(IDC_COMMENTAIRES_SITE));
  z.comboFiltre = RectangleDe(m_filtre);
  z.boutonImporter = RectangleDe(m_importer);
  z.compteurs = RectangleDe(m_compteurs);
  z.labelNew = RectangleDe(m_new);
  z.boutonRecherche = controle(IDC_HOP);
  z.boutonNouveau = controle(IDC_NOUVEAU);
  z.boutonModifier = controle(IDC_MODIFIER);
  z.boutonOutils = controle(IDC_OUTILS);
  z.boutonOptions = controle(IDC_OPTIONS);
  z.boutonQuickbar = controle(IDC_QUICKBAR);
  z.boutonAide = controle(IDC_APROPOS);

  z.nbSelection = m_liste->GetSelectedItemCount();
  CConcours c;
  // The order of the two tests matters: c is filled by ConcoursSelectionne, and its source means
  // nothing before that call has returned true.
  z.selectionDuSiteMaker = ConcoursSelectionne(c) && c.m_source == 16;
  z.importerActif = m_importer->IsEnabled();
  const int nbFiltres = static_cast<int>(m_filtre->GetCount());
  // The search state holds when the last entry of the drop-down is selected or when the current
  // filter is the advanced search. The count is tested first because an empty drop-down has
  // selection -1, which would equal 0 - 1 and pass for its last entry.
  z.etatRecherche = (nbFiltres > 0 && m_filtre->GetSelection() == nbFiltres - 1) ||
                    m_filtres->Filtre().m_nFiltre == FILTRE_RECHERCHE_AVANCEE;
  const wxWindow* nouveau = FindWindow(IDC_NOUVEAU);
  z.nouveauActif = nouveau && nouveau->IsEnabled();
  return z;
}

// Gives the model of one menu from the present state of the window. An empty model means that
// there is nothing to offer, and MontrerMenus passes over it; the cases that need a reference or a
// single contest use this to withdraw their menu.
ModeleMenu CRivaxDlg::ConstruireMenu(MenuContextuel menu) {
  const CDetailConcours& detail = m_pDetail->Modele();
  switch (menu) {
    case MenuContextuel::Reference:
      if (detail.m_strRef.empty()) return {};
      return MenuReference(detail.m_strRef, detail.m_cleAffichee.m_source);
    case MenuContextuel::NomSite:
      return MenuNomSite(detail.m_strSite);
    case MenuContextuel::TailleZones: {
      const wxWindow* lots = FindWindow(IDC_LOTS_EDIT);
      const wxWindow* reponses = FindWindow(IDC_REPONSES);
      return MenuTailleZones(lots ? lots->GetSize().y : 0, reponses ? reponses->GetSize().y : 0);
    }
    case MenuContextuel::Entete: {
      const EtatColonnesListe colonnes = EtatColonnes();
      return MenuEntete(colonnes.titres, colonnes.largeurs);
    }
    case MenuContextuel::Onglets: {
      std::vector<std::string> noms;
      for (int32_t i = 0; i < m_vues->NbVues(); ++i) noms.push_back(m_vues->Vue(i).m_nomtab);
      return MenuOnglets(noms);
    }
    case MenuContextuel::Liste: {
      CConcours c;
      const bool selection = ConcoursSelectionne(c);
      EtatMenuListe etat;
      // The state borrows the contest by pointer: c has to stay alive until MenuListe has
      // returned, which is why it is declared in this block. Null tells the menu that no contest
      // is selected.
      etat.concours = selection ? &c : nullptr;
      etat.nbSelection = m_liste->GetSelectedItemCount();
      etat.logins = &g_pConcList->GetLogins();
      etat.quickbar = &g_config.m_quickbar;
      etat.urls = &g_config.m_dynUrls;
      return MenuListe(etat);
    }
    case MenuContextuel::NotesSites:
      return MenuNotesSites();
    case MenuContextuel::Commentaires:
      return MenuCommentaires(m_liste->GetSelectedItemCount());
    case MenuContextuel::Filtres:
      return MenuFiltres();
    case MenuContextuel::Import:
      return MenuImport(g_config.m_importM6);
    case MenuContextuel::Synthese:
      return MenuSynthese();
    case MenuContextuel::Nouveautes:
      return MenuNouveautes(m_nbNew);
    case MenuContextuel::Recherche:
      return MenuRecherche(g_config.m_rechDefaut != 0);
    case MenuContextuel::Nouveau:
      return MenuNouveau();
    case MenuContextuel::Modifier: {
      const wxWindow* modifier = FindWindow(IDC_MODIFIER);
      return MenuModifier(m_pDetail->SaisieEnCours(), modifier && modifier->IsEnabled());
    }
    case MenuContextuel::Outils:
      return MenuOutils();
    case MenuContextuel::Quickbar:
      return MenuQuickbar(g_config.m_quickbar);
    case MenuContextuel::Sauvegarde:
      return MenuSauvegarde(!g_config.m_serverFTP.empty() && !g_config.m_loginFTP.empty());
    case MenuContextuel::Aide:
      return MenuAide();
    case MenuContextuel::Lancement: {
      // Only for one contest: its rules address decides the two rules items.
      CConcours c;
      // Two different failures are covered: a selection of none or several rows, and a single row
      // whose contest is no longer in the base.
      if (m_liste->GetSelectedItemCount() != 1 || !ConcoursSelectionne(c)) return {};
      return MenuLancement(!c.m_regl.empty(), g_bLancement);
    }
    case MenuContextuel::InfosLogins: {
      MenuInfosLogins m = ConstruireMenuInfosLogins(g_pConcList->GetLogins());
      // The texts to copy are kept under their command numbers until the user chooses:
      // ExecuterCommandeDynamique looks them up for InfoLogin. Each build of this menu replaces
      // the whole table, so the numbers have to come from the latest menu.
      m_textesInfosLogins = std::move(m.textes);
      return std::move(m.menu);
    }
    case MenuContextuel::Options:
      return MenuOptions(TitresPagesOptions());
  }
  return {};
}

bool CRivaxDlg::OnContextMenu(const wxPoint& ecran) {
  return MontrerMenus(ecran, this, rivax::DemandeMenu::Clic(ecran));
}

// Opens in turn the menus of the zones found at the point, and tells whether at least one had
// something to show. The point serves to find the zones, while demande says how and where the menu
// appears; they differ for the keyboard.
bool CRivaxDlg::MontrerMenus(const wxPoint& zone, const wxWindow* controle, const rivax::DemandeMenu& demande) {
  const std::vector<MenuContextuel> menus = MenusSousLePoint(ZonesEcran(), zone.x, zone.y);
  bool montre = false;
  for (MenuContextuel menu : menus) {
    // Each model is built at its turn, after OuvrirMenu has returned for the one before, so it
    // reflects what has changed in between. The list of menus itself was settled before the first
    // one opened.
    ModeleMenu modele = ConstruireMenu(menu);
    if (modele.empty()) continue;
    // The keyboard never reaches the header: the list's menu offers its sorts and columns.
    if (menu == MenuContextuel::Liste && demande.ParClavier()) AjouterMenusColonnes(modele, EtatColonnes());
    // Set before the opening: a menu closed without a choice still counts as shown, and the caller
    // does not pass the event on to the control.
    montre = true;
    // The observer gets the model as it will be displayed, with the column menus already added,
    // and before the menu opens.
    if (m_surMenuContextuel) m_surMenuContextuel(menu, modele);
    const std::unique_ptr<wxMenu> wxmenu = CreerMenuWx(modele);
    rivax::OuvrirMenu(this, *wxmenu, controle, demande);
  }
  return montre;
}

bool CRivaxDlg::MenuAuClavier(wxWindow* source) {
  // The list and the view tabs hold windows of their own: the key comes from one of them.
  for (wxWindow* composite : {static_cast<wxWindow*>(m_liste), static_cast<wxWindow*>(m_onglets)})
    for (const wxWindow* w = source; w && w != this; w = w->GetParent())
      if (w == composite) source = composite;
  // The source can be null, as the event's object may not be a window. The main window itself has
  // no zone of its own to stand for. False makes the caller skip the event.
  if (!source || source == this || !source->IsShownOnScreen()) return false;
  // The menu of the control's zone, as a right click on its middle (on the list's rows, not
  // its header) opens it, shown at the control.
  const wxRect r = source == m_liste ? RectangleLignes() : source->GetScreenRect();
  // A control at x 100 and y 50, 200 wide and 30 high, is looked up at the point (200, 65). The
  // zones are thus the same as for the mouse, with no second table from controls to menus.
  return MontrerMenus(wxPoint(r.x + r.width / 2, r.y + r.height / 2), source, rivax::DemandeMenu::Clavier());
}

EtatColonnesListe CRivaxDlg::EtatColonnes() const {
  EtatColonnesListe etat;
  for (int col = 0; col < 17; ++col) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    // The loop counts columns by their fixed number, while GetColumn wants a position, hence the
    // conversion. Titles and widths are stored under the fixed number; the order of display
    // travels apart, in ordre.
    m_liste->GetColumn(m_liste->PositionColonne(col), item);
    etat.titres[static_cast<size_t>(col)] = FromWx(item.GetText());
    etat.largeurs[static_cast<size_t>(col)] = m_liste->LargeurColonne(col);
  }
  for (const int32_t col : m_liste->OrdreColonnes()) etat.ordre.push_back(col);
  // The smart sort takes precedence: -1 says that no single column sorts the list, whatever
  // g_nColonneTri still holds.
  etat.colonneTri = g_bTriIntelligent ? -1 : g_nColonneTri;
  return etat;
}

wxRect CRivaxDlg::RectangleLignes() const {
  wxRect r = m_liste->GetScreenRect();
  if (const wxWindow* entete = EnteteDe(m_liste); entete && entete->IsShownOnScreen()) {
    const int bas = entete->GetScreenRect().GetBottom() + 1;
    // SetTop moves the rectangle without changing its height, so SetBottom has to come after it to
    // shorten it. With a list from y 100 to 399 and a header ending at 124, the top becomes 125
    // with the height still 300, then the bottom set back to 399 gives 275. The bottom is read
    // again from the list because that of r has moved.
    r.SetTop(bas);
    r.SetBottom(m_liste->GetScreenRect().GetBottom());
  }
  return r;
}

// ---- commands -----------------------------------------------------------------------------

bool CRivaxDlg::ConcoursSelectionne(CConcours& c) const {
  const int32_t ligne = m_liste->LigneSelectionnee();
  if (ligne < 0) return false;
  const CCleConcours cle = CleDeListe(m_liste->CleDeLigne(ligne));
  // A row can outlive its contest, so the base is asked before the contest is read. On any false
  // return c is left as the caller gave it.
  if (!g_pConcList->ExistsConcours(cle)) return false;
  c = g_pConcList->GetConcoursCle(cle);
  return true;
}

// The commands work on the copy that ConcoursSelectionne filled in, so a change exists nowhere
// else until this call. The base is written first, then the row and the detail panel are
// refreshed.
void CRivaxDlg::ConcoursModifie(const CConcours& c) {
  g_pConcList->UpdateConcours(c);
  m_liste->MiseAJourLigne(c, true);
  m_pDetail->OnItemchangedListe();
}

// Tries the tool commands, then the dynamic numbers, then the fixed ones below. True means that
// the number is known, not that something was done: a command that needs a contest returns true
// without one, so that the event goes no further. False is kept for unknown numbers.
bool CRivaxDlg::ExecuterCommande(int commande) {
  if (ExecuterCommandeOutil(commande)) return true;
  if (ExecuterCommandeDynamique(commande)) return true;
  CConcours c;
  switch (commande) {
    case IDM_NOUVEAU_CONCOURS: m_pDetail->OnNouveauConcours(); return true;
    case IDM_MODIFIER_CONCOURS:
    case IDM_MODIFIER_CES_CONCOURS: m_pDetail->OnModifierConcours(); return true;
    case IDM_DETRUIRE_CONCOURS: m_pDetail->OnDetruireConcours(); return true;
    case IDM_MARQUER_FAIT: m_pDetail->OnMarquerFait(); return true;
    case IDM_MARQUER_IGNORE: m_pDetail->OnMarquerIgnore(); return true;
    case IDM_MARQUER_PRIORITAIRE: m_pDetail->OnMarquerPrioritaire(); return true;
    case IDM_AGRANDIR_LOTS: m_pDetail->OnAgrandirZoneLots(); return true;
    case IDM_AGRANDIR_REPONSES: m_pDetail->OnAgrandirZoneReponses(); return true;
    case IDM_TAILLES_PAR_DEFAUT: m_pDetail->OnTailleZonesDefaut(); return true;
    case IDM_TRI_INTELLIGENT: m_liste->OnTriIntelligent(); return true;
    case IDM_ARCHIVER_CES_CONCOURS: OnArchiverConcours(); return true;
    case IDM_RESTAURER_LA_BASE: OnRestaurerBase(); return true;
    case IDM_FTP_EXPORTER_BASE: OnExporterBaseFTP(); return true;
    case IDM_FTP_IMPORTER_BASE: OnImporterBaseFTP(); return true;
    case IDM_FTP_EXPORTER_ARCHIVE: OnExporterArchiveFTP(); return true;
    case IDM_FTP_IMPORTER_ARCHIVE: OnImporterArchiveFTP(); return true;
    case IDM_CHERCHER_TOUT:
    case IDM_CHERCHER_A_FAIRE:
    case IDM_CHERCHER_OUVERTS:
    case IDM_CHERCHER_TERMINES:
    case IDM_CHERCHER_AFFICHES:
    case IDM_CHERCHER_ARCHIVES:
    case IDM_CHERCHER_UN_AN: m_filtres->Chercher(commande); return true;
    case IDM_RECHERCHE_AVANCEE: m_filtres->OnRechercheAvancee(); return true;
    case IDM_FILTRES_PERSO: m_filtres->OnFiltresPersonnels(); return true;
    case IDM_VOIR_CONCOURS_SITE:
    case IDM_VOIR_A_FAIRE_SITE:
      if (ConcoursSelectionne(c)) m_filtres->FiltrerMemeSite(c, commande == IDM_VOIR_A_FAIRE_SITE);
      return true;
    case IDM_VOIR_DOUBLONS:
      if (ConcoursSelectionne(c)) m_filtres->FiltrerDoublons(c);
      return true;
    case IDM_EXPORTER_EXCEL: OnExporterExcel(); return true;
    case IDM_EXPORTER_XML: OnExporterXML(); return true;
    case IDM_IMPRIMER: OnImprimer(); return true;
    case IDM_IMPORT_TIRELUNE: OnImportTirelune(); return true;
    case IDM_IMPORT_M6: OnImportSource(1); return true;
    case IDM_IMPORT_XML: OnImportSource(0); return true;
    case IDM_IMPORT_CSV: OnImportSource(4); return true;
    case IDM_REIMPORTER_CONCOURS: OnReimporterConcours(); return true;
    case IDM_ACTIVER_ALARME: ActiverAlarme(*this); return true;
    case IDM_BLOC_NOTES: {
      CBlocNotesDlg blocNotes(*g_pConcList, this);
      blocNotes.ShowModal();
      return true;
    }
    case IDM_CHRONOMETRE:
      // A floating window of its own; each command opens another one.
      (new CChronoDlg())->Show();
      return true;
    case IDM_COPIE_ECRAN: LancerCopieEcran(this); return true;
    case IDM_OUVRIR_CONCOURS:
    case IDM_LANCER_CONCOURS: OnLancerConcours(); return true;
    case IDM_NOUVEAU_LOT: NouveauLotDuConcours(*this); return true;
    case IDM_IMPORTER_COMMENTAIRES: OnImporterCommentaires(); return true;
    case IDM_IMPORTER_COMMENTAIRE: OnImporterCommentaire(); return true;
    default:
      return false;
  }
}

bool CRivaxDlg::ExecuterCommandeDynamique(int commande) {
  // The decoder splits the number into an action and up to two indexes. Aucune sends the number on
  // to the fixed commands of ExecuterCommande.
  const CommandeDynamique d = DecoderCommandeDynamique(commande);
  const CDetailConcours& detail = m_pDetail->Modele();
  CConcours c;
  switch (d.action) {
    case ActionDynamique::Aucune:
      return false;
    case ActionDynamique::Colonne:
    case ActionDynamique::ColonnesParDefaut:
      // The list gets the undecoded number here, and the tabs do below, since they interpret it
      // themselves; sorting is given the decoded column instead.
      m_liste->OnCommandeEntete(commande);
      return true;
    case ActionDynamique::TrierColonne:
      m_liste->OnColumnclickListe(d.index);
      return true;
    case ActionDynamique::AjouterVue:
    case ActionDynamique::SupprimerVue:
    case ActionDynamique::RenommerVue:
      m_onglets->OnCommandeVue(commande);
      return true;
    case ActionDynamique::QuickbarPrendre:
      if (ConcoursSelectionne(c)) PrendreDansQuickbar(g_config.m_quickbar, d.index, c);
      return true;
    case ActionDynamique::LibresJoue:
    case ActionDynamique::LibresDesactive:
      if (ConcoursSelectionne(c)) {
        MarquerLibres(c, g_pConcList->GetLogins(), d.action == ActionDynamique::LibresJoue);
        ConcoursModifie(c);
      }
      return true;
    case ActionDynamique::EtatLogin:
      // The contest is saved and the display refreshed only if the change was accepted; a false
      // result leaves the base as it was.
      if (ConcoursSelectionne(c) && ChangerEtatLogin(c, d.index, d.sousIndex)) ConcoursModifie(c);
      return true;
    // Copies of empty texts are not made.
    case ActionDynamique::CopierReglement:
      if (!detail.m_strRegl.empty()) CopierDansPressePapiers(detail.m_strRegl);
      return true;
    case ActionDynamique::CopierSite:
      if (!detail.m_strSite.empty()) CopierDansPressePapiers(detail.m_strSite);
      return true;
    case ActionDynamique::CopierReference:
      if (!detail.m_strRef.empty()) CopierDansPressePapiers(detail.m_strRef);
      return true;
    case ActionDynamique::PageOptions:
      // The page has to be set before OnOptions, which receives no argument.
      m_nOngletOptions = d.index;
      OnOptions();
      return true;
    case ActionDynamique::QuickbarLancer:
      LancerSlotQuickbar(d.index);
      return true;
    case ActionDynamique::ExporterLogins:
      ExporterListeLogins();
      return true;
    case ActionDynamique::InfoLogin: {
      // The table comes from the last build of the logins menu. A number missing from it, or one
      // with an empty text, leaves the clipboard alone.
      const auto it = m_textesInfosLogins.find(commande);
      if (it != m_textesInfosLogins.end() && !it->second.empty()) CopierDansPressePapiers(it->second);
      return true;
    }
    case ActionDynamique::AccederReglement:
      if (!detail.m_strRegl.empty()) OuvrirAdresse(detail.m_strRegl, this);
      return true;
    case ActionDynamique::VoirSurSource:
      OuvrirSurSource();
      return true;
    case ActionDynamique::BasculerLancement:
      BasculerLancement();
      return true;
    case ActionDynamique::UrlNommee:
      OuvrirUrlNommee(d.index);
      return true;
    case ActionDynamique::CookiesFlash:
      CAnticookies(this).CookiesFlash(true);
      return true;
    case ActionDynamique::CookiesClassiques:
      CAnticookies(this).CookiesClassiques(rivax::ProcessLauncher());
      return true;
    case ActionDynamique::FichiersTemporaires:
      CAnticookies(this).FichiersTemporaires(true);
      return true;
    // Run by the tool commands, which come first.
    case ActionDynamique::ExporterNotesSites:
    case ActionDynamique::ImporterNotesSites:
      return false;
  }
  return false;
}

// ---- launching, addresses and identity data ---------------------------------------------------

bool g_bLancement = true;

void CRivaxDlg::BasculerLancement() {
  // The flag is changed before it is shown, and the launch menu reads it again when it is next
  // built.
  g_bLancement = !g_bLancement;
  AfficherEtatLancement(g_bLancement);
}

void CRivaxDlg::AfficherEtatLancement(bool actif) { m_pDetail->AfficherEtatLancement(actif); }

void CRivaxDlg::LancerSlotQuickbar(int n) {
  // The range is checked while n is still signed: converted first, -1 would become a huge index.
  if (n < 0 || n >= static_cast<int>(g_config.m_quickbar.size())) return;
  const QuickbarSlot& slot = g_config.m_quickbar[static_cast<size_t>(n)];
  switch (LancementDuSlot(slot)) {
    case LancementSlot::OuvrirAdresse:
      if (CHyperLink::OpenUrl(slot.m_url) <= 32)
        MessageRivax("Le site sp\xE9" "cifi\xE9 n'est pas accessible actuellement", wxOK | wxICON_INFORMATION, this,
                     GetTitre());
      return;
    case LancementSlot::OuvrirConcours:
      OuvrirConcours(slot.m_source, slot.m_idconc, slot.m_withtips);
      return;
    case LancementSlot::DemanderAdresse: {
      CSourceViewerDlg prompt("Associer une URL \xE0 ce raccourci", true, this);
      // Cancelling leaves the slot as it was. The slot is reached through the configuration again
      // because the reference above is const.
      if (prompt.ShowModal() == wxID_OK)
        DefinirAdresseSlot(g_config.m_quickbar[static_cast<size_t>(n)], prompt.m_strNom, prompt.m_strUrl);
      return;
    }
  }
}

void CRivaxDlg::OuvrirSurSource() {
  const CDetailConcours& detail = m_pDetail->Modele();
  const std::string adresse = AdresseSurSource(detail.m_cleAffichee.m_source, detail.m_cleAffichee.m_ident);
  // A source that gives no address ends the command without a message.
  if (adresse.empty()) return;
  const int navigateur = g_config.m_defaultBrowser;
  // Index 0 stands for no particular browser, and an index outside the table is treated alike.
  // With four entries, 1 to 3 choose a browser, while -1, 0 and 4 go through the ordinary opening.
  if (navigateur <= 0 || navigateur >= static_cast<int>(g_config.m_browser.size())) {
    OuvrirAdresse(adresse, this);
    return;
  }
  // The browser chosen in the options, given the address as its one argument.
  const std::string& nom = g_config.m_browser[static_cast<size_t>(navigateur)];
  std::string erreur;
  // The tests run from left to right, so nothing is started with an empty name or an address that
  // may not be opened. The configured texts are in Windows-1252 and are converted to UTF-8 for the
  // launcher.
  if (nom.empty() || !AdresseOuvrable(adresse) ||
      !rivax::ProcessLauncher().Launch({rivax::Cp1252ToUtf8(nom), rivax::Cp1252ToUtf8(adresse)}, &erreur)) {
    // The cause is empty in the log when one of the first two tests failed, since Launch was not
    // called.
    g_config.Log(13, "navigateur %s : %s", nom.c_str(), erreur.c_str());
    MessageRivax("Le browser configur\xE9 pour ce site n'est pas correct :\n" + nom, wxOK | wxICON_EXCLAMATION, this,
                 GetTitre());
  }
}

void CRivaxDlg::OuvrirUrlNommee(int n) {
  if (n < 0 || n >= static_cast<int>(g_config.m_dynUrls.size())) return;
  CConcours c;
  if (!ConcoursSelectionne(c)) return;
  const std::string adresse = AdresseUrlNommee(g_config.m_dynUrls[static_cast<size_t>(n)].m_url, c,
                                               static_cast<int64_t>(std::time(nullptr)));
  // The check is made on the finished address, not on the configured model, because the contest's
  // data has gone into it by then.
  if (!AdresseOuvrable(adresse)) {
    g_config.Log(13, "adresse nomm\xE9" "e refus\xE9" "e : %s", adresse.c_str());
    MessageRivax("Cette adresse ne peut pas \xEAtre ouverte (seules les adresses http et https le peuvent) :\n" +
                     adresse,
                 wxOK | wxICON_EXCLAMATION, this, GetTitre());
    return;
  }
  OuvrirAdresse(adresse, this);
}

void CRivaxDlg::ExporterListeLogins() {
  // The list holds every identity's personal data: it goes to a file only the user can
  // read, in the program's private folder, removed when the program ends.
  const std::string chemin =
      rivax::EcrireFichierPrive("Rivax impression pseudos.txt", TexteListeLogins(g_pConcList->GetLogins()));
  // An empty path is the sign that the file could not be written. This failure and that of the
  // opening below go to the log without a message box.
  if (chemin.empty()) {
    g_config.Log(13, "liste des logins : fichier temporaire impossible \xE0 cr\xE9" "er");
    return;
  }
  std::string erreur;
  if (!rivax::ProcessLauncher().OpenWithDesktop(chemin, &erreur))
    g_config.Log(13, "liste des logins : ouverture impossible (%s)", erreur.c_str());
}
