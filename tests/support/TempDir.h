#pragma once
// A fresh folder for one test, removed with everything in it at the end.
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }  // no trailing '/'
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// The lines of a file written with "\r\n" ends (the program's log), without their ends; a
// last line without its end is left out, as it may still be being written.
std::vector<std::string> ReadCrlfLines(const std::string& path);

}  // namespace testsupport
