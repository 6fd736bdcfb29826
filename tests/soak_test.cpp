// Soak test: a seeded random player drives every screen for millions of frames; each frame is
// checked against the game's invariants, a money ledger kept from what is seen, and the save file.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "bonus/curtains.h"
#include "game/board.h"
#include "game/draw.h"
#include "game/paytable.h"
#include "game/phase.h"
#include "game/quick_pick.h"
#include "game/round.h"
#include "game/wager.h"
#include "harness.h"
#include "keno_fixture.h"
#include "screens/dialogs.h"
#include "screens/game_screen.h"
#include "screens/navigation.h"
#include "screens/settings_buttons.h"
#include "state/save_file.h"

namespace vk {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Eight seeds of 260 000 frames: 2.08 million frames in all. The sanitizer build, unoptimised
// and some twenty-five times slower, plays an eighth of each: it looks for memory and undefined
// behaviour faults on the same paths, and the normal build proves the coverage.
constexpr std::uint64_t kFramesPerSeed = kSanitized ? 32'500 : 260'000;
constexpr bool kFullLength = !kSanitized;

// Counts the save file's successful writes, so every write point is checked as it happens.
class SoakPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void saveWritten() override { ++writes; }
  int writes = 0;
};

// What the world looked like before a frame: the state and the StartRoll timers about to fire.
struct Before {
  GameState g;
  int screen = 0;
  bool drawing = false, quickPick = false, curtain = false;
  bool fires[7] = {};  // StartRoll's timers due in this frame
};

// What the run reached, so a run that never met a bonus cannot pass unnoticed.
struct Coverage {
  int games = 0, bonusRounds = 0, wonCurtains = 0, lostCurtains = 0, bonusEnds = 0;
  int leftInDraw = 0, leftInBonus = 0, leftInCurtain = 0, leftInQuickPick = 0;
  int relaunches = 0, writes = 0, statsVisits = 0, helpVisits = 0;
  unsigned speeds = 0, themes = 0, denoms = 0;
};

constexpr std::array<int, 4> kDenominations{1, 5, 10, 25};

Cents roundCredits(Cents credit, Cents perCredit) {
  return (2 * credit + perCredit) / (2 * perCredit);  // credit is never negative here
}

class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : seed_(seed), rng_(seed * 0x9e3779b97f4a7c15ULL + 1) {
    launchWorld();
  }

  void run(std::uint64_t frames) {
    for (frame_ = 1; frame_ <= frames && !failed_; ++frame_) {
      backed_ = false;
      act();
      Before pre = capture();
      world_->frame();
      check(pre);
      if (platform_->sounds.size() > 4096) platform_->clearSounds();
      if (world_->ended() && !failed_) relaunch();
    }
  }

  bool failed() const { return failed_; }
  const Coverage& coverage() const { return cov_; }

 private:
  // ---- the player --------------------------------------------------------------------------

  bool chance(double p) { return static_cast<double>(rng_() % 1'000'000) < p * 1'000'000; }
  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

  void tapObject(const Object* o) {
    Box b;
    if (o && o->box(b)) world_->press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }
  template <class T>
  void tap() {
    tapObject(world_->first<T>());
  }
  void tapRandomObject() {
    std::vector<const Object*> live;
    Box b;
    for (auto& o : world_->objects())
      if (!o->destroyed() && o->box(b)) live.push_back(o.get());
    if (!live.empty()) tapObject(live[static_cast<size_t>(below(static_cast<int>(live.size())))]);
  }
  void pressBack() {
    world_->back();
    backed_ = true;
  }
  void tapRandomPoint() { world_->press(below(960), below(640)); }
  void tapCell(int k) {
    world_->each<Cell>([&](Cell& c) {
      if (c.number() == k) tapObject(&c);
    });
  }
  void tapUnmarkedCell() {
    const GameState& g = world_->state();
    for (int tries = 0; tries < 8; ++tries) {
      int k = 1 + below(80);
      if (g.n[static_cast<size_t>(k)] != Marked || tries == 7) return tapCell(k);
    }
  }

  void act() {
    switch (world_->screen()) {
      case GameStart:
        return actOnTitle();
      case ClassicRoom:
        return actOnGame();
      default:  // the statistics and help screens: look, close the box, go back
        if (!chance(0.1)) return;
        if (int r = below(10); r < 4)
          pressBack();
        else if (r < 7)
          tap<Return>();
        else
          r < 9 ? tapRandomObject() : tapRandomPoint();
    }
  }

  void tapDenomination(int cents) {
    switch (cents) {
      case 1:
        return tap<De1>();
      case 5:
        return tap<De5>();
      case 10:
        return tap<De10>();
      default:
        return tap<De25>();
    }
  }

  void actOnTitle() {
    if (world_->exists<MessageBox2>()) {
      if (chance(0.05))
        below(3) == 0 ? tapRandomObject() : below(2) ? tap<YesButton>() : tap<NoButton>();
      if (chance(0.01)) pressBack();  // ignored while the prompt is open
      return;
    }
    if (!chance(0.1)) return;
    // Each visit sets out to play one denomination and one theme, so a run plays them all.
    const GameState& g = world_->state();
    if (g.denom != wantDenom_ && below(2)) return tapDenomination(wantDenom_);
    if (g.theme != wantTheme_ && below(2)) return wantTheme_ == 1 ? tap<Classic>() : tap<Horror>();
    int r = below(100);
    if (r < 34) return tap<Go>();
    if (r < 40) return tap<Play>();
    if (r < 48) return tap<Info>();
    if (r < 58) return tapDenomination(kDenominations[static_cast<size_t>(below(4))]);
    if (r < 64) return below(2) ? tap<Classic>() : tap<Horror>();
    if (r < 70) return tap<Music>();
    if (r < 72) return tap<Website>();
    if (r < 84) return tapRandomObject();
    if (r < 96) return tapRandomPoint();
    pressBack();  // ends the app: the run launches it again on the same save file
  }

  void actOnGame() {
    const GameState& g = world_->state();
    const bool quickPick = quickPickRunning(*world_);
    const bool busy = g.ispicking() == 1 || quickPick;
    // Leaving at random moments: rarely while a game or bonus runs, so most bonuses finish, and
    // often in the few frames of a quick pick or a curtain, so those moments are met as well.
    const double leave = quickPick                       ? 0.08
                         : world_->exists<CurtainHalf>() ? 1.0 / 1000
                         : g.bonusauto() == 1            ? 1.0 / 10000
                         : busy                          ? 1.0 / 30000
                                                         : 0.006;
    if (chance(leave)) return below(2) ? pressBack() : tap<HomeButton>();
    if (busy) {
      if (chance(1.0 / 300)) below(2) ? tapRandomObject() : tapRandomPoint();
      return;
    }
    if (!chance(0.2)) return;
    if (g.bet == 0) return below(5) < 3 ? tap<BetOne>() : tap<BetMax>();
    if (g.gameover() == 0 && g.numberspicked < target_ && below(4) > 0) return tapUnmarkedCell();
    int r = below(100);
    if (r < 52) return tap<StartRoll>();
    if (r < 61) return tap<QuickPick>();
    if (r < 69) return tapCell(1 + below(80));
    if (r < 72) return tap<Erase>();
    if (r < 78) return tap<SpeedPick>();
    if (r < 83) return tap<BetOne>();
    if (r < 87) return tap<BetMax>();
    if (r < 90) return tap<OpenButtonLong>();
    if (r < 96) return tapRandomObject();
    tapRandomPoint();
  }

  // ---- the checks --------------------------------------------------------------------------

  bool fail(const std::string& what) {
    if (!failed_)
      ADD_FAILURE() << "soak seed " << seed_ << ", frame " << frame_ << " (world frame "
                    << world_->frameNumber() << ", screen " << world_->screenName() << "): " << what
                    << "\nReplay: --gtest_filter=*Soak*seed_" << seed_;
    failed_ = true;
    return false;
  }
  bool expect(bool ok, const std::string& what) { return ok || fail(what); }
  template <class A, class B>
  bool expectEq(const A& got, const B& want, const char* what) {
    if (got == want) return true;
    std::ostringstream s;
    s << what << ": " << got << ", expected " << want;
    return fail(s.str());
  }

  Before capture() const {
    Before b;
    b.g = world_->state();
    b.screen = world_->screen();
    if (const StartRoll* s = world_->first<StartRoll>()) {
      for (int k = 0; k < 7; ++k) b.fires[k] = s->timerLeft(k) == 1;
      b.drawing = s->timerPending(kDrawTick) || s->timerPending(kBonusDrawTick);
    }
    b.quickPick = world_->screen() == ClassicRoom && quickPickRunning(*world_);
    b.curtain = world_->exists<CurtainHalf>();
    return b;
  }

  static int countCells(const GameState& g, int state) {
    int c = 0;
    for (int k = 1; k <= 80; ++k) c += g.n[static_cast<size_t>(k)] == state;
    return c;
  }

  void check(Before pre) {
    const GameState& g = world_->state();
    // A press that leaves the screen ends it before its timers: nothing due fired. The Back key
    // is read in the steps, after the timers.
    if (pre.screen != world_->screen() && !backed_)
      for (bool& f : pre.fires) f = false;
    if (pre.screen == ClassicRoom) checkRound(pre);
    if (pre.g.firstlaunch == 0 && g.firstlaunch == 1)
      credit_ += 100 * 100;  // the first-visit grant
    if (pre.screen != world_->screen()) changedScreen(pre);
    expectEq(g.credit, credit_, "credit against the ledger");
    expectEq(g.overall, overall_, "overall against the ledger");
    checkInvariants(pre);
    checkSaveFile(pre);
  }

  // The money and the counts of one frame on the game screen, derived from what happened.
  void checkRound(const Before& pre) {
    const GameState& g = world_->state();
    const Cents stake = pre.g.bet * perCredit_;
    // Leaving by the Back key zeroes hit, bet, paid and gameover after the timers have run.
    const bool leaving = world_->screen() != pre.screen;
    if (pre.g.ispicking() == 0 && g.ispicking() == 1) {  // START accepted
      expect(pre.g.bet > 0 && pre.g.numberspicked >= 3, "START accepted without a bet and spots");
      if (credit_ < 1000) credit_ += 10000;
      credit_ -= stake;
      gameStake_ = stake;
      creditsAtStart_ = g.credits;
      cov_.speeds |= 1u << g.speedpick;
      cov_.themes |= 1u << g.theme;
      cov_.denoms |= 1u << (g.denom % 31);
    }
    const int spots = static_cast<int>(g.numberspicked);
    const int hits = countCells(g, Hit);
    if (pre.fires[kSettle]) {
      ++cov_.games;
      ++settled_;
      expectEq(countCells(g, Hit) + countCells(g, Drawn), 20, "cells drawn in a settled game");
      if (!leaving) expectEq(g.hit, hits, "hit against the Hit cells");
      expectEq(gameStake_, stake, "stake of the settled game");
      if (hits >= Paytable::leastWinningHits(spots)) {
        const Cents won = Paytable::payout(spots, hits, pre.g.bet, false) * perCredit_;
        credit_ += won;
        overall_ += won - stake;
        expectEq(g.wins, pre.g.wins + 1, "wins after a winning game");
        if (g.n[static_cast<size_t>(g.last)] == Hit) {
          expect(world_->exists<BonusActivatedLeft>(), "a bonus trigger without its curtain");
          bonusPhase_ = true;
          bonusTotal_ = 0;
          totalCredited_ = false;
        }
      } else {
        overall_ -= stake;
        expectEq(g.losses, pre.g.losses + 1, "losses after a losing game");
      }
    }
    if (pre.fires[kBonusStart]) {
      ++cov_.bonusRounds;
      expectEq(g.bonuses, pre.g.bonuses + 1, "bonuses at the bonus start");
    }
    if (pre.fires[kBonusSettle]) {
      expectEq(g.spins, pre.g.spins + 1, "spins after a bonus game");
      if (hits >= Paytable::leastWinningHits(spots)) {
        const std::int64_t paid = Paytable::payout(spots, hits, pre.g.bet, true);
        bonusTotal_ += paid;
        overall_ += paid * perCredit_;
        expectEq(g.bonuswins, pre.g.bonuswins + 1, "bonuswins after a winning bonus game");
      }
      expectEq(g.bonuspaid, bonusTotal_, "bonuspaid against the bonus games seen");
    }
    if (pre.fires[kBetweenBonusGames] && pre.g.spins == kBonusGames) {
      if (bonusTotal_ > 0) {
        ++cov_.wonCurtains;
        credit_ += bonusTotal_ * perCredit_;
        totalCredited_ = true;
        expect(world_->exists<BonusWinLeft>(), "a bonus total without the bonus-won curtain");
      } else {
        ++cov_.lostCurtains;
        expectEq(g.gooseeggs, pre.g.gooseeggs + 1, "gooseeggs after a bonus without a win");
        expect(world_->exists<BonusLoseLeft>(), "no bonus-lost curtain");
      }
    }
    if (pre.fires[kBonusEnd]) {
      ++cov_.bonusEnds;
      bonusPhase_ = false;
      if (!leaving) expectEq(g.paid, g.paid2 + bonusTotal_, "paid after the bonus");
    }
    expectEq(g.wins + g.losses, settled_, "wins + losses against the games settled");
  }

  void changedScreen(const Before& pre) {
    const GameState& g = world_->state();
    if (pre.screen == ClassicRoom) {  // leaving abandons whatever ran, and a bonus total with it
      cov_.leftInDraw += pre.drawing && pre.g.bonusauto() == 0;
      cov_.leftInBonus += pre.g.bonusauto() == 1;
      cov_.leftInCurtain += pre.curtain;
      cov_.leftInQuickPick += pre.quickPick;
      bonusPhase_ = false;
      bonusTotal_ = 0;
      std::ostringstream left;
      left << "leaving the game screen kept bet " << g.bet << ", paid " << g.paid << ", hit "
           << g.hit << ", gameover " << g.gameover() << " (a StartRoll timer fired this frame: "
           << (pre.fires[kDrawTick] || pre.fires[kSettle]) << ")";
      expect(g.bet == 0 && g.paid == 0 && g.hit == 0 && g.gameover() == 0, left.str());
    }
    if (world_->screen() == ClassicRoom) {
      perCredit_ = g.denom;  // cents per credit: the denomination is a number of cents
      target_ = below(10) < 7 ? 10 : 3 + below(8);  // ten spots meet the bonus most often
      expectEq(g.denom2, perCredit_, "denom2 at the game-screen start");
    }
    if (world_->screen() == GameStart) {
      wantDenom_ = kDenominations[static_cast<size_t>(below(4))];
      wantTheme_ = 1 + below(2);
    }
    cov_.statsVisits += world_->screen() == StatsRoom;
    cov_.helpVisits += world_->screen() == HelpRoom;
  }

  void checkInvariants(const Before& pre) {
    const GameState& g = world_->state();
    for (int k = 1; k <= 80; ++k)
      if (g.n[static_cast<size_t>(k)] < 0 || g.n[static_cast<size_t>(k)] > 3)
        return void(fail("cell " + std::to_string(k) + " in state " +
                         std::to_string(g.n[static_cast<size_t>(k)])));
    expect(g.numberspicked >= 0 && g.numberspicked <= 10, "numberspicked out of 0..10");
    expect(g.credit >= 0, "a negative balance");
    expect(g.bonusauto() == 0 || g.ispicking() == 1, "bonusauto without ispicking (invariant 4)");
    // Invariant 6.
    std::int64_t tens = g.ball10h0;
    for (int h = 4; h <= 10; ++h) tens += g.*tenSpotHitsKey(h);
    expectEq(g.ball10games, tens, "ball10games against its hit counters");
    expect(g.zerohits <= g.losses, "zerohits above losses");
    expect(g.gooseeggs <= g.bonuses, "gooseeggs above bonuses");
    expect(g.bonuswins <= 12 * g.bonuses, "bonuswins above twelve per bonus");
    expect(world_->count<CurtainHalf>() <= 2, "more than one curtain");

    if (world_->screen() != ClassicRoom) return;
    const StartRoll* start = world_->first<StartRoll>();
    if (!expect(start != nullptr, "no StartRoll on the game screen")) return;
    int bonusTimers = 0;
    for (int k = kBonusStart; k <= kBonusEnd; ++k) bonusTimers += start->timerPending(k);
    expect(bonusTimers <= 1, "more than one bonus timer pending");
    if (g.bonusauto() == 1)
      expect(!start->timerPending(kDrawTick) && !start->timerPending(kSettle),
             "an ordinary draw timer pending during the bonus");
    // The phase read from the flags agrees with the board: between games, a settled game's
    // crowns stand with the bet not yet entered again exactly after a game.
    if (g.ispicking() == 0)
      expect((phaseOf(*world_) == Phase::AfterGame) ==
                 (world_->exists<Crown>() && g.runthru() == 0 && g.bonusauto() == 0),
             "the phase and the crowns disagree about the end of a game");
    const bool quickPick = quickPickRunning(*world_);
    if (!quickPick)  // invariant 1
      expectEq(g.numberspicked, countCells(g, Marked) + countCells(g, Hit), "numberspicked");
    const bool drawing = start->timerPending(kDrawTick) || start->timerPending(kBonusDrawTick);
    if (drawing) {  // invariant 2
      expect(g.marked >= 0 && g.marked <= 20, "marked out of 0..20");
      std::array<bool, 81> seen{};
      for (int k = 1; k <= 20; ++k) {
        int z = g.z[static_cast<size_t>(k)];
        if (k <= g.marked) {
          if (!expect(z >= 1 && z <= 80 && !seen[static_cast<size_t>(z)], "a ball drawn twice"))
            return;
          seen[static_cast<size_t>(z)] = true;
        } else if (!expectEq(z, 0, "a ball beyond marked")) {
          return;
        }
      }
      expectEq(g.hit, countCells(g, Hit), "hit against the Hit cells during a draw");
    } else {
      expectEq(g.marked, 0, "marked while no draw runs (invariant 2)");
    }
    if (g.ispicking() == 1) expect(g.hit <= g.numberspicked, "hit above numberspicked");
    // Invariant 3: the balance in credits follows the balance except while a bonus total waits.
    const std::int64_t expectedCredits =
        bonusPhase_ && !totalCredited_ ? creditsAtStart_ : roundCredits(g.credit, perCredit_);
    expectEq(g.credits, expectedCredits, "credits (invariant 3)");
    // Invariant 5.
    if (g.bet == 0) {
      expect(g.ispicking() == 0 && !start->anyTimerPending() && !quickPick, "a game without a bet");
      if (pre.screen == ClassicRoom && pre.g.bet == 0)
        expect(g.n == pre.g.n && g.numberspicked == pre.g.numberspicked,
               "the board changed without a bet");
    }
  }

  // After every write point the file holds exactly the saved fields; a change without a write
  // is a change the next launch would lose.
  void checkSaveFile(const Before& pre) {
    const GameState& g = world_->state();
    bool changed = false;
    for (const Field& f : saveKeys()) changed = changed || g.*f.member != pre.g.*f.member;
    if (platform_->writes == writes_ && !changed) return;
    expect(platform_->writes != writes_, "a saved field changed and nothing was written");
    writes_ = platform_->writes;
    ++cov_.writes;
    compareFile("after a write point");
  }

  void compareFile(const char* when) {
    const GameState& g = world_->state();
    IniStore file(world_->savePath());
    for (const Field& f : saveKeys())
      if (!expectEq(readStored(file, f), g.*f.member,
                    (std::string(f.name) + " in the file " + when).c_str()))
        return;
    std::istringstream lines(test::readFile(world_->savePath()));
    int keys = 0;
    for (std::string line; std::getline(lines, line);) keys += line.find('=') != std::string::npos;
    expect(keys <= 34, "keys other than the 34 save keys in the file");
  }

  // ---- launches ----------------------------------------------------------------------------

  void launchWorld() {
    platform_ = std::make_unique<SoakPlatform>(dir_.path().string() + "/");
    platform_->recordDrawing = false;
    world_ = makeWorld(*platform_, random_, dir_.file("savedata.ini"));
    world_->fixedSeed = rng_();
    launch(*world_);
    writes_ = platform_->writes;
  }

  // The Back key on the title screen ended the app: launch it again on the same save file.
  void relaunch() {
    compareFile("when the app ended");
    const GameState before = world_->state();
    world_.reset();
    launchWorld();
    ++cov_.relaunches;
    const GameState& g = world_->state();
    for (const Field& f : saveKeys()) {
      std::int64_t want = before.*f.member;
      if (f.member == &GameState::firstlaunch && want > 0) ++want;
      expectEq(g.*f.member, want, (std::string(f.name) + " after a relaunch").c_str());
    }
    compareFile("after a relaunch");
  }

  std::uint64_t seed_;
  std::mt19937_64 rng_;  // the player's choices; the game draws from random_ alone
  test::TempDir dir_;
  SeededRandom random_;
  std::unique_ptr<SoakPlatform> platform_;
  std::unique_ptr<KenoWorld> world_;
  std::uint64_t frame_ = 0;
  bool failed_ = false;
  bool backed_ = false;  // the Back key this frame, as opposed to a press
  int writes_ = 0;
  int target_ = 10;                    // spots the player marks on this visit
  int wantDenom_ = 1, wantTheme_ = 1;  // what the player sets on this visit to the title

  // The ledger.
  Cents credit_ = 0, overall_ = 0, perCredit_ = 1, gameStake_ = 0;
  std::int64_t settled_ = 0, creditsAtStart_ = 0, bonusTotal_ = 0;
  bool bonusPhase_ = false, totalCredited_ = false;
  Coverage cov_;
};

class Soak : public testing::TestWithParam<std::uint64_t> {};

TEST_P(Soak, RandomPlayerKeepsEveryInvariantTheLedgerAndTheSaveFile) {
  Monkey monkey(GetParam());
  monkey.run(kFramesPerSeed);
  ASSERT_FALSE(monkey.failed());
  const Coverage& c = monkey.coverage();
  std::ostringstream report;
  report << "games " << c.games << ", bonus rounds " << c.bonusRounds << " (won " << c.wonCurtains
         << ", lost " << c.lostCurtains << ", finished " << c.bonusEnds << "), left in a draw "
         << c.leftInDraw << ", in a bonus " << c.leftInBonus << ", in a curtain " << c.leftInCurtain
         << ", in a quick pick " << c.leftInQuickPick << ", relaunches " << c.relaunches
         << ", writes " << c.writes << ", stats " << c.statsVisits << ", help " << c.helpVisits;
  RecordProperty("coverage", report.str());
  SCOPED_TRACE(report.str());
  // Every phase must have been met, or the run proved less than it claims.
  EXPECT_GE(c.games, kFullLength ? 300 : 10);
  if (!kFullLength) return;
  EXPECT_GE(c.bonusRounds, 4);
  EXPECT_GE(c.wonCurtains, 2);
  EXPECT_GE(c.leftInDraw, 1);
  EXPECT_GE(c.leftInBonus + c.leftInCurtain, 1);
  EXPECT_GE(c.leftInQuickPick, 1);
  EXPECT_GE(c.relaunches, 1);
  EXPECT_GE(c.statsVisits, 1);
  EXPECT_GE(c.helpVisits, 1);
  EXPECT_EQ(c.speeds, 0b1110u) << "all three speeds";
  EXPECT_EQ(c.themes, 0b110u) << "both themes";
  EXPECT_EQ(c.denoms, (1u << 1) | (1u << 5) | (1u << 10) | (1u << 25)) << "all denominations";
}

// Found by the soak. The HomeButton press runs before the frame's timers, so a draw tick due in
// the same frame still ran after leaving had zeroed the round: a ball's hit or the closing tick's
// gameover reached the next visit, whose first game then counted a hit it never drew, or whose
// board refused every press.
TEST(Interruption, LeavingOnTheFrameOfADrawTickLeavesNothingOfTheRoundBehind) {
  struct Case {
    const char* tick;
    std::int64_t markedBefore;  // balls out before the tick that shares the frame with the press
  } cases[] = {{"the first ball, a hit", 0}, {"the closing tick", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    test::KenoGame game;
    game.bet(1);
    game.markFirst(10);
    game.queue(test::KenoGame::drawFor(1, false));  // ball 1 hits, then nineteen misses
    game.tap("StartRoll");
    const StartRoll& start = *game.world->first<StartRoll>();
    game.until(
        [&] { return game.g().marked == c.markedBefore && start.timerLeft(kDrawTick) == 1; });
    Box home;
    ASSERT_TRUE(game.world->first<HomeButton>()->box(home));
    game.world->press((home.left + home.right) / 2, (home.top + home.bottom) / 2);
    game.frames(1);
    ASSERT_EQ(game.world->screen(), GameStart);
    EXPECT_EQ(game.g().hit, 0);
    EXPECT_EQ(game.g().gameover(), 0);

    game.tap("Go");
    game.bet(1);
    game.markFirst(3);
    EXPECT_EQ(game.g().numberspicked, 3) << "the board refuses presses";
    game.playDraw(test::KenoGame::drawFor(1, false));
    EXPECT_EQ(game.g().hit, 1);
    EXPECT_EQ(game.g().wins, 0) << "one hit of three spots does not win";
    EXPECT_EQ(game.g().losses, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Values(1, 2, 3, 4, 5, 6, 7, 8),
                         [](const testing::TestParamInfo<std::uint64_t>& i) {
                           return "seed_" + std::to_string(i.param);
                         });

}  // namespace
}  // namespace vk
