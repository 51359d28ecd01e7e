#pragma once
// The built-in cookie cleaner over the browsers' own stores: the cookie pass with its keep
// and delete lists and the manager, the temporary-files pass, and the site checks the
// launch and the contest window make before opening a contest page (Flash and classic).
//
// A cookie's name is "user@host/path" (login name, host without its leading dot, path).
// Everything it asks of the user goes through IDemandesNettoyage, so the passes run
// without a display in tests. Texts are cp1252.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contestwindow/ListesCookies.h"

namespace rivax {
class ICookieStore;
class KeyStore;
struct EntreeCookie;
}  // namespace rivax

// What a pass asks of the user.
class IDemandesNettoyage {
 public:
  virtual ~IDemandesNettoyage() = default;
  // The wait window: opened, its text changed (which lets pending events run), closed.
  virtual void AfficherAttente(const std::string& texte) = 0;
  virtual void TexteAttente(const std::string& texte) = 0;
  virtual void FermerAttente() = 0;
  // A box captioned with the application's title and the question icon: Yes/No when
  // `ouiNon`, else OK only. True for Yes.
  virtual bool Question(const std::string& texte, bool ouiNon) = 0;
  // A warning box (a browser to close, lists that cannot be read).
  virtual void Avertir(const std::string& texte) = 0;
  // The cookie manager over the three lists; true when it was validated. The lists hold
  // what the manager shows when it closes, validated or not.
  virtual bool Gestionnaire(std::vector<std::string>& conserver, std::vector<std::string>& supprimer,
                            std::vector<std::string>& inconnus, bool gerer) = 0;
};

class CNettoyeurCookies {
 public:
  // `home`: the folder below which the browsers' stores and caches are looked for;
  // `utilisateur`: the login name put in cookie names.
  CNettoyeurCookies(rivax::KeyStore& listes, IDemandesNettoyage& demandes, std::string home,
                    std::string utilisateur);

  // The cookie pass: the count, or -1 when the manager was cancelled.
  int AntiCookies(bool effacer, bool gerer, bool toutEffacer);
  // Counting: the user's answer, 6 (Yes) or 7 (No). Erasing: 7.
  int AntiFichiersTemporaires(bool effacer);
  // `types`: 1 Flash, 2 classic. 1 when Flash cookies match, 2 when classic ones do, else 0.
  int VerifierCookiesSite(const std::string& dossierFlash, const std::string& adresse, int types, bool effacer);
  int VerifierCookiesFlash(const std::string& dossier, const std::string& adresse, bool effacer);
  int VerifierCookiesClassiques(const std::string& adresse, bool effacer);

  // Removes every site folder of the Flash folder through the guarded removal; the
  // number removed. A folder outside a Flash Player folder is left, the refusal logged.
  int SupprimerCookiesFlash(const std::string& dossier);

  CListesCookies& Listes() { return m_listes; }

  // The host of an address, lower-cased ("" when it has none).
  static std::string HoteAdresse(const std::string& adresse);
  // A cookie of `hoteCookie` belongs to `hote`: the same host or a parent domain of it.
  static bool HoteCorrespond(const std::string& hoteCookie, const std::string& hote);
  // True while a pass runs somewhere in the process.
  static bool PasseEnCours();

 private:
  std::string NomCookie(const rivax::EntreeCookie& e) const;
  // Deletes entries of one store; the count, or -1 when the store was left untouched
  // (its browser is then named in `aFermer`).
  int Supprimer(rivax::ICookieStore& store, const std::vector<rivax::EntreeCookie>& entrees,
                std::vector<std::string>& aFermer);
  void DemanderFermeture(const std::vector<std::string>& aFermer);
  // A store outside the home folder is written only when the user says so, asked once a
  // pass per store.
  bool AccordHorsDossier(const rivax::ICookieStore& store);

  CListesCookies m_listes;
  IDemandesNettoyage& m_demandes;
  std::string m_home;
  std::string m_utilisateur;
  std::map<std::string, bool> m_accordsHorsDossier;  // store file -> the user's answer this pass
};
