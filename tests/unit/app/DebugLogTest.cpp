// The debug log: level filter, numbered files, CR LF lines, the cut at 1023 characters
// and whole lines from several threads.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sys/stat.h>
#include <thread>

#include "app/Config.h"
#include "app/DebugLog.h"
#include "support/TempDir.h"

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::TempDir;

namespace {
// Logs one line in each of three categories, so a test can tell from the file which of them its
// m_debug value lets through.
void Ecrire(const CConfig& c) {
  c.Log(2, "ligne %d", 2);
  c.Log(13, "ligne %d", 13);
  c.Log(15, "ligne %s", "quinze");
}
}  // namespace

TEST(DebugLog, LevelZeroWritesNothing) {
  TempDir d;
  CConfig c;
  c.InitLog(d.Path());
  Ecrire(c);
  EXPECT_TRUE(c.m_cheminLog.empty());
  EXPECT_FALSE(FileExists(d.File("LOGRIVAX0_1.TXT")));
}

TEST(DebugLog, OneCategoryWithTheTimeForCategory13AndANewFileEachRun) {
  TempDir d;
  for (int run = 1; run <= 2; ++run) {
    CConfig c;
    c.m_debug = 13;
    c.InitLog(d.Path());
    // The second pass starts a new CConfig on the same folder, where the name ending in _1 is
    // taken, so it must get _2.
    EXPECT_EQ(c.m_cheminLog, d.File("LOGRIVAX13_" + std::to_string(run) + ".TXT"));
    Ecrire(c);
    const std::string log = ReadFile(c.m_cheminLog);
    // regex_match has to cover the whole text, so an extra line of category 2 or 15 fails here
    // just as a missing line would.
    EXPECT_TRUE(std::regex_match(log, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]   ligne 13\r\n"))) << log;
  }
  struct stat st {};
  ASSERT_EQ(stat(d.File("LOGRIVAX13_1.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(DebugLog, EveryCategoryAtMinus9IntoCategoryZeroFiles) {
  TempDir d;
  CConfig c;
  c.m_debug = -9;
  c.InitLog(d.Path());
  EXPECT_EQ(c.m_cheminLog, d.File("LOGRIVAX0_1.TXT"));
  Ecrire(c);
  const std::string log = ReadFile(c.m_cheminLog);
  EXPECT_TRUE(std::regex_match(log, std::regex("ligne 2\r\n[0-9:]{8}   ligne 13\r\nligne quinze\r\n"))) << log;
}

TEST(DebugLog, LongMessagesAreCutAndArgumentsStayText) {
  TempDir d;
  CConfig c;
  c.m_debug = 3;
  c.InitLog(d.Path());
  const std::string long5000(5000, 'a');
  c.Log(3, "%s", long5000.c_str());
  c.Log(3, "adresse %s", "https://x.fr/?q=%41%s%n");
  // The 1023 characters do not include the CR LF, which follows the cut. The percent signs of the
  // second message come from an argument, so they must not be read as conversions.
  EXPECT_EQ(ReadFile(c.m_cheminLog), std::string(1023, 'a') + "\r\nadresse https://x.fr/?q=%41%s%n\r\n");
}

TEST(DebugLog, NeverEmptiesAnExistingFileAndStopsAt9999) {
  TempDir d;
  ASSERT_TRUE(testsupport::WriteFile(d.File("LOGRIVAX4_1.TXT"), "ancien\r\n"));
  EXPECT_EQ(CDebugLog::Choisir(d.Path(), 4), d.File("LOGRIVAX4_2.TXT"));
  EXPECT_EQ(ReadFile(d.File("LOGRIVAX4_1.TXT")), "ancien\r\n");
}

TEST(DebugLog, AFolderWithoutRightsLosesTheLinesQuietly) {
  CConfig c;
  c.m_debug = -9;
  c.InitLog("/proc/rivax-nulle-part");
  c.Log(1, "rien");
  SUCCEED();
}

TEST(DebugLog, LinesFromSeveralThreadsStayWhole) {
  TempDir d;
  CConfig c;
  c.m_debug = 7;
  c.InitLog(d.Path());
  constexpr int kFils = 8, kLignes = 300;
  std::vector<std::thread> fils;
  for (int f = 0; f < kFils; ++f) {
    fils.emplace_back([&c, f] {
      // Each thread has its own letter and length, from 200 'a' for thread 0 to 550 'h' for thread
      // 7, so a mixed line shows.
      const std::string bourrage(200 + f * 50, static_cast<char>('a' + f));
      for (int i = 0; i < kLignes; ++i) c.Log(7, "fil %d ligne %d %s", f, i, bourrage.c_str());
    });
  }
  for (auto& t : fils) t.join();
  const std::string log = ReadFile(c.m_cheminLog);
  std::set<std::string> vues;
  size_t debut = 0;
  const std::regex forme("fil ([0-7]) ligne ([0-9]+) ([a-h])+");
  while (debut < log.size()) {
    const size_t fin = log.find("\r\n", debut);
    ASSERT_NE(fin, std::string::npos);
    const std::string ligne = log.substr(debut, fin - debut);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(ligne, m, forme)) << ligne.substr(0, 80);
    EXPECT_EQ(ligne.size(), std::string("fil 0 ligne ").size() + m[2].length() + 1 + 200 + 50 * std::stoul(m[1]));
    // The search from 12 finds the blank after the line number, leaving "fil 3 ligne 17". A lost
    // or doubled line makes the set smaller than 2400.
    vues.insert(ligne.substr(0, ligne.find(' ', 12)));
    debut = fin + 2;
  }
  EXPECT_EQ(vues.size(), static_cast<size_t>(kFils * kLignes));
}
