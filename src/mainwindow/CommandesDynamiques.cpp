/*
 * Maps dynamic menu commands to numbers and back, and does the plain work behind them. Encoder and
 * decoder both read kPlages, so one row fixes a range for the two directions, and compile-time
 * checks refuse a table whose ranges overlap. The functions after them work on the slots,
 * contests, identities and texts they are given, and leave menus and windows to their callers.
 */
#include "mainwindow/CommandesDynamiques.h"

#include <cctype>
#include <string>

#include "app/Template.h"
#include "app/Vocabulaire.h"
#include "net/UrlTexte.h"

namespace {

// A row stands for the numbers premiere + index x pas + sub-index. Sub-indexes must stay below
// pas, or a number would decode to the next index.
struct Plage {
  ActionDynamique action;
  int premiere;   // number of index 0, sub-index 0
  int nbIndex;    // indexes 0 .. nbIndex - 1
  int pas;        // numbers per index
  int sousMin;    // sub-indexes sousMin .. sousMax
  int sousMax;
};

// One row per action; a single command has one index and no sub-index.
constexpr Plage kPlages[] = {
    {ActionDynamique::QuickbarPrendre, IDM_QUICKBAR_PRENDRE, kNbSlotsQuickbarMenu, 1, 0, 0},
    {ActionDynamique::QuickbarLancer, IDM_QUICKBAR_LANCER, kNbSlotsQuickbarMenu, 1, 0, 0},
    {ActionDynamique::ExporterLogins, IDM_INFOS_LOGINS, 1, 1, 0, 0},
    // Sub-index 0 of each identity is not a text: 4200 itself is the export.
    {ActionDynamique::InfoLogin, IDM_INFOS_LOGINS, kNbLoginsInfosMax, kNbTextesParLogin, 1, kNbTextesParLogin - 1},
    {ActionDynamique::CookiesFlash, IDM_COOKIES_FLASH, 1, 1, 0, 0},
    {ActionDynamique::CookiesClassiques, IDM_COOKIES_CLASSIQUES, 1, 1, 0, 0},
    {ActionDynamique::FichiersTemporaires, IDM_FICHIERS_TEMPORAIRES, 1, 1, 0, 0},
    {ActionDynamique::ExporterNotesSites, IDM_EXPORTER_NOTES_SITES, 1, 1, 0, 0},
    {ActionDynamique::ImporterNotesSites, IDM_IMPORTER_NOTES_SITES, 1, 1, 0, 0},
    {ActionDynamique::Colonne, IDM_COLONNE_PREMIERE, kNbColonnesMenu, 1, 0, 0},
    {ActionDynamique::ColonnesParDefaut, IDM_COLONNES_PAR_DEFAUT, 1, 1, 0, 0},
    {ActionDynamique::TrierColonne, IDM_TRIER_COLONNE, kNbColonnesMenu, 1, 0, 0},
    {ActionDynamique::AjouterVue, IDM_AJOUTER_VUE, 1, 1, 0, 0},
    {ActionDynamique::SupprimerVue, IDM_SUPPRIMER_VUE, 1, 1, 0, 0},
    {ActionDynamique::RenommerVue, IDM_RENOMMER_VUE, kNbVuesMenu, 1, 0, 0},
    {ActionDynamique::AccederReglement, IDM_ACCEDER_REGLEMENT, 1, 1, 0, 0},
    {ActionDynamique::CopierReglement, IDM_COPIER_REGLEMENT, 1, 1, 0, 0},
    {ActionDynamique::CopierSite, IDM_COPIER_SITE, 1, 1, 0, 0},
    {ActionDynamique::CopierReference, IDM_COPIER_REFERENCE, 1, 1, 0, 0},
    {ActionDynamique::VoirSurSource, IDM_VOIR_SUR_SOURCE, 1, 1, 0, 0},
    {ActionDynamique::BasculerLancement, IDM_BASCULER_LANCEMENT, 1, 1, 0, 0},
    {ActionDynamique::LibresJoue, IDM_LIBRES_JOUE, 1, 1, 0, 0},
    {ActionDynamique::LibresDesactive, IDM_LIBRES_DESACTIVE, 1, 1, 0, 0},
    {ActionDynamique::EtatLogin, IDM_ETAT_LOGIN, kIdLoginEtatMax + 1, 3, 0, 2},
    {ActionDynamique::UrlNommee, IDM_URL_NOMMEE, kNbUrlsNommeesMax, 1, 0, 0},
    {ActionDynamique::PageOptions, IDM_PAGE_OPTIONS, kNbPagesOptionsMax, 1, 0, 0},
};

// The negative case must go first: with one number per index, 4099 against a range starting at
// 4100 would give index -1 and sub-index 0, and pass the last test. For the identity texts, 4225
// gives 25 / 20 = index 1 and sub-index 5, accepted; 4220 gives sub-index 0, refused because
// sousMin is 1.
constexpr bool Contient(const Plage& p, int id) {
  const int decalage = id - p.premiere;
  if (decalage < 0) return false;
  const int index = decalage / p.pas, sous = decalage % p.pas;
  return index < p.nbIndex && sous >= p.sousMin && sous <= p.sousMax;
}

// No number belongs to two ranges (4200 is the export; the identity texts start at 4201).
constexpr bool PlagesDisjointes() {
  // The scan runs in the compiler, from the lowest range to ten numbers past the last options
  // page. A range added outside these bounds would go unchecked unless they are moved.
  for (int id = IDM_QUICKBAR_PRENDRE; id < IDM_PAGE_OPTIONS + kNbPagesOptionsMax + 10; ++id) {
    int n = 0;
    for (const Plage& p : kPlages) n += Contient(p, id) ? 1 : 0;
    if (n > 1) return false;
  }
  return true;
}
static_assert(PlagesDisjointes());
// The last number of each indexed range must stay below its neighbour: 4200 + 34 x 20 + 19 = 4899,
// 5900 + 99 = 5999, 5355 + 9 = 5364 and 5320 + 16 = 5336. Raising a limit in the header stops the
// build here when a range grows too far.
static_assert(IDM_INFOS_LOGINS + (kNbLoginsInfosMax - 1) * kNbTextesParLogin + kNbTextesParLogin - 1 < 4900);
static_assert(IDM_ETAT_LOGIN + kIdLoginEtatMax * 3 + 2 == 5800);
static_assert(IDM_URL_NOMMEE + kNbUrlsNommeesMax - 1 < IDM_PAGE_OPTIONS);
static_assert(IDM_RENOMMER_VUE + kNbVuesMenu - 1 < IDM_ACCEDER_REGLEMENT);
static_assert(IDM_TRIER_COLONNE + kNbColonnesMenu - 1 < IDM_AJOUTER_VUE);

}  // namespace

// The row of the action decides alone, so an index or sub-index outside it gives -1 and never a
// neighbour's number. Identity 10 set to disabled is 5603 + 10 x 3 + 2 = 5635.
int IdCommandeDynamique(ActionDynamique action, int index, int sousIndex) {
  for (const Plage& p : kPlages) {
    if (p.action != action) continue;
    if (index < 0 || index >= p.nbIndex || sousIndex < p.sousMin || sousIndex > p.sousMax) return -1;
    return p.premiere + index * p.pas + sousIndex;
  }
  return -1;
}

int IdCommandeDynamique(const CommandeDynamique& commande) {
  return IdCommandeDynamique(commande.action, commande.index, commande.sousIndex);
}

// The inverse of the encoder: 5635 lies 32 past 5603, hence index 32 / 3 = 10 and sub-index 32 % 3
// = 2. Since the ranges are disjoint, the order of the rows doesn't matter.
CommandeDynamique DecoderCommandeDynamique(int id) {
  for (const Plage& p : kPlages) {
    if (Contient(p, id)) return {p.action, (id - p.premiere) / p.pas, (id - p.premiere) % p.pas};
  }
  return {};
}

// A number outside the menu's slots changes nothing. Slots created on the way to n keep their
// default values, and a slot already filled is overwritten, its old address included.
void PrendreDansQuickbar(std::vector<QuickbarSlot>& slots, int n, const CConcours& c) {
  if (n < 0 || n >= kNbSlotsQuickbarMenu) return;
  if (slots.size() <= static_cast<size_t>(n)) slots.resize(static_cast<size_t>(n) + 1);
  QuickbarSlot& s = slots[static_cast<size_t>(n)];
  s.m_nom = std::string(c.m_site);
  s.m_source = c.m_source;
  s.m_idconc = c.m_ident;
  s.m_url.clear();
  s.m_withtips = true;
  s.m_anticookies = false;
}

// Zero and ids below -1 both fall through to the prompt.
LancementSlot LancementDuSlot(const QuickbarSlot& slot) {
  if (slot.m_idconc > 0) return LancementSlot::OuvrirConcours;
  if (slot.m_idconc == -1) return LancementSlot::OuvrirAdresse;
  return LancementSlot::DemanderAdresse;
}

bool DefinirAdresseSlot(QuickbarSlot& slot, const std::string& nom, const std::string& url) {
  if (nom.empty() || url.empty()) return false;
  slot.m_nom = nom;
  slot.m_source = 3;
  slot.m_idconc = -1;
  slot.m_url = url;
  slot.m_withtips = true;
  slot.m_anticookies = false;
  return true;
}

// Only source 16 has a page per contest; for the others ident plays no part. An empty home address
// is returned as it is, so that no bare path comes out.
std::string AdresseSurSource(int32_t source, int32_t ident) {
  const std::string accueil = SourceSiteUrl(source);
  if (source == 16 && !accueil.empty()) return accueil + "/index.php?p=concours&id=" + std::to_string(ident);
  return accueil;
}

std::string AdresseUrlNommee(const std::string& modele, const CConcours& c, int64_t maintenant) {
  // Each field is filled on its own and its value encoded; the text around the fields is
  // the user's address and stays as it is.
  std::string adresse;
  // Walks the model once, copying plain text byte by byte and jumping over whole fields. In
  // "q=[[f]]&r=1" the field starts at 2 and its end mark is found at 5, so 5 characters are cut
  // out and the walk goes on at 7. Values put in are never scanned again, so a value holding "[["
  // is not taken for a field.
  size_t i = 0;
  while (i < modele.size()) {
    const bool crochets = modele.compare(i, 2, "[[") == 0;
    const bool chevrons = modele.compare(i, 2, "<|") == 0;
    // The end mark is sought after the opening one, and must be of the same kind. An opening mark
    // never closed is ordinary text: its first character is copied and the walk moves on by one.
    const size_t fin = crochets ? modele.find("]]", i + 2) : chevrons ? modele.find("|>", i + 2) : std::string::npos;
    if (fin == std::string::npos) {
      adresse += modele[i++];
      continue;
    }
    const std::string champ = modele.substr(i, fin + 2 - i);
    std::string valeur = RemplirTemplate(nullptr, &c, champ, false, maintenant);
    if (valeur == champ) {
      adresse += champ;  // not a contest field (an identity's, or unknown)
    } else {
      // Line breaks inside a value came out as "%0D%0A": encode the real bytes once.
      for (size_t p = 0; (p = valeur.find("%0D%0A", p)) != std::string::npos;) valeur.replace(p, 6, "\r\n");
      adresse += EncoderPourUrl(valeur);
    }
    i = fin + 2;
  }
  return adresse;
}

// The block ends without a line break, unlike the lines of the exported list.
std::string AdresseComplete(const CDonneesLogin& l) {
  return l.m_nom + " " + l.m_prenom + "\r\n" + l.m_adresse + "\r\n" + l.m_cp + " " + l.m_ville;
}

// The map's own order gives the ascending ids, and no identities give an empty text. A separator
// follows each identity, the last one too.
std::string TexteListeLogins(const std::map<int32_t, CDonneesLogin>& logins) {
  std::string texte;
  for (const auto& [id, l] : logins) {
    texte += l.m_nom + " " + l.m_prenom + "\r\n";
    texte += l.m_adresse + "\r\n";
    texte += l.m_cp + " " + l.m_ville + "\r\n";
    texte += l.m_email + "\r\n";
    texte += l.m_datenaiss + "\r\n";
    texte += "fixe : " + l.m_telfixe + "\r\n";
    texte += "port : " + l.m_telport + "\r\n";
    texte += "__________\r\n\r\n";
  }
  return texte;
}

// Only identities present in logins are visited, and one already played or disabled keeps its
// state. The count rises once per identity leaving the free state, whether it had no entry or an
// explicit free one.
void MarquerLibres(CConcours& c, const std::map<int32_t, CDonneesLogin>& logins, bool joue) {
  const int32_t etat = joue ? 0 : ETAT_LOGIN_IGNORE;
  for (const auto& [id, l] : logins) {
    auto it = c.m_etatsLogins.find(id);
    if (it == c.m_etatsLogins.end()) {
      c.m_etatsLogins.emplace(id, etat);
      ++c.m_nbLoginsMarques;
    } else if (it->second == ETAT_LOGIN_LIBRE) {
      it->second = etat;
      ++c.m_nbLoginsMarques;
    }
  }
}

bool ChangerEtatLogin(CConcours& c, int32_t idLogin, int action) {
  static constexpr int32_t kEtats[] = {ETAT_LOGIN_LIBRE, 0, ETAT_LOGIN_IGNORE};
  if (action < 0 || action > 2) return false;
  auto it = c.m_etatsLogins.find(idLogin);
  // The old state is read before the assignment below overwrites it or creates the entry. No entry
  // means free.
  const int32_t ancien = it == c.m_etatsLogins.end() ? ETAT_LOGIN_LIBRE : it->second;
  c.m_etatsLogins[idLogin] = kEtats[action];
  // The two steps together keep the count right: free to played gives +1, played to free -1,
  // played to disabled 0, and free to free +1 - 1 = 0.
  if (ancien == ETAT_LOGIN_LIBRE) ++c.m_nbLoginsMarques;
  if (action == 0) --c.m_nbLoginsMarques;
  return true;
}
