#include "mainwindow/HorlogeAlarmes.h"

#include "platform/Jours.h"

namespace rivax {

int64_t ProchaineSonnerie(int32_t heureMinutes, int64_t maintenant, bool apresSonnerie) {
  if (heureMinutes < 0) heureMinutes = 0;
  heureMinutes %= 1440;
  const Jour jour = JourLocal(maintenant);
  auto Sonnerie = [&](int64_t joursEnPlus) { return MomentLocal(jour + joursEnPlus, heureMinutes / 60, heureMinutes % 60); };
  const int64_t aujourdhui = Sonnerie(0);
  if (!apresSonnerie && aujourdhui <= maintenant && maintenant < aujourdhui + 60) return maintenant;
  // The first time the clock shows it after now, however close; an alarm that has just
  // rung is past its minute (its timer may come a moment early: today's time would ring
  // it twice).
  const int64_t apres = apresSonnerie ? maintenant + 60 : maintenant;
  int64_t t = aujourdhui;
  for (int64_t j = 1; t <= apres && j <= 3; ++j) t = Sonnerie(j);
  return t;
}

int64_t DelaiAlarmeMs(int32_t heureMinutes, int64_t maintenant, bool apresSonnerie) {
  return (ProchaineSonnerie(heureMinutes, maintenant, apresSonnerie) - maintenant) * 1000;
}

}  // namespace rivax
