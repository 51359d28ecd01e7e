#pragma once
// Launching contests: the cookie checks, the IP rule, the contest window made at once
// and fed its command sequence, its placing; the opening of a contest without window
// in the browser chosen for it; a series of selected contests with its pauses and its
// cookie cleaning.
//
// Everything the launch needs from outside comes through the interfaces below, so the
// whole sequence runs without a display in tests.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "mainwindow/HistoriqueIP.h"
#include "net/AdresseWeb.h"

class CConcList;
class CConcours;
class CDemandesUtilisateur;

namespace rivax {
class IProcessLauncher;
}

// Cookie checks of the launch. Until the cookie cleaner exists the default finds nothing.
class ICookiesLancement {
 public:
  virtual ~ICookiesLancement() = default;
  // Looks for cookies of the contest's address: type 2 classic ones, type 1 Flash ones;
  // with `effacer` removes what it finds. Returns 0 for none, else the type found.
  virtual int Verifier(const std::string& url, int type, bool effacer) {
    (void)url, (void)type, (void)effacer;
    return 0;
  }
  // The built-in cleaner run before a series.
  virtual void NettoyerAvantSerie() {}
};

// The contest windows as the launch reaches them.
class IFenetresConcours {
 public:
  virtual ~IFenetresConcours() = default;
  // Makes a contest window, hidden; its handle, 0 when none could be made.
  virtual int Creer() = 0;
  virtual void Envoyer(int handle, const std::string& texte) = 0;
  virtual bool Existe(int handle) const = 0;
  // Left edge of the screen, or right edge when `aDroite`; `y` from the top.
  virtual void Placer(int handle, bool aDroite, int y, bool auDessus) = 0;
};

// Services of the main window the launch reads.
class IServicesLancement {
 public:
  virtual ~IServicesLancement() = default;
  // IP rule of a site from the maker site's list (0 unknown, 1 ok, 2 warning, 3 no).
  virtual bool EtatIPSite(const std::string& site, int32_t& statut) = 0;
  // The maker site's information text on a site when it is known without loading anything
  // (true, the text possibly empty); false when its page is still to be loaded.
  virtual bool InfosSiteConnues(const std::string& site, std::string& infos) = 0;
  // Loads that page away from this thread, then gives its text to `suite` on this thread
  // (not called when the page could not be loaded or the window has gone).
  virtual void ChargerInfosSite(const std::string& site, std::function<void(const std::string&)> suite) = 0;
  // Program name and version: the start of the main window's title.
  virtual std::string TitreApplication() = 0;
  // Caption of the questions.
  virtual std::string Titre() = 0;
  virtual void OuvrirQuickform() = 0;
  // Opens an address with the desktop's browser; false when it could not.
  virtual bool OuvrirAdresse(const std::string& url) = 0;
  // Runs `suite` after `ms` milliseconds without blocking the windows (0: at once).
  virtual void PlusTard(int ms, std::function<void()> suite) = 0;
};

// One selected row: its contest and its list icon code.
struct ConcoursALancer {
  uint32_t cle = 0;  // CleListe
  int statut = 7;    // list icon code; 7 when not from a row
};


// The URL holds a session id the site will not recognise later.
bool UrlAvecIdentifiantSession(const std::string& url);

class CLancementConcours {
 public:
  CLancementConcours(CDemandesUtilisateur& demandes, IFenetresConcours& fenetres, IServicesLancement& services,
                     ICookiesLancement& cookies, rivax::CHistoriqueIP& histoIP,
                     std::function<CConcList*()> base, rivax::IProcessLauncher& lanceur);

  // Launches one contest with its contest window; false when the user refused at a
  // cookie question.
  bool LancerConcours(const CConcours& c, int statut);
  // Launches the rows one after the other, pausing between them; a refusal ends the series.
  // `suiteVide` opens the shown contest when a row is no longer in the base.
  void LancerSerie(const std::vector<ConcoursALancer>& rows, const std::function<void()>& suiteVide = {});
  // A contest of the current base, with its window or in the browser only.
  void OuvrirConcours(int32_t source, int32_t ident, bool avecFenetre, int64_t maintenant);

  // Contest windows made by launches and still open.
  int NbFenetresConcours();
  int Decalage() const { return m_decalage; }

  // Status of the site of the contest last launched (tests and log).
  int32_t StatutIPLance() const { return m_statutIP; }

 private:
  bool VerifierCookies(const CConcours& c);
  void LancerSuivant(std::vector<ConcoursALancer> rows, size_t i, bool quickform,
                     std::function<void()> suiteVide);

  CDemandesUtilisateur& m_demandes;
  IFenetresConcours& m_fenetres;
  IServicesLancement& m_services;
  ICookiesLancement& m_cookies;
  rivax::CHistoriqueIP& m_histoIP;
  std::function<CConcList*()> m_base;
  rivax::IProcessLauncher& m_lanceur;
  std::set<int> m_ouvertes;  // handles of the windows made
  int m_decalage = 0;
  int32_t m_statutIP = 0;
};
