#pragma once
// One file attached to a mail, encoded in Base64.
#include <string>

struct CPieceJointe {
  int m_type = 4;          // 4 = Base64, the only kind
  int m_flag = 1;          // non-zero: after the others; 0: first
  std::string m_texte;     // description, not written into the message
  bool m_avecNom = true;   // adds the "name" parameter to the content type
  std::string m_chemin;    // full path as the file system names it (UTF-8); its file name names the attachment
};
