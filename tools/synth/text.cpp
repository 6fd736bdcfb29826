// The shared readers of the recipe and score formats (text.h).
#include "text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace synth {

std::vector<Line> splitLines(const std::string& text) {
  std::vector<Line> lines;
  std::stringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    size_t hash = raw.find('#');
    while (hash != std::string::npos && hash > 0 &&
           std::isalpha(static_cast<unsigned char>(raw[hash - 1])))
      hash = raw.find('#', hash + 1);
    if (hash != std::string::npos) raw.erase(hash);
    std::stringstream words(raw);
    Line line{number, {}};
    std::string word;
    while (words >> word) line.words.push_back(word);
    if (!line.words.empty()) lines.push_back(line);
  }
  return lines;
}

bool toNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

double number(const std::string& text, const std::string& what) {
  double v = 0;
  if (!toNumber(text, v)) throw Failure{what + " must be a number, not '" + text + "'"};
  return v;
}

double single(const std::vector<std::string>& w, double lo, double hi) {
  if (w.size() != 2) throw Failure{w[0] + " takes one number"};
  double v = number(w[1], w[0]);
  if (v < lo || v > hi) {
    std::ostringstream s;
    s << w[0] << " " << w[1] << " is outside " << lo << ".." << hi;
    throw Failure{s.str()};
  }
  return v;
}

Params::Params(const std::vector<std::string>& words, size_t from, std::vector<std::string> known) {
  for (size_t i = from; i < words.size(); ++i) {
    size_t eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0)
      throw Failure{"expected key=value, found '" + words[i] + "'"};
    std::string key = words[i].substr(0, eq);
    bool ok = false;
    for (const std::string& k : known) ok = ok || k == key;
    if (!ok) throw Failure{"unknown setting '" + key + "' for '" + words[0] + "'"};
    values_[key] = words[i].substr(eq + 1);
  }
}

double Params::get(const std::string& key, double fallback, double lo, double hi) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  double v = number(it->second, key);
  if (v < lo || v > hi) {
    std::ostringstream s;
    s << key << "=" << it->second << " is outside " << lo << ".." << hi;
    throw Failure{s.str()};
  }
  return v;
}

const std::string* Params::text(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int keyOf(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return -1;
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') throw Failure{"'" + text + "' is not a note name"};
  int semis = kSemis[letter - 'A'];
  size_t i = 1;
  if (i < text.size() && (text[i] == '#' || text[i] == 'b')) semis += text[i++] == '#' ? 1 : -1;
  double octave = 0;
  if (!toNumber(text.substr(i), octave) || octave != std::floor(octave) || octave < 0 || octave > 9)
    throw Failure{"'" + text + "' is not a note name (like C4, F#3, Bb2)"};
  return 12 * (static_cast<int>(octave) + 1) + semis;
}

double pitchOf(const std::string& text) {
  const int key = keyOf(text);
  if (key >= 0) return 440.0 * std::pow(2.0, (key - 69) / 12.0);
  double hz = number(text, "a pitch");
  if (hz <= 0 || hz > 20000) throw Failure{"pitch " + text + " Hz is outside 0..20000"};
  return hz;
}

}  // namespace synth
