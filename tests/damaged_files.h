// The damaged save files of the bad-save table, by name, for the other files the game keeps.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vk::test {

// (name, bytes) of every damaged file the save file is tested against.
std::vector<std::pair<std::string, std::string>> damagedFileTexts();

}  // namespace vk::test
