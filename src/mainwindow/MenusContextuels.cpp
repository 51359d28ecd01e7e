/*
 * Builds the main window's context menus as plain data: each builder returns a ModeleMenu, or
 * extends one, from the state passed to it, and nothing here displays a menu or runs a command.
 * MenusSousLePoint turns a point into the kinds of menu that apply there, and the other public
 * functions each fill one menu or part of one. Fixed entries carry an IDM_ number, while entries
 * that depend on an index or a login take theirs from IdCommandeDynamique, where a negative result
 * means that no number is available. The only data kept between calls is constant, so the builders
 * can be called in any order.
 */
#include "mainwindow/MenusContextuels.h"

#include <algorithm>
#include <utility>

#include "app/Vocabulaire.h"
#include "mainwindow/CommandesDynamiques.h"
#include "ui/MenuEditModel.h"

// These titles are also lookup keys: MenuListe creates two of its submenus with them and later
// finds those again by text in GriserSousMenu. Use the constant in both places, or the submenu
// silently stays enabled.
const char* const kSousMenuAvancement = "Avancement du concours";
const char* const kSousMenuQuickbar = "Ajouter ce concours \xE0 la quickbar";
const char* const kSousMenuTrierPar = "Trier par";
const char* const kSousMenuColonnes = "Colonnes";

namespace {

using E = ElementMenu;

// A menu whose first item is the default one.
ModeleMenu PremierParDefaut(ModeleMenu menu) {
  // An empty menu comes back unchanged, which MenuOptions relies on when it has no page to list.
  if (!menu.empty()) menu.front().parDefaut = true;
  return menu;
}

// An id that the menu does not hold is ignored, so callers can pass a fixed list of ids.
void Griser(ModeleMenu& menu, int id) {
  if (ElementMenu* e = TrouverCommande(menu, id)) e->actif = false;
}

// Submenus are matched by their text. Only the top level of `menu` is searched, and the entries
// inside the submenu keep their own state.
void GriserSousMenu(ModeleMenu& menu, const std::string& texte) {
  for (ElementMenu& e : menu) {
    if (e.EstSousMenu() && e.texte == texte) e.actif = false;
  }
}

// Inserts `e` before the first item whose key sorts after `cle` (a stable alphabetical
// insertion, in byte order).
void InsererParOrdre(std::vector<std::pair<std::string, ElementMenu>>& items, std::string cle, ElementMenu e) {
  // upper_bound lands after equal keys, so two entries with the same key keep their order of
  // arrival: adding "b" to {a, b, c} puts it at index 2. The search must come before the
  // insertion, which moves `cle` away.
  auto pos = std::upper_bound(items.begin(), items.end(), cle,
                              [](const std::string& c, const auto& item) { return c < item.first; });
  items.insert(pos, {std::move(cle), std::move(e)});
}

// Strips the sort keys once the order is settled. The entries are moved out, so the caller's list
// must not be used afterwards.
ModeleMenu SansCles(std::vector<std::pair<std::string, ElementMenu>>&& items) {
  ModeleMenu menu;
  for (auto& [cle, e] : items) menu.push_back(std::move(e));
  return menu;
}

}  // namespace

// ---- zones ---------------------------------------------------------------------------

std::vector<MenuContextuel> MenusSousLePoint(const EtatZones& z, int x, int y) {
  // The zones are tested independently, so the result can hold several menus, in the order of the
  // tests below, or none. A zone without a rectangle never matches.
  std::vector<MenuContextuel> menus;
  auto dans = [&](const std::optional<RectangleEcran>& r) { return r && r->Contient(x, y); };

  // The reference where it shows, and the strip below the backup button.
  bool reference = dans(z.titreReference);
  // The strip runs from the left edge of the backup button to the left edge of the icon, 15 pixels
  // high. With the button at x=10 and its bottom at 120, and the icon at x=200, it covers 190 by
  // 15 pixels from (10, 120). An icon to the left of the button gives a negative width, which is
  // rejected.
  if (z.boutonSvg && z.iconeIp) {
    const RectangleEcran bande{z.boutonSvg->x, z.boutonSvg->Bas(), z.iconeIp->x - z.boutonSvg->x, 15};
    reference = reference || (bande.largeur >= 0 && bande.Contient(x, y));
  }
  // Title and strip are merged into one flag so that a point lying in both adds the menu once.
  if (reference) menus.push_back(MenuContextuel::Reference);
  if (dans(z.comboSite)) menus.push_back(MenuContextuel::NomSite);
  if (z.nbSelection == 1 && dans(z.boutonLancer)) menus.push_back(MenuContextuel::Lancement);
  // This menu belongs to the gap between the two edits, not to the edits themselves. If the first
  // ends at y=150 and the second starts at y=156, the gap is 6 pixels high; overlapping edits give
  // a negative height and no menu.
  if (z.editLots && z.editReponses) {
    const RectangleEcran ecart{z.editLots->x, z.editLots->Bas(), z.editLots->largeur,
                               z.editReponses->y - z.editLots->Bas()};
    if (ecart.hauteur >= 0 && ecart.Contient(x, y)) menus.push_back(MenuContextuel::TailleZones);
  }
  if (dans(z.enteteListe)) menus.push_back(MenuContextuel::Entete);
  if (dans(z.ongletsVues)) menus.push_back(MenuContextuel::Onglets);
  if (z.liste) {
    // The header is cut off the top of the list, otherwise a point on it would give both the
    // header menu and the list menu. A list from y=200 to 500 with a header ending at 220 leaves
    // 280 pixels of rows.
    RectangleEcran lignes = *z.liste;
    if (z.enteteListe) {
      lignes.y = z.enteteListe->Bas();
      lignes.hauteur = z.liste->Bas() - lignes.y;
    }
    if (lignes.hauteur >= 0 && lignes.Contient(x, y)) menus.push_back(MenuContextuel::Liste);
  }
  if (dans(z.iconeLogins)) menus.push_back(MenuContextuel::InfosLogins);
  if (dans(z.boutonNotes)) menus.push_back(MenuContextuel::NotesSites);
  if (z.selectionDuSiteMaker && dans(z.boutonCommentaires)) menus.push_back(MenuContextuel::Commentaires);
  if (dans(z.comboFiltre)) menus.push_back(MenuContextuel::Filtres);
  if (z.importerActif && dans(z.boutonImporter)) menus.push_back(MenuContextuel::Import);
  if (dans(z.compteurs)) menus.push_back(MenuContextuel::Synthese);
  if (dans(z.labelNew)) menus.push_back(MenuContextuel::Nouveautes);
  if (z.etatRecherche && dans(z.boutonRecherche)) menus.push_back(MenuContextuel::Recherche);
  if (z.nouveauActif && dans(z.boutonNouveau)) menus.push_back(MenuContextuel::Nouveau);
  if (dans(z.boutonModifier)) menus.push_back(MenuContextuel::Modifier);
  if (dans(z.boutonOutils)) menus.push_back(MenuContextuel::Outils);
  if (dans(z.boutonOptions)) menus.push_back(MenuContextuel::Options);
  if (dans(z.boutonQuickbar)) menus.push_back(MenuContextuel::Quickbar);
  if (dans(z.boutonSvg)) menus.push_back(MenuContextuel::Sauvegarde);
  if (dans(z.boutonAide)) menus.push_back(MenuContextuel::Aide);
  return menus;
}

// ---- detail panel --------------------------------------------------------------------

ModeleMenu MenuReference(const std::string& reference, int32_t source) {
  // The literals are split after \xE9 because a hex escape takes in every hex digit that follows:
  // written in one piece, the "f" would become part of the character code. The same split appears
  // wherever a letter from a to f follows such an escape.
  ModeleMenu m{E::Commande(IDM_COPIER_REFERENCE, "Copier la r\xE9" "f\xE9" "rence : " + LibelleMenu(reference))};
  // A source with an empty address gets no entry at all, rather than a greyed one.
  if (*SourceSiteUrl(source) != '\0')
    m.push_back(E::Commande(IDM_VOIR_SUR_SOURCE, std::string("Voir ce concours sur ") + SourceSiteName(source)));
  return m;
}

ModeleMenu MenuNomSite(const std::string& site) {
  return {E::Commande(IDM_COPIER_SITE, "Copier le nom du site : " + LibelleMenu(site))};
}

// The last label names the action to come, not the current state: when launching is active it
// reads "Désactiver". Both commands about the rules depend on `avecReglement`.
ModeleMenu MenuLancement(bool avecReglement, bool lancementActif) {
  ModeleMenu m{
      E::Commande(IDM_OUVRIR_CONCOURS, "Ouvrir ce concours"),
      E::Commande(IDM_ACCEDER_REGLEMENT, "Acc\xE9" "der au r\xE8glement", avecReglement),
      E::Commande(IDM_COPIER_REGLEMENT, "Copier l'adresse du r\xE8glement", avecReglement),
      E::Separateur(),
      E::Commande(IDM_BASCULER_LANCEMENT,
                  std::string(lancementActif ? "D\xE9sactiver" : "Activer") + " le lancement des concours"),
  };
  return PremierParDefaut(std::move(m));
}

// The tests are crossed on purpose: each command looks at the height of the zone that would
// shrink. With 60 pixels for the first edit and 19 for the second, only the second can still grow.
ModeleMenu MenuTailleZones(int hauteurLots, int hauteurReponses) {
  // A zone grows at the other's cost; an edit under 20 pixels gives nothing more.
  return {
      E::Commande(IDM_AGRANDIR_LOTS, "Agrandir la zone \"lots\"", hauteurReponses >= 20),
      E::Commande(IDM_AGRANDIR_REPONSES, "Agrandir la zone \"r\xE9ponses\"", hauteurLots >= 20),
      E::Separateur(),
      E::Commande(IDM_TAILLES_PAR_DEFAUT, "Revenir \xE0 la configuration par d\xE9" "faut"),
  };
}

// ---- list header and view tabs ----------------------------------------------------------

ModeleMenu MenuEntete(const std::array<std::string, 17>& titres, const std::array<int, 17>& largeurs) {
  ModeleMenu m;
  // The command number is built from the column's own index, not from its place on screen, so
  // reordering the columns does not change what an entry does. kNbColonnesMenu must not exceed the
  // 17 entries of the arrays. A column is ticked when its width is at least 1.
  for (int i = 0; i < kNbColonnesMenu; ++i) {
    const size_t c = static_cast<size_t>(i);
    m.push_back(E::Case(IdCommandeDynamique(ActionDynamique::Colonne, i), LibelleMenu(titres[c]), largeurs[c] >= 1));
  }
  m.push_back(E::Separateur());
  m.push_back(E::Commande(IDM_COLONNES_PAR_DEFAUT, "Config. par d\xE9" "faut"));
  return m;
}

// Follows the display order and leaves out hidden columns: with an order of {2, 0, 1} and a width
// of 0 for column 0, the entries are 2 then 1. If the sort column is itself hidden, nothing is
// ticked.
ModeleMenu MenuTrierPar(const EtatColonnesListe& etat) {
  ModeleMenu m;
  for (const int colonne : etat.ordre) {
    // This check has to precede the array accesses below, since the order may hold values outside
    // the columns.
    if (colonne < 0 || colonne >= kNbColonnesMenu) continue;
    const size_t c = static_cast<size_t>(colonne);
    if (etat.largeurs[c] < 1) continue;
    m.push_back(E::Case(IdCommandeDynamique(ActionDynamique::TrierColonne, colonne), LibelleMenu(etat.titres[c]),
                        colonne == etat.colonneTri));
  }
  return m;
}

void AjouterMenusColonnes(ModeleMenu& menuListe, const EtatColonnesListe& etat) {
  ModeleMenu tri = MenuTrierPar(etat);
  // Read before `tri` is moved into the submenu. With no visible column the submenu is still
  // added, but disabled, so the menu keeps its layout.
  const bool triPossible = !tri.empty();
  menuListe.push_back(E::Separateur());
  menuListe.push_back(E::SousMenu(kSousMenuTrierPar, std::move(tri), triPossible));
  menuListe.push_back(E::SousMenu(kSousMenuColonnes, MenuEntete(etat.titres, etat.largeurs)));
}

// The last remaining view cannot be deleted, and no view can be added once kNbVuesMenu is reached.
ModeleMenu MenuOnglets(const std::vector<std::string>& nomsVues) {
  const int nb = static_cast<int>(nomsVues.size());
  ModeleMenu m{
      E::Commande(IDM_AJOUTER_VUE, "Ajouter une vue", nb < kNbVuesMenu),
      E::Commande(IDM_SUPPRIMER_VUE, "Supprimer une vue", nb > 1),
      E::Separateur(),
  };
  for (int i = 0; i < nb; ++i) {
    const int id = IdCommandeDynamique(ActionDynamique::RenommerVue, i);
    // Once the numbers run out, the remaining views get no rename entry; the two commands at the
    // top are unaffected.
    if (id < 0) break;
    m.push_back(E::Commande(id, "Renommer la vue '" + LibelleMenu(nomsVues[static_cast<size_t>(i)]) + "'"));
  }
  return m;
}

// ---- list ------------------------------------------------------------------------------

std::string TexteEtatLogin(const CConcours& c, const CDonneesLogin& login) {
  // A login without an entry for this contest reads the same as one marked free.
  const auto it = c.m_etatsLogins.find(login.m_id);
  if (it == c.m_etatsLogins.end() || it->second == ETAT_LOGIN_LIBRE) return "-";
  const int32_t s = it->second;
  // The named states must be tested first, because the last two lines read any remaining value
  // below 1 as played.
  if (s == ETAT_LOGIN_IGNORE) return (c.m_flags & CONC_JOURNALIER) ? "ignor\xE9 (ajd)" : "ignor\xE9";
  if (s == ETAT_LOGIN_DESACTIVE) return "d\xE9sactiv\xE9";
  // The automated wording needs the flag on both the contest and the login. With only one of them,
  // 0 reads "a joué" and 3 reads "3".
  if ((c.m_flags & CONC_AUTOMATISE) && (login.m_flags & LOGIN_AUTOMATISE)) return s < 1 ? "automatis\xE9" : "?";
  return s < 1 ? "a jou\xE9" : std::to_string(s);
}

// Accepts a null contest: each login then shows "-" and counts as free, and MenuListe disables the
// whole submenu in that case. Each login gets a submenu of three choices, followed by two bulk
// commands.
ModeleMenu MenuAvancement(const CConcours* c, const std::map<int32_t, CDonneesLogin>& logins) {
  const bool qs = c && (c->m_flags & CONC_QS);
  std::vector<std::pair<std::string, ElementMenu>> items;
  for (const auto& [id, login] : logins) {
    // Tests the highest of the three choices up front, so that a login beyond the range is left
    // out before any of its entries is built.
    if (IdCommandeDynamique(ActionDynamique::EtatLogin, id, 2) < 0) continue;  // beyond the routed numbers
    int32_t s = ETAT_LOGIN_LIBRE;
    if (c) {
      const auto it = c->m_etatsLogins.find(id);
      if (it != c->m_etatsLogins.end()) s = it->second;
    }
    const std::string etat = c ? TexteEtatLogin(*c, login) : "-";
    // A state of 0 means already played, so that choice is greyed. CONC_QS forbids marking as
    // played, here and in the bulk command below.
    ModeleMenu choix{
        E::Commande(IdCommandeDynamique(ActionDynamique::EtatLogin, id, 0), "marquer comme 'libre'",
                    s != ETAT_LOGIN_LIBRE),
        E::Commande(IdCommandeDynamique(ActionDynamique::EtatLogin, id, 1), "marquer comme 'a jou\xE9'",
                    s != 0 && !qs),
        E::Commande(IdCommandeDynamique(ActionDynamique::EtatLogin, id, 2), "marquer comme 'd\xE9sactiv\xE9'",
                    s != ETAT_LOGIN_IGNORE),
    };
    // The sort uses the raw login followed by its state, while the displayed text goes through
    // LibelleMenu, so the order depends on the login itself and not on its label.
    InsererParOrdre(items, login.m_login + "\t  " + etat + "    ",
                    E::SousMenu(LibelleMenu(login.m_login) + "\t  " + etat + "    ", std::move(choix)));
  }
  ModeleMenu m = SansCles(std::move(items));
  m.push_back(E::Separateur());
  m.push_back(E::Commande(IDM_LIBRES_JOUE, "libres -> 'a jou\xE9'", !qs));
  m.push_back(E::Commande(IDM_LIBRES_DESACTIVE, "libres -> 'd\xE9sactiv\xE9'"));
  return m;
}

// Slots are numbered in two runs that both start at 1: n=0 gives "1.", n=7 gives "8.", n=8 gives
// "1." again. A negative source marks an empty slot, and a slot without a positive contest number
// shows its name alone.
std::string TexteSlotQuickbar(const QuickbarSlot& slot, int n) {
  const std::string numero = std::to_string(n < 8 ? n + 1 : n - 7) + ". ";
  if (slot.m_source < 0) return numero + "...";
  if (slot.m_idconc <= 0) return numero + LibelleMenu(slot.m_nom);
  return numero + LibelleMenu(slot.m_nom) + " - " + SourceSitePrefix(slot.m_source) + " [" +
         std::to_string(slot.m_idconc) + "]";
}

// Shared by the list menu and the quickbar menu, which differ only in `premier`. Slot n answers to
// premier + n, so kNbSlotsQuickbarMenu consecutive numbers must be reserved from there.
ModeleMenu MenuSlotsQuickbar(const std::vector<QuickbarSlot>& slots, int premier) {
  ModeleMenu m;
  for (int n = 0; n < kNbSlotsQuickbarMenu; ++n) {
    if (n == 8) m.push_back(E::Separateur());
    const QuickbarSlot vide;
    // A short vector is completed with default slots, so the menu has the same number of entries
    // whatever is stored. Slots beyond the limit are not shown.
    const QuickbarSlot& s = static_cast<size_t>(n) < slots.size() ? slots[static_cast<size_t>(n)] : vide;
    m.push_back(E::Commande(premier + n, TexteSlotQuickbar(s, n)));
  }
  return m;
}

ModeleMenu MenuListe(const EtatMenuListe& etat) {
  // Stand for absent collections, so that the menu is built in full even when the pointers are
  // null. They are static because references are bound to them below.
  static const std::map<int32_t, CDonneesLogin> kAucunLogin;
  static const std::vector<QuickbarSlot> kAucunSlot;
  const CConcours* c = etat.concours;
  const auto& logins = etat.logins ? *etat.logins : kAucunLogin;
  const auto& slots = etat.quickbar ? *etat.quickbar : kAucunSlot;

  // The full menu is built first, then the passes below only disable entries and never enable them
  // again. They can therefore overlap, and a command is available only if no pass objects to it.
  ModeleMenu m{
      E::Commande(IDM_MARQUER_PRIORITAIRE, "Marquer comme prioritaire\tCtrl+P"),
      E::Commande(IDM_MARQUER_FAIT, "Marquer comme fait\tCtrl+F"),
      E::Commande(IDM_MARQUER_IGNORE, "Marquer comme ignor\xE9\tCtrl+I"),
      E::Separateur(),
      E::Commande(IDM_LANCER_CONCOURS, "Lancer le(s) concours"),
      E::SousMenu(kSousMenuAvancement, MenuAvancement(c, logins)),
      E::SousMenu(kSousMenuQuickbar, MenuSlotsQuickbar(slots, IDM_QUICKBAR_PRENDRE)),
      // The page source stays on Ctrl+H only.
      E::Separateur(),
      E::Commande(IDM_MODIFIER_CES_CONCOURS, "Modifier ce(s) concours"),
      E::Commande(IDM_DETRUIRE_CONCOURS, "D\xE9truire ce(s) concours\tCtrl+D"),
      E::Commande(IDM_COPIER_CONCOURS, "Faire une copie de ce(s) concours\tCtrl+2"),
      E::Commande(IDM_ARCHIVER_CES_CONCOURS, "Archiver ce(s) concours"),
      E::Separateur(),
      E::Commande(IDM_IMPRIMER, "Imprimer"),
      E::Commande(IDM_EXPORTER_EXCEL, "Exporter vers Excel"),
      E::Commande(IDM_EXPORTER_XML, "Exporter vers un fichier XML"),
      E::Separateur(),
      E::Commande(IDM_CONFIGURER_SITE, "Configurer ce site"),
      E::Commande(IDM_VOIR_CONCOURS_SITE, "Voir tous les concours de ce site"),
      E::Commande(IDM_VOIR_A_FAIRE_SITE, "Voir les concours \xE0 faire de ce site"),
      E::Commande(IDM_VOIR_DOUBLONS, "Voir tous les doublons potentiels"),
      E::Separateur(),
      E::Commande(IDM_TRI_INTELLIGENT, "Tri intelligent (par date et par site)"),
  };

  // The per-contest commands need exactly one contest.
  if (etat.nbSelection != 1 || !c) {
    // A selection of one with no contest behind it is handled like a multiple selection.
    for (int id : {IDM_MODIFIER_CES_CONCOURS, IDM_CONFIGURER_SITE, IDM_VOIR_CONCOURS_SITE, IDM_VOIR_A_FAIRE_SITE,
                   IDM_VOIR_DOUBLONS})
      Griser(m, id);
    GriserSousMenu(m, kSousMenuAvancement);
    GriserSousMenu(m, kSousMenuQuickbar);
  }
  // Nothing selected (an empty list): no command that acts on a selection; the first
  // contest can be typed in by hand from here.
  if (etat.nbSelection == 0) {
    // An empty selection has already been through the previous pass, since 0 differs from 1, so
    // only the remaining selection commands are listed here.
    for (int id : {IDM_MARQUER_PRIORITAIRE, IDM_MARQUER_FAIT, IDM_MARQUER_IGNORE, IDM_LANCER_CONCOURS,
                   IDM_DETRUIRE_CONCOURS, IDM_COPIER_CONCOURS, IDM_ARCHIVER_CES_CONCOURS})
      Griser(m, id);
    m.insert(m.begin(), {E::Commande(IDM_NOUVEAU_CONCOURS, "Nouveau concours simple"), E::Separateur()});
  }
  // An archive copy is only shown: no mark, no edit, no quickbar.
  if (c && c->m_bSupprime) {
    // Launching, copying and the per-login submenu are left as the earlier passes set them.
    for (int id : {IDM_MARQUER_PRIORITAIRE, IDM_MARQUER_FAIT, IDM_MARQUER_IGNORE, IDM_MODIFIER_CES_CONCOURS,
                   IDM_DETRUIRE_CONCOURS})
      Griser(m, id);
    GriserSousMenu(m, kSousMenuQuickbar);
  }
  if (etat.nbSelection == 1 && c && etat.urls && !etat.urls->empty()) {
    m.push_back(E::Separateur());
    for (size_t n = 0; n < etat.urls->size(); ++n) {
      // The number encodes the position in `urls`, so whoever handles the command must read the
      // same list in the same order. Addresses past the last available number are dropped.
      const int id = IdCommandeDynamique(ActionDynamique::UrlNommee, static_cast<int>(n));
      if (id < 0) break;
      m.push_back(E::Commande(id, LibelleMenu((*etat.urls)[n].m_nom)));
    }
  }
  return m;
}

// ---- identity data ---------------------------------------------------------------------

MenuInfosLogins ConstruireMenuInfosLogins(const std::map<int32_t, CDonneesLogin>& logins) {
  // Returns the menu together with a map from command number to full text, so that the handler can
  // find the text from the number alone.
  MenuInfosLogins r;
  std::vector<std::pair<std::string, ElementMenu>> popups;
  int k = 0;
  for (const auto& [id, l] : logins) {
    // Skipped logins do not advance `k`, so the number blocks stay contiguous.
    if (id < 1) continue;
    if (IdCommandeDynamique(ActionDynamique::InfoLogin, k, kNbTextesParLogin - 1) < 0) break;
    // Each login owns a block of kNbTextesParLogin numbers: for k=2, the town is IDM_INFOS_LOGINS
    // + 2 * kNbTextesParLogin + 4. Offset 0 stays unused because, for the first login, it is the
    // export command itself. Blocks follow the order of the map, not the alphabetical order of the
    // menu.
    const int b = IDM_INFOS_LOGINS + k * kNbTextesParLogin;
    ++k;

    struct Ligne {
      int id;  // 0 for a separator
      std::string libelle, valeur, texte;
    };
    // `valeur` is what the menu shows and `texte` what is stored for the command. They differ only
    // for the full address, shown as "...".
    std::vector<Ligne> lignes{
        {b + 1, "Nom pr\xE9nom :", l.m_nom + " " + l.m_prenom, l.m_nom + " " + l.m_prenom},
        {b + 2, "Adresse :", l.m_adresse, l.m_adresse},
        {b + 3, "Code postal :", l.m_cp, l.m_cp},
        {b + 4, "Ville :", l.m_ville, l.m_ville},
        {0, {}, {}, {}},
        {b + 5, "Date naissance :", l.m_datenaiss, l.m_datenaiss},
        {b + 6, "Adresse mail :", l.m_email, l.m_email},
        {b + 7, "T\xE9l. fixe :", l.m_telfixe, l.m_telfixe},
        {b + 8, "T\xE9l. portable :", l.m_telport, l.m_telport},
        {0, {}, {}, {}},
        {b + 9, "Adr. compl\xE8te :", "...", AdresseComplete(l)},
    };
    if (!l.m_infosSuppl.empty()) {
      lignes.push_back({0, {}, {}, {}});
      int n = 0;
      for (const auto& [nom, valeur] : l.m_infosSuppl) {
        // Caps the extra fields. They start at offset 10, so a block must hold at least 10 +
        // kNbChampsSupplMenu numbers, or they would run into the next login's.
        if (n == kNbChampsSupplMenu) break;
        lignes.push_back({b + 10 + n, nom + " :", valeur, valeur});
        ++n;
      }
    }

    // Labels and values form two parallel columns. Separators go into both to keep the rows level,
    // and the two halves of a row share one number, so choosing either gives the same text.
    ModeleMenu gauche, droite;
    for (const Ligne& li : lignes) {
      if (li.id == 0) {
        gauche.push_back(E::Separateur());
        droite.push_back(E::Separateur());
        continue;
      }
      gauche.push_back(E::Commande(li.id, LibelleMenu(li.libelle)));
      droite.push_back(E::Commande(li.id, LibelleMenu(li.valeur)));
      r.textes[li.id] = li.texte;
    }
    // The fixed lines guarantee that `droite` is not empty. The flag must be set before the copy
    // into `gauche` below.
    droite.front().nouvelleColonne = true;
    gauche.insert(gauche.end(), droite.begin(), droite.end());
    InsererParOrdre(popups, l.m_login, E::SousMenu(LibelleMenu(l.m_login), std::move(gauche)));
  }
  r.menu = SansCles(std::move(popups));
  // Without any login the menu holds only the export command, with no separator above it.
  if (!r.menu.empty()) r.menu.push_back(E::Separateur());
  r.menu.push_back(E::Commande(IDM_INFOS_LOGINS, "Exporter toute la liste"));
  return r;
}

// ---- buttons ---------------------------------------------------------------------------

ModeleMenu MenuNotesSites() {
  return {E::Commande(IDM_EXPORTER_NOTES_SITES, "Exporter toute la liste"),
          E::Commande(IDM_IMPORTER_NOTES_SITES, "Importer toute la liste")};
}

// Importing a single comment needs exactly one selected contest; importing them all does not
// depend on the selection.
ModeleMenu MenuCommentaires(int nbSelection) {
  return {E::Commande(IDM_IMPORTER_COMMENTAIRES, "Importer tous les commentaires"),
          E::Commande(IDM_IMPORTER_COMMENTAIRE, "Importer ce commentaire", nbSelection == 1)};
}

ModeleMenu MenuFiltres() { return {E::Commande(IDM_FILTRES_PERSO, "Filtres personnels")}; }

ModeleMenu MenuImport(bool importM6) {
  ModeleMenu m{E::Commande(IDM_IMPORT_TIRELUNE, "Tirelune"), E::Separateur()};
  // When the option is off this entry is absent, not greyed.
  if (importM6) m.push_back(E::Commande(IDM_IMPORT_M6, "M6"));
  m.push_back(E::Commande(IDM_IMPORT_XML, "fichier externe (XML)"));
  m.push_back(E::Commande(IDM_IMPORT_CSV, "fichier externe (CSV)"));
  return m;
}

ModeleMenu MenuSynthese() {
  return {E::Commande(IDM_INFOS_ARCHIVES, "Infos sur les archives"), E::Separateur(),
          E::Commande(IDM_STATS_SITES, "Statistiques sur les sites"),
          E::Commande(IDM_STATS_CONCOURS, "Statistiques sur les concours")};
}

// Lays out a label and a count side by side, both triggering the same import. 500 is shown as is,
// 501 becomes "plus de 500", and a negative count shows 0.
ModeleMenu MenuNouveautes(int nbNouveaux) {
  const std::string nombre = nbNouveaux > 500 ? "plus de 500" : std::to_string(std::max(nbNouveaux, 0));
  ElementMenu valeur = E::Commande(IDM_IMPORT_TIRELUNE, nombre);
  valeur.nouvelleColonne = true;
  return {E::Commande(IDM_IMPORT_TIRELUNE, "Tirelune :"), std::move(valeur)};
}

ModeleMenu MenuRecherche(bool rechercheDansAffiches) {
  ModeleMenu m{
      E::Commande(IDM_CHERCHER_TOUT, "Chercher dans toute la base"),
      E::Commande(IDM_CHERCHER_A_FAIRE, "Chercher dans les concours \xE0 faire"),
      E::Commande(IDM_CHERCHER_OUVERTS, "Chercher dans les concours ouverts"),
      E::Commande(IDM_CHERCHER_TERMINES, "Chercher dans les concours termin\xE9s"),
      E::Commande(IDM_CHERCHER_AFFICHES, "Chercher dans les concours affich\xE9s"),
      E::Separateur(),
      E::Commande(IDM_CHERCHER_ARCHIVES, "Chercher dans la base et dans les archives"),
      E::Commande(IDM_CHERCHER_UN_AN, "Chercher dans les concours faits depuis 1 an"),
      E::Separateur(),
      E::Commande(IDM_RECHERCHE_AVANCEE, "Utiliser la fonction de recherche avanc\xE9" "e"),
  };
  // The lookup result is used without a null test, so both commands must stay in the list above.
  TrouverCommande(m, rechercheDansAffiches ? IDM_CHERCHER_AFFICHES : IDM_CHERCHER_TOUT)->parDefaut = true;
  return m;
}

ModeleMenu MenuNouveau() {
  return PremierParDefaut({E::Commande(IDM_NOUVEAU_CONCOURS, "Nouveau concours simple"),
                           E::Commande(IDM_NOUVEAU_PERIODIQUE, "Nouveau concours p\xE9riodique"), E::Separateur(),
                           E::Commande(IDM_NOUVEAU_LOT, "Nouveau lot pour ce concours")});
}

// `sauver` changes only the label: the command number is the same, so its handler has to know
// which of the two actions applies. Copying stays available even when `actif` is false.
ModeleMenu MenuModifier(bool sauver, bool actif) {
  return PremierParDefaut({E::Commande(IDM_MODIFIER_CONCOURS, sauver ? "Sauver ce concours" : "Modifier ce concours",
                                       actif),
                           E::Commande(IDM_COPIER_CONCOURS, "Faire une copie de ce concours"), E::Separateur(),
                           E::Commande(IDM_REIMPORTER_CONCOURS, "R\xE9importer ce concours", actif)});
}

ModeleMenu MenuOutils() {
  // The default is whichever entry comes first, so placing another one above it also changes the
  // default action.
  return PremierParDefaut({
      E::Commande(IDM_PENSE_BETE, "Ouvrir le pense-b\xEAte"),
      E::Commande(IDM_BLOC_NOTES, "Ouvrir le bloc-notes"),
      E::Separateur(),
      E::Commande(IDM_BULLETIN_DU_JOUR, "Afficher le bulletin du jour"),
      E::Commande(IDM_CHRONOMETRE, "Afficher le chronom\xE8tre"),
      E::Commande(IDM_SMILEYS, "Afficher les smileys"),
      E::Separateur(),
      E::Commande(IDM_ACTIVER_ALARME, "Activer une alarme"),
      E::Commande(IDM_COPIE_ECRAN, "Faire une copie d'\xE9" "cran"),
      E::Separateur(),
      E::Commande(IDM_COOKIES_FLASH, "Supprimer les cookies Flash"),
      E::Commande(IDM_COOKIES_CLASSIQUES, "Supprimer les cookies classiques"),
      E::Commande(IDM_FICHIERS_TEMPORAIRES, "Supprimer les fichiers temporaires"),
      E::Separateur(),
      E::Commande(IDM_SITE_TIRELUNE, "Tirelune"),
      E::Commande(IDM_FORUM, "Forum des utilisateurs de Rivax"),
  });
}

ModeleMenu MenuOptions(const std::vector<std::string>& titresPages) {
  ModeleMenu m;
  for (size_t p = 0; p < titresPages.size(); ++p) {
    // The number carries the page's position, so `titresPages` must be in the same order as the
    // pages that the handler opens.
    const int id = IdCommandeDynamique(ActionDynamique::PageOptions, static_cast<int>(p));
    if (id < 0) break;
    m.push_back(E::Commande(id, "Options - " + LibelleMenu(titresPages[p])));
  }
  return PremierParDefaut(std::move(m));
}

ModeleMenu MenuQuickbar(const std::vector<QuickbarSlot>& slots) {
  ModeleMenu m = MenuSlotsQuickbar(slots, IDM_QUICKBAR_LANCER);
  m.push_back(E::Separateur());
  // Uses the same numbering as MenuOptions, so kPageOptionsQuickbar must stay equal to the
  // position of the quickbar page in the list given there.
  m.push_back(E::Commande(IdCommandeDynamique(ActionDynamique::PageOptions, kPageOptionsQuickbar),
                          "Options - Quickbar"));
  return m;
}

// Only the four FTP transfers depend on the configuration; restoring, copying and updating do not
// look at it.
ModeleMenu MenuSauvegarde(bool ftpConfigure) {
  return {
      E::Commande(IDM_FTP_EXPORTER_BASE, "Exporter la base de concours (FTP)", ftpConfigure),
      E::Commande(IDM_FTP_IMPORTER_BASE, "Importer la base de concours (FTP)", ftpConfigure),
      E::Separateur(),
      E::Commande(IDM_FTP_EXPORTER_ARCHIVE, "Exporter la base d'archive (FTP)", ftpConfigure),
      E::Commande(IDM_FTP_IMPORTER_ARCHIVE, "Importer la base d'archive (FTP)", ftpConfigure),
      E::Separateur(),
      E::Commande(IDM_RESTAURER_LA_BASE, "Restaurer la base de concours"),
      E::Separateur(),
      E::Commande(IDM_COPIE_SAUVEGARDE, "Faire une copie de sauvegarde"),
      E::Commande(IDM_METTRE_A_JOUR, "Mettre \xE0 jour cette version de Rivax"),
  };
}

ModeleMenu MenuAide() {
  return {
      E::Commande(IDM_AIDE_EN_LIGNE, "Documentation en ligne"),
      E::Separateur(),
      E::Commande(IDM_AIDE_COOKIES, "Comment g\xE9rer les cookies ?"),
      E::Commande(IDM_AIDE_FILTRES, "Comment filtrer les concours ?"),
      E::Commande(IDM_AIDE_BULLETINS, "Comment imprimer des bulletins ?"),
      E::Commande(IDM_AIDE_QS, "Comment g\xE9rer les QS ?"),
      E::Commande(IDM_AIDE_BASE_VIDE, "Ma base est vide ou ne s'ouvre plus..."),
      E::Commande(IDM_AIDE_BABA, "Le B.A-BA du concouriste"),
      E::Commande(IDM_AIDE_QUICKBAR, "Comment utiliser la quickbar ?"),
      E::Commande(IDM_AIDE_ARCHIVAGE, "Comment archiver sa base ?"),
      E::Commande(IDM_AIDE_SAUVEGARDE, "Comment sauvegarder sa base ?"),
      E::Commande(IDM_AIDE_IMPORT, "Je n'arrive plus \xE0 importer ..."),
      E::Commande(IDM_AIDE_UN_SEUL_CONCOURS, "Je ne peux lancer qu'un concours ..."),
      E::Separateur(),
      E::Commande(IDM_A_PROPOS, "A propos de Rivax ..."),
  };
}
