// "mailto:" addresses from outside data as the mail program gets them: recipients, subject
// and body only, whatever the spelling of a field that would attach a file.
#include <gtest/gtest.h>

#include <string>

#include "fakes/RecordingLauncher.h"
#include "platform/AdresseMailto.h"

namespace {

struct Cas {
  std::string entree;
  std::string attendu;
  const char* pourquoi;
};

TEST(AdresseMailto, OnlyRecipientsSubjectAndBodySurvive) {
  using namespace std::string_literals;
  const Cas cas[] = {
      // What the program writes itself goes through unchanged.
      {"mailto:support@rivax.fr?subject=Rivax%20v3.4", "mailto:support@rivax.fr?subject=Rivax%20v3.4", "own link"},
      {"mailto:a@b.fr,moi@ici.fr?subject=s&body=a%26b%20%231%3F%0D%0Ax",
       "mailto:a@b.fr,moi@ici.fr?subject=s&body=a%26b%20%231%3F%0D%0Ax", "support mail, encoded report"},
      {"mailto:jean+promo@exemple.fr?subject=\xC3\xA9t\xC3\xA9", "mailto:jean+promo@exemple.fr?subject=\xC3\xA9t\xC3\xA9",
       "UTF-8 subject and a '+' address"},
      {"MAILTO:a@b.fr", "mailto:a@b.fr", "scheme in any case"},
      // Fields that attach files or are unknown go, in any spelling.
      {"mailto:a@b.fr?attach=/home/u/.ssh/id_rsa", "mailto:a@b.fr", "attach"},
      {"mailto:a@b.fr?subject=Jeu&ATTACHMENT=/etc/shadow&body=ok", "mailto:a@b.fr?subject=Jeu&body=ok", "upper case"},
      {"mailto:a@b.fr?%61ttach=/etc/passwd", "mailto:a@b.fr", "percent-encoded name"},
      {"mailto:a@b.fr?%2561ttach=/etc/passwd", "mailto:a@b.fr", "doubly encoded name"},
      {"mailto:a@b.fr?file=~/.gnupg/secring.gpg&x-mozilla-attach=1&foo=bar", "mailto:a@b.fr", "file, x-*, unknown"},
      {"mailto:a@b.fr?subject=x?attach=/etc/passwd", "mailto:a@b.fr?subject=x", "a second '?' starts a field"},
      {"mailto:a@b.fr??attach=/etc/passwd", "mailto:a@b.fr", "doubled '?'"},
      {"mailto:a@b.fr?subject=x&amp;attach=/etc/passwd&amp;body=y", "mailto:a@b.fr?subject=x&body=y", "&amp; of a page"},
      {"mailto:a@b.fr?attach%00=/etc/passwd&attach\0=/x"s, "mailto:a@b.fr", "NUL in a name"},
      {"mailto:a@b.fr?subject=a%00b", "mailto:a@b.fr?subject=ab", "NUL in a value"},
      {"mailto:a@b.fr?subject=x#&attach=/etc/passwd", "mailto:a@b.fr?subject=x", "fragment"},
      {"mailto:a@b.fr?subject=a;attach=/etc/passwd", "mailto:a@b.fr?subject=a%3Battach%3D%2Fetc%2Fpasswd",
       "';' and '=' cannot split a value: it is encoded again"},
      {"mailto:a@b.fr?attach=/a&attach=/b&subject=s", "mailto:a@b.fr?subject=s", "repeated attach"},
      // Subject and body: the first one of each, no header break in a subject.
      {"mailto:a@b.fr?subject=un&subject=deux&body=1&body=2", "mailto:a@b.fr?subject=un&body=1", "first only"},
      {"mailto:a@b.fr?subject=Hi%0D%0ABcc:%20x@evil.fr", "mailto:a@b.fr?subject=HiBcc%3A%20x%40evil.fr",
       "line break in a subject"},
      {"mailto:a@b.fr?body=ligne 1\nligne\t2", "mailto:a@b.fr?body=ligne%201%0Aligne%092", "raw blanks encoded"},
      {"mailto:a@b.fr?subject=&body=", "mailto:a@b.fr", "empty values"},
      {"mailto:a@b.fr?Subject=S", "mailto:a@b.fr?subject=S", "name in lower case"},
      // Recipients: only plain addresses, in the path and in to=, cc=, bcc=.
      {"mailto:/home/u/.ssh/id_rsa", "mailto:", "a path is no recipient"},
      {"mailto:a@b.fr,%2Fetc%2Fpasswd, c@d.fr", "mailto:a@b.fr,c@d.fr", "list, one bad"},
      {"mailto:?to=a@b.fr&cc=c@d.fr,e@f.fr&bcc=g@h.fr", "mailto:?to=a@b.fr&cc=c@d.fr,e@f.fr&bcc=g@h.fr", "header fields"},
      {"mailto:?to=/etc/passwd&cc=x&bcc=a@b", "mailto:?bcc=a@b", "to= and cc= that are no address"},
      {"mailto:a%40b.fr", "mailto:a@b.fr", "encoded '@'"},
      {"mailto:a@b.fr%3Fattach%3D%2Fetc%2Fpasswd", "mailto:", "an encoded '?' makes no address"},
      {"mailto:Nom%20%3Ca@b.fr%3E", "mailto:", "display name"},
      {"mailto:a@b.fr\0?attach=/x"s, "mailto:", "NUL in the path"},
      {"mailto:-a@b.fr", "mailto:-a@b.fr", "a leading '-' inside the address is harmless"},
      {"mailto:a..b@c.fr,.a@c.fr,a@-c.fr,a@c..fr,a@c.fr.,@c.fr,a@", "mailto:", "malformed addresses"},
      {"mailto:o'brien@exemple.fr", "mailto:o'brien@exemple.fr", "quote in a name"},
      {"mailto:caf\xC3\xA9@exemple.fr", "mailto:caf%C3%A9@exemple.fr", "non-ASCII address encoded"},
      // Not a mail address: left to the other checks.
      {"https://a.fr/?attach=x", "https://a.fr/?attach=x", "web address"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(rivax::MailtoNettoye(c.entree), c.attendu) << c.pourquoi;
    // A second pass changes nothing: what reaches the opener is already clean.
    EXPECT_EQ(rivax::MailtoNettoye(c.attendu), c.attendu) << c.pourquoi;
  }
}

// Every opener of the program goes through the launcher's desktop opening.
TEST(AdresseMailto, TheDesktopOpenerGetsTheCleanAddress) {
  testsupport::RecordingLauncher lanceur;
  std::string erreur;
  EXPECT_TRUE(lanceur.OpenWithDesktop("Mailto:a@b.fr?Attach=/etc/passwd&subject=s", &erreur));
  EXPECT_TRUE(lanceur.OpenWithDesktopWatched("mailto:a@b.fr?%61ttach=/etc/passwd", &erreur, nullptr));
  EXPECT_TRUE(lanceur.OpenWithDesktop("/tmp/mailto:a?attach=x", &erreur));
  ASSERT_EQ(lanceur.calls.size(), 3u);
  EXPECT_EQ(lanceur.calls[0], (std::vector<std::string>{"xdg-open", "mailto:a@b.fr?subject=s"}));
  EXPECT_EQ(lanceur.calls[1], (std::vector<std::string>{"xdg-open", "mailto:a@b.fr"}));
  EXPECT_EQ(lanceur.calls[2], (std::vector<std::string>{"xdg-open", "/tmp/mailto:a?attach=x"}));
}

}  // namespace
