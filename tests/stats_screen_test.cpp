// Statistics screen: every row's value and zero form, the first-visit grant, the welcome box.
#include <string>
#include <vector>

#include "harness.h"
#include "screens/dialogs.h"

namespace vk {
namespace {

using test::Game;

constexpr double kLeftLabel = 40, kLeftValue = 220, kRightValue = 708, kRightLabel = 920;
constexpr double kRowY[12] = {160, 185, 210, 235, 300, 325, 350, 375, 400, 425, 450, 475};

// A game whose save file holds `stats` besides valid settings, on the statistics screen.
struct StatsVisit {
  explicit StatsVisit(const std::string& stats, int storedFirstlaunch = 2)
      : game("[prefs]\ndenom=1\nmusic=1\ntheme=1\nspeedpick=1\nfirstlaunch=" +
                 std::to_string(storedFirstlaunch) + "\n" + stats,
             true) {
    game.tap("Play");
    game.frames(1);
  }
  std::string at(double x, double y) const {
    const DrawnText* t = game.platform->textAt(x, y);
    return t ? t->text : "<nothing>";
  }
  Game game;
};

TEST(StatsScreen, AFreshSaveShowsZeroFormsAndTheGrantedBalance) {
  struct Row {
    const char *leftLabel, *leftValue, *rightLabel, *rightValue;
  } rows[12] = {
      {"WIN/LOSS:", "$0", ":BONUS WINNINGS", "$0"},
      {"WIN PERCENT:", "0%", ":BONUS PERCENT", "0%"},
      {"BEST JACKPOT:", "$0", ":AVG BONUS WINS", "0%"},
      {"ZERO HITS:", "0%", ":GOOSEEGGS", "0%"},
      {"3 SPOT W/L: ", "$0", ":MARK 10 NO WIN", "0%"},
      {"4 SPOT W/L: ", "$0", ":MARK 10 HIT 4", "0%"},
      {"5 SPOT W/L: ", "$0", ":MARK 10 HIT 5", "0%"},
      {"6 SPOT W/L: ", "$0", ":MARK 10 HIT 6", "0%"},
      {"7 SPOT W/L: ", "$0", ":MARK 10 HIT 7", "0%"},
      {"8 SPOT W/L: ", "$0", ":MARK 10 HIT 8", "0%"},
      {"9 SPOT W/L: ", "$0", ":MARK 10 HIT 9", "0%"},
      {"10 SPOT W/L: ", "$0", ":MARK 10 HIT 10", "0%"},
  };
  Game game;
  game.tap("Play");
  game.frames(1);
  const HeadlessPlatform& p = *game.platform;
  for (int i = 0; i < 12; ++i) {
    const double y = kRowY[i];
    const struct {
      double x;
      const char* text;
      Align align;
    } cells[] = {{kLeftLabel, rows[i].leftLabel, Align::Left},
                 {kLeftValue, rows[i].leftValue, Align::Left},
                 {kRightValue, rows[i].rightValue, Align::Right},
                 {kRightLabel, rows[i].rightLabel, Align::Right}};
    for (const auto& c : cells) {
      const DrawnText* t = p.textAt(c.x, y);
      ASSERT_NE(t, nullptr) << "nothing at " << c.x << "," << y;
      EXPECT_EQ(t->text, c.text) << "at " << c.x << "," << y;
      EXPECT_EQ(t->font, 0);
      EXPECT_EQ(t->align, c.align) << c.text;
    }
  }
  const struct {
    double y;
    const char* text;
    int font;
  } centre[] = {{120, "STATISTICS", 1},
                {180, "CURRENT CREDIT", 0},
                {200, "$100", 1},
                {370, "10 SPOT AVG BONUS", 0},
                {390, "$0.00", 1}};
  for (const auto& c : centre) {
    const DrawnText* t = p.textAt(480, c.y);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->text, c.text);
    EXPECT_EQ(t->font, c.font) << c.text;
    EXPECT_EQ(t->align, Align::Center) << c.text;
  }
}

TEST(StatsScreen, FilledSavesShowEveryFormulaExactly) {
  struct Shown {
    double x, y;
    const char* text;
  };
  struct Case {
    const char* file;
    std::vector<Shown> shown;
  } cases[] = {
      {"[fakemoney]\ncredit=87.35\noverall=-2.5\nwins=1\nlosses=2\nzerohits=1\nbestwin=25\n"
       "bonuses=1\nbonuscredits=4.2\nbonuswins=3\ngooseeggs=0\n"
       "[stats]\nball3=-1.25\nball4=0.5\nball9=-0.01\nball10=3\nball10games=2\nball10h4=1\n"
       "ball10bonuses=1\nball10bonusmoney=4.2\n",
       {{480, 200, "$87.35"},
        {kLeftValue, 160, "$-2.50"},
        {kLeftValue, 185, "33.33%"},
        {kLeftValue, 210, "$25"},
        {kLeftValue, 235, "33.33%"},
        {kLeftValue, 300, "$-1.25"},
        {kLeftValue, 325, "$0.50"},
        {kLeftValue, 450, "$-0.01"},
        {kLeftValue, 475, "$3"},
        {kRightValue, 160, "$4.20"},
        {kRightValue, 185, "33.33%"},
        {kRightValue, 210, "25%"},
        {kRightValue, 235, "0%"},
        {kRightValue, 300, "50%"},
        {kRightValue, 325, "50%"},
        {kRightValue, 350, "0%"},
        {480, 390, "$4.20"}}},
      // Every game won, every bonus round empty, a ten-spot average that does not divide evenly.
      {"[fakemoney]\nwins=3\nlosses=0\nbonuses=2\ngooseeggs=2\nbonuswins=0\n"
       "[stats]\nball10games=3\nball10h5=3\nball10bonuses=3\nball10bonusmoney=10\n",
       {{kLeftValue, 185, "100%"},
        {kLeftValue, 235, "0%"},
        {kRightValue, 185, "66.67%"},
        {kRightValue, 210, "0%"},
        {kRightValue, 235, "100%"},
        {kRightValue, 300, "0%"},
        {kRightValue, 350, "100%"},
        {480, 390, "$3.33"}}},
  };
  for (const Case& c : cases) {
    StatsVisit visit(c.file);
    for (const Shown& s : c.shown)
      EXPECT_EQ(visit.at(s.x, s.y), s.text) << "at " << s.x << "," << s.y << " of " << c.file;
  }
}

// "42.86%" as hundredths of a percent.
int hundredths(const std::string& percent) {
  size_t dot = percent.find('.');
  int whole = std::stoi(percent.substr(0, dot));
  int frac = dot == std::string::npos ? 0 : std::stoi(percent.substr(dot + 1, 2));
  return whole * 100 + frac;
}

TEST(StatsScreen, TheTenSpotRowsAccountForEveryTenSpotGame) {
  StatsVisit visit(
      "[stats]\nball10games=7\nball10h0=3\nball10h4=1\nball10h5=1\nball10h6=1\nball10h8=1\n");
  int total = 0;
  for (int row = 4; row < 12; ++row) total += hundredths(visit.at(kRightValue, kRowY[row]));
  EXPECT_EQ(visit.at(kRightValue, kRowY[4]), "42.86%");
  EXPECT_NEAR(total, 100 * 100, 8) << "eight rows, each off by at most half a hundredth";
}

TEST(StatsScreen, TheFirstVisitGrantsOneHundredOnceAndForAll) {
  // The grant adds to the balance: a new player has exactly $100, and one who played first (the
  // top-up at START, then wins) keeps what they had.
  struct Case {
    const char* stored;
    Cents credit;
    const char* shown;
  } cases[] = {{"", 10000, "$100"},
               {"[fakemoney]\ncredit=5.55\n", 10555, "$105.55"},
               {"[fakemoney]\ncredit=660\n", 76000, "$760"}};
  for (auto c : cases) {
    StatsVisit visit(c.stored, 0);
    EXPECT_EQ(visit.game.g().credit, c.credit) << c.stored;
    EXPECT_DOUBLE_EQ(visit.game.saved("fakemoney", "credit"), c.credit / 100.0);
    EXPECT_EQ(visit.game.saved("prefs", "firstlaunch"), 1);
    EXPECT_EQ(visit.at(480, 200), c.shown);
  }

  StatsVisit first("", 0);
  Game& game = first.game;
  EXPECT_EQ(game.g().firstlaunch, 1);
  EXPECT_TRUE(game.world->exists<MessageBox>());

  // A later visit in the same launch: no box, and the balance is whatever play made of it.
  game.back();
  game.g().credit = 4200;
  const std::string file = game.saveText();
  game.tap("Play");
  game.frames(1);
  EXPECT_FALSE(game.world->exists<MessageBox>());
  EXPECT_EQ(game.g().credit, 4200);
  EXPECT_EQ(game.saveText(), file);

  // And at the next launch.
  Game next(file, true);
  EXPECT_EQ(next.g().firstlaunch, 2);
  next.tap("Play");
  next.frames(1);
  EXPECT_FALSE(next.world->exists<MessageBox>());
  EXPECT_EQ(next.g().credit, 100 * 100);
}

TEST(StatsScreen, TheWelcomeBoxSuspendsNothingAndClosesSilently) {
  {
    Game game;
    game.tap("Play");
    game.frames(1);
    ASSERT_NE(game.platform->findText("Welcome to VELMORA KENO!!!"), nullptr);
    EXPECT_NE(game.platform->findText("STATISTICS"), nullptr) << "the screen draws on";
    game.platform->clearSounds();
    game.tap("MessageBox");
    EXPECT_FALSE(game.world->exists<MessageBox>());
    EXPECT_TRUE(game.platform->sounds.empty());
    EXPECT_EQ(game.g().credit, 100 * 100);
    EXPECT_EQ(game.saved("fakemoney", "credit"), 100);
  }
  for (bool viaBack : {true, false}) {
    Game game;
    game.tap("Play");
    ASSERT_TRUE(game.world->exists<MessageBox>());
    if (viaBack)
      game.back();
    else
      game.tap("Return");
    EXPECT_EQ(game.world->screen(), GameStart) << (viaBack ? "Back" : "Return");
  }
}

TEST(StatsScreen, TheBackgroundFollowsTheTheme) {
  const struct {
    int theme;
    SpriteId background;
  } cases[] = {{1, sStatsClassic}, {2, sStatsHorror}};
  for (const auto& c : cases) {
    Game game("[prefs]\ntheme=" + std::to_string(c.theme) + "\n", true);
    game.tap("Play");
    EXPECT_EQ(game.world->background(), c.background) << "theme " << c.theme;
  }
}

}  // namespace
}  // namespace vk
