#pragma once
// Cuts a contest's answers text into its numbered answers: "(1) ... (2) ...",
// "1- ... 2- ...", "R1> ... R2> ..." and five more numbering forms. Leading words
// that are not numbered are skipped; the run stops at the first gap in the numbering.
//
// A run is one Preparer followed by Suivante calls. Each tokenizer object holds the
// state of one run, so runs on different objects never meet. The free functions keep
// the one process-wide run that older callers use; they are safe to call from several
// threads, but a whole run must be made under VerrouReponses() so that two runs do not
// interleave.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CAnswersTokenizer {
 public:
  // Starts a run: the text folded onto one line with single blanks, then trimmed.
  void Preparer(const std::string& strReponses);

  // Moves the answer number on by one (also when nothing is found) and gives it in
  // `numero`. True when an answer was cut and the next numbered answer follows
  // (`reponse` is then empty only when the two markers touch); false with a non-empty
  // `reponse` for the last answer; false with an empty `reponse` when there is none.
  bool Suivante(int32_t& numero, std::string& reponse);

  // What remains of the text; valid until the next call.
  std::string_view GetTexte() const { return std::string_view(m_texte).substr(m_pos); }
  int32_t GetNumero() const { return m_numero; }

 private:
  // Moves the start of what remains to `pos`, then past the blanks and punctuation there.
  void Avancer(size_t pos);

  std::string m_texte;   // the prepared answers text, walked from m_pos
  size_t m_pos = 0;      // start of what remains
  int32_t m_numero = 0;  // number of the answer last asked for
};

// Every answer of a text, numbered from 1, as a caller's run collects them: stops at
// the first empty answer and after the last one.
std::vector<std::pair<int32_t, std::string>> ListerReponses(const std::string& strReponses);

// Vertical tabs become blanks, then carriage returns, tabs, line feeds, blanks, commas,
// semicolons and full stops are removed from both ends. Changes `texte` and returns it.
std::string& TrimReponse(std::string& texte);

// The process-wide run.
std::unique_lock<std::mutex> VerrouReponses();
void PreparerReponses(const std::string& strReponses);
bool GetReponseSuivante(int32_t& numero, std::string& reponse);
