#pragma once
// The options record: every option of the settings file "Rivax.ini", the lists kept
// there, a few run-time values that are never stored, the debug log and the settings
// text. One instance, g_config, lives for the whole process.
//
// Each value is also mirrored in the per-user key store (rivax::KeyStore), which the
// reader falls back to when a key is missing from the file, and then to the default.
// The mirror copies the settings of one data folder: each data folder has its own.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Alarme.h"
#include "app/DynUrl.h"
#include "app/Environnement.h"
#include "app/Espion.h"
#include "app/Filtre.h"
#include "app/IniStore.h"
#include "app/QuickbarSlot.h"
#include "app/QuickformTemplate.h"
#include "database/CleConcours.h"

#if defined(__GNUC__)
#define RIVAX_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define RIVAX_PRINTF(fmt, args)
#endif

namespace rivax {
class KeyStore;
class SecretBox;
}  // namespace rivax

// Path of the mirror key of the section last opened; empty when that opening failed.
extern std::string g_cleRegistre;

class CConfig {
 public:
  CConfig();
  ~CConfig();
  CConfig(const CConfig&);
  CConfig& operator=(const CConfig&);

  // ---- reading and writing the whole record ----------------------------------------
  // Fills the record from the settings file at `path` (cp1252), with the mirror as
  // fallback for each key and the built-in defaults last. m_nbsvg still 666
  // afterwards means that no settings were found.
  void ReadIni(const std::string& path);
  // Rebuilds the settings text, mirrors every value and writes the file at `path`
  // (crash-safe, mode 0600). True when the file was written.
  bool WriteIni(const std::string& path);
  // The start-up search: "Rivax.ini" in the data folder, then in the current folder;
  // when neither gives settings, nbsvg becomes 20 and the file is created in the data
  // folder. The mirror used from then on is the data folder's. A damaged file is kept:
  // what could be read of it is taken, a copy of it is kept beside it as
  // "Rivax.ini.illisible", and it is written again at once (m_iniEndommage tells).
  // Returns the path later writes go to. The log file is not chosen here: the caller
  // runs InitLog right after.
  std::string ChercherEtLireIni(const std::string& dossierDonnees);
  void Fermer() {}

  // ---- the settings store -------------------------------------------------------------
  bool OpenSectionKey(const std::string& section);
  bool GetIniBool(const std::string& section, const std::string& key, bool defaut);
  int32_t GetIniLong(const std::string& section, const std::string& key, int32_t defaut);
  std::string GetIniString(const std::string& section, const std::string& key, const std::string& defaut);
  void SetSection(const std::string& section);
  void SetIniBool(const std::string& key, bool value);
  void SetIniLong(const std::string& key, int32_t value);
  void SetIniString(const std::string& key, const std::string& value);
  bool DeleteRegValue(const std::string& key);
  // Scrambling of the account names when m_encrypt asks for it (and of the passwords
  // of older settings files). DecryptValue gives back a value that is not a
  // well-formed scrambled text unchanged.
  std::string EncryptValue(const std::string& value, int decalage) const;
  static std::string DecryptValue(const std::string& value, int decalage);
  static constexpr int kDecalageTL = 17;
  static constexpr int kDecalageFTP = 29;

  // Test and start-up hooks: the mirror and the password protection in use. By
  // default the per-user files under rivax::KeyStore::DefaultRoot() are used: the
  // mirror of the folder given to the last ChercherEtLireIni, else of the data folder.
  void UtiliserMiroir(std::shared_ptr<rivax::KeyStore> miroir);
  void UtiliserCoffre(std::shared_ptr<rivax::SecretBox> coffre);
  rivax::KeyStore& Miroir();
  // Mirror key of a section: "Software\<program name><version>\<section>\".
  static std::string CleSection(const std::string& section);

  // ---- debug log ----------------------------------------------------------------------
  // Chooses this run's log file in `dossier` when m_debug is not 0.
  void InitLog(const std::string& dossier);
  // Writes one line to the debug log when `categorie` equals the level or the level is -9.
  // The format is always a fixed text: variable texts go through "%s".
  void Log(int categorie, const char* format, ...) const RIVAX_PRINTF(3, 4);

  // ---- helpers for the values ----------------------------------------------------------
  // Formats an address pattern that holds exactly one integer conversion (d, i, u, x,
  // X or o, with optional flags "-+ 0", width, precision and l/ll/h) and "%%" escapes.
  // False, with `resultat` empty, for any other pattern.
  static bool FormaterAvecEntier(const std::string& modele, int64_t valeur, std::string& resultat);
  // m_extref[index] (1: smileys page, 2: smiley code) filled with `valeur`; empty when
  // the index or the pattern is not acceptable.
  std::string AdresseExtref(int index, int64_t valeur) const;
  // The built-in root of the web service ($RIVAX_URL_TL replaces it), ending with "/".
  static std::string UrlTLIntegree();

  static constexpr int32_t kNbsvgAbsent = 666;
  static constexpr int kNbExtref = 24;
  static constexpr int kMaxEspions = 20;
  static constexpr int kMaxDynUrls = 20;
  static constexpr int kNbSlotsQuickbar = 16;
  static constexpr int kMaxSeriesQuickform = 9;
  static constexpr int kMaxFiltres = 100;
  static constexpr int kMaxVues = 10;
  static constexpr int kMaxAlarmes = 20;
  static constexpr int32_t kPremierTimerAlarme = 20;
  static constexpr int32_t kMaxEntreesIP = 100000;
  static constexpr size_t kLongueurIP = 45;

  // ---- the record -----------------------------------------------------------------------
  std::string m_configListe;
  int32_t m_nbdisplayents = 0;
  std::vector<CEnvironnement> m_environnements;
  std::string m_configLots;
  std::array<int32_t, 9> m_colLots{};
  int32_t m_colLotsTri = 0;
  std::string m_configImport;
  std::array<int32_t, 10> m_colImport{};
  bool m_fullScreen = false;
  int32_t m_dualScreen = 0;
  bool m_journPremiersDLP = false, m_journPremiersF2 = false, m_activTips = false, m_pasAffDebutFutur = false,
       m_triDLPpuisNom = false;
  int32_t m_fenLots = 0, m_notecx = 0, m_notecy = 0, m_nbaffichmax = 0, m_sizRep = 0;
  std::vector<CFiltre> m_filtres;
  std::vector<CEspion> m_espions;
  std::array<int32_t, 12> m_raccourciF{};  // F1..F12; only F5..F8 are used and stored
  std::vector<CDynUrl> m_dynUrls;
  bool m_alertJournaliers = false, m_alertDernierJour = false, m_alertDoublons = false, m_alertPenseBete = false,
       m_alertBulletinJour = false, m_alertBulletinWarning = false;
  int64_t m_dateProchaineAlerte = 0;
  bool m_alertVersions = false, m_alertIP = false, m_alertIPSitesOnly = false, m_alertIPSitesSurs = false,
       m_chgtAutoSiDoublon = false, m_rechSsAccent = false, m_logoSupport = false, m_synchroAtomk = false,
       m_alertExeName = false, m_recapDroite = false, m_recapOnTop = false, m_recapDecal = false;
  int32_t m_timerMultiOpen = 0;
  bool m_posInterm = false, m_posIntermDefaut = false, m_viewlogins = false;
  int32_t m_nblogmax = 0;
  bool m_lockQS = false, m_autofillQS = false;
  int32_t m_nbsvg = 0;
  std::string m_repSvg;  // folder of the bases and their copies, with its trailing '/'
  int32_t m_timer = 0, m_svgincompress = 0;
  bool m_mergeDB = false, m_visuQS = false;
  int32_t m_QSsemiAuto = 0;
  int32_t m_useProxy = 0;
  std::string m_proxyName, m_proxyPort;
  int32_t m_sourceImport = 0;
  bool m_doublonRech = false;
  int32_t m_doublonSensib = 0;
  bool m_doublonAlerte = false, m_doublonComm = false, m_ignoreAuto = false, m_importIgnores = false,
       m_exportsAllowed = false, m_encrypt = false;
  std::string m_urlTL;
  std::string m_loginTL, m_pwdTL;
  int32_t m_ratingprioTL = 0, m_ratingignosite = 0, m_ratingignoblog = 0, m_ratingignofb = 0, m_ratingignotw = 0;
  int32_t m_uid = 0;
  bool m_importM6 = false;
  std::string m_serverFTP, m_loginFTP, m_pwdFTP, m_folderFTP;
  std::vector<QuickbarSlot> m_quickbar;
  bool m_qbstart = false, m_qbontop = false, m_qbnoms = false;
  int32_t m_qbpos = 0;
  std::string m_qbcoord;
  std::vector<QuickformTemplate> m_quickformTemplates;
  bool m_qfstart = false, m_qfontop = false;
  std::string m_qfcoord;
  int32_t m_qfloginactif = 0, m_qfnbseries = 0;
  int64_t m_dateDerniereUtilisation = 0;
  int32_t m_reinitJournaliers = 0;
  bool m_afficheDate = false, m_affRTF = false, m_firsttime = false;
  int32_t m_idmsgRivax = 0;
  bool m_startdelayedthread = false;
  int32_t m_rechDefaut = 0, m_offsetDLP = 0;
  bool m_warningdernierjour = false, m_DLPdernierjour = false;
  int32_t m_secuDLPapprox = 0;
  bool m_ratingTXT = false;
  std::string m_chronocoord;
  bool m_chronoontop = false;
  bool m_simulIPvar = false, m_afficheIP = false;
  std::string m_lastIP;
  std::map<CCleConcours, std::string> m_mapIP;
  std::map<int32_t, CAlarme> m_alarmes;
  bool m_nepaslancerIE = false, m_tjrslancerAntiCookies = false;
  std::string m_antiCookies;
  bool m_smartAntiCookies = false;
  int32_t m_choixAntiCookie = 0;
  bool m_checkCookies = false, m_autoeraseCookies = false, m_checkCookiesFlash = false,
       m_autoeraseCookiesFlash = false, m_cleanStartup = false;
  std::string m_folderFlash, m_serveurSMTP;
  int32_t m_freqDaemons = 0;
  std::array<std::string, 5> m_browser;
  int32_t m_defaultBrowser = 0;
  int32_t m_debug = 0;        // log level: 0 none, -9 every category, else that category
  std::string m_cheminLog;    // this run's log file; empty while nothing is logged
  std::array<std::string, kNbExtref> m_extref;
  std::string m_texteIni;     // the settings text last read or written
  // The last settings search met a damaged file (and kept a copy of it): not stored.
  bool m_iniEndommage = false;
  bool m_iniCopieGardee = false;

 private:
  // What a lookup found: in the file text, in the mirror, or nowhere.
  struct Trouve {
    bool present = false;
    std::string texte;
  };
  Trouve ValeurFichier(const std::string& section, const std::string& key) const;
  std::optional<std::string> ValeurMiroir(const std::string& section, const std::string& key);
  rivax::SecretBox& Coffre();
  std::string ProtegerMotDePasse(const std::string& key, const std::string& value);
  std::string LireMotDePasse(const std::string& stored, const std::string& key, int decalage);

  // Every option from the file text, then the mirror, then the defaults (ReadIni
  // after loading the file; the constructor with neither, for the defaults alone).
  void LireTout();
  void LireRivax1();
  void LireRivax2();
  void LireSources();
  void LireListes();
  void LireAffichage();
  void LireIP();
  void LireAlarmes();
  void EcrireRivax();
  void EcrireSources();
  void EcrireListes();
  void EcrireAffichage();
  void EcrireIP();
  void EcrireAlarmes();
  int64_t LireDate(const std::string& key);
  void SetIniDate(const std::string& key, int64_t date);

  // Keeps the damaged settings file `chemin` as "<chemin>.illisible". True when the copy exists.
  bool GarderCopieEndommagee(const std::string& chemin);

  CIniStore m_store;
  bool m_lectureEndommagee = false;  // the last ReadIni met a damaged file
  std::shared_ptr<rivax::KeyStore> m_miroir;
  bool m_miroirImpose = false;       // given by UtiliserMiroir: used whatever the folder
  std::string m_dossierMiroir;       // data folder of the search; empty: the run's data folder
  std::string m_miroirPour;          // folder the mirror in m_miroir belongs to
  std::shared_ptr<rivax::SecretBox> m_coffre;
  // Set while the constructor reads: each lookup gives its default at once, touching
  // neither the mirror nor any other global (g_config itself is built this way).
  bool m_defautsSeuls = false;
};

// In a namespace so that its symbol is not the plain "g_config": WebKit's JavaScript engine
// exports a page of that name, and the program's own would take its place.
namespace rivax {
extern CConfig g_config;
}
using rivax::g_config;
