/*
 * Checks how request addresses are written and shown: texts become percent-encoded values, whole
 * addresses are made fit for the transfer, and passwords are masked. The text functions run over
 * tables of input and expected output, the address builders against a fixed example root. A cp1252
 * byte has two outcomes to keep apart: \xE9 inside a parameter value becomes %E9, while the
 * preparation of a whole address turns it into its UTF-8 form, %C3%A9. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include "net/RequetesTL.h"
#include "net/UrlTexte.h"

namespace {

struct CasTexte {
  const char* entree;
  const char* attendu;
};

// Works byte by byte and also encodes the percent sign, so encoding a text twice would change it
// again: "100%" gives "100%25", then "100%2525".
TEST(EncoderPourUrl, OnlyUnreservedCharactersStayAsTheyAre) {
  const CasTexte cas[] = {
      {"joueur_1.a-b~c", "joueur_1.a-b~c"},
      {"", ""},
      {"a&b=c", "a%26b%3Dc"},          // a value can never start a new parameter
      {"mot de passe#1", "mot%20de%20passe%231"},
      {"caf\xE9", "caf%E9"},           // cp1252 bytes go out as they are, encoded
      {"100%", "100%25"},
      {"a+b/c?d", "a%2Bb%2Fc%3Fd"},
  };
  for (const auto& c : cas) EXPECT_EQ(EncoderPourUrl(c.entree), c.attendu) << c.entree;
}

// A percent sign passes through here, unlike in EncoderPourUrl, so values already encoded are not
// encoded twice. Other bytes go from cp1252 to Unicode to UTF-8: \x80 is U+20AC, hence the three
// bytes E2 82 AC.
TEST(PreparerUrl, AccentsAndBlanksAreEncodedForTheTransfer) {
  const CasTexte cas[] = {
      {"http://a.example/x?y=1&z=%E9", "http://a.example/x?y=1&z=%E9"},  // already encoded stays
      {"http://a.example/caf\xE9 bar", "http://a.example/caf%C3%A9%20bar"},
      {"http://a.example/\x80", "http://a.example/%E2%82%AC"},  // euro sign of cp1252
      {"http://a.example/a\tb", "http://a.example/a%09b"},
  };
  for (const auto& c : cas) EXPECT_EQ(PreparerUrl(c.entree), c.attendu) << c.entree;
}

// The mask is eight stars whatever the length, so "abc" and "secret" look alike. A value ends at
// the next "&", at "#" or at the end of the text, and the name matches in any case but keeps its
// spelling.
TEST(MasquerMotDePasse, TheWholePasswordValueIsHidden) {
  const CasTexte cas[] = {
      {"http://s/import/login.php?pseudo=jo&password=secret", "http://s/import/login.php?pseudo=jo&password=********"},
      // a parameter after the password stays readable
      {"http://s/import/listnew.php?pseudo=jo&password=p%26w&min=1&max=9",
       "http://s/import/listnew.php?pseudo=jo&password=********&min=1&max=9"},
      {"http://s/x?PassWord=abc#frag", "http://s/x?PassWord=********#frag"},
      {"http://s/x?password=", "http://s/x?password="},  // nothing to hide
      {"http://s/x?password=a&password=b", "http://s/x?password=********&password=********"},
      // only a parameter with exactly that name
      {"http://s/x?oldpassword=abc&passwordx=d", "http://s/x?oldpassword=abc&passwordx=d"},
      {"http://s/password=abc", "http://s/password=abc"},  // not in a query
      {"http://s/x", "http://s/x"},
  };
  for (const auto& c : cas) EXPECT_EQ(MasquerMotDePasse(c.entree), c.attendu) << c.entree;
}

TEST(RequetesTL, AddressesOfEveryRequest) {
  const std::string r = "http://svc.example/";
  const struct {
    std::string obtenu;
    const char* attendu;
  } cas[] = {
      {UrlLoginTL(r, "jo", "secret"), "http://svc.example/import/login.php?pseudo=jo&password=secret"},
      // account texts are encoded: an "&" or "#" in the password cannot cut or extend the query
      {UrlLoginTL(r, "j\xE9 r\xF4me", "a&b=c#"),
       "http://svc.example/import/login.php?pseudo=j%E9%20r%F4me&password=a%26b%3Dc%23"},
      {UrlListNewTL(r, "jo", "pw", 502, 999999999, false),
       "http://svc.example/import/listnew.php?pseudo=jo&password=pw&min=502&max=999999999"},
      {UrlListNewTL(r, "jo", "pw", 1002, 1002, true),
       "http://svc.example/import/listnew.php?pseudo=jo&password=pw&min=1002&max=1002&reimport"},
      {UrlNbNewTL(r, 501), "http://svc.example/import/nbnew.php?lastid=501"},
      {UrlListCommTL(r), "http://svc.example/import/listcomm.php"},
      {UrlCommTL(r, 1001), "http://svc.example/import/comm.php?commid=1001"},
      {UrlListSitesTL(r), "http://svc.example/import/listsites.php"},
      {UrlInfosSiteTL(r, 12, 4242), "http://svc.example/import/sites.php?siteid=12&uid=4242"},
      {UrlAdresseEchoTL(r), "http://svc.example/Rivax/whatismyip.php"},
      {UrlExtRefTL(r), "http://svc.example/Rivax/extref.xml"},
      {UrlVersionTL(r), "http://svc.example/rivax/download/updateinfo.xml"},
      {UrlChkForumTL(r, 1001, "Caf\xE9 & Co"), "http://svc.example/Rivax/chkforum.php?idc=1001&site=Caf%E9%20%26%20Co"},
  };
  for (const auto& c : cas) EXPECT_EQ(c.obtenu, c.attendu);
}

// An item {12345, 2, 3} is written as 2, then 03, then 0012345, then "l": the second field on one
// digit, the third on two, the first on seven.
TEST(RequetesTL, FeedbackItemsCarryKindIdentitiesAndContestInFixedWidths) {
  const std::string r = "http://svc.example/";
  EXPECT_EQ(UrlFeedbackTL(r, 4242, {{12345, 2, 3}}), "http://svc.example/import/feedback.php?uid=4242&fb1=2030012345l&");
  EXPECT_EQ(UrlFeedbackTL(r, 7, {{7, 1, 1}}), "http://svc.example/import/feedback.php?uid=7&fb1=1010000007l&");
  // Items are numbered from fb1 in the order given.
  EXPECT_EQ(UrlFeedbackTL(r, 7, {{7, 1, 1}, {1234567, 2, 50}}),
            "http://svc.example/import/feedback.php?uid=7&fb1=1010000007l&fb2=2501234567l&");
  // Without items the address still ends in "&".
  EXPECT_EQ(UrlFeedbackTL(r, 0, {}), "http://svc.example/import/feedback.php?uid=0&");
}

}  // namespace
