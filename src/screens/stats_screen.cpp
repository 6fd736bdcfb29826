// Statistics screen StatsRoom: the lifetime statistics, and the first-visit grant.
#include <array>
#include <string>

#include "game/round_counts.h"
#include "presentation/catalogue.h"
#include "presentation/palette.h"
#include "presentation/theme.h"
#include "runtime/shown.h"
#include "screens/dialogs.h"
#include "screens/navigation.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {
namespace {

using G = GameState;
using S = Statistics;  // what the rows show, the balance aside

constexpr Cents kStartingGrant = 100 * 100;
constexpr double kCentreX = kScreenWidth / 2;

// Every ratio is computed afresh at each draw from the counters, exactly, with integers.
std::string money(Cents c) { return "$" + showDollars(c); }
std::string percent(std::int64_t part, std::int64_t whole) {
  return showPercent(part, whole) + "%";
}
std::int64_t ordinaryGames(const G& g) { return g.wins + g.losses; }
// Ordinary ten-spot games that paid nothing.
std::int64_t tenSpotNoWins(const G& g) {
  std::int64_t won = 0;
  for (int h = 4; h <= 10; ++h) won += tenSpotHits(g, h);
  return g.ball10games - won;
}

template <Cents S::*F>
std::string moneyOf(const G& g) {
  return money(g.*F);
}
template <std::int64_t S::*F>
std::string tenSpotShare(const G& g) {
  return percent(g.*F, g.ball10games);
}
template <std::int64_t S::*F>
bool positive(const G& g) {
  return g.*F > 0;
}

struct Row {
  const char* label;
  std::string (*value)(const G&);
  bool (*shown)(const G&) = nullptr;  // when it fails, zeroForm replaces the value
  const char* zeroForm = "0%";
};

const std::array<Row, 12> kLeft{{
    {"WIN/LOSS:", moneyOf<&S::overall>},
    {"WIN PERCENT:", [](const G& g) { return percent(g.wins, ordinaryGames(g)); },
     positive<&S::wins>},
    {"BEST JACKPOT:", moneyOf<&S::bestwin>},
    {"ZERO HITS:", [](const G& g) { return percent(g.zerohits, ordinaryGames(g)); },
     positive<&S::zerohits>},
    {"3 SPOT W/L: ", moneyOf<&S::ball3>},
    {"4 SPOT W/L: ", moneyOf<&S::ball4>},
    {"5 SPOT W/L: ", moneyOf<&S::ball5>},
    {"6 SPOT W/L: ", moneyOf<&S::ball6>},
    {"7 SPOT W/L: ", moneyOf<&S::ball7>},
    {"8 SPOT W/L: ", moneyOf<&S::ball8>},
    {"9 SPOT W/L: ", moneyOf<&S::ball9>},
    {"10 SPOT W/L: ", moneyOf<&S::ball10>},
}};

const std::array<Row, 12> kRight{{
    {":BONUS WINNINGS", moneyOf<&S::bonuscredits>},
    {":BONUS PERCENT", [](const G& g) { return percent(g.bonuses, ordinaryGames(g)); },
     positive<&S::bonuses>},
    {":AVG BONUS WINS", [](const G& g) { return percent(g.bonuswins, kBonusGames * g.bonuses); },
     [](const G& g) { return g.bonuses > 0 && g.bonuswins > 0; }},
    {":GOOSEEGGS", [](const G& g) { return percent(g.gooseeggs, g.bonuses); },
     positive<&S::gooseeggs>},
    {":MARK 10 NO WIN", [](const G& g) { return percent(tenSpotNoWins(g), g.ball10games); },
     [](const G& g) { return g.ball10games > 0 && tenSpotNoWins(g) > 0; }},
    {":MARK 10 HIT 4", tenSpotShare<&S::ball10h4>, positive<&S::ball10h4>},
    {":MARK 10 HIT 5", tenSpotShare<&S::ball10h5>, positive<&S::ball10h5>},
    {":MARK 10 HIT 6", tenSpotShare<&S::ball10h6>, positive<&S::ball10h6>},
    {":MARK 10 HIT 7", tenSpotShare<&S::ball10h7>, positive<&S::ball10h7>},
    {":MARK 10 HIT 8", tenSpotShare<&S::ball10h8>, positive<&S::ball10h8>},
    {":MARK 10 HIT 9", tenSpotShare<&S::ball10h9>, positive<&S::ball10h9>},
    {":MARK 10 HIT 10", tenSpotShare<&S::ball10h10>, positive<&S::ball10h10>},
}};

// The two centre blocks: a label in font 0 with its value under it in font 1.
struct Block {
  Row row;
  double y;
};
const std::array<Block, 2> kCentre{{
    {{"CURRENT CREDIT", [](const G& g) { return money(g.credit); }}, 180},
    {{"10 SPOT AVG BONUS",
      [](const G& g) { return "$" + showFraction(g.ball10bonusmoney, 100 * g.ball10bonuses); },
      positive<&S::ball10bonusmoney>, "$0.00"},
     370},
}};

// Where the columns stand: the right column mirrors the left, value then label.
struct Column {
  const std::array<Row, 12>& rows;
  double labelX;
  double valueX;
  Align align;
};
const std::array<Column, 2> kColumns{{
    {kLeft, 40, 220, Align::Left},
    {kRight, 920, 708, Align::Right},
}};

// Four general rows, a gap, then the eight rows by spot count.
double rowY(size_t i) {
  return i < 4 ? 160.0 + 25.0 * static_cast<double>(i) : 300.0 + 25.0 * static_cast<double>(i - 4);
}

std::string valueText(const Row& row, const G& g) {
  return row.shown && !row.shown(g) ? row.zeroForm : row.value(g);
}

class ControllerStats : public KenoObject {
 public:
  std::string name() const override { return "ControllerStats"; }

  void screenStart() override {
    GameState& g = state();
    const Theme& theme = themeOf(g);
    world().setBackground(theme.statsBackground);
    world().each<Return>([&](Return& r) { r.frame = theme.frameSet; });
    if (g.firstlaunch != 0) return;
    // The first visit ever: the starting money, saved before the welcome is read. It adds to the
    // balance, so a player who played before the first visit keeps what they won.
    world().create<MessageBox>(kCentreX, kScreenHeight / 2).frame = theme.frameSet;
    g.firstlaunch = 1;
    g.credit += kStartingGrant;
    save(world(), WritePoint::WelcomeGift);
  }

  void step() override {
    if (world().backPressed()) leaveToTitle(world());
  }

  void draw() override {
    KenoWorld& w = world();
    const GameState& g = state();
    w.text("STATISTICS", Font::Title, palette::kCream, Align::Center, kCentreX, 120);
    for (const Block& b : kCentre) {
      w.text(b.row.label, Font::Body, palette::kCream, Align::Center, kCentreX, b.y);
      w.text(valueText(b.row, g), Font::Title, palette::kGold, Align::Center, kCentreX, b.y + 20);
    }
    for (const Column& c : kColumns)
      for (size_t i = 0; i < c.rows.size(); ++i) {
        w.text(c.rows[i].label, Font::Body, palette::kCream, c.align, c.labelX, rowY(i));
        w.text(valueText(c.rows[i], g), Font::Body, palette::kGold, c.align, c.valueX, rowY(i));
      }
  }
};

}  // namespace

ScreenDef statsScreen() {
  return {"StatsRoom", {place<ControllerStats>(0, 0), place<Return>(400, 540)}};
}

}  // namespace vk
