/*
 * Reads the bracket tags of a note in two independent ways. The plain view works on a copy of the
 * text and replaces one tag after another over the whole string. The formatted view scans the text
 * once, gathering characters until a tag changes the style, then hands them over as a run. The two
 * share no state, and the tag names are written out separately for each.
 */
#include "ui/NoteMarkup.h"

#include <cstring>

namespace {

// The search resumes after the inserted text, so a replacement is not itself searched. `tag` must
// not be empty: find would match at every position and the loop would not end.
void RemplacerTout(std::string& texte, const char* tag, const char* par) {
  const size_t longueur = std::strlen(tag);
  const size_t longueurPar = std::strlen(par);
  size_t pos = 0;
  while ((pos = texte.find(tag, pos)) != std::string::npos) {
    texte.replace(pos, longueur, par);
    pos += longueurPar;
  }
}

enum class Tag { Aucun, Nl, Soul, Gras, FinGras, Souligne, FinSouligne, Bleu, FinBleu };

struct TagTexte {
  const char* texte;
  Tag tag;
};

// No tag is the beginning of another, so the order of the table does not affect which one matches.
constexpr TagTexte kTags[] = {
    {"[nl]", Tag::Nl},         {"[soul]", Tag::Soul},       {"[b]", Tag::Gras},
    {"[/b]", Tag::FinGras},    {"[u]", Tag::Souligne},      {"[/u]", Tag::FinSouligne},
    {"[bleu]", Tag::Bleu},     {"[/bleu]", Tag::FinBleu},
};

struct Style {
  bool gras = false;
  bool souligne = false;
};

}  // namespace

std::string TexteBrutNote(const std::string& texte) {
  std::string brut = texte;
  RemplacerTout(brut, "[nl]", "\r\n");
  RemplacerTout(brut, "[soul]", "-------\r\n");
  for (const char* tag : {"[b]", "[/b]", "[u]", "[/u]", "[bleu]", "[/bleu]"}) {
    RemplacerTout(brut, tag, "");
  }
  return brut;
}

std::vector<NoteRun> RunsNote(const std::string& texte) {
  std::vector<NoteRun> runs;
  // The style outside any [bleu] span, and the styles saved when each span opened:
  // closing a span brings back what was there before it.
  Style style;
  std::vector<Style> pile;

  auto ajouter = [&](const std::string& morceau) {
    if (morceau.empty()) return;
    // Tags that change nothing in the end leave no split: "a[b][/b]c" gives the single run "ac".
    if (!runs.empty() && runs.back().gras == style.gras && runs.back().souligne == style.souligne) {
      runs.back().texte += morceau;
    } else {
      runs.push_back(NoteRun{morceau, style.gras, style.souligne});
    }
  };

  std::string courant;
  size_t i = 0;
  while (i < texte.size()) {
    Tag trouve = Tag::Aucun;
    size_t longueur = 0;
    if (texte[i] == '[') {
      for (const TagTexte& t : kTags) {
        const size_t n = std::strlen(t.texte);
        // compare stops at the end of the text, so a tag cut short there does not match and shows
        // as typed.
        if (texte.compare(i, n, t.texte) == 0) {
          trouve = t.tag;
          longueur = n;
          break;
        }
      }
    }
    if (trouve == Tag::Aucun) {
      // A line break of the text itself shows as one; "\r\n" and "\r" count as one.
      if (texte[i] == '\r') {
        courant += '\n';
        if (i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
      } else {
        courant += texte[i];
      }
      ++i;
      continue;
    }
    i += longueur;
    if (trouve == Tag::Nl) {
      courant += '\n';
      continue;
    }
    if (trouve == Tag::Soul) continue;
    // The text gathered so far belongs to the style before this tag, and `ajouter` reads `style`
    // as it stands, so this must come before the switch.
    ajouter(courant);
    courant.clear();
    switch (trouve) {
      case Tag::Gras: style.gras = true; break;
      case Tag::FinGras: style.gras = false; break;
      case Tag::Souligne: style.souligne = true; break;
      case Tag::FinSouligne: style.souligne = false; break;
      case Tag::Bleu:
        // The whole style is saved, underline included: in "[u]a[bleu]b[/u]c[/bleu]d", c is bold
        // only and d is underlined again.
        pile.push_back(style);
        style.gras = true;
        break;
      case Tag::FinBleu:
        if (!pile.empty()) {
          style = pile.back();
          pile.pop_back();
        }
        break;
      default: break;
    }
  }
  // Text after the last tag has nothing else to hand it over.
  ajouter(courant);
  return runs;
}
