// Why a save folder could not be made, in words a player can act on.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace vk {

// Whether a Windows error code says the drive, or a folder on the way, is not there or cannot be
// reached now (no such drive, no disk in it, a network share gone).
bool unreachableOnWindows(std::uint32_t code);

// The reason to give for a folder that could not be made, ec being what the making said. On
// Windows a drive or folder that cannot be reached is said so: the standard library's own text
// there can be anything ("File name too long" for a drive that does not exist).
std::string folderFailure(const std::string& folder, const std::error_code& ec);

}  // namespace vk
