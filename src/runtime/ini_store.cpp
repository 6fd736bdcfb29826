// INI store: parsing what people and other tools write, writing one canonical form.
#include "runtime/ini_store.h"

#include <charconv>

namespace vk {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Names match without regard to ASCII case; the index holds them in lower case.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Drops a comment that follows a value (" ; note" or " # note") and surrounding quotes.
std::string_view cleanValue(std::string_view v) {
  v = trim(v);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) {
    size_t close = v.find(v.front(), 1);
    if (close != std::string_view::npos) return v.substr(1, close - 1);
  }
  for (size_t i = 1; i < v.size(); ++i) {
    if ((v[i] == ';' || v[i] == '#') && (v[i - 1] == ' ' || v[i - 1] == '\t')) {
      v = trim(v.substr(0, i));
      break;
    }
  }
  return v;
}

// A value as it must stand after '=' to read back unchanged. Only a value that
// came from quotes needs them again, and it holds no copy of its own quote.
void appendValue(std::string& out, std::string_view v) {
  if (cleanValue(v) == v) {
    out += v;
    return;
  }
  const char q = v.find('"') == std::string_view::npos ? '"' : '\'';
  out += q;
  out += v;
  out += q;
}

}  // namespace

IniStore::IniStore(std::string path, FileSystem& files) : path_(std::move(path)), files_(&files) {
  std::string text;
  FileInfo info;
  switch (files_->read(path_, text, info, kReadLimit)) {
    case ReadStatus::Read:
      file_ = info;
      if (info.size > text.size()) {
        text.resize(text.find_last_of("\r\n") + 1);  // a line cut at the bound is not read
        skipped_ = info.size - text.size();
      }
      parse(text);
      break;
    case ReadStatus::Missing:
      break;
    case ReadStatus::Unreadable:
      unreadable_ = true;
      break;
  }
}

void IniStore::parse(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Section* current = nullptr;
  std::vector<bool> opened(sections_.size());
  while (!text.empty()) {
    size_t end = text.find_first_of("\r\n");
    std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      if (close == std::string_view::npos) continue;  // a broken header opens no section
      current = &section(trim(line.substr(1, close - 1)));
      const auto at = static_cast<std::size_t>(current - sections_.data());
      opened.resize(sections_.size());
      repeats_ = repeats_ || opened[at];
      opened[at] = true;
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || !current) continue;
    std::string_view key = trim(line.substr(0, eq));
    if (key.empty()) continue;
    // A repeated key or section: the last value wins, as most INI readers do.
    if (!set(*current, key, std::string(cleanValue(line.substr(eq + 1))))) repeats_ = true;
  }
}

IniStore::Section& IniStore::section(std::string_view name) {
  auto [it, added] = index_.try_emplace(lower(name), sections_.size());
  if (added) sections_.push_back({std::string(name), {}, {}});
  return sections_[it->second];
}

const IniStore::Section* IniStore::findSection(std::string_view name) const {
  auto it = index_.find(lower(name));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

bool IniStore::set(Section& s, std::string_view key, std::string value) {
  auto [it, added] = s.index.try_emplace(lower(key), s.entries.size());
  if (added) {
    s.entries.push_back({std::string(key), std::move(value)});
  } else {
    s.entries[it->second].value = std::move(value);
  }
  return added;
}

const IniStore::Entry* IniStore::find(const Section& s, std::string_view key) {
  auto it = s.index.find(lower(key));
  return it == s.index.end() ? nullptr : &s.entries[it->second];
}

bool IniStore::parseNumber(std::string_view text, double& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

std::string IniStore::formatNumber(double value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  std::string s(buf, ptr);
  return s == "-0" ? "0" : s;
}

std::optional<std::string_view> IniStore::value(std::string_view section,
                                                std::string_view key) const {
  const Section* s = findSection(section);
  const Entry* e = s ? find(*s, key) : nullptr;
  if (!e) return std::nullopt;
  return std::string_view(e->value);
}

double IniStore::read(std::string_view section, std::string_view key, double fallback) const {
  const std::optional<std::string_view> text = value(section, key);
  if (!text) return fallback;
  double v = 0;
  return parseNumber(*text, v) ? v : 0.0;
}

void IniStore::writeValue(std::string_view name, std::string_view key, std::string text) {
  Section& s = section(name);
  set(s, key, std::move(text));
  s.entries[s.index[lower(key)]].key = std::string(key);  // the game's spelling from now on
}

void IniStore::write(std::string_view name, std::string_view key, double value) {
  writeValue(name, key, formatNumber(value));
}

std::size_t IniStore::dropUnknownBeyond(std::size_t keep, KnownKey known) {
  std::size_t kept = 0, dropped = 0;
  for (Section& s : sections_) {
    std::vector<Entry> entries;
    for (Entry& e : s.entries) {
      const std::size_t size = e.key.size() + e.value.size() + 2;  // "key=value\n"
      if (known(s.name, e.key)) {
        entries.push_back(std::move(e));
      } else if (dropped == 0 && kept + size <= keep) {
        kept += size;
        entries.push_back(std::move(e));
      } else {
        dropped += size;  // and every later stranger: what is kept is a prefix of the file
      }
    }
    s.entries = std::move(entries);
    s.index.clear();
    for (std::size_t i = 0; i < s.entries.size(); ++i) s.index.emplace(lower(s.entries[i].key), i);
  }
  return dropped;
}

std::string IniStore::text() const {
  // Built in place: with a megabyte of other tools' lines, a temporary string per line would be
  // most of a write point's time.
  std::size_t size = 0;
  for (const auto& s : sections_) {
    size += s.name.size() + 4;
    for (const auto& e : s.entries) size += e.key.size() + e.value.size() + 4;
  }
  std::string out;
  out.reserve(size);
  for (const auto& s : sections_) {
    if (s.entries.empty()) continue;
    if (!out.empty()) out += '\n';
    out += '[';
    out += s.name;
    out += "]\n";
    for (const auto& e : s.entries) {
      out += e.key;
      out += '=';
      appendValue(out, e.value);
      out += '\n';
    }
  }
  return out;
}

void IniStore::clear() {
  sections_.clear();
  index_.clear();
}

bool IniStore::close() {
  replaced_ = Replaced::No;
  if (unreadable_) return false;
  FileInfo written;
  replaced_ =
      replaceFile(*files_, path_, text(),
                  file_ ? std::optional<std::uint32_t>(file_->mode) : std::nullopt, written);
  if (replaced_ != Replaced::No) file_ = written;
  return replaced_ == Replaced::Yes;
}

}  // namespace vk
