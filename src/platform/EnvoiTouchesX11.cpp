#include "platform/EnvoiTouches.h"

namespace rivax {

namespace {
// Placeholder until the X11 player lands: every list fails.
class EnvoiTouchesX11 : public IEnvoiTouches {
 public:
  void Jouer(std::vector<ActionTouche>, std::function<void(bool)> fin) override {
    if (fin) fin(false);
  }
  void Arreter() override {}
  bool AttendreFin(int) override { return true; }
};
}  // namespace

std::unique_ptr<IEnvoiTouches> CreerEnvoiTouchesX11(const char*) { return std::make_unique<EnvoiTouchesX11>(); }

}  // namespace rivax
