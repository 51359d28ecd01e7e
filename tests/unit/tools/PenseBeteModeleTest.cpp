// The day reminders' counts, title and bold days (TZ=Europe/Paris).
#include <gtest/gtest.h>

#include "database/ConcList.h"
#include "support/Dates.h"
#include "tools/PenseBeteModele.h"

namespace {

using testsupport::Local;
using testsupport::Utc;

// Checks what the day reminder works out from a base of contests and notes, with "now" and the
// selected day passed in as arguments. Conc makes contests that differ in number, flags and end;
// CompterPenseBete turns them into a pair of counts, which TexteComptesPenseBete puts into words.
// Notes become a bit mask of the days to draw in bold, and the month grid is computed from year
// and month alone, without a base.
CConcours Conc(int32_t ident, int32_t flags, int64_t fin) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_flags = flags;
  c.m_debut = fin - 30 * 86400;
  c.m_fin = fin;
  return c;
}

TEST(PenseBeteModele, Comptes) {
  const int64_t maintenant = Local(2023, 11, 12, 10);
  const rivax::Jour jour = rivax::Jour::Date(2023, 11, 15);
  // The first count is for contests ending on the selected day, the second for those ending from
  // today up to and including that day. In "pluriels", 1 and 2 end on the 15th and 3 ends today,
  // giving {2, 3}; 4 ends too late and 5 ended yesterday. Contest 3 ended at midnight, before the
  // current 10:00, and still counts, so whole days are compared.
  struct Cas {
    const char* nom;
    std::vector<CConcours> concours;
    ComptesPenseBete attendu;
    std::string texte;
  };
  const std::string un = "1 concours non fait se termine le jour s\xE9lectionn\xE9\n"
                         "1 concours reste \xE0 faire avant le jour s\xE9lectionn\xE9";
  // Two zeros give no text at all, but a zero beside a nonzero count is written out, in the
  // singular.
  const Cas cas[] = {
      {"aucun", {}, {0, 0}, ""},
      // Exactly one to do, ending on the selected day: every ending singular.
      {"un le jour", {Conc(1, 0, Utc(2023, 11, 15, 20))}, {1, 1}, un},
      {"fait et ignore ne comptent pas",
       {Conc(1, 0, Utc(2023, 11, 15, 20)), Conc(2, CONC_FAIT, Utc(2023, 11, 15)), Conc(3, CONC_IGNORE, Utc(2023, 11, 14))},
       {1, 1}, un},
      {"pluriels",
       {Conc(1, 0, Utc(2023, 11, 15)), Conc(2, 0, Utc(2023, 11, 15, 23, 59, 59)), Conc(3, 0, Utc(2023, 11, 12)),
        Conc(4, 0, Utc(2023, 11, 16)), Conc(5, 0, Utc(2023, 11, 11, 23, 59, 59))},
       {2, 3},
       "2 concours non faits se terminent le jour s\xE9lectionn\xE9\n"
       "3 concours restent \xE0 faire avant le jour s\xE9lectionn\xE9"},
      {"avant seulement", {Conc(1, 0, Utc(2023, 11, 13))}, {0, 1},
       "0 concours non fait se termine le jour s\xE9lectionn\xE9\n"
       "1 concours reste \xE0 faire avant le jour s\xE9lectionn\xE9"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // A new base for each case, because the cases reuse the same contest numbers.
    CConcList base;
    for (const CConcours& conc : c.concours) ASSERT_TRUE(base.AddConcours(conc, false));
    const ComptesPenseBete comptes = CompterPenseBete(base, jour, maintenant);
    EXPECT_EQ(comptes, c.attendu);
    EXPECT_EQ(TexteComptesPenseBete(comptes), c.texte);
  }
}

TEST(PenseBeteModele, Titre) { EXPECT_EQ(TitrePenseBete(rivax::Jour::Date(1972, 11, 12)), "dimanche 12.11.1972 :"); }

TEST(PenseBeteModele, JoursEnGrasDeChaqueMois) {
  CConcList base;
  base.AddPenseBete(Local(2023, 10, 31), "fin octobre");  // the day summer time has ended
  // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part of
  // the escape.
  base.AddPenseBete(Local(2023, 11, 1), "d\xE9" "but novembre");
  base.AddPenseBete(Local(2023, 11, 30), "fin novembre");
  base.AddPenseBete(Local(2023, 3, 26), "heure d'\xE9t\xE9");
  // Day n sets bit n - 1, so the 31st sets bit 30 and the 1st sets bit 0.
  EXPECT_EQ(JoursAvecNote(base, 2023, 10), 1u << 30);
  EXPECT_EQ(JoursAvecNote(base, 2023, 11), 1u | (1u << 29));
  EXPECT_EQ(JoursAvecNote(base, 2023, 3), 1u << 25);
  // An emptied note is plain again.
  base.AddPenseBete(Local(2023, 11, 30), "  ");
  // A note of spaces alone counts as emptied: bit 29 is gone and only the 1st remains.
  EXPECT_EQ(JoursAvecNote(base, 2023, 11), 1u);
}

TEST(PenseBeteModele, GrilleCommenceLeLundiAvecNumerosDeSemaine) {
  struct Cas {
    int annee, mois;
    JourGrille premier, dernier;
    int semaine0, semaine5;
  };
  // The grid is six rows of seven days from Monday, so index 41 is the last Sunday. Week numbers
  // follow the week's own year: the row starting 28 December 2020 has its Thursday in 2020, hence
  // 53 on January 2021's page.
  const Cas cas[] = {
      {1972, 11, {1972, 10, 30}, {1972, 12, 10}, 44, 49},  // starts mid-week: October's tail shows
      {2024, 1, {2024, 1, 1}, {2024, 2, 11}, 1, 6},         // the 1st is a Monday: no earlier week
      {2021, 1, {2020, 12, 28}, {2021, 2, 7}, 53, 5},       // the first row is week 53 of the year before
      {2024, 12, {2024, 11, 25}, {2025, 1, 5}, 48, 1},      // the last row is week 1 of the year after
      {2024, 2, {2024, 1, 29}, {2024, 3, 10}, 5, 10},       // leap February
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.annee) + "-" + std::to_string(c.mois));
    const GrilleMois g = GrilleDuMois(c.annee, c.mois);
    EXPECT_EQ(g.jours[0], c.premier);
    EXPECT_EQ(g.jours[41], c.dernier);
    EXPECT_EQ(g.semaines[0], c.semaine0);
    EXPECT_EQ(g.semaines[5], c.semaine5);
    for (int i = 1; i < 42; ++i) {  // consecutive days, nothing skipped at a month's end
      const JourGrille& a = g.jours[i - 1];
      const JourGrille& b = g.jours[i];
      // Either the day goes up by one, or it returns to 1 in a different month, as from 31 January
      // to 1 February.
      EXPECT_TRUE(b.jour == a.jour + 1 || (b.jour == 1 && (b.mois != a.mois))) << i;
    }
  }
  // The grid starts on 29 January, so three cells come before 1 February and the 29th is at 3 + 28
  // = 31.
  EXPECT_EQ(GrilleDuMois(2024, 2).jours[31], (JourGrille{2024, 2, 29}));
  EXPECT_EQ(NomMois(8), "ao\xFBt");
}

}  // namespace
