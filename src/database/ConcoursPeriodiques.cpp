#include "database/ConcoursPeriodiques.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "platform/Jours.h"

namespace {

// Start of the field after the one starting at `debut`: after the first '|' from there, or
// the start of the text when there is none.
size_t ChampSuivant(const std::string& texte, size_t debut) {
  const size_t sep = texte.find('|', debut);
  return sep == std::string::npos ? 0 : sep + 1;
}

}  // namespace

ParametresPeriodique ParametresPeriodique::Lire(const std::string& texte) {
  ParametresPeriodique p;
  const std::string_view s(texte);
  size_t champ = 0;
  p.duree = static_cast<int32_t>(LireEntier(s.substr(champ), INT32_MIN, INT32_MAX));
  champ = ChampSuivant(texte, champ);
  p.periode = static_cast<int32_t>(LireEntier(s.substr(champ), INT32_MIN, INT32_MAX));
  champ = ChampSuivant(texte, champ);
  p.confirmer = static_cast<int32_t>(LireEntier(s.substr(champ), INT32_MIN, INT32_MAX));
  champ = ChampSuivant(texte, champ);
  p.derniere = LireEntier(s.substr(champ), INT64_MIN, INT64_MAX);
  return p;
}

std::string ParametresPeriodique::Ecrire() const {
  char texte[96];
  std::snprintf(texte, sizeof texte, "%d|%d|%d|%lld", static_cast<int>(duree), static_cast<int>(periode),
                static_cast<int>(confirmer), static_cast<long long>(derniere));
  return texte;
}

bool CConcoursPeriodiques::EstDu(const ParametresPeriodique& p, int64_t debutModele, rivax::Jour aujourdhui) {
  // The start and end the instance would get are checked: a template whose times leave 64
  // bits is never due.
  int64_t debut = debutModele, fin = 0;
  bool possible = p.derniere == 0 || rivax::DecalerJoursAffiches(p.derniere, p.periode, debut);
  possible = possible && rivax::DecalerJoursAffiches(debut, static_cast<int64_t>(p.duree) - 1, fin);
  if (!possible) {
    g_config.Log(1, "mod\xE8le p\xE9riodique aux dates impossibles (d\xE9" "but %lld, derni\xE8re %lld) : ignor\xE9",
                 static_cast<long long>(debutModele), static_cast<long long>(p.derniere));
    return false;
  }
  return p.derniere == 0 || aujourdhui - rivax::JourAffiche(p.derniere) >= p.periode;
}

int32_t CConcoursPeriodiques::InstancierConcoursPeriodiques(int64_t maintenant) {
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  int32_t faits = 0;
  for (int32_t i = 0; i < m_base.GetNbConcours(); ++i) {
    // Read in place: a copy of each of a large base's contests cost the start-up more than
    // the few templates it holds.
    const CConcours* modele = m_base.GetPtrConcours(i);
    if (!modele || !(modele->m_flags & CONC_PERIODIQUE) || rivax::JourAffiche(modele->m_debut) > aujourdhui ||
        rivax::JourAffiche(modele->m_fin) < aujourdhui)
      continue;
    CConcours t = *modele;
    ParametresPeriodique p = ParametresPeriodique::Lire(t.m_periodique);
    if (!EstDu(p, t.m_debut, aujourdhui)) continue;

    if (p.confirmer == 1) {
      const std::string question = "Un nouveau concours peut \xEAtre cr\xE9\xE9 selon les param\xE8tres\ndu mod\xE8le de concours p\xE9riodique [" +
                                   std::to_string(t.m_ident) + "] organis\xE9 par :\n\n" + t.m_site +
                                   "\n\nConfirmez-vous la cr\xE9\x61tion de ce concours ?";
      if (!m_demandes.Question(AppTexts().m_titre2, question, false)) continue;
    }

    CConcours n;
    n.m_source = 3;
    n.m_ident = m_base.GetIdentSuivant(3);
    n.m_site = t.m_site;
    n.m_url = t.m_url;
    n.m_type = t.m_type;
    // The channel and the rating are the template's, the channel kept among the known ones.
    n.m_support = (t.m_support >= 0 && t.m_support <= 6) ? t.m_support : 0;
    n.m_rating = t.m_rating;
    n.m_lots = t.m_lots;
    n.m_reponses = t.m_reponses;
    n.m_comm = "cr\xE9\xE9 \xE0 partir de [" + std::to_string(t.m_ident) + "]\r\n----\r\n" + t.m_comm;
    n.m_flags = (t.m_flags & ~CONC_PERIODIQUE) | CONC_NOUVEAU;
    // EstDu checked that both moments fit.
    n.m_debut = t.m_debut;
    if (p.derniere != 0) rivax::DecalerJoursAffiches(p.derniere, p.periode, n.m_debut);
    rivax::DecalerJoursAffiches(n.m_debut, static_cast<int64_t>(p.duree) - 1, n.m_fin);
    if (!m_base.AddConcours(n, false)) continue;
    ++faits;
    m_demandes.AjouterConcours({n});
    m_demandes.MajCompteurs();
    m_demandes.SelectionnerConcours(CleListe(n.m_source, n.m_ident));
    m_demandes.SetConsultation(false);

    p.derniere = n.m_debut;
    t.m_periodique = p.Ecrire();
    m_base.UpdateConcours(t);
  }
  return faits;
}
