/*
 * Works out, without any widget, the texts, counts and month grid of the day reminders. Nothing is
 * kept between calls: notes are looked up in the base by a key made from the day, contests are
 * scanned in full for each count, and the grid is plain arithmetic on std::chrono days.
 */
#include "tools/PenseBeteModele.h"

#include <chrono>
#include <cstdio>

#include "database/ConcList.h"
#include "platform/Jours.h"
#include "tools/BulletinJour.h"

std::string TitrePenseBete(rivax::Jour jour) { return TitreJourBulletin(jour); }

ComptesPenseBete CompterPenseBete(const CConcList& base, rivax::Jour jour, int64_t maintenant) {
  // The ends shown from today to the selected day, and those shown as that day.
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  ComptesPenseBete c;
  const int32_t n = base.GetNbConcours();
  for (int32_t pos = 0; pos < n; ++pos) {
    const CConcours* p = base.GetPtrConcours(pos);
    if (!p) continue;
    const CConcours& conc = *p;
    if (conc.m_flags & (CONC_FAIT | CONC_IGNORE)) continue;
    const rivax::Jour fin = rivax::JourAffiche(conc.m_fin);
    // With today the 10th and the 12th selected, ends on the 9th, 10th, 12th and 13th give avant =
    // 2 and leJour = 1: the selected day counts in both. A selected day before today gives 0 and
    // 0.
    if (fin < aujourdhui || fin > jour) continue;
    ++c.avant;
    if (fin == jour) ++c.leJour;
  }
  return c;
}

std::string TexteComptesPenseBete(const ComptesPenseBete& c) {
  if (c.leJour == 0 && c.avant == 0) return {};
  // French takes the plural from 2 on: "1 concours non fait se termine", but "2 concours non faits
  // se terminent".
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
    const rivax::Jour jour = rivax::Jour::Date(annee, mois, k);
    // A month of fewer than 31 days ends the scan here, at the first day that no longer belongs to
    // it.
    if (jour.Mois() != mois) break;
    if (!base.GetPenseBete(rivax::CleNote(jour)).empty()) bits |= 1u << (k - 1);
  }
  return bits;
}

namespace {
namespace ch = std::chrono;

int SemaineIso(ch::sys_days d) {
  // The Thursday of d's week decides the year the week belongs to.
  const ch::weekday js{d};
  // Friday 1 January 2021: back 4 days to Monday 28 December, then 3 on to Thursday 31 December
  // 2020. That is 365 days after 1 January 2020, and 365 / 7 + 1 gives week 53.
  const ch::sys_days jeudi = d - ch::days{(js.iso_encoding() - 1)} + ch::days{3};
  const ch::year_month_day ymd{jeudi};
  const ch::sys_days premierJanvier{ymd.year() / ch::January / 1};
  return static_cast<int>((jeudi - premierJanvier).count() / 7 + 1);
}
}  // namespace

GrilleMois GrilleDuMois(int annee, int mois) {
  const ch::sys_days premier{ch::year{annee} / ch::month{static_cast<unsigned>(mois)} / 1};
  // At most 6 days come before the first, and 6 + 31 = 37 fits in the 42 cells, so the whole month
  // shows.
  const ch::sys_days lundi = premier - ch::days{ch::weekday{premier}.iso_encoding() - 1};
  GrilleMois g;
  for (int i = 0; i < GrilleMois::kSemaines * 7; ++i) {
    const ch::year_month_day ymd{lundi + ch::days{i}};
    g.jours[i] = {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day()))};
  }
  for (int s = 0; s < GrilleMois::kSemaines; ++s) g.semaines[s] = SemaineIso(lundi + ch::days{7 * s});
  return g;
}

std::string NomMois(int mois) {
  // "décembre" is cut in two because the "c" after \xE9 would be read as one more hexadecimal
  // digit.
  static const char* const kNoms[] = {"janvier", "f\xE9vrier", "mars",      "avril",   "mai",      "juin",
                                      "juillet", "ao\xFBt",    "septembre", "octobre", "novembre", "d\xE9" "cembre"};
  return mois >= 1 && mois <= 12 ? kNoms[mois - 1] : std::string();
}
