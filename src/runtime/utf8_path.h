// A file path from UTF-8 text, whatever the platform's narrow encoding: on Windows a std::string
// path would be read in the ANSI code page, and a folder named in other letters would be missed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vk {

inline std::filesystem::path utf8Path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace vk
