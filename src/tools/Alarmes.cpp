/*
 * Holds the alarm rules that need no window: list lines, deletion, time arithmetic and message
 * text. A time of 0 marks a deleted alarm, so midnight is stored as 1440 wherever a time is
 * produced. LigneAlarme and MarquerSupprimee must agree on the number that opens a line, since a
 * deletion finds its alarm through it.
 */
#include "tools/Alarmes.h"

#include <cstdio>
#include <ctime>

#include "mainwindow/HorlogeAlarmes.h"

std::string LigneAlarme(int32_t id, const CAlarme& alarme) {
  // The double modulo gives 0 to 1439 even for a negative time: -30 becomes 1410, shown as 23:30,
  // and 1440 becomes 00:00.
  const int32_t h = ((alarme.m_heure % kMinutesMinuit) + kMinutesMinuit) % kMinutesMinuit;
  char heure[16];
  std::snprintf(heure, sizeof heure, "%02d:%02d", static_cast<int>(h / 60), static_cast<int>(h % 60));
  char numero[16];
  // Identifier 20 is shown as 01; MarquerSupprimee adds the 19 back.
  std::snprintf(numero, sizeof numero, "%02d", static_cast<int>(id - 19));
  return std::string(numero) + "\t" + heure + "\t" + (alarme.m_journaliere ? "X" : "") + "\t" + alarme.m_texte;
}

std::vector<std::string> ColonnesLigneAlarme(const std::string& ligne) {
  std::vector<std::string> colonnes;
  size_t debut = 0;
  // The text may hold tabs itself: only the first three separate columns.
  for (int i = 0; i < 3; ++i) {
    const size_t tab = ligne.find('\t', debut);
    if (tab == std::string::npos) break;
    colonnes.push_back(ligne.substr(debut, tab - debut));
    debut = tab + 1;
  }
  // The rest of the line, tabs included, is the text.
  colonnes.push_back(ligne.substr(debut));
  while (colonnes.size() < 4) colonnes.emplace_back();
  return colonnes;
}

std::vector<std::string> LignesAlarmes(const MapAlarmes& alarmes) {
  std::vector<std::string> lignes;
  for (const auto& [id, a] : alarmes)
    if (a.m_heure != 0) lignes.push_back(LigneAlarme(id, a));
  return lignes;
}

bool MarquerSupprimee(MapAlarmes& alarmes, const std::string& ligne) {
  int64_t numero = 0;
  size_t i = 0;
  while (i < ligne.size() && i < 9 && ligne[i] >= '0' && ligne[i] <= '9') numero = numero * 10 + (ligne[i++] - '0');
  // At most nine digits are read, so the number plus 19 still fits in 32 bits. A line that starts
  // with no digit deletes nothing.
  if (i == 0) return false;
  const auto it = alarmes.find(static_cast<int32_t>(numero + 19));
  if (it == alarmes.end()) return false;
  it->second.m_heure = 0;
  return true;
}

std::vector<int32_t> AppliquerSuppressions(MapAlarmes& alarmes) {
  std::vector<int32_t> ids;
  for (auto it = alarmes.begin(); it != alarmes.end();) {
    if (it->second.m_heure == 0) {
      ids.push_back(it->first);
      // erase returns the next element, as the iterator to the erased one is no longer valid;
      // hence no increment in the loop's header.
      it = alarmes.erase(it);
    } else {
      ++it;
    }
  }
  return ids;
}

int32_t HeureDansMinutes(int64_t minutes, int64_t maintenant) {
  // The delay is added in seconds and then read as local time, so a clock change on the way is
  // taken into account. From 23:50, 10 minutes give 1440, not 0.
  const std::time_t t = static_cast<std::time_t>(maintenant + minutes * 60);
  std::tm tm{};
  localtime_r(&t, &tm);
  const int32_t h = tm.tm_hour * 60 + tm.tm_min;
  return h == 0 ? kMinutesMinuit : h;
}

int64_t MinutesJusquA(int32_t heureMinutes, int64_t maintenant) {
  // The alarm clock's next ring, counted in whole minutes toward zero: 0 for the current
  // minute, and for a time less than a minute away.
  return (rivax::ProchaineSonnerie(heureMinutes, maintenant, false) - maintenant) / 60;
}

CAlarme NouvelleAlarme(const std::string& texte, int32_t heureMinutes, bool journaliere) {
  CAlarme a;
  a.m_texte = texte.empty() ? std::string("<alarme sans texte>") : texte.substr(0, CAlarme::kLongueurTexte);
  const int32_t h = ((heureMinutes % kMinutesMinuit) + kMinutesMinuit) % kMinutesMinuit;
  // Without this, an alarm set for midnight would be stored as deleted.
  a.m_heure = h == 0 ? kMinutesMinuit : h;
  a.m_journaliere = journaliere;
  a.m_reserve = false;
  return a;
}

std::string TexteAlarmeAffiche(const std::string& texte, size_t largeur) {
  // A width of 0 means no wrapping, and the text keeps even its carriage returns.
  if (largeur == 0) return texte;
  std::string sortie;
  size_t debutLigne = 0;  // in `sortie`
  for (char c : texte) {
    if (c == '\r') continue;
    sortie += c;
    if (c == '\n') {
      debutLigne = sortie.size();
      continue;
    }
    if (sortie.size() - debutLigne <= largeur) continue;
    // The line is too long: broken at its last blank, or cut when it has none.
    const size_t blanc = sortie.find_last_of(' ', sortie.size() - 1);
    // A blank from an earlier line, or one that opens this line, does not count. With a width of
    // 5, "abc defg" becomes "abc" and "defg", while "abcdefg" is cut into "abcde" and "fg".
    if (blanc != std::string::npos && blanc > debutLigne) {
      sortie[blanc] = '\n';
      debutLigne = blanc + 1;
    } else {
      sortie.insert(sortie.size() - 1, 1, '\n');
      debutLigne = sortie.size() - 1;
    }
  }
  return sortie;
}

std::string ConfirmationAlarme(int64_t minutes) {
  char texte[96];
  // French keeps the singular for 0 and 1. The literal is split after \xE9 because "c" is a
  // hexadecimal digit.
  std::snprintf(texte, sizeof texte, "L'alarme se d\xE9" "clenchera dans %ld minute%s", static_cast<long>(minutes),
                minutes >= 2 ? "s" : "");
  return texte;
}
