// The reason given for a save folder that could not be made: Windows' codes for a drive or a
// folder out of reach (the table is the same on every system; the calls run under Wine).
#include "runtime/folder_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vk {
namespace {

TEST(FolderFailure, TheWindowsCodesOfAMissingDriveOrPathSayItCannotBeReached) {
  const struct {
    std::uint32_t code;
    bool unreachable;
  } cases[] = {
      {3, true},     // ERROR_PATH_NOT_FOUND: Q:\ with no drive Q
      {15, true},    // ERROR_INVALID_DRIVE
      {21, true},    // ERROR_NOT_READY: a card reader without its card
      {53, true},    // ERROR_BAD_NETPATH: \\server\share with no such server
      {67, true},    // ERROR_BAD_NET_NAME
      {5, false},    // ERROR_ACCESS_DENIED: there, but not ours
      {206, false},  // ERROR_FILENAME_EXCED_RANGE: a name really too long
      {183, false},  // ERROR_ALREADY_EXISTS
      {0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(unreachableOnWindows(c.code), c.unreachable) << c.code;
#ifndef _WIN32
  // Elsewhere the library's own words stand.
  const std::error_code denied(EACCES, std::generic_category());
  EXPECT_EQ(folderFailure("/no/such", denied), denied.message());
#endif
}

}  // namespace
}  // namespace vk
