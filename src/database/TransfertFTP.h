#pragma once
// Transfer of one base file to or from the user's FTP account.
//
// Both functions block until the transfer ends and return an empty text on success, else a
// French failure text for the user (cp1252). The server may be "host" (port 21) or
// "host:port". Data connections are active and the transfer is binary. The account and the
// password travel as options of the connection, never inside the address.
#include <string>

// Stores the remote file `strDistant` as the local file `strLocal`. A file already at
// `strLocal` is replaced only when the whole remote file has arrived.
std::string RecupererFichierFTP(const std::string& strDistant, const std::string& strLocal,
                                const std::string& strServeur, const std::string& strCompte,
                                const std::string& strMotDePasse);

// Stores the local file `strLocal` on the server as `strDistant`.
std::string EnvoyerFichierFTP(const std::string& strLocal, const std::string& strDistant,
                              const std::string& strServeur, const std::string& strCompte,
                              const std::string& strMotDePasse);

namespace rivax {

// The address libcurl is given for a remote path: "ftp://" + server + "/" + the path with every
// byte outside [A-Za-z0-9-._~/] percent-encoded (cp1252 text is sent as UTF-8). A path that
// starts with "/" is taken from the server's root, any other from the account's folder.
// Empty when the server is not a plain "host", "host:port" or "[v6]:port" or the path holds a
// control character.
std::string AdresseFTP(const std::string& strServeur, const std::string& strDistant);

}  // namespace rivax
