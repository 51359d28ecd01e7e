#pragma once
// A small SMTP client: one MIME multipart message (a quoted-printable text part and Base64
// attachments) per connection, no authentication. STARTTLS is used when the server offers it,
// with the certificate checked; a failed handshake never falls back to plain text.
#include <ctime>
#include <list>
#include <string>
#include <vector>

#include "net/PieceJointe.h"

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

class CSxSMTPWrapper {
 public:
  // server: a host name or address, optionally followed by ":port" (25 by default).
  explicit CSxSMTPWrapper(const std::string& serveur);
  ~CSxSMTPWrapper();
  CSxSMTPWrapper(const CSxSMTPWrapper&) = delete;
  CSxSMTPWrapper& operator=(const CSxSMTPWrapper&) = delete;

  void SetSender(const std::string& expediteur) { m_expediteur = expediteur; }
  void SetRecipients(const std::vector<std::string>& destinataires) { m_destinataires = destinataires; }
  void AddAttachment(const CPieceJointe& piece);
  // Certificates trusted for STARTTLS; empty: the system's store.
  void SetCaFile(const std::string& chemin) { m_fichierCA = chemin; }
  // Time limits in milliseconds (connection 10 s, each reply 60 s by default).
  void SetDelais(int connexionMs, int reponseMs) {
    m_delaiConnexionMs = connexionMs;
    m_delaiReponseMs = reponseMs;
  }

  // The whole dialogue; true only when the server took the message.
  bool Send(const std::string& sujet, const std::string& texte);

  // The message bytes as composed for the given local time, before dot-stuffing and the end
  // of data. Attachments that cannot be read are left out.
  std::string ComposeMessage(const std::string& sujet, const std::string& texte, const std::tm& date);

  const std::string& Serveur() const { return m_serveur; }
  int Port() const { return m_port; }

 private:
  bool Connect();
  void Disconnect();
  int ReadReply();  // the code of one whole reply; -1 on a closed connection or a time-out
  bool CheckReply(int attendu) { return ReadReply() == attendu; }
  bool Write(const std::string& texte);
  int SendLine(const std::string& ligne);
  bool SendEnvelope();
  bool SendRcptTo();
  bool StartTls();
  void WriteTo();
  void WriteBoundary();
  void WriteEndBoundary();
  void WriteAttachments();
  bool WriteAttachment(const CPieceJointe& piece);
  void AttachmentHeader(const std::string& nom, bool avecNom);
  void EncodeFile(const std::string& contenu);

  std::string m_serveur;
  int m_port = 25;
  std::string m_expediteur;
  std::string m_message;
  std::string m_derniereReponse;  // text of the last reply (EHLO capabilities)
  std::string m_tampon;           // bytes received and not yet taken as a reply
  std::string m_boundary = "Rivax";
  std::vector<std::string> m_destinataires;
  std::list<CPieceJointe> m_pieces;
  int m_socket = 0;
  std::string m_fichierCA;
  int m_delaiConnexionMs = 10000;
  int m_delaiReponseMs = 60000;
  SSL_CTX* m_ctx = nullptr;
  SSL* m_ssl = nullptr;
};

// Largest reply kept (lines and bytes not yet ended): a server that never ends its reply
// is cut off there instead of filling memory until the time limit.
constexpr size_t kTailleMaxReponseSMTP = 64 * 1024;
constexpr int kReponseSMTPIncomplete = -2;
// Takes one reply from the front of `recus` (the bytes received and not yet taken) and
// appends its lines to `texte`. Gives its three-digit code, -1 for a last line without one
// or a reply grown past kTailleMaxReponseSMTP, or kReponseSMTPIncomplete while no line has
// ended it yet (call again with more bytes, `texte` kept). Later replies stay in `recus`.
int ExtraireReponseSMTP(std::string& recus, std::string& texte);
// An EHLO reply whose lines name the STARTTLS extension.
bool OffreStartTls(const std::string& reponse);

// Doubles a "." that begins a line, so that no text line ends the data early.
std::string DotStuff(const std::string& donnees);
