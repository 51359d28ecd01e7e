#pragma once
// The keep and delete lists of the cookie cleaner, and the cookies it found in neither.
// They live in the settings mirror under "Software\<program>\CookiesManager\", each list a
// key ("Conserver\", "Supprimer\") of values "0", "1", ... in list order; reading stops at
// the first missing value. Values are read and written whole, whatever their length.
#include <string>
#include <vector>

namespace rivax {
class KeyStore;
}

class CListesCookies {
 public:
  explicit CListesCookies(rivax::KeyStore& store) : m_store(store) {}

  std::vector<std::string> m_conserver;  // to keep
  std::vector<std::string> m_supprimer;  // to delete
  std::vector<std::string> m_inconnus;   // found in neither list by the last pass

  // The main key, as the mirror holds it.
  static std::string CleRacine();
  // Opens (or creates) the main key and its two sub-keys; false when the mirror refuses.
  bool OuvrirCleCookies();
  // Empties the three lists and reads the two stored ones; false when the keys cannot
  // be opened (the lists then stay empty).
  bool ChargerListesCookies();
  // Stores the two lists, removing every numbered value past their ends, and writes the
  // mirror's file. False when the keys cannot be opened or the file not written.
  bool SauverListesCookies();

  const std::string& Cle() const { return m_cle; }

 private:
  rivax::KeyStore& m_store;
  std::string m_cle;  // empty until the key has been opened once
};
