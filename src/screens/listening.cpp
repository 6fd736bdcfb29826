// The screen reader's ears on the world: the game's news, refused key presses, the screens and
// boxes read as they open, and the balance key.
#include "screens/listening.h"

#include "screens/dialogs.h"
#include "screens/spoken.h"

namespace vk {
namespace {

// What was seen at the end of the last frame, so each opening is said once.
struct Listening {
  int screen = -1;
  bool prompt = false;

  void operator()(World& world) {
    auto& w = static_cast<KenoWorld&>(world);
    if (w.screen() != screen) {
      screen = w.screen();
      w.voice().forgetNews();
      if (readsScreen(screen)) w.voice().readNextDraw();
      if (std::string words = spokenScreenStart(w); !words.empty())
        w.say(std::move(words), Voice::Pace::Reply);
    }
    // The rate prompt opens over the title screen, whose buttons it puts away: it alone is read.
    const bool open = w.exists<MessageBox2>();
    if (open && !prompt) w.voice().readNextDraw();
    prompt = open;
    if (w.keyPressed(Key::C)) w.say(spokenBalance(w), Voice::Pace::Reply);
  }
};

}  // namespace

void listenToTheGame(KenoWorld& world) {
  world.setFocusSpeaker(&spokenFocus);
  world.setRefusalSpeaker(&spokenRefusal);
  world.setNewsListener(&sayNews);
  world.setListener(Listening{});
}

}  // namespace vk
