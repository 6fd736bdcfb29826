// The voice's pacing on its own: a frame's words as one message, the gap kept for news only,
// runs of items under one heading, replies ahead of news, and a read coming first.
#include "runtime/voice.h"

#include <gtest/gtest.h>

#include <string>

namespace vk {
namespace {

using P = Voice::Pace;

TEST(Voice, NewsWaitsForTheGapAnswersForAMomentAndAFramesWordsAreOneMessage) {
  Voice v;
  v.say("PLAY KENO", P::Reply);
  EXPECT_EQ(v.take(10), "PLAY KENO");
  EXPECT_EQ(v.take(11), "");
  v.sayItem("ball", "balls", 1, "42");
  EXPECT_EQ(v.take(12), "") << "news 2 frames after a message waits";
  v.sayItem("ball", "balls", 2, "13 a hit");
  v.sayItem("ball", "balls", 3, "65");
  EXPECT_EQ(v.take(10 + Voice::kGap - 1), "");
  EXPECT_EQ(v.take(10 + Voice::kGap), "balls 1 to 3: 42, 13 a hit, 65");
  v.sayItem("ball", "balls", 4, "7");
  v.sayItem("ball", "balls", 6, "8");  // not the next number: a run of its own
  v.say("2 hits, paid 5 credits", P::News);
  v.say("16", P::Focus);
  v.say("17", P::Focus);  // a key pulls the news with it, after its own answer
  EXPECT_EQ(v.take(100 + Voice::kReplyGap - 1), "") << "an answer waits a moment after a message";
  EXPECT_EQ(v.take(100 + Voice::kReplyGap), "17. ball 4: 7. ball 6: 8. 2 hits, paid 5 credits")
      << "only where the focus is now";
  v.say("free play bonus: twelve free games", P::News);
  v.forgetNews();  // the screen was left
  EXPECT_EQ(v.take(500), "");
}

TEST(Voice, AScreenReadAsItOpensComesFirstAndItsLastLineIsNotSaidTwice) {
  Voice v;
  v.say("the balance", P::Reply);
  v.readNextDraw();
  v.say("PRESS TO CLOSE", P::Reply);  // the focus on the box, said after the read was asked
  EXPECT_EQ(v.take(1), "") << "held until the draw is read";
  v.drawBegins();
  for (const char* t :
       {"STATISTICS", "WIN/LOSS:", "$0", ":BONUS WINNINGS", "$5", "Two#lines!", "PRESS TO CLOSE"})
    v.textDrawn(t);
  v.drawEnds();
  v.textDrawn("drawn later");
  EXPECT_EQ(v.take(2),
            "the balance. STATISTICS. WIN/LOSS: $0. BONUS WINNINGS: $5. Two lines! PRESS TO CLOSE");
}

}  // namespace
}  // namespace vk
