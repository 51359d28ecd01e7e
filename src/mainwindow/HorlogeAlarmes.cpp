#include "mainwindow/HorlogeAlarmes.h"

#include "platform/Jours.h"

namespace rivax {

int64_t ProchaineSonnerie(int32_t heureMinutes, int64_t maintenant, bool apresSonnerie) {
  if (heureMinutes < 0) heureMinutes = 0;
  heureMinutes %= 1440;
  const Jour jour = JourLocal(maintenant);
  auto Sonnerie = [&](int64_t joursEnPlus) { return MomentLocal(jour + joursEnPlus, heureMinutes / 60, heureMinutes % 60); };
  const int64_t aujourdhui = Sonnerie(0);
  if (!apresSonnerie) {
    if (aujourdhui <= maintenant && maintenant < aujourdhui + 60) return maintenant;
    if (aujourdhui > maintenant) return aujourdhui;
  } else if (aujourdhui > maintenant + 60) {
    // Rung early by a few moments: still today's time would ring it twice.
    return aujourdhui;
  }
  // Tomorrow's time, or the day after's where tomorrow's comes too soon (a clock change
  // that moves it back into the current minute).
  for (int64_t j = 1;; ++j) {
    const int64_t t = Sonnerie(j);
    if (t > maintenant + 60 || j == 3) return t;
  }
}

int64_t DelaiAlarmeMs(int32_t heureMinutes, int64_t maintenant, bool apresSonnerie) {
  return (ProchaineSonnerie(heureMinutes, maintenant, apresSonnerie) - maintenant) * 1000;
}

}  // namespace rivax
