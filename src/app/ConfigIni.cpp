// Reading and writing the whole options record: the order of the sections, the
// general options [Rivax] and the account options [Sources] and [FTP].
#include <cstdio>
#include <ctime>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "platform/Jours.h"
#include "platform/KeyStore.h"

namespace {

constexpr int kLogFichierIni = 2;
constexpr const char* kRivax = "Rivax";
constexpr const char* kSources = "Sources";
constexpr const char* kFTP = "FTP";
constexpr const char* kSmtpDefaut = "smtp.orange.fr";
// Entry 0 is a label rather than a program name. The array must keep as many entries as m_browser,
// since LireRivax1 indexes both together. The first literal is cut after \xE9 because 'f' is a
// hexadecimal digit.
constexpr const char* kNavigateursDefaut[5] = {("(par d\xE9" "faut)"), "iexplore", "firefox", "chrome", "safari"};

// Stops at the first character that is not a digit and gives 0 when there is none, so "2x" reads
// as 2. There is no overflow check: LireDate passes four characters at most.
int ChiffresEnTete(std::string_view s) {
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

// ---- whole record ------------------------------------------------------------------------

void CConfig::ReadIni(const std::string& path) {
  const CIniStore::Chargement etat = m_store.Charger(path);
  m_texteIni = m_store.Texte();
  // Kept for ChercherEtLireIni, which must tell a damaged file from a missing one after this
  // method returns.
  m_lectureEndommagee = etat == CIniStore::Chargement::Endommage;
  // A damaged file counts as loaded here: its readable lines are used like those of a sound file.
  if (etat != CIniStore::Chargement::Ok && etat != CIniStore::Chargement::Endommage) {
    // Everything then comes from the mirror or the defaults; the level read next
    // replaces this one, which only lets the reason reach an open log.
    m_debug = -9;
    if (etat == CIniStore::Chargement::Absent) Log(kLogFichierIni, "impossible de lire %s", path.c_str());
    else if (etat == CIniStore::Chargement::Vide) Log(kLogFichierIni, "fichier de param\xE8tres vide : %s", path.c_str());
    else Log(kLogFichierIni, "fichier de param\xE8tres illisible : %s", path.c_str());
  }
  // Read ahead of the other options so that the messages of the rest of the reading already follow
  // the stored level. It also ends the temporary -9 set above.
  m_debug = GetIniLong(kRivax, "debug", 0);
  Log(kLogFichierIni, "tentative de lecture de :\n%s", path.c_str());
  if (m_lectureEndommagee) {
    Log(kLogFichierIni, "fichier de param\xE8tres endommag\xE9 : %d ligne(s) \xE9" "cart\xE9" "e(s)",
        static_cast<int>(m_store.LignesEcartees()));
  }
  // Runs whatever the state of the file. With nothing loaded, each lookup goes on to the mirror
  // and then the default, so options from an earlier file do not linger.
  LireTout();
}

// [Rivax] is read in two parts, with the accounts and the lists between them. The getters are
// given their section at each call, so these interleaved reads do not depend on a current section,
// unlike the writing side.
void CConfig::LireTout() {
  Log(kLogFichierIni, "  section [Rivax]");
  LireRivax1();
  Log(kLogFichierIni, "  section [Sources]");
  LireSources();
  LireListes();
  LireRivax2();
  Log(kLogFichierIni, "  section [Affichage]");
  LireAffichage();
  Log(kLogFichierIni, "  section [IP]");
  LireIP();
  Log(kLogFichierIni, "  section [Alarmes]");
  LireAlarmes();
}

bool CConfig::WriteIni(const std::string& path) {
  Log(kLogFichierIni, "tentative d'\xE9" "criture de :\n%s", path.c_str());
  // Starts from an empty text, so a key that is no longer set disappears from the file. The mirror
  // is not emptied, which is why the writers below delete such keys from it one by one.
  m_store.Vider();
  EcrireRivax();
  EcrireSources();
  EcrireListes();
  EcrireAffichage();
  EcrireIP();
  EcrireAlarmes();
  // Taken before the write, so m_texteIni holds the new settings even if the file cannot be
  // written.
  m_texteIni = m_store.Texte();
  const bool ecrit = m_store.Ecrire(path);
  if (!ecrit) Log(kLogFichierIni, "impossible d'\xE9" "crire %s", path.c_str());
  // The mirror is saved even when the file was not, which keeps the new values available as a
  // fallback. Its own failure is only logged: the result speaks for the file alone.
  if (!Miroir().Save()) Log(kLogFichierIni, "impossible d'enregistrer le miroir des param\xE8tres");
  return ecrit;
}

// ---- dates -------------------------------------------------------------------------------

int64_t CConfig::LireDate(const std::string& key) {
  // The fallback for a missing, malformed or refused date is 1 January 2003, so callers receive a
  // usable date in those cases.
  int64_t date = rivax::DebutJour(rivax::Jour::Date(2003, 1, 1));
  const std::string texte = GetIniString(kRivax, key, "");
  // The stored form is exactly eight characters, year, month and day: "20240315" splits into 2024,
  // 3 and 15.
  if (texte.size() == 8) {
    const int annee = ChiffresEnTete(std::string_view(texte).substr(0, 4));
    const int mois = ChiffresEnTete(std::string_view(texte).substr(4, 2));
    const int jour = ChiffresEnTete(std::string_view(texte).substr(6, 2));
    // Days beyond the end of a month roll over into the next one; the date is the day's
    // first local moment.
    if (annee >= 1970 && mois >= 1 && mois <= 12 && jour >= 1 && jour <= 31) {
      const int64_t lu = rivax::DebutJour(rivax::Jour::Date(annee, mois, jour));
      // A result of -1 is not taken as a date; the fallback stays.
      if (lu != -1) date = lu;
    }
  }
  return date;
}

void CConfig::SetIniDate(const std::string& key, int64_t date) {
  // Only the local day is stored. A date saved in the afternoon comes back from LireDate as the
  // first moment of that day, so compare such values by day.
  const rivax::Jour jour = rivax::JourLocal(date);
  char texte[40];
  // The zero padding gives the eight characters LireDate requires. A year above 9999 would make
  // nine, and would be read back as the fallback date.
  std::snprintf(texte, sizeof texte, "%04lld%02d%02d", static_cast<long long>(jour.Annee()), jour.Mois(),
                jour.JourDuMois());
  SetIniString(key, texte);
}

// ---- [Rivax] -----------------------------------------------------------------------------

void CConfig::LireRivax1() {
  // These shorthands fix the section, leaving the key and its default on each line. The
  // constructor runs this same code with lookups turned off, so a default changed here also
  // changes what a record made in code contains.
  auto B = [this](const char* k, bool d) { return GetIniBool(kRivax, k, d); };
  auto L = [this](const char* k, int32_t d) { return GetIniLong(kRivax, k, d); };
  auto S = [this](const char* k, const char* d) { return GetIniString(kRivax, k, d); };

  // The default is the marker that ChercherEtLireIni tests to learn whether settings were found;
  // do not replace it with an ordinary count.
  m_nbsvg = L("nbsvg", kNbsvgAbsent);
  // "*" stands for "no folder chosen", whether it comes from the default or was stored, and is
  // replaced just below.
  m_repSvg = S("repSvg", "*");
  if (m_repSvg == "*") {
    // The folder of the program's own files: the data folder on this system.
    m_repSvg = AppTexts().m_dossier;
    // The member is documented to end with '/', so the data folder gets one: "/home/x" becomes
    // "/home/x/". An unknown data folder gives the current one.
    if (m_repSvg.empty()) m_repSvg = "./";
    else if (m_repSvg.back() != '/') m_repSvg += '/';
  }
  m_timer = L("timer", 0);
  m_svgincompress = L("svgincompress", 100);
  m_mergeDB = B("mergeDB", false);
  m_recapDroite = B("recapDroite", false);
  m_recapOnTop = B("recapOnTop", true);
  m_recapDecal = B("recapDecal", false);
  m_lockQS = B("lockQS", false);
  m_timerMultiOpen = L("timerMultiOpen", 3000);
  m_nblogmax = L("nblogmax", 99);
  // A value that is too small goes back to the default rather than to the limit: 3 becomes 99,
  // while 4 is kept.
  if (m_nblogmax < 4) m_nblogmax = 99;
  m_autofillQS = B("autofillQS", false);
  m_posInterm = B("posInterm", true);
  m_posIntermDefaut = B("posIntermDefaut", false);
  m_viewlogins = B("viewlogins", true);
  m_alertJournaliers = B("alertJournaliers", true);
  m_alertDernierJour = B("alertDernierJour", false);
  m_alertDoublons = B("alertDoublons", true);
  m_alertPenseBete = B("alertPenseBete", true);
  m_alertBulletinJour = B("alertBulletinJour", true);
  m_alertBulletinWarning = B("alertBulletinWarning", false);
  m_dateProchaineAlerte = LireDate("dateProchaineAlerte");
  m_alertVersions = B("alertVersions", true);
  m_alertIP = B("alertIP", false);
  m_alertIPSitesOnly = B("alertIPSitesOnly", false);
  m_alertIPSitesSurs = B("alertIPSitesSurs", false);
  // Needs m_alertDoublons, read a few lines above. With that alert off this option is forced to
  // false, and EcrireRivax then stores the false: turning the alert on again later does not bring
  // back the earlier choice.
  m_chgtAutoSiDoublon = m_alertDoublons ? B("chgtAutoSiDoublon", true) : false;
  m_rechSsAccent = B("rechSsAccent", true);
  m_afficheDate = B("afficheDate", false);
  m_simulIPvar = B("simulIPvar", false);
  m_afficheIP = B("afficheIP", false);
  m_visuQS = B("visuQS", true);
  m_affRTF = B("affRTF", true);
  m_firsttime = B("firsttime", true);
  m_startdelayedthread = B("startdelayedthread", false);
  m_logoSupport = B("logoSupport", true);
  m_synchroAtomk = B("synchroAtomk", false);
  m_alertExeName = B("alertExeName", true);
  m_freqDaemons = L("freqDaemons", 8);
  // Only 1 to 20 is accepted; 0 or 25 both give 8.
  if (m_freqDaemons < 1 || m_freqDaemons > 20) m_freqDaemons = 8;
  m_nepaslancerIE = B("nepaslancerIE", false);
  m_choixAntiCookie = L("choixAntiCookie", 1);
  m_checkCookies = B("checkCookies", true);
  m_autoeraseCookies = B("autoeraseCookies", false);
  m_checkCookiesFlash = B("checkCookiesFlash", true);
  m_autoeraseCookiesFlash = B("autoeraseCookiesFlash", false);
  m_cleanStartup = B("cleanStartup", false);
  m_folderFlash = S("folderFlash", "");
  m_serveurSMTP = S("serveurSMTP", kSmtpDefaut);
  m_idmsgRivax = L("idmsgRivax", 29);
  m_QSsemiAuto = L("QSsemiAuto", 0);
  m_antiCookies = S("antiCookies", "");
  // Choice 1 makes sense only with a text in antiCookies, so this test must follow both reads.
  // With no settings at all, the default 1 meets an empty text and the record ends up with 0.
  if (m_choixAntiCookie == 1 && m_antiCookies.empty()) m_choixAntiCookie = 0;
  m_smartAntiCookies = B("smartAntiCookies", false);
  m_tjrslancerAntiCookies = B("tjrslancerAntiCookies", false);
  m_rechDefaut = L("rechDefaut", 0);
  m_offsetDLP = L("offsetDLP", 3);
  m_warningdernierjour = B("warningdernierjour", true);
  m_DLPdernierjour = B("DLPdernierjour", false);
  m_ratingTXT = B("ratingTXT", false);
  m_dateDerniereUtilisation = LireDate("dateDerniereUtilisation");
  m_reinitJournaliers = L("reinitJournaliers", 0);
  for (size_t i = 0; i < m_browser.size(); ++i) {
    m_browser[i] = S(("browser" + std::to_string(i)).c_str(), "");
    // Entry 0 takes the built-in label whatever was stored. For the others an empty text counts as
    // missing, so clearing one brings its default back at the next reading.
    if (i == 0 || m_browser[i].empty()) m_browser[i] = kNavigateursDefaut[i];
  }
  m_defaultBrowser = L("defaultBrowser", 0);
}

// The second part of [Rivax], run after the lists. Its options need no correction after reading
// and do not depend on one another.
void CConfig::LireRivax2() {
  auto B = [this](const char* k, bool d) { return GetIniBool(kRivax, k, d); };
  auto L = [this](const char* k, int32_t d) { return GetIniLong(kRivax, k, d); };
  m_journPremiersDLP = B("journPremiersDLP", false);
  m_journPremiersF2 = B("journPremiersF2", true);
  m_activTips = B("activTips", true);
  m_pasAffDebutFutur = B("pasAffDebutFutur", false);
  m_triDLPpuisNom = B("triDLPpuisNom", true);
  m_dualScreen = L("dualScreen", 0);
  m_fenLots = L("fenLots", 0);
  m_notecx = L("notecx", 0);
  m_notecy = L("notecy", 0);
  m_nbaffichmax = L("nbaffichmax", 1000);
  m_sizRep = L("sizRep", 0);
  m_secuDLPapprox = L("secuDLPapprox", 5);
}

void CConfig::EcrireRivax() {
  // Must come first: the setters carry no section, and without this call the values would go under
  // whichever one was opened before.
  SetSection(kRivax);
  SetIniString("repSvg", m_repSvg);
  // Corrects the record as well as the stored value. The marker 666 would be saved as 99 here,
  // which is why ChercherEtLireIni puts 20 in its place before it writes.
  if (m_nbsvg > 99) m_nbsvg = 99;
  SetIniLong("nbsvg", m_nbsvg);
  SetIniLong("timer", m_timer);
  // Only the stored value returns to false; m_mergeDB keeps what was read for the rest of this
  // run.
  SetIniBool("mergeDB", false);  // the merge is done at the start that follows its request
  SetIniLong("svgincompress", m_svgincompress);
  SetIniLong("idmsgRivax", m_idmsgRivax);
  SetIniLong("dualScreen", m_dualScreen);
  SetIniLong("fenLots", m_fenLots);
  SetIniLong("notecx", m_notecx);
  SetIniLong("notecy", m_notecy);
  SetIniLong("nbaffichmax", m_nbaffichmax);
  SetIniLong("sizRep", m_sizRep);
  SetIniLong("secuDLPapprox", m_secuDLPapprox);
  SetIniBool("journPremiersDLP", m_journPremiersDLP);
  SetIniBool("journPremiersF2", m_journPremiersF2);
  SetIniBool("activTips", m_activTips);
  SetIniBool("pasAffDebutFutur", m_pasAffDebutFutur);
  SetIniBool("triDLPpuisNom", m_triDLPpuisNom);
  SetIniBool("alertJournaliers", m_alertJournaliers);
  SetIniBool("alertDernierJour", m_alertDernierJour);
  SetIniBool("alertDoublons", m_alertDoublons);
  SetIniBool("alertPenseBete", m_alertPenseBete);
  SetIniBool("alertBulletinJour", m_alertBulletinJour);
  SetIniBool("alertBulletinWarning", m_alertBulletinWarning);
  SetIniDate("dateProchaineAlerte", m_dateProchaineAlerte);
  SetIniBool("alertVersions", m_alertVersions);
  SetIniBool("alertIP", m_alertIP);
  SetIniBool("alertIPSitesOnly", m_alertIPSitesOnly);
  SetIniBool("alertIPSitesSurs", m_alertIPSitesSurs);
  SetIniBool("chgtAutoSiDoublon", m_chgtAutoSiDoublon);
  SetIniBool("rechSsAccent", m_rechSsAccent);
  SetIniBool("afficheDate", m_afficheDate);
  // The key is written only when the option is on. When it is off, leaving it out of the file is
  // not enough: a "1" from an earlier save would still be in the mirror, and the next reading
  // would fall back to it. Hence the deletion.
  if (m_simulIPvar) SetIniBool("simulIPvar", true);
  else DeleteRegValue("simulIPvar");
  SetIniBool("afficheIP", m_afficheIP);
  SetIniBool("affRTF", m_affRTF);
  SetIniBool("firsttime", m_firsttime);
  SetIniBool("startdelayedthread", m_startdelayedthread);
  SetIniBool("logoSupport", m_logoSupport);
  SetIniBool("synchroAtomk", m_synchroAtomk);
  SetIniBool("alertExeName", m_alertExeName);
  SetIniBool("recapDroite", m_recapDroite);
  SetIniBool("recapOnTop", m_recapOnTop);
  SetIniBool("recapDecal", m_recapDecal);
  SetIniBool("lockQS", m_lockQS);
  SetIniLong("timerMultiOpen", m_timerMultiOpen);
  SetIniLong("nblogmax", m_nblogmax);
  SetIniBool("autofillQS", m_autofillQS);
  SetIniBool("posInterm", m_posInterm);
  SetIniBool("posIntermDefaut", m_posIntermDefaut);
  SetIniBool("viewlogins", m_viewlogins);
  SetIniBool("visuQS", m_visuQS);
  SetIniLong("QSsemiAuto", m_QSsemiAuto);
  SetIniLong("rechDefaut", m_rechDefaut);
  SetIniLong("offsetDLP", m_offsetDLP);
  SetIniBool("warningdernierjour", m_warningdernierjour);
  SetIniBool("DLPdernierjour", m_DLPdernierjour);
  SetIniBool("ratingTXT", m_ratingTXT);
  // Stored as a day without its time, like dateProchaineAlerte.
  SetIniDate("dateDerniereUtilisation", m_dateDerniereUtilisation);
  SetIniLong("reinitJournaliers", m_reinitJournaliers);
  SetIniLong("freqDaemons", m_freqDaemons);
  SetIniBool("nepaslancerIE", m_nepaslancerIE);
  SetIniString("antiCookies", m_antiCookies);
  SetIniBool("smartAntiCookies", m_smartAntiCookies);
  SetIniBool("tjrslancerAntiCookies", m_tjrslancerAntiCookies);
  SetIniLong("choixAntiCookie", m_choixAntiCookie);
  SetIniBool("checkCookies", m_checkCookies);
  SetIniBool("autoeraseCookies", m_autoeraseCookies);
  SetIniBool("checkCookiesFlash", m_checkCookiesFlash);
  SetIniBool("autoeraseCookiesFlash", m_autoeraseCookiesFlash);
  SetIniBool("cleanStartup", m_cleanStartup);
  SetIniString("folderFlash", m_folderFlash);
  SetIniString("serveurSMTP", m_serveurSMTP);
  // ReadIni looks this key up before the others, so a new level applies from the start of the next
  // reading.
  SetIniLong("debug", m_debug);
  // The label in entry 0 is written too, though LireRivax1 does not use the stored text.
  for (size_t i = 0; i < m_browser.size(); ++i) SetIniString("browser" + std::to_string(i), m_browser[i]);
  SetIniLong("defaultBrowser", m_defaultBrowser);
}

// ---- [Sources] and [FTP] -------------------------------------------------------------------

void CConfig::LireSources() {
  auto B = [this](const char* k, bool d) { return GetIniBool(kSources, k, d); };
  auto L = [this](const char* k, int32_t d) { return GetIniLong(kSources, k, d); };
  // Texts of this section default to empty, which the code below takes as "not set".
  auto S = [this](const char* k) { return GetIniString(kSources, k, ""); };
  m_proxyName = S("proxyName");
  m_proxyPort = S("proxyPort");
  m_useProxy = L("useProxy", 0);
  m_doublonRech = B("doublonRech", false);
  m_doublonComm = B("doublonComm", false);
  m_doublonAlerte = B("doublonAlerte", false);
  m_doublonSensib = L("doublonSensib", 15);
  m_ignoreAuto = B("ignoreAuto", false);
  m_importIgnores = B("importIgnores", true);
  m_exportsAllowed = B("exportsAllowed", false);
  // Has to be known before the account names and passwords are decoded at the end of this method.
  m_encrypt = B("encrypt", false);
  m_loginTL = S("loginTL");
  // Held in a local until it is decoded, so m_pwdTL does not receive the stored form.
  const std::string pwdTL = S("pwdTL");
  m_ratingprioTL = L("ratingprioTL", 0);
  m_ratingignosite = L("ratingignosite", 0);
  m_ratingignoblog = L("ratingignoblog", 0);
  m_ratingignofb = L("ratingignofb", 0);
  m_ratingignotw = L("ratingignotw", 0);
  m_importM6 = B("importM6", false);
  // The address comes from the program or its environment variable, not from the settings: the
  // urlTL key that EcrireSources writes is not read back here.
  m_urlTL = UrlTLIntegree();

  m_serverFTP = GetIniString(kFTP, "serverFTP", "");
  m_loginFTP = GetIniString(kFTP, "loginFTP", "");
  const std::string pwdFTP = GetIniString(kFTP, "pwdFTP", "");
  // An empty folder means the root of the server when the key is missing from both places.
  m_folderFTP = GetIniString(kFTP, "folderFTP", "/");

  // Names are scrambled only under m_encrypt, and a name that is not well-formed scrambled text
  // comes back unchanged. Each account has its own shift, 29 here and 17 for the other, which must
  // match the one used in EcrireSources.
  if (m_encrypt && !m_loginFTP.empty()) m_loginFTP = DecryptValue(m_loginFTP, kDecalageFTP);
  // Called without testing m_encrypt: the protected form is recognized by itself, and the option
  // matters only for older stored passwords.
  m_pwdFTP = LireMotDePasse(pwdFTP, "pwdFTP", kDecalageFTP);
  if (m_encrypt && !m_loginTL.empty()) m_loginTL = DecryptValue(m_loginTL, kDecalageTL);
  m_pwdTL = LireMotDePasse(pwdTL, "pwdTL", kDecalageTL);
}

void CConfig::EcrireSources() {
  SetSection(kSources);
  SetIniLong("useProxy", m_useProxy);
  SetIniString("proxyName", m_proxyName);
  SetIniString("proxyPort", m_proxyPort);
  SetIniBool("doublonRech", m_doublonRech);
  SetIniBool("doublonComm", m_doublonComm);
  SetIniBool("doublonAlerte", m_doublonAlerte);
  SetIniLong("doublonSensib", m_doublonSensib);
  SetIniBool("ignoreAuto", m_ignoreAuto);
  SetIniBool("importIgnores", m_importIgnores);
  // Same rule as for simulIPvar: when off, the key is left out of the file and removed from the
  // mirror so that an old value cannot return.
  if (m_exportsAllowed) SetIniBool("exportsAllowed", true);
  else DeleteRegValue("exportsAllowed");
  // Saved in the same pass as the names below, so the next reading knows in which form they were
  // written.
  SetIniBool("encrypt", m_encrypt);
  SetIniString("urlTL", m_urlTL);
  SetIniString("loginTL", EncryptValue(m_loginTL, kDecalageTL));
  // If the password cannot be protected, an empty text goes to both the file and the mirror. The
  // session keeps m_pwdTL, but the next start finds no password.
  SetIniString("pwdTL", ProtegerMotDePasse("pwdTL", m_pwdTL));
  SetIniLong("ratingprioTL", m_ratingprioTL);
  SetIniLong("ratingignosite", m_ratingignosite);
  SetIniLong("ratingignoblog", m_ratingignoblog);
  SetIniLong("ratingignofb", m_ratingignofb);
  SetIniLong("ratingignotw", m_ratingignotw);
  if (m_importM6) SetIniBool("importM6", true);
  else DeleteRegValue("importM6");
  // Clears keys no longer in use from the mirror. It must stay before the [FTP] section is opened,
  // because DeleteRegValue acts on the current section.
  for (const char* obsolete : {"urlTLN", "loginTLN", "pwdTLN", "importNet"}) DeleteRegValue(obsolete);

  // From here on the setters write under [FTP], so the [Sources] options must all be set above
  // this line.
  SetSection(kFTP);
  SetIniString("serverFTP", m_serverFTP);
  SetIniString("loginFTP", EncryptValue(m_loginFTP, kDecalageFTP));
  SetIniString("pwdFTP", ProtegerMotDePasse("pwdFTP", m_pwdFTP));
  SetIniString("folderFTP", m_folderFTP);
}
