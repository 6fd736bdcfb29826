// Damaged save files: each starts the game with what it holds that is valid and defaults for the
// rest, plays a game, and loses nothing that the next launch should read.
#include <string>
#include <vector>

#include "damaged_files.h"
#include "harness.h"
#include "state/save_file.h"

namespace vk {
namespace {

using G = GameState;
using test::Game;

// The settings that every case below leaves valid, so only the damage under test shows.
const std::string kPrefs = "[prefs]\ndenom=5\nmusic=2\ntheme=2\nspeedpick=3\nfirstlaunch=2\n";

struct Expected {
  FieldPtr field;
  std::int64_t value;  // as the field holds it: cents for money
};

struct Case {
  const char* name;
  std::string text;
  std::vector<Expected> fields;     // every other statistic starts at 0, every setting at 1
  std::vector<std::string> kept{};  // text that must still be in the file after the game wrote it
};

// Bytes with NULs in them: the literal's whole length but its terminator.
template <size_t N>
std::string bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}

std::string bigLine() { return std::string(10 * 1024 * 1024, 'x'); }

std::vector<Case> cases() {
  const std::vector<Expected> prefs{
      {&G::denom, 5}, {&G::music, 2}, {&G::theme, 2}, {&G::speedpick, 3}, {&G::firstlaunch, 3}};
  auto with = [&](std::vector<Expected> more) {
    more.insert(more.begin(), prefs.begin(), prefs.end());
    return more;
  };
  return {
      {"empty", "", {}},
      {"binary garbage with NUL bytes",
       bytes("\x00\xff\xfe[pre\x00\x01]\n\x7f=\x00\x00\n\x1b[2J\xc3\x28"),
       {}},
      {"garbage around valid lines",
       kPrefs + bytes("\x00\x01\x02\n[fakemoney]\ncredit=12.5\n\xff\xfe\x00junk\n") + "wins=4\n",
       with({{&G::credit, 1250}, {&G::wins, 4}})},
      // The game reads a file no further than its bound: what lies beyond it is not read.
      {"a 10 MB line, with a key beyond what the game reads",
       kPrefs + "[fakemoney]\ncredit=5\n" + bigLine() + "\nlosses=3\n", with({{&G::credit, 500}})},
      {"a 10 MB value of an unknown key (too long to keep)",
       kPrefs + "[fakemoney]\ncredit=7\nnote=" + bigLine() + "\n", with({{&G::credit, 700}})},
      {"NaN", kPrefs + "[fakemoney]\ncredit=nan\nwins=NaN\nlosses=2\n", with({{&G::losses, 2}})},
      {"infinity", kPrefs + "[fakemoney]\ncredit=inf\noverall=-infinity\nbestwin=+INF\nwins=1\n",
       with({{&G::wins, 1}})},
      {"1e308", kPrefs + "[fakemoney]\ncredit=1e308\nwins=1e308\nlosses=1\n",
       with({{&G::losses, 1}})},
      {"a value beyond a double", kPrefs + "[fakemoney]\ncredit=1e999\nlosses=1\n",
       with({{&G::losses, 1}})},
      {"negative counts are missing keys",
       kPrefs + "[fakemoney]\nwins=-3\nlosses=5\nzerohits=-1\n[stats]\nball10h4=-2\n",
       with({{&G::losses, 5}})},
      {"a negative balance starts at zero",
       kPrefs + "[fakemoney]\ncredit=-50\nbestwin=-2\noverall=-12.5\n[stats]\nball3=-7.25\n",
       with({{&G::overall, -1250}, {&G::ball3, -725}})},
      {"money with more than two decimals rounds to the cent",
       kPrefs + "[fakemoney]\ncredit=12.345678\noverall=-1.236\nbestwin=0.004\n",
       with({{&G::credit, 1235}, {&G::overall, -124}})},
      {"a repeated key: the last value wins",
       kPrefs + "[fakemoney]\ncredit=1\ncredit=2\nwins=1\nWINS=6\n",
       with({{&G::credit, 200}, {&G::wins, 6}})},
      {"a repeated section: the last value wins",
       kPrefs + "[fakemoney]\ncredit=1\nlosses=2\n[stats]\nball4=1\n[FakeMoney]\ncredit=3\n",
       with({{&G::credit, 300}, {&G::losses, 2}, {&G::ball4, 100}})},
      {"missing sections",
       "[stats]\nball10games=2\nball10h0=2\n",
       {{&G::ball10games, 2}, {&G::ball10h0, 2}}},
      {"a byte-order mark", "\xEF\xBB\xBF" + kPrefs + "[fakemoney]\ncredit=9.99\n",
       with({{&G::credit, 999}})},
      {"CRLF line ends",
       "[prefs]\r\ndenom=5\r\nmusic=2\r\ntheme=2\r\nspeedpick=3\r\n"
       "firstlaunch=2\r\n[fakemoney]\r\ncredit=42\r\n",
       with({{&G::credit, 4200}})},
      {"a key without '='", kPrefs + "[fakemoney]\ncredit 87.35\nwins=2\n", with({{&G::wins, 2}})},
      {"settings out of range become 1",
       "[prefs]\ndenom=7\nmusic=nan\ntheme=-2\nspeedpick=9\nfirstlaunch=2\n",
       {{&G::firstlaunch, 3}}},
      {"keys and sections the game does not know",
       "[prefs]\nvolume=7\n" + kPrefs.substr(8) + "[extra]\nname=\"Miss Velmora\"\n",
       prefs,
       {"volume=7", "[extra]", "name=Miss Velmora"}},
  };
}

bool isSetting(FieldPtr f) {
  return f == &G::denom || f == &G::music || f == &G::theme || f == &G::speedpick;
}

// Plays one game to its end, so the write points rewrite the file.
void playOneGame(Game& game) {
  game.tap("Go");
  game.tap("BetOne");
  for (int k = 1; k <= 3; ++k) game.tap("Normal" + std::to_string(k));
  game.tap("StartRoll");
  game.until([&] { return game.g().ispicking() == 0; });
}

TEST(BadSaveFile, EachStartsWithWhatIsValidAndDefaultsAndKeepsItThroughAGame) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Game game(c.text, true);
    for (const Field& f : saveKeys()) {
      std::int64_t want = isSetting(f.member) ? 1 : 0;
      for (const Expected& e : c.fields)
        if (e.field == f.member) want = e.value;
      EXPECT_EQ(game.g().*f.member, want) << f.name;
      // A setting the start-up replaced is in the file at once.
      if (isSetting(f.member) && want == 1) {
        EXPECT_EQ(game.saved("prefs", f.name), 1) << f.name;
      }
    }

    const std::int64_t games = game.g().wins + game.g().losses;
    playOneGame(game);
    EXPECT_EQ(game.g().wins + game.g().losses, games + 1);
    const std::string after = game.saveText();
    for (const std::string& text : c.kept)
      EXPECT_NE(after.find(text), std::string::npos) << text << " was dropped";

    // The next launch reads back exactly what this one held: nothing is lost, and what the
    // damaged file still says in keys not yet rewritten is read the same way again.
    Game next(after, true);
    for (const Field& f : saveKeys()) {
      std::int64_t want = game.g().*f.member;
      if (f.member == &G::firstlaunch && want > 0) ++want;
      EXPECT_EQ(next.g().*f.member, want) << f.name << " at the next launch";
    }
  }
}

}  // namespace

namespace test {

std::vector<std::pair<std::string, std::string>> damagedFileTexts() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Case& c : cases()) out.emplace_back(c.name, c.text);
  return out;
}

}  // namespace test
}  // namespace vk
