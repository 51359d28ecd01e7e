#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RecordingLauncher.h"
#include "net/AdresseWeb.h"

namespace {

// The host is the one a browser reaches: every trick that makes a naive reading see
// another host is read as a browser reads it.
TEST(AdresseWeb, HostIsTheOneABrowserReaches) {
  const struct {
    const char* url;
    const char* hote;
  } cas[] = {
      {"http://jeu.example/a?b=1#c", "jeu.example"},
      {"http://evil.example\\@mail.example/jeu", "evil.example"},
      {"http://mail.example@evil.example/", "evil.example"},
      {"http://mail.example:pw@evil.example:81/", "evil.example"},
      {"http://evil.example%2F@mail.example/", "mail.example"},  // an encoded "/" stays in the user name
      {"http:\\\\evil.example\\x", "evil.example"},
      {"https:/evil.example/", "evil.example"},
      {"HTTPS:////evil.example/", "evil.example"},
      {"http://evil%2Eexample/", "evil.example"},
      {"http://%65vil.example/", "evil.example"},
      {"  http://Evil.Example./  ", "evil.example"},
      {"\thttp://evil.ex\r\nample/", "evil.example"},
      {"http://[::1]:8080/", "[::1]"},
      {"http://0x7f.1/", "127.0.0.1"},
      {"evil.example/jeu", "evil.example"},                     // no scheme: a web address
      {"http://jeu.example?http://mail.example/", "jeu.example"},
      {"http://jeu.example#@mail.example", "jeu.example"},
      {"http://caf\xE9.example/", "caf\xE9.example"},
      // No host a browser would reach.
      {"http://evil.example%00.mail/", ""},
      {"http://a b.example/", ""},
      {"http://evil.example:99999/", ""},
      {"http://", ""},
      {"", ""},
      {"javascript:alert(1)", ""},
      {"mailto:a@b.example", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(HoteUrl(c.url), c.hote) << c.url;
}

TEST(AdresseWeb, OnlyWebAddressesWithAHostAndNoControlCharacterOpen) {
  const struct {
    const char* url;
    bool ouvrable;
  } cas[] = {
      {"https://jeu.example/x", true},       {"HTTP://jeu.example", true},
      {"https://jeu.example/a\nb", false},   {"https://jeu.example/\x1B[31m", false},
      {"https://jeu.example/\x07", false},   {"https://jeu.example/\x7F", false},
      {"http://a b.example/", false},        {"https:///etc/passwd", false},
      {"http:\\\\evil.example", false},      {"file:///etc/passwd", false},
      {" https://jeu.example/", false},      {"https://jeu.example/caf\xE9", true},
  };
  for (const auto& c : cas) EXPECT_EQ(AdresseOuvrable(c.url), c.ouvrable) << c.url;
}

TEST(AdresseWeb, BrowserEntryIsSplitIntoArgvAndTextsGoOutInUtf8) {
  testsupport::RecordingLauncher lanceur;
  std::string erreur;
  EXPECT_TRUE(LancerNavigateur("navigateur --private-window", "https://jeu.example/caf\xE9", lanceur, &erreur));
  EXPECT_TRUE(LancerNavigateur("\"/opt/mon nav\xE9/nav\" --url=%u", "https://jeu.example/", lanceur, &erreur));
  EXPECT_FALSE(LancerNavigateur("navigateur", "https://jeu.example/\n--evil", lanceur, &erreur));
  EXPECT_FALSE(LancerNavigateur("  ", "https://jeu.example/", lanceur, &erreur));
  EXPECT_EQ(lanceur.calls, (std::vector<std::vector<std::string>>{
                               {"navigateur", "--private-window", "https://jeu.example/caf\xC3\xA9"},
                               {"/opt/mon nav\xC3\xA9/nav", "--url=https://jeu.example/"}}));
}

}  // namespace
