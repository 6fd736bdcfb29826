// An INI key/value store over one real file: tolerant reader, canonical atomic writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/file_replace.h"
#include "runtime/file_system.h"

namespace vk {

// Opened on a path, it reads the whole file; writes change the copy in memory,
// and close() replaces the file atomically. Sections and keys match without
// regard to case. A value whose text is not a number reads as 0.
class IniStore {
 public:
  // Reads the file if it exists; a missing file is an empty store. A file that
  // exists but cannot be read is an empty store that close() never writes, so
  // a passing read error can never replace the player's file with defaults.
  // Only the first kReadLimit bytes are read, up to the last whole line in them: the game's own
  // keys take a few KiB and a write keeps 1 MiB of other lines, so more is someone else's, and
  // reading it would cost the game memory and time in proportion. skipped() tells how much.
  explicit IniStore(std::string path, FileSystem& files = systemFiles());
  static constexpr std::size_t kReadLimit = std::size_t{2} << 20;
  std::uint64_t skipped() const { return skipped_; }
  const std::string& path() const { return path_; }
  // Whether the file could not be read at all (close() then never writes it).
  bool unreadable() const { return unreadable_; }
  // Whether the text read named a section twice, or a key twice in one section (the last value
  // is the one kept).
  bool repeats() const { return repeats_; }
  bool hasSection(std::string_view name) const { return findSection(name) != nullptr; }

  double read(std::string_view section, std::string_view key, double fallback) const;
  void write(std::string_view section, std::string_view key, double value);
  // Forgets every section, so the next close() writes only what is written after it.
  void clear();
  // A value's text as the file holds it (quotes and a trailing comment taken off), for values
  // that a double cannot carry exactly; nothing when the key is missing.
  std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
  void writeValue(std::string_view section, std::string_view key, std::string text);

  // Replaces the file with the canonical text of the store (safely: see replaceFile), keeping
  // the old file's permissions. Returns false when the new file is not in place and on the
  // disk; replaced() then tells whether it is in place all the same.
  bool close();
  Replaced replaced() const { return replaced_; }
  // The file at the path as the store last saw it: as read, then as written; nothing when
  // there was none (or none could be read).
  const std::optional<FileInfo>& file() const { return file_; }

  // Drops the entries that known() does not know beyond the first `keep` bytes of them, so a
  // file full of someone else's lines cannot make every write slow. Returns the bytes dropped.
  using KnownKey = bool (*)(std::string_view section, std::string_view key);
  std::size_t dropUnknownBeyond(std::size_t keep, KnownKey known);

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
  // False when the key was there already.
  static bool set(Section& s, std::string_view key, std::string value);
  static const Entry* find(const Section& s, std::string_view key);

  std::string path_;
  FileSystem* files_;
  std::optional<FileInfo> file_;
  Replaced replaced_ = Replaced::No;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> index_;  // lower-case name -> section
  bool unreadable_ = false;
  bool repeats_ = false;
  std::uint64_t skipped_ = 0;
};

}  // namespace vk
