// The --input script: a strict line parser and the player that feeds the events to a world.
#include "runtime/input_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "runtime/keys.h"
#include "runtime/object.h"
#include "runtime/posix_files.h"
#include "runtime/world.h"

namespace vk {
namespace {

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool wholeNumber(std::string_view s, std::uint64_t& out) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool coordinate(std::string_view s, double& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A piece of the script as it stands in a message: quoted, control bytes and other bytes outside
// printable ASCII escaped, cut to a length a terminal line can show.
std::string quoted(std::string_view s, size_t shown = 24) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size() && i < shown; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '\t') {
      out += "\\t";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      constexpr const char* kHex = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  if (s.size() > shown) out += "... (" + std::to_string(s.size()) + " bytes)";
  return out;
}

}  // namespace

InputScript parseInputScript(std::string_view text, std::string_view file) {
  InputScript script;
  std::uint64_t previous = 0;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A '#' starts a comment wherever it stands.
    std::string_view events = line.substr(0, line.find('#'));

    auto fail = [&](const std::string& what) {
      script.events.clear();
      script.error = std::string(file) + ":" + std::to_string(number) + ": " + what + " in " +
                     quoted(line, 60);
      return script;
    };

    std::vector<std::string_view> f = fields(events);
    if (f.empty()) continue;

    InputEvent e;
    e.line = number;
    if (!wholeNumber(f[0], e.frame))
      return fail("the frame " + quoted(f[0]) + " is not a whole number from 1 up");
    if (e.frame == 0) return fail("the frame 0 is not a whole number from 1 up");
    if (e.frame < previous)
      return fail("frame " + std::to_string(e.frame) + " comes after frame " +
                  std::to_string(previous) + " (frames must not go down)");
    if (f.size() < 2) return fail("a verb is missing (press, tap, back, key, pad or quit)");

    std::string_view verb = f[1];
    size_t want;
    if (verb == "press") {
      e.kind = InputEvent::Kind::Press;
      want = 4;
    } else if (verb == "tap") {
      e.kind = InputEvent::Kind::Tap;
      want = 3;
    } else if (verb == "back") {
      e.kind = InputEvent::Kind::Back;
      want = 2;
    } else if (verb == "quit") {
      e.kind = InputEvent::Kind::Quit;
      want = 2;
    } else if (verb == "key") {
      // A key's name may have spaces in it ("keypad enter"): it is the rest of the line.
      e.kind = InputEvent::Kind::Key;
      want = std::max<size_t>(f.size(), 3);
    } else if (verb == "pad") {
      e.kind = InputEvent::Kind::Key;
      want = 3;
    } else {
      return fail("unknown verb " + quoted(verb) +
                  " (expected press, tap, back, key, pad or quit)");
    }
    const char* usage = e.kind == InputEvent::Kind::Press  ? "F press X Y"
                        : e.kind == InputEvent::Kind::Tap  ? "F tap NAME"
                        : e.kind == InputEvent::Kind::Back ? "F back"
                        : verb == "key"                    ? "F key NAME"
                        : verb == "pad"                    ? "F pad BUTTON"
                                                           : "F quit";
    if (f.size() < want) return fail(std::string("a field is missing (") + usage + ")");
    if (f.size() > want) return fail(std::string("extra fields (") + usage + ")");
    if (e.kind == InputEvent::Kind::Press) {
      if (!coordinate(f[2], e.x))
        return fail("the x coordinate " + quoted(f[2]) + " is not a number");
      if (!coordinate(f[3], e.y))
        return fail("the y coordinate " + quoted(f[3]) + " is not a number");
    } else if (e.kind == InputEvent::Kind::Tap) {
      e.name = std::string(f[2]);
    } else if (verb == "key") {
      std::string name(f[2]);
      for (size_t i = 3; i < f.size(); ++i) name += " " + std::string(f[i]);
      const std::optional<Key> k = keyNamed(name);
      if (!k)
        return fail("unknown key " + quoted(name) +
                    " (expected a key's name: return, space, up, down, left, right, b, ...)");
      e.key = *k;
    } else if (verb == "pad") {
      const std::optional<Key> k = padButtonNamed(f[2]);
      if (!k)
        return fail("unknown controller button " + quoted(f[2]) +
                    " (expected a, b, x, y, start, back, leftshoulder, rightshoulder, dpup, "
                    "dpdown, dpleft or dpright)");
      e.key = *k;
    }
    previous = e.frame;
    script.events.push_back(std::move(e));
  }
  return script;
}

InputScript loadInputScript(const std::string& path) {
  InputScript script;
  auto refuse = [&](const std::string& why) {
    script.error = path + ": " + why;
    return script;
  };
  auto kind = [](const posix::Status& st) -> const char* {
    if (st.folder) return "is a folder, not an input script";
    if (!st.regular)
      return "is not a regular file (a device, a pipe or a socket), not an input script";
    return nullptr;
  };
  // Anything but a regular file is refused before it is opened (opening a device can act on it),
  // and again once open, in case the path changed in between. Not blocking: a named pipe is
  // refused instead of waited on.
  posix::Status st;
  if (posix::status(path, st) && kind(st)) return refuse(kind(st));
  const int fd = posix::open(path, O_RDONLY | posix::kNoWait);
  if (fd < 0) return refuse(std::string("cannot read the input script: ") + std::strerror(errno));
  const std::string tooLarge = "is larger than " + std::to_string(kMaxInputScriptBytes >> 20) +
                               " MiB, too large for an input script";
  std::string why;
  if (!posix::status(fd, st)) {
    why = std::string("cannot read the input script: ") + std::strerror(errno);
  } else if (kind(st)) {
    why = kind(st);
  } else if (st.size > kMaxInputScriptBytes) {
    why = tooLarge;
  }
  std::string text;
  if (why.empty()) {
    // Read at most one byte past the bound, in case the file grows while it is read.
    char buffer[1 << 16];
    while (text.size() <= kMaxInputScriptBytes) {
      const std::int64_t n = posix::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        text.append(buffer, static_cast<size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        why = std::string("cannot read the input script: ") + std::strerror(errno);
        break;
      }
    }
    if (why.empty() && text.size() > kMaxInputScriptBytes) why = tooLarge;
  }
  posix::close(fd);
  if (!why.empty()) return refuse(why);
  return parseInputScript(text, path);
}

ScriptPlayer::Result ScriptPlayer::apply(World& world, std::uint64_t frame) {
  Result result = Result::Go;
  // Events of frames already passed (a player started late) are dropped.
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
  for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
    const InputEvent& e = events_[next_];
    switch (e.kind) {
      case InputEvent::Kind::Press:
        world.press(e.x, e.y);
        break;
      case InputEvent::Kind::Tap: {
        Object* o = world.findByName(e.name);
        Box b;
        if (o == nullptr || !o->box(b)) {
          error_ = file_ + ":" + std::to_string(e.line) + ": tap " + quoted(e.name) + " at frame " +
                   std::to_string(frame) + ": " +
                   (o == nullptr ? "no live object of that name on screen "
                                 : "the object has no image on screen ") +
                   world.screenName();
          return Result::Error;
        }
        world.press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        break;
      }
      case InputEvent::Kind::Back:
        world.back();
        break;
      case InputEvent::Kind::Key:
        world.key(e.key);
        break;
      case InputEvent::Kind::Quit:
        result = Result::Quit;
        break;
    }
  }
  return result;
}

}  // namespace vk
