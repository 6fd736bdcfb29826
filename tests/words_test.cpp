// What a listening player hears, read back by the messages alone: a game, a quick pick and a
// bonus told in whole sentences (the balance, the bet, the spots, the draw, the result), paced so
// that the game's own news keeps 1.5 s from the message before it, and the screens read as they
// open.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/wager.h"
#include "harness.h"

namespace vk {
namespace {

struct Said {
  std::uint64_t frame;
  std::string words;
};

// A game on the headless world with every message kept with its frame, as --say writes them.
struct Heard : test::Game {
  std::vector<Said> said;
  Heard() {
    world->setSaidLog([this](std::uint64_t f, std::string_view w) {
      said.push_back({f, std::string(w)});
    });
  }
  void key(Key k, int after = 20) {  // a key, then time for its answer
    world->key(k);
    frames(after);
  }
  // The messages from the index on, joined one a line.
  std::string since(size_t from) const {
    std::string out;
    for (size_t i = from; i < said.size(); ++i) out += said[i].words + "\n";
    return out;
  }
  bool heard(const std::string& words) const {
    for (const Said& s : said)
      if (s.words.find(words) != std::string::npos) return true;
    return false;
  }
};

// What a listener makes of a draw's messages: the balls in order ("balls 7 to 9: 42, 13 a hit,
// 65"), the hits among them, and the result line's figures.
struct Told {
  std::vector<int> balls;
  std::set<int> hits;
  int hit = -1, paid = -1, balance = -1;
};
Told tell(const std::vector<Said>& said, size_t from) {
  Told t;
  const std::regex run(R"(balls? (\d+)(?: to (\d+))?: ([^.]*))");
  const std::regex item(R"((\d+)( a hit)?)");
  const std::regex result(R"((\d+) hits?, paid (\d+) credits?, balance (\d+) credits)");
  for (size_t i = from; i < said.size(); ++i) {
    const std::string& w = said[i].words;
    for (std::sregex_iterator r(w.begin(), w.end(), run), end; r != end; ++r) {
      const int first = std::stoi((*r)[1]);
      EXPECT_EQ(first, static_cast<int>(t.balls.size()) + 1) << w;  // none lost, none twice
      const std::string items = (*r)[3];
      for (std::sregex_iterator b(items.begin(), items.end(), item); b != end; ++b) {
        t.balls.push_back(std::stoi((*b)[1]));
        if ((*b)[2].matched) t.hits.insert(t.balls.back());
      }
      if ((*r)[2].matched) {
        EXPECT_EQ(std::stoi((*r)[2]), static_cast<int>(t.balls.size())) << w;
      }
    }
    std::smatch m;
    if (std::regex_search(w, m, result)) {
      EXPECT_EQ(t.balls.size(), 20u) << "the result comes after the last ball: " << w;
      EXPECT_TRUE(w.ends_with(m[0].str()) ||
                  w.find(m[0].str() + ". free play bonus") != std::string::npos)
          << "the result ends its message: " << w;
      t.hit = std::stoi(m[1]);
      t.paid = std::stoi(m[2]);
      t.balance = std::stoi(m[3]);
    }
  }
  return t;
}

// The game screen by keys from the title: a bet of `bets` credits and spots 1, 2 and 3.
void toThreeSpots(Heard& h, int bets) {
  h.key(Key::Down);    // shows the focus on PLAY KENO
  h.key(Key::Return);  // the game screen, its focus on spot 1
  for (int b = 0; b < bets; ++b) h.key(Key::B);
  for (int k = 1; k <= 3; ++k) {
    if (k > 1) h.key(Key::Right);
    h.key(Key::Return);
  }
}

TEST(Words, AGameToldByItsMessagesAloneAtEverySpeedKeepsTheGapAndEndsWithTheResult) {
  for (int speed : {1, 2, 3}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    Heard h;
    h.g().speedpick = speed;
    toThreeSpots(h, 2);
    EXPECT_TRUE(h.heard("balance 0 credits at 1\u00a2 a credit, no bet yet"));
    EXPECT_TRUE(h.heard("bet 2 credits at 1\u00a2 a credit"));
    EXPECT_EQ(h.said.back().words, "3, marked");
    h.key(Key::C);
    EXPECT_EQ(h.said.back().words,
              "balance 0 credits at 1\u00a2 a credit, bet 2 credits, 3 spots: 1, 2, 3");
    const size_t start = h.said.size();
    h.random.pushNumbers({2, 50, 3});  // the first three balls: two hits
    h.key(Key::Space, 1);
    h.until([&] { return h.g().gameover() == 1 && h.g().ispicking() == 0; });
    h.frames(200);
    const GameState& g = h.g();
    // The stake's top-up is the START key's own answer; the game's messages follow it.
    EXPECT_EQ(h.said[start].words.rfind("Miss Velmora adds $100: balance 10000 credits", 0), 0u);
    for (size_t i = start + 1; i < h.said.size(); ++i)
      EXPECT_GE(h.said[i].frame - h.said[i - 1].frame, Voice::kGap) << h.since(start);
    const Told t = tell(h.said, start);
    ASSERT_EQ(t.balls.size(), 20u) << h.since(start);
    EXPECT_EQ(std::set<int>(t.balls.begin(), t.balls.end()).size(), 20u);
    EXPECT_EQ(t.balls[0], 2);
    for (int b : t.balls) EXPECT_EQ(t.hits.count(b), b <= 3 ? 1u : 0u) << b;
    EXPECT_EQ(t.hit, g.hit);
    EXPECT_EQ(t.paid, g.paid);
    EXPECT_EQ(t.balance, creditsOf(g.credit, g.denom2));
    EXPECT_EQ(t.balance, 10000 - 2 + g.paid);
    // A screen reader keeps up: a draw of 20 balls is a handful of messages, not twenty.
    EXPECT_LE(h.said.size() - start, 12u) << h.since(start);
  }
}

TEST(Words, AQuickPickSaysItsSpotsAndARefusedKeySaysWhy) {
  Heard h;
  h.key(Key::Down);
  h.key(Key::Return);
  h.key(Key::Q);
  EXPECT_EQ(h.said.back().words, "bet first: B for BET ONE, M for BET MAX");
  h.key(Key::M);
  EXPECT_EQ(h.said.back().words, "bet 10 credits at 1\u00a2 a credit. 1");
  h.key(Key::B);
  EXPECT_EQ(h.said.back().words, "the bet is at its most, 10 credits");
  h.key(Key::Return);
  h.key(Key::Space);
  EXPECT_EQ(h.said.back().words, "mark at least three spots");
  h.key(Key::Q);
  EXPECT_EQ(h.said.back().words, "mark at least three spots: QUICK PICK then chooses as many");
  for (Key k : {Key::Right, Key::Return, Key::Right, Key::Return, Key::Right, Key::Return})
    h.key(k);
  h.key(Key::Q, 30);
  const GameState& g = h.g();
  std::string spots;
  for (int k = 1; k <= 80; ++k)
    if (g.n[static_cast<size_t>(k)] == Marked)
      spots += (spots.empty() ? "" : ", ") + std::to_string(k);
  EXPECT_EQ(h.said.back().words, "quick pick, 4 spots: " + spots);
  h.key(Key::Space, 1);
  h.key(Key::Q);
  EXPECT_EQ(h.said.back().words, "wait for the draw to end");
}

TEST(Words, ABonusIsNamedEachFreeGameSaysItsHitsAndPayAndTheTotalComesLast) {
  Heard h;
  h.g().speedpick = 3;
  toThreeSpots(h, 1);
  // Two hits of three spots, the last ball one of them: a win that starts the bonus.
  h.random.pushNumbers(
      {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 3});
  const size_t start = h.said.size();
  h.key(Key::Space, 1);
  h.until([&] { return h.g().bonusauto() == 1; });
  h.until([&] { return h.g().bonusauto() == 0 && h.g().ispicking() == 0; });
  h.frames(200);
  const GameState& g = h.g();
  std::vector<std::string> after;  // every message from the result on
  size_t result = 0;
  for (size_t i = start; i < h.said.size(); ++i)
    if (h.said[i].words.find("free play bonus") != std::string::npos) result = i;
  ASSERT_GT(result, 0u) << h.since(start);
  std::smatch won;
  const std::regex paid(
      R"(3 a hit\. 2 hits, paid (\d+) credits, balance (\d+) credits\. free play bonus: twelve free games at double pay$)");
  ASSERT_TRUE(std::regex_search(h.said[result].words, won, paid)) << h.said[result].words;
  EXPECT_EQ(std::stoi(won[2]), 10000 - 1 + std::stoi(won[1]));
  int freeGames = 0;
  std::int64_t total = 0;
  const std::regex game(R"(free game (\d+) of 12: (\d+) hits?, paid (\d+) credits?)");
  for (size_t i = result + 1; i < h.said.size(); ++i) {
    const std::string& w = h.said[i].words;
    // The game's news keeps the gap; where the focus goes meanwhile (off what a curtain covers)
    // is an answer of its own.
    const bool news =
        w.find("free game") != std::string::npos || w.find("bonus total") != std::string::npos;
    EXPECT_GE(h.said[i].frame - h.said[i - 1].frame, news ? Voice::kGap : Voice::kReplyGap)
        << h.since(result);
    EXPECT_EQ(w.find("ball"), std::string::npos) << "a free game's balls are not said: " << w;
    for (std::sregex_iterator m(w.begin(), w.end(), game), end; m != end; ++m) {
      EXPECT_EQ(std::stoi((*m)[1]), ++freeGames);
      total += std::stoi((*m)[3]);
    }
  }
  EXPECT_EQ(freeGames, 12) << h.since(result);
  const std::string last = h.said.back().words;
  EXPECT_TRUE(last.ends_with("bonus total " + std::to_string(total) +
                             (total == 1 ? " credit" : " credits") + ", balance " +
                             std::to_string(creditsOf(g.credit, g.denom2)) + " credits"))
      << last;
  EXPECT_EQ(creditsOf(g.credit, g.denom2), std::stoi(won[2]) + total);
}

TEST(Words, TheHelpTheWelcomeAndTheVersionHistoryAreReadAsTheyOpen) {
  Heard h;
  h.key(Key::Down);
  h.key(Key::Right);
  h.key(Key::Return);  // STATS, with the welcome box on the first visit
  const std::string stats = h.said.back().words;
  EXPECT_EQ(stats.rfind("STATISTICS. CURRENT CREDIT. $100. ", 0), 0u) << stats;
  EXPECT_NE(stats.find("WIN PERCENT: 0%. "), std::string::npos) << stats;
  EXPECT_NE(stats.find("BONUS WINNINGS: $0. "), std::string::npos) << stats;
  EXPECT_NE(stats.find("Welcome to VELMORA KENO!!! As a newcomer we are giving you $100"),
            std::string::npos)
      << stats;
  EXPECT_TRUE(stats.ends_with("PRESS TO CLOSE")) << "the focus on the box, said once: " << stats;
  h.key(Key::Back);
  h.key(Key::Left);    // HELP
  h.key(Key::Return);  // the help, with the version history over it
  const std::string help = h.said.back().words;
  EXPECT_EQ(help.rfind("GAME HELP & RULES. Bet 1 to 10 credits, mark 3 to 10 numbers", 0), 0u)
      << help;
  EXPECT_NE(help.find("12 FREE PLAYS with every payout doubled"), std::string::npos) << help;
  EXPECT_NE(help.find("C BALANCE"), std::string::npos) << help;
  EXPECT_NE(help.find("Version 1.0 - 12 March 2024"), std::string::npos) << help;
  EXPECT_TRUE(help.ends_with("PRESS TO CLOSE")) << help;
  h.key(Key::Return);
  EXPECT_EQ(h.said.back().words, "RETURN");
  h.key(Key::C);
  EXPECT_EQ(h.said.back().words, "balance $100");
}

// The rate prompt opens over the title screen, whose buttons it puts away: it alone is read, with
// the focus on its answer after it.
TEST(Words, TheRatePromptIsReadAsItOpens) {
  test::Game g("[prefs]\nfirstlaunch=4\n", true);
  g.world->key(Key::Other);
  g.frames(40);
  ASSERT_FALSE(g.platform->announced.empty());
  EXPECT_EQ(g.platform->announced.back(),
            "RATE VELMORA KENO. We would greatly appreciate it if you could Rate and/or Review "
            "Velmora Keno on the App Store. Either way you will not be prompted anymore for a "
            "Rating. Would you like to Rate this game? YES. NO. RATE VELMORA KENO: YES");
}

}  // namespace
}  // namespace vk
