#pragma once
// What tests/servers/smtp_server.py printed: the connections, the command lines and the
// messages it took, each also as Python's email package read it.
#include <map>
#include <string>
#include <vector>

namespace testsupport {

inline std::string Unhex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// The fields of each "PARSED" line, in order (values UTF-8): from, to, subject, date, when,
// message-id, charset, body, attachments, name<i>, data<i>, defects.
inline std::vector<std::map<std::string, std::string>> MessagesLus(const std::string& sortie) {
  std::vector<std::map<std::string, std::string>> out;
  size_t pos = 0;
  while ((pos = sortie.find("PARSED ", pos)) != std::string::npos) {
    const size_t fin = sortie.find('\n', pos);
    const std::string ligne = sortie.substr(pos + 7, fin == std::string::npos ? std::string::npos : fin - pos - 7);
    std::map<std::string, std::string> champs;
    for (size_t debut = 0; debut <= ligne.size();) {
      size_t barre = ligne.find('|', debut);
      if (barre == std::string::npos) barre = ligne.size();
      const std::string champ = ligne.substr(debut, barre - debut);
      const size_t deuxPoints = champ.find(':');
      if (deuxPoints != std::string::npos) champs[champ.substr(0, deuxPoints)] = Unhex(champ.substr(deuxPoints + 1));
      debut = barre + 1;
    }
    out.push_back(std::move(champs));
    if (fin == std::string::npos) break;
    pos = fin;
  }
  return out;
}

// Every command line the server read, in order, without its line end.
inline std::vector<std::string> LignesRecues(const std::string& sortie) {
  std::vector<std::string> out;
  size_t pos = 0;
  while ((pos = sortie.find("LINE ", pos)) != std::string::npos) {
    const size_t fin = sortie.find('\n', pos);
    out.push_back(Unhex(sortie.substr(pos + 5, fin == std::string::npos ? std::string::npos : fin - pos - 5)));
    if (fin == std::string::npos) break;
    pos = fin;
  }
  return out;
}

inline size_t Connexions(const std::string& sortie) {
  size_t n = 0;
  for (size_t pos = 0; (pos = sortie.find("CONNECT\n", pos)) != std::string::npos; pos += 8) ++n;
  return n;
}

}  // namespace testsupport
