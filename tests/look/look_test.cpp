// What a player sees, measured: the game's texts against the art they are written on, with the
// real fonts the game ships, and the art against the generator that makes it.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/celebration.h"
#include "keno_fixture.h"
#include "look_fonts.h"
#include "presentation/catalogue.h"
#include "presentation/layers.h"
#include "screens/game_screen.h"
#include "screens/hud_layout.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using look::fonts;
using test::KenoGame;

const fs::path kImages = fs::path(VK_SOURCE_DIR) / "assets" / "images";

// ---- the art's own marks ------------------------------------------------------------------

// The attributes of the element with this id in a sprite's SVG.
std::map<std::string, double> element(const std::string& sprite, const std::string& id) {
  const std::string svg = test::readFile((kImages / (sprite + ".svg")).string());
  std::map<std::string, double> out;
  const size_t at = svg.find("id=\"" + id + "\"");
  EXPECT_NE(at, std::string::npos) << sprite << " has no " << id;
  if (at == std::string::npos) return out;
  const std::string tag = svg.substr(at, svg.find('>', at) - at);
  for (const char* name : {"x", "y", "width", "height", "cx", "cy", "r", "rx", "ry", "y1"}) {
    const size_t p = tag.find(std::string(" ") + name + "=\"");
    if (p != std::string::npos) out[name] = std::stod(tag.substr(p + std::string(name).size() + 3));
  }
  return out;
}

std::vector<std::string> idsStarting(const std::string& sprite, const std::string& prefix) {
  const std::string svg = test::readFile((kImages / (sprite + ".svg")).string());
  std::vector<std::string> out;
  for (size_t at = svg.find("id=\"" + prefix); at != std::string::npos;
       at = svg.find("id=\"" + prefix, at + 1))
    out.push_back(svg.substr(at + 4, svg.find('"', at + 4) - at - 4));
  return out;
}

double overlapArea(const Box& a, const Box& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

Box spriteBox(SpriteId id, double x, double y) {
  const SpriteInfo& s = catalogue().sprites[static_cast<size_t>(id)];
  return {x - s.originX, y - s.originY, x - s.originX + s.width, y - s.originY + s.height};
}

// The inked boxes of the board's numbers as the last frame drew them, by number.
std::map<int, Box> digitBoxes(const KenoGame& game) {
  std::map<int, Box> out;
  for (const DrawnText& t : game.platform->texts)
    if (t.font == static_cast<int>(Font::BoardNumber)) out[std::stoi(t.text)] = fonts().ink(t);
  EXPECT_EQ(out.size(), 80u);
  return out;
}

// The screen points a sprite's frame inks when drawn at (x, y): its pixels more than 40 %
// opaque, rasterised from its SVG at the screen's scale.
std::vector<std::pair<int, int>> inkedPixels(SpriteId id, int frame, double x, double y) {
  static std::map<SpriteId, std::shared_ptr<SDL_Surface>> cache;
  const SpriteInfo& s = catalogue().sprites[static_cast<size_t>(id)];
  auto& surface = cache[id];
  if (!surface) {
    SDL_Surface* raw = IMG_Load((kImages / (std::string(s.name) + ".svg")).string().c_str());
    EXPECT_NE(raw, nullptr) << s.name << ": " << IMG_GetError();
    if (!raw) return {};
    surface.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
  }
  std::vector<std::pair<int, int>> out;
  for (int py = 0; py < s.height && py < surface->h; ++py)
    for (int px = 0; px < s.width; ++px) {
      const int sx = frame * s.width + px;
      if (sx >= surface->w) continue;
      const auto* row = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch;
      if (row[sx * 4 + 3] > 102)
        out.emplace_back(static_cast<int>(x) - s.originX + px,
                         static_cast<int>(y) - s.originY + py);
    }
  return out;
}

// ---- the tests ----------------------------------------------------------------------------

// A decoration may reach over the rim of a cell, never over its number.
constexpr double kMostOfADigitBoxCovered = 0.1;

TEST(Look, NoDecorationCoversABoardNumber) {
  KenoGame game(3, "[prefs]\ntheme=2\n", true);
  game.frames();
  const std::map<int, Box> digits = digitBoxes(game);
  struct Placed {
    const char* what;
    SpriteId sprite;
    double x, y;
  };
  std::vector<Placed> placed{{"Spider", sSpider, 545, 90},
                             {"Candles", sCandles, 0, 0},
                             {"Candles", sCandles, 200, 0},
                             {"Monster", sMonster, 135, 395}};
  for (int k = 1; k <= 80; ++k)  // the last number's marker, wherever the last number falls
    for (SpriteId crown : {sCrown, sAlien})
      placed.push_back({"Crown", crown, boardPoint(k).x, boardPoint(k).y});
  for (const Placed& p : placed) {
    const Box box = spriteBox(p.sprite, p.x, p.y);
    for (const auto& [k, d] : digits) {
      const double share = overlapArea(box, d) / ((d.right - d.left) * (d.bottom - d.top));
      EXPECT_LE(share, kMostOfADigitBoxCovered)
          << p.what << " at (" << p.x << ", " << p.y << ") covers number " << k;
    }
  }
  // The last number's marker stays inside its own cell, off every neighbour.
  for (int k = 1; k <= 80; ++k)
    for (SpriteId crown : {sCrown, sAlien}) {
      const Box b = spriteBox(crown, boardPoint(k).x, boardPoint(k).y);
      const Box cell = spriteBox(sCell, boardPoint(k).x, boardPoint(k).y);
      EXPECT_TRUE(b.left >= cell.left && b.right <= cell.right && b.top >= cell.top &&
                  b.bottom <= cell.bottom)
          << "the marker on " << k << " leaves its cell";
    }
  // The monster stays inside the legend plaque, off the MARKED box.
  const Box monster = spriteBox(sMonster, 135, 395);
  EXPECT_GE(monster.left, 30);
  EXPECT_LE(monster.right, 240);
  EXPECT_GE(monster.top, 300);
  EXPECT_LE(monster.bottom, 442);
}

// Every decoration the game screen draws, pixel by pixel: none lands on a cell (a crown only on
// its own cell's rim, off its number), a text or the plaque's ball.
TEST(Look, NoDecorationsPixelCoversACellABallOrAText) {
  struct Moment {
    const char* name;
    bool bonus;
  };
  for (const Moment& m : {Moment{"game over", false}, Moment{"free game", true}}) {
    SCOPED_TRACE(m.name);
    KenoGame game(3, "[prefs]\ntheme=2\n", true);
    game.bet(1);
    game.markFirst(5);
    game.playDraw(KenoGame::drawFor(3, m.bonus));
    if (m.bonus) game.until([&] { return game.g().bonusauto() == 1 && game.g().marked >= 4; });
    game.frames(1);
    std::vector<Box> texts;
    for (const DrawnText& t : game.platform->texts)
      if (t.font != static_cast<int>(Font::BoardNumber)) texts.push_back(fonts().ink(t));
    const std::map<int, Box> digits = digitBoxes(game);
    int decorations = 0;
    for (const DrawnSprite& d : game.platform->sprites) {
      const bool crown = d.sprite == sCrown || d.sprite == sAlien;
      if (!crown && d.sprite != sSpider && d.sprite != sCandles && d.sprite != sMonster) continue;
      ++decorations;
      const std::string what = catalogue().sprites[static_cast<size_t>(d.sprite)].name;
      std::vector<Box> forbidden = texts;
      std::set<std::pair<int, int>> ball;  // the plaque's ball, by its own pixels
      for (const DrawnSprite& b : game.platform->sprites)
        if (b.sprite == sDrawnBall)
          for (auto p : inkedPixels(b.sprite, b.frame, b.x, b.y)) ball.insert(p);
      for (int k = 1; k <= 80; ++k) {
        const bool own = crown && boardPoint(k).x == d.x && boardPoint(k).y == d.y;
        forbidden.push_back(own ? digits.at(k)
                                : spriteBox(sCell, boardPoint(k).x, boardPoint(k).y));
      }
      int covered = 0;
      for (auto [x, y] : inkedPixels(d.sprite, d.frame, d.x, d.y)) {
        if (ball.count({x, y})) {
          ++covered;
          continue;
        }
        for (const Box& f : forbidden)
          if (x >= f.left && x < f.right && y >= f.top && y < f.bottom) {
            ++covered;
            break;
          }
      }
      EXPECT_EQ(covered, 0) << what << " at (" << d.x << ", " << d.y << ")";
    }
    EXPECT_EQ(decorations, m.bonus ? 4 : 5);  // two candles, the spider; two crowns or the monster
  }
}

// The focus ring stands around a spot, never over a number: its own or a neighbour's.
TEST(Look, TheFocusRingCoversNoNumber) {
  for (const char* prefs : {"", "[prefs]\ntheme=2\n"}) {
    KenoGame game(3, prefs, true);
    for (int k = 1; k <= 80; ++k) {
      game.world->press(boardPoint(k).x, boardPoint(k).y);  // the focus goes where the pointer was
      game.world->key(Key::Other);                          // and a key shows it there
      game.frames();
      const std::map<int, Box> digits = digitBoxes(game);
      int corners = 0;
      for (const DrawnSprite& s : game.platform->sprites) {
        if (s.sprite != sFocus) continue;
        ++corners;
        EXPECT_EQ(s.frame / 4, prefs[0] ? 1 : 0) << "the ring wears the theme's colours";
        // A bracket's ink: the outer 7 px of its frame along the frame's two outer sides (frames
        // 0 to 3: top-left, top-right, bottom-left, bottom-right; tools/art/art_focus.py).
        constexpr double kInk = 7;
        const Box f = spriteBox(s.sprite, s.x, s.y);
        const bool right = s.frame % 2 == 1, bottom = s.frame % 4 >= 2;
        const Box upright{right ? f.right - kInk : f.left, f.top, right ? f.right : f.left + kInk,
                          f.bottom};
        const Box across{f.left, bottom ? f.bottom - kInk : f.top, f.right,
                         bottom ? f.bottom : f.top + kInk};
        for (const auto& [n, d] : digits) {
          EXPECT_EQ(overlapArea(upright, d), 0) << "the ring on " << k << " over number " << n;
          EXPECT_EQ(overlapArea(across, d), 0) << "the ring on " << k << " over number " << n;
        }
      }
      EXPECT_EQ(corners, 4) << k;
    }
  }
}

TEST(Look, TheWinCelebrationsCoverNoNumber) {
  KenoGame game;
  game.bet(1);
  game.markFirst(10);
  game.playDraw(KenoGame::drawFor(9, false));  // the jackpot: the fullest show
  // Its first seconds veil the whole screen on purpose; its lights on the board come after.
  game.until([&] { return !game.world->first<WinShow>()->onWholeScreen(); });
  for (int f = 0; f < 120; f += 7) {
    game.frames(7);
    const std::map<int, Box> digits = digitBoxes(game);
    int drawn = 0;
    for (const DrawnSprite& s : game.platform->sprites) {
      if (s.sprite != sWinGlowH && s.sprite != sWinGlowV && s.sprite != sWinSpark) continue;
      ++drawn;
      const Box box = spriteBox(s.sprite, s.x, s.y);
      for (const auto& [k, d] : digits)
        EXPECT_EQ(overlapArea(box, d), 0) << "a light of the win over number " << k;
    }
    EXPECT_GT(drawn, 36);
  }
}

TEST(Look, TheDenominationFitsItsCoin) {
  for (const char* background : {"sGameClassic", "sGameHorror"}) {
    const auto coin = element(background, "denomination-coin");
    for (int denom : {1, 5, 10, 25}) {
      KenoGame game(3, "[prefs]\ndenom=" + std::to_string(denom) + "\n", true);
      game.frames();
      const DrawnText* t = game.platform->findText(std::to_string(denom) + "\u00a2");
      ASSERT_NE(t, nullptr);
      const Box b = fonts().ink(*t);
      for (double x : {b.left, b.right})
        for (double y : {b.top, b.bottom}) {
          const double u = (x - coin.at("cx")) / coin.at("rx"),
                       v = (y - coin.at("cy")) / coin.at("ry");
          EXPECT_LE(u * u + v * v, 1.0)
              << background << ": " << denom << "\u00a2 runs over the coin";
        }
    }
  }
}

TEST(Look, TheBonusBannerHidesTheDenominationCoin) {
  // The banner stands at (65, 18) while the bonus runs; the coin, shadow included, lies under it.
  const Box banner = spriteBox(sBonusText, 65, 18);
  for (const char* background : {"sGameClassic", "sGameHorror"}) {
    const auto rim = element(background, "denomination-rim");
    const double shadow = 2;
    EXPECT_GE(rim.at("cx") - rim.at("rx"), banner.left) << background;
    EXPECT_LE(rim.at("cx") + rim.at("rx"), banner.right) << background;
    EXPECT_GE(rim.at("cy") - rim.at("ry"), banner.top + 2) << background;  // below its frame's edge
    EXPECT_LE(rim.at("cy") + rim.at("ry") + shadow, banner.bottom) << background;
  }
}

TEST(Look, TheRatePromptOpensClearOfTheTitlesBalls) {
  test::Game game("[prefs]\nfirstlaunch=4\n", true);
  game.frames(30);
  const DrawnSprite* prompt = nullptr;
  for (const DrawnSprite& d : game.platform->sprites)
    if (d.sprite == sMessageBox2) prompt = &d;
  ASSERT_NE(prompt, nullptr) << "the rate prompt did not open";
  // The prompt is one panel of two parts: the prompt, and the buttons' stage to its left.
  const Box box = spriteBox(sMessageBox2, prompt->x, prompt->y);
  std::vector<Box> parts;
  for (const char* part : {"stage", "prompt"}) {
    const auto r = element("sMessageBox2", part);
    parts.push_back({box.left + r.at("x"), box.top + r.at("y"),
                     box.left + r.at("x") + r.at("width"), box.top + r.at("y") + r.at("height")});
  }
  const std::vector<std::string> balls = idsStarting("sTitleBackground", "ball-");
  EXPECT_FALSE(balls.empty());
  for (const std::string& id : balls) {
    const auto b = element("sTitleBackground", id);
    const Box ball{b.at("cx") - b.at("r"), b.at("cy") - b.at("r"), b.at("cx") + b.at("r"),
                   b.at("cy") + b.at("r")};
    for (const Box& part : parts)
      EXPECT_EQ(overlapArea(ball, part), 0) << id << " lies under the rate prompt";
  }
}

TEST(Look, TheBonusHintEndsAboveTheHeaderRuleBetweenTheCandles) {
  KenoGame game;
  game.frames();
  const DrawnText* hint = nullptr;
  for (const DrawnText& t : game.platform->texts)
    if (t.text.rfind("FREE PLAY BONUS#", 0) == 0) hint = &t;
  ASSERT_NE(hint, nullptr);
  const Box b = fonts().ink(*hint);
  for (const char* background : {"sGameClassic", "sGameHorror"}) {
    const double rule = element(background, "header-rule").at("y1") - 1;  // its stroke's top
    EXPECT_LT(b.bottom, rule) << background;
  }
  EXPECT_GT(b.top, 0);
  // The Horror candles stand either side of it, and the second clear of the bonus banner.
  const auto c = element("sCandles", "column");
  const Box banner = spriteBox(sBonusText, 65, 18);
  for (double x : {0.0, 200.0}) {
    const Box column{x + c.at("x"), c.at("y"), x + c.at("x") + c.at("width"),
                     c.at("y") + c.at("height")};
    EXPECT_EQ(overlapArea(column, b), 0) << "the candles at x " << x << " stand in the hint";
    EXPECT_EQ(overlapArea(column, banner), 0) << "the candles at x " << x << " under the banner";
  }
}

TEST(Look, TheLastNumberLegendAndItsCrownStandCentredInTheirPlaque) {
  for (const char* theme : {"1", "2"}) {
    SCOPED_TRACE(theme);
    KenoGame game(3, std::string("[prefs]\ntheme=") + theme + "\n", true);
    game.bet(1);
    game.markFirst(4);
    game.playDraw(KenoGame::drawFor(0, false));
    game.frames(1);
    const DrawnText* last = game.platform->findText("LAST");
    const DrawnText* number = game.platform->findText("NUMBER");
    ASSERT_TRUE(last && number) << "the legend after a game";
    // The group as drawn: the legend's inked letters and the crown's inked pixels beside them.
    double left = std::min(fonts().ink(*last).left, fonts().ink(*number).left);
    double right = std::max(fonts().ink(*last).right, fonts().ink(*number).right);
    const SpriteId crownSprite = theme[0] == '1' ? sCrown : sAlien;  // each theme's crown
    const DrawnSprite* crown = nullptr;
    const DrawnSprite* ball = nullptr;
    for (const DrawnSprite& d : game.platform->sprites) {
      if (d.sprite == crownSprite && d.x < 250) crown = &d;
      if (d.sprite == sDrawnBall) ball = &d;
    }
    ASSERT_TRUE(crown && ball) << "the legend crown and the last ball";
    for (const auto& [x, y] : inkedPixels(crownSprite, 0, crown->x, crown->y)) {
      left = std::min(left, static_cast<double>(x));
      right = std::max(right, static_cast<double>(x + 1));
    }
    const auto plaque = element(theme[0] == '1' ? "sGameClassic" : "sGameHorror", "legend-plaque");
    const double middle = plaque.at("x") + plaque.at("width") / 2;
    EXPECT_NEAR((left + right) / 2, middle, 4) << "the group spans x " << left << ".." << right;
    EXPECT_NEAR(ball->x, middle, 1) << "the last ball stands over the group";
    // Beside the monster the free game's widest counter still fits between it and the rim.
    const DrawnText widest{"BALL 20 OF 20",
                           static_cast<int>(Font::Label),
                           {},
                           Align::Center,
                           hud::kFreeBallCountBeside.x,
                           hud::kFreeBallCountBeside.y,
                           static_cast<int>(Font::Label)};
    const Box count = fonts().ink(widest);
    EXPECT_GT(count.left, spriteBox(sMonster, 135, 395).right) << "the counter under the monster";
    EXPECT_LT(count.right, plaque.at("x") + plaque.at("width") - 2) << "the counter over the rim";
  }
}

TEST(Look, TheBonusTotalFitsItsPlateAndNoTrimCrossesIt) {
  // The largest total: twelve free games of ten hits of ten spots at the top bet, doubled.
  const int font = static_cast<int>(Font::BonusTotal);
  const DrawnText total{"480000", font, {}, Align::Center, 480, 270, font};
  const Box b = fonts().ink(total);
  for (const char* half : {"sBWL", "sBWLhorror"}) {
    const auto plate = element(half, "total-plate");
    const Box p{plate.at("x"), plate.at("y"), plate.at("x") + plate.at("width"),
                plate.at("y") + plate.at("height")};
    EXPECT_GE(b.left, p.left) << half;
    EXPECT_LE(b.right, p.right) << half;
    EXPECT_GE(b.top, p.top) << half;
    EXPECT_LE(b.bottom, p.bottom) << half;
    const std::vector<std::string> ropes = idsStarting(half, "rope-");
    EXPECT_FALSE(ropes.empty());
    for (const std::string& id : ropes) {
      const auto r = element(half, id);
      EXPECT_EQ(
          overlapArea({r.at("x"), r.at("y"), r.at("x") + r.at("width"), r.at("y") + r.at("height")},
                      p),
          0)
          << half << ": " << id << " crosses the plate";
    }
  }
}

int run(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The art is the generator's: the committed images are what it writes, and its contrast check,
// which covers every text the game writes on every background of both themes, passes.
TEST(Look, TheArtIsTheGeneratorsAndEveryTextHasItsContrast) {
  test::TempDir dir;
  const fs::path tool = fs::path(VK_SOURCE_DIR) / "tools" / "art" / "make_art.py";
  const fs::path log = dir.path() / "log.txt";
  ASSERT_EQ(run("python3 '" + tool.string() + "' --out '" + dir.path().string() + "' >'" +
                log.string() + "' 2>&1"),
            0)
      << test::readFile(log.string());
  int images = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kImages)) {
    SCOPED_TRACE(e.path().filename());
    ++images;
    EXPECT_EQ(test::readFile(e.path().string()),
              test::readFile((dir.path() / e.path().filename()).string()))
        << "run tools/art/make_art.py";
  }
  EXPECT_EQ(images, static_cast<int>(catalogue().sprites.size()));
}

}  // namespace
}  // namespace vk
