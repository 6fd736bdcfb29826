// Recall screen RecallRoom: one recorded game at a time, its board, draw, paytable, figures,
// replay.
#include "screens/recall_screen.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/draw.h"
#include "game/paytable.h"
#include "presentation/palette.h"
#include "presentation/theme.h"
#include "runtime/shown.h"
#include "runtime/world.h"
#include "screens/navigation.h"
#include "screens/recall_layout.h"
#include "screens/screens.h"

namespace vk {
namespace {

namespace L = recall_layout;

constexpr int kReplayBall = 0;    // timer: the next ball of a replay
constexpr int kReplayResult = 1;  // timer: the replay's closing tick, with the game's result

constexpr double kCentreX = kScreenWidth / 2.0;
constexpr Color kLabel = palette::kCream;
constexpr Color kValue = palette::kGold;

std::string money(Cents c) { return "$" + showDollars(c); }
std::string credits(std::int64_t c) { return showNumber(c) + (c == 1 ? " CREDIT" : " CREDITS"); }
std::string perCredit(Cents denom) { return std::to_string(denom) + "\xC2\xA2"; }  // "5¢"

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string dateOf(const WallTime& t) {
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const std::string time = showWallTime(t).substr(11);
  return std::to_string(t.day) + " " + kMonths[std::clamp(t.month, 1, 12) - 1] + " " +
         std::to_string(t.year) + "  " + time;
}

// Cell frames by CellState, and the colour of the number written over each.
constexpr Color kCellNumber[] = {{40, 30, 14}, {40, 30, 14}, {255, 255, 255}, {230, 232, 238}};

struct LegendEntry {
  CellState cell;
  const char* word;
};
constexpr LegendEntry kLegend[] = {{Marked, "MARKED"}, {Drawn, "DRAWN"}, {Hit, "HIT"}};

double cellLeft(int k) { return L::kBoardX + L::kPitchX * ((k - 1) % 10); }
double cellTop(int k) {
  const int row = (k - 1) / 10;
  return L::kBoardY + L::kPitchY * row + (row >= 4 ? L::kBlockGap : 0);
}

ControllerRecall* controller(KenoWorld& w) { return w.first<ControllerRecall>(); }

}  // namespace

CellState recallCell(const RecallGame& game, int k, int balls) {
  const bool drawn =
      std::find(game.balls.begin(), game.balls.begin() + balls, k) != game.balls.begin() + balls;
  if (game.marked(k)) return drawn ? Hit : Marked;
  return drawn ? Drawn : Unmarked;
}

void ControllerRecall::screenStart() {
  world().setBackground(themeOf(state()).recallBackground);
  world().each<Return>([&](Return& r) { r.frame = themeOf(state()).frameSet; });
  record_ = loadRecall(world());
  showGame(record_.games.empty() ? 0 : record_.games.size() - 1);
}

const RecallGame* ControllerRecall::shown() const {
  return shown_ < record_.games.size() ? &record_.games[shown_] : nullptr;
}
const RecallGame* ControllerRecall::onBoard() const {
  return free_ != kNoFreeGame ? &freeView_ : shown();
}
bool ControllerRecall::hasFreeGame(int k) const {
  const RecallGame* g = shown();
  return g != nullptr && k >= 0 && static_cast<size_t>(k) < g->freeGames.size();
}
bool ControllerRecall::canOlder() const { return shown() != nullptr && shown_ > 0; }
bool ControllerRecall::canNewer() const { return shown_ + 1 < record_.games.size(); }

void ControllerRecall::showGame(size_t index) {
  shown_ = index;
  showFreeGame(kNoFreeGame);
}

// A step to another draw ends any replay: the board shows the new draw whole.
void ControllerRecall::showFreeGame(int k) {
  free_ = hasFreeGame(k) ? k : kNoFreeGame;
  replayBalls_ = -1;
  clearTimer(kReplayBall);
  clearTimer(kReplayResult);
  if (free_ == kNoFreeGame) return;
  const RecallFreeGame& f = shown()->freeGames[static_cast<size_t>(free_)];
  freeView_ = *shown();
  freeView_.time = f.time;
  freeView_.balls = f.balls;
  freeView_.hits = f.hits;
  freeView_.paid = f.paid;
}

void ControllerRecall::toggleFreeGame(int k) {
  if (hasFreeGame(k)) showFreeGame(k == free_ ? kNoFreeGame : k);
}

void ControllerRecall::older() {
  if (canOlder()) showGame(shown_ - 1);
}
void ControllerRecall::newer() {
  if (canNewer()) showGame(shown_ + 1);
}

// A game's balls come at its draw speed, a free game's at the bonus round's own pace.
int ControllerRecall::pace() const {
  return free_ != kNoFreeGame ? freeGameBallInterval() : ballInterval(onBoard()->speed);
}

// The board goes back to the player's spots and the balls come out again at the game's own pace.
void ControllerRecall::replay() {
  if (!canReplay()) return;
  replayBalls_ = 0;
  setTimer(kReplayBall, pace());
}

void ControllerRecall::step() {
  KenoWorld& w = world();
  if (w.backPressed()) {
    leaveToTitle(w);
    return;
  }
  const struct {
    Key key;
    bool (ControllerRecall::*can)() const;
    void (ControllerRecall::*act)();
  } keys[] = {{Key::Left, &ControllerRecall::canOlder, &ControllerRecall::older},
              {Key::Right, &ControllerRecall::canNewer, &ControllerRecall::newer}};
  for (const auto& k : keys) {
    if (w.keyPressed(k.key) && (this->*k.can)()) {
      w.play(MenuSelect);
      (this->*k.act)();
    }
  }
}

void ControllerRecall::timer(int k) {
  const RecallGame* g = onBoard();
  if (g == nullptr || !replaying()) return;
  const int spots = static_cast<int>(g->spots.size());
  if (k == kReplayBall) {
    const int ball = g->balls[static_cast<size_t>(replayBalls_)];
    ++replayBalls_;
    world().play(g->marked(ball) ? Ding : Dong);
    setTimer(replayBalls_ < g->drawnBalls ? kReplayBall : kReplayResult, pace());
  } else if (k == kReplayResult) {
    // A round left before its result is heard to have none.
    if (!g->left)
      world().play(g->paid > 0 ? (Paytable::jackpot(spots, g->hits) ? WinJackpot : Win)
                               : themeOf(state()).losing);
    replayBalls_ = -1;
  }
}

void ControllerRecall::drawBoard(const RecallGame& g) const {
  Platform& p = world().platform();
  const int out = ballsOut();
  for (int k = 1; k <= 80; ++k) {
    const CellState cell = recallCell(g, k, out);
    p.drawSprite(sMiniCell, cell, cellLeft(k), cellTop(k));
    world().text(std::to_string(k), Font::Label, kCellNumber[cell], Align::Center,
                 cellLeft(k) + L::kCellW / 2, cellTop(k) + 3);
  }
  drawLegend(L::kLegendX, L::kLegendY);
}

void ControllerRecall::drawLegend(const double (&left)[3], double top) const {
  for (size_t i = 0; i < std::size(kLegend); ++i) {
    world().platform().drawSprite(sMiniCell, kLegend[i].cell, left[i], top);
    world().text(kLegend[i].word, Font::Label, kLabel, Align::Left, left[i] + 38, top + 3);
  }
}

void ControllerRecall::drawFigures(const RecallGame& g) const {
  KenoWorld& w = world();
  const bool settled = !replaying();
  int hits = 0;
  for (int b = 0; b < ballsOut(); ++b) hits += g.marked(g.balls[static_cast<size_t>(b)]);
  const std::string paid = !settled ? "..."
                           : g.left ? "NOTHING, LEFT"
                                    : showNumber(g.paid) + " (" + money(g.paid * g.denom) + ")";
  const bool free = free_ != kNoFreeGame;
  const Cents before = balanceBefore(g, free_);
  const Cents after = balanceAfter(g, free_);
  const std::string figures[2][3][2] = {
      {{"BET:", showNumber(g.bet) + " x " + perCredit(g.denom) + (free ? "  FREE" : "")},
       {"MARKED:", std::to_string(g.spots.size()) + " SPOTS"},
       {"HITS:", std::to_string(hits)}},
      {{free ? "PAID x2:" : "PAID:", paid},
       {"BEFORE:", money(before)},
       {"AFTER:", settled ? money(after) : "..."}},
  };
  for (size_t c = 0; c < 2; ++c)
    for (size_t r = 0; r < 3; ++r) {
      const double top = L::kFigureY + L::kFigurePitch * static_cast<double>(r);
      w.text(figures[c][r][0], Font::Body, kLabel, Align::Left, L::kFigureLabelX[c], top);
      w.text(figures[c][r][1], Font::Body, kValue, Align::Left, L::kFigureValueX[c], top);
    }
}

void ControllerRecall::drawDrawOrder(const RecallGame& g) const {
  KenoWorld& w = world();
  w.text(replaying() ? "DRAW ORDER: BALL " + std::to_string(ballsOut()) + " OF " +
                           std::to_string(kBallsPerGame)
         : g.left ? "DRAW ORDER: LEFT AFTER BALL " + std::to_string(g.drawnBalls) + " OF " +
                        std::to_string(kBallsPerGame)
                  : "DRAW ORDER",
         Font::Label, kLabel, Align::Left, L::kFigureLabelX[0], L::kTrayY - 20);
  for (int i = 0; i < ballsOut(); ++i) {
    const int ball = g.balls[static_cast<size_t>(i)];
    const double bx = L::kBallX + L::kBallPitch * (i % 10), by = L::kBallY[i / 10];
    const bool hit = g.marked(ball);
    w.platform().drawSprite(sMiniBall, hit ? 1 : 0, bx, by);
    w.text(std::to_string(ball), Font::Label, kCellNumber[hit ? Hit : Unmarked], Align::Center, bx,
           by - 8);
  }
}

void ControllerRecall::drawPaytable(const RecallGame& g) const {
  KenoWorld& w = world();
  const int spots = static_cast<int>(g.spots.size());
  const double top = L::kPayY + 6, bottom = L::kPayY + 28;
  w.text("HITS", Font::Label, kLabel, Align::Left, L::kPayLabelX, top);
  const bool free = free_ != kNoFreeGame;
  w.text(free ? "PAYS x2" : "PAYS", Font::Label, kLabel, Align::Left, L::kPayLabelX, bottom);
  const bool settled = !replaying();
  double column = L::kPayColumnX;
  for (int h = Paytable::leastWinningHits(spots); h <= spots; ++h, column += L::kPayPitch) {
    if (settled && !g.left && h == g.hits)
      w.platform().drawSprite(sPayMark, 0, column - 27, L::kPayY + 2);
    w.text(std::to_string(h), Font::Label, kLabel, Align::Center, column, top);
    w.text(showNumber(Paytable::payout(spots, h, g.bet, free)), Font::Label, kValue, Align::Center,
           column, bottom);
  }
}

void ControllerRecall::drawFreeGames(const RecallGame& g) const {
  KenoWorld& w = world();
  if (g.left) {
    w.text("LEFT BEFORE ITS DRAW ENDED: THE STAKE OF " + money(g.stake()) +
               " STAYS TAKEN, NOTHING PAID",
           Font::Label, kValue, Align::Center, kCentreX, L::kFreeY + 20);
    return;
  }
  if (!g.triggered) {
    w.text("NO FREE PLAY BONUS IN THIS GAME", Font::Label, palette::kDim, Align::Center, kCentreX,
           L::kFreeY + 20);
    return;
  }
  std::string head = "FREE PLAY BONUS: ";
  if (g.bonusTotal != kNotCredited)
    head += "TOTAL " + credits(g.bonusTotal) + " (" + money(g.bonusTotal * g.denom) + ")";
  else
    head += "LEFT AFTER " + std::to_string(g.freeGames.size()) + " OF " +
            std::to_string(kBonusGames) + ", NOT CREDITED";
  w.text(head, Font::Label, kValue, Align::Left, L::kFreeLabelX, L::kFreeY);
  if (!g.freeGames.empty())
    w.text(free_ == kNoFreeGame ? "PRESS A FREE GAME FOR ITS DRAW"
                                : "PRESS IT AGAIN FOR THE GAME'S OWN DRAW",
           Font::Label, palette::kDim, Align::Right, L::kFreeHintX, L::kFreeY);
  const char* rows[] = {"FREE GAME", "HITS", "PAID"};
  for (size_t r = 0; r < std::size(rows); ++r)
    w.text(rows[r], Font::Label, kLabel, Align::Left, L::kFreeLabelX,
           L::kFreeRowsY + L::kFreeRowPitch * static_cast<double>(r));
  for (size_t k = 0; k < g.freeGames.size(); ++k) {
    const RecallFreeGame& f = g.freeGames[k];
    const double cx = L::kFreeColumnX + L::kFreePitch * static_cast<double>(k);
    const std::string column[] = {std::to_string(k + 1), std::to_string(f.hits),
                                  showNumber(f.paid)};
    for (size_t r = 0; r < std::size(column); ++r)
      w.text(column[r], Font::Label, r == 2 && f.paid > 0 ? kValue : kLabel, Align::Center, cx,
             L::kFreeRowsY + L::kFreeRowPitch * static_cast<double>(r));
  }
}

void ControllerRecall::draw() {
  KenoWorld& w = world();
  w.text("RECALL", Font::Title, palette::kCream, Align::Center, kCentreX, L::kTitleY);
  const RecallGame* g = shown();
  if (g == nullptr) {
    w.text("NO GAMES YET", Font::Title, kValue, Align::Center, kCentreX, 250);
    w.text(
        "Every game you play is kept here: the last 25, each with its free games.#"
        "Play a game, then come back to see it again.",
        Font::Body, kLabel, Align::Center, kCentreX, 310);
    drawLegend(L::kEmptyLegendX, L::kEmptyLegendY);
    return;
  }
  w.platform().drawSprite(sRecallTrays, themeOf(state()).frameSet, 0, 0);
  const RecallGame& board = *onBoard();
  const std::string which = free_ == kNoFreeGame ? ""
                                                 : "  FREE GAME " + std::to_string(free_ + 1) +
                                                       " OF " + std::to_string(kBonusGames);
  const std::string title = !g->left         ? "GAME " + std::to_string(g->number)
                            : g->number == 0 ? std::string("LEFT ROUND")
                                             : "LEFT ROUND AFTER GAME " + std::to_string(g->number);
  w.text(title + which + "    " + dateOf(board.time) + "    " + upper(themeOf(g->theme).name) +
             "    " + std::to_string(shown_ + 1) + " OF " + std::to_string(record_.games.size()),
         Font::Body, kLabel, Align::Center, kCentreX, L::kInfoY);
  drawBoard(board);
  drawFigures(board);
  drawDrawOrder(board);
  drawPaytable(board);
  drawFreeGames(*g);
}

void RecallButton::step() {
  const ControllerRecall* c = controller(world());
  frame = c != nullptr && (c->*can_)() ? 0 : 1;
}

bool RecallButton::acceptsPress() const {
  const ControllerRecall* c = controller(world());
  return c != nullptr && (c->*can_)();
}

void RecallButton::press() {
  if (!acceptsPress()) return;
  ControllerRecall* c = controller(world());
  world().play(MenuSelect);
  (c->*act_)();
}

void FreeGamePick::step() {
  const ControllerRecall* c = controller(world());
  visible = c != nullptr && c->hasFreeGame(k_);
  frame = visible && c->freeGame() == k_ ? 1 : 0;
}

bool FreeGamePick::acceptsPress() const {
  const ControllerRecall* c = controller(world());
  return c != nullptr && c->hasFreeGame(k_);
}

void FreeGamePick::press() {
  if (!acceptsPress()) return;
  ControllerRecall* c = controller(world());
  world().play(MenuSelect);
  c->toggleFreeGame(k_);
}

namespace {

// The free games' boxes come first, so that the table's texts are written over them.
template <int... K>
void placeFreePicks(std::vector<Placed>& out, std::integer_sequence<int, K...>) {
  (out.push_back(place<FreeGamePick, K>(L::kFreeColumnX + L::kFreePitch * K, L::kFreePickY)), ...);
}

}  // namespace

ScreenDef recallScreen() {
  std::vector<Placed> objects;
  placeFreePicks(objects, std::make_integer_sequence<int, kRecallFreeGames>{});
  objects.insert(objects.end(), {
                                    place<ControllerRecall>(0, 0),
                                    place<Older>(L::kOlderX, L::kButtonsY),
                                    place<Replay>(L::kReplayX, L::kButtonsY),
                                    place<Return>(L::kReturnX, L::kButtonsY),
                                    place<Newer>(L::kNewerX, L::kButtonsY),
                                });
  // The arrows step the games: up and down walk the focus through the screen.
  return {"RecallRoom", std::move(objects), nullptr, {}, true};
}

}  // namespace vk
