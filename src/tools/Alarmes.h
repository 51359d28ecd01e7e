#pragma once
// The alarm tool's rules: list lines, deletions marked then applied, minutes and time of
// day kept together, and the new alarm. A time of 0 minutes means "removed", so an alarm
// for midnight is kept as 1440 minutes (shown 00:00).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/Alarme.h"

using MapAlarmes = std::map<int32_t, CAlarme>;

constexpr int32_t kMinutesMinuit = 1440;

// "%02d\t%s\t%s\t%s": number (timer id minus 19), "hh:mm", "X" for a daily alarm, text.
std::string LigneAlarme(int32_t id, const CAlarme& alarme);
// The four columns of a list line.
std::vector<std::string> ColonnesLigneAlarme(const std::string& ligne);

// Lines of the alarms not marked removed, in timer-id order.
std::vector<std::string> LignesAlarmes(const MapAlarmes& alarmes);

// Marks the alarm of a list line removed (time 0). False when the line names no alarm.
bool MarquerSupprimee(MapAlarmes& alarmes, const std::string& ligne);

// Drops every alarm marked removed; returns their timer ids, whose timers must stop.
std::vector<int32_t> AppliquerSuppressions(MapAlarmes& alarmes);

// Minutes of day (1..1440, midnight as 1440) of the local time `minutes` from `maintenant`.
int32_t HeureDansMinutes(int64_t minutes, int64_t maintenant);
// Whole minutes from `maintenant` to the next ring of an alarm set for `heureMinutes`
// (rivax::ProchaineSonnerie), rounded toward zero; a time already past today counts for
// tomorrow.
int64_t MinutesJusquA(int32_t heureMinutes, int64_t maintenant);

// The alarm the dialog adds: empty text replaced, text cut to its limit, midnight as 1440.
CAlarme NouvelleAlarme(const std::string& texte, int32_t heureMinutes, bool journaliere);

// The text of a ringing alarm as its box shows it: lines of at most `largeur` characters,
// broken at a blank when the line has one, so a long text never makes a screen-wide box.
std::string TexteAlarmeAffiche(const std::string& texte, size_t largeur = 60);

// "L'alarme se déclenchera dans %ld minute%s".
std::string ConfirmationAlarme(int64_t minutes);
