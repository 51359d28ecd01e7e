#pragma once
// Downloading one address into one file, over http or https only.
#include <atomic>
#include <string>

// Downloads strUrl into strFichier (a full path, cp1252). Returns an empty text on
// success, else a French text for the user. The body goes to a new file beside the
// target that replaces it only once the whole body arrived with a 2xx answer, so a failed
// download leaves an existing file as it was. `stop`, when given and set, cancels.
std::string TelechargerFichier(const std::string& strUrl, const std::string& strFichier,
                               const std::atomic<bool>* stop = nullptr);
