/*
 * Takes the text messages sent to the main window, decodes each one and acts on its command.
 * Launch and cookie commands go straight to the window interface; the others build up an entry in
 * m_ouverts, found by contest key. States and notes count only between an accepted opening and a
 * closing command, since a key without an entry is ignored. Fin then merges the entry into a copy
 * of the stored contest, saves it and tells the window.
 */
#include "mainwindow/RetourConcours.h"

#include <cinttypes>

#include "app/Config.h"
#include "app/MessagesFenetres.h"
#include "database/ConcList.h"
#include "database/Concours.h"

CRetourConcours::CRetourConcours(IFenetreRetour& fenetre, rivax::CHistoriqueIP& histoIP,
                                 std::function<CConcList*()> base)
    : m_fenetre(fenetre), m_histoIP(histoIP), m_base(std::move(base)) {}

void CRetourConcours::RecevoirMessage(std::string_view texte) {
  const auto m = CopyDataMessage::LireVersPrincipale(texte);
  if (!m) {
    g_config.Log(14, "message de %zu octets ignor\xE9 (trop long)", texte.size());
    return;
  }
  const uint32_t cle = static_cast<uint32_t>(m->a);
  switch (m->commande) {
    case MWC_DEBUT:
      Debut(cle);
      return;
    case MWC_STATUT_LOGIN: {
      auto it = m_ouverts.find(cle);
      if (it == m_ouverts.end()) return;
      const auto statut = CopyDataMessage::LireStatutLogin(m->payload);
      if (!statut) {
        // A shifted line would read as another identity or another state: dropped.
        g_config.Log(14, "statut de login illisible ignor\xE9 : %s", m->payload.c_str());
        return;
      }
      auto& etats = it->second.etats;
      bool deja = false;
      for (const auto& e : etats) deja = deja || e.first == statut->first;
      if (!deja) etats.push_back(*statut);
      return;
    }
    case MWC_NOTES_SITE: {
      auto it = m_ouverts.find(cle);
      // Unlike the states, where the first one received for an identity wins, later notes replace
      // earlier ones.
      if (it != m_ouverts.end()) it->second.notes = m->payload;
      return;
    }
    case MWC_FERMER:
    case MWC_FAIT:
    case MWC_IGNORE:
      Fin(cle, m->commande, m->payload);
      return;
    case MWC_LANCER:
      m_fenetre.OuvrirConcours(m->a, m->b, m->c == 0);
      return;
    case MWC_COOKIES_FLASH:
      m_fenetre.NettoyerCookiesFlash();
      return;
    default:
      return;
  }
}

void CRetourConcours::Debut(uint32_t cle) {
  // Erasing comes before the checks, so a refused opening also discards the older return, and the
  // messages that follow for this key are dropped.
  m_ouverts.erase(cle);  // a new return of the same contest starts afresh
  CConcList* base = m_base();
  if (!base || !base->ExistsConcours(CleDeListe(cle))) return;
  m_ouverts[cle].base = base;
}

void CRetourConcours::Fin(uint32_t cle, int32_t verdict, std::string_view drapeaux) {
  auto it = m_ouverts.find(cle);
  if (it == m_ouverts.end()) return;
  // Taken out of the map before any check: whatever happens below, the return is closed and a
  // second closing command finds nothing.
  Retour r = std::move(it->second);
  m_ouverts.erase(it);

  CConcList* base = m_base();
  const CCleConcours k = CleDeListe(cle);
  // The base changed since the return began, or the contest went: nothing to apply.
  if (!base || base != r.base || !base->ExistsConcours(k)) return;
  CConcours c = base->GetConcoursCle(k);
  const std::string site = c.m_site.str();

  // Only the identities the window listed change; the others keep their states.
  const int32_t avant = c.m_nbLoginsMarques;
  for (const auto& [id, etat] : r.etats) c.m_etatsLogins[id] = etat;
  c.RecompterLoginsMarques();

  // Edited notes go back whole; the site gets its record when it has none yet.
  if (r.notes) {
    CDonneesSite s = base->GetSite(site);
    s.m_notes = *r.notes;
    base->SetSite(s);
  }

  // Read before the mask below rewrites the flags. MWC_FERMER matches neither branch, so a plain
  // close keeps both stored values.
  bool fait = (c.m_flags & CONC_FAIT) != 0;
  bool ignore = (c.m_flags & CONC_IGNORE) != 0;
  if (verdict == MWC_FAIT) {
    fait = true;
    ignore = false;
  } else if (verdict == MWC_IGNORE) {
    fait = false;
    ignore = true;
  }
  const DrapeauxRetour d = CopyDataMessage::LireDrapeaux(drapeaux);
  // "q": the user chose the tie-breaker for every contest of the site.
  if (d.qsSite) {
    CDonneesSite s = base->GetSite(site);
    s.m_bQS = true;
    base->SetSite(s);
  }
  // Keeps bits 5 to 10 only: 0x821 becomes 0x020. The other bits are rebuilt from the verdict and
  // the message.
  c.m_flags &= 0x7E0;
  c.m_flags |= (fait ? CONC_FAIT : 0) | (ignore ? CONC_IGNORE : 0) | (d.journalier ? CONC_JOURNALIER : 0) |
               (d.qs ? CONC_QS : 0) | (d.prio ? CONC_PRIO : 0);

  const std::string ip = m_histoIP.ChangementIP("");
  g_config.Log(14, "retour concours %" PRId32 " avec IP %s (avant : %" PRId32 " / apr\xE8s : %" PRId32 ")",
               c.m_ident, ip.c_str(), avant, c.m_nbLoginsMarques);
  if (g_config.m_alertIP && avant != c.m_nbLoginsMarques && !ip.empty()) {
    g_config.Log(14, "stockage info : concours %" PRId32 " avec IP %s", c.m_ident, ip.c_str());
    // emplace leaves an existing entry alone, so the first address recorded for a contest stays.
    m_histoIP.m_map.emplace(k, ip);
  }

  base->UpdateConcours(c);
  // Tests the resulting state, not the verdict: a plain close of a contest already marked sends
  // feedback too.
  if (fait || ignore) m_fenetre.EnvoyerFeedback(c.m_source, c.m_ident);
  m_fenetre.ConcoursRetourne(c);
}
