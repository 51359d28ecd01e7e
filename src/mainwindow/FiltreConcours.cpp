/*
 * Decides, one contest at a time, whether the list shows it, and builds the combo entries whose
 * positions select the rule. AfficherConcours routes on m_nFiltre to the text search, the identity
 * test, a built-in filter or a personal filter. Text is tested against an index of the base when
 * that is up to date and holds the contest, else against texts prepared for that contest alone.
 * AvantRemplissage, meant to run before a refill, updates the index and works out search results
 * in bulk. EntreesCombo has to run again when the named filters change, because the last two
 * positions are counted from its total.
 */
#include "mainwindow/FiltreConcours.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"

// Entry i is the text of the filter whose enum value is i, so both must be reordered together. The
// last text is cut in two because a hex escape swallows every hex digit after it, and the f of
// "finition" is one.
const char* const kTextesFiltresIntegres[NB_FILTRES_INTEGRES] = {
    "(aucun filtre)",
    "concours \xE0 faire",
    "concours du jour",
    "concours journaliers",
    "concours commenc\xE9s",
    "concours \xE0 faire en priorit\xE9",
    "concours faits ou ignor\xE9s",
    "concours ignor\xE9s mais encore valides",
    "concours manqu\xE9s",
    "concours termin\xE9s",
    "nouveaux concours",
    "concours avec notes persos",
    "concours avec commentaires",
    "d\xE9" "finition de concours p\xE9riodiques",
};
const char* const kTexteSeparateurFiltres = "------";
const char* const kTexteFiltreIdentite = "(filtre sp\xE9" "cial : concours \xE0 faire par login)";
const char* const kTexteFiltreRecherche = "(filtre sp\xE9" "cial : recherche de texte)";
// Doubles as a marker in the search text: while m_filtreSite is empty, RechercheTexte shows every
// contest instead of looking for these words.
const char* const kTexteMemeSite = "(m\xEAme site)";

namespace {


// Criterion 1 wants the bit set, 2 wants it clear, and any other value sets no condition.
bool FlagCritere(int32_t critere, int32_t flags, int32_t bit) {
  if (critere == 1) return (flags & bit) != 0;
  if (critere == 2) return (flags & bit) == 0;
  return true;
}

}  // namespace

// ---- the combo ------------------------------------------------------------------

std::vector<std::string> CFiltreConcours::EntreesCombo(const std::vector<CFiltre>& filtres) {
  std::vector<std::string> entrees(kTextesFiltresIntegres, kTextesFiltresIntegres + NB_FILTRES_INTEGRES);
  entrees.emplace_back(kTexteSeparateurFiltres);
  int32_t n = 0;
  for (const CFiltre& f : filtres) {
    // FiltrePerso skips nameless filters in the same way; if the two loops differed, a combo
    // position would name the wrong filter.
    if (f.m_nom.empty()) continue;
    entrees.push_back("+ " + f.m_nom);
    ++n;
  }
  if (n > 0) entrees.emplace_back(kTexteSeparateurFiltres);
  entrees.emplace_back(kTexteFiltreIdentite);
  entrees.emplace_back(kTexteFiltreRecherche);
  m_nbPersos = n;
  // With two named filters: 14 built-in + 1 separator + 2 + 1 separator + 2 special = 20 entries,
  // so identity is at 18 and search at 19. With none there are 17, and they sit at 15 and 16.
  m_nbTotal = static_cast<int32_t>(entrees.size());
  return entrees;
}

// For filters named "A", "" and "B", position 15 gives A, 16 gives B and 17 gives null. The
// pointer leads into `filtres`, so it dies when that vector is resized or destroyed.
const CFiltre* CFiltreConcours::FiltrePerso(const std::vector<CFiltre>& filtres, int32_t position) {
  int32_t p = POSITION_PREMIER_PERSO;
  for (const CFiltre& f : filtres) {
    if (f.m_nom.empty()) continue;
    if (p == position) return &f;
    ++p;
  }
  return nullptr;
}

// ---- helpers ----------------------------------------------------------------------

CConcList* CFiltreConcours::Base() const { return m_base ? m_base : g_pConcList; }

int64_t CFiltreConcours::Maintenant() const {
  return m_maintenant ? m_maintenant : static_cast<int64_t>(std::time(nullptr));
}

rivax::Jour CFiltreConcours::Aujourdhui() {
  // Found again only when the day changes.
  const int64_t t = Maintenant();
  // The initial range, 0 to -1, holds no moment, so the first call always works out the day.
  if (t < m_debutJour || t > m_finJour) {
    m_aujourdhui = rivax::JourLocal(t);
    m_debutJour = rivax::DebutJour(m_aujourdhui);
    m_finJour = rivax::FinJour(m_aujourdhui);
    // If the computed bounds do not contain t, the range shrinks to t alone, and any other moment
    // triggers a new computation.
    if (m_debutJour > t || m_finJour < t) m_debutJour = m_finJour = t;
  }
  return m_aujourdhui;
}

// Cuts a search text into terms once per text and accent mode, then returns the stored expression.
// The reference is good until a later call empties the map.
const CExpressionRecherche& CFiltreConcours::Expression(const std::string& texte, bool sansAccent) {
  if (m_derniere && sansAccent == m_dernierMode && *m_derniereCle == texte) return *m_derniere;
  auto cle = std::make_pair(texte, sansAccent);
  auto it = m_expressions.find(cle);
  if (it == m_expressions.end()) {
    // At most 17 expressions are held; an eighteenth empties the map first. Without the reset of
    // the results, a new expression placed at a freed address could pass for the one they were
    // computed with.
    if (m_expressions.size() > 16) {
      m_expressions.clear();
      m_resultatsValides = false;  // they point at an expression of the map
    }
    const std::string prepare = PreparerRecherche(texte, sansAccent);
    if (sansAccent)
      g_config.Log(4, "rech sans accent, filtre=%s", prepare.c_str());
    else
      g_config.Log(4, "rech avec accent, filtre=%s", prepare.c_str());
    it = m_expressions.emplace(std::move(cle), CExpressionRecherche(prepare)).first;
  }
  // Map nodes stay put until the map is cleared, which forgets this shortcut first.
  m_derniere = &it->second;
  m_derniereCle = &it->first.first;
  m_dernierMode = sansAccent;
  return it->second;
}

// ---- the predicate ----------------------------------------------------------------

bool CFiltreConcours::AfficherConcours(int32_t statut, const CConcours& c, int64_t jours) {
  // A contest just created by hand shows whatever the filter, so the user sees it.
  if (statut == STATUT_NOUVEAU && c.m_site == "?") return true;
  // The search comes before the start-date test, so it can find contests that have not started
  // even when m_pasAffDebutFutur hides them elsewhere.
  if (m_nFiltre == PositionRecherche()) return RechercheTexte(statut, c, jours);
  if (m_options.m_pasAffDebutFutur && Aujourdhui() < rivax::JourAffiche(c.m_debut)) return false;
  if (m_nFiltre == PositionIdentite()) {
    if (!EstStatutAFaire(statut)) return false;
    // A login with no recorded state counts as free, so a contest it never touched is still to do
    // for it.
    const auto it = c.m_etatsLogins.find(m_idLoginFiltre);
    return it == c.m_etatsLogins.end() || it->second == ETAT_LOGIN_LIBRE;
  }
  if (m_nFiltre >= 0 && m_nFiltre < NB_FILTRES_INTEGRES) {
    if (c.m_bSupprime) return false;
    return FiltreIntegre(m_nFiltre, statut, c, jours);
  }
  // Reached by every position outside the built-in and special ones, such as 666 or a separator.
  // Without a personal filter everything passes.
  if (!m_filtrePerso) return true;
  return FiltrePersonnel(*m_filtrePerso, statut, c, jours);
}

bool CFiltreConcours::FiltreIntegre(int32_t filtre, int32_t s, const CConcours& c, int64_t jours) const {
  switch (filtre) {
    case FILTRE_AUCUN:
      return s != STATUT_PERIODIQUE;
    case FILTRE_A_FAIRE:
      return EstStatutAFaire(s);
    case FILTRE_DU_JOUR:
      // A new contest joins the others only when its end is near: with m_offsetDLP at 3, 3 days
      // left passes and 4 does not.
      return (s == STATUT_NOUVEAU && jours <= m_options.m_offsetDLP) || s == 1 || s == 2 || s == 7 || s == 8 ||
             s == 9;
    case FILTRE_JOURNALIERS:
      return s >= 7 && s <= 10;
    case FILTRE_COMMENCES:
      return s == STATUT_EN_COURS || ((s == 1 || s == 2) && c.m_nbLoginsMarques > 0);
    case FILTRE_PRIORITAIRES:
      return EstStatutAFaire(s) && (c.m_flags & CONC_PRIO);
    case FILTRE_FAITS_IGNORES:
      return s == 4 || s == 5 || s == 6 || s == 10;
    case FILTRE_IGNORES_VALIDES:
      // Zero days left still counts as valid, here and in the other tests on `jours`; a contest
      // has ended from -1 on.
      return s == STATUT_IGNORE && jours >= 0;
    case FILTRE_MANQUES:
      return jours < 0 && s != 4 && s != 5 && s != 6;
    case FILTRE_TERMINES:
      return jours < 0;
    case FILTRE_NOUVEAUX:
      return (c.m_flags & CONC_NOUVEAU) != 0;
    case FILTRE_NOTES_PERSOS: {
      const CConcList* base = Base();
      return base && base->HasNotesSite(c.m_site);
    }
    case FILTRE_COMMENTAIRES:
      // Contests of source 16 are first looked up by their own ident. If that finds nothing, or
      // for other sources, the site's information page decides; an unset callback counts as no.
      if (c.m_source == 16 && m_aCommentaires && m_aCommentaires(c.m_ident)) return true;
      return m_existeInfosSite && m_existeInfosSite(c.m_site);
    case FILTRE_PERIODIQUES:
      return s == STATUT_PERIODIQUE;
    default:
      return false;
  }
}

// The scope is checked first, then exactly one comparison applies: duplicates if a reference is
// set, else the exact site, else the terms of the text.
bool CFiltreConcours::RechercheTexte(int32_t statut, const CConcours& c, int64_t jours) {
  g_config.Log(4, "premier test filtre=%ld sur %s", static_cast<long>(m_portee), m_texteRecherche.c_str());
  g_config.Log(4, "c.archive=%ld et c.flags=%ld", static_cast<long>(c.m_bSupprime ? 1 : 0),
               static_cast<long>(c.m_flags));
  if (m_texteRecherche == kTexteMemeSite && m_filtreSite.empty()) return true;

  // Scope gate. Archive copies and periodic templates pass only the scopes that name them.
  bool passe = false;
  if (!c.m_bSupprime && !(c.m_flags & CONC_PERIODIQUE)) {
    switch (m_portee) {
      case RECH_BASE: passe = true; break;
      case RECH_OUVERTS: passe = jours >= 0; break;
      case RECH_TERMINES: passe = jours < 0; break;
      case RECH_A_FAIRE: passe = EstStatutAFaire(statut); break;
      default: break;
    }
  }
  // Second chance for what the first switch refused, archive copies and periodic templates
  // included. A scope found in neither switch lets nothing through.
  if (!passe) {
    switch (m_portee) {
      case RECH_AFFICHES: passe = m_clesAffichees.count(CleListe(c.m_source, c.m_ident)) != 0; break;
      case RECH_ARCHIVES: passe = true; break;
      // A contest that ended 364 days ago passes and one that ended 365 days ago does not; those
      // still running pass too.
      case RECH_FAITS_1AN: passe = (c.m_flags & CONC_FAIT) && jours >= -364; break;
      default: break;
    }
  }
  if (!passe) return false;

  g_config.Log(4, "premier test fFiltreDoublon=%s", m_doublonRef ? "not NULL" : "NULL");
  if (m_doublonRef) return CConcList::CompterDoublons(*m_doublonRef, c, m_options.m_doublonSensib);

  const bool sansAccent = m_options.m_rechSsAccent;
  const int32_t pos = PositionIndexee(c, sansAccent);
  g_config.Log(4, "second test fFiltreSite %s", m_filtreSite.empty() ? "vide" : "pas vide");
  // The comparison is exact, so m_filtreSite has to be prepared in the same accent mode as the
  // contest texts.
  if (!m_filtreSite.empty()) {
    if (pos >= 0) return m_index.Site(pos) == m_filtreSite;
    return m_cache.Textes(c, sansAccent).Site() == m_filtreSite;
  }

  const CExpressionRecherche& expr = Expression(m_texteRecherche, sansAccent);
  // A contest whose site is still "?" (just created by hand) matches every term, in
  // both ways of preparing the texts.
  if (c.m_site == "?") return true;
  if (pos >= 0) {
    const CConcList* base = Base();
    // The bulk results are read only for the same expression, base and generation of that base.
    // Otherwise a position could designate another contest, and the terms are evaluated one
    // contest at a time.
    if (m_resultatsValides && m_exprResultats == &expr && m_baseResultats == base &&
        m_generationResultats == base->GenerationConcours() && static_cast<size_t>(pos) < m_resultats.size())
      return m_resultats[static_cast<size_t>(pos)] != 0;
    return expr.Evaluer([&](std::string_view terme) { return m_index.Contient(pos, terme, CHAMPS_RECHERCHE); });
  }
  const CTextesPrepares& textes = m_cache.Textes(c, sansAccent);
  return expr.Evaluer([&](std::string_view terme) { return textes.Contient(terme, CHAMPS_RECHERCHE); });
}

int32_t CFiltreConcours::PositionIndexee(const CConcours& c, bool sansAccent) {
  const CConcList* base = Base();
  if (!base || !m_index.AJour(*base, sansAccent)) {
    // The cache is about to serve in place of the index, so it is given the size of the base.
    if (base) m_cache.Limiter(static_cast<size_t>(base->GetNbConcours()));
    return -1;
  }
  const int32_t pos = m_index.Position(c, m_curseur);
  // Only a hint for the next lookup: after a contest found at 41, 40 is tried next.
  if (pos >= 0) m_curseur = pos - 1;  // a refill goes from the last position to the first
  return pos;
}

void CFiltreConcours::AvantRemplissage() {
  // Cleared before any early return, so that results of an earlier refill cannot be read in this
  // one.
  m_resultatsValides = false;
  const CConcList* base = Base();
  if (!base) return;
  const bool sansAccent = m_options.m_rechSsAccent;
  // Duplicate mode, and the same-site marker without a site, answer without reading any text, so
  // they need no index.
  const bool recherche = m_nFiltre == PositionRecherche() && !m_doublonRef &&
                         !(m_texteRecherche == kTexteMemeSite && m_filtreSite.empty());
  // A personal filter needs the index only if it has a text to look for; a "unik" rule is not a
  // search text.
  const bool perso = !recherche && m_nFiltre != PositionIdentite() &&
                     !(m_nFiltre >= 0 && m_nFiltre < NB_FILTRES_INTEGRES) && m_filtrePerso &&
                     !m_filtrePerso->m_texte.empty() && m_filtrePerso->m_texte.compare(0, 4, "unik") != 0;
  if (!recherche && !perso) return;
  m_index.MettreAJour(*base, sansAccent);
  m_curseur = m_index.NbConcours() - 1;
  // Same-site mode and personal filters read the index directly; only a text search has results to
  // compute ahead.
  if (!recherche || !m_filtreSite.empty()) return;
  const CExpressionRecherche& expr = Expression(m_texteRecherche, sansAccent);
  m_index.Evaluer(expr, CHAMPS_RECHERCHE, m_resultats);
  // Set after Expression, which may itself clear this flag when it empties the map.
  m_resultatsValides = true;
  m_exprResultats = &expr;
  m_baseResultats = base;
  m_generationResultats = base->GenerationConcours();
}

bool CFiltreConcours::PreparerEnAttente(std::chrono::microseconds duree) {
  const CConcList* base = Base();
  // Without a base there is nothing to index, and true tells the caller it need not come back.
  if (!base) return true;
  return m_index.Avancer(*base, m_options.m_rechSsAccent, duree);
}

// The criteria are cumulative: the first that fails refuses the contest, and one left at 0 is not
// applied.
bool CFiltreConcours::FiltrePersonnel(const CFiltre& f, int32_t statut, const CConcours& c, int64_t jours) {
  if (!f.m_archive && c.m_bSupprime) return false;
  // Applies only when both the history and the current IP are known. A contest absent from the
  // history passes.
  if (f.m_exclureIPCourante && m_ipCourante && m_histoIP) {
    const std::string ip = m_ipCourante();
    if (!ip.empty()) {
      const auto it = m_histoIP->find(c.GetCle());
      if (it != m_histoIP->end() && it->second == ip) return false;
    }
  }
  // The stored value is one more than the support, 0 being kept for "not used": 3 asks for support
  // 2.
  if (f.m_supportconc > 0 && c.m_support != f.m_supportconc - 1) return false;
  switch (f.m_typeconc) {
    // Type 2 satisfies both choice 1 and choice 2, while choices 3 to 6 are compared with the type
    // as they are.
    case 1: if (c.m_type != 0 && c.m_type != 2) return false; break;
    case 2: if (c.m_type != 1 && c.m_type != 2) return false; break;
    case 3: case 4: case 5: case 6: if (c.m_type != f.m_typeconc) return false; break;
    default: break;
  }
  if (f.m_termine == 1 && !(statut == STATUT_ARCHIVE || jours < 0)) return false;
  if (f.m_termine == 2 && !(statut != STATUT_ARCHIVE && jours >= 0)) return false;
  if (!FlagCritere(f.m_journalier, c.m_flags, CONC_JOURNALIER) || !FlagCritere(f.m_QS, c.m_flags, CONC_QS) ||
      !FlagCritere(f.m_prioritaire, c.m_flags, CONC_PRIO) || !FlagCritere(f.m_special, c.m_flags, CONC_SPECIAL) ||
      !FlagCritere(f.m_automatise, c.m_flags, CONC_AUTOMATISE) ||
      !FlagCritere(f.m_nouveau, c.m_flags, CONC_NOUVEAU))
    return false;

  if (f.m_statut >= 1 && f.m_statut <= 3) {
    bool ok;
    // Without a login the contest's display status decides; with one, the state recorded for that
    // login does.
    if (f.m_login <= 0) {
      ok = f.m_statut == 1 ? EstStatutAFaire(statut)
           : f.m_statut == 2 ? (statut == STATUT_FAIT || statut == STATUT_TERMINE_FAIT)
                             : statut == STATUT_IGNORE;
    } else {
      const auto it = c.m_etatsLogins.find(f.m_login);
      const bool aEtat = it != c.m_etatsLogins.end();
      // Being free is not enough for the login: the contest as a whole must also be to do.
      if (f.m_statut == 1)
        ok = (!aEtat || it->second == ETAT_LOGIN_LIBRE) && EstStatutAFaire(statut);
      else if (f.m_statut == 2)
        ok = aEtat && it->second >= 0;
      else
        ok = aEtat && it->second == ETAT_LOGIN_IGNORE;
    }
    if (!ok) return false;
  }

  if (f.m_ipsite >= 1 && f.m_ipsite <= 6) {
    // A missing callback is treated like an unlisted site: -1, which passes rules 4 and 5 only.
    const int32_t s = m_etatIPSite ? m_etatIPSite(c.m_site) : -1;
    bool ok;
    if (s < 0) {
      ok = f.m_ipsite == 4 || f.m_ipsite == 5;
    } else {
      switch (f.m_ipsite) {
        case 1: ok = s == 1; break;
        case 2: ok = s == 2; break;
        case 3: ok = s == 3; break;
        case 4: ok = s == 0; break;
        case 5: ok = s != 1; break;
        default: ok = s != 3; break;
      }
    }
    if (!ok) return false;
  }

  // With 7, contests with 0 to 7 days left pass; ended ones never do.
  if (f.m_date > 0 && !(jours >= 0 && jours <= f.m_date)) return false;
  if (f.m_texte.empty()) return true;
  // Must stay behind the other criteria: RegleUnik records the site it accepts, and a contest
  // refused afterwards would have used up its site's turn.
  if (f.m_texte.compare(0, 4, "unik") == 0) return RegleUnik(f.m_texte, c);

  const bool sansAccent = m_options.m_rechSsAccent;
  const CExpressionRecherche& expr = Expression(f.m_texte, sansAccent);
  const int32_t pos = PositionIndexee(c, sansAccent);
  if (pos >= 0)
    return expr.Evaluer([&](std::string_view terme) { return m_index.Contient(pos, terme, CHAMPS_FILTRE_PERSO); });
  const CTextesPrepares& textes = m_cache.Textes(c, sansAccent);
  return expr.Evaluer([&](std::string_view terme) { return textes.Contient(terme, CHAMPS_FILTRE_PERSO); });
}

// Lets through one contest per site, so the answer depends on earlier calls: asked again about an
// accepted contest, it says no until m_sitesVus is emptied.
bool CFiltreConcours::RegleUnik(const std::string& texte, const CConcours& c) {
  std::string site = PreparerTexte(c.m_site, true);
  if (m_sitesVus.count(site)) return false;
  bool valeur = false;
  if (texte.size() <= 4) {
    valeur = true;
  } else {
    // Bounded so that no date arithmetic can overflow, whatever was typed or read.
    constexpr int64_t kMaxJours = 36600, kMaxAnnees = 200, kDateMax = int64_t{1} << 40;
    // "unik30.5" gives N = 30, since reading stops at the point, and M = 5. Without a point M
    // stays at 20.
    const int64_t n = std::min<int64_t>(std::strtol(texte.c_str() + 4, nullptr, 10), kMaxJours);
    int64_t m = 20;
    const size_t point = texte.find('.');
    if (point != std::string::npos && point > 0)
      m = std::min<int64_t>(std::strtol(texte.c_str() + point + 1, nullptr, 10), kMaxAnnees);
    if (n > 5 && c.m_debut > -kDateMax && c.m_debut < kDateMax) {
      // Today's date in each of the M previous years (29 February becomes 1 March), back
      // to the first that falls more than N days before the start.
      const rivax::Jour debut = rivax::JourAffiche(c.m_debut);
      const rivax::Jour aujourdhui = Aujourdhui();
      const int annee = static_cast<int>(aujourdhui.Annee());
      for (int64_t k = 1; k <= m && !valeur; ++k) {
        // Example: today 10 June 2024, start 1 June 2022, N = 30. 10 June 2023 is 374 days after
        // the start, too far; 10 June 2022 is 9 days after, so the contest passes.
        const rivax::Jour jour = rivax::Jour::Date(annee - static_cast<int>(k), aujourdhui.Mois(), aujourdhui.JourDuMois());
        // Dates only go back from here, so once one is too early the rest are too. It also
        // guarantees a gap of at least -N for the next test.
        if (jour < debut - n) break;
        valeur = jour - debut <= n;
      }
    }
  }
  // Only an accepted contest takes the site's place; after a refusal another contest of the same
  // site may still pass.
  if (valeur) m_sitesVus.insert(std::move(site));
  return valeur;
}
