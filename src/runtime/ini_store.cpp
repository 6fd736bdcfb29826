// INI store: parsing what people and other tools write, writing one canonical form.
#include "runtime/ini_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vk {
namespace {

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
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

}  // namespace

IniStore::IniStore(std::string path) : path_(std::move(path)) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  parse(text);
}

void IniStore::parse(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Section* current = nullptr;
  while (!text.empty()) {
    size_t end = text.find_first_of("\r\n");
    std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      if (close == std::string_view::npos) continue;  // a broken header opens no section
      std::string_view name = trim(line.substr(1, close - 1));
      current = findSection(name);
      if (!current) {
        sections_.push_back({std::string(name), {}});
        current = &sections_.back();
      }
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || !current) continue;
    std::string_view key = trim(line.substr(0, eq));
    if (key.empty()) continue;
    std::string value(cleanValue(line.substr(eq + 1)));
    bool replaced = false;
    for (auto& e : current->entries) {
      if (sameName(e.key, key)) {  // a repeated key: the last one wins
        e.value = value;
        replaced = true;
      }
    }
    if (!replaced) current->entries.push_back({std::string(key), std::move(value)});
  }
}

IniStore::Section* IniStore::findSection(std::string_view name) {
  for (auto& s : sections_)
    if (sameName(s.name, name)) return &s;
  return nullptr;
}

const IniStore::Section* IniStore::findSection(std::string_view name) const {
  for (auto& s : sections_)
    if (sameName(s.name, name)) return &s;
  return nullptr;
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

double IniStore::read(std::string_view section, std::string_view key, double fallback) const {
  const Section* s = findSection(section);
  if (!s) return fallback;
  for (auto& e : s->entries) {
    if (sameName(e.key, key)) {
      double v = 0;
      return parseNumber(e.value, v) ? v : 0.0;
    }
  }
  return fallback;
}

void IniStore::write(std::string_view section, std::string_view key, double value) {
  Section* s = findSection(section);
  if (!s) {
    sections_.push_back({std::string(section), {}});
    s = &sections_.back();
  }
  std::string text = formatNumber(value);
  for (auto& e : s->entries) {
    if (sameName(e.key, key)) {
      e.key = std::string(key);
      e.value = std::move(text);
      return;
    }
  }
  s->entries.push_back({std::string(key), std::move(text)});
}

std::string IniStore::text() const {
  std::string out;
  for (auto& s : sections_) {
    if (s.entries.empty()) continue;
    if (!out.empty()) out += '\n';
    out += '[' + s.name + "]\n";
    for (auto& e : s.entries) out += e.key + '=' + e.value + '\n';
  }
  return out;
}

bool IniStore::close() { return replaceFileAtomically(path_, text()); }

bool replaceFileAtomically(const std::string& path, std::string_view text) {
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  const char* p = text.data();
  size_t left = text.size();
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) {
      ok = false;
    } else {
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string folder = path.substr(0, path.find_last_of('/') + 1);
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace vk
