#include "database/ReponsesFTP.h"

namespace {

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// The code a line starts with, -1 when it starts with no three digits.
int Code(std::string_view ligne) {
  if (ligne.size() < 3 || !Chiffre(ligne[0]) || !Chiffre(ligne[1]) || !Chiffre(ligne[2])) return -1;
  return (ligne[0] - '0') * 100 + (ligne[1] - '0') * 10 + (ligne[2] - '0');
}

}  // namespace

void CReponsesFTP::Ajouter(std::string_view texte) {
  while (!texte.empty() && (texte.front() == ' ' || texte.front() == '\t')) texte.remove_prefix(1);
  while (!texte.empty() && (texte.back() == ' ' || texte.back() == '\t')) texte.remove_suffix(1);
  if (texte.empty() || m_coupe) return;
  if (!m_texte.empty()) m_texte += ' ';
  for (char c : texte) {
    if (m_texte.size() >= kTailleMaxTexte) break;
    // A control byte would break the line it is shown on.
    m_texte += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  }
  // Cut between characters: a UTF-8 sequence the bound split goes whole.
  if (m_texte.size() >= kTailleMaxTexte) {
    m_coupe = true;
    size_t debut = m_texte.size();
    size_t suite = 0;
    while (suite < 3 && debut > 0 && (static_cast<unsigned char>(m_texte[debut - 1]) & 0xC0) == 0x80) {
      --debut;
      ++suite;
    }
    if (debut > 0) {
      const unsigned char tete = static_cast<unsigned char>(m_texte[debut - 1]);
      const size_t longueur = tete >= 0xF0 ? 4 : tete >= 0xE0 ? 3 : tete >= 0xC0 ? 2 : 1;
      if (longueur > 1 && suite + 1 < longueur) m_texte.resize(debut - 1);
    }
    while (!m_texte.empty() && m_texte.back() == ' ') m_texte.pop_back();
  }
}

bool CReponsesFTP::Lire(std::string_view ligne, ReponseFTP& reponse) {
  while (!ligne.empty() && (ligne.back() == '\n' || ligne.back() == '\r')) ligne.remove_suffix(1);
  const int code = Code(ligne);
  const char apres = ligne.size() > 3 ? ligne[3] : '\0';
  if (m_code == 0) {
    if (code < 0 || (apres != ' ' && apres != '-')) return false;  // not a reply
    m_texte.clear();
    m_coupe = false;
    Ajouter(ligne.substr(4));
    if (apres == '-') {
      m_code = code;
      return false;
    }
    reponse.code = code;
    reponse.texte = std::move(m_texte);
    m_texte.clear();
    return true;
  }
  if (code == m_code && apres == ' ') {
    Ajouter(ligne.substr(4));
    reponse.code = m_code;
    reponse.texte = std::move(m_texte);
    m_texte.clear();
    m_code = 0;
    return true;
  }
  // A line of the middle: its own "ddd-" is taken off when it repeats the reply's code.
  Ajouter(code == m_code && apres == '-' ? ligne.substr(4) : ligne);
  return false;
}
