// The words a listening player hears: the focus (its name and state), why a key's press was
// refused, what the game tells (the balls, the results, the bonus, the bet), and the balance key.
#pragma once

#include <string>

#include "runtime/world.h"
#include "state/keno_world.h"

namespace vk {

// The world's focus speaker (World::setFocusSpeaker): "17, marked", "BET MAX", "1¢, selected".
std::string spokenFocus(World& world, const Object& focused);
// The world's refusal speaker (World::setRefusalSpeaker): "mark at least three spots".
std::string spokenRefusal(World& world, const Object& refusing);
// The game's news (KenoWorld::setNewsListener), said through the world's voice.
void sayNews(KenoWorld& world, News news);
// The balance key's words: "balance 990 credits at 1¢ a credit, bet 1 credit, 3 spots: 1, 2, 3".
std::string spokenBalance(const KenoWorld& world);
// What a screen says as it opens, when it says something of its own (the game screen: the
// balance and the bet); "" otherwise.
std::string spokenScreenStart(const KenoWorld& world);
// Whether a screen is read aloud as it opens (the texts it draws: the help, the statistics).
bool readsScreen(int screen);

}  // namespace vk
