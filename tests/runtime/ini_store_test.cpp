// The INI store: what it accepts, what it writes, and that a failed write keeps the old file.
#include "runtime/ini_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "faulty_files.h"
#include "temp_dir.h"

namespace vk {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(IniStore, ReadsWhatPeopleAndOtherToolsWrite) {
  struct Case {
    const char* name;
    const char* text;
    double credit;
  } cases[] = {
      {"plain", "[fakemoney]\ncredit=87.35\n", 87.35},
      {"spaces", "  [ fakemoney ]  \n  credit   =   87.35  \n", 87.35},
      {"crlf", "[fakemoney]\r\ncredit=87.35\r\n", 87.35},
      {"bom", "\xEF\xBB\xBF[fakemoney]\ncredit=87.35\n", 87.35},
      {"comments", "; saved\n# by hand\n[fakemoney]\n; here\ncredit=87.35 ; dollars\n", 87.35},
      {"double quotes", "[fakemoney]\ncredit=\"87.35\"\n", 87.35},
      {"single quotes", "[fakemoney]\ncredit='87.35'\n", 87.35},
      {"blank lines", "\n\n[fakemoney]\n\n\ncredit=87.35\n\n", 87.35},
      {"other case", "[FakeMoney]\nCREDIT=87.35\n", 87.35},
      {"plus sign", "[fakemoney]\ncredit=+87.35\n", 87.35},
      {"exponent", "[fakemoney]\ncredit=8.735e1\n", 87.35},
      {"not a number", "[fakemoney]\ncredit=lots\n", 0},
      {"empty value", "[fakemoney]\ncredit=\n", 0},
      {"trailing junk", "[fakemoney]\ncredit=87.35abc\n", 0},
      {"repeated key: last wins", "[fakemoney]\ncredit=1\ncredit=2\n", 2},
      {"repeated section", "[fakemoney]\ncredit=1\n[prefs]\n[fakemoney]\ncredit=3\n", 3},
      {"no equals sign", "[fakemoney]\ncredit 87.35\n", -1},
      {"key before any section", "credit=5\n", -1},
      {"missing section", "[prefs]\ncredit=5\n", -1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir.file("s.ini"), c.text);
    IniStore store(dir.file("s.ini"));
    EXPECT_DOUBLE_EQ(store.read("fakemoney", "credit", -1), c.credit) << c.name;
  }
}

TEST(IniStore, WritesOneCanonicalFormAndKeepsOtherKeys) {
  TempDir dir;
  writeFile(dir.file("s.ini"), "; note\r\n[prefs]\r\ndenom = 5\r\nextra=7\r\n");
  IniStore store(dir.file("s.ini"));
  store.write("prefs", "music", 2);
  store.write("fakemoney", "credit", 8735 / 100.0);
  store.write("stats", "ball3", -2.5);
  store.write("prefs", "denom", 25);
  ASSERT_TRUE(store.close());
  EXPECT_EQ(readFile(dir.file("s.ini")),
            "[prefs]\ndenom=25\nextra=7\nmusic=2\n\n[fakemoney]\ncredit=87.35\n\n[stats]\n"
            "ball3=-2.5\n");
  // Nothing but the file itself stays in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniStore, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  for (int op = 0; op < test::FaultyFiles::kOps - 1; ++op) {  // a folder flush comes after
    SCOPED_TRACE(test::FaultyFiles::kNames[static_cast<size_t>(op)]);
    TempDir dir;
    writeFile(dir.file("s.ini"), "[prefs]\ndenom=5\n");
    test::FaultyFiles files;
    files.failAt(static_cast<test::FaultyFiles::Op>(op), 1);
    IniStore store(dir.file("s.ini"), files);
    store.write("prefs", "denom", 10);
    EXPECT_FALSE(store.close());
    EXPECT_EQ(store.replaced(), Replaced::No);
    EXPECT_EQ(readFile(dir.file("s.ini")), "[prefs]\ndenom=5\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

TEST(IniStore, AFolderThatIsGoneFailsTheWriteWithoutAnyFile) {
  TempDir dir;
  std::string path = dir.file("gone/s.ini");
  IniStore store(path);
  store.write("prefs", "denom", 10);
  EXPECT_FALSE(store.close());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace vk
