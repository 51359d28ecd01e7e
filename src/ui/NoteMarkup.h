#pragma once
// The light markup of notes: eight tags, everything else shown as typed.
//   [nl] line break   [soul] a line of seven hyphens (plain view only)
//   [b] [/b] bold     [u] [/u] underline     [bleu] [/bleu] a bold span
// The plain view drops the tags; the formatted view turns them into styled runs.
#include <string>
#include <vector>

struct NoteRun {
  std::string texte;  // cp1252; line breaks as "\n"
  bool gras = false;
  bool souligne = false;
  bool operator==(const NoteRun&) const = default;
};

// The plain text of a note: tags replaced as in the plain view ("[nl]" gives "\r\n").
std::string TexteBrutNote(const std::string& texte);

// The formatted view: consecutive characters of the same style merged into one run.
// An unmatched closing tag is dropped; backslashes and braces are ordinary characters.
std::vector<NoteRun> RunsNote(const std::string& texte);
