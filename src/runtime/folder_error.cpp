// Why a save folder could not be made: Windows' codes for a drive or folder out of reach.
#include "runtime/folder_error.h"

#include <algorithm>
#include <iterator>

#ifdef _WIN32
#include "runtime/utf8_path.h"
#include "runtime/windows_api.h"
#endif

namespace vk {
namespace {

// Windows' numbers, so that the table is the same on every system and tested everywhere.
constexpr std::uint32_t kUnreachableCodes[] = {
    2,     // ERROR_FILE_NOT_FOUND
    3,     // ERROR_PATH_NOT_FOUND
    15,    // ERROR_INVALID_DRIVE
    21,    // ERROR_NOT_READY: a drive without its disk
    51,    // ERROR_REM_NOT_LIST: the network is not there
    53,    // ERROR_BAD_NETPATH
    55,    // ERROR_DEV_NOT_EXIST
    64,    // ERROR_NETNAME_DELETED
    67,    // ERROR_BAD_NET_NAME
    1167,  // ERROR_DEVICE_NOT_CONNECTED
    1231,  // ERROR_NETWORK_UNREACHABLE
};

}  // namespace

bool unreachableOnWindows(std::uint32_t code) {
  return std::find(std::begin(kUnreachableCodes), std::end(kUnreachableCodes), code) !=
         std::end(kUnreachableCodes);
}

std::string folderFailure(const std::string& folder, const std::error_code& ec) {
#ifdef _WIN32
  // The folder's drive or share: a folder under a reachable one that could not be made keeps
  // the library's reason (no permission, a file in the way).
  const std::filesystem::path root = utf8Path(folder).root_path();
  if (!root.empty() && GetFileAttributesW(root.c_str()) == INVALID_FILE_ATTRIBUTES &&
      unreachableOnWindows(GetLastError()))
    return "the drive or folder cannot be reached";
#else
  (void)folder;
#endif
  return ec.message();
}

}  // namespace vk
