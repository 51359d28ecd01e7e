#pragma once
// Names and folders decided at start-up: the program's name and title, taken from
// the executable's name, and the data folder, taken from the command line.
#include <string>
#include <string_view>
#include <vector>

namespace rivax {

struct ProgramNames {
  std::string nomAppli;  // executable name less its extension, as spelled
  std::string titre;     // "Rivax v3.4", or "<name> v3.4" for a renamed program
};

ProgramNames ComputeProgramNames(std::string_view programPath, std::string_view version);

// Removes blanks and tabs (only those) at both ends.
std::string TrimBlanksAndTabs(std::string_view text);

struct FolderEnvironment {
  std::string xdgDataHome;  // $XDG_DATA_HOME, may be empty
  std::string home;         // $HOME
  std::string cwd;          // current folder, absolute
};

FolderEnvironment CurrentFolderEnvironment();

// The data folder: the single argument (trimmed) when exactly one is given, else
// "$XDG_DATA_HOME/Rivax/" (or "~/.local/share/Rivax/"). The result is absolute;
// a relative or empty argument is taken from the current folder.
std::string ResolveDataFolder(const std::vector<std::string>& args, const FolderEnvironment& env);

// Makes the folder and its missing parents (mode 0700 for new ones). True when it exists afterwards.
bool EnsureFolder(const std::string& path);

// Joins a folder and a file name with exactly one '/' between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace rivax

namespace rivax {
// Paths live in the program as cp1252 text like every other text; the file system wants UTF-8.
std::string FsPath(std::string_view cp1252Path);
}  // namespace rivax
