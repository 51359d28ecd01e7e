/*
 * Turns what the user picks in the filter combos, the search edit and the buttons into the state
 * of m_filtre, then refills the list, which asks that filter about its contests. The usual path
 * runs from a handler to Chercher, which reads the controls, sets the scope through
 * AppliquerPortee (adding the archive to the base when needed) and calls RemplirListe. Controls
 * and members mirror one another through LireControles and EcrireControles, so a member set by
 * code must be written to its control before a handler reads it back.
 */
#include "mainwindow/ControleurFiltre.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/FiltresEvoluesModele.h"
#include "mainwindow/ListeConcours.h"
#include "platform/Jours.h"
#include "ui/LignesSeparatrices.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

const char* const kNomArchive = "ArcRivax.DB";

namespace {

// The archive's last year: contests whose end shows 365 days or less before today.
constexpr int64_t kJoursUnAn = 365;
const char* const kTexteDoublons = "(doublons potentiels)";

}  // namespace

// The archive is read into a list of its own, so a failed read leaves the base untouched and gives
// -1. Otherwise the result is the number of contests in the archive, including those the one-year
// limit leaves out.
int32_t AjouterArchive(CConcList& base, const std::string& dossier, bool unAnSeulement, int64_t maintenant) {
  CConcList archive;
  bool lue = false;
  // An exception while reading counts as an archive that can't be read.
  try {
    lue = archive.Read(dossier, kNomArchive, false);
  } catch (...) {
    lue = false;
  }
  if (!lue) return -1;
  const int32_t n = archive.GetNbConcours();
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  for (int32_t i = 0; i < n; ++i) {
    CConcours* c = archive.GetPtrConcoursModif(i);
    if (!c) continue;
    // A contest that ended 365 days ago is kept and one of 366 days is left out. An end still to
    // come gives a negative difference and is kept.
    if (unAnSeulement && aujourdhui - rivax::JourAffiche(c->m_fin) > kJoursUnAn) continue;
    // The mark is set before the move, which hands the contest's contents over to the base.
    c->m_bSupprime = true;
    base.AddConcours(std::move(*c), false);
  }
  return n;
}

// The handlers and the functions given to the list capture this, so the controller must stay at
// its address while they can be called. The list may be null; the combos and buttons are used
// without a test.
CControleurFiltre::CControleurFiltre(wxChoice* filtre, wxChoice* filtreLogin, wxTextCtrl* texte, wxButton* rechercher,
                                     wxButton* hop, CListeConcours* liste)
    : m_combo(filtre), m_comboLogin(filtreLogin), m_texte(texte), m_rechercher(rechercher), m_hop(hop), m_liste(liste) {
  LireOptions();
  m_combo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeFiltre(); });
  // The lines between the groups of filters are passed over by the arrow keys and the open
  // list; one chosen all the same is this window's rule (OnSelchangeFiltre).
  rivax::SeparateursInchoisissables(m_combo, false);
  m_comboLogin->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeFiltreSpecial(); });
  m_hop->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHop(); });
  // Enter in the search edit runs the search at once (the edit is made with
  // wxTE_PROCESS_ENTER), rather than through the default button.
  m_texte->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) {
    // While the button is hidden no search is on offer, so Enter is passed on to the toolkit.
    if (m_hop->IsShown()) OnHop();
    else e.Skip();
  });
  m_rechercher->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRechercher(); });
  if (m_liste) {
    // The list calls this to decide whether a contest is shown, so a change in m_filtre is seen at
    // the next refill without setting the function again.
    m_liste->SetFiltre(
        [this](int32_t statut, const CConcours& c, int64_t jours) { return m_filtre.AfficherConcours(statut, c, jours); });
    m_liste->Modele().SetAvantRemplissage([this] { m_filtre.AvantRemplissage(); });
    // A view chooses its filter entry here; the scope starts again from the whole base.
    m_liste->m_choisirFiltre = [this](int32_t position) {
      m_filtre.m_portee = RECH_BASE;
      ChoisirFiltre(position);
    };
    m_liste->m_nbEntreesFiltre = [this] { return static_cast<int32_t>(m_combo->GetCount()); };
    // The controls are read first, so the list gets the filter now chosen rather than the one of
    // the last search.
    m_liste->m_lireFiltre = [this] {
      LireControles();
      return m_filtre.m_nFiltre;
    };
  }
  // The texts the search reads are prepared in idle time, a few milliseconds at a time,
  // so that the first search does not wait for them.
  m_combo->Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    e.Skip();
    // False means texts remain to prepare: another idle event is asked for, otherwise the work
    // would wait for the next user event.
    if (!m_filtre.PreparerEnAttente(std::chrono::milliseconds(4))) e.RequestMore();
  });
  // Until a filter is chosen, the search controls stay hidden.
  m_comboLogin->Hide();
  m_texte->Hide();
  m_hop->Hide();
}

// The list's functions hold a pointer to this object, so they are emptied before it goes; the list
// may still be alive.
CControleurFiltre::~CControleurFiltre() {
  if (m_liste) {
    m_liste->SetFiltre(nullptr);
    m_liste->Modele().SetAvantRemplissage(nullptr);
    m_liste->m_choisirFiltre = nullptr;
    m_liste->m_nbEntreesFiltre = nullptr;
    m_liste->m_lireFiltre = nullptr;
  }
}

// The options are copied, so after a change of g_config this must run again for the filter to
// follow.
void CControleurFiltre::LireOptions() {
  COptionsFiltre& o = m_filtre.m_options;
  o.m_rechSsAccent = g_config.m_rechSsAccent;
  o.m_pasAffDebutFutur = g_config.m_pasAffDebutFutur;
  o.m_offsetDLP = g_config.m_offsetDLP;
  o.m_doublonSensib = g_config.m_doublonSensib;
  o.m_rechDefaut = g_config.m_rechDefaut;
}

// ---- controls and members ------------------------------------------------------------

void CControleurFiltre::LireControles() {
  const int sel = m_combo->GetSelection();
  // With nothing selected the filter number is kept. The advanced search relies on this: it has no
  // entry in the combo, and its number lives in the member alone.
  if (sel != wxNOT_FOUND) m_filtre.m_nFiltre = sel;
  m_filtre.m_texteRecherche = FromWx(m_texte->GetValue());
  const int login = m_comboLogin->GetSelection();
  // The client data is the identity's id itself stored in the pointer's value, not an address, so
  // there is nothing to free or follow. No selection gives -1.
  m_filtre.m_idLoginFiltre =
      login == wxNOT_FOUND ? -1
                           : static_cast<int32_t>(reinterpret_cast<intptr_t>(m_comboLogin->GetClientData(
                                 static_cast<unsigned>(login))));
}

void CControleurFiltre::EcrireControles() {
  const int n = m_filtre.m_nFiltre;
  // A position outside the entries shows as no selection, while the member keeps its value.
  m_combo->SetSelection(n >= 0 && n < static_cast<int>(m_combo->GetCount()) ? n : wxNOT_FOUND);
  // ChangeValue sends no text event, and an equal text is not written again, which would move the
  // caret.
  if (FromWx(m_texte->GetValue()) != m_filtre.m_texteRecherche) m_texte->ChangeValue(ToWx(m_filtre.m_texteRecherche));
}

// The old positions are taken before the entries are rebuilt, since they are compared with the
// choice afterwards. If the search entry moves from 12 to 13, a choice of 12 becomes 13 instead of
// landing on whatever now stands at 12.
int32_t CControleurFiltre::RemplirComboFiltres() {
  const int32_t ancienneRecherche = m_filtre.PositionRecherche();
  const int32_t ancienIdentite = m_filtre.PositionIdentite();
  const std::vector<std::string> entrees = m_filtre.EntreesCombo(g_config.m_filtres);
  m_combo->Freeze();
  m_combo->Clear();
  for (const std::string& e : entrees) m_combo->Append(ToWx(e));
  m_combo->Thaw();
  // The search and identity entries keep being chosen when personal entries come or go.
  if (m_filtre.m_nFiltre == ancienneRecherche)
    m_filtre.m_nFiltre = m_filtre.PositionRecherche();
  else if (m_filtre.m_nFiltre == ancienIdentite)
    m_filtre.m_nFiltre = m_filtre.PositionIdentite();
  EcrireControles();
  return m_filtre.NbEntrees();
}

void CControleurFiltre::RemplirComboLogins() {
  // The identity chosen stays chosen when it is still there (the options may refill).
  const int choisi = m_comboLogin->GetSelection();
  // The id is saved before Clear, which drops the entries with their data. The position can't
  // serve, as identities may have been added or removed before it.
  const intptr_t idChoisi =
      choisi == wxNOT_FOUND ? -1 : reinterpret_cast<intptr_t>(m_comboLogin->GetClientData(static_cast<unsigned>(choisi)));
  m_comboLogin->Clear();
  if (!g_pConcList) return;
  for (const auto& [id, login] : g_pConcList->GetLogins()) {
    const int n = m_comboLogin->Append(ToWx(login.m_login), reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    if (idChoisi >= 0 && static_cast<intptr_t>(id) == idChoisi) m_comboLogin->SetSelection(n);
  }
}

// Setting a combo's selection from code sends no event, so the handler is called by hand. It reads
// the combo again, hence the write before it.
void CControleurFiltre::ChoisirFiltre(int32_t position) {
  m_filtre.m_nFiltre = position;
  EcrireControles();
  OnSelchangeFiltre();
}

void CControleurFiltre::RemplirListe() {
  if (!m_liste) return;
  // The model learns the filter, the number of entries and the scope before the refill that uses
  // them.
  m_liste->Modele().SetInfosFiltre(m_filtre.m_nFiltre, static_cast<int32_t>(m_combo->GetCount()), m_filtre.m_portee);
  m_liste->RemplirListe();
}

std::string CControleurFiltre::DossierArchive() const {
  // A folder set in m_dossierArchive wins over the backup folder of the options.
  return m_dossierArchive.empty() ? g_config.m_repSvg : m_dossierArchive;
}

// ---- handlers ------------------------------------------------------------------------

void CControleurFiltre::OnSelchangeFiltre() {
  // Changes the controls on show to suit the filter chosen. The search and identity entries return
  // without a refill, as they still wait for a text or an identity; the other filters run at once.
  LireControles();
  m_filtre.m_sitesVus.clear();
  const int sel = m_combo->GetSelection();
  const std::string texte = sel == wxNOT_FOUND ? std::string() : FromWx(m_combo->GetString(static_cast<unsigned>(sel)));
  // A separator is recognised by its text, since its position shifts with the entries. The choice
  // falls back to FILTRE_A_FAIRE and the list is not refilled.
  if (texte == kTexteSeparateurFiltres) {
    m_filtre.m_nFiltre = FILTRE_A_FAIRE;
    m_combo->SetSelection(FILTRE_A_FAIRE);
    return;
  }
  // Cleared before the branches, so the search and identity entries don't keep the personal filter
  // chosen earlier.
  m_filtre.m_filtrePerso = nullptr;
  wxWindow* parent = m_combo->GetParent();
  if (m_filtre.m_nFiltre == m_filtre.PositionRecherche()) {
    m_rechercher->Hide();
    m_comboLogin->Hide();
    m_texte->Show();
    m_hop->Show();
    m_texte->Refresh();
    m_hop->Refresh();
    m_texte->SetFocus();
    // Enter in the edit runs the search.
    m_hop->SetDefault();
    if (parent) parent->Layout();
    return;
  }
  if (m_filtre.m_nFiltre == m_filtre.PositionIdentite()) {
    m_rechercher->Hide();
    m_comboLogin->Show();
    m_comboLogin->Refresh();
    m_texte->Hide();
    m_hop->Hide();
    m_comboLogin->SetFocus();
    if (parent) parent->Layout();
    return;
  }
  m_rechercher->Show();
  m_comboLogin->Hide();
  m_texte->Hide();
  m_hop->Hide();
  // Member and edit are emptied together, otherwise the next LireControles would bring the old
  // search text back.
  m_filtre.m_texteRecherche.clear();
  m_texte->ChangeValue({});
  if (parent) parent->Layout();
  if (m_filtre.EstPositionPerso(m_filtre.m_nFiltre)) {
    if (const CFiltre* f = CFiltreConcours::FiltrePerso(g_config.m_filtres, m_filtre.m_nFiltre)) {
      // The filter points to a copy held here, because elements of g_config.m_filtres move or
      // vanish when the vector grows or is replaced.
      m_copiePerso = *f;
      m_filtre.m_filtrePerso = &m_copiePerso;
    }
  }
  // A personal filter that includes the archive goes there directly, whatever the default search
  // option says.
  if (m_filtre.m_filtrePerso && m_filtre.m_filtrePerso->m_archive)
    Chercher(ID_CHERCHER_BASE_ARCHIVES);
  else
    OnHop();
}

void CControleurFiltre::OnSelchangeFiltreSpecial() {
  g_config.Log(20, "mise \xE0 jour liste suite \xE0 changement filtre");
  LireControles();
  // The refill goes straight to the list and not through Chercher, so the scope in force is kept.
  RemplirListe();
  if (m_liste) m_liste->SetFocus();
}

void CControleurFiltre::OnHop() {
  g_config.Log(4, "recherche / filtre");
  LireControles();
  // A search with no text has nothing to look for and opens the advanced search instead. Code that
  // calls this after choosing the search entry must put some text in the edit first.
  if (m_filtre.m_texteRecherche.empty() && m_filtre.RechercheChoisie()) {
    OnRechercheAvancee();
    return;
  }
  Chercher(m_filtre.m_options.m_rechDefaut == 0 ? ID_CHERCHER_TOUTE_LA_BASE : ID_CHERCHER_BASE_ARCHIVES);
}

void CControleurFiltre::OnRechercher() {
  LireControles();
  m_filtre.m_nFiltre = m_filtre.PositionRecherche();
  EcrireControles();
  OnSelchangeFiltre();
}

// Switches between a filter and the search. From filter 3, the first call stores 3 and shows the
// search; the second selects 3 again and resets the store to 0, which means nothing stored. The
// advanced search is not stored because the combo has no entry to go back to.
void CControleurFiltre::BasculerRecherche() {
  m_filtre.m_doublonRef = nullptr;
  m_filtre.m_filtreSite.clear();
  if (m_filtre.m_filtreMemorise != 0) {
    m_combo->SetSelection(m_filtre.m_filtreMemorise);
    m_filtre.m_filtreMemorise = 0;
    OnSelchangeFiltre();
    return;
  }
  LireControles();
  m_filtre.m_filtreMemorise = m_filtre.m_nFiltre == FILTRE_RECHERCHE_AVANCEE ? 0 : m_filtre.m_nFiltre;
  OnRechercher();
}

void CControleurFiltre::Chercher(int commande) {
  const char* mot = "base";
  switch (commande) {
    case ID_CHERCHER_OUVERTS: mot = "open"; break;
    case ID_CHERCHER_A_FAIRE: mot = "todo"; break;
    case ID_CHERCHER_TERMINES: mot = "close"; break;
    case ID_CHERCHER_AFFICHES: mot = "affich\xE9s"; break;
    case ID_CHERCHER_BASE_ARCHIVES: mot = "archives"; break;
    case ID_CHERCHER_FAITS_1AN: mot = "faits 1 an"; break;
    default: commande = ID_CHERCHER_TOUTE_LA_BASE; break;
  }
  g_config.Log(4, "recherche / filtre %s", mot);
  // For these three commands an advanced search keeps its members as they are: reading the
  // controls would replace its text and identity with those on screen.
  const bool garderMembres = m_filtre.m_nFiltre == FILTRE_RECHERCHE_AVANCEE &&
                             (commande == ID_CHERCHER_TOUTE_LA_BASE || commande == ID_CHERCHER_BASE_ARCHIVES ||
                              commande == ID_CHERCHER_FAITS_1AN);
  if (!garderMembres) LireControles();
  // The scope comes before the refill, because it may add the archive's contests to the base or
  // record the keys now displayed.
  AppliquerPortee(commande);
  RemplirListe();
  // The same-site and duplicate modes last for one refill.
  m_filtre.m_filtreSite.clear();
  m_filtre.m_doublonRef = nullptr;
  if (m_liste) m_liste->SetFocus();
  g_config.Log(4, "FIN recherche / filtre %s", mot);
}

// Turns a command into the scope the filter tests, and gathers what that scope needs.
void CControleurFiltre::AppliquerPortee(int commande) {
  CFiltreConcours& f = m_filtre;
  switch (commande) {
    case ID_CHERCHER_OUVERTS: f.m_portee = RECH_OUVERTS; return;
    case ID_CHERCHER_A_FAIRE: f.m_portee = RECH_A_FAIRE; return;
    case ID_CHERCHER_TERMINES: f.m_portee = RECH_TERMINES; return;
    case ID_CHERCHER_AFFICHES: {
      f.m_portee = RECH_AFFICHES;
      // The keys are taken while the old list is still on screen, so repeated searches among the
      // displayed contests narrow the result step by step.
      f.m_clesAffichees.clear();
      if (m_liste)
        for (uint32_t cle : m_liste->ClesAffichees()) f.m_clesAffichees.insert(cle);
      return;
    }
    case ID_CHERCHER_BASE_ARCHIVES:
    case ID_CHERCHER_FAITS_1AN: {
      const bool unAn = commande == ID_CHERCHER_FAITS_1AN;
      // Only a filter that can show archive copies needs the archive: the built-in and
      // identity filters, and personal filters without the archive, refuse them all.
      const bool utile = f.RechercheChoisie() || (f.m_filtrePerso && f.m_filtrePerso->m_archive);
      if (utile && g_pConcList) {
        AfficherFenetreAttente(wxGetTopLevelParent(m_combo));
        SetTexteFenetreAttente("  Chargement de l'archive ...");
        const std::string dossier = DossierArchive();
        const int32_t n = AjouterArchive(*g_pConcList, dossier, unAn, static_cast<int64_t>(std::time(nullptr)));
        // The wait window is closed before the message box below can open.
        FermerFenetreAttente();
        // A missing archive is reported only when the whole archive was asked for. In both cases
        // the scope is still set and the search goes on with what the base holds.
        if (n < 0 && !unAn) {
          g_config.Log(4, "  erreur lecture archive");
          MessageRivax("Impossible de trouver une archive Rivax !\n\nSi vous n'avez jamais archiv\xE9 de concours, "
                       "la fonction\n'recherche en base + archive' vous est inutile, sinon\nveuillez v\xE9rifier que "
                       "ce fichier existe bien :\n\n" +
                           dossier + kNomArchive,
                       wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(m_combo));
        } else if (n >= 0) {
          g_config.Log(4, "  lecture %ld concours en archive", static_cast<long>(n));
        }
      }
      f.m_portee = unAn ? RECH_FAITS_1AN : RECH_ARCHIVES;
      return;
    }
    default:
      // A negative scope is a request for one search: the first whole-base command turns it
      // positive and uses it, and the next one finds it positive and returns to RECH_BASE.
      f.m_portee = f.m_portee < 0 ? -f.m_portee : RECH_BASE;
      return;
  }
}

void CControleurFiltre::OnRechercheAvancee() {
  if (!m_ouvrirRechercheAvancee) {
    g_config.Log(4, "recherche avanc\xE9" "e : %s", "fen\xEAtre non disponible");
    return;
  }
  // The dialog edits a copy, so a cancelled search leaves the last criteria intact.
  CFiltre recherche = m_filtre.m_filtreRecherche;
  bool ajouter = false;
  if (!m_ouvrirRechercheAvancee(recherche, ajouter)) return;
  g_config.Log(4, "recherche avanc\xE9" "e");
  m_filtre.m_filtreRecherche = recherche;
  m_filtre.m_filtrePerso = &m_filtre.m_filtreRecherche;
  m_filtre.m_nFiltre = FILTRE_RECHERCHE_AVANCEE;
  // Clearing the selection keeps LireControles from replacing the advanced search's number with a
  // combo position.
  m_combo->SetSelection(wxNOT_FOUND);
  Chercher(recherche.m_archive ? ID_CHERCHER_BASE_ARCHIVES : ID_CHERCHER_TOUTE_LA_BASE);
  if (ajouter) {
    CFiltre copie = recherche;
    // The name is built from the list before the filter joins it: with 4 filters stored, the
    // number passed is 5.
    copie.m_nom = NomNouveauFiltre(g_config.m_filtres, g_config.m_filtres.size() + 1);
    g_config.m_filtres.push_back(copie);
    RemplirComboFiltres();
  }
  if (m_liste) m_liste->SetFocus();
  // The pointer serves the search above only; the criteria stay in m_filtreRecherche for the next
  // opening.
  m_filtre.m_filtrePerso = nullptr;
  g_config.Log(4, "FIN recherche avanc\xE9" "e");
}

void CControleurFiltre::OnFiltresPersonnels() {
  if (!m_ouvrirFiltresPersonnels) return;
  // The dialog works on a copy, and the stored filters are replaced only when it is accepted. The
  // combo is then rebuilt, since its entries come from them.
  std::vector<CFiltre> filtres = g_config.m_filtres;
  if (!m_ouvrirFiltresPersonnels(filtres)) return;
  g_config.m_filtres = std::move(filtres);
  RemplirComboFiltres();
}

void CControleurFiltre::FiltrerMemeSite(const CConcours& c, bool aFaire) {
  LireControles();
  m_filtre.m_nFiltre = m_filtre.PositionRecherche();
  // The site is prepared with the same accent option as the filter, so that both sides of the
  // comparison have the same form.
  m_filtre.m_filtreSite = PreparerRecherche(c.m_site, m_filtre.m_options.m_rechSsAccent);
  m_filtre.m_doublonRef = nullptr;
  // This text fills the edit so that OnHop, which reads it back, finds a search to run and doesn't
  // open the advanced one.
  m_filtre.m_texteRecherche = kTexteMemeSite;
  // A negative scope is taken by the next whole-base search only.
  if (aFaire) m_filtre.m_portee = -RECH_A_FAIRE;
  EcrireControles();
  // This call only brings up the search controls, as the search entry returns without a refill;
  // OnHop then does the search.
  OnSelchangeFiltre();
  OnHop();
  m_filtre.m_filtreSite.clear();
  // The refill changes the rows, so the starting contest is found again by its key.
  if (m_liste) m_liste->SelectionnerConcours(CleListe(c.m_source, c.m_ident));
}

void CControleurFiltre::FiltrerDoublons(const CConcours& c) {
  LireControles();
  m_filtre.m_nFiltre = m_filtre.PositionRecherche();
  m_filtre.m_filtreSite.clear();
  // The reference contest is set before OnHop, whose search compares with it. The site filter was
  // emptied above so that the two modes don't combine.
  m_filtre.SetDoublonRef(c);
  m_filtre.m_texteRecherche = kTexteDoublons;
  EcrireControles();
  OnSelchangeFiltre();
  OnHop();
  m_filtre.m_doublonRef = nullptr;
  if (m_liste) m_liste->SelectionnerConcours(CleListe(c.m_source, c.m_ident));
}
