// The voice: pieces gathered into messages, runs of items under one heading, the gap kept.
#include "runtime/voice.h"

#include <algorithm>

namespace vk {
namespace {

bool endsSentence(std::string_view s) {
  return !s.empty() && std::string_view(".!?:,;").find(s.back()) != std::string_view::npos;
}

// Adds a sentence, unless the message already ends with it (a box's last line, then the focus on
// that same line).
void append(std::string& message, std::string_view sentence) {
  if (sentence.empty()) return;
  if (message.size() >= sentence.size() &&
      message.compare(message.size() - sentence.size(), sentence.size(), sentence) == 0)
    return;
  if (!message.empty()) message += endsSentence(message) ? " " : ". ";
  message += sentence;
}

// A text as drawn, as it reads: its lines run on, and a label drawn before its value on the
// right ("<value> :BONUS WINNINGS" as two texts) reads "BONUS WINNINGS:".
std::string asRead(std::string_view drawn) {
  std::string out;
  for (char c : drawn) {
    const char ch = c == '#' ? ' ' : c;
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (out.size() > 1 && out.front() == ':') out = out.substr(1) + ":";
  return out;
}

}  // namespace

void Voice::say(std::string words, Pace pace) {
  // Only where the focus is now counts: a held arrow says the spot it stops on, not each on the
  // way.
  if (pace == Pace::Focus)
    std::erase_if(pending_, [](const Piece& p) { return p.pace == Pace::Focus; });
  pending_.push_back({std::move(words), pace, {}, {}, 0});
}

void Voice::sayItem(std::string_view one, std::string_view many, int index, std::string item) {
  pending_.push_back({std::move(item), Pace::News, std::string(one), std::string(many), index});
}

void Voice::readNextDraw() {
  if (reading_ == Reading::No) readAt_ = pending_.size();
  reading_ = Reading::Asked;
  read_.clear();
}

void Voice::drawBegins() {
  if (reading_ == Reading::Asked) reading_ = Reading::Drawing;
}

void Voice::textDrawn(std::string_view text) {
  if (reading_ == Reading::Drawing) read_.push_back(asRead(text));
}

void Voice::drawEnds() {
  if (reading_ != Reading::Drawing) return;
  reading_ = Reading::No;
  std::string words;
  for (const std::string& t : read_) append(words, t);
  read_.clear();
  if (words.empty()) return;
  readAt_ = std::min(readAt_, pending_.size());
  pending_.insert(pending_.begin() + static_cast<std::ptrdiff_t>(readAt_),
                  Piece{std::move(words), Pace::Reply, {}, {}, 0});
}

std::string Voice::spoken(const std::vector<Piece>& pieces) {
  std::string message;
  for (size_t i = 0; i < pieces.size();) {
    const Piece& p = pieces[i];
    if (p.one.empty()) {
      append(message, p.words);
      ++i;
      continue;
    }
    // The run: the items that follow on, one number after the other.
    size_t end = i + 1;
    while (end < pieces.size() && pieces[end].one == p.one &&
           pieces[end].index == pieces[end - 1].index + 1)
      ++end;
    std::string run = end - i == 1 ? p.one + " " + std::to_string(p.index)
                                   : p.many + " " + std::to_string(p.index) + " to " +
                                         std::to_string(pieces[end - 1].index);
    run += ":";
    for (size_t k = i; k < end; ++k) run += (k == i ? " " : ", ") + pieces[k].words;
    append(message, run);
    i = end;
  }
  return message;
}

void Voice::forgetNews() {
  std::erase_if(pending_, [](const Piece& p) { return p.pace == Pace::News; });
}

std::string Voice::take(std::uint64_t frame) {
  if (pending_.empty() || reading_ != Reading::No) return {};
  auto isReply = [](const Piece& p) { return p.pace != Pace::News; };
  const bool reply = std::any_of(pending_.begin(), pending_.end(), isReply);
  if (lastSaid_ && frame - *lastSaid_ < (reply ? kReplyGap : kGap)) return {};
  // The answers to the player first, then the game's news in its order: a game's result, said as
  // it is settled, ends its message.
  std::stable_partition(pending_.begin(), pending_.end(), isReply);
  std::string message = spoken(pending_);
  pending_.clear();
  if (message.empty()) return {};
  lastSaid_ = frame;
  return message;
}

}  // namespace vk
