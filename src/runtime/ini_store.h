// An INI key/value store over one real file: tolerant reader, canonical atomic writer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vk {

// Opened on a path, it reads the whole file; writes change the copy in memory,
// and close() replaces the file atomically. Sections and keys match without
// regard to case. A value whose text is not a number reads as 0.
class IniStore {
 public:
  // Reads the file if it exists; a missing file is an empty store. A file that
  // exists but cannot be read is an empty store that close() never writes, so
  // a passing read error can never replace the player's file with defaults.
  explicit IniStore(std::string path);

  double read(std::string_view section, std::string_view key, double fallback) const;
  void write(std::string_view section, std::string_view key, double value);
  // Forgets every section, so the next close() writes only what is written after it.
  void clear();
  // Replaces the file with the canonical text of the store. Returns false, and
  // leaves the old file as it was, when the new file cannot be written whole.
  bool close();

  // The canonical text: "[section]" lines and "key=value" lines, one blank line
  // between sections, numbers in the shortest text that reads back the same.
  // Reading it back gives every section, key and value the store holds.
  std::string text() const;

  static bool parseNumber(std::string_view text, double& out);
  static std::string formatNumber(double value);

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> index;  // lower-case key -> entry
  };
  void parse(std::string_view text);
  Section& section(std::string_view name);  // found or appended
  const Section* findSection(std::string_view name) const;
  static void set(Section& s, std::string_view key, std::string value);
  static const Entry* find(const Section& s, std::string_view key);

  std::string path_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> index_;  // lower-case name -> section
  bool unreadable_ = false;
};

// Writes text to path through a temporary file in the same folder, flushed to
// disk and renamed over the old file. False when any step fails; the old file
// is then untouched.
bool replaceFileAtomically(const std::string& path, std::string_view text);

}  // namespace vk
