// The page watchers: thresholds, overlapping matches, one alert per change.
#include <gtest/gtest.h>

#include "net/EspionsPage.h"

namespace {

CEspion Espion(const std::string& mot, int32_t fois, bool trouve) {
  CEspion e;
  e.m_nom = "promo";
  e.m_url = "http://site.example/";
  e.m_texte = mot;
  e.m_nFois = fois;
  e.m_bTrouve = trouve;
  return e;
}

TEST(EspionsPage, SeuilsDansLesDeuxSens) {
  const std::string une = "<html>Gagnez un GAIN, gain</html>";     // "GAIN" once, case counting
  const std::string deux = "<html>GAIN puis GAIN encore</html>";
  struct Cas {
    const char* nom;
    CEspion e;
    const std::string& page;
    EtatEspion etat;
  } cas[] = {
      {"au moins 2, present deux fois", Espion("GAIN", 2, true), deux, EtatEspion::Active},
      {"au moins 2, present une fois", Espion("GAIN", 2, true), une, EtatEspion::Calme},
      {"moins de 2, present deux fois", Espion("GAIN", 2, false), deux, EtatEspion::Calme},
      {"moins de 2, present une fois", Espion("GAIN", 2, false), une, EtatEspion::Active},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(EvaluerEspion(c.e, true, c.page), c.etat);
  }
  EXPECT_EQ(CompterOccurrences("aaaa", "aa"), 3);  // overlapping matches count
  EXPECT_EQ(CompterOccurrences("abc", ""), 0);
  // A failed read or a page of 10 characters or fewer cannot be watched.
  EXPECT_EQ(EvaluerEspion(Espion("GAIN", 1, true), false, deux), EtatEspion::Inaccessible);
  EXPECT_EQ(EvaluerEspion(Espion("GAIN", 1, false), true, "GAIN GAIN!"), EtatEspion::Inaccessible);
}

TEST(EspionsPage, UneAlerteParChangement) {
  CSuiviEspions suivi;
  const CEspion e = Espion("GAIN", 1, true);
  // Rounds every few seconds: the alert comes when the state changes, and only then.
  const EtatEspion tours[] = {EtatEspion::Calme,        EtatEspion::Active, EtatEspion::Active, EtatEspion::Active,
                              EtatEspion::Calme,        EtatEspion::Active, EtatEspion::Inaccessible,
                              EtatEspion::Inaccessible, EtatEspion::Active};
  const bool changements[] = {false, true, false, false, true, true, true, false, true};
  for (size_t i = 0; i < std::size(tours); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(suivi.Changement(e, tours[i]), changements[i]);
  }
  // A watcher edited (another threshold) starts afresh; one removed is forgotten.
  CEspion autre = e;
  autre.m_nFois = 2;
  EXPECT_TRUE(suivi.Changement(autre, EtatEspion::Active));
  suivi.Oublier({autre});
  EXPECT_TRUE(suivi.Changement(e, EtatEspion::Active));
}

}  // namespace
