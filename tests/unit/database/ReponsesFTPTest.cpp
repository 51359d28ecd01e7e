#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/ReponsesFTP.h"

namespace {

struct Attendue {
  int code;
  std::string texte;
  bool operator==(const Attendue&) const = default;
};

std::vector<Attendue> Lire(const std::vector<std::string>& lignes) {
  CReponsesFTP lecteur;
  std::vector<Attendue> reponses;
  for (const std::string& ligne : lignes) {
    ReponseFTP r;
    if (lecteur.Lire(ligne, r)) reponses.push_back({r.code, r.texte});
  }
  return reponses;
}

}  // namespace

TEST(ReponsesFTP, AReplyEndsAtTheLineWithItsOwnCodeAndABlank) {
  const struct {
    const char* cas;
    std::vector<std::string> lignes;
    std::vector<Attendue> attendu;
  } cas[] = {
      {"one line", {"213 1024\r\n"}, {{213, "1024"}}},
      // pure-ftpd confirms an upload on two lines: one reply, not the confirmation and then
      // a second reply taken for the answer to the next command.
      {"pure-ftpd's 226",
       {"226-File successfully transferred\r\n", "226 0.001 seconds (measured here), 1.84 Mbytes per second\r\n",
        "213 900\r\n"},
       {{226, "File successfully transferred 0.001 seconds (measured here), 1.84 Mbytes per second"}, {213, "900"}}},
      {"a login on several lines",
       {"230-Your bandwidth usage is restricted\r\n", "230 OK. Current restricted directory is /\r\n"},
       {{230, "Your bandwidth usage is restricted OK. Current restricted directory is /"}}},
      // Lines of the middle may start with digits, another code and a blank included.
      {"another code in the middle",
       {"226-Transfer done\r\n", "213 is not the end\r\n", "  2 files\r\n", "226 Bye\r\n"},
       {{226, "Transfer done 213 is not the end 2 files Bye"}}},
      {"the same code with a hyphen in the middle", {"550-\r\n", "550-No such file\r\n", "550 End\r\n"},
       {{550, "No such file End"}}},
      // What is no reply's line is passed over: no code, or a code with neither blank nor hyphen.
      {"stray lines", {"Content-Length: 12\r\n", "213\r\n", "2135\r\n", "213 12\r\n"}, {{213, "12"}}},
      {"line ends or none", {"250-a\n", "250 b"}, {{250, "a b"}}},
      {"control bytes become blanks", {std::string("550 a\tb\x01" "c\x7F" "d\r\n")}, {{550, "a b c d"}}},
      {"an empty text", {"200 \r\n"}, {{200, ""}}},
  };
  for (const auto& c : cas) EXPECT_EQ(Lire(c.lignes), c.attendu) << c.cas;
}

// A reply of endless lines keeps a bounded text, cut between two characters.
TEST(ReponsesFTP, ALongReplyKeepsABoundedTextCutBetweenCharacters) {
  CReponsesFTP lecteur;
  ReponseFTP r;
  ASSERT_FALSE(lecteur.Lire("220-d\xC3\xA9" "but\r\n", r));
  for (int i = 0; i < 10000; ++i) ASSERT_FALSE(lecteur.Lire("220-\xC3\xA9\xC3\xA9\xC3\xA9", r));
  EXPECT_TRUE(lecteur.EnCours());
  ASSERT_TRUE(lecteur.Lire("220 fin\r\n", r));
  EXPECT_EQ(r.code, 220);
  EXPECT_LE(r.texte.size(), CReponsesFTP::kTailleMaxTexte);
  EXPECT_GT(r.texte.size(), CReponsesFTP::kTailleMaxTexte - 8);
  EXPECT_EQ(r.texte.rfind("d\xC3\xA9" "but \xC3\xA9", 0), 0u);
  // Whole characters only: the last one is a complete "é".
  EXPECT_EQ(r.texte.substr(r.texte.size() - 2), "\xC3\xA9");
  EXPECT_FALSE(lecteur.EnCours());
  // The next reply starts afresh.
  ASSERT_TRUE(lecteur.Lire("221 Goodbye.\r\n", r));
  EXPECT_EQ(r.texte, "Goodbye.");
}
