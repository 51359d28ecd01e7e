/*
 * Seals short texts with XChaCha20-Poly1305 under a key kept in a file, and opens them again.
 * Protect and Unprotect both get the key through LoadKey, which keeps it in memory after the first
 * success; only Protect lets it create the file. The sealed bytes are nonce, ciphertext and tag in
 * that order. The name is authenticated but not stored, so both calls must be given the same one.
 */
#include "platform/SecretBox.h"

#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/FileIO.h"
#include "platform/KeyStore.h"

namespace rivax {
namespace {

constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// Sizes add up as nonce 24 + text + tag 16: an 8-byte password seals to 48 bytes, 64 Base64
// characters, and 70 with the marker.
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr int kB64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
// Passwords are short; a longer "protected" value is not ours.
constexpr size_t kMaxStored = 64 * 1024;

// Loops because read may deliver less than asked; a file that ends early is a failure.
bool ReadExactly(int fd, char* buf, size_t n) {
  size_t done = 0;
  while (done < n) {
    const ssize_t r = read(fd, buf + done, n - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<size_t>(r);
  }
  char extra;
  return read(fd, &extra, 1) == 0;  // the file holds the key and nothing else
}

}  // namespace

SecretBox::SecretBox(std::string keyFsPath) : keyPath_(std::move(keyFsPath)) {
  // Without a working libsodium the path is emptied, which makes every LoadKey fail. A return of 1
  // only means it was initialised before.
  if (sodium_init() < 0) keyPath_.clear();
}

std::string SecretBox::DefaultKeyFile() { return JoinPath(KeyStore::DefaultRoot(), "secrets.key"); }

bool SecretBox::IsProtected(std::string_view stored) { return stored.starts_with(kMarker); }

bool SecretBox::LoadKey(bool create) {
  if (key_.size() == kKeyBytes) return true;
  if (keyPath_.empty()) return false;
  std::string buf(kKeyBytes, '\0');
  int fd = open(keyPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    const bool ok = ReadExactly(fd, buf.data(), buf.size());
    close(fd);
    if (!ok) return false;  // never replace a key that may still open stored values
    key_ = buf;
    return true;
  }
  // errno still comes from the open above. Only a missing file may lead to a new key; a denied or
  // otherwise failed open stops here, as a new key could not open the values already stored.
  if (!create || errno != ENOENT) return false;
  const auto slash = keyPath_.find_last_of('/');
  if (slash != std::string::npos && slash > 0) EnsureFolder(keyPath_.substr(0, slash));
  crypto_aead_xchacha20poly1305_ietf_keygen(reinterpret_cast<unsigned char*>(buf.data()));
  // `key_` is set only after the file is written, so nothing is sealed under a key that would be
  // lost at exit.
  if (!ReplaceFileSafely(keyPath_, buf, 0600)) return false;
  key_ = buf;
  return true;
}

std::optional<std::string> SecretBox::Protect(std::string_view plain, std::string_view name) {
  if (!LoadKey(true)) return std::nullopt;
  std::vector<unsigned char> sealed(kNonceBytes + plain.size() + kTagBytes);
  // A fresh random nonce for each call: one key must not use a nonce twice, and equal passwords
  // give different results.
  randombytes_buf(sealed.data(), kNonceBytes);
  unsigned long long sealedLen = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      sealed.data() + kNonceBytes, &sealedLen, reinterpret_cast<const unsigned char*>(plain.data()),
      plain.size(), reinterpret_cast<const unsigned char*>(name.data()), name.size(), nullptr,
      sealed.data(), reinterpret_cast<const unsigned char*>(key_.data()));
  const size_t total = kNonceBytes + static_cast<size_t>(sealedLen);
  std::string b64(sodium_base64_ENCODED_LEN(total, kB64), '\0');
  sodium_bin2base64(b64.data(), b64.size(), sealed.data(), total, kB64);
  // The encoded length includes the terminating zero, which is cut off here.
  b64.resize(b64.find('\0'));
  return std::string(kMarker) + b64;
}

std::optional<std::string> SecretBox::Unprotect(std::string_view stored, std::string_view name) {
  if (!IsProtected(stored) || stored.size() > kMaxStored) return std::nullopt;
  if (!LoadKey(false)) return std::nullopt;
  const std::string_view b64 = stored.substr(kMarker.size());
  if (b64.empty()) return std::nullopt;
  std::vector<unsigned char> sealed(b64.size());
  size_t len = 0;
  // With no end pointer given, libsodium rejects text that is not Base64 to its last character.
  // The length test also keeps the subtraction below from wrapping around.
  if (sodium_base642bin(sealed.data(), sealed.size(), b64.data(), b64.size(), nullptr, &len, nullptr,
                        kB64) != 0 ||
      len < kNonceBytes + kTagBytes) {
    return std::nullopt;
  }
  std::string plain(len - kNonceBytes - kTagBytes, '\0');
  unsigned long long plainLen = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          reinterpret_cast<unsigned char*>(plain.data()), &plainLen, nullptr, sealed.data() + kNonceBytes,
          len - kNonceBytes, reinterpret_cast<const unsigned char*>(name.data()), name.size(), sealed.data(),
          reinterpret_cast<const unsigned char*>(key_.data())) != 0) {
    return std::nullopt;
  }
  plain.resize(static_cast<size_t>(plainLen));
  return plain;
}

}  // namespace rivax
