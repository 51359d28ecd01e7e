#pragma once
// The replies of an FTP server, read from the lines it sends. A reply is one line
// "ddd text", or several: a first line "ddd-text", lines of text, and a last line that
// starts with the same code followed by a blank. A line of the middle may start with digits
// of its own (another code followed by a blank included): it is text.
#include <cstddef>
#include <string>
#include <string_view>

struct ReponseFTP {
  int code = 0;       // the three digits
  std::string texte;  // the text of its lines without their codes, joined by blanks
};

class CReponsesFTP {
 public:
  // The text kept of a reply; beyond, its lines are read and left out.
  static constexpr size_t kTailleMaxTexte = 512;

  // Takes one line as the server sent it (its line end may be there). True when the line
  // ends a reply, which is then in `reponse`. A line outside a reply that does not start
  // one is passed over.
  bool Lire(std::string_view ligne, ReponseFTP& reponse);

  // True while a reply of several lines has begun and not ended.
  bool EnCours() const { return m_code != 0; }

 private:
  void Ajouter(std::string_view texte);

  int m_code = 0;  // of the reply under way; 0 between replies
  std::string m_texte;
  bool m_coupe = false;  // the text reached its bound: the rest of the reply is left out
};
