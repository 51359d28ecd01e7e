// The per-contest IP texts and the alarm texts must read the same before and after a save: a
// control character the file keeps inside a value (a lone CR), which the writer turns into a
// blank, ends an IP text on reading too, and blanks it leaves at the end of a cut alarm text go.
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"

namespace {

struct Cas {
  const char* quoi;
  std::string valeur;  // value of the entry as the file holds it
  std::string ip;      // text the entry gives
};

TEST(ConfigIPStable, ControlCharactersEndTheTextAsABlankDoes) {
  const Cas cas[] = {
      {"lone CR", "16;1234;10.0.0.1\rX", "10.0.0.1"},
      {"blank", "16;1234;10.0.0.1 X", "10.0.0.1"},
      {"nothing after", "16;1234;10.0.0.1", "10.0.0.1"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    testsupport::TempDir dir;
    const std::string ini = dir.File("Rivax.ini");
    ASSERT_TRUE(testsupport::WriteFile(ini, "[IP]\r\nNbConcours=1\r\n1=" + c.valeur + "\r\n"));

    CConfig premier;
    configtest::Preparer(premier, std::make_shared<rivax::KeyStore>(), dir.Path());
    premier.ReadIni(ini);
    ASSERT_EQ(premier.m_mapIP.size(), 1u);
    EXPECT_EQ(premier.m_mapIP.at(CCleConcours(16, 1234)), c.ip);

    // Written and read again, with an empty mirror so that only the file speaks.
    ASSERT_TRUE(premier.WriteIni(ini));
    const std::string ecrit = testsupport::ReadFile(ini);
    CConfig second;
    configtest::Preparer(second, std::make_shared<rivax::KeyStore>(), dir.Path());
    second.ReadIni(ini);
    EXPECT_EQ(second.m_mapIP, premier.m_mapIP);
    ASSERT_TRUE(second.WriteIni(ini));
    EXPECT_EQ(testsupport::ReadFile(ini), ecrit);
  }
}

TEST(ConfigIPStable, AnAlarmTextCutAtItsLengthReadsTheSameAfterASave) {
  const Cas cas[] = {
      {"lone CRs where the cut falls", "1230|1|0|appeler" + std::string(183, ' ') + std::string(12, '\r') + "X\rY", "appeler"},
      {"blanks where the cut falls", "1230|1|0|appeler" + std::string(195, ' ') + "X", "appeler"},
      {"short text with a lone CR inside", "1230|1|0|a\rb", "a\rb"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    testsupport::TempDir dir;
    const std::string ini = dir.File("Rivax.ini");
    ASSERT_TRUE(testsupport::WriteFile(ini, "[Alarmes]\r\nNbAlarmes=1\r\n1=" + c.valeur + "\r\n"));
    CConfig premier;
    configtest::Preparer(premier, std::make_shared<rivax::KeyStore>(), dir.Path());
    premier.ReadIni(ini);
    ASSERT_EQ(premier.m_alarmes.size(), 1u);
    EXPECT_EQ(premier.m_alarmes.begin()->second.m_texte, c.ip);

    ASSERT_TRUE(premier.WriteIni(ini));
    const std::string ecrit = testsupport::ReadFile(ini);
    CConfig second;
    configtest::Preparer(second, std::make_shared<rivax::KeyStore>(), dir.Path());
    second.ReadIni(ini);
    ASSERT_TRUE(second.WriteIni(ini));
    EXPECT_EQ(testsupport::ReadFile(ini), ecrit);
  }
}

}  // namespace
