/*
 * Builds the request addresses of the web service as plain strings and sends nothing itself. Each
 * function appends a fixed path to the root through Chemin, then adds its parameters, with numbers
 * in decimal and texts passed through EncoderPourUrl. Chemin inserts no separator, so the root
 * must already end with "/".
 */
#include "net/RequetesTL.h"

#include <cstdio>

#include "net/UrlTexte.h"

namespace {

std::string Chemin(std::string_view racine, std::string_view chemin) {
  std::string url(racine);
  url += chemin;
  return url;
}

}  // namespace

std::string UrlLoginTL(std::string_view racine, std::string_view pseudo, std::string_view motDePasse) {
  return Chemin(racine, "import/login.php?pseudo=") + EncoderPourUrl(pseudo) + "&password=" +
         EncoderPourUrl(motDePasse);
}

std::string UrlListNewTL(std::string_view racine, std::string_view pseudo, std::string_view motDePasse,
                         int32_t minId, int32_t maxId, bool reimport) {
  std::string url = Chemin(racine, "import/listnew.php?pseudo=") + EncoderPourUrl(pseudo) +
                    "&password=" + EncoderPourUrl(motDePasse) + "&min=" + std::to_string(minId) +
                    "&max=" + std::to_string(maxId);
  // A bare flag without a value, added after the id range.
  if (reimport) url += "&reimport";
  return url;
}

std::string UrlNbNewTL(std::string_view racine, int32_t dernierId) {
  return Chemin(racine, "import/nbnew.php?lastid=") + std::to_string(dernierId);
}

std::string UrlListCommTL(std::string_view racine) { return Chemin(racine, "import/listcomm.php"); }

std::string UrlCommTL(std::string_view racine, int32_t idConcours) {
  return Chemin(racine, "import/comm.php?commid=") + std::to_string(idConcours);
}

std::string UrlListSitesTL(std::string_view racine) { return Chemin(racine, "import/listsites.php"); }

std::string UrlInfosSiteTL(std::string_view racine, int32_t idSite, int32_t uid) {
  return Chemin(racine, "import/sites.php?siteid=") + std::to_string(idSite) + "&uid=" + std::to_string(uid);
}

// Entries are numbered from 1 and packed in fixed-width fields: genre on 1 digit, identities on 2,
// contest id on 7, then a literal "l". Genre 2, 3 identities and id 12345 give "fb1=2030012345l&".
// The trailing "&" stays, and an empty list leaves just the uid.
std::string UrlFeedbackTL(std::string_view racine, int32_t uid, const std::vector<ElementFeedback>& elements) {
  std::string url = Chemin(racine, "import/feedback.php?uid=") + std::to_string(uid) + "&";
  unsigned i = 0;
  for (const ElementFeedback& e : elements) {
    // Even with 10 digits in all four numbers an item takes 45 characters, so 64 bytes hold it.
    char item[64];
    std::snprintf(item, sizeof item, "fb%u=%01u%02u%07ul&", ++i, static_cast<unsigned>(e.m_genre),
                  static_cast<unsigned>(e.m_nbLogins), static_cast<unsigned>(e.m_ident));
    url += item;
  }
  return url;
}

std::string UrlAdresseEchoTL(std::string_view racine) { return Chemin(racine, "Rivax/whatismyip.php"); }

std::string UrlExtRefTL(std::string_view racine) { return Chemin(racine, "Rivax/extref.xml"); }

std::string UrlVersionTL(std::string_view racine) { return Chemin(racine, "rivax/download/updateinfo.xml"); }

std::string UrlChkForumTL(std::string_view racine, int32_t idConcours, std::string_view site) {
  return Chemin(racine, "Rivax/chkforum.php?idc=") + std::to_string(idConcours) + "&site=" + EncoderPourUrl(site);
}
