#include "database/TransfertFTP.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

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

// What one transfer learned about its session: the server's replies and local errors.
struct Session {
  bool connecte = false;    // the server accepted the account
  std::string derniereReponse;  // last reply line of the server, without its code
  long codeReponse = 0;         // code of that line
  int erreurLocale = 0;         // errno of a failed local file operation
  // Download: the file beside the target that receives the data.
  std::string cheminTemp;
  int fd = -1;
  // Upload: the local file read.
  FILE* source = nullptr;
};

size_t SurEntete(char* data, size_t size, size_t nitems, void* user) {
  auto* s = static_cast<Session*>(user);
  const size_t n = size * nitems;
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
      std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]))) {
    const long code = std::strtol(line.substr(0, 3).c_str(), nullptr, 10);
    if (code == 230) s->connecte = true;
    s->codeReponse = code;
    size_t debut = 3;
    while (debut < line.size() && (line[debut] == ' ' || line[debut] == '-')) ++debut;
    // Server texts arrive as UTF-8 or plain ASCII; the program keeps cp1252.
    s->derniereReponse = rivax::Utf8ToCp1252(line.substr(debut));
  }
  return n;
}

bool OuvrirTemp(Session& s, const std::string& cheminLocal) {
  std::string modele = cheminLocal + ".XXXXXX";
  s.fd = mkostemp(modele.data(), O_CLOEXEC);
  if (s.fd < 0) {
    s.erreurLocale = errno;
    return false;
  }
  s.cheminTemp = modele;
  return true;
}

struct Reception {
  Session* session;
  std::string cheminLocal;
};

size_t SurDonnees(char* data, size_t size, size_t nmemb, void* user) {
  auto* r = static_cast<Reception*>(user);
  Session& s = *r->session;
  const size_t n = size * nmemb;
  if (s.fd < 0 && !OuvrirTemp(s, r->cheminLocal)) return 0;
  size_t fait = 0;
  while (fait < n) {
    const ssize_t w = ::write(s.fd, data + fait, n - fait);
    if (w < 0) {
      if (errno == EINTR) continue;
      s.erreurLocale = errno;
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
  return n;
}

void Configurer(CURL* curl, const std::string& adresse, const std::string& compte, const std::string& motDePasse,
                Session& s, char* tamponErreur) {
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
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, 30000L);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, SurEntete);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &s);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, tamponErreur);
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

// The code and the message shown after a failed transfer: the local file error when there was
// one, else the server's refusal (its own words after the reason, for whoever helps the user),
// else the transfer library's reason.
void CodeEtMessage(const Session& s, CURLcode rc, const char* tamponErreur, long& code, std::string& message) {
  if (s.erreurLocale != 0) {
    code = s.erreurLocale;
    message = RaisonLocale(s.erreurLocale);
  } else if (s.codeReponse >= 400) {
    code = s.codeReponse;
    message = RaisonServeur(s.codeReponse);
    std::string reponse = s.derniereReponse;
    while (!reponse.empty() && (reponse.back() == '\n' || reponse.back() == '\r' || reponse.back() == ' '))
      reponse.pop_back();
    if (!reponse.empty()) message += ", r\xE9ponse du serveur : \xAB " + reponse + " \xBB";
  } else {
    code = static_cast<long>(rc);
    if (const char* raison = RaisonTransfert(rc)) {
      message = raison;
    } else {
      // A rare failure: its technical reason is kept beside the French words.
      message = std::string("\xE9" "chec du transfert (") + (tamponErreur[0] ? tamponErreur : curl_easy_strerror(rc)) + ")";
    }
  }
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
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

}  // namespace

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
  return adresse.empty() ? kErreurConnexion : std::string();
}

}  // namespace

std::string RecupererFichierFTP(const std::string& strDistant, const std::string& strLocal,
                                const std::string& strServeur, const std::string& strCompte,
                                const std::string& strMotDePasse) {
  Transfert t;
  if (const std::string echec = t.Ouvrir(strServeur, strDistant); !echec.empty()) return echec;
  CURL* curl = t.curl;
  const std::string& adresse = t.adresse;
  Session s;
  Reception r{&s, rivax::FsPath(strLocal)};
  char tamponErreur[CURL_ERROR_SIZE] = {0};
  Configurer(curl, adresse, strCompte, strMotDePasse, s, tamponErreur);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, SurDonnees);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r);
  CURLcode rc = curl_easy_perform(curl);
  t.Fermer();

  if (rc == CURLE_OK && s.fd < 0 && !OuvrirTemp(s, r.cheminLocal)) rc = CURLE_WRITE_ERROR;  // empty file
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
  if (rc == CURLE_OK && std::rename(s.cheminTemp.c_str(), r.cheminLocal.c_str()) != 0) {
    s.erreurLocale = errno;
    rc = CURLE_WRITE_ERROR;
  }
  if (rc == CURLE_OK) {
    rivax::SyncFolderOf(r.cheminLocal);
    return {};
  }
  if (!s.cheminTemp.empty()) ::unlink(s.cheminTemp.c_str());
  if (EchecConnexion(s, rc)) return kErreurConnexion;
  long code = 0;
  std::string message;
  CodeEtMessage(s, rc, tamponErreur, code, message);
  std::string texte;
  RIVAX_FORMAT_ECHEC(texte,
                     "impossible de trouver le fichier %s ou impossible de le sauvegarder sous le nom %s\r\n(erreur %ld : %s)",
                     strDistant, strLocal, code, message);
  return texte;
}

std::string EnvoyerFichierFTP(const std::string& strLocal, const std::string& strDistant,
                              const std::string& strServeur, const std::string& strCompte,
                              const std::string& strMotDePasse) {
  Transfert t;
  if (const std::string echec = t.Ouvrir(strServeur, strDistant); !echec.empty()) return echec;
  CURL* curl = t.curl;
  const std::string& adresse = t.adresse;
  Session s;
  char tamponErreur[CURL_ERROR_SIZE] = {0};
  auto echecTransfert = [&](CURLcode rc) {
    long code = 0;
    std::string message;
    CodeEtMessage(s, rc, tamponErreur, code, message);
    std::string texte;
    RIVAX_FORMAT_ECHEC(texte, "erreur lors de l'enregistrement du fichier %s vers %s\r\n(erreur %ld : %s)", strLocal,
                       strDistant, code, message);
    return texte;
  };
  s.source = std::fopen(rivax::FsPath(strLocal).c_str(), "rbe");
  struct stat st {};
  if (!s.source || ::fstat(fileno(s.source), &st) != 0 || !S_ISREG(st.st_mode)) {
    s.erreurLocale = s.source && !S_ISREG(st.st_mode) ? EISDIR : errno;
    if (s.source) std::fclose(s.source);
    return echecTransfert(CURLE_READ_ERROR);
  }
  Configurer(curl, adresse, strCompte, strMotDePasse, s, tamponErreur);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, SurLecture);
  curl_easy_setopt(curl, CURLOPT_READDATA, &s);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
  const CURLcode rc = curl_easy_perform(curl);
  t.Fermer();
  std::fclose(s.source);
  if (rc == CURLE_OK) return {};
  if (EchecConnexion(s, rc)) return kErreurConnexion;
  return echecTransfert(rc);
}
