#include <gtest/gtest.h>

#include "ui/NoteMarkup.h"

TEST(NoteMarkup, PlainText) {
  struct Cas {
    const char* texte;
    const char* brut;
  } cas[] = {
      {"", ""},
      {"a[nl]b", "a\r\nb"},
      {"[soul]fin", "-------\r\nfin"},
      {"un [b]mot[/b] [u]soulign\xE9[/u] [bleu]bleu[/bleu]", "un mot soulign\xE9 bleu"},
      {"[NL] [i] [B]", "[NL] [i] [B]"},  // not tags: case counts, unknown words stay
      {"a\\b {c} }", "a\\b {c} }"},
      {"[/b][/bleu]reste", "reste"},
  };
  for (const Cas& c : cas) EXPECT_EQ(TexteBrutNote(c.texte), c.brut) << c.texte;
}

TEST(NoteMarkup, FormattedRuns) {
  using R = std::vector<NoteRun>;
  struct Cas {
    const char* texte;
    R runs;
  } cas[] = {
      {"", R{}},
      {"un [b]mot[/b] fin", R{{"un ", false, false}, {"mot", true, false}, {" fin", false, false}}},
      {"[u]a[nl]b[/u]", R{{"a\nb", false, true}}},
      {"[soul]x", R{{"x", false, false}}},  // the hyphens are for the plain view only
      // a [bleu] span is bold and gives back the style it found
      {"[u]a[bleu]b[/bleu]c", R{{"a", false, true}, {"b", true, true}, {"c", false, true}}},
      // unmatched closing tags and braces never cut the rest of the note
      {"[/bleu]a}b[/bleu]c\\par d", R{{"a}bc\\par d", false, false}}},
      {"{\\b x}", R{{"{\\b x}", false, false}}},
      {"[NL][i]", R{{"[NL][i]", false, false}}},
      {"l1\r\nl2\rl3", R{{"l1\nl2\nl3", false, false}}},
      {"[b]gras jusqu'au bout", R{{"gras jusqu'au bout", true, false}}},
  };
  for (const Cas& c : cas) {
    R runs = RunsNote(c.texte);
    // Adjacent runs of one style are merged, so compare texts joined by style changes.
    R merged;
    for (const NoteRun& r : runs) {
      if (!merged.empty() && merged.back().gras == r.gras && merged.back().souligne == r.souligne) {
        merged.back().texte += r.texte;
      } else {
        merged.push_back(r);
      }
    }
    EXPECT_EQ(merged, c.runs) << c.texte;
  }
}
