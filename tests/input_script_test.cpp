// The --input script: valid lines parse to events, every malformed line is an error naming its
// line.
#include "runtime/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "harness.h"

namespace vk {
namespace {

using Kind = InputEvent::Kind;

TEST(InputScript, ValidLinesParse) {
  const char* text =
      "# a comment\n"
      "\n"
      "   \t\n"
      "1 press 480 262\n"
      "  # indented comment\n"
      "1 tap Go\n"
      "2 back\r\n"
      "2\tpress  -3.5   640.25 \n"
      "3 tap Go            # press the centre of the first live object named Go \xe2\x80\xa6\n"
      "4 back#a comment needs no blank before it\n"
      "10 quit\n"
      "11 key left\n"
      "11 key right # the arrow key";
  InputScript s = parseInputScript(text, "ok.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.events.size(), 9u);
  EXPECT_EQ(s.events[0], (InputEvent{Kind::Press, 1, 480, 262, "", 4}));
  EXPECT_EQ(s.events[1], (InputEvent{Kind::Tap, 1, 0, 0, "Go", 6}));
  EXPECT_EQ(s.events[2], (InputEvent{Kind::Back, 2, 0, 0, "", 7}));
  EXPECT_EQ(s.events[3], (InputEvent{Kind::Press, 2, -3.5, 640.25, "", 8}));
  EXPECT_EQ(s.events[4], (InputEvent{Kind::Tap, 3, 0, 0, "Go", 9}));
  EXPECT_EQ(s.events[5], (InputEvent{Kind::Back, 4, 0, 0, "", 10}));
  EXPECT_EQ(s.events[6], (InputEvent{Kind::Quit, 10, 0, 0, "", 11}));
  EXPECT_EQ(s.events[7], (InputEvent{Kind::Key, 11, 0, 0, "", 12, Key::Left}));
  EXPECT_EQ(s.events[8], (InputEvent{Kind::Key, 11, 0, 0, "", 13, Key::Right}));
  EXPECT_TRUE(parseInputScript("", "empty.txt").ok());
}

// Keys by SDL's names, in any case, and controller buttons as the keys they stand for.
TEST(InputScript, KeysAndControllerButtonsByTheirNames) {
  struct Case {
    const char* line;
    Key key;
  } cases[] = {
      {"key return", Key::Return},
      {"key Return", Key::Return},
      {"key keypad enter", Key::Return},
      {"key space", Key::Space},
      {"key up", Key::Up},
      {"key down", Key::Down},
      {"key left", Key::Left},
      {"key right", Key::Right},
      {"key b", Key::B},
      {"key M", Key::M},
      {"key q", Key::Q},
      {"key e", Key::E},
      {"key escape", Key::Back},
      {"key backspace", Key::Back},
      {"key f11", Key::Other},
      {"key left shift", Key::Other},
      {"key \xc3\xa4", Key::Other},
      {"key ;", Key::Other},
      {"pad a", Key::Return},
      {"pad b", Key::Back},
      {"pad x", Key::B},
      {"pad y", Key::M},
      {"pad start", Key::Space},
      {"pad back", Key::Back},
      {"pad leftshoulder", Key::E},
      {"pad rightshoulder", Key::Q},
      {"pad dpup", Key::Up},
      {"pad dpdown", Key::Down},
      {"pad dpleft", Key::Left},
      {"pad dpright", Key::Right},
      {"pad guide", Key::Other},
  };
  for (const Case& c : cases) {
    InputScript s = parseInputScript(std::string("7 ") + c.line + "  # comment", "keys.txt");
    ASSERT_TRUE(s.ok()) << c.line << ": " << s.error;
    ASSERT_EQ(s.events.size(), 1u) << c.line;
    EXPECT_EQ(s.events[0], (InputEvent{Kind::Key, 7, 0, 0, "", 1, c.key})) << c.line;
  }
}

TEST(InputScript, MalformedLinesNameFileAndLine) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"5 jump", "unknown verb"},
      {"5", "verb is missing"},
      {"5 press 1", "missing"},
      {"5 press", "missing"},
      {"5 press 1 2 3", "extra"},
      {"5 tap", "missing"},
      {"5 tap Go Play", "extra"},
      {"5 back now", "extra"},
      {"5 quit 1", "extra"},
      {"x press 1 2", "not a whole number"},
      {"5.5 back", "not a whole number"},
      {"0 back", "from 1"},
      {"-3 back", "from 1"},
      {"5 press a 2", "x coordinate"},
      {"5 press 1 2y", "y coordinate"},
      {"5 press nan 2", "x coordinate"},
      {"5 press 1 inf", "y coordinate"},
      {"3 back", "must not go down"},  // after "4 back"
      {"5 PRESS 1 2", "unknown verb"},
      {"5 key", "missing"},
      {"5 key retrun", "unknown key"},
      {"5 key left right", "unknown key"},
      {"5 key \xff", "unknown key"},
      {"5 pad", "missing"},
      {"5 pad z", "unknown controller button"},
      {"5 pad a b", "extra"},
      {"5 tap Go Play # a comment does not hide the extra field", "extra"},
      {"# back", nullptr},  // all comment: no error, see below
  };
  for (const Case& c : cases) {
    std::string text = "# header\n4 back\n" + std::string(c.line) + "\n9 back\n";
    InputScript s = parseInputScript(text, "bad.txt");
    if (c.says == nullptr) {
      EXPECT_TRUE(s.ok()) << s.error;
      continue;
    }
    EXPECT_FALSE(s.ok()) << c.line;
    EXPECT_TRUE(s.events.empty()) << c.line;
    EXPECT_EQ(s.error.rfind("bad.txt:3: ", 0), 0u) << c.line << " -> " << s.error;
    EXPECT_NE(s.error.find(c.says), std::string::npos) << c.line << " -> " << s.error;
  }
}

TEST(InputScript, TheQuotedLineIsEscapedAndCut) {
  struct Case {
    std::string line;
    const char* quoted;
  } cases[] = {
      {std::string("5 jump\x1b[2J\x00\x7f\xff\t\"x\"\r", 18),
       "\"5 jump\\x1b[2J\\x00\\x7f\\xff\\t\\\"x\\\"\""},
      {"5 " + std::string(5000, 'y'), nullptr},
  };
  for (const Case& c : cases) {
    InputScript s = parseInputScript(c.line + "\n", "bad.txt");
    ASSERT_FALSE(s.ok());
    SCOPED_TRACE(s.error);
    for (char ch : s.error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << int(ch);
    EXPECT_LT(s.error.size(), 200u);
    if (c.quoted) {
      EXPECT_NE(s.error.find(c.quoted), std::string::npos);
    } else {
      EXPECT_NE(s.error.find("5 yyy"), std::string::npos);
      EXPECT_NE(s.error.find("\"... (5002 bytes)"), std::string::npos);
    }
  }
}

TEST(InputScript, OnlyARegularFileOfASaneSizeIsRead) {
  test::TempDir dir;
  const std::string fifo = dir.file("fifo"), big = dir.file("big.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  test::writeFile(big, "1 back\n");
  std::filesystem::resize_file(big, kMaxInputScriptBytes + 1);  // sparse: no disk space used
  struct Case {
    std::string path;
    const char* says;
  } cases[] = {
      {"/nonexistent/script.txt", "No such file"},
      {dir.path().string(), "is a folder"},
      {fifo, "not a regular file"},  // and it does not wait for a writer
      {"/dev/zero", "not a regular file"},
      {big, "larger than 64 MiB"},
  };
  for (const Case& c : cases) {
    if (c.path == "/dev/zero" && !std::filesystem::exists(c.path)) continue;
    InputScript s = loadInputScript(c.path);
    EXPECT_FALSE(s.ok()) << c.path;
    EXPECT_EQ(s.error.rfind(c.path + ": ", 0), 0u) << s.error;
    EXPECT_NE(s.error.find(c.says), std::string::npos) << s.error;
  }
  std::filesystem::resize_file(big, kMaxInputScriptBytes);
  EXPECT_NE(loadInputScript(big).error.find("big.txt:2: "), std::string::npos)
      << "at the bound the file is read, and its NUL bytes are a malformed line";
}

TEST(InputScript, PlayerTapsPressesAndQuits) {
  test::Game game;
  InputScript s = parseInputScript("2 tap Go\n3 back\n5 quit\n", "play.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  ScriptPlayer player(s.events, "play.txt");
  std::uint64_t f = 0;
  ScriptPlayer::Result r = ScriptPlayer::Result::Go;
  while (r == ScriptPlayer::Result::Go) {
    r = player.apply(*game.world, ++f);
    ASSERT_NE(r, ScriptPlayer::Result::Error) << player.error();
    game.world->frame();
    if (f == 2) {
      EXPECT_EQ(std::string(game.world->screenName()), "ClassicRoom");
    }
  }
  EXPECT_EQ(r, ScriptPlayer::Result::Quit);
  EXPECT_EQ(f, 5u);
  EXPECT_TRUE(player.done());
}

TEST(InputScript, TapWithoutLiveObjectNamesTheLine) {
  test::Game game;
  InputScript s = parseInputScript("1 back\n\n3 tap StartRoll\n", "tap.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  ScriptPlayer player(s.events, "tap.txt");
  EXPECT_EQ(player.apply(*game.world, 1), ScriptPlayer::Result::Go);
  EXPECT_EQ(player.apply(*game.world, 2), ScriptPlayer::Result::Go);
  EXPECT_EQ(player.apply(*game.world, 3), ScriptPlayer::Result::Error);
  EXPECT_EQ(player.error().rfind("tap.txt:3: ", 0), 0u) << player.error();
  EXPECT_NE(player.error().find("StartRoll"), std::string::npos);
}

}  // namespace
}  // namespace vk
