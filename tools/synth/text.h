// The line and word reading that the recipe and score formats share: comments, key=value settings
// checked against the statement's own keys, numbers and note names, failures naming the line.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace synth {

struct Line {
  int number = 0;
  std::vector<std::string> words;
};

// Thrown by the readers below; the format's parser turns it into "line N: what".
struct Failure {
  std::string what;
};

// The statements of a text, one a line, with '#' comments taken out (a '#' right after a letter
// is a sharp, as in F#4).
std::vector<Line> splitLines(const std::string& text);

bool toNumber(const std::string& text, double& out);
double number(const std::string& text, const std::string& what);
// The one number after a statement's name, within lo..hi.
double single(const std::vector<std::string>& words, double lo, double hi);

// key=value words of a statement; every key must be one the statement knows.
class Params {
 public:
  Params(const std::vector<std::string>& words, size_t from, std::vector<std::string> known);
  double get(const std::string& key, double fallback, double lo, double hi) const;
  const std::string* text(const std::string& key) const;

 private:
  std::map<std::string, std::string> values_;
};

// A note name (C4, F#3, Bb2) as a MIDI key number (C4 is 60, A4 69); -1 when the text does not
// start with a letter; throws when it starts like a name but is not one.
int keyOf(const std::string& text);
// A note name or a frequency in Hz (A4 is 440 Hz).
double pitchOf(const std::string& text);

}  // namespace synth
