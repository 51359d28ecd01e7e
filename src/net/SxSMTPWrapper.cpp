#include "net/SxSMTPWrapper.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "net/Base64.h"

namespace {

using Horloge = std::chrono::steady_clock;

int RestantMs(Horloge::time_point limite) {
  const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now()).count();
  return reste < 0 ? 0 : static_cast<int>(reste);
}

// A header line formatted into at most `taille` bytes (the terminating zero included), as
// the lines are cut: a longer value loses its end, line end included.
std::string Coupe(std::string ligne, size_t taille) {
  if (ligne.size() > taille - 1) ligne.resize(taille - 1);
  return ligne;
}

std::string NomFichier(const std::string& chemin) {
  const size_t barre = chemin.find_last_of("/\\");
  return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// The socket under TLS, written with MSG_NOSIGNAL: OpenSSL's own socket BIO writes with
// write(), which raises SIGPIPE when the server has gone, and this client runs in programs
// that may not ignore that signal. A failed write is an error the caller reports.
int EcrireBio(BIO* bio, const char* donnees, int taille) {
  const int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
  BIO_clear_retry_flags(bio);
  for (;;) {
    const ssize_t n = send(fd, donnees, static_cast<size_t>(taille), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<int>(n);
  }
}

int LireBio(BIO* bio, char* donnees, int taille) {
  const int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
  BIO_clear_retry_flags(bio);
  for (;;) {
    const ssize_t n = recv(fd, donnees, static_cast<size_t>(taille), 0);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<int>(n);
  }
}

long ControleBio(BIO*, int commande, long, void*) { return commande == BIO_CTRL_FLUSH ? 1 : 0; }

int CreerBio(BIO* bio) {
  BIO_set_init(bio, 1);
  return 1;
}

BIO_METHOD* MethodeSocketSansSignal() {
  static BIO_METHOD* const methode = [] {
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR, "socket sans SIGPIPE");
    if (m != nullptr) {
      BIO_meth_set_write(m, EcrireBio);
      BIO_meth_set_read(m, LireBio);
      BIO_meth_set_ctrl(m, ControleBio);
      BIO_meth_set_create(m, CreerBio);
    }
    return m;
  }();
  return methode;
}

}  // namespace

bool OffreStartTls(const std::string& reponse) {
  size_t debut = 0;
  while (debut < reponse.size()) {
    size_t fin = reponse.find('\n', debut);
    if (fin == std::string::npos) fin = reponse.size();
    std::string ligne = reponse.substr(debut, fin - debut);
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.size() >= 4) {
      std::string mot = ligne.substr(4);
      while (!mot.empty() && mot.back() == ' ') mot.pop_back();
      for (char& c : mot) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
      if (mot == "STARTTLS") return true;
    }
    debut = fin + 1;
  }
  return false;
}

int ExtraireReponseSMTP(std::string& recus, std::string& texte) {
  // A reply is whole when a line has a blank (or nothing) after its code; its lines may
  // arrive over several reads.
  int code = kReponseSMTPIncomplete;
  size_t debut = 0;
  while (code == kReponseSMTPIncomplete) {
    const size_t fin = recus.find('\n', debut);
    if (fin == std::string::npos) break;
    const std::string_view ligne(recus.data() + debut, fin + 1 - debut);
    debut = fin + 1;
    texte.append(ligne);
    if (ligne.size() >= 4 && ligne[3] == '-') continue;
    code = 0;
    for (size_t i = 0; i < 3 && code >= 0; ++i)
      code = i < ligne.size() && ligne[i] >= '0' && ligne[i] <= '9' ? code * 10 + (ligne[i] - '0') : -1;
  }
  recus.erase(0, debut);
  if (code == kReponseSMTPIncomplete && texte.size() + recus.size() > kTailleMaxReponseSMTP) return -1;
  return code;
}

std::string DotStuff(const std::string& donnees) {
  std::string out;
  out.reserve(donnees.size() + 16);
  bool debutLigne = true;
  for (char c : donnees) {
    if (debutLigne && c == '.') out += '.';
    out += c;
    debutLigne = c == '\n';
  }
  return out;
}

CSxSMTPWrapper::CSxSMTPWrapper(const std::string& serveur) {
  // "host:port" (a single colon, so an IPv6 literal stays whole).
  const size_t deuxPoints = serveur.rfind(':');
  if (deuxPoints != std::string::npos && serveur.find(':') == deuxPoints) {
    const std::string port = serveur.substr(deuxPoints + 1);
    char* fin = nullptr;
    const long valeur = std::strtol(port.c_str(), &fin, 10);
    if (!port.empty() && *fin == '\0' && valeur > 0 && valeur < 65536) {
      m_serveur = serveur.substr(0, deuxPoints);
      m_port = static_cast<int>(valeur);
      return;
    }
  }
  m_serveur = serveur;
}

CSxSMTPWrapper::~CSxSMTPWrapper() { Disconnect(); }

void CSxSMTPWrapper::AddAttachment(const CPieceJointe& piece) {
  if (piece.m_flag != 0)
    m_pieces.push_back(piece);
  else
    m_pieces.push_front(piece);
}

bool CSxSMTPWrapper::Connect() {
  addrinfo indices{};
  indices.ai_family = AF_UNSPEC;
  indices.ai_socktype = SOCK_STREAM;
  addrinfo* adresses = nullptr;
  const std::string port = std::to_string(m_port);
  if (m_serveur.empty() || getaddrinfo(m_serveur.c_str(), port.c_str(), &indices, &adresses) != 0)
    return false;
  const auto limite = Horloge::now() + std::chrono::milliseconds(m_delaiConnexionMs);
  int fd = -1;
  for (addrinfo* a = adresses; a != nullptr && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    int r = connect(fd, a->ai_addr, a->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, RestantMs(limite)) == 1) {
        int erreur = 0;
        socklen_t taille = sizeof erreur;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &erreur, &taille);
        r = erreur == 0 ? 0 : -1;
      }
    }
    if (r != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(adresses);
  if (fd < 0) return false;
  // Blocking from here on; poll bounds every read, and these bound writes and the handshake.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  timeval tv{m_delaiReponseMs / 1000, (m_delaiReponseMs % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  m_socket = fd;
  return CheckReply(220);
}

void CSxSMTPWrapper::Disconnect() {
  if (m_ssl != nullptr) {
    SSL_free(m_ssl);
    m_ssl = nullptr;
  }
  if (m_ctx != nullptr) {
    SSL_CTX_free(m_ctx);
    m_ctx = nullptr;
  }
  if (m_socket > 0) {
    shutdown(m_socket, SHUT_RDWR);
    close(m_socket);
    m_socket = 0;
  }
  m_tampon.clear();
}

int CSxSMTPWrapper::ReadReply() {
  const auto limite = Horloge::now() + std::chrono::milliseconds(m_delaiReponseMs);
  m_derniereReponse.clear();
  for (;;) {
    const int code = ExtraireReponseSMTP(m_tampon, m_derniereReponse);
    if (code != kReponseSMTPIncomplete) return code;
    if (m_socket <= 0) return -1;
    if (m_ssl == nullptr || SSL_pending(m_ssl) == 0) {
      pollfd p{m_socket, POLLIN, 0};
      const int r = poll(&p, 1, RestantMs(limite));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return -1;
    }
    char tampon[1024];
    const long n = m_ssl != nullptr ? SSL_read(m_ssl, tampon, sizeof tampon)
                                    : recv(m_socket, tampon, sizeof tampon, 0);
    if (n <= 0) {
      if (n < 0 && m_ssl == nullptr && errno == EINTR) continue;
      return -1;
    }
    m_tampon.append(tampon, static_cast<size_t>(n));
  }
}

bool CSxSMTPWrapper::Write(const std::string& texte) {
  size_t envoye = 0;
  while (envoye < texte.size()) {
    const size_t reste = texte.size() - envoye;
    long n;
    if (m_ssl != nullptr) {
      n = SSL_write(m_ssl, texte.data() + envoye, static_cast<int>(reste > (1u << 30) ? (1u << 30) : reste));
    } else {
      n = send(m_socket, texte.data() + envoye, reste, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
    }
    if (n <= 0) return false;
    envoye += static_cast<size_t>(n);
  }
  return true;
}

int CSxSMTPWrapper::SendLine(const std::string& ligne) {
  if (!Write(ligne)) return -1;
  return ReadReply();
}

bool CSxSMTPWrapper::StartTls() {
  if (SendLine("STARTTLS\r\n") != 220) return false;
  m_tampon.clear();  // nothing sent before the handshake may be taken as encrypted data
  m_ctx = SSL_CTX_new(TLS_client_method());
  if (m_ctx == nullptr) return false;
  SSL_CTX_set_min_proto_version(m_ctx, TLS1_2_VERSION);
  SSL_CTX_set_verify(m_ctx, SSL_VERIFY_PEER, nullptr);
  const int chargees = m_fichierCA.empty() ? SSL_CTX_set_default_verify_paths(m_ctx)
                                           : SSL_CTX_load_verify_locations(m_ctx, m_fichierCA.c_str(), nullptr);
  if (chargees != 1) return false;
  m_ssl = SSL_new(m_ctx);
  if (m_ssl == nullptr) return false;
  BIO_METHOD* methode = MethodeSocketSansSignal();
  BIO* bio = methode != nullptr ? BIO_new(methode) : nullptr;
  if (bio == nullptr) return false;
  BIO_set_data(bio, reinterpret_cast<void*>(static_cast<intptr_t>(m_socket)));
  SSL_set_bio(m_ssl, bio, bio);  // the session owns it from here
  in6_addr ip{};
  const bool estIp = inet_pton(AF_INET, m_serveur.c_str(), &ip) == 1 || inet_pton(AF_INET6, m_serveur.c_str(), &ip) == 1;
  X509_VERIFY_PARAM* param = SSL_get0_param(m_ssl);
  if (estIp) {
    if (X509_VERIFY_PARAM_set1_ip_asc(param, m_serveur.c_str()) != 1) return false;
  } else {
    SSL_set_tlsext_host_name(m_ssl, m_serveur.c_str());
    if (SSL_set1_host(m_ssl, m_serveur.c_str()) != 1) return false;
  }
  if (SSL_connect(m_ssl) != 1 || SSL_get_verify_result(m_ssl) != X509_V_OK) {
    ERR_clear_error();
    return false;
  }
  return true;
}

bool CSxSMTPWrapper::SendEnvelope() {
  if (SendLine("EHLO CSxSMTPWrapper\r\n") != 250) return false;
  if (OffreStartTls(m_derniereReponse)) {
    if (!StartTls()) return false;
    if (SendLine("EHLO CSxSMTPWrapper\r\n") != 250) return false;
  }
  if (!m_expediteur.empty()) {
    if (SendLine(Coupe("MAIL FROM: <" + m_expediteur + ">\r\n", 199)) != 250) return false;
  }
  if (!SendRcptTo()) return false;
  return SendLine("DATA\r\n") == 354;
}

bool CSxSMTPWrapper::SendRcptTo() {
  if (m_destinataires.empty()) return false;
  bool unAccepte = false;
  for (const std::string& destinataire : m_destinataires) {
    const int code = SendLine("RCPT TO: <" + destinataire + ">\r\n");
    if (code < 0) return false;
    if (code == 250 || code == 251) unAccepte = true;
  }
  return unAccepte;
}

void CSxSMTPWrapper::WriteTo() {
  if (m_destinataires.empty()) return;
  m_message += "To: ";
  bool premier = true;
  for (const std::string& d : m_destinataires) {
    m_message += Coupe(std::string(premier ? "" : ",") + "\"" + d + "\" <" + d + ">", 499);
    premier = false;
  }
  m_message += "\r\n";
}

void CSxSMTPWrapper::WriteBoundary() { m_message += "\r\n\r\n--" + m_boundary + "\r\n"; }

void CSxSMTPWrapper::WriteEndBoundary() { m_message += "\r\n--" + m_boundary + "--\r\n"; }

void CSxSMTPWrapper::AttachmentHeader(const std::string& nom, bool avecNom) {
  m_message += "Content-Type: application/octet-stream";
  if (avecNom) m_message += ";\r\n\tname=\"" + nom + "\"";
  m_message += "\r\n";
  m_message += "Content-Transfer-Encoding: base64\r\n";
  m_message += "Content-Disposition: attachment;\r\n\tfilename=\"" + nom + "\"\r\n";
  m_message += "\r\n";
}

void CSxSMTPWrapper::EncodeFile(const std::string& contenu) {
  // 54-byte blocks give 72-character lines; a size that is a multiple of 54 ends with an
  // empty line.
  CBase64 base64;
  std::string ligne;
  size_t position = 0;
  m_message.reserve(m_message.size() + contenu.size() / 54 * 74 + 80);
  for (;;) {
    const size_t taille = contenu.size() - position < 54 ? contenu.size() - position : 54;
    base64.Encode(ligne, reinterpret_cast<const unsigned char*>(contenu.data()) + position, static_cast<int>(taille));
    m_message += ligne;
    m_message += "\r\n";
    position += taille;
    if (taille < 54) break;
  }
}

bool CSxSMTPWrapper::WriteAttachment(const CPieceJointe& piece) {
  std::ifstream fichier(piece.m_chemin, std::ios::binary);
  if (!fichier) return false;
  std::string contenu((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
  if (fichier.bad()) return false;
  WriteBoundary();
  AttachmentHeader(NomFichier(piece.m_chemin), piece.m_avecNom);
  EncodeFile(contenu);
  return true;
}

void CSxSMTPWrapper::WriteAttachments() {
  // An unreadable file is skipped: the others still go and the multipart is closed.
  for (const CPieceJointe& piece : m_pieces) WriteAttachment(piece);
  WriteEndBoundary();
}

std::string CSxSMTPWrapper::ComposeMessage(const std::string& sujet, const std::string& texte, const std::tm& date) {
  m_message.clear();
  m_message += Coupe("From: \"" + m_expediteur + "\" <" + m_expediteur + "> \r\n", 499);
  WriteTo();
  m_message += Coupe("Subject: " + sujet + " \r\n", 499);
  m_message += Coupe("Date: " + std::to_string(date.tm_year + 1900) + "-" + std::to_string(date.tm_mon + 1) + "-" +
                         std::to_string(date.tm_mday) + " " + std::to_string(date.tm_hour) + ":" +
                         std::to_string(date.tm_min) + ":" + std::to_string(date.tm_sec) + "\r\n",
                     249);
  m_message += "MIME-Version: 1.0\r\n";
  m_message += Coupe("Content-Type: multipart/mixed;\r\n\tboundary=\"" + m_boundary + "\"\r\n", 199);
  m_message += "\r\nThis is a multi-part message in MIME format.";
  WriteBoundary();
  m_message += "Content-Type: text/plain;\r\n\tcharset=\"iso-8859-1\"\r\n";
  m_message += "Content-Transfer-Encoding: quoted-printable\r\n";
  m_message += "\r\n";
  m_message += EncodeQuotedPrintable(texte);
  m_message += "\r\n";
  WriteAttachments();
  return m_message;
}

bool CSxSMTPWrapper::Send(const std::string& sujet, const std::string& texte) {
  m_message.clear();
  if (!Connect() || !SendEnvelope()) {
    Disconnect();
    return false;
  }
  const std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  localtime_r(&maintenant, &local);
  ComposeMessage(sujet, texte, local);
  std::string donnees = DotStuff(m_message);
  m_message.clear();
  m_message.shrink_to_fit();
  donnees += "\r\n.\r\n";
  const bool pris = Write(donnees) && ReadReply() == 250;
  if (pris) SendLine("QUIT\r\n");
  Disconnect();
  return pris;
}
