/*
 * Tests the SMTP client at three levels: the bytes it composes and the replies it parses, whole
 * dialogues with a server script run as a child process, and a raw socket peer that answers in
 * ways chosen by the test. A sending test starts its peer, sets sender, recipients and
 * attachments, calls Send, then reads what the peer saw. That output arrives with a delay, so it
 * is polled for a marker, and a check that something is absent needs a marker that would come
 * later in the dialogue. Two tests change process-wide state, TZ and the SIGPIPE action, and
 * restore it at their end.
 */
#include "net/SxSMTPWrapper.h"

#include "net/Base64.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <regex>
#include <spawn.h>
#include <string>
#include <thread>
#include <vector>

#include "platform/Cp1252.h"
#include "support/DroitsFichiers.h"
#include "support/LocalPeer.h"
#include "support/SmtpRecu.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program. Commande passes it on so that the child gets this
// process's environment.
extern char** environ;

namespace {

using testsupport::LocalPeer;
using testsupport::TempDir;

// Takes calendar values and shifts them to what std::tm holds: 2024 and 3 become tm_year 124 and
// tm_mon 2. decalage is in seconds east of UTC, 3600 being +0100. tm_wday stays 0, which means
// Sunday, so the expected "Tue" for 5 March 2024 shows that the weekday must be worked out from
// the date and not read from the structure.
std::tm Date(int an, int mois, int jour, int h, int m, int s, long decalage = 3600) {
  std::tm t{};
  t.tm_gmtoff = decalage;
  t.tm_year = an - 1900;
  t.tm_mon = mois - 1;
  t.tm_mday = jour;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return t;
}

// A suffix is cut off only when it is a usable port. "abc" is no number and 70000 is above 65535,
// so the whole text stays the host name and the port is 25. In "::1" the last colon belongs to an
// address, and the 1 must not be taken for a port.
TEST(SxSMTPWrapper, ServerTakesAnOptionalPort) {
  const struct {
    const char* texte;
    const char* serveur;
    int port;
  } cas[] = {{"smtp.exemple.fr", "smtp.exemple.fr", 25},
             {"127.0.0.1:2525", "127.0.0.1", 2525},
             {"hote:abc", "hote:abc", 25},
             {"hote:70000", "hote:70000", 25},
             {"::1", "::1", 25}};
  for (const auto& c : cas) {
    CSxSMTPWrapper client(c.texte);
    EXPECT_EQ(client.Serveur(), c.serveur) << c.texte;
    EXPECT_EQ(client.Port(), c.port) << c.texte;
  }
}

TEST(SxSMTPWrapper, ComposesTheExactMessageBytes) {
  TempDir dossier;
  std::string dix = "0123456789";
  std::string cent8;
  // The bytes 0 to 107 include NUL, CR and LF, so a file read as text or as a C string would come
  // out different.
  for (int i = 0; i < 108; ++i) cent8 += static_cast<char>(i);
  ASSERT_TRUE(testsupport::WriteFile(dossier.File("dix.bin"), dix));
  ASSERT_TRUE(testsupport::WriteFile(dossier.File("cent8.bin"), cent8));
  ASSERT_TRUE(testsupport::WriteFile(dossier.File("vide.txt"), ""));

  CSxSMTPWrapper client("127.0.0.1");
  client.SetSender("moi@ici.fr");
  client.SetRecipients({"a@la.fr", "b@la.fr"});
  CPieceJointe piece;
  piece.m_chemin = dossier.File("cent8.bin");
  // The same object is refilled between the calls, and the expected message still has the earlier
  // files, so AddAttachment must have taken the values by the time it returns.
  client.AddAttachment(piece);
  piece.m_chemin = dossier.File("absent.bin");  // unreadable: skipped, the others follow
  client.AddAttachment(piece);
  piece.m_chemin = dossier.File("vide.txt");
  // Without m_avecNom the name disappears from Content-Type only; Content-Disposition keeps its
  // filename. The file is empty too, so its part has headers and no base64 line.
  piece.m_avecNom = false;
  client.AddAttachment(piece);
  piece.m_chemin = dossier.File("dix.bin");
  piece.m_avecNom = true;
  piece.m_flag = 0;  // goes first
  client.AddAttachment(piece);

  // The text goes through two conversions: the cp1252 byte \xE9 becomes the UTF-8 pair C3 A9, then
  // quoted-printable writes it as =C3=A9. "=" is the escape character there, so it has to become
  // =3D itself, while the CRLF stays a real line end.
  std::string message = client.ComposeMessage("Sujet", "Bonjour =\r\n\xE9t\xE9", Date(2024, 3, 5, 9, 7, 2));
  // The message's id is random: its form here, then the line is left out of the comparison.
  std::smatch id;
  ASSERT_TRUE(std::regex_search(message, id, std::regex("Message-ID: <[0-9a-f]{32}\\.[0-9a-f]+@ici\\.fr>\r\n")))
      << message;
  // The match holds iterators into message. Its position and length are worked out as arguments,
  // before erase changes the string; using id after this line would be invalid.
  message.erase(static_cast<size_t>(id.position(0)), static_cast<size_t>(id.length(0)));
  CBase64 b64;
  std::string l1, l2, l3;
  // A base64 line carries 54 bytes, and 54 / 3 * 4 is 72 characters. The 108 bytes therefore fill
  // two lines exactly, with no padding and no short third line.
  b64.Encode(l1, reinterpret_cast<const unsigned char*>(cent8.data()), 54);
  b64.Encode(l2, reinterpret_cast<const unsigned char*>(cent8.data()) + 54, 54);
  ASSERT_EQ(l1.size(), 72u);
  // The parts come out as dix.bin, cent8.bin, vide.txt: the one with m_flag 0 moves to the front
  // and the others keep the order in which they were added. The unreadable file leaves no trace,
  // not even a boundary. Any change to a blank or a line end in the composer shows here, as the
  // comparison is byte for byte.
  const std::string attendu =
      "From: \"moi@ici.fr\" <moi@ici.fr> \r\n"
      "To: \"a@la.fr\" <a@la.fr>,\"b@la.fr\" <b@la.fr>\r\n"
      "Subject: Sujet \r\n"
      "Date: Tue, 05 Mar 2024 09:07:02 +0100\r\n"
      "MIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed;\r\n\tboundary=\"Rivax\"\r\n"
      "\r\nThis is a multi-part message in MIME format."
      "\r\n\r\n--Rivax\r\n"
      "Content-Type: text/plain;\r\n\tcharset=\"utf-8\"\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n"
      "\r\n"
      "Bonjour =3D\r\n=C3=A9t=C3=A9"
      "\r\n"
      "\r\n\r\n--Rivax\r\n"
      "Content-Type: application/octet-stream;\r\n\tname=\"dix.bin\"\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment;\r\n\tfilename=\"dix.bin\"\r\n"
      "\r\n"
      "MDEyMzQ1Njc4OQ==\r\n"
      "\r\n\r\n--Rivax\r\n"
      "Content-Type: application/octet-stream;\r\n\tname=\"cent8.bin\"\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment;\r\n\tfilename=\"cent8.bin\"\r\n"
      "\r\n" +
      l1 + "\r\n" + l2 + "\r\n" +
      "\r\n"
      "\r\n\r\n--Rivax\r\n"
      "Content-Type: application/octet-stream\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment;\r\n\tfilename=\"vide.txt\"\r\n"
      "\r\n"
      "\r\n"
      "\r\n--Rivax--\r\n";
  EXPECT_EQ(message, attendu);
}

TEST(SxSMTPWrapper, NoRecipientNoAttachmentAndLongValuesAreCut) {
  CSxSMTPWrapper client("127.0.0.1");
  // The 600 letters are cut to 486. With no recipient the To header is left out entirely, whereas
  // a missing sender still gives a From line with empty quotes and brackets.
  const std::string message = client.ComposeMessage(std::string(600, 's'), "", Date(2026, 12, 15, 23, 59, 59));
  EXPECT_EQ(message.find("To:"), std::string::npos);
  EXPECT_EQ(message.substr(0, 12), "From: \"\" <> ");
  // The value is cut, the line still ends before the next header.
  EXPECT_NE(message.find("Subject: " + std::string(486, 's') + " \r\nDate: Tue, 15 Dec 2026 23:59:59 +0100\r\n"),
            std::string::npos);
  const std::string fin = "quoted-printable\r\n\r\n\r\n\r\n--Rivax--\r\n";
  EXPECT_EQ(message.substr(message.size() - fin.size()), fin);
}

TEST(SxSMTPWrapper, DotStuffingDoublesALeadingDot) {
  // A line holding a lone dot ends the DATA phase, so a dot at the start of a line is doubled, the
  // very first line included. The dot inside "a.b" is left as it is.
  EXPECT_EQ(DotStuff(".\r\nab\r\n.x\r\na.b"), "..\r\nab\r\n..x\r\na.b");
}

// --- against a real SMTP server ---------------------------------------------

std::string Unhex(const std::string& hex) {
  // Turns each pair of hex digits into one byte: "6162" gives "ab". An odd last digit is ignored,
  // and std::stoi throws if a pair does not start with a hex digit.
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// One MESSAGE line of the server once decoded. rcpts is a single string, not a list.
struct Recu {
  std::string from, rcpts, content;
};

// Reads lines of the form "MESSAGE from|recipients|content", each field in hex, so the line ends
// of the mail cannot break the line: "MESSAGE 61|62|63" gives "a", "b" and "c". The 8 is the
// length of the marker with its blank. If the last line has no end yet, fin is npos: the rest of
// the text is taken and the next find stops the loop.
std::vector<Recu> Messages(const std::string& sortie) {
  std::vector<Recu> out;
  size_t pos = 0;
  while ((pos = sortie.find("MESSAGE ", pos)) != std::string::npos) {
    const size_t fin = sortie.find('\n', pos);
    const std::string ligne = sortie.substr(pos + 8, fin - pos - 8);
    const size_t a = ligne.find('|'), b = ligne.find('|', a + 1);
    out.push_back({Unhex(ligne.substr(0, a)), Unhex(ligne.substr(a + 1, b - a - 1)), Unhex(ligne.substr(b + 1))});
    pos = fin;
  }
  return out;
}

std::unique_ptr<LocalPeer> Serveur(const std::vector<std::string>& args) {
  std::string erreur;
  auto peer = LocalPeer::Start("smtp_server.py", args, 15000, &erreur);
  // ASSERT_TRUE needs a function returning void, so this only records the failure and returns the
  // null pointer. Callers have to assert on the result before using it.
  EXPECT_TRUE(peer) << erreur;
  return peer;
}

std::string Adresse(const LocalPeer& peer) { return "127.0.0.1:" + std::to_string(peer.Port()); }

// The server prints each message before answering; the output is read after the send.
std::string SortieApres(LocalPeer& peer, const std::string& attendu) {
  std::string sortie;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    // The pieces are joined before the search, because the marker can be split between two reads.
    // At the time limit the text received so far is returned, so the caller's own check fails and
    // can print it.
    sortie += peer.Output();
    if (sortie.find(attendu) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < limite);
  return sortie;
}

TEST(SxSMTPWrapperServer, SendsToTheAcceptedRecipientAndKeepsADotLine) {
  auto peer = Serveur({"--refuse", "b@la.fr"});
  ASSERT_TRUE(peer);
  CSxSMTPWrapper client(Adresse(*peer));
  client.SetSender("moi@ici.fr");
  client.SetRecipients({"a@la.fr", "b@la.fr"});
  // One refused recipient out of two does not fail the send; the mail goes to the other. The text
  // holds a lone dot and a line reading QUIT, both of which would act on the dialogue if they were
  // not carried as data. The server removes the doubled dots, so the content below has them single
  // again.
  EXPECT_TRUE(client.Send("Essai", "avant\r\n.\r\n.cach\xE9\r\nQUIT\r\napr\xE8s"));
  const std::string sortie = SortieApres(*peer, "MESSAGE");
  const auto messages = Messages(sortie);
  ASSERT_EQ(messages.size(), 1u) << sortie;
  EXPECT_EQ(messages[0].from, "moi@ici.fr");
  EXPECT_EQ(messages[0].rcpts, "a@la.fr");
  EXPECT_NE(messages[0].content.find("\r\n\r\navant\r\n.\r\n.cach=C3=A9\r\nQUIT\r\napr=C3=A8s\r\n"), std::string::npos)
      << messages[0].content;
  EXPECT_NE(messages[0].content.find("\r\n--Rivax--\r\n"), std::string::npos);
  EXPECT_NE(sortie.find("CMD RCPT TO: <b@la.fr>"), std::string::npos);
}

// Each block has its own peer, since the refusals are set on the server's command line.
TEST(SxSMTPWrapperServer, RefusalsGiveFalse) {
  {
    auto peer = Serveur({"--refuse", "a@la.fr", "--refuse", "b@la.fr"});
    ASSERT_TRUE(peer);
    CSxSMTPWrapper client(Adresse(*peer));
    client.SetSender("moi@ici.fr");
    client.SetRecipients({"a@la.fr", "b@la.fr"});
    EXPECT_FALSE(client.Send("Essai", "texte")) << "no recipient accepted";
  }
  {
    auto peer = Serveur({"--reject-data"});
    ASSERT_TRUE(peer);
    CSxSMTPWrapper client(Adresse(*peer));
    client.SetSender("moi@ici.fr");
    client.SetRecipients({"a@la.fr"});
    EXPECT_FALSE(client.Send("Essai", "texte")) << "554 after the data";
  }
  {
    auto peer = Serveur({});
    ASSERT_TRUE(peer);
    CSxSMTPWrapper client(Adresse(*peer));
    client.SetRecipients({"a@la.fr"});
    EXPECT_FALSE(client.Send("Essai", "texte")) << "no sender: the server wants MAIL first";
    // Waiting for the RCPT line makes the absence meaningful: MAIL would have come before it.
    // Without a sender the client skips that command and the server refuses the next one.
    EXPECT_EQ(SortieApres(*peer, "CMD RCPT").find("CMD MAIL"), std::string::npos);
  }
  {
    CSxSMTPWrapper client("127.0.0.1");
    client.SetSender("moi@ici.fr");
    EXPECT_FALSE(client.Send("Essai", "texte")) << "no recipient at all";
  }
}

// A line end or a NUL in a value bound for a command or a header fails the send before any
// connection: the server never sees a line of it.
TEST(SxSMTPWrapperServer, ALineEndOrNulInAnyValueSendsNothing) {
  auto peer = Serveur({});
  ASSERT_TRUE(peer);
  TempDir dossier;
  const std::string pieceSure = dossier.File("rapport.txt");
  ASSERT_TRUE(testsupport::WriteFile(pieceSure, "x"));
  // A file name may hold a line end on this system.
  const std::string pieceInjectee = dossier.File("a.txt\"\r\nBcc: cache@evil.example\r\nX: \"b.txt");
  ASSERT_TRUE(testsupport::WriteFile(pieceInjectee, "y"));
  const struct {
    const char* quoi;  // the words of the error message
    std::string expediteur;
    std::vector<std::string> destinataires;
    std::string sujet;
    std::string piece;
  } cas[] = {
      {"l'adresse d'\xE9mission", "moi@example.fr\r\nX-Injecte:oui", {"a@la.fr"}, "Essai", pieceSure},
      {"l'adresse d'\xE9mission", "moi@example.fr\nRSET", {"a@la.fr"}, "Essai", pieceSure},
      {"l'adresse d'\xE9mission", std::string("moi@example.fr\0x", 16), {"a@la.fr"}, "Essai", pieceSure},
      {"une adresse de destination", "moi@ici.fr", {"a@la.fr>\r\nRCPT TO:<cache@evil.example"}, "Essai", pieceSure},
      {"une adresse de destination", "moi@ici.fr", {"a@la.fr", "b@la.fr\r"}, "Essai", pieceSure},
      {"le sujet", "moi@ici.fr", {"a@la.fr"}, "Essai\r\nBcc: cache@evil.example", pieceSure},
      {"le sujet", "moi@ici.fr", {"a@la.fr"}, std::string("Essai\0Bcc", 9), pieceSure},
      {"le nom d'une pi\xE8" "ce jointe", "moi@ici.fr", {"a@la.fr"}, "Essai", pieceInjectee},
  };
  for (const auto& c : cas) {
    CSxSMTPWrapper client(Adresse(*peer));
    client.SetSender(c.expediteur);
    client.SetRecipients(c.destinataires);
    CPieceJointe piece;
    piece.m_chemin = c.piece;
    client.AddAttachment(piece);
    EXPECT_FALSE(client.Send(c.sujet, "texte")) << c.quoi;
    EXPECT_EQ(client.Erreur(), ErreurSMTP::ValeurInterdite) << c.quoi;
    EXPECT_NE(client.MessageErreur().find(std::string(c.quoi) + " contient un retour \xE0 la ligne"), std::string::npos)
        << client.MessageErreur();
  }
  // A sound mail after them: the server's output is whole once its message is in, and it
  // holds that one connection only.
  CSxSMTPWrapper client(Adresse(*peer));
  client.SetSender("moi@ici.fr");
  client.SetRecipients({"a@la.fr"});
  ASSERT_TRUE(client.Send("Essai", "texte"));
  EXPECT_EQ(client.Erreur(), ErreurSMTP::Aucune);
  const std::string sortie = SortieApres(*peer, "MESSAGE");
  EXPECT_EQ(testsupport::Connexions(sortie), 1u) << sortie;
  const auto lignes = testsupport::LignesRecues(sortie);
  // This is the whole dialogue of a plain send, in order, without the lines of the mail itself. A
  // command from one of the failed cases would make the list longer.
  EXPECT_EQ(lignes, (std::vector<std::string>{"EHLO CSxSMTPWrapper", "MAIL FROM: <moi@ici.fr>", "RCPT TO: <a@la.fr>",
                                              "DATA", "QUIT"}));
}

// An attachment that cannot be read stops the mail before any connection, with a French
// message naming the file and why: a mail never goes without one of its files.
TEST(SxSMTPWrapperServer, AnAttachmentThatCannotBeReadSendsNothing) {
  auto peer = Serveur({});
  ASSERT_TRUE(peer);
  TempDir dossier;
  const std::string rep = dossier.File("Donn\xC3\xA9" "es perso");
  ASSERT_EQ(::mkdir(rep.c_str(), 0700), 0);
  const std::string lisible = rep + "/rapport.txt";
  ASSERT_TRUE(testsupport::WriteFile(lisible, "lisible"));
  const std::string fermee = rep + "/ferm\xC3\xA9" "e.DB";
  ASSERT_TRUE(testsupport::WriteFile(fermee, "secret"));
  ASSERT_EQ(::chmod(fermee.c_str(), 0), 0);
  ASSERT_EQ(::mkdir((rep + "/Rivax.DB").c_str(), 0700), 0);
  // Opening a FIFO for reading normally waits for a writer. A client that opened the path before
  // looking at the kind of file would hang here instead of failing.
  ASSERT_EQ(::mkfifo((rep + "/tube.DB").c_str(), 0600), 0);
  const struct {
    std::string chemin;
    const char* raison;
  } cas[] = {
      {rep + "/absent.DB", "le fichier n'existe pas"},
      {rep + "/Rivax.DB", "c'est un dossier, pas un fichier"},
      {rep + "/tube.DB", "ce n'est pas un fichier ordinaire (tube, p\xE9riph\xE9rique ou socket)"},
      {fermee, "acc\xE8s refus\xE9 (droits de lecture insuffisants)"},
  };
  // Mode 0 does not stop a privileged process such as root from reading, so the refused case means
  // something only once Ok() holds. The object stays alive across the loop.
  testsupport::PermissionsAppliquees permissions;
  ASSERT_TRUE(permissions.Ok());
  for (const auto& c : cas) {
    SCOPED_TRACE(c.chemin);
    CSxSMTPWrapper client(Adresse(*peer));
    client.SetSender("moi@ici.fr");
    client.SetRecipients({"a@la.fr"});
    CPieceJointe piece;
    piece.m_chemin = lisible;
    // The readable file is added first, so the refusal shows that one sound attachment is not
    // enough for the mail to go.
    client.AddAttachment(piece);
    piece.m_chemin = c.chemin;
    client.AddAttachment(piece);
    EXPECT_FALSE(client.Send("Essai", "texte"));
    EXPECT_EQ(client.Erreur(), ErreurSMTP::PieceIllisible);
    // The path is handed over in UTF-8 but the message is cp1252, hence the conversion of the name
    // before the comparison.
    EXPECT_EQ(client.MessageErreur(), "Le mail n'a pas \xE9t\xE9 envoy\xE9 : la pi\xE8" "ce jointe " +
                                          rivax::Utf8ToCp1252(c.chemin) + " ne peut pas \xEAtre lue : " + c.raison + ".");
  }
  // A sound mail after them is the server's one connection, with its file.
  CSxSMTPWrapper client(Adresse(*peer));
  client.SetSender("moi@ici.fr");
  client.SetRecipients({"a@la.fr"});
  CPieceJointe piece;
  piece.m_chemin = lisible;
  client.AddAttachment(piece);
  ASSERT_TRUE(client.Send("Essai", "texte")) << client.MessageErreur();
  const std::string sortie = SortieApres(*peer, "MESSAGE");
  EXPECT_EQ(testsupport::Connexions(sortie), 1u) << sortie;
  const auto lus = testsupport::MessagesLus(sortie);
  ASSERT_EQ(lus.size(), 1u);
  EXPECT_EQ(lus[0].at("attachments"), "1");
  EXPECT_EQ(lus[0].at("data0"), "lisible");
}

// The mail as a mail reader takes it: its date, its id, the subject and text with the
// characters cp1252 has beyond Latin-1, and attachments with names beyond ASCII.
TEST(SxSMTPWrapperServer, AMailReadsBackWholeThroughAMailParser) {
  const char* const tzAvant = std::getenv("TZ");
  // The value is copied because the setenv below may invalidate the pointer from getenv.
  // Afterwards tzAvant serves only to tell whether the variable existed.
  const std::string tzGarde = tzAvant ? tzAvant : "";
  setenv("TZ", "Europe/Paris", 1);
  tzset();
  auto peer = Serveur({});
  ASSERT_TRUE(peer);
  TempDir dossier;
  std::string binaire;
  // The cast keeps the low 8 bits of i * 7. As 7 is odd, the first 256 values are all different,
  // so the file holds every possible byte.
  for (int i = 0; i < 300; ++i) binaire += static_cast<char>(i * 7);
  const std::string nomCourt = "r\xE9sum\xE9 \x80 \"1\".bin";
  const std::string nomLong = std::string(70, '\xE9') + "\x9C.txt";  // needs continuations
  ASSERT_TRUE(testsupport::WriteFile(dossier.File(rivax::Cp1252ToUtf8(nomCourt)), binaire));
  ASSERT_TRUE(testsupport::WriteFile(dossier.File(rivax::Cp1252ToUtf8(nomLong)), "long"));
  CSxSMTPWrapper client(Adresse(*peer));
  client.SetSender("moi@ici.fr");
  client.SetRecipients({"a@la.fr"});
  CPieceJointe piece;
  // The paths as the system names the files (UTF-8).
  piece.m_chemin = dossier.File(rivax::Cp1252ToUtf8(nomCourt));
  client.AddAttachment(piece);
  piece.m_chemin = dossier.File(rivax::Cp1252ToUtf8(nomLong));
  client.AddAttachment(piece);
  // The 40 euro signs take 3 bytes each in UTF-8, 120 in all, more than one encoded word of a
  // header may hold (75 characters). The subject has to be split over several words without
  // cutting a character.
  const std::string sujet = "Co\xFBt 5 \x80 \x97 \x9Cuvre " + std::string(40, '\x80');
  // The text contains a line starting with a dot and a line equal to the closing boundary. Both
  // must come back as text; if the boundary were sent as it stands, the mail would end there and
  // "suite" would be lost from the body.
  const std::string texte = "co\xFBt 5 \x80 ; \x9Cuvre \x97 fin\r\n.ligne\r\n--Rivax--\r\nsuite\r\n";
  const std::time_t avant = std::time(nullptr);
  ASSERT_TRUE(client.Send(sujet, texte)) << client.MessageErreur();
  const auto lus = testsupport::MessagesLus(SortieApres(*peer, "MESSAGE"));
  ASSERT_EQ(lus.size(), 1u);
  auto m = lus[0];
  EXPECT_EQ(m["defects"], "0");
  // The composer writes a blank after the subject, and it comes back with it.
  EXPECT_EQ(m["subject"], rivax::Cp1252ToUtf8(sujet) + " ");
  EXPECT_EQ(m["charset"], "utf-8");
  // Three line ends stand between the text and the next boundary. The last belongs to the
  // boundary, so a mail parser leaves two of them in the body.
  EXPECT_EQ(m["body"], rivax::Cp1252ToUtf8(texte) + "\r\n\r\n");
  EXPECT_NE(m["from"].find("<moi@ici.fr>"), std::string::npos) << m["from"];
  EXPECT_NE(m["to"].find("<a@la.fr>"), std::string::npos) << m["to"];
  EXPECT_TRUE(std::regex_match(m["message-id"], std::regex("<[0-9a-f]{32}\\.[0-9a-f]+@ici\\.fr>"))) << m["message-id"];
  // The date reads back as the local time of the send, with Paris's offset of that day.
  EXPECT_TRUE(std::regex_match(m["date"], std::regex("[A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} "
                                                     "\\d{2}:\\d{2}:\\d{2} [+-]\\d{4}")))
      << m["date"];
  std::tm local{};
  localtime_r(&avant, &local);
  char decalage[24];
  // Paris is one or two hours ahead of UTC depending on the season, so the expected offset is
  // worked out for the moment of the send: 3600 gives "+01:00", 7200 gives "+02:00".
  std::snprintf(decalage, sizeof decalage, "+%02ld:00", local.tm_gmtoff / 3600);
  // substr throws when its start is past the end, so the length is asserted first. In a value like
  // 2026-12-17T08:02:39+01:00 the first 10 characters are the day and the offset starts at 19.
  ASSERT_GE(m["when"].size(), 25u) << "unreadable date: " << m["date"];
  EXPECT_EQ(m["when"].substr(19), decalage) << m["when"];
  char jour[16];
  std::strftime(jour, sizeof jour, "%Y-%m-%d", &local);
  EXPECT_EQ(m["when"].substr(0, 10), jour) << m["when"];
  ASSERT_EQ(m["attachments"], "2");
  EXPECT_EQ(m["name0"], rivax::Cp1252ToUtf8(nomCourt));
  EXPECT_EQ(m["data0"], binaire);
  EXPECT_EQ(m["name1"], rivax::Cp1252ToUtf8(nomLong));
  EXPECT_EQ(m["data1"], "long");
  // A variable that was not set must be removed, not set to an empty text, which has its own
  // meaning for TZ. tzset then makes the C library take the change into account.
  if (tzAvant)
    setenv("TZ", tzGarde.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// A refusal of the message for its size says so in French; another refusal does not.
TEST(SxSMTPWrapperServer, ASizeRefusalSaysTheAttachmentsAreTooLarge) {
  TempDir dossier;
  ASSERT_TRUE(testsupport::WriteFile(dossier.File("gros.bin"), std::string(20000, 'g')));
  const struct {
    std::vector<std::string> args;
    ErreurSMTP erreur;
  } cas[] = {
      {{"--data-reply", "554 Message too big"}, ErreurSMTP::TropGros},
      {{"--data-reply", "554 5.3.4 Message size exceeds fixed maximum message size"}, ErreurSMTP::TropGros},
      {{"--size-limit", "4000"}, ErreurSMTP::TropGros},  // the server's own 552
      {{"--reject-data"}, ErreurSMTP::Refus},            // 554 5.6.0: not a matter of size
  };
  for (const auto& c : cas) {
    auto peer = Serveur(c.args);
    ASSERT_TRUE(peer);
    CSxSMTPWrapper client(Adresse(*peer));
    client.SetSender("moi@ici.fr");
    client.SetRecipients({"a@la.fr"});
    CPieceJointe piece;
    piece.m_chemin = dossier.File("gros.bin");
    client.AddAttachment(piece);
    EXPECT_FALSE(client.Send("Essai", "texte")) << c.args[0];
    EXPECT_EQ(client.Erreur(), c.erreur) << c.args[0];
    // Compares two truth values, so the sentence about attachments must be there for TropGros and
    // must be missing for the other error.
    EXPECT_EQ(client.MessageErreur().find("les pi\xE8" "ces jointes sont trop volumineuses") != std::string::npos,
              c.erreur == ErreurSMTP::TropGros)
        << client.MessageErreur();
  }
}

// Only a refusal of the message's size tells the user to attach fewer files; a full mailbox
// (to RCPT or after the data), a policy or another refusal gives the server's own words.
TEST(SxSMTPWrapperServer, OnlyARefusalOfTheMessageSizeSaysToAttachFewerFiles) {
  TempDir dossier;
  ASSERT_TRUE(testsupport::WriteFile(dossier.File("gros.bin"), std::string(20000, 'g')));
  const std::string gmailPlein =
      "552-5.2.2 The email account that you tried to reach is over quota. Please direct\r\n"
      "552 5.2.2 the recipient to https://support.google.com/mail/?p=OverQuotaPerm";
  // 5.2.3 belongs to the mailbox group of status codes but stands for a message that is too long,
  // so it counts as a size refusal, unlike 5.2.2 for a full mailbox.
  const std::string gmailTaille =
      "552-5.2.3 Your message exceeded Google's message size limits. Please visit\r\n"
      "552 5.2.3 https://support.google.com/mail/?p=MaxSizeError to view our size guidelines.";
  // The same code 552 appears on both sides, so the basic code alone cannot decide: the step of
  // the dialogue, the extended code and the words do. paroles stays empty for TropGros, where the
  // loop looks for the sentence about attachments instead. A refusal gives the server's words on
  // one line, with the repeated code of a multi-line reply removed.
  const struct {
    std::vector<std::string> args;
    ErreurSMTP erreur;
    std::string paroles;  // the server's words in the message of a refusal
  } cas[] = {
      // To RCPT: a mailbox, never the message's size.
      {{"--refuse-with", "a@la.fr", "552 mailbox full"}, ErreurSMTP::Refus, "552 mailbox full"},
      {{"--refuse-with", "a@la.fr", "552 5.2.2 Mailbox full"}, ErreurSMTP::Refus, "552 5.2.2 Mailbox full"},
      {{"--refuse-with", "a@la.fr", gmailPlein}, ErreurSMTP::Refus,
       "552 5.2.2 The email account that you tried to reach is over quota. Please direct the recipient to "
       "https://support.google.com/mail/?p=OverQuotaPerm"},
      {{"--refuse-with", "a@la.fr", "552 1 Requested mail action aborted, mailbox not found"}, ErreurSMTP::Refus,
       "552 1 Requested mail action aborted, mailbox not found"},
      {{"--refuse-with", "a@la.fr", "550 5.7.1 Recipient rejected: mailbox size limit reached"}, ErreurSMTP::Refus,
       "550 5.7.1 Recipient rejected: mailbox size limit reached"},
      // To MAIL FROM: a size reason only.
      {{"--mail-reply", "552 5.3.4 Message size exceeds fixed maximum message size"}, ErreurSMTP::TropGros, ""},
      {{"--mail-reply", "552 Message size exceeds maximum permitted"}, ErreurSMTP::TropGros, ""},
      {{"--mail-reply", "452 4.3.1 Insufficient system storage"}, ErreurSMTP::Refus,
       "452 4.3.1 Insufficient system storage"},
      {{"--mail-reply", "553 5.7.1 Sender address rejected: not owned by user"}, ErreurSMTP::Refus,
       "553 5.7.1 Sender address rejected: not owned by user"},
      // After the data.
      {{"--data-reply", "552 5.3.4 Message size exceeds fixed limit"}, ErreurSMTP::TropGros, ""},
      {{"--data-reply", gmailTaille}, ErreurSMTP::TropGros, ""},
      {{"--data-reply", "554 5.3.4 Message too big for system"}, ErreurSMTP::TropGros, ""},
      {{"--size-limit", "4000"}, ErreurSMTP::TropGros, ""},  // the server's own "552 Error: Too much mail data"
      {{"--data-reply", "552 5.2.2 Mailbox full"}, ErreurSMTP::Refus, "552 5.2.2 Mailbox full"},
      {{"--data-reply", "554 5.7.1 Message rejected: attachment size policy"}, ErreurSMTP::Refus,
       "554 5.7.1 Message rejected: attachment size policy"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    auto peer = Serveur(c.args);
    ASSERT_TRUE(peer);
    CSxSMTPWrapper client(Adresse(*peer));
    client.SetSender("moi@ici.fr");
    client.SetRecipients({"a@la.fr"});
    CPieceJointe piece;
    piece.m_chemin = dossier.File("gros.bin");
    client.AddAttachment(piece);
    EXPECT_FALSE(client.Send("Essai", "texte"));
    EXPECT_EQ(client.Erreur(), c.erreur) << client.MessageErreur();
    if (c.erreur == ErreurSMTP::TropGros) {
      EXPECT_NE(client.MessageErreur().find("les pi\xE8" "ces jointes sont trop volumineuses"), std::string::npos)
          << client.MessageErreur();
    } else {
      EXPECT_EQ(client.MessageErreur(), "Le serveur de mails a refus\xE9 le mail : " + c.paroles);
    }
  }
}

TEST(SxSMTPWrapperReponse, SizeRefusalsAreToldFromOthers) {
  constexpr EtapeSMTP kFin = EtapeSMTP::FinDonnees, kMail = EtapeSMTP::Expediteur, kAutre = EtapeSMTP::Autre;
  // A precise extended code settles the case and is compared as a whole, so 5.3.40 is not 5.3.4,
  // and a temporary 4.3.4 counts as well. With no extended code, or an undefined one such as
  // 5.0.0, the words decide. The mere word "size" is not enough, as the spam line with its extent
  // of 20000 shows. At a step other than the sender or the end of data, even 5.3.4 gives false.
  const struct {
    EtapeSMTP etape;
    int code;
    const char* texte;
    bool taille;
  } cas[] = {
      {kFin, 552, "552 Error: Too much mail data\r\n", true},
      {kFin, 554, "554 Message too big\r\n", true},
      {kFin, 554, "554 5.3.4 Message too large for system\r\n", true},
      {kFin, 550, "550-5.2.3 Your message exceeded\r\n550 5.2.3 our limit\r\n", true},
      {kFin, 451, "451 4.3.4 try later\r\n", true},
      {kFin, 552, "552 5.0.0 Message too large\r\n", true},  // an undefined reason: the words decide
      {kFin, 554, "554 5.6.0 rejected\r\n", false},
      {kFin, 550, "550 5.7.1 spam\r\n", false},
      {kFin, 554, "554 5.3.40 no\r\n", false},
      {kFin, 552, "552 5.2.2 Mailbox full\r\n", false},
      {kFin, 550, "550 spam score 9.1 for a message of size 20000\r\n", false},
      {kFin, 250, "250 size ok\r\n", false},  // not a refusal
      {kMail, 552, "552 5.3.4 Message size exceeds fixed maximum message size\r\n", true},
      {kMail, 552, "552 Message size exceeds maximum permitted\r\n", true},
      {kMail, 552, "552 mailbox full\r\n", false},
      {kMail, 452, "452 4.3.1 Insufficient system storage\r\n", false},
      {kAutre, 552, "552 5.3.4 Message size exceeds fixed maximum message size\r\n", false},
      {kAutre, 552, "552 Error: Too much mail data\r\n", false},
  };
  for (const auto& c : cas)
    EXPECT_EQ(ReponseTailleDepassee(c.etape, c.code, c.texte), c.taille) << static_cast<int>(c.etape) << " " << c.texte;
}

TEST(SxSMTPWrapperReponse, TheServersWordsAreGivenOnOneLine) {
  // The code is kept once, the line ends and runs of blanks become one blank. A long reply is cut
  // to 300 characters: "554 " is 4, then 293 letters and the 3 dots.
  const struct {
    std::string reponse;
    std::string paroles;
  } cas[] = {
      {"552 mailbox full\r\n", "552 mailbox full"},
      {"552-5.2.2 The account is over quota.\r\n552-5.2.2 Please direct\r\n552 5.2.2  the recipient to us\r\n",
       "552 5.2.2 The account is over quota. Please direct the recipient to us"},
      {"550\r\n", "550"},
      {"554 caf\xC3\xA9\tferm\xC3\xA9\r\n", "554 caf\xE9 ferm\xE9"},  // UTF-8 brought to cp1252, a tab as a blank
      {"554 " + std::string(400, 'x') + "\r\n", "554 " + std::string(293, 'x') + "..."},
  };
  for (const auto& c : cas) EXPECT_EQ(ParolesServeur(c.reponse), c.paroles) << c.reponse;
}

TEST(SxSMTPWrapper, HeaderDatesFollowTheMailFormat) {
  // The offsets cover half hours on both sides of UTC: 19800 seconds is 5 h 30 and gives +0530,
  // -12600 gives -0330, where the sign must appear once and not again in the minutes. 2000 is a
  // leap year and 2100 is not, which matters for the weekday, since Date leaves it unset.
  const struct {
    std::tm date;
    const char* attendu;
  } cas[] = {
      {Date(2026, 12, 17, 8, 2, 39), "Thu, 17 Dec 2026 08:02:39 +0100"},
      {Date(2026, 7, 1, 23, 0, 0, 7200), "Wed, 01 Jul 2026 23:00:00 +0200"},
      {Date(2000, 2, 29, 23, 59, 59, -18000), "Tue, 29 Feb 2000 23:59:59 -0500"},
      {Date(1999, 12, 31, 0, 0, 0, 19800), "Fri, 31 Dec 1999 00:00:00 +0530"},
      {Date(2100, 3, 1, 12, 0, 0, -12600), "Mon, 01 Mar 2100 12:00:00 -0330"},
  };
  for (const auto& c : cas) EXPECT_EQ(DateRFC5322(c.date), c.attendu);
}

TEST(SxSMTPWrapper, FileNamesBeyondPlainAsciiUseTheParameterEncoding) {
  const struct {
    std::string nom;
    std::string attendu;
  } cas[] = {
      {"dix.bin", "filename=\"dix.bin\""},
      {"a b(1).bin", "filename=\"a b(1).bin\""},
      {"a\"b.bin", "filename*=UTF-8''a%22b.bin"},  // a quote would end the quoted name
      {"\xE9t\xE9 \x80.txt", "filename*=UTF-8''%C3%A9t%C3%A9%20%E2%82%AC.txt"},
      {std::string(25, '\xE9'), "filename*0*=UTF-8''" + [] {
         // Each letter takes 6 characters once encoded, %C3%A9, and a piece holds 10 of them. The
         // 25 letters give pieces of 10, 10 and 5, numbered from 0, and a piece never ends between
         // the two bytes of a letter. Only the first one names the character set.
         std::string s;
         for (int i = 0; i < 10; ++i) s += "%C3%A9";
         s += ";\r\n\tfilename*1*=";
         for (int i = 0; i < 10; ++i) s += "%C3%A9";
         s += ";\r\n\tfilename*2*=";
         for (int i = 0; i < 5; ++i) s += "%C3%A9";
         return s;
       }()},
  };
  for (const auto& c : cas) EXPECT_EQ(ParametreNomFichier("filename", c.nom), c.attendu) << c.nom;
}

// Runs a program found through PATH, without a shell, so the arguments need no quoting. True means
// that it ended by itself with status 0; a failed start, a signal or another status gives false.
// The call blocks until the child has ended.
bool Commande(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers refer to the strings of argv, which must stay alive until the spawn returns. The
  // const_cast is there because posix_spawnp takes char* elements, and the list must end with a
  // null pointer.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  int statut = 0;
  waitpid(pid, &statut, 0);
  return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

class SxSMTPWrapperTls : public ::testing::Test {
 protected:
  void SetUp() override {
    // A throw-away certificate for 127.0.0.1, made for this test.
    ASSERT_TRUE(Commande({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj",
                          "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                          dossier_.File("cle.pem"), "-out", dossier_.File("cert.pem"), "-batch"}));
    peer_ = Serveur({"--tls", dossier_.File("cert.pem"), dossier_.File("cle.pem")});
    ASSERT_TRUE(peer_);
  }
  // Members are destroyed in reverse order, so the server declared after the folder goes first,
  // and its certificate and key files outlast it.
  TempDir dossier_;
  std::unique_ptr<LocalPeer> peer_;
};

TEST_F(SxSMTPWrapperTls, UsesStartTlsWithTheTrustedCertificate) {
  CSxSMTPWrapper client(Adresse(*peer_));
  // The certificate signs itself, so giving that same file as the authority is what makes the
  // client accept it.
  client.SetCaFile(dossier_.File("cert.pem"));
  client.SetSender("moi@ici.fr");
  client.SetRecipients({"a@la.fr"});
  EXPECT_TRUE(client.Send("Essai", "chiffr\xE9"));
  const std::string sortie = SortieApres(*peer_, "MESSAGE");
  EXPECT_NE(sortie.find("CMD STARTTLS"), std::string::npos);
  ASSERT_EQ(Messages(sortie).size(), 1u);
  EXPECT_NE(Messages(sortie)[0].content.find("chiffr=C3=A9"), std::string::npos);
}

TEST_F(SxSMTPWrapperTls, AnUntrustedCertificateNeverFallsBackToPlain) {
  // The ways to be untrusted: an authority file that does not exist, the system's list, which does
  // not hold this throw-away certificate, and no file set at all. The last case connects by the
  // name localhost, which the certificate covers, so the refusal is about trust and not about a
  // wrong name.
  const struct {
    std::string serveur, ca;
  } cas[] = {
      {Adresse(*peer_), dossier_.File("absent.pem")},
      {Adresse(*peer_), "/etc/ssl/certs/ca-certificates.crt"},
      {"localhost:" + std::to_string(peer_->Port()), ""},
  };
  for (const auto& c : cas) {
    CSxSMTPWrapper client(c.serveur);
    if (!c.ca.empty()) client.SetCaFile(c.ca);
    client.SetSender("moi@ici.fr");
    client.SetRecipients({"a@la.fr"});
    EXPECT_FALSE(client.Send("Essai", "secret")) << c.serveur << " " << c.ca;
  }
  // Each refusal comes after the server logged STARTTLS, so the output is whole by now.
  const std::string sortie = SortieApres(*peer_, "CMD STARTTLS");
  EXPECT_EQ(sortie.find("MESSAGE"), std::string::npos);
  EXPECT_EQ(sortie.find("CMD MAIL"), std::string::npos);
}

// A server that ends the connection in the middle of the data must give a false result,
// never kill the sending program: the client may run in a program that left SIGPIPE at its
// default, plain or under STARTTLS.
TEST_F(SxSMTPWrapperTls, APeerDroppingTheDataIsAFailureNotASignal) {
  struct sigaction defaut {}, avant {};
  defaut.sa_handler = SIG_DFL;
  sigemptyset(&defaut.sa_mask);
  ASSERT_EQ(sigaction(SIGPIPE, &defaut, &avant), 0);
  const std::string gros = dossier_.File("gros.bin");
  // The 6 MiB become 8 MiB in base64. With a small file the client could have handed everything to
  // the socket buffers before the connection went, and no write would meet the closed peer.
  testsupport::WriteFile(gros, std::string(6 * 1024 * 1024, '\x5A'));
  for (const bool tls : {false, true}) {
    std::vector<std::string> args = {"--drop-data"};
    if (tls) args.insert(args.end(), {"--tls", dossier_.File("cert.pem"), dossier_.File("cle.pem")});
    auto peer = Serveur(args);
    ASSERT_TRUE(peer);
    // The second attempt shows that this process can still send after the first broken connection.
    for (int essai = 0; essai < 2; ++essai) {
      CSxSMTPWrapper client(Adresse(*peer));
      client.SetCaFile(dossier_.File("cert.pem"));
      client.SetSender("moi@ici.fr");
      client.SetRecipients({"a@la.fr"});
      CPieceJointe piece;
      piece.m_chemin = gros;
      client.AddAttachment(piece);
      EXPECT_FALSE(client.Send("Essai", "texte")) << (tls ? "STARTTLS" : "plain");
    }
    const std::string sortie = SortieApres(*peer, "DROPPED");
    EXPECT_NE(sortie.find("DROPPED"), std::string::npos) << sortie;
    EXPECT_EQ(tls, sortie.find("CMD STARTTLS") != std::string::npos);
  }
  sigaction(SIGPIPE, &avant, nullptr);
}

// --- a scripted raw peer ----------------------------------------------------

// Accepts one connection, sends the greeting, then answers each command line (and the data
// as a whole) with the pieces the script gives, a short pause between pieces.
class PairBrut {
 public:
  using Script = std::function<std::vector<std::string>(const std::string& commande)>;
  // sin_port stays 0, so the system picks a free port, and getsockname reads it back. The socket
  // already listens when the constructor returns, so a client may connect at once, even before the
  // thread reaches accept.
  PairBrut(std::vector<std::string> accueil, Script script) {
    ecoute_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(ecoute_, 1);
    socklen_t taille = sizeof a;
    getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &taille);
    port_ = ntohs(a.sin_port);
    // The thread starts last, when the socket is ready. It captures copies of the greeting and the
    // script, because the constructor's parameters are gone by the time it uses them.
    fil_ = std::thread([this, accueil, script] { Servir(accueil, script); });
  }
  // The order matters: the flag makes Attendre give up, join waits for the thread, and only then
  // is the socket closed, since the thread may be polling it until that moment. A pair can thus be
  // destroyed even if no client ever connected.
  ~PairBrut() {
    arret_ = true;
    fil_.join();
    close(ecoute_);
  }
  std::string Adresse() const { return "127.0.0.1:" + std::to_string(port_); }
  // Returns a copy taken under the lock, because the thread may still be appending to recu_.
  std::string Recu() {
    std::lock_guard<std::mutex> verrou(mutex_);
    return recu_;
  }

 private:
  // Waits in slices of 50 ms so that arret_ is seen soon after it is set. A closed connection also
  // makes poll return above 0; the caller finds that out from recv.
  bool Attendre(int fd) {
    while (!arret_) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }
  // The pause keeps the pieces from reaching the client as one block, which would defeat the tests
  // on split replies. MSG_NOSIGNAL matters because the client may have left already: the send then
  // fails with an error instead of raising SIGPIPE in the test program.
  void Envoyer(int fd, const std::vector<std::string>& morceaux) {
    for (size_t i = 0; i < morceaux.size(); ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(60));
      send(fd, morceaux[i].data(), morceaux[i].size(), MSG_NOSIGNAL);
    }
  }
  void Servir(std::vector<std::string> accueil, Script script) {
    if (!Attendre(ecoute_)) return;
    const int fd = accept(ecoute_, nullptr, nullptr);
    Envoyer(fd, accueil);
    std::string tampon;
    bool donnees = false;
    while (Attendre(fd)) {
      char buf[4096];
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      tampon.append(buf, static_cast<size_t>(n));
      {
        // The bytes are recorded before any answer goes out, so once the client has a reply, the
        // command it answers is in Recu().
        std::lock_guard<std::mutex> verrou(mutex_);
        recu_.append(buf, static_cast<size_t>(n));
      }
      // One recv can bring several commands or only part of one. The loop answers each complete
      // one and leaves the rest in tampon for the next read.
      for (;;) {
        // After DATA the mail is awaited as a whole, up to a line with a lone dot. That mark is 5
        // bytes long and a command's line end is 2, hence the two lengths in the erase below.
        const size_t fin = donnees ? tampon.find("\r\n.\r\n") : tampon.find("\r\n");
        if (fin == std::string::npos) break;
        const std::string commande = donnees ? "<data>" : tampon.substr(0, fin);
        tampon.erase(0, fin + (donnees ? 5 : 2));
        // Set from the command alone, whatever the script answers. After a refused DATA the peer
        // therefore waits for the end of a mail, until the client closes the connection.
        donnees = commande == "DATA";
        Envoyer(fd, script(commande));
      }
    }
    close(fd);
  }

  int ecoute_ = -1;
  int port_ = 0;
  std::atomic<bool> arret_{false};
  std::mutex mutex_;
  std::string recu_;
  std::thread fil_;
};

// The answers of a server that accepts everything, "<data>" included, which falls to the last
// line. The EHLO reply is cut inside a line and inside a word, and it does not offer STARTTLS, so
// the dialogue stays plain and can be read in Recu().
std::vector<std::string> Ordinaire(const std::string& commande) {
  if (commande.rfind("EHLO", 0) == 0) return {"250-salut\r\n250-", "SIZE 100\r\n250 8BI", "TMIME\r\n"};
  if (commande == "DATA") return {"354 vas-y\r\n"};
  if (commande == "QUIT") return {"221 au revoir\r\n"};
  return {"250 ok\r\n"};
}

TEST(SxSMTPWrapperRaw, RepliesInPiecesAreReadWhole) {
  // A hyphen after the code announces another line, a blank marks the last one. The client must
  // wait for "220 " and the end of that line, though the second piece already ends with the code
  // and its blank.
  PairBrut pair({"220-bien", "venue\r\n220 ", "pr\xEAt\r\n"}, Ordinaire);
  CSxSMTPWrapper client(pair.Adresse());
  client.SetSender("moi@ici.fr");
  client.SetRecipients({"a@la.fr"});
  EXPECT_TRUE(client.Send("Essai", "texte"));
  const std::string recu = pair.Recu();
  // rfind with position 0 looks only at the very start, so this checks the commands, their order
  // and that nothing comes between them. A reply taken as finished too early would let the next
  // command be answered by the wrong line.
  EXPECT_EQ(recu.rfind("EHLO CSxSMTPWrapper\r\nMAIL FROM: <moi@ici.fr>\r\nRCPT TO: <a@la.fr>\r\nDATA\r\nFrom:", 0), 0u)
      << recu;
  EXPECT_NE(recu.find("\r\n.\r\nQUIT\r\n"), std::string::npos);
}

TEST(SxSMTPWrapperRaw, ARefusedStepStopsTheDialogue) {
  // jamaisEnvoye is what the client would send next if it ignored the refusal, so its absence
  // shows that the dialogue stopped at that step. After a refused mail not even QUIT is sent.
  const struct {
    const char* etape;
    const char* reponse;
    const char* jamaisEnvoye;
  } cas[] = {
      {"EHLO", "550 non\r\n", "MAIL"},
      {"MAIL", "553 non\r\n", "RCPT"},
      {"DATA", "451 plus tard\r\n", "From:"},
      {"<data>", "554 refus\xE9\r\n", "QUIT"},
  };
  for (const auto& c : cas) {
    // The script reads c by reference from the peer's thread. This is valid because the pair is
    // destroyed, and its thread joined, at the end of the same turn of the loop.
    PairBrut pair({"220 ok\r\n"}, [&](const std::string& commande) -> std::vector<std::string> {
      if (commande.rfind(c.etape, 0) == 0) return {c.reponse};
      return Ordinaire(commande);
    });
    CSxSMTPWrapper client(pair.Adresse());
    client.SetSender("moi@ici.fr");
    client.SetRecipients({"a@la.fr"});
    EXPECT_FALSE(client.Send("Essai", "texte")) << c.etape;
    EXPECT_EQ(pair.Recu().find(c.jamaisEnvoye), std::string::npos) << c.etape;
  }
}

TEST(SxSMTPWrapperRaw, ASilentServerOrARefusedPortGivesFalseInTime) {
  // Accepts the connection and then says nothing, not even a greeting. As connecting succeeds,
  // only a limit on waiting for the reply can end this send.
  PairBrut muet({}, [](const std::string&) { return std::vector<std::string>{}; });
  CSxSMTPWrapper client(muet.Adresse());
  client.SetDelais(2000, 300);
  client.SetSender("moi@ici.fr");
  client.SetRecipients({"a@la.fr"});
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_FALSE(client.Send("Essai", "texte"));
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5));

  CSxSMTPWrapper ferme("127.0.0.1:" + std::to_string(testsupport::ClosedPort()));
  ferme.SetSender("moi@ici.fr");
  ferme.SetRecipients({"a@la.fr"});
  EXPECT_FALSE(ferme.Send("Essai", "texte"));
}

}  // namespace

namespace {

// Complete lines move from recus to texte, and what follows the reply stays in recus for the next
// call. The reply ends at the first line without a hyphen after its code, and a bare LF is
// accepted as a line end. In "250-a\r\n250 fin sans retour" the first line is taken, the second
// stays, and the result is incomplete. A malformed line gives -1 and is removed as well, while the
// sound line after it stays.
TEST(SxSMTPWrapperReponse, OneReplyIsTakenFromTheBytesReceived) {
  const struct {
    const char* recus;
    int code;
    const char* texte;
    const char* reste;
  } cas[] = {
      {"250 ok\r\n", 250, "250 ok\r\n", ""},
      {"250-a\r\n250-STARTTLS\r\n250 b\r\n354 suite\r\n", 250, "250-a\r\n250-STARTTLS\r\n250 b\r\n", "354 suite\r\n"},
      {"220\n", 220, "220\n", ""},
      {"250-a\r\n250 fin sans retour", kReponseSMTPIncomplete, "250-a\r\n", "250 fin sans retour"},
      {"", kReponseSMTPIncomplete, "", ""},
      {"2x0 mal\r\n250 ok\r\n", -1, "2x0 mal\r\n", "250 ok\r\n"},
      {"25\n", -1, "25\n", ""},
      {"\r\n", -1, "\r\n", ""},
  };
  for (const auto& c : cas) {
    std::string recus = c.recus, texte;
    EXPECT_EQ(ExtraireReponseSMTP(recus, texte), c.code) << c.recus;
    EXPECT_EQ(texte, c.texte) << c.recus;
    EXPECT_EQ(recus, c.reste) << c.recus;
  }
}

TEST(SxSMTPWrapperReponse, AReplyIsReadAcrossPiecesAndNamesStartTls) {
  std::string recus = "250-serveur\r\n250-STAR", texte;
  EXPECT_EQ(ExtraireReponseSMTP(recus, texte), kReponseSMTPIncomplete);
  // The first call has moved "250-serveur" to texte and left "250-STAR" behind. The new bytes
  // complete that line, and texte, kept between the calls, ends up with the whole reply. Clearing
  // it after an incomplete result would lose the first lines. OffreStartTls wants the exact word,
  // so STARTTLSX does not count.
  recus += "TTLS\r\n250 SIZE 10\r\n";
  EXPECT_EQ(ExtraireReponseSMTP(recus, texte), 250);
  EXPECT_TRUE(OffreStartTls(texte));
  EXPECT_FALSE(OffreStartTls("250-STARTTLSX\r\n250 ok\r\n"));
  EXPECT_FALSE(OffreStartTls("250 ok\r\n"));
}

TEST(SxSMTPWrapperReponse, AReplyThatNeverEndsIsCutOff) {
  std::string texte;
  std::string recus;
  int code = kReponseSMTPIncomplete;
  // Each turn adds one continuation line of 10 bytes and never a last one. The bound at four times
  // the limit ends the loop, and fails the test, if the reply is not cut. The text may pass the
  // limit by the one line that crosses it, hence the 10 below.
  for (size_t envoye = 0; code == kReponseSMTPIncomplete && envoye < 4 * kTailleMaxReponseSMTP; envoye += 10) {
    recus += "250-ligne\n";
    code = ExtraireReponseSMTP(recus, texte);
  }
  EXPECT_EQ(code, -1);
  EXPECT_LE(texte.size(), kTailleMaxReponseSMTP + 10);

  // The same without any line end.
  std::string sansFin(kTailleMaxReponseSMTP + 1, 'x');
  texte.clear();
  EXPECT_EQ(ExtraireReponseSMTP(sansFin, texte), -1);
}

// A server whose greeting never ends: the client leaves once the reply is too long, long
// before its time limit, instead of keeping all it receives.
TEST(SxSMTPWrapperRaw, AServerThatNeverEndsItsReplyIsLeft) {
  const int ecoute = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(ecoute, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  listen(ecoute, 1);
  socklen_t taille = sizeof a;
  getsockname(ecoute, reinterpret_cast<sockaddr*>(&a), &taille);
  constexpr size_t kPlafond = 64u << 20;
  std::atomic<size_t> envoye{0};
  std::thread serveur([&] {
    pollfd p{ecoute, POLLIN, 0};
    // The limited wait lets the thread end if the client never connects; otherwise the join below
    // would block for good.
    if (poll(&p, 1, 5000) != 1) return;
    const int fd = accept(ecoute, nullptr, nullptr);
    std::string lignes;
    while (lignes.size() < 8192) lignes += "220-encore une ligne d'accueil\r\n";
    while (envoye < kPlafond) {
      // Once the client has closed the connection, the send fails and ends the loop. MSG_NOSIGNAL
      // turns this into an error rather than a SIGPIPE that would end the test program.
      const ssize_t n = send(fd, lignes.data(), lignes.size(), MSG_NOSIGNAL);
      if (n <= 0) break;
      envoye += static_cast<size_t>(n);
    }
    close(fd);
  });
  CSxSMTPWrapper client("127.0.0.1:" + std::to_string(ntohs(a.sin_port)));
  client.SetDelais(2000, 4000);
  client.SetSender("moi@ici.fr");
  client.SetRecipients({"a@la.fr"});
  EXPECT_FALSE(client.Send("Essai", "texte"));
  // The join comes first: the thread uses both ecoute and envoye, and the count is final only when
  // it has ended.
  serveur.join();
  close(ecoute);
  // envoye counts what the system accepted, including bytes still in the socket buffers that the
  // client never read. The bound of 16 MiB leaves room for them and still shows that the client
  // left long before the 64 MiB were sent.
  EXPECT_LT(envoye.load(), kPlafond / 4);
}

}  // namespace
