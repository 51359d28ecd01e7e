#pragma once
// The settings mirror: a tree of keys holding named text values, like the per-user
// registry the settings were once mirrored to. Key paths and value names compare
// without regard to letter case and keep the spelling they were created with.
//
// A store with a file loads it once, at the first access, and writes it back only
// when Save() is called (once per settings write), never once per value. A store
// without a file lives in memory only (tests).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace rivax {

class KeyStore {
 public:
  KeyStore() = default;                           // in memory only
  explicit KeyStore(std::string fsFilePath);      // file-backed; native (UTF-8) path

  // Folder of the per-user settings files: $RIVAX_CONFIG_HOME, else
  // $XDG_CONFIG_HOME/Rivax, else ~/.config/Rivax. Native path, no trailing '/'.
  static std::string DefaultRoot();
  // The mirror file of one data folder: DefaultRoot()/mirrors/<last part>-<hash>.keys,
  // the hash taken over the folder's absolute path with ".", ".." and links resolved,
  // so that each data folder has its own mirror however it is spelled. Native paths.
  static std::string FileForFolder(std::string_view folderFsPath);

  bool KeyExists(std::string_view path);
  // Opens the key, creating it when missing. False only when the store is unavailable.
  bool CreateKey(std::string_view path);
  // The value, whole; nullopt when the key or the value is missing.
  std::optional<std::string> GetValue(std::string_view path, std::string_view name);
  // False when the key does not exist (it is not created here) or the store is unavailable.
  bool SetValue(std::string_view path, std::string_view name, std::string_view value);
  // False when the key cannot be opened; a missing value is no error.
  bool DeleteValue(std::string_view path, std::string_view name);
  // Names of the values of a key, in name order (for checks and tests).
  std::vector<std::string> ValueNames(std::string_view path);

  // Writes the file when something changed since it was loaded or last saved.
  // True when the file holds the tree afterwards (or there is no file).
  bool Save();

  // Test hook: every key then fails to open, like a registry that refuses access.
  void SetUnavailable(bool unavailable) { unavailable_ = unavailable; }
  // True when the file could not be parsed at loading and was moved aside.
  bool WasSetAside() const { return setAside_; }
  const std::string& FilePath() const { return filePath_; }

 private:
  struct Value {
    std::string name;  // as first spelled
    std::string text;
  };
  struct Key {
    std::string path;  // as first spelled
    std::map<std::string, Value> values;  // by folded name
  };

  void EnsureLoaded();
  bool Parse(const std::string& bytes);
  std::string Serialize() const;
  Key* Find(std::string_view path);

  std::string filePath_;
  std::map<std::string, Key> keys_;  // by folded path
  bool loaded_ = false;
  bool dirty_ = false;
  bool unavailable_ = false;
  bool setAside_ = false;
  std::string pathBuf_, nameBuf_;  // folded names of the last lookup (their room is reused)
};

}  // namespace rivax
