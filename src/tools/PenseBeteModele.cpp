#include "tools/PenseBeteModele.h"

#include <cstdio>

#include "database/ConcList.h"
#include "platform/Jours.h"
#include "tools/BulletinJour.h"

std::string TitrePenseBete(int64_t jour) { return TitreJourBulletin(jour); }

ComptesPenseBete CompterPenseBete(const CConcList& base, int64_t jour, int64_t maintenant) {
  const int64_t t = JourPenseBete(maintenant);
  const int64_t e = JourPenseBete(jour) + SECONDES_PAR_JOUR;
  ComptesPenseBete c;
  const int32_t n = base.GetNbConcours();
  for (int32_t pos = 0; pos < n; ++pos) {
    const CConcours* p = base.GetPtrConcours(pos);
    if (!p) continue;
    const CConcours& conc = *p;
    if (conc.m_flags & (CONC_FAIT | CONC_IGNORE)) continue;
    if (conc.m_fin < t || conc.m_fin > e + SECONDES_PAR_JOUR - 1) continue;
    ++c.avant;
    if (conc.m_fin >= e) ++c.leJour;
  }
  return c;
}

std::string TexteComptesPenseBete(const ComptesPenseBete& c) {
  if (c.leJour == 0 && c.avant == 0) return {};
  const bool plurielJour = c.leJour >= 2;
  char texte[256];
  std::snprintf(texte, sizeof texte,
                "%ld concours non fait%s se termine%s le jour s\xE9lectionn\xE9\n%ld concours reste%s \xE0 faire avant "
                "le jour s\xE9lectionn\xE9",
                static_cast<long>(c.leJour), plurielJour ? "s" : "", plurielJour ? "nt" : "",
                static_cast<long>(c.avant), c.avant >= 2 ? "nt" : "");
  return texte;
}

uint32_t JoursAvecNote(const CConcList& base, int annee, int mois) {
  uint32_t bits = 0;
  for (int k = 1; k <= 31; ++k) {
    const int64_t jour = rivax::HeureLocale(annee, mois, k);
    if (jour == -1) continue;
    if (!base.GetPenseBete(jour).empty()) bits |= 1u << (k - 1);
  }
  return bits;
}
