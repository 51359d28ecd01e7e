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
      {"http://caf\xE9.example/", "xn--caf-dma.example"},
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

// An accented host is looked up, and keeps its cookies, under its ASCII (punycode) form: the
// host of an address is that form, and so is the host of the address a request is made to.
TEST(AdresseWeb, AnAccentedHostIsTakenInTheAsciiFormABrowserLooksUp) {
  const struct {
    const char* url;  // cp1252
    const char* hote;
  } cas[] = {
      {"http://caf\xE9.fr/jeu", "xn--caf-dma.fr"},
      {"http://jeu.soci\xE9t\xE9.fr", "jeu.xn--socit-esab.fr"},
      {"HTTP://CAF\xC9.FR/", "xn--caf-dma.fr"},                    // upper case, accent included
      {"http://XN--CAF-DMA.Fr/", "xn--caf-dma.fr"},                 // already in that form
      {"http://caf%C3%A9.fr/", "xn--caf-dma.fr"},                   // percent-encoded UTF-8
      {"https://user@caf\xE9.fr.:8443/", "xn--caf-dma.fr"},
      {"caf\xE9.fr/jeu", "xn--caf-dma.fr"},                        // no scheme
      {"http://stra\xDF" "e.de/", "xn--strae-oqa.de"},             // "ss" only by the older rules
      {"http://\x80.fr/", "xn--lzg.fr"},                           // refused by IDNA2008, kept by the older rules
      {"http://caf\xE9%EF%BC%8Efr/", "xn--caf-dma.fr"},            // a full-width dot is a dot
      {"http://%EF%BC%91%EF%BC%92%EF%BC%97.1./", "127.0.0.1"},       // wide digits make an IPv4 address
      {"http://2./", "0.0.0.2"},                                    // so does a number with a final dot
      {"http://%33333333333/", "198.174.161.85"},                   // and a percent-encoded number
      // No ASCII form: no host.
      {"http://caf%FF.fr/", ""},                                    // not UTF-8
      {"http://%CC%80a.fr/", ""},                                   // a label starting with a joining mark
      {"http://a%EF%BF%BDb.fr/", ""},                               // a character no rule allows
      {"http://a\xA0" "b.fr/", ""},                                // a no-break space becomes a blank
  };
  for (const auto& c : cas) EXPECT_EQ(HoteUrl(c.url), c.hote) << c.url;
  EXPECT_EQ(HoteAscii("Caf\xC3\xA9.FR"), "xn--caf-dma.fr");
  EXPECT_EQ(HoteAscii(""), "");
  EXPECT_EQ(HoteAscii(std::string("caf\xC3\xA9\0.fr", 10)), "");
  EXPECT_EQ(HoteAscii(std::string(70, 'e') + "\xC3\xA9.fr"), "") << "a label longer than a name may have";

  const struct {
    std::string url;  // UTF-8, as given to the transfer library
    std::string attendue;
  } requetes[] = {
      {"http://caf\xC3\xA9.fr/jeu?x=1", "http://xn--caf-dma.fr/jeu?x=1"},
      {"http://caf%C3%A9.fr:8080/a%C3%A9/b?q=%C3%A9#f", "http://xn--caf-dma.fr:8080/a%C3%A9/b?q=%C3%A9#f"},
      {"https://u:p@jeu.soci\xC3\xA9t\xC3\xA9.fr/", "https://u:p@jeu.xn--socit-esab.fr/"},
      // Left as they are: an ASCII host, percent-encoded or not (the library reads it as a
      // browser does), and hosts with no ASCII form (the request then fails).
      {"http://Jeu.Example/a/../b?c#d", "http://Jeu.Example/a/../b?c#d"},
      {"http://%6A%65u.example/x", "http://%6A%65u.example/x"},
      {"http://caf%FF.fr/", "http://caf%FF.fr/"},
      {"http://a%2Fb.fr/", "http://a%2Fb.fr/"},
      {"pas une adresse", "pas une adresse"},
  };
  for (const auto& r : requetes) EXPECT_EQ(UrlHoteAscii(r.url), r.attendue) << r.url;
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
