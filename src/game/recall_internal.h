// What the recall record's own files share and nobody else needs: the test of a whole file.
#pragma once

#include <string>

namespace vk {

class IniStore;

namespace recall_detail {

// Whether the file at path, as read into store, holds a whole record or none at all. Bytes that
// hold nothing the store can read are as damaged as a record that does not add up.
bool wholeRecallFile(const std::string& path, const IniStore& store);

}  // namespace recall_detail
}  // namespace vk
