// Game screen ClassicRoom: each visit starts fresh; the HUD is drawn from the fields every frame.
#include "screens/game_screen.h"

#include <array>
#include <string>

#include "bonus/bonus.h"
#include "game/board.h"
#include "game/celebration.h"
#include "game/draw.h"
#include "game/paytable.h"
#include "game/quick_pick.h"
#include "game/round.h"
#include "game/wager.h"
#include "presentation/catalogue.h"
#include "presentation/layers.h"
#include "presentation/palette.h"
#include "presentation/theme.h"
#include "runtime/shown.h"
#include "screens/ball_panel.h"
#include "screens/hud_layout.h"
#include "screens/navigation.h"
#include "screens/paytable_light.h"
#include "screens/screens.h"
#include "state/keno_world.h"

namespace vk {
namespace {

constexpr Color kLabel = palette::kGold;
constexpr Color kValue = palette::kWhite;
constexpr Color kMessage = palette::kCream;

Color legendColour(const GameState& g) { return themeOf(g).legend; }

// One HUD value: its label and where label and value stand. `unpaid` is the part of the game's
// pay a win's celebration has not yet counted up: PAID and CREDIT count with it.
struct Field {
  const char* label;
  Point labelAt, valueAt;
  std::string (*value)(const GameState&, std::int64_t unpaid);
};

const Field kFields[] = {
    {"BET", hud::kBetLabel, hud::kBetValue,
     [](const GameState& g, std::int64_t) { return showNumber(g.bet); }},
    {"PAID", hud::kPaidLabel, hud::kPaidValue,
     [](const GameState& g, std::int64_t unpaid) { return showNumber(g.paid - unpaid); }},
    {"CREDIT", hud::kCreditLabel, hud::kCreditValue,
     [](const GameState& g, std::int64_t unpaid) {
       // A free game's pay reaches the balance only at the bonus's end, and the balance in
       // credits takes the game's pay only once the game is over (not while a bonus is coming).
       const bool inDollars = g.bonusauto() == 0, inCredits = inDollars && g.ispicking() == 0;
       return g.showcredits == 1
                  ? showNumber(g.credits - (inCredits ? unpaid : 0))
                  : "$" + showDollars(g.credit - (inDollars ? unpaid * g.denom2 : 0));
     }},
    {"MARKED", hud::kMarkedLabel, hud::kMarkedValue,
     [](const GameState& g, std::int64_t) { return showNumber(g.numberspicked); }},
    {"HIT", hud::kHitLabel, hud::kHitValue,
     [](const GameState& g, std::int64_t) { return showNumber(g.hit); }},
};

// How the game screen places a theme's decoration, by Decoration (the Monster is the bonus's).
using Decorate = void (*)(KenoWorld&, double, double);
constexpr std::array<Decorate, 2> kDecorations{
    [](KenoWorld& w, double x, double y) { w.create<Candles>(x, y); },
    [](KenoWorld& w, double x, double y) { w.create<Spider>(x, y); },
};

constexpr const char* kBonusHint =
    "FREE PLAY BONUS#Starts When Last#Number Hits A#Marked Spot In A#Winning Game.";

}  // namespace

void ControllerGame::screenStart() {
  KenoWorld& w = world();
  GameState& g = state();
  const Theme& theme = themeOf(g);
  w.setBackground(theme.gameBackground);
  w.each<PayoutBox>([&](PayoutBox& p) { p.sprite = theme.payoutBox; });
  for (const Placement& d : theme.gameDecorations)
    kDecorations[static_cast<size_t>(d.what)](w, d.x, d.y);
  clearBoard(g);
  g.z.fill(0);
  g.marked = 0;
  g.denom2 = denominationValue(g.denom);
  g.credits = creditsOf(g.credit, g.denom2);
  g.numberspicked = g.session = g.same = g.shuffleup = 0;
  g.spins = g.bonuspaid = 0;
  RoundTable::advance(g.round, RoundEvent::EnterScreen);
  g.showcredits = 1;
}

void ControllerGame::step() {
  if (world().backPressed()) leaveToTitle(world());
}

void ControllerGame::draw() {
  KenoWorld& w = world();
  const GameState& g = state();
  for (const Field& f : kFields)
    w.text(f.label, Font::MeterLabel, kLabel, Align::Left, f.labelAt.x, f.labelAt.y);
  w.text(showNumber(g.denom) + "\u00a2", Font::Title, kLabel, Align::Center, hud::kDenomination.x,
         hud::kDenomination.y);
  if (g.bonusauto() == 0)
    w.text(kBonusHint, Font::Label, kMessage, Align::Center, hud::kBonusHint.x, hud::kBonusHint.y);
  const std::int64_t unpaid = uncountedPay(w);
  for (const Field& f : kFields)
    w.text(f.value(g, unpaid), Font::Display, kValue, Align::Right, f.valueAt.x, f.valueAt.y);

  if (g.bonusauto() == 1) {
    // The free games announce themselves: the hint's plaque names the bonus, the message line
    // carries its running total in the bonus's own lettering.
    w.text("FREE PLAY#BONUS", Font::Display, themeOf(g).bonusLettering, Align::Center,
           hud::kBonusTitle.x, hud::kBonusTitle.y);
    w.text("WINS PAY DOUBLE", Font::Label, kMessage, Align::Center, hud::kBonusDouble.x,
           hud::kBonusDouble.y);
    w.text("BONUS CREDITS WON = " + showNumber(g.bonuspaid - unpaid), Font::Display,
           themeOf(g).bonusLettering, Align::Center, hud::kMessage.x, hud::kMessage.y);
  } else if (g.ispicking() == 0) {
    w.text(g.session == 0 ? "MAKE BET - MARK SPOTS AND TOUCH START" : "CHANGE BET OR TOUCH START",
           Font::Body, kMessage, Align::Center, hud::kMessage.x, hud::kMessage.y);
  }

  drawPaytableLight(w);
  w.text("HITS", Font::Body, kLabel, Align::Left, hud::kHitsHeader.x, hud::kHitsHeader.y);
  w.text("WIN", Font::Body, kLabel, Align::Right, hud::kWinHeader.x, hud::kWinHeader.y);
  const int spots = static_cast<int>(g.numberspicked);
  if (spots >= Paytable::kMinSpots) {
    int row = 0;
    for (int h = Paytable::leastWinningHits(spots); h <= spots; ++h, ++row) {
      const Point hits = hud::rowHits(row), win = hud::rowWin(row);
      w.text(showNumber(h), Font::Body, kValue, Align::Left, hits.x, hits.y);
      w.text(showNumber(Paytable::payout(spots, h, g.bet, g.bonusauto() == 1)), Font::Body, kValue,
             Align::Right, win.x, win.y);
    }
  }

  drawBallPanel(w);
  if (g.gameover() == 1 && g.bonusauto() == 0) {
    w.text("LAST", Font::Body, legendColour(g), Align::Center, hud::kLegendLast.x,
           hud::kLegendLast.y);
    w.text("NUMBER", Font::Body, legendColour(g), Align::Center, hud::kLegendNumber.x,
           hud::kLegendNumber.y);
  }
  if (g.bonusauto() == 1) {
    w.text("PLAYS: " + showNumber(g.spins), Font::Body, legendColour(g), Align::Center,
           hud::kPlays.x, hud::kPlays.y);
    w.text("PLAYS LEFT: " + showNumber(kBonusGames - g.spins), Font::Body, legendColour(g),
           Align::Center, hud::kPlaysLeft.x, hud::kPlaysLeft.y);
  }
}

HomeButton::HomeButton() { sprite = sHomeButton; }

void HomeButton::press() {
  world().play(MenuSelect);
  leaveToTitle(world());
}

PayoutBox::PayoutBox() {
  pressable = false;
  sprite = sPayoutBox;
  layer = layers::kPayoutBox;
}

Candles::Candles() {
  pressable = false;
  sprite = sCandles;
  imageSpeed = 0.15;
  layer = layers::kCandles;
}

Spider::Spider() {
  pressable = false;
  sprite = sSpider;
  layer = layers::kSpider;
}

namespace {

template <int... K>
void placeCells(std::vector<Placed>& out, std::integer_sequence<int, K...>) {
  (out.push_back(place<Cell, K + 1>(boardPoint(K + 1).x, boardPoint(K + 1).y)), ...);
}

}  // namespace

ScreenDef gameScreen() {
  std::vector<Placed> objects{
      place<PayoutBox>(30, 106),       place<ControllerGame>(0, 0),
      place<OpenButtonLong>(660, 536), place<HomeButton>(10, 582),
      place<BetOne>(110, 582),         place<BetMax>(230, 582),
      place<Erase>(350, 582),          place<QuickPick>(470, 582),
      place<SpeedPick>(600, 582),      place<StartRoll, &kBonusRound>(720, 582),
  };
  placeCells(objects, std::make_integer_sequence<int, 80>{});
  // The cabinet's buttons on the keyboard (a controller's buttons stand for these keys).
  std::vector<KeyBinding> keys{{Key::Space, "StartRoll"},
                               {Key::B, "BetOne"},
                               {Key::M, "BetMax"},
                               {Key::Q, "QuickPick"},
                               {Key::E, "Erase"}};
  return {"ClassicRoom", std::move(objects), "Normal1", std::move(keys)};
}

}  // namespace vk
