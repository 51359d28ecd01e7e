#include "database/TransfertFTP.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  // The session's commands change the remote copy: once DELE or RNTO went out, it waits for
  // their replies whatever the stop flag says (stopped there, it could not say what the server
  // holds).
  bool engagee = false;
  // The replies to the commands that put an upload in place (0: none came).
  bool deleEnvoye = false;
  long codeDele = 0;
  long codeRnto = 0;
};

// One whole reply of the server, to the command last sent. False stops the transfer.
bool SurReponse(Session& s, const ReponseFTP& r) {
  if (r.code == 230) s.connecte = true;
  const bool envoi = s.tailleEnvoi >= 0;
  if (s.commande == "STOR" && (r.code == 226 || r.code == 250)) s.donneesConfirmees = true;
  if (s.commande == "DELE") s.codeDele = r.code;
  if (s.commande == "RNTO") s.codeRnto = r.code;
  if (envoi && s.commande == "SIZE" && s.donneesConfirmees) {
    // The size of what the server stored, asked before the rename: another size than the
    // file's stops there; a server that cannot say it leaves the byte count alone.
    if (r.code >= 400) return true;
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
  if (verbe == "DELE") s->deleEnvoye = true;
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
// server's replies.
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

// Deletes what a failed upload left on the server, best effort and briefly: the user waits
// for the failure's message (after "Annuler", one second at most).
void EffacerDistant(const std::string& distant, const std::string& serveur, const std::string& compte,
                    const std::string& motDePasse, const LimitesFTP& limites, bool annule) {
  static const std::atomic<bool> jamais{false};  // the thread's flag may already say stop
  LimitesFTP l = limites;
  l.arret = &jamais;
  l.delaiTotalMs = std::min(l.delaiTotalMs, annule ? 1000L : 10000L);
  l.fenetreMs = std::min(l.fenetreMs, l.delaiTotalMs);
  Session s(l);
  char tamponErreur[CURL_ERROR_SIZE] = {0};
  Commandes({"DELE " + distant}, serveur, compte, motDePasse, s, tamponErreur);
}

// A refusal of the rename that a server gives when a file already has the name.
bool RenommageSurExistantRefuse(const Session& s) { return s.codeRnto == 550 || s.codeRnto == 553; }

enum class Remplacement {
  Fait,            // the upload has the name
  Annule,          // stopped before the deletion was asked: the former copy stays
  AncienneGardee,  // the former copy was not deleted: it stays, the upload may go
  AncienneEffacee,  // the former copy is deleted and the upload stays under its name
  Incertaine,       // the deletion was asked, its answer never came: the upload stays too
};

// For a server that will not rename a file over another: the former copy is deleted, then
// the upload, whole and checked, renamed; once the deletion is asked the stop flag is not
// heeded. `echec` gets what failed when the upload stays.
Remplacement Remplacer(const std::string& envoi, const std::string& distant, const std::string& serveur,
                       const std::string& compte, const std::string& motDePasse, const LimitesFTP& limites,
                       Echec& echec) {
  Session s(limites);
  s.engagee = true;
  char tamponErreur[CURL_ERROR_SIZE] = {0};
  const CURLcode rc =
      Commandes({"DELE " + distant, "RNFR " + envoi, "RNTO " + distant}, serveur, compte, motDePasse, s, tamponErreur);
  if (rc == CURLE_OK) return Remplacement::Fait;
  if (!s.deleEnvoye && s.surveillance.Raison() == Fin::Annulee) return Remplacement::Annule;
  if (!s.deleEnvoye || s.codeDele >= 400) return Remplacement::AncienneGardee;
  echec = EchecTransfert(s, rc, tamponErreur);
  return s.codeDele == 0 ? Remplacement::Incertaine : Remplacement::AncienneEffacee;
}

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
  return Composer(e, texte);
}

std::string EnvoyerFichierFTP(const std::string& strLocal, const std::string& strDistant,
                              const std::string& strServeur, const std::string& strCompte,
                              const std::string& strMotDePasse) {
  return EnvoyerFichierFTP(strLocal, strDistant, strServeur, strCompte, strMotDePasse, LimitesFTP::Courantes());
}

std::string EnvoyerFichierFTP(const std::string& strLocal, const std::string& strDistant,
                              const std::string& strServeur, const std::string& strCompte,
                              const std::string& strMotDePasse, const LimitesFTP& limites) {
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
  if (rc == CURLE_OK) return {};
  const std::string inchangee =
      "\r\nLa copie pr\xE9" "c\xE9" "dente sur le serveur, s'il y en a une, reste inchang\xE9" "e.";
  // Stopped by the user: what was uploaded goes, the former copy stays.
  auto annule = [&] {
    if (s.connecte) EffacerDistant(envoi, strServeur, strCompte, strMotDePasse, limites, true);
    Echec e;
    e.code = CURLE_ABORTED_BY_CALLBACK;
    e.message = "transfert annul\xE9";
    return texteEchec(e) + inchangee;
  };
  if (s.surveillance.Raison() == Fin::Annulee) return annule();
  if (EchecConnexion(s, rc)) return TexteConnexion(s, rc, strServeur, tamponErreur);
  if (RenommageSurExistantRefuse(s)) {
    Echec echec;
    const std::string suite = " Relancez l'export, ou renommez ce fichier en " + strDistant + " sur le serveur.";
    switch (Remplacer(envoi, strDistant, strServeur, strCompte, strMotDePasse, limites, echec)) {
      case Remplacement::Fait:
        return {};
      case Remplacement::Annule:
        return annule();
      case Remplacement::AncienneGardee:
        break;
      case Remplacement::AncienneEffacee:
        return texteEchec(echec) + "\r\nLe serveur n'a plus de fichier " + strDistant + " : la copie pr\xE9" "c\xE9" "dente a "
               "\xE9t\xE9 supprim\xE9" "e, et la nouvelle, compl\xE8te, y est rest\xE9" "e sous le nom " + envoi + "." + suite;
      case Remplacement::Incertaine:
        return texteEchec(echec) + "\r\nLe serveur n'a peut-\xEAtre plus de fichier " + strDistant + " : sa suppression a "
               "\xE9t\xE9 demand\xE9" "e sans r\xE9ponse, et la nouvelle copie, compl\xE8te, y est rest\xE9" "e sous le nom " +
               envoi + "." + suite;
    }
  }
  EffacerDistant(envoi, strServeur, strCompte, strMotDePasse, limites, false);
  return echecTransfert(rc) + inchangee;
}
