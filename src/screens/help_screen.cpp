// Help screen HelpRoom: the rules, the bonus and the features, with the version history on top.
#include <array>

#include "presentation/catalogue.h"
#include "presentation/palette.h"
#include "screens/dialogs.h"
#include "screens/navigation.h"
#include "state/keno_world.h"

namespace vk {
namespace {

struct Paragraph {
  const char* text;
  Color color;
  double y;
};

// The bonus, the one thing this keno adds to the casino game, stands out in the middle.
const std::array<Paragraph, 3> kParagraphs{{
    {"Bet 1 to 10 credits, mark 3 to 10 numbers, then press START.#"
     "Try to hit as many of your marked numbers as you can: the more hits,#"
     "the more you are paid, much as in a lottery. Good luck!",
     palette::kCream, 110},
    {"Velmora Keno keeps the odds of the casino game and adds a FREE PLAY BONUS:#"
     "when the last number drawn is a hit in a winning game, you get#"
     "12 FREE PLAYS with every payout doubled. A variation on keno!",
     palette::kHighlight, 220},
    {"This version stays close to the casino game and adds background music,#"
     "sound effects, the crown marker, an updated payout board and a complete#"
     "statistics database to track your play. And try the Horror theme, with#"
     "eerie music and sound, dark graphics and creepy crawlies!",
     palette::kCream, 330},
}};

// The controls without a pointer, under the rules, between the balls and above RETURN.
constexpr const char* kKeysLegend =
    "KEYS: arrows move, RETURN presses, SPACE START, ESC back#"
    "B BET ONE, M BET MAX, Q QUICK PICK, E ERASE, C BALANCE#"
    "CONTROLLER: d-pad moves, A presses, START, B back#"
    "X BET ONE, Y BET MAX, RB QUICK PICK, LB ERASE, R3 BALANCE";
constexpr double kKeysLegendY = 436;

class ControllerHelp : public KenoObject {
 public:
  std::string name() const override { return "ControllerHelp"; }
  // The help screen looks the same in both themes, so its background is fixed.
  void create() override { world().setBackground(sHelpBackground); }
  void step() override {
    if (world().backPressed()) leaveToTitle(world());
  }
  void draw() override {
    KenoWorld& w = world();
    w.text("GAME HELP & RULES", Font::Title, palette::kWhite, Align::Center, kScreenWidth / 2, 40);
    for (const Paragraph& p : kParagraphs)
      w.text(p.text, Font::Body, p.color, Align::Center, kScreenWidth / 2, p.y);
    w.text(kKeysLegend, Font::Label, palette::kDim, Align::Center, kScreenWidth / 2, kKeysLegendY);
  }
};

}  // namespace

// The version history opens over the help whenever the screen is entered (one marker, one box);
// a press closes it.
ScreenDef helpScreen() {
  return {"HelpRoom",
          {
              place<ControllerHelp>(0, 0),
              place<VersionHistory>(0, 0),
              place<MessageBox>(kScreenWidth / 2, kScreenHeight / 2),
              place<Return>(400, 540),
          }};
}

}  // namespace vk
