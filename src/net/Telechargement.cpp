/*
 * Downloads an http or https URL to a file and returns an empty string on success or a French
 * cp1252 sentence on failure. The body goes through a curl write callback into a temporary file
 * beside the target, while a progress callback polls the caller's stop flag; both share one
 * Transfert. Only after a 2xx status, a flush and a clean close is the temporary file renamed over
 * the target. Any earlier failure leaves an existing target as it was.
 */
#include "net/Telechargement.h"

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <curl/curl.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "app/AppTexts.h"
#include "net/ClientHttp.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"

namespace {

const char* const kAucuneUrl = "aucune URL ?!";
// The literal is split because a hex escape takes every hex digit after it: "\xE9e" would read as
// one oversized character.
const char* const kContact = "Impossible de contacter l'URL indiqu\xE9" "e";

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

struct Transfert {
  int fd = -1;
  bool writeFailed = false;
  const std::atomic<bool>* stop = nullptr;
};

size_t Ecrire(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfert*>(user);
  const size_t total = size * count;
  size_t done = 0;
  while (done < total) {
    // write may take fewer bytes than asked, so the loop resumes at the first unwritten one.
    const ssize_t n = write(t->fd, data + done, total - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      t->writeFailed = true;
      return 0;  // tells curl to stop
    }
    done += static_cast<size_t>(n);
  }
  return total;
}

// A non-zero result makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK.
int Progression(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* t = static_cast<Transfert*>(user);
  return (t->stop && t->stop->load()) ? 1 : 0;
}

// A new file beside the target, created exclusively, with the usual permissions.
int CreerTemporaire(const std::string& target, std::string* name) {
  std::random_device rd;
  for (int attempt = 0; attempt < 20; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp%08x", static_cast<unsigned>(rd()));
    *name = target + suffix;
    // O_EXCL refuses a name already in use; only that case draws another suffix, up to 20 times.
    const int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool EstHttp(const std::string& url) {
  const auto starts = [&](const char* prefix) {
    const std::string p = prefix;
    if (url.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

}  // namespace

std::string TelechargerFichier(const std::string& strUrl, const std::string& strFichier,
                               const std::atomic<bool>* stop) {
  if (strUrl.empty()) return kAucuneUrl;
  if (!EstHttp(strUrl)) return kContact;

  InitialiserCurl();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return kContact;

  const std::string target = rivax::FsPath(strFichier);
  std::string tmpName;
  Transfert t;
  t.stop = stop;
  t.fd = CreerTemporaire(target, &tmpName);
  if (t.fd < 0) return "Impossible de cr\xE9" "er le fichier " + strFichier;

  const std::string url = rivax::Cp1252ToUtf8(strUrl);
  const std::string agent = g_nomAppli.empty() ? std::string("Rivax") : g_nomAppli;
  char errbuf[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  COptionsHttp options;
  options.url = url.c_str();
  options.agent = agent.c_str();
  options.delaiConnexionS = 30;
  options.delaiLenteurS = 60;  // under 1 byte a second for a minute is a failure
  // A whole file (a base) takes longer than a page, but not for ever.
  options.delaiTotalS = 30 * 60;
  options.tamponErreur = errbuf;
  options.ecrire = &Ecrire;
  options.progression = &Progression;
  options.transfert = &t;
  PreparerHttp(c, options);
  // An HTTP error still ends as CURLE_OK, so its status can be reported below, as in "(erreur
  // 404)".
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 0L);

  const CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);

  std::string erreur;
  // Tested first, since curl also returns an error code when Ecrire stops it. A time-out counts as
  // no contact only while no status has arrived.
  if (t.writeFailed) {
    erreur = "Impossible d'\xE9" "crire le fichier " + strFichier;
  } else if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST ||
             rc == CURLE_COULDNT_RESOLVE_PROXY || rc == CURLE_UNSUPPORTED_PROTOCOL ||
             rc == CURLE_URL_MALFORMAT || (rc == CURLE_OPERATION_TIMEDOUT && status == 0)) {
    erreur = kContact;
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    erreur = "T\xE9l\xE9" "chargement interrompu";
  } else if (rc != CURLE_OK) {
    erreur = "T\xE9l\xE9" "chargement interrompu : " + rivax::Utf8ToCp1252(errbuf[0] ? errbuf : curl_easy_strerror(rc));
  } else if (status < 200 || status > 299) {
    erreur = std::string(kContact) + " (erreur " + std::to_string(status) + ")";
  }

  if (erreur.empty() && fsync(t.fd) != 0) erreur = "Impossible d'\xE9" "crire le fichier " + strFichier;
  // The descriptor is closed even after an error, and the first error is kept.
  if (close(t.fd) != 0 && erreur.empty()) erreur = "Impossible d'\xE9" "crire le fichier " + strFichier;
  if (erreur.empty()) {
    struct stat st {};
    // A replaced file passes on its permissions: the mask turns mode 0100640 into 0640.
    if (stat(target.c_str(), &st) == 0) chmod(tmpName.c_str(), st.st_mode & 07777);
    if (rename(tmpName.c_str(), target.c_str()) != 0) erreur = "Impossible d'\xE9" "crire le fichier " + strFichier;
  }
  if (!erreur.empty()) unlink(tmpName.c_str());
  return erreur;
}
