#pragma once
// A small SMTP client: one MIME multipart message (a quoted-printable text part and Base64
// attachments) per connection, no authentication. STARTTLS is used when the server offers it,
// with the certificate checked; a failed handshake never falls back to plain text.
#include <ctime>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "net/PieceJointe.h"

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

// Why a send failed.
enum class ErreurSMTP {
  Aucune,
  ValeurInterdite,  // a line end or a NUL in an address, the subject or a file name: nothing sent
  Connexion,        // no server, no greeting, a time-out or a broken connection
  Refus,            // the server refused a step of the dialogue or the message
  TropGros,         // the server refused the message for its size
  PieceIllisible,   // an attachment cannot be read: nothing sent
};

// The steps of the dialogue whose refusal may be a refusal of the message's size.
enum class EtapeSMTP {
  Expediteur,  // MAIL FROM
  FinDonnees,  // the reply to the message's end of data
  Autre,       // the greeting, EHLO, STARTTLS, RCPT TO, the DATA command
};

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

  // The whole dialogue; true only when the server took the message. A sender, recipient,
  // subject or attachment name holding CR, LF or NUL fails it before any connection, and so
  // does an attachment that cannot be read: a mail never goes without one of its files.
  bool Send(const std::string& sujet, const std::string& texte);
  // After a failed Send: why, and a French sentence saying so (empty after a success).
  ErreurSMTP Erreur() const { return m_erreur; }
  const std::string& MessageErreur() const { return m_messageErreur; }

  // The message bytes as composed for the given local time (its tm_gmtoff gives the zone),
  // before dot-stuffing and the end of data. Attachments that cannot be read are left out.
  // The text goes as UTF-8, header values as RFC 2047 encoded-words where they are not
  // plain ASCII, file names as RFC 2231 parameters. Send checks the values first.
  std::string ComposeMessage(const std::string& sujet, const std::string& texte, const std::tm& date);

  const std::string& Serveur() const { return m_serveur; }
  int Port() const { return m_port; }

 private:
  bool VerifierValeurs(const std::string& sujet);
  void Echec(ErreurSMTP erreur, const std::string& message);
  // The attachments' bytes in order, nothing for one that cannot be read. With `echec`, the
  // first such one stops the reading, sets *echec and records the error.
  std::vector<std::optional<std::string>> LirePieces(bool* echec = nullptr);
  void Composer(const std::string& sujet, const std::string& texte, const std::tm& date,
                const std::vector<std::optional<std::string>>& contenus);
  void Refuse(int code, EtapeSMTP etape);  // the error a reply code (or -1) at that step means
  // Sends a command; false, with the error, on another reply.
  bool Etape(const std::string& ligne, int attendu, EtapeSMTP etape = EtapeSMTP::Autre);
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
  void WriteAttachments(const std::vector<std::optional<std::string>>& contenus);
  void WriteAttachment(const CPieceJointe& piece, const std::string& contenu);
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
  ErreurSMTP m_erreur = ErreurSMTP::Aucune;
  std::string m_messageErreur;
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

// False when a value bound for a command line or a header holds CR, LF or NUL.
bool ValeurSMTPSure(const std::string& valeur);

// A reply (its code and whole text) that refuses the message for its size, at a step where
// the server can judge the size: after the end of data, or to MAIL FROM. An enhanced status
// code decides when the reply has one (X.3.4 "message too big for system", X.2.3 "message
// length exceeds administrative limit"; X.2.2 "mailbox full" or any other reason is not
// the size). Without one, a 552 after the data is (RFC 1870), and a reply whose words say
// the message is too big; to MAIL FROM only a 552 whose words speak of the size.
bool ReponseTailleDepassee(EtapeSMTP etape, int code, const std::string& texte);

// The server's own words, for a message: "552 5.2.2 Mailbox full", the lines of a reply
// joined (an enhanced code repeated on each line given once), control characters as
// blanks, UTF-8 brought to cp1252, cut at 300 characters.
std::string ParolesServeur(const std::string& reponse);

// "Le mail n'a pas été envoyé : la pièce jointe <chemin> ne peut pas être lue : <raison>."
// (cp1252; a path that is UTF-8 is brought to cp1252).
std::string MessagePieceIllisible(const std::string& chemin, const std::string& raison);

// Header pieces as mail readers take them; values are cp1252.
// An unstructured value (the subject): as it is when it is printable ASCII, otherwise UTF-8
// encoded-words of at most 75 characters, folded onto continuation lines.
std::string EncodeValeurEnTete(const std::string& valeur);
// `"name" <address>` with the name quoted, or encoded-words when it is not ASCII.
std::string AdresseEnTete(const std::string& nom, const std::string& adresse);
// A file name parameter (`name`, `filename`): `attribut="nom"` for plain ASCII names,
// otherwise the RFC 2231 form in UTF-8, cut into numbered continuations on folded lines.
// The name is taken as UTF-8 (the system's file names) when it is valid UTF-8, else as cp1252.
std::string ParametreNomFichier(const std::string& attribut, const std::string& nom);
// "Thu, 17 Dec 2026 08:02:39 +0100" (RFC 5322) for a local time and its tm_gmtoff.
std::string DateRFC5322(const std::tm& date);
