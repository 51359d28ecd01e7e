/*
 * Builds the steps of a macro and hands out the sender that plays them. Each factory sets only the
 * fields its type uses and leaves the rest at their defaults, so two steps built alike compare
 * equal.
 */
#include "platform/EnvoiTouches.h"

#include <atomic>
#include <mutex>

namespace rivax {

// The wait comes before each press: n = 3 with attente = 50 waits 150 ms in all, and n = 0 types
// nothing.
ActionTouche ActionTouche::Car(unsigned char c, int n, int attente) {
  ActionTouche a;
  a.type = Type::Caractere;
  a.caractere = c;
  a.repetitions = n;
  a.attenteMs = attente;
  return a;
}

ActionTouche ActionTouche::Vk(uint8_t code, int n, int attente) {
  ActionTouche a;
  a.type = Type::Touche;
  a.code = code;
  a.repetitions = n;
  a.attenteMs = attente;
  return a;
}

ActionTouche ActionTouche::Mod(rivax::Modificateur m) {
  ActionTouche a;
  a.type = Type::Modificateur;
  a.modificateur = m;
  return a;
}

ActionTouche ActionTouche::Relache() {
  ActionTouche a;
  a.type = Type::Relacher;
  return a;
}

ActionTouche ActionTouche::Pause(int ms) {
  ActionTouche a;
  a.type = Type::Attente;
  a.attenteMs = ms;
  return a;
}

ActionTouche ActionTouche::Activer(std::string titre) {
  ActionTouche a;
  a.type = Type::ActiverFenetre;
  a.texte = std::move(titre);
  return a;
}

ActionTouche ActionTouche::Mail(std::string adresse) {
  ActionTouche a;
  a.type = Type::Email;
  a.texte = std::move(adresse);
  return a;
}

ActionTouche ActionTouche::Beep(int frequence, int duree) {
  ActionTouche a;
  a.type = Type::Bip;
  a.frequence = frequence;
  a.attenteMs = duree;
  return a;
}

ActionTouche ActionTouche::Clique() {
  ActionTouche a;
  a.type = Type::Clic;
  return a;
}

namespace {
// Not owned: a replacement must be unset here before it is destroyed.
std::atomic<IEnvoiTouches*> g_remplacant{nullptr};
}

IEnvoiTouches& EnvoiTouches() {
  if (IEnvoiTouches* r = g_remplacant.load()) return *r;
  // Reached only when no replacement is set; the static is initialised once, even if several
  // threads arrive together.
  static std::unique_ptr<IEnvoiTouches> reel = CreerEnvoiTouchesX11();
  return *reel;
}

void SetEnvoiTouches(IEnvoiTouches* envoi) { g_remplacant.store(envoi); }

}  // namespace rivax
