#pragma once
// Protection of the passwords kept in the settings, in place of the system's per-user
// data protection: XChaCha20-Poly1305 under a random key that only this user can read
// (a file of mode 0600 in the settings root, never in the data folder).
//
// A protected value is marked so that a reader tells it from the plain or scrambled
// values of older settings files: "{rvx1}" followed by the nonce and the sealed text
// in unpadded URL-safe Base64. The value's name is bound to it as associated data, so
// a protected value copied under another name does not open.
#include <optional>
#include <string>
#include <string_view>

namespace rivax {

class SecretBox {
 public:
  // `keyFsPath`: native path of the key file; created (with its folder) at the first Protect.
  explicit SecretBox(std::string keyFsPath);

  // The key file of the current user: KeyStore::DefaultRoot() + "/secrets.key".
  static std::string DefaultKeyFile();

  static constexpr std::string_view kMarker = "{rvx1}";
  static bool IsProtected(std::string_view stored);

  // The protected form of `plain`; nullopt when no key can be read or made.
  std::optional<std::string> Protect(std::string_view plain, std::string_view name);
  // The plain text of a protected value; nullopt when it is not one of ours, was
  // damaged, belongs to another name or was sealed under another key.
  std::optional<std::string> Unprotect(std::string_view stored, std::string_view name);

 private:
  bool LoadKey(bool create);

  std::string keyPath_;
  std::string key_;  // 32 bytes once loaded
};

}  // namespace rivax
