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

  // The file system's names (UTF-8): for the test's own file calls and a started program's
  // command line.
  const std::string& Path() const { return path_; }  // no trailing '/'
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // The same as the program names them (its own cp1252 text): for its functions and windows.
  std::string Programme() const;
  std::string ProgrammeFichier(const std::string& name) const;

 private:
  std::string path_;
};

// A file system's path (UTF-8) as the program names it (cp1252), and back.
std::string NomProgramme(const std::string& fsPath);
std::string NomSysteme(const std::string& cp1252Path);

// Whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// The lines of a file written with "\r\n" ends (the program's log), without their ends; a
// last line without its end is left out, as it may still be being written.
std::vector<std::string> ReadCrlfLines(const std::string& path);

}  // namespace testsupport
