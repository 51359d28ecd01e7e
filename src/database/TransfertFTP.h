#pragma once
// Transfer of one base file to or from the user's FTP account.
//
// Both functions block until the transfer ends and return an empty text on success, else a
// French failure text for the user (cp1252). The server may be "host" (port 21) or
// "host:port". Data connections are active and the transfer is binary. The account and the
// password travel as options of the connection, never inside the address.
//
// A transfer ends, whatever the server does, at the first of: its stop flag, a window of
// `LimitesFTP::fenetreMs` in which fewer bytes than the minimum speed allows moved (data and
// complete control replies alike, so a server that drips either cannot hold it), its total
// deadline, and for a download the size cap.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

struct LimitesFTP {
  int64_t vitesseMin = 1024;  // bytes a second, averaged over each window
  long fenetreMs = 30000;     // that window; also the connect and the reply time-outs
  long delaiTotalMs = 3600L * 1000;  // the whole transfer, login and closing included
  // A download larger is refused. A base of 100,000 contests takes about 45 MB: 1 GiB
  // holds more than twenty times that.
  int64_t tailleMax = int64_t{1} << 30;
  // Stops the transfer when it turns true; nullptr: the calling thread's flag (CArretDuFil).
  const std::atomic<bool>* arret = nullptr;
  // An upload that replaces the remote copy by deleting it first (a server that will not
  // rename over a file) no longer heeds the stop flag once the deletion is asked: it puts the
  // new copy in place before it ends. Called then, on the transfer's thread (may be empty).
  std::function<void()> sansRetour;

  // The defaults, each replaced by a positive number in the environment (for tests):
  // RIVAX_FTP_VITESSE_MIN, RIVAX_FTP_FENETRE_MS, RIVAX_FTP_DELAI_MS, RIVAX_FTP_TAILLE_MAX.
  static LimitesFTP Courantes();
};

// Stores the remote file `strDistant` as the local file `strLocal`. A file already at
// `strLocal` is replaced only when the whole remote file has arrived; the data arrives in a
// new file beside it ("<strLocal>.XXXXXX"), removed on every failure. The failure text names
// the local file `strLocalNomme` when one is given (the file the download is for, when
// `strLocal` is a temporary file the user never sees). A remote file refused as missing where
// its folder holds uploads of it left under their names (see EnvoyerFichierFTP) has the
// failure text name them.
std::string RecupererFichierFTP(const std::string& strDistant, const std::string& strLocal,
                                const std::string& strServeur, const std::string& strCompte,
                                const std::string& strMotDePasse);
std::string RecupererFichierFTP(const std::string& strDistant, const std::string& strLocal,
                                const std::string& strServeur, const std::string& strCompte,
                                const std::string& strMotDePasse, const LimitesFTP& limites,
                                const std::string& strLocalNomme = {});

// Stores the local file `strLocal` on the server as `strDistant`. The file goes first to a
// new name beside it ("<strDistant>.envoi-XXXXXX") and is renamed over `strDistant` once the
// server holds all of it, so a failed upload leaves the former remote copy as it was; the
// upload is then deleted, and named in the failure text when it could not be. A server that
// will not rename over an existing file (550 or 553 to RNTO) gets the former copy deleted and
// the rename asked again, whatever the stop flag says once the deletion is asked; when that
// fails, the complete upload stays under its own name, and the failure text says the server
// has no `strDistant` and gives that name. Stopped before the deletion, the failure text says
// the former copy stays.
//
// The failure text says what the server holds: a reply lost after the rename or the deletion
// was asked has the server looked at on a new connection (the new copy found in place is a
// success), and where it cannot be, the text says what may have happened. The reason given is
// that of the step that failed. A server short of room is told to need room for both copies
// for the time of the transfer, with the file's size, and the uploads left there are named.
// After a good export, the uploads of `strDistant` that earlier exports left under their names
// and that were last written before this one began are deleted (TransfertFTP.cpp says how).
std::string EnvoyerFichierFTP(const std::string& strLocal, const std::string& strDistant,
                              const std::string& strServeur, const std::string& strCompte,
                              const std::string& strMotDePasse);
std::string EnvoyerFichierFTP(const std::string& strLocal, const std::string& strDistant,
                              const std::string& strServeur, const std::string& strCompte,
                              const std::string& strMotDePasse, const LimitesFTP& limites);

namespace rivax {

// The address libcurl is given for a remote path: "ftp://" + server + "/" + the path with every
// byte outside [A-Za-z0-9-._~/] percent-encoded (cp1252 text is sent as UTF-8). A path that
// starts with "/" is taken from the server's root, any other from the account's folder.
// Empty when the server is not a plain "host", "host:port" or "[v6]:port" or the path holds a
// control character.
std::string AdresseFTP(const std::string& strServeur, const std::string& strDistant);

}  // namespace rivax
