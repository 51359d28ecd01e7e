#include "database/TransfertFTP.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <mutex>
#include <random>
#include <string_view>
#include <type_traits>
#include <vector>

#include "database/ReponsesFTP.h"
#include "platform/ArretDuFil.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"

namespace {

const char* const kErreurInternet = "erreur dans l'ouverture de la connexion Internet";
const char* const kErreurConnexion =
    "erreur dans l'ouverture de la connexion FTP, v\xE9rifiez les informations d'acc\xE8s vers votre compte FTP !";

// Both failure texts take two texts, a code and a message, in that order.
#define RIVAX_FORMAT_ECHEC(out, format, a, b, code, message)                                                   \
  do {                                                                                                       \
    const int n_ = std::snprintf(nullptr, 0, format, (a).c_str(), (b).c_str(), code, (message).c_str());     \
    if (n_ >= 0) {                                                                                           \
      (out).assign(static_cast<size_t>(n_) + 1, '\0');                                                      \
      std::snprintf((out).data(), (out).size(), format, (a).c_str(), (b).c_str(), code, (message).c_str());  \
      (out).resize(static_cast<size_t>(n_));                                                                 \
    }                                                                                                        \
  } while (0)

bool ServeurValide(const std::string& serveur) {
  if (serveur.empty() || serveur.size() > 255) return false;
  for (unsigned char c : serveur) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return serveur.front() != ':' && serveur.front() != '.' && serveur.front() != '-';
}

bool InitCurl() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

using Horloge = std::chrono::steady_clock;

// Why the program itself ended a transfer.
enum class Fin { Aucune, Annulee, Lente, Delai, TropGrande };

// The bounds of one transfer, checked while it waits and from libcurl's progress calls.
class Surveillance {
 public:
  explicit Surveillance(const LimitesFTP& limites)
      : m_limites(limites),
        m_arret(limites.arret ? limites.arret : CArretDuFil::Courant()),
        m_debut(Horloge::now()),
        m_debutFenetre(m_debut) {}

  void Compter(size_t octets) { m_octets += static_cast<int64_t>(octets); }
  void RefuserTaille() { m_fin = Fin::TropGrande; }
  // From now on the stop flag is not heeded; the other bounds still are.
  void IgnorerArret() { m_ignorerArret = true; }
  bool ArretDemande() const { return m_arret && m_arret->load(); }

  // False once the transfer must end; Raison() says why.
  bool Continuer() {
    if (m_fin != Fin::Aucune) return false;
    const Horloge::time_point maintenant = Horloge::now();
    if (!m_ignorerArret && ArretDemande()) {
      m_fin = Fin::Annulee;
    } else if (maintenant - m_debut >= std::chrono::milliseconds(m_limites.delaiTotalMs)) {
      m_fin = Fin::Delai;
    } else if (maintenant - m_debutFenetre >= std::chrono::milliseconds(m_limites.fenetreMs)) {
      // Windows that follow one another: a server passes each only by moving the bytes,
      // however it spreads them.
      if (m_octets - m_octetsFenetre < MinimumFenetre()) m_fin = Fin::Lente;
      m_debutFenetre = maintenant;
      m_octetsFenetre = m_octets;
    }
    return m_fin == Fin::Aucune;
  }

  Fin Raison() const { return m_fin; }
  const LimitesFTP& Limites() const { return m_limites; }
  int64_t MinimumFenetre() const { return m_limites.vitesseMin * m_limites.fenetreMs / 1000; }

 private:
  LimitesFTP m_limites;
  const std::atomic<bool>* m_arret;
  Horloge::time_point m_debut;
  Horloge::time_point m_debutFenetre;
  int64_t m_octets = 0;
  int64_t m_octetsFenetre = 0;
  Fin m_fin = Fin::Aucune;
  bool m_ignorerArret = false;
};

// What one transfer learned about its session: the server's replies and local errors.
struct Session {
  explicit Session(const LimitesFTP& limites) : surveillance(limites) {}
  Surveillance surveillance;
  CReponsesFTP lecteur;         // the server's lines, put together into replies
  std::string commande;         // the verb of the last command sent, which the replies answer
  bool connecte = false;        // the server accepted the account
  std::string derniereReponse;  // text of the server's last reply (its last refusal)
  long codeReponse = 0;         // code of that reply
  int erreurLocale = 0;         // errno of a failed local file operation
  long erreurSysteme = 0;       // errno of a failed connection
  // Download: the file beside the target that receives the data.
  std::string cheminLocal;
  std::string cheminTemp;
  int fd = -1;
  int64_t recus = 0;
  // Upload: the local file read, and the size the server must give for what it received.
  FILE* source = nullptr;
  bool donneesConfirmees = false;  // the server confirmed it received the data
  int64_t tailleEnvoi = -1;
  int64_t tailleServeur = -1;  // the size the server gave instead, when it differed
  Horloge::time_point finEnvoi{};  // when the server confirmed the upload's data
  // The session's commands change the remote copy: once DELE or RNTO went out, it waits for
  // their replies whatever the stop flag says (stopped there, it could not say what the server
  // holds).
  bool engagee = false;
  // Every command sent, in order, with the final reply it got (code 0: none came, the
  // connection ended first). The argument is kept for the commands on files only.
  struct Echange {
    std::string verbe;
    std::string argument;  // as sent (UTF-8)
    int code = 0;
    std::string texte;
  };
  std::vector<Echange> echanges;
  // A folder's listing (NLST) arrives here when one is asked; bounded.
  std::string* liste = nullptr;

  // The last command `verbe` sent, or nullptr.
  const Echange* Dernier(const char* verbe) const {
    for (auto it = echanges.rbegin(); it != echanges.rend(); ++it)
      if (it->verbe == verbe) return &*it;
    return nullptr;
  }
  // Reply code of the last `verbe`: -1 when it was not sent, 0 when its reply never came.
  int Code(const char* verbe) const {
    const Echange* e = Dernier(verbe);
    return e ? e->code : -1;
  }
};

// One whole reply of the server, to the command last sent. False stops the transfer.
bool SurReponse(Session& s, const ReponseFTP& r) {
  if (r.code == 230) s.connecte = true;
  const bool envoi = s.tailleEnvoi >= 0;
  if (s.commande == "STOR" && (r.code == 226 || r.code == 250)) {
    s.donneesConfirmees = true;
    s.finEnvoi = Horloge::now();
  }
  // A preliminary reply (1xx) is not the command's answer; the greeting answers none.
  if (r.code >= 200 && !s.echanges.empty() && s.echanges.back().code == 0) {
    s.echanges.back().code = r.code;
    s.echanges.back().texte = r.texte;
  }
  if (envoi && s.commande == "SIZE" && s.donneesConfirmees) {
    // The size of what the server stored, asked before the rename: another size than the
    // file's stops there; a server that cannot say it leaves the byte count alone (but one
    // that closes the connection says so: 421).
    if (r.code >= 400 && r.code != 421) return true;
    if (r.code == 213) {
      const char* debut = r.texte.c_str();
      char* fin = nullptr;
      errno = 0;
      const long long taille = std::strtoll(debut, &fin, 10);
      if (fin != debut && errno == 0 && taille != s.tailleEnvoi) {
        s.tailleServeur = taille;
        return false;
      }
    }
  }
  // A refusal is kept over the replies that follow it (the closing QUIT's).
  if (r.code >= 400 || s.codeReponse < 400) {
    s.codeReponse = r.code;
    // Server texts arrive as UTF-8 or plain ASCII; the program keeps cp1252.
    s.derniereReponse = rivax::Utf8ToCp1252(r.texte);
  }
  return true;
}

// Each line the server sends on the control connection.
size_t SurEntete(char* data, size_t size, size_t nitems, void* user) {
  auto* s = static_cast<Session*>(user);
  const size_t n = size * nitems;
  s->surveillance.Compter(n);
  ReponseFTP reponse;
  if (!s->lecteur.Lire(std::string_view(data, n), reponse)) return n;
  return SurReponse(*s, reponse) ? n : 0;
}

// What libcurl sends on the control connection: the verb of each command, so that each reply
// is read as the answer to its command. Nothing else is kept (the password goes this way).
int SurTrace(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  if (type != CURLINFO_HEADER_OUT) return 0;
  auto* s = static_cast<Session*>(user);
  std::string verbe;
  for (size_t i = 0; i < size && i < 4 && std::isalpha(static_cast<unsigned char>(data[i])); ++i)
    verbe += static_cast<char>(std::toupper(static_cast<unsigned char>(data[i])));
  s->commande = verbe;
  Session::Echange echange;
  echange.verbe = verbe;
  static const char* const surFichiers[] = {"STOR", "RETR", "SIZE", "MDTM", "DELE", "RNFR", "RNTO", "NLST"};
  if (std::find_if(std::begin(surFichiers), std::end(surFichiers), [&](const char* v) { return verbe == v; }) !=
          std::end(surFichiers) &&
      size > 5) {
    echange.argument.assign(data + 5, size - 5);
    while (!echange.argument.empty() && (echange.argument.back() == '\n' || echange.argument.back() == '\r'))
      echange.argument.pop_back();
  }
  s->echanges.push_back(std::move(echange));
  if (s->engagee && (verbe == "DELE" || verbe == "RNTO")) {
    s->surveillance.IgnorerArret();
    const LimitesFTP& l = s->surveillance.Limites();
    if (verbe == "DELE" && l.sansRetour) l.sansRetour();
  }
  return 0;
}

bool OuvrirTemp(Session& s) {
  std::string modele = s.cheminLocal + ".XXXXXX";
  s.fd = mkostemp(modele.data(), O_CLOEXEC);
  if (s.fd < 0) {
    s.erreurLocale = errno;
    return false;
  }
  s.cheminTemp = modele;
  return true;
}

size_t SurDonnees(char* data, size_t size, size_t nmemb, void* user) {
  auto* s = static_cast<Session*>(user);
  const size_t n = size * nmemb;
  s->surveillance.Compter(n);
  if (s->recus + static_cast<int64_t>(n) > s->surveillance.Limites().tailleMax) {
    s->surveillance.RefuserTaille();
    return 0;
  }
  s->recus += static_cast<int64_t>(n);
  if (s->fd < 0 && !OuvrirTemp(*s)) return 0;
  size_t fait = 0;
  while (fait < n) {
    const ssize_t w = ::write(s->fd, data + fait, n - fait);
    if (w < 0) {
      if (errno == EINTR) continue;
      s->erreurLocale = errno;
      return 0;
    }
    fait += static_cast<size_t>(w);
  }
  return n;
}

size_t SurLecture(char* buffer, size_t size, size_t nitems, void* user) {
  auto* s = static_cast<Session*>(user);
  const size_t n = std::fread(buffer, 1, size * nitems, s->source);
  if (n == 0 && std::ferror(s->source)) {
    s->erreurLocale = errno ? errno : EIO;
    return CURL_READFUNC_ABORT;
  }
  s->surveillance.Compter(n);
  return n;
}

// libcurl calls it about once a second also where it waits inside a call (the closing QUIT).
int SurProgression(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Session*>(user)->surveillance.Continuer() ? 0 : 1;
}

void Configurer(CURL* curl, const std::string& adresse, const std::string& compte, const std::string& motDePasse,
                Session& s, char* tamponErreur) {
  const LimitesFTP& l = s.surveillance.Limites();
  curl_easy_setopt(curl, CURLOPT_URL, adresse.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_PROXY, "");  // direct connection, whatever the environment says
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Rivax");
  // The account travels as options; libcurl quotes them in USER and PASS itself.
  const std::string compteUtf8 = rivax::Cp1252ToUtf8(compte);
  const std::string motUtf8 = rivax::Cp1252ToUtf8(motDePasse);
  curl_easy_setopt(curl, CURLOPT_USERNAME, compteUtf8.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, motUtf8.c_str());
  // Active data connections on the address of the control connection; binary type.
  curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  // The connection closes with its transfer, under this handle's bounds (a connection kept
  // for later would say QUIT at clean-up, where nothing bounds the wait for the reply).
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, l.fenetreMs);
  curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, l.fenetreMs);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, (l.fenetreMs + 999) / 1000));
  // The surveillance ends it first; this one is a backstop.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, l.delaiTotalMs + 1000);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, SurProgression);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, SurEntete);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &s);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, SurTrace);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &s);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);  // for SurTrace only: it prints nothing
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, tamponErreur);
}

// Runs the transfer, looking at its bounds at least every 100 ms whatever phase it is in
// (libcurl reports progress to its callback only while data moves).
CURLcode Executer(CURL* curl, Session& s) {
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  CURLcode rc = CURLE_OK;
  if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
    curl_multi_cleanup(multi);
    return CURLE_OUT_OF_MEMORY;
  }
  for (;;) {
    int actifs = 0;
    if (curl_multi_perform(multi, &actifs) != CURLM_OK) {
      rc = CURLE_RECV_ERROR;
      break;
    }
    bool fini = false;
    int restants = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &restants)) {
      if (m->msg == CURLMSG_DONE) {
        rc = m->data.result;
        fini = true;
      }
    }
    if (fini) break;
    if (!s.surveillance.Continuer()) {
      rc = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  long erreurSysteme = 0;
  if (curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &erreurSysteme) == CURLE_OK) s.erreurSysteme = erreurSysteme;
  // Removed before its end, the transfer's connection is dropped without a word to the server.
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return rc;
}

// Sizes and durations of the bounds as the messages say them.
std::string TexteTaille(int64_t octets) {
  char texte[48];
  if (octets >= (int64_t{1} << 20))
    std::snprintf(texte, sizeof texte, "%lld Mo", static_cast<long long>((octets + (1 << 19)) >> 20));
  else if (octets >= 1024)
    std::snprintf(texte, sizeof texte, "%lld ko", static_cast<long long>((octets + 512) / 1024));
  else
    std::snprintf(texte, sizeof texte, "%lld octets", static_cast<long long>(octets));
  return texte;
}

std::string TexteDuree(long ms) {
  char texte[48];
  if (ms >= 60000 && ms % 60000 == 0)
    std::snprintf(texte, sizeof texte, "%ld min", ms / 60000);
  else if (ms % 1000 == 0)
    std::snprintf(texte, sizeof texte, "%ld s", ms / 1000);
  else
    std::snprintf(texte, sizeof texte, "%.1f s", static_cast<double>(ms) / 1000.0);
  return texte;
}

// The reasons of a failed transfer, said in French: servers answer in English, and neither the
// transfer library nor the system follow the program's language.
const char* RaisonServeur(long code) {
  switch (code) {
    case 421: return "le serveur a ferm\xE9 la connexion";
    case 425: return "le serveur n'a pas pu ouvrir la connexion de donn\xE9" "es";
    case 426: return "le serveur a interrompu le transfert";
    case 450: return "fichier momentan\xE9ment indisponible sur le serveur";
    case 451: return "le serveur a rencontr\xE9 une erreur";
    case 452:
    case 552: return "espace insuffisant sur le serveur";
    case 530:
    case 532: return "acc\xE8s refus\xE9 par le serveur";
    case 550: return "fichier introuvable ou acc\xE8s refus\xE9 sur le serveur";
    case 553: return "nom de fichier refus\xE9 par le serveur";
    default: return code >= 500 ? "commande refus\xE9" "e par le serveur" : "le serveur a refus\xE9 le transfert";
  }
}

const char* RaisonLocale(int erreur) {
  switch (erreur) {
    case ENOENT: return "fichier ou dossier introuvable";
    case ENOTDIR: return "dossier introuvable";
    case EACCES:
    case EPERM: return "acc\xE8s refus\xE9";
    case ENOSPC:
    case EDQUOT: return "disque plein";
    case EROFS: return "disque en lecture seule";
    case EISDIR: return "c'est un dossier, pas un fichier";
    case ENAMETOOLONG: return "nom de fichier trop long";
    default: return "erreur de lecture ou d'\xE9" "criture sur le disque";
  }
}

const char* RaisonTransfert(CURLcode rc) {
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT: return "le serveur ne r\xE9pond plus";
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST: return "la connexion de donn\xE9" "es avec le serveur n'a pas pu s'\xE9tablir";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return "la connexion avec le serveur a \xE9t\xE9 coup\xE9" "e";
    case CURLE_PARTIAL_FILE: return "le fichier n'a \xE9t\xE9 re\xE7u qu'en partie";
    case CURLE_WRITE_ERROR: return "\xE9" "criture du fichier impossible";
    case CURLE_READ_ERROR: return "lecture du fichier impossible";
    case CURLE_REMOTE_ACCESS_DENIED: return "acc\xE8s refus\xE9 par le serveur";
    case CURLE_REMOTE_FILE_NOT_FOUND: return "fichier introuvable sur le serveur";
    case CURLE_REMOTE_DISK_FULL: return "espace insuffisant sur le serveur";
    case CURLE_UPLOAD_FAILED: return "le serveur a refus\xE9 l'envoi";
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT: return "r\xE9ponse incompr\xE9hensible du serveur";
    default: return nullptr;
  }
}

std::string ReponseServeur(const Session& s) {
  std::string reponse = s.derniereReponse;
  while (!reponse.empty() && (reponse.back() == '\n' || reponse.back() == '\r' || reponse.back() == ' '))
    reponse.pop_back();
  return reponse.empty() ? std::string() : ", r\xE9ponse du serveur : \xAB " + reponse + " \xBB";
}

// What a failed transfer says: the code and the reason given in brackets after the
// failure's text and, when the program ended the transfer itself (a bound), what happened,
// said before that text (which names a file not found or not saved: not what happened).
struct Echec {
  long code = 0;
  std::string message;
  std::string dabord;
};

// The failure's text: what happened first when there is something to say first.
std::string Composer(const Echec& e, const std::string& texte) {
  return (e.dabord.empty() ? std::string() : e.dabord + "\r\n\r\n") + texte;
}

// The reason of a transfer the program ended itself; false when it did not.
bool RaisonSurveillance(const Session& s, CURLcode rc, Echec& e) {
  const LimitesFTP& l = s.surveillance.Limites();
  Fin fin = s.surveillance.Raison();
  if (fin == Fin::Aucune && rc == CURLE_FILESIZE_EXCEEDED) fin = Fin::TropGrande;  // size announced first
  switch (fin) {
    case Fin::Aucune: return false;
    case Fin::Annulee:
      e.code = CURLE_ABORTED_BY_CALLBACK;
      e.message = "transfert annul\xE9";
      return true;
    case Fin::Lente:
      e.code = CURLE_OPERATION_TIMEDOUT;
      e.message = "d\xE9lai d\xE9pass\xE9";
      e.dabord = "le transfert n'avance plus : moins de " + TexteTaille(s.surveillance.MinimumFenetre()) + " en " +
                 TexteDuree(l.fenetreMs);
      return true;
    case Fin::Delai:
      e.code = CURLE_OPERATION_TIMEDOUT;
      e.message = "d\xE9lai d\xE9pass\xE9";
      e.dabord = "le transfert durait depuis " + TexteDuree(l.delaiTotalMs) + " sans \xEAtre termin\xE9";
      return true;
    case Fin::TropGrande:
      e.code = CURLE_FILESIZE_EXCEEDED;
      e.message = "taille maximale d\xE9pass\xE9" "e";
      e.dabord = "le fichier d\xE9passe la taille maximale accept\xE9" "e (" + TexteTaille(l.tailleMax) + ")";
      return true;
  }
  return false;
}

// The failure of a transfer: the program's own bound when it ended it, else the local file
// error when there was one, else the server's refusal (its own words after the reason, for
// whoever helps the user), else the transfer library's reason.
Echec EchecTransfert(const Session& s, CURLcode rc, const char* tamponErreur) {
  Echec e;
  if (RaisonSurveillance(s, rc, e)) return e;
  if (s.erreurLocale != 0) {
    e.code = s.erreurLocale;
    e.message = RaisonLocale(s.erreurLocale);
  } else if (s.tailleServeur >= 0) {
    e.code = CURLE_PARTIAL_FILE;
    char texte[160];
    std::snprintf(texte, sizeof texte, "le serveur n'a re\xE7u que %lld octets sur %lld",
                  static_cast<long long>(s.tailleServeur), static_cast<long long>(s.tailleEnvoi));
    e.message = texte;
  } else if (s.codeReponse >= 400) {
    e.code = s.codeReponse;
    e.message = RaisonServeur(s.codeReponse) + ReponseServeur(s);
  } else {
    e.code = static_cast<long>(rc);
    if (const char* raison = RaisonTransfert(rc)) {
      e.message = raison;
    } else {
      // A rare failure: its technical reason is kept beside the French words.
      e.message = std::string("\xE9" "chec du transfert (") + (tamponErreur[0] ? tamponErreur : curl_easy_strerror(rc)) + ")";
    }
  }
  while (!e.message.empty() && (e.message.back() == '\n' || e.message.back() == '\r')) e.message.pop_back();
  return e;
}

// "(erreur <code> : <message>)" after a line break, or "(<message>)" without a code.
std::string Detail(long code, const std::string& message) {
  std::string texte = "\r\n(";
  if (code != 0) texte += "erreur " + std::to_string(code) + " : ";
  return texte + message + ")";
}

// The connection failed before the server accepted the account: the leading text, then what
// happened, so that a refused password, a server that is down and a wrong name read apart.
std::string TexteConnexion(const Session& s, CURLcode rc, const std::string& serveur, const char* tamponErreur) {
  Echec e;
  const Fin fin = s.surveillance.Raison();
  if (fin == Fin::Lente || fin == Fin::Delai || (fin == Fin::Aucune && rc == CURLE_OPERATION_TIMEDOUT)) {
    // Whichever bound saw it first (libcurl's connect time-out is the same window). The
    // account is not in question: that comes first.
    e.code = CURLE_OPERATION_TIMEDOUT;
    e.message = "d\xE9lai d\xE9pass\xE9";
    e.dabord = "le serveur " + serveur + " ne r\xE9pond pas ou trop lentement";
  } else if (RaisonSurveillance(s, rc, e)) {
    // cancelled, or a size refused: said as such
  } else if (rc == CURLE_COULDNT_RESOLVE_HOST) {
    e.code = rc;
    e.message = "le nom du serveur \xAB " + serveur + " \xBB est introuvable";
  } else if (rc == CURLE_COULDNT_CONNECT && s.erreurSysteme == ECONNREFUSED) {
    e.code = s.erreurSysteme;
    e.message = "le serveur " + serveur + " refuse la connexion : aucun serveur FTP ne r\xE9pond \xE0 cette adresse";
  } else if (rc == CURLE_COULDNT_CONNECT) {
    e.code = s.erreurSysteme != 0 ? s.erreurSysteme : static_cast<long>(rc);
    e.message = "le serveur " + serveur + " est injoignable";
  } else if (s.codeReponse == 530 || rc == CURLE_LOGIN_DENIED) {
    e.code = s.codeReponse >= 400 ? s.codeReponse : static_cast<long>(rc);
    e.message = "compte ou mot de passe refus\xE9 par le serveur" + ReponseServeur(s);
  } else {
    e = EchecTransfert(s, rc, tamponErreur);
  }
  return Composer(e, kErreurConnexion + Detail(e.code, e.message));
}

// The connection could not even be tried: no server, or not a server name.
std::string TexteServeurInvalide(const std::string& serveur) {
  if (serveur.empty()) return kErreurConnexion + Detail(0, "aucun serveur FTP n'est indiqu\xE9 dans les options");
  return kErreurConnexion + Detail(0, "nom de serveur invalide : \xAB " + serveur + " \xBB");
}

// The easy handle and the address of one transfer; the handle is released at scope exit.
struct Transfert {
  CURL* curl = nullptr;
  std::string adresse;
  ~Transfert() { Fermer(); }
  void Fermer() {
    if (curl) curl_easy_cleanup(curl);
    curl = nullptr;
  }
  // Empty when ready, else the failure text the transfer returns.
  std::string Ouvrir(const std::string& serveur, const std::string& distant);
};

// A failure before the server accepted the account is a failure of the connection.
bool EchecConnexion(const Session& s, CURLcode rc) {
  if (rc == CURLE_LOGIN_DENIED || rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_CONNECT ||
      rc == CURLE_URL_MALFORMAT)
    return true;
  return !s.connecte && s.erreurLocale == 0;
}

// A name no other upload of the same file takes: "<distant>.envoi-" and six letters or digits.
std::string NomEnvoi(const std::string& distant) {
  static const char* const signes = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device alea;
  std::string nom = distant + ".envoi-";
  for (int i = 0; i < 6; ++i) nom += signes[alea() % 36];
  return nom;
}

}  // namespace

LimitesFTP LimitesFTP::Courantes() {
  LimitesFTP l;
  auto lire = [](const char* nom, int64_t maximum, auto& valeur) {
    const char* texte = std::getenv(nom);
    if (!texte || !*texte) return;
    char* fin = nullptr;
    errno = 0;
    const long long n = std::strtoll(texte, &fin, 10);
    if (errno == 0 && *fin == '\0' && n > 0 && n <= maximum) valeur = static_cast<std::remove_reference_t<decltype(valeur)>>(n);
  };
  lire("RIVAX_FTP_VITESSE_MIN", int64_t{1} << 30, l.vitesseMin);
  lire("RIVAX_FTP_FENETRE_MS", 24L * 3600 * 1000, l.fenetreMs);
  lire("RIVAX_FTP_DELAI_MS", 7L * 24 * 3600 * 1000, l.delaiTotalMs);
  lire("RIVAX_FTP_TAILLE_MAX", int64_t{1} << 50, l.tailleMax);
  return l;
}

namespace rivax {

std::string AdresseFTP(const std::string& strServeur, const std::string& strDistant) {
  if (!ServeurValide(strServeur)) return {};
  std::string adresse = "ftp://" + strServeur + "/";
  static const char* const hex = "0123456789ABCDEF";
  for (unsigned char c : Cp1252ToUtf8(strDistant)) {
    if (c < 0x20 || c == 0x7F) return {};
    const bool libre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (libre) {
      adresse += static_cast<char>(c);
    } else {
      adresse += '%';
      adresse += hex[c >> 4];
      adresse += hex[c & 0xF];
    }
  }
  return adresse;
}

}  // namespace rivax

namespace {

std::string Transfert::Ouvrir(const std::string& serveur, const std::string& distant) {
  if (!InitCurl() || !(curl = curl_easy_init())) return kErreurInternet;
  adresse = rivax::AdresseFTP(serveur, distant);
  return adresse.empty() ? TexteServeurInvalide(serveur) : std::string();
}

// Sends `commandes` (cp1252) in a connection of their own, with no transfer; `s` learns the
// server's replies. The first refused command stops the others.
CURLcode Commandes(const std::vector<std::string>& commandes, const std::string& serveur, const std::string& compte,
                   const std::string& motDePasse, Session& s, char* tamponErreur) {
  Transfert t;
  if (!t.Ouvrir(serveur, "").empty()) return CURLE_FAILED_INIT;
  Configurer(t.curl, t.adresse, compte, motDePasse, s, tamponErreur);
  curl_easy_setopt(t.curl, CURLOPT_NOBODY, 1L);
  curl_slist* liste = nullptr;
  for (const std::string& commande : commandes) liste = curl_slist_append(liste, rivax::Cp1252ToUtf8(commande).c_str());
  curl_easy_setopt(t.curl, CURLOPT_QUOTE, liste);
  const CURLcode rc = Executer(t.curl, s);
  t.Fermer();
  curl_slist_free_all(liste);
  return rc;
}

// The account and the bounds of one transfer, which its later connections use too.
struct Acces {
  const std::string& serveur;
  const std::string& compte;
  const std::string& motDePasse;
  const LimitesFTP& limites;
};

// A remote path's folder (up to its last "/", which it keeps; empty for a bare name) and name.
std::string DossierDe(const std::string& chemin) {
  const size_t barre = chemin.find_last_of('/');
  return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}
std::string NomDe(const std::string& chemin) {
  const size_t barre = chemin.find_last_of('/');
  return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// A name an upload of `nom` was sent under: `nom` + ".envoi-" and six letters or digits (NomEnvoi).
bool EstNomEnvoi(const std::string& candidat, const std::string& nom) {
  const std::string debut = nom + ".envoi-";
  if (candidat.size() != debut.size() + 6 || candidat.compare(0, debut.size(), debut) != 0) return false;
  return std::all_of(candidat.begin() + static_cast<std::ptrdiff_t>(debut.size()), candidat.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

enum class Presence { Inconnue, Absent, Present };

// What one look at the server found: the replies to its commands and, when a folder was
// listed, the names it holds.
struct Regard {
  std::vector<Session::Echange> echanges;
  bool listeLue = false;
  std::vector<std::string> noms;  // cp1252, without their folder

  // Reply code to `verbe` on `chemin` (cp1252); 0 when none came or it was not sent.
  int Code(const char* verbe, const std::string& chemin) const {
    const Session::Echange* e = Reponse(verbe, chemin);
    return e ? e->code : 0;
  }
  // Whether the folder holds `chemin`: the listing says it, else a size the server gives.
  Presence PresenceDe(const std::string& chemin) const {
    if (listeLue)
      return std::find(noms.begin(), noms.end(), NomDe(chemin)) != noms.end() ? Presence::Present : Presence::Absent;
    return Code("SIZE", chemin) == 213 ? Presence::Present : Presence::Inconnue;
  }
  // Its size in bytes, -1 when the server did not give it.
  int64_t Taille(const std::string& chemin) const {
    const Session::Echange* e = Reponse("SIZE", chemin);
    if (!e || e->code != 213) return -1;
    char* fin = nullptr;
    errno = 0;
    const long long n = std::strtoll(e->texte.c_str(), &fin, 10);
    return fin != e->texte.c_str() && errno == 0 && n >= 0 ? n : -1;
  }
  // Its last modification (MDTM, "YYYYMMDDHHMMSS" in UTC) in seconds since 1970 on the
  // server's clock; -1 when the server did not give it.
  int64_t Date(const std::string& chemin) const {
    const Session::Echange* e = Reponse("MDTM", chemin);
    if (!e || e->code != 213 || e->texte.size() < 14) return -1;
    for (size_t i = 0; i < 14; ++i)
      if (!std::isdigit(static_cast<unsigned char>(e->texte[i]))) return -1;
    auto nombre = [&](size_t debut, size_t n) { return std::stoi(e->texte.substr(debut, n)); };
    std::tm t{};
    t.tm_year = nombre(0, 4) - 1900;
    t.tm_mon = nombre(4, 2) - 1;
    t.tm_mday = nombre(6, 2);
    t.tm_hour = nombre(8, 2);
    t.tm_min = nombre(10, 2);
    t.tm_sec = nombre(12, 2);
    return static_cast<int64_t>(timegm(&t));
  }

 private:
  const Session::Echange* Reponse(const char* verbe, const std::string& chemin) const {
    const std::string argument = rivax::Cp1252ToUtf8(chemin);
    for (const Session::Echange& e : echanges)
      if (e.verbe == verbe && e.argument == argument) return &e;
    return nullptr;
  }
};

// A folder's listing beyond this is not read (a folder of 100,000 names takes about 2 MB).
constexpr size_t kListeMax = size_t{4} << 20;

size_t SurListe(char* data, size_t size, size_t nmemb, void* user) {
  auto* s = static_cast<Session*>(user);
  const size_t n = size * nmemb;
  s->surveillance.Compter(n);
  if (!s->liste || s->liste->size() + n > kListeMax) return 0;
  s->liste->append(data, n);
  return n;
}

// One connection that looks at the server: `commandes` (cp1252; each may be refused without
// stopping the others), then the names of `dossier` when one is given. Briefly bounded: the
// user waits for a message. The stop flag is heeded only where `arretable` says so: a look that
// tells the user what the server holds goes on after "Annuler".
Regard Regarder(const Acces& a, const std::vector<std::string>& commandes, const std::string* dossier, long delaiMs,
                bool arretable) {
  static const std::atomic<bool> jamais{false};
  LimitesFTP l = a.limites;
  if (!arretable) l.arret = &jamais;
  l.sansRetour = nullptr;
  l.delaiTotalMs = std::min(l.delaiTotalMs, delaiMs);
  l.fenetreMs = std::min(l.fenetreMs, l.delaiTotalMs);
  Session s(l);
  std::string liste;
  Regard r;
  Transfert t;
  if (!t.Ouvrir(a.serveur, dossier ? *dossier : std::string()).empty()) return r;
  char tamponErreur[CURL_ERROR_SIZE] = {0};
  Configurer(t.curl, t.adresse, a.compte, a.motDePasse, s, tamponErreur);
  if (dossier) {
    s.liste = &liste;
    curl_easy_setopt(t.curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(t.curl, CURLOPT_WRITEFUNCTION, SurListe);
    curl_easy_setopt(t.curl, CURLOPT_WRITEDATA, &s);
  } else {
    curl_easy_setopt(t.curl, CURLOPT_NOBODY, 1L);
  }
  curl_slist* avant = nullptr;
  for (const std::string& commande : commandes)
    avant = curl_slist_append(avant, ("*" + rivax::Cp1252ToUtf8(commande)).c_str());
  curl_easy_setopt(t.curl, CURLOPT_QUOTE, avant);
  const CURLcode rc = Executer(t.curl, s);
  t.Fermer();
  curl_slist_free_all(avant);
  r.echanges = std::move(s.echanges);
  if (dossier && rc == CURLE_OK) {
    r.listeLue = true;
    size_t debut = 0;
    while (debut < liste.size()) {
      size_t fin = liste.find('\n', debut);
      if (fin == std::string::npos) fin = liste.size();
      std::string ligne = liste.substr(debut, fin - debut);
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      // Some servers give the names with their folder.
      if (!ligne.empty()) r.noms.push_back(rivax::Utf8ToCp1252(NomDe(ligne)));
      debut = fin + 1;
    }
  }
  return r;
}

// What the server holds of an upload after the program asked to delete it.
enum class Retrait { Retire, Reste, PeutEtre };

// Deletes the upload `envoi` of a failed export. A deletion not confirmed has the folder looked
// at: the message must not say the upload is gone, nor that it stays, when it does not know.
Retrait RetirerEnvoi(const Acces& a, const std::string& envoi, long delaiMs) {
  const Regard r = Regarder(a, {"DELE " + envoi}, nullptr, delaiMs, false);
  const int code = r.Code("DELE", envoi);
  if (code >= 200 && code < 300) return Retrait::Retire;
  const std::string dossier = DossierDe(envoi);
  const Regard l = Regarder(a, {}, &dossier, delaiMs, false);
  switch (l.PresenceDe(envoi)) {
    case Presence::Absent: return Retrait::Retire;
    case Presence::Present: return Retrait::Reste;
    case Presence::Inconnue: break;
  }
  return Retrait::PeutEtre;
}

// The user waits for the message of a failure: each look after it is bounded so.
constexpr long kDelaiRegardMs = 10000;
// After "Annuler", each connection that deletes the upload (and looks whether it went) has a
// second.
constexpr long kDelaiApresAnnulationMs = 1000;

// The sentence of a message about an upload `envoi` that the program could not delete.
std::string TexteRetrait(Retrait r, const std::string& envoi, bool complet) {
  if (r == Retrait::Retire) return {};
  const char* peutEtre = r == Retrait::PeutEtre ? "peut-\xEAtre " : "";
  if (complet)
    return std::string("\r\nLa nouvelle copie, compl\xE8te, est ") + peutEtre + "rest\xE9" "e sur le serveur sous le nom " +
           envoi + " : un prochain export r\xE9ussi la supprimera.";
  return std::string("\r\nLe fichier envoy\xE9 est ") + peutEtre + "rest\xE9 sur le serveur sous le nom " + envoi +
         " : un prochain export r\xE9ussi le supprimera.";
}

const char* const kInchangee =
    "\r\nLa copie pr\xE9" "c\xE9" "dente sur le serveur, s'il y en a une, reste inchang\xE9" "e.";

// "name (size)" of each file, joined as French lists them.
std::string ListeFichiers(const std::vector<std::pair<std::string, int64_t>>& fichiers) {
  std::string texte;
  for (size_t i = 0; i < fichiers.size(); ++i) {
    if (i > 0) texte += i + 1 == fichiers.size() ? " et " : ", ";
    texte += fichiers[i].first;
    if (fichiers[i].second >= 0) texte += " (" + TexteTaille(fichiers[i].second) + ")";
  }
  return texte;
}

// The earlier uploads of `distant` its folder holds besides `exclu`, newest first when the
// server gives their times, with their sizes. Empty when the folder could not be listed.
std::vector<std::pair<std::string, int64_t>> Restes(const Acces& a, const std::string& distant, const Regard& liste,
                                                    const std::string& exclu) {
  std::vector<std::string> chemins;
  for (const std::string& nom : liste.noms)
    if (EstNomEnvoi(nom, NomDe(distant)) && DossierDe(distant) + nom != exclu) chemins.push_back(DossierDe(distant) + nom);
  if (chemins.empty()) return {};
  if (chemins.size() > 10) chemins.resize(10);
  std::vector<std::string> commandes = {"TYPE I"};
  for (const std::string& c : chemins) {
    commandes.push_back("SIZE " + c);
    commandes.push_back("MDTM " + c);
  }
  const Regard r = Regarder(a, commandes, nullptr, kDelaiRegardMs, false);
  std::stable_sort(chemins.begin(), chemins.end(),
                   [&](const std::string& x, const std::string& y) { return r.Date(x) > r.Date(y); });
  std::vector<std::pair<std::string, int64_t>> restes;
  for (const std::string& c : chemins) restes.emplace_back(c, r.Taille(c));
  return restes;
}

// After a good export: the program's own earlier uploads of the same file that never got its
// name (an export that failed after its upload, or was ended) are deleted, so that none stays
// for ever, nor fills the account's quota. A file counts when its name is of the program's
// pattern for that file and it was last written before this export began, less the stall
// window: an upload under way, such as another computer's export of the same file, writes at
// least once a window or is ended by its own stall bound. The times are the server's (MDTM):
// this export's start is the new copy's time less the time its upload took here, so a server
// clock that is off moves both alike. A server that gives no times has nothing deleted; a
// failure of this clean-up changes nothing of the export's success.
void NettoyerRestes(const Acces& a, const std::string& distant, const std::string& envoi, double secondesEnvoi) {
  const std::string dossier = DossierDe(distant);
  const Regard liste = Regarder(a, {"MDTM " + distant}, &dossier, kDelaiRegardMs, true);
  const int64_t dateNouvelle = liste.Date(distant);
  if (!liste.listeLue || dateNouvelle < 0) return;
  std::vector<std::string> candidats;
  for (const std::string& nom : liste.noms)
    if (EstNomEnvoi(nom, NomDe(distant)) && dossier + nom != envoi) candidats.push_back(dossier + nom);
  if (candidats.empty()) return;
  if (candidats.size() > 50) candidats.resize(50);  // the rest at the next export
  std::vector<std::string> mdtm;
  for (const std::string& c : candidats) mdtm.push_back("MDTM " + c);
  const Regard dates = Regarder(a, mdtm, nullptr, kDelaiRegardMs, true);
  const int64_t fenetre = (a.limites.fenetreMs + 999) / 1000;
  // MDTM gives whole seconds: one more keeps what was written in the same second.
  const int64_t limite = dateNouvelle - static_cast<int64_t>(std::ceil(secondesEnvoi)) - fenetre - 1;
  std::vector<std::string> dele;
  for (const std::string& c : candidats) {
    const int64_t date = dates.Date(c);
    if (date >= 0 && date < limite) dele.push_back("DELE " + c);
  }
  if (!dele.empty()) Regarder(a, dele, nullptr, kDelaiRegardMs, true);
}

// A refusal of the rename that a server gives when a file already has the name.
bool RenommageSurExistantRefuse(const Session& s) { return s.Code("RNTO") == 550 || s.Code("RNTO") == 553; }

// A refusal for want of room on the server.
bool EspaceInsuffisant(const Session& s, CURLcode rc) {
  return s.codeReponse == 452 || s.codeReponse == 552 || rc == CURLE_REMOTE_DISK_FULL;
}

// How the second connection of a server that will not rename over a file went: its former
// copy deleted, then the upload, whole and checked, renamed.
struct Remplacement {
  CURLcode rc = CURLE_OK;
  bool annule = false;  // stopped before the deletion was asked
  int codeDele = -1;    // as Session::Code: -1 not sent, 0 no reply
  int codeRnto = -1;
  Echec echec;  // the connection's own failure
};

// Once the deletion is asked the stop flag is not heeded.
Remplacement Remplacer(const Acces& a, const std::string& envoi, const std::string& distant) {
  Session s(a.limites);
  s.engagee = true;
  char tamponErreur[CURL_ERROR_SIZE] = {0};
  Remplacement r;
  r.rc = Commandes({"DELE " + distant, "RNFR " + envoi, "RNTO " + distant}, a.serveur, a.compte, a.motDePasse, s,
                   tamponErreur);
  r.codeDele = s.Code("DELE");
  r.codeRnto = s.Code("RNTO");
  r.annule = r.codeDele < 0 && s.surveillance.Raison() == Fin::Annulee;
  if (r.rc != CURLE_OK) r.echec = EchecTransfert(s, r.rc, tamponErreur);
  return r;
}

bool Refus(int code) { return code >= 400; }

}  // namespace

std::string RecupererFichierFTP(const std::string& strDistant, const std::string& strLocal,
                                const std::string& strServeur, const std::string& strCompte,
                                const std::string& strMotDePasse) {
  return RecupererFichierFTP(strDistant, strLocal, strServeur, strCompte, strMotDePasse, LimitesFTP::Courantes());
}

std::string RecupererFichierFTP(const std::string& strDistant, const std::string& strLocal,
                                const std::string& strServeur, const std::string& strCompte,
                                const std::string& strMotDePasse, const LimitesFTP& limites,
                                const std::string& strLocalNomme) {
  Transfert t;
  if (const std::string echec = t.Ouvrir(strServeur, strDistant); !echec.empty()) return echec;
  CURL* curl = t.curl;
  Session s(limites);
  s.cheminLocal = rivax::FsPath(strLocal);
  char tamponErreur[CURL_ERROR_SIZE] = {0};
  Configurer(curl, t.adresse, strCompte, strMotDePasse, s, tamponErreur);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, SurDonnees);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
  // A size the server announces above the cap is refused before any byte comes.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limites.tailleMax));
  CURLcode rc = Executer(curl, s);
  t.Fermer();

  if (rc == CURLE_OK && s.fd < 0 && !OuvrirTemp(s)) rc = CURLE_WRITE_ERROR;  // empty file
  if (rc == CURLE_OK) {
    // The received bytes reach the disk before they replace the former file.
    if (::fchmod(s.fd, 0600) != 0 || ::fsync(s.fd) != 0) {
      s.erreurLocale = errno;
      rc = CURLE_WRITE_ERROR;
    }
  }
  if (s.fd >= 0 && ::close(s.fd) != 0 && rc == CURLE_OK) {
    s.erreurLocale = errno;
    rc = CURLE_WRITE_ERROR;
  }
  s.fd = -1;
  if (rc == CURLE_OK && std::rename(s.cheminTemp.c_str(), s.cheminLocal.c_str()) != 0) {
    s.erreurLocale = errno;
    rc = CURLE_WRITE_ERROR;
  }
  if (rc == CURLE_OK) {
    rivax::SyncFolderOf(s.cheminLocal);
    return {};
  }
  if (!s.cheminTemp.empty()) ::unlink(s.cheminTemp.c_str());
  if (EchecConnexion(s, rc)) return TexteConnexion(s, rc, strServeur, tamponErreur);
  const Echec e = EchecTransfert(s, rc, tamponErreur);
  std::string texte;
  RIVAX_FORMAT_ECHEC(texte,
                     "impossible de trouver le fichier %s ou impossible de le sauvegarder sous le nom %s\r\n(erreur %ld : %s)",
                     strDistant, strLocalNomme.empty() ? strLocal : strLocalNomme, e.code, e.message);
  texte = Composer(e, texte);
  // The file refused as missing: an export that could not give it its name may have left it
  // under the name it was sent to, which the user of another computer needs to know.
  if (s.codeReponse == 550 && (s.Code("SIZE") == 550 || s.Code("RETR") == 550) && s.surveillance.Raison() == Fin::Aucune) {
    const Acces a{strServeur, strCompte, strMotDePasse, limites};
    const std::string dossier = DossierDe(strDistant);
    const Regard liste = Regarder(a, {}, &dossier, kDelaiRegardMs, true);
    if (liste.PresenceDe(strDistant) == Presence::Absent) {
      const auto restes = Restes(a, strDistant, liste, {});
      if (restes.size() == 1)
        texte += "\r\nLe serveur n'a pas de fichier " + strDistant + ", mais il a " + ListeFichiers(restes) +
                 ", une copie envoy\xE9" "e par un export sous un nom provisoire et qui n'a pas \xE9t\xE9 renomm\xE9" "e : "
                 "renommez-la en " + strDistant + " sur le serveur pour l'importer.";
      else if (restes.size() > 1)
        texte += "\r\nLe serveur n'a pas de fichier " + strDistant + ", mais il a " + ListeFichiers(restes) +
                 ", des copies envoy\xE9" "es par des exports sous un nom provisoire et qui n'ont pas \xE9t\xE9 "
                 "renomm\xE9" "es (la plus r\xE9" "cente en premier) : renommez celle qui convient en " + strDistant +
                 " sur le serveur pour l'importer.";
    }
  }
  return texte;
}

std::string EnvoyerFichierFTP(const std::string& strLocal, const std::string& strDistant,
                              const std::string& strServeur, const std::string& strCompte,
                              const std::string& strMotDePasse) {
  return EnvoyerFichierFTP(strLocal, strDistant, strServeur, strCompte, strMotDePasse, LimitesFTP::Courantes());
}

std::string EnvoyerFichierFTP(const std::string& strLocal, const std::string& strDistant,
                              const std::string& strServeur, const std::string& strCompte,
                              const std::string& strMotDePasse, const LimitesFTP& limites) {
  const Horloge::time_point debut = Horloge::now();
  const std::string envoi = NomEnvoi(strDistant);
  Transfert t;
  if (const std::string echec = t.Ouvrir(strServeur, envoi); !echec.empty()) return echec;
  CURL* curl = t.curl;
  Session s(limites);
  s.engagee = true;
  char tamponErreur[CURL_ERROR_SIZE] = {0};
  auto texteEchec = [&](const Echec& e) {
    std::string texte;
    RIVAX_FORMAT_ECHEC(texte, "erreur lors de l'enregistrement du fichier %s vers %s\r\n(erreur %ld : %s)", strLocal,
                       strDistant, e.code, e.message);
    return Composer(e, texte);
  };
  auto echecTransfert = [&](CURLcode rc) { return texteEchec(EchecTransfert(s, rc, tamponErreur)); };
  rivax::OpenFailure refus;
  rivax::UniqueFd local = rivax::OpenRegularFile(rivax::FsPath(strLocal), &refus);
  struct stat st {};
  s.source = local.Ok() && ::fstat(local.Get(), &st) == 0 ? ::fdopen(local.Get(), "rb") : nullptr;
  if (!s.source) {
    // Anything but a regular file is refused as a folder is.
    s.erreurLocale = local.Ok() ? errno : refus.error != 0 ? refus.error : EISDIR;
    return echecTransfert(CURLE_READ_ERROR);
  }
  local.Release();  // the stream owns it now
  Configurer(curl, t.adresse, strCompte, strMotDePasse, s, tamponErreur);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, SurLecture);
  curl_easy_setopt(curl, CURLOPT_READDATA, &s);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
  // Once the server confirmed the upload (libcurl also checks that every byte went): the size
  // it holds, when it can say it, then the rename over the former copy. A failed command
  // fails the transfer, so the rename happens only after the checks passed.
  s.tailleEnvoi = static_cast<int64_t>(st.st_size);
  const std::string envoiUtf8 = rivax::Cp1252ToUtf8(envoi);
  curl_slist* apres = nullptr;
  for (const std::string& commande :
       {"*SIZE " + envoiUtf8, "RNFR " + envoiUtf8, "RNTO " + rivax::Cp1252ToUtf8(strDistant)})
    apres = curl_slist_append(apres, commande.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTQUOTE, apres);
  const CURLcode rc = Executer(curl, s);
  t.Fermer();
  curl_slist_free_all(apres);
  std::fclose(s.source);

  const Acces a{strServeur, strCompte, strMotDePasse, limites};
  auto reussite = [&] {
    const Horloge::time_point fin = s.donneesConfirmees ? s.finEnvoi : Horloge::now();
    NettoyerRestes(a, strDistant, envoi, std::chrono::duration<double>(fin - debut).count());
    return std::string();
  };
  if (rc == CURLE_OK) return reussite();

  // Past the size check the upload is complete on the server.
  const bool complet = s.donneesConfirmees && s.tailleServeur < 0;
  const std::string suite = " Relancez l'export, ou renommez ce fichier en " + strDistant + " sur le serveur.";
  // The server has no former copy any more and keeps the new one under the name it was sent to.
  const std::string ancienneEffacee = "\r\nLe serveur n'a plus de fichier " + strDistant + " : la copie pr\xE9" "c\xE9"
                                      "dente a \xE9t\xE9 supprim\xE9" "e, et la nouvelle, compl\xE8te, y est rest\xE9" "e sous le "
                                      "nom " + envoi + "." + suite;
  // The former copy was not touched: the upload goes, and what stays of it is said.
  auto ancienneGardee = [&](const std::string& raison, bool annule) {
    const Retrait r = RetirerEnvoi(a, envoi, annule ? kDelaiApresAnnulationMs : kDelaiRegardMs);
    return raison + kInchangee + TexteRetrait(r, envoi, complet);
  };
  // Stopped by the user before the former copy was touched.
  auto annule = [&] {
    Echec e;
    e.code = CURLE_ABORTED_BY_CALLBACK;
    e.message = "transfert annul\xE9";
    // Nothing went to the server before the upload was asked.
    if (!s.Dernier("STOR")) return texteEchec(e) + kInchangee;
    return ancienneGardee(texteEchec(e), true);
  };
  // A reply lost after a command that changes the server: the program looks at what it holds.
  // The new copy in place under its name and nothing left under the other is a success.
  struct Vu {
    Presence distant, envoi;
    int64_t tailleDistant;
    bool EnPlace(int64_t taille) const {
      return envoi == Presence::Absent && distant == Presence::Present && tailleDistant == taille;
    }
  };
  auto regarder = [&] {
    const std::string dossier = DossierDe(strDistant);
    const Regard r =
        Regarder(a, {"TYPE I", "SIZE " + strDistant, "SIZE " + envoi}, &dossier, kDelaiRegardMs, false);
    return Vu{r.PresenceDe(strDistant), r.PresenceDe(envoi), r.Taille(strDistant)};
  };
  // The upload is gone from its name and the file of the name is not it.
  auto envoiDisparu = [&](const std::string& raison, const Vu& vu) {
    std::string etat;
    if (vu.distant == Presence::Absent) {
      etat = "le serveur n'a pas de fichier " + strDistant;
    } else {
      char tailles[120];
      std::snprintf(tailles, sizeof tailles, " (%lld octets au lieu de %lld)", static_cast<long long>(vu.tailleDistant),
                    static_cast<long long>(s.tailleEnvoi));
      etat = strDistant + " n'est pas la nouvelle copie" + tailles;
    }
    return raison + "\r\nLa nouvelle copie n'est plus sur le serveur sous le nom " + envoi + ", et " + etat +
           " : relancez l'export.";
  };
  auto connu = [&](const Vu& vu) {
    return vu.envoi == Presence::Present ||
           (vu.envoi == Presence::Absent && (vu.distant == Presence::Absent || vu.tailleDistant >= 0));
  };

  if (s.surveillance.Raison() == Fin::Annulee) return annule();
  if (EchecConnexion(s, rc)) return TexteConnexion(s, rc, strServeur, tamponErreur);
  const std::string raison = echecTransfert(rc);

  if (RenommageSurExistantRefuse(s)) {
    const Remplacement r = Remplacer(a, envoi, strDistant);
    if (r.rc == CURLE_OK) return reussite();
    if (r.annule) return annule();
    // The failure's reason is that of this connection's own step, never the refused rename's.
    const std::string raison2 = texteEchec(r.echec);
    // Not deleted: refused, or never asked (the connection or the login failed).
    if (r.codeDele < 0 || Refus(r.codeDele)) return ancienneGardee(raison2, false);
    if (r.codeDele == 0) {
      const Vu vu = regarder();
      if (vu.EnPlace(s.tailleEnvoi)) return reussite();
      if (vu.envoi == Presence::Present && vu.distant == Presence::Present) return ancienneGardee(raison2, false);
      if (vu.envoi == Presence::Present && vu.distant == Presence::Absent) return raison2 + ancienneEffacee;
      if (connu(vu)) return envoiDisparu(raison2, vu);
      return raison2 + "\r\nLe serveur n'a peut-\xEAtre plus de fichier " + strDistant + " : sa suppression a "
             "\xE9t\xE9 demand\xE9" "e sans r\xE9ponse, et la nouvelle copie, compl\xE8te, y est rest\xE9" "e sous le nom " +
             envoi + "." + suite;
    }
    // Deleted. A rename that got no reply may have been done.
    if (r.codeRnto == 0) {
      const Vu vu = regarder();
      if (vu.EnPlace(s.tailleEnvoi)) return reussite();
      if (vu.envoi == Presence::Present && vu.distant == Presence::Absent) return raison2 + ancienneEffacee;
      if (connu(vu)) return envoiDisparu(raison2, vu);
      return raison2 + "\r\nLa copie pr\xE9" "c\xE9" "dente de " + strDistant + " a \xE9t\xE9 supprim\xE9" "e, puis la "
             "r\xE9ponse du serveur au renommage de la nouvelle n'est pas arriv\xE9" "e, et Rivax n'a pas pu voir ce que le "
             "serveur contient : la nouvelle copie, compl\xE8te, a peut-\xEAtre pris le nom " + strDistant +
             ", sinon elle est rest\xE9" "e sous le nom " + envoi + "." + suite;
    }
    return raison2 + ancienneEffacee;
  }

  if (s.Code("RNTO") == 0) {
    // The rename asked, its reply lost: done or not, the server alone can say.
    const Vu vu = regarder();
    if (vu.EnPlace(s.tailleEnvoi)) return reussite();
    if (vu.envoi == Presence::Present) return ancienneGardee(raison, false);
    if (connu(vu)) return envoiDisparu(raison, vu);
    return raison + "\r\nLa r\xE9ponse du serveur au renommage de la nouvelle copie en " + strDistant + " n'est pas "
           "arriv\xE9" "e, et Rivax n'a pas pu voir ce que le serveur contient : elle a peut-\xEAtre remplac\xE9 la copie "
           "pr\xE9" "c\xE9" "dente ; sinon, celle-ci reste inchang\xE9" "e et la nouvelle, compl\xE8te, est rest\xE9" "e sous le "
           "nom " + envoi + ".";
  }

  // The former copy was not touched.
  if (!EspaceInsuffisant(s, rc)) return s.Dernier("STOR") ? ancienneGardee(raison, false) : raison + kInchangee;
  // No room for the upload: the new copy has to fit beside the former one, and earlier uploads
  // left on the server take room too.
  const Retrait retrait = RetirerEnvoi(a, envoi, kDelaiRegardMs);
  const std::string dossier = DossierDe(strDistant);
  const Regard vu = Regarder(a, {"TYPE I", "SIZE " + strDistant}, &dossier, kDelaiRegardMs, false);
  const Presence distant = vu.PresenceDe(strDistant);
  std::string texte = raison;
  texte += distant == Presence::Absent ? "\r\nLe serveur n'a pas de fichier " + strDistant + "." : std::string(kInchangee);
  texte += TexteRetrait(retrait, envoi, complet);
  if (distant == Presence::Absent) {
    texte += "\r\nL'export a besoin sur le serveur de la place de la nouvelle copie (" + TexteTaille(s.tailleEnvoi) + ").";
  } else {
    texte += "\r\nLe temps du transfert, l'export a besoin sur le serveur de la place de deux copies : la nouvelle (" +
             TexteTaille(s.tailleEnvoi) + ") y arrive sous un autre nom avant de remplacer la pr\xE9" "c\xE9" "dente";
    if (vu.Taille(strDistant) >= 0) texte += " (" + TexteTaille(vu.Taille(strDistant)) + ")";
    texte += ".";
  }
  const auto restes = Restes(a, strDistant, vu, envoi);
  const char* garde = distant == Presence::Absent ? "\r\nLe serveur garde " : "\r\nLe serveur garde aussi ";
  if (restes.size() == 1)
    texte += garde + ListeFichiers(restes) + ", une copie envoy\xE9" "e par un export sous un nom "
             "provisoire et qui n'a pas \xE9t\xE9 renomm\xE9" "e : elle prend de la place. " +
             (distant == Presence::Absent ? "Renommez-la en " + strDistant + ", ou supprimez-la"
                                          : std::string("Supprimez-la")) +
             " avant de relancer l'export.";
  else if (restes.size() > 1)
    texte += garde + ListeFichiers(restes) + ", des copies envoy\xE9" "es par des exports sous un "
             "nom provisoire et qui n'ont pas \xE9t\xE9 renomm\xE9" "es (la plus r\xE9" "cente en premier) : elles prennent de "
             "la place. Supprimez celles qui ne servent plus avant de relancer l'export.";
  return texte;
}
