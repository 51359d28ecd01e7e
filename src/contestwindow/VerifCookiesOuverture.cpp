/*
 * Runs the enabled checks in table order, each with its own pair of g_config options. The first
 * refusal ends the run, so a No about classic cookies leaves the Flash ones unchecked.
 */
#include "contestwindow/VerifCookiesOuverture.h"

#include "app/Config.h"

bool VerifierCookiesAvantOuverture(const std::function<int(int type, bool effacer)>& verifier,
                                   const std::function<bool(const std::string& question)>& demander) {
  struct Verif {
    bool verifier, effacer;
    int type;
    const char* question;
  };
  // The literals are split after \xE9 where "c" or "a" follows, because the hex escape would
  // otherwise take that letter as another digit.
  const Verif verifs[] = {
      {g_config.m_checkCookies, g_config.m_autoeraseCookies, 2,
       "Attention, votre PC contient un cookie qui correspond\npeut-\xEAtre au site que vous \xEAtes en train "
       "d'ouvrir !\n\nIl est conseill\xE9 de v\xE9rifier vos cookies et, le cas \xE9" "ch\xE9" "ant,\nde supprimer "
       "le cookie suspect avant de faire le concours.\n\nVoulez-vous malgr\xE9 tout lancer le concours ?"},
      {g_config.m_checkCookiesFlash, g_config.m_autoeraseCookiesFlash, 1,
       "Attention, votre PC contient un cookie Flash qui correspond\npeut-\xEAtre au site que vous \xEAtes en "
       "train d'ouvrir !\n\nIl est conseill\xE9 de v\xE9rifier vos cookies Flash et, le cas \xE9" "ch\xE9" "ant,\n"
       "de supprimer le cookie suspect avant de faire le concours.\n\nVoulez-vous malgr\xE9 tout lancer le "
       "concours ?"},
  };
  for (const Verif& v : verifs) {
    if (!v.verifier) continue;
    int r = verifier(v.type, false);
    if (r != 0 && v.effacer) {
      verifier(v.type, true);
      // The new search decides, not the erasing call's result: 1, then 0 after erasing, asks no
      // question.
      r = verifier(v.type, false);
    }
    if (r != 0 && !demander(v.question)) return false;
  }
  return true;
}
