/*
 * Gives a test its scratch folder, whose life is that of the TempDir object, along with whole-file
 * helpers and path conversions done by the rivax functions. Paths for file calls stay in UTF-8,
 * while the Programme variants pass through NomProgramme.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/Cp1252.h"
#include "platform/DataFolder.h"

namespace testsupport {

TempDir::TempDir() {
  // RIVAX_TEST_SCRATCH wins over TMPDIR, and /tmp serves when neither is set.
  const char* base = std::getenv("RIVAX_TEST_SCRATCH");
  if (!base) base = std::getenv("TMPDIR");
  std::string pattern = std::string(base ? base : "/tmp") + "/t.XXXXXX";
  // mkdtemp replaces the six X characters in the string's own buffer, so path_ can only be taken
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal without throwing, which would end the process
  // from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Programme() const { return NomProgramme(path_); }
std::string TempDir::ProgrammeFichier(const std::string& name) const { return NomProgramme(File(name)); }

std::string NomProgramme(const std::string& fsPath) { return rivax::Utf8ToCp1252(fsPath); }
std::string NomSysteme(const std::string& cp1252Path) { return rivax::FsPath(cp1252Path); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::string> ReadCrlfLines(const std::string& path) {
  std::vector<std::string> lines;
  const std::string text = ReadFile(path);
  size_t start = 0;
  // "a\r\n\r\nb" gives "a" and an empty line; "b" has no end yet and is dropped.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace testsupport
