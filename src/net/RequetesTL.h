#pragma once
// Addresses of the requests sent to the maker's web service. Every path is appended to
// the service root unchanged; numbers are written in decimal and text values (account
// name, password, site name) are percent-encoded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One queued feedback entry.
struct ElementFeedback {
  int32_t m_ident = 0;     // the contest's id on the maker's site
  int32_t m_genre = 0;     // 1 ignored, 2 done
  int32_t m_nbLogins = 0;  // identities that played it, 1 to 50
};

std::string UrlLoginTL(std::string_view racine, std::string_view pseudo, std::string_view motDePasse);
std::string UrlListNewTL(std::string_view racine, std::string_view pseudo, std::string_view motDePasse,
                         int32_t minId, int32_t maxId, bool reimport);
std::string UrlNbNewTL(std::string_view racine, int32_t dernierId);
std::string UrlListCommTL(std::string_view racine);
std::string UrlCommTL(std::string_view racine, int32_t idConcours);
std::string UrlListSitesTL(std::string_view racine);
std::string UrlInfosSiteTL(std::string_view racine, int32_t idSite, int32_t uid);
std::string UrlFeedbackTL(std::string_view racine, int32_t uid, const std::vector<ElementFeedback>& elements);
std::string UrlAdresseEchoTL(std::string_view racine);
std::string UrlExtRefTL(std::string_view racine);
std::string UrlVersionTL(std::string_view racine);
// Opened in the user's browser: the page for reporting a problem with a contest.
std::string UrlChkForumTL(std::string_view racine, int32_t idConcours, std::string_view site);
