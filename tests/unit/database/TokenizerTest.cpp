#include <gtest/gtest.h>

#include <thread>

#include "database/AnswersTokenizer.h"

namespace {

struct Appel {
  int32_t numero;
  std::string reponse;
  bool suite;
};

std::vector<Appel> Appels(const std::string& texte, int nbAppels) {
  CAnswersTokenizer run;
  run.Preparer(texte);
  std::vector<Appel> appels;
  for (int i = 0; i < nbAppels; ++i) {
    Appel a{};
    a.suite = run.Suivante(a.numero, a.reponse);
    appels.push_back(a);
  }
  return appels;
}

}  // namespace

TEST(TokenizerCalls, ExamplesCallByCall) {
  struct Cas {
    const char* texte;
    std::vector<Appel> attendu;  // one entry per call, in order
  } cas[] = {
      // The plain numbered form; a fourth call finds nothing but still counts.
      {"(1) Paris (2) 1789 (3) bleu",
       {{1, "Paris", true}, {2, "1789", true}, {3, "bleu", false}, {4, "", false}}},
      // Leading words and the colon (not a trim character) are skipped word by word.
      {"R\xE9ponses : 1- oui 2- non", {{1, "oui", true}, {2, "non", false}}},
      // "R%ld>" ends on "Estimation>" when no R3> follows; the estimate is not an answer.
      {"R1> Paris R2> 1789 Estimation> 42", {{1, "Paris", true}, {2, "1789", true}, {3, "", false}}},
      // ... and on a small r when the capital is missing, though a small r does not
      // start an answer itself.
      {"R1> a r2> b", {{1, "a", true}, {2, "", false}}},
      // No numbering at all.
      {"bleu", {{1, "", false}}},
      {"le chat noir", {{1, "", false}}},
      // Numbering must start at 1.
      {"(2) x (3) y", {{1, "", false}}},
      {"", {{1, "", false}}},
      {"-", {{1, "", false}}},
      // Touching markers: an empty answer, with true.
      {"(1)(2) x", {{1, "", true}}},
      // Line breaks do not separate answers: the text is folded onto one line first.
      {"1- a\r\n2- b", {{1, "a", true}, {2, "b", false}}},
      // Every form is tried in turn: "(2)2-x" loses both markers for answer 2.
      {"(1) a (2)2-x", {{1, "a", true}, {2, "x", false}}},
      // The next marker is found inside words and numbers too: "13-15" ends answer 2.
      {"1- a 2- 13-15", {{1, "a", true}, {2, "1", true}, {3, "15", false}}},
      // The other forms, each with its own next marker.
      {"1) un 2) deux", {{1, "un", true}, {2, "deux", false}}},
      {"R1= un R2= deux", {{1, "un", true}, {2, "deux", false}}},
      {"R1: un R2: deux", {{1, "un", true}, {2, "deux", false}}},
      {"1/ un 2/ deux", {{1, "un", true}, {2, "deux", false}}},
      {"1= un 2= deux", {{1, "un", true}, {2, "deux", false}}},
      // Trim characters around answers go; inner punctuation stays; capitals are distinct.
      {"(1) ;Paris, France. (2)\v\tr1> z", {{1, "Paris, France", true}, {2, "r1> z", false}}},
      {"r1> minuscule", {{1, "", false}}},
  };
  for (const auto& c : cas) {
    const auto appels = Appels(c.texte, static_cast<int>(c.attendu.size()));
    for (size_t i = 0; i < c.attendu.size(); ++i) {
      SCOPED_TRACE(std::string(c.texte) + " / call " + std::to_string(i + 1));
      EXPECT_EQ(appels[i].numero, c.attendu[i].numero);
      EXPECT_EQ(appels[i].reponse, c.attendu[i].reponse);
      EXPECT_EQ(appels[i].suite, c.attendu[i].suite);
    }
  }
}

TEST(TokenizerCalls, LastAnswerStaysInTheText) {
  CAnswersTokenizer run;
  run.Preparer("  (1) a (2) b ;");
  EXPECT_EQ(run.GetTexte(), "(1) a (2) b");
  int32_t n;
  std::string r;
  run.Suivante(n, r);
  EXPECT_FALSE(run.Suivante(n, r));
  EXPECT_EQ(r, "b");
  EXPECT_EQ(run.GetTexte(), "b");
  run.Preparer("x");
  EXPECT_EQ(run.GetNumero(), 0);
}

TEST(TokenizerTrim, TrimSetAtBothEnds) {
  struct Cas {
    std::string avant, apres;
  } cas[] = {
      {" ,;.\r\n\tmot.;, \t", "mot"},
      {"\vmot\v", "mot"},          // vertical tabs become blanks, then go
      {"a\vb", "a b"},             // inside, a vertical tab stays as a blank
      {":mot!", ":mot!"},          // colon and exclamation are not trimmed
      {" .,; ", ""},
      {"", ""},
  };
  for (auto c : cas) {
    std::string s = c.avant;
    EXPECT_EQ(&TrimReponse(s), &s);
    EXPECT_EQ(s, c.apres);
  }
}

TEST(TokenizerRuns, ListStopsAtTheFirstEmptyAnswer) {
  using Liste = std::vector<std::pair<int32_t, std::string>>;
  EXPECT_EQ(ListerReponses("(1) Paris (2) 1789 (3) bleu"),
            (Liste{{1, "Paris"}, {2, "1789"}, {3, "bleu"}}));
  EXPECT_EQ(ListerReponses("(1)(2) x"), Liste{});
  EXPECT_EQ(ListerReponses("le chat"), Liste{});
  EXPECT_EQ(ListerReponses("-"), Liste{});
}

TEST(TokenizerRuns, ProcessWideRunMatchesTheObject) {
  auto verrou = VerrouReponses();
  PreparerReponses("R1> Paris R2> 1789 Estimation> 42");
  int32_t n = 0;
  std::string r;
  EXPECT_TRUE(GetReponseSuivante(n, r));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(r, "Paris");
  EXPECT_TRUE(GetReponseSuivante(n, r));
  EXPECT_EQ(r, "1789");
  EXPECT_FALSE(GetReponseSuivante(n, r));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(r, "");
}

TEST(TokenizerRuns, TwoThreadsTokenizingAtOnce) {
  // Each thread makes whole runs on the process-wide state under the run lock, and
  // runs of its own on an object; no run may see the other thread's text.
  const std::string textes[2] = {"(1) Paris (2) 1789 (3) bleu", "R\xE9ponses : 1- oui 2- non"};
  using Liste = std::vector<std::pair<int32_t, std::string>>;
  const Liste attendus[2] = {{{1, "Paris"}, {2, "1789"}, {3, "bleu"}}, {{1, "oui"}, {2, "non"}}};
  int erreurs[2] = {0, 0};
  auto travail = [&](int t) {
    for (int i = 0; i < 2000; ++i) {
      Liste obtenu;
      {
        auto verrou = VerrouReponses();
        PreparerReponses(textes[t]);
        int32_t n = 0;
        std::string r;
        for (;;) {
          const bool suite = GetReponseSuivante(n, r);
          if (r.empty()) break;
          obtenu.emplace_back(n, r);
          if (!suite) break;
        }
      }
      if (obtenu != attendus[t]) ++erreurs[t];
      if (ListerReponses(textes[t]) != attendus[t]) ++erreurs[t];
    }
  };
  std::thread a(travail, 0), b(travail, 1);
  a.join();
  b.join();
  EXPECT_EQ(erreurs[0], 0);
  EXPECT_EQ(erreurs[1], 0);
}
