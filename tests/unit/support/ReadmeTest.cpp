// The README tells a newcomer what the program does not do: every command it names by its
// text is one of the program's own, every script and program it names is there, and the
// two set-up commands stay at its top.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/Chemins.h"
#include "support/TempDir.h"

using namespace testsupport;

namespace {

std::string Sources() {
  std::string tout;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(RIVAX_SOURCE_DIR) + "/src"))
    if (e.is_regular_file()) tout += ReadFile(e.path().string());
  return tout;
}

std::vector<std::string> Captures(const std::string& texte, const std::regex& re) {
  std::vector<std::string> r;
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), re); it != std::sregex_iterator(); ++it)
    r.push_back((*it)[1].str());
  return r;
}

}  // namespace

TEST(Readme, TheSetUpCommandsComeFirst) {
  const std::string readme = ReadFile(std::string(RIVAX_SOURCE_DIR) + "/README.md");
  const size_t run = readme.find("\n    ./run [DATA_FOLDER]");
  const size_t test = readme.find("\n    ./test ");
  ASSERT_NE(run, std::string::npos);
  ASSERT_NE(test, std::string::npos);
  EXPECT_LT(run, readme.find("\n## "));
  EXPECT_LT(test, readme.find("\n## "));
}

TEST(Readme, WhatItNamesExists) {
  const std::string readme = ReadFile(std::string(RIVAX_SOURCE_DIR) + "/README.md");
  const size_t debut = readme.find("## What it does not do");
  ASSERT_NE(debut, std::string::npos);
  const std::string section = readme.substr(debut, readme.find("\n## ", debut + 1) - debut);

  // Menu commands and window texts, quoted as the program shows them (ASCII ones: the
  // sources write the others as cp1252 escapes).
  const std::string sources = Sources();
  const std::vector<std::string> textes = Captures(section, std::regex("\"([^\"]+)\""));
  for (const std::string& t : textes) {
    if (std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) continue;
    EXPECT_NE(sources.find("\"" + t + "\""), std::string::npos) << t;
  }
  // The project's scripts, folders and classes it names exist.
  for (const std::string& chemin : Captures(readme, std::regex("`((scripts|tests|bench)/[A-Za-z0-9_./-]+)`"))) {
    const std::string p = std::string(RIVAX_SOURCE_DIR) + "/" + chemin;
    EXPECT_TRUE(std::filesystem::exists(p) || std::filesystem::exists(p + ".cpp")) << chemin;
  }
  // The players the alarm tries are the ones the sound code looks for.
  for (const char* lecteur : {"paplay", "pw-play", "aplay"}) {
    EXPECT_NE(section.find(std::string("`") + lecteur + "`"), std::string::npos) << lecteur;
    EXPECT_NE(sources.find(std::string("\"") + lecteur + "\""), std::string::npos) << lecteur;
  }
}
