// What a listening player hears, paced for speech: a frame's words go out as one message, and the
// game's own news waits until a screen reader has had time to say the last message.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class Voice {
 public:
  // The least time between a message of news and the one before it: 1.5 s at 60 frames a second,
  // about what a screen reader takes to say a short sentence.
  static constexpr std::uint64_t kGap = 90;
  // The least time between an answer to the player and the message before it: 0.25 s, so that
  // two answers close together (a key's and the quick pick's a few frames later) are one message,
  // never one cutting the other off.
  static constexpr std::uint64_t kReplyGap = 15;

  enum class Pace {
    Reply,  // an answer to the player's own key or press: said at the end of its frame, or once
            // kReplyGap has passed since the last message
    News,   // what the game does by itself (a ball, a result): waits for the gap
    Focus,  // where the focus is: a reply that replaces the focus's words still waiting
  };

  // One sentence, without its closing full stop.
  void say(std::string words, Pace pace);
  // One numbered item of a run, as news: items said together, one after the other, come under one
  // heading, "ball 7: 42" or "balls 7 to 9: 42, 13 a hit, 65".
  void sayItem(std::string_view one, std::string_view many, int index, std::string item);

  // A screen or a box opens: the texts the next frame draws are read first, before what else
  // waits (the focus on it), and what waits is held until they are.
  void readNextDraw();
  // The world's draw: begins and ends each frame's drawing, and gives each text drawn.
  void drawBegins();
  void textDrawn(std::string_view text);
  void drawEnds();

  // Another screen: the news of the one left (the balls of a draw left half way) is not said.
  void forgetNews();

  // The message due at the end of this frame, or "" while nothing is: what waits, the replies
  // first and then the news, each in the order it was said, each sentence once.
  std::string take(std::uint64_t frame);

 private:
  struct Piece {
    std::string words;
    Pace pace = Pace::Reply;
    std::string one, many;  // an item of a run: its heading's words
    int index = 0;
  };
  static std::string spoken(const std::vector<Piece>& pieces);

  std::vector<Piece> pending_;
  std::optional<std::uint64_t> lastSaid_;
  enum class Reading { No, Asked, Drawing } reading_ = Reading::No;
  size_t readAt_ = 0;  // where the texts read stand among the pieces waiting
  std::vector<std::string> read_;
};

}  // namespace vk
