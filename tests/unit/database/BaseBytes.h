#pragma once
// Hand assembly of base files for the tests, independent of the program's archive:
// each call appends one field in the file's little-endian layout.
#include <cstdint>
#include <string>
#include <string_view>

namespace basebytes {

class Octets {
 public:
  Octets& I32(int32_t v) {
    for (int k = 0; k < 4; ++k) s_ += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
    return *this;
  }
  Octets& T64(int64_t v) {
    for (int k = 0; k < 8; ++k) s_ += static_cast<char>((static_cast<uint64_t>(v) >> (8 * k)) & 0xFF);
    return *this;
  }
  // A time field of a file of that version.
  Octets& T(int version, int64_t v) { return version >= 24 ? T64(v) : I32(static_cast<int32_t>(v)); }
  // A string in the shortest form (texts of the fixtures stay below 65,534 bytes).
  Octets& S(std::string_view text) {
    if (text.size() < 255) {
      s_ += static_cast<char>(text.size());
    } else {
      s_ += '\xFF';
      s_ += static_cast<char>(text.size() & 0xFF);
      s_ += static_cast<char>(text.size() >> 8);
    }
    s_.append(text);
    return *this;
  }
  Octets& Raw(std::string_view bytes) {
    s_.append(bytes);
    return *this;
  }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

}  // namespace basebytes
