/*
 * Keeps named text values under key paths in memory, backed by one text file. The first access
 * loads and parses that file, once; later reads and changes touch only memory, and Save writes the
 * whole content back when something changed. Lookups go through case-folded paths and names, while
 * the spelling first given is kept for output. Keys form a flat set: creating "a\b" does not
 * create "a", and a value can be set only under a key that already exists.
 */
#include "platform/KeyStore.h"

#include "platform/FileIO.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DataFolder.h"

namespace rivax {
namespace {

constexpr std::string_view kHeader = "RIVAX-KEYSTORE 1";
// A mirror larger than this is not ours: it is set aside rather than read.
constexpr off_t kMaxFileSize = 64L * 1024 * 1024;

// Letter case folding of cp1252 text, as the registry compares names.
constexpr unsigned char FoldByte(unsigned char c) {
  // In cp1252 a capital and its small letter mostly lie 32 apart (0xC9 gives 0xE9); 0xD7 is the
  // multiplication sign and has no small form, and the switch below holds the pairs at other
  // distances.
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

// The same as a table: every lookup folds its key path and name byte by byte.
constexpr std::array<unsigned char, 256> kFold = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = FoldByte(static_cast<unsigned char>(c));
  return t;
}();

std::string Fold(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char matters where char is signed: byte 0xC9 would otherwise be a
  // negative index.
  for (char& c : out) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
  return out;
}

// The same into a buffer kept from one lookup to the next: the settings look up several
// hundred values at each read and write, and each would otherwise allocate.
const std::string& FoldInto(std::string& out, std::string_view text) {
  out.assign(text);
  for (char& c : out) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
  return out;
}

// Key paths are compared without their trailing backslashes ("a\b\" is "a\b").
std::string_view TrimPath(std::string_view path) {
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

// Keeps each record on one line and its fields apart: tabs and line feeds inside a text never
// appear raw, and doubling the backslash lets Unescape reverse it exactly.
void Escape(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
}

bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash with nothing after it, like an unknown escape, makes the whole text invalid;
    // `out` may then hold a partial result.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case '0': out += '\0'; break;
      default: return false;
    }
  }
  return true;
}

// `missing` separates a file that does not exist, a normal first start, from one that could not be
// read, which EnsureLoaded sets aside.
bool ReadWhole(const std::string& fsPath, std::string& bytes, bool& missing) {
  const ReadFileResult r = ReadFileBounded(fsPath, static_cast<size_t>(kMaxFileSize), bytes);
  missing = r == ReadFileResult::Missing;
  return r == ReadFileResult::Ok;
}

}  // namespace

KeyStore::KeyStore(std::string fsFilePath) : filePath_(std::move(fsFilePath)) {}

std::string KeyStore::DefaultRoot() {
  if (const char* r = std::getenv("RIVAX_CONFIG_HOME"); r && *r) return std::string(r);
  // A relative XDG_CONFIG_HOME is ignored and HOME is used instead. RIVAX_CONFIG_HOME comes first
  // and is taken as it stands, with no "Rivax" folder added.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && x[0] == '/') {
    return JoinPath(x, "Rivax");
  }
  const char* home = std::getenv("HOME");
  return JoinPath(home && *home ? home : "/tmp", ".config/Rivax");
}

std::string KeyStore::FileForFolder(std::string_view folderFsPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder(folderFsPath.empty() ? std::string_view(".") : folderFsPath);
  fs::path absolute = fs::absolute(folder, ec);
  if (ec) absolute = folder;
  // Resolves links and dots even where the last parts of the path do not exist yet, so different
  // spellings of one folder lead to the same file.
  fs::path normal = fs::weakly_canonical(absolute, ec);
  if (ec) normal = absolute.lexically_normal();
  std::string key = normal.string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();

  // FNV-1a, 64 bits: stable from one run and one build to the next.
  uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : key) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  // The folder's own name first, for whoever looks into the folder of mirrors.
  std::string name;
  for (char c : fs::path(key).filename().string()) {
    // The name is only a readable prefix, cut at 40 bytes; the hash of the full path tells apart
    // two folders that share it. "Mes Docs" becomes "Mes_Docs-", then 16 hex digits and ".keys".
    if (name.size() == 40) break;
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    name += plain ? c : '_';
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return JoinPath(JoinPath(DefaultRoot(), "mirrors"), (name.empty() ? "" : name + "-") + hex + ".keys");
}

void KeyStore::EnsureLoaded() {
  if (loaded_) return;
  // Set before reading, so a failed load is not tried again on each call.
  loaded_ = true;
  if (filePath_.empty()) return;
  std::string bytes;
  bool missing = false;
  if (ReadWhole(filePath_, bytes, missing) && Parse(bytes)) return;
  // Parse may have stored some keys before it met the damage; none of them are kept.
  keys_.clear();
  if (missing) return;
  // Unreadable or damaged: keep it for inspection and start again from nothing;
  // the next Save() rebuilds the mirror from the settings.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, ".illisible-%lld", static_cast<long long>(std::time(nullptr)));
  std::rename(filePath_.c_str(), (filePath_ + stamp).c_str());
  setAside_ = true;
  // Makes the next Save write a file even if no value changes in the meantime.
  dirty_ = true;
}

bool KeyStore::Parse(const std::string& bytes) {
  std::string_view rest(bytes);
  auto nextLine = [&rest](std::string_view& line) {
    if (rest.empty()) return false;
    const auto nl = rest.find('\n');
    if (nl == std::string_view::npos) return false;  // every line ends with a line feed
    line = rest.substr(0, nl);
    rest.remove_prefix(nl + 1);
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kHeader) return false;
  Key* current = nullptr;
  std::string a, b;
  while (nextLine(line)) {
    if (line.size() >= 2 && line[0] == 'K' && line[1] == '\t') {
      if (!Unescape(line.substr(2), a)) return false;
      // A path that appears twice, in whatever case, fills one key: the first spelling stays, and
      // for a repeated value name the last line wins.
      Key& key = keys_[Fold(TrimPath(a))];
      if (key.path.empty()) key.path = std::string(TrimPath(a));
      current = &key;
    } else if (line.size() >= 2 && line[0] == 'V' && line[1] == '\t' && current) {
      // The first tab after the marker ends the name, since Escape leaves no raw tab in it.
      const auto tab = line.find('\t', 2);
      if (tab == std::string_view::npos) return false;
      if (!Unescape(line.substr(2, tab - 2), a) || !Unescape(line.substr(tab + 1), b)) return false;
      current->values[Fold(a)] = Value{a, b};
    } else {
      return false;
    }
  }
  // Bytes left here are a last line without its line feed, as a truncated file has, and the whole
  // file is refused.
  return rest.empty();
}

// The folded forms are not written; Parse computes them again from the spellings.
std::string KeyStore::Serialize() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [folded, key] : keys_) {
    out += "K\t";
    Escape(out, key.path);
    out += '\n';
    for (const auto& [fname, value] : key.values) {
      out += "V\t";
      Escape(out, value.name);
      out += '\t';
      Escape(out, value.text);
      out += '\n';
    }
  }
  return out;
}

KeyStore::Key* KeyStore::Find(std::string_view path) {
  EnsureLoaded();
  if (unavailable_) return nullptr;
  const auto it = keys_.find(FoldInto(pathBuf_, TrimPath(path)));
  return it == keys_.end() ? nullptr : &it->second;
}

bool KeyStore::KeyExists(std::string_view path) { return Find(path) != nullptr; }

bool KeyStore::CreateKey(std::string_view path) {
  EnsureLoaded();
  if (unavailable_) return false;
  if (keys_.find(FoldInto(pathBuf_, TrimPath(path))) != keys_.end()) return true;
  // pathBuf_ still holds the folded path from the lookup above.
  keys_[pathBuf_].path = std::string(TrimPath(path));
  dirty_ = true;
  return true;
}

std::optional<std::string> KeyStore::GetValue(std::string_view path, std::string_view name) {
  const Key* key = Find(path);
  if (!key) return std::nullopt;
  const auto it = key->values.find(FoldInto(nameBuf_, name));
  if (it == key->values.end()) return std::nullopt;
  return it->second.text;
}

bool KeyStore::SetValue(std::string_view path, std::string_view name, std::string_view value) {
  Key* key = Find(path);
  if (!key) return false;
  // Inserts an empty value where the name is new, and otherwise returns the existing one, whose
  // original spelling stays.
  const auto [it, isNew] = key->values.try_emplace(FoldInto(nameBuf_, name));
  Value& v = it->second;
  if (isNew) v.name = std::string(name);
  // isNew is tested too because a new value set to "" equals its initial text, yet must still be
  // saved.
  if (isNew || v.text != value) {
    v.text = std::string(value);
    dirty_ = true;
  }
  return true;
}

// Succeeds when the value was already absent; false means that the key could not be found.
bool KeyStore::DeleteValue(std::string_view path, std::string_view name) {
  Key* key = Find(path);
  if (!key) return false;
  if (key->values.erase(FoldInto(nameBuf_, name)) > 0) dirty_ = true;
  return true;
}

std::vector<std::string> KeyStore::ValueNames(std::string_view path) {
  std::vector<std::string> names;
  if (const Key* key = Find(path)) {
    for (const auto& [folded, value] : key->values) names.push_back(value.name);
  }
  return names;
}

bool KeyStore::Save() {
  EnsureLoaded();
  // With no file path the store lives in memory only, and saving counts as done.
  if (filePath_.empty() || !dirty_) return true;
  const std::string folder = FolderOf(filePath_);
  EnsureFolder(folder);
  // On failure dirty_ stays set, so a later Save tries again.
  if (!ReplaceFileSafely(filePath_, Serialize(), 0600)) return false;
  dirty_ = false;
  return true;
}

}  // namespace rivax
