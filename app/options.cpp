// velmora-keno's command line: each option read, "--name value" or "--name=value".
#include "options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "windows_console.h"

namespace vk {

const char* const kUsage =
    "Usage: velmora-keno [options]\n"
    "Velmora Keno, a single-player play-money keno video game.\n"
    "\n"
    "Options (none changes a rule of the game or a setting):\n"
    "  --save-dir DIR        keep savedata.ini in DIR (created if missing) instead of the\n"
    "                        platform's save folder\n"
    "  --seed N              seed the random source with N instead of the clock\n"
    "  --input FILE          play the input events of FILE, one a line, frames counted from 1:\n"
    "                          F press X Y   a press at logical coordinates (960 x 640 screen)\n"
    "                          F tap NAME    a press at the centre of the object named NAME\n"
    "                          F back        the Back key\n"
    "                          F key NAME    the key SDL names NAME (return, space, up, b, ...)\n"
    "                          F pad BUTTON  the controller button BUTTON (a, b, x, y, start,\n"
    "                                        back, leftshoulder, rightshoulder, dpup, ...)\n"
    "                          F quit        frame F is the last frame\n"
    "                        a '#' starts a comment; FILE is a regular file of at most 64 MiB\n"
    "  --frames N            end after frame N\n"
    "  --unpaced             run frames as fast as possible (no vsync, no waiting)\n"
    "  --screenshot FILE     at the end, save the last frame drawn as a PNG\n"
    "  --dump-state FILE     at the end, write the game state as name=value lines\n"
    "  --mark-present FILE   write the monotonic clock's time, in nanoseconds, of the first\n"
    "                        frame shown to FILE (for start-up benchmarks)\n"
    "  --frame-times FILE    at the end, write a line for each pass of the frame loop: the\n"
    "                        frame, the draw's ball count, the sprites and texts drawn, then\n"
    "                        the milliseconds of the game's own steps and drawing and of the\n"
    "                        renderer's present (for the benchmarks)\n"
    "  --say FILE            write every message a screen reader is given, one a line: the\n"
    "                        frame, a tab, the words (a pipe or /dev/stdout gets each line as\n"
    "                        it is said, a file all of them at the end)\n"
    "                        (none of these may name the save file)\n"
    "  --recall              print the recall record of the last games, tab-separated, and exit\n"
    "  --help                print this help\n"
    "\n"
    "Controls (keyboard / game controller):\n"
    "  mouse or touch        press what is under it\n"
    "  arrows / d-pad, stick move the focus (the corner brackets) to the next button or spot\n"
    "  Return, Enter / A     press what has the focus\n"
    "  on the game screen:   Space / Start  START        B / X  BET ONE    M / Y  BET MAX\n"
    "                        Q / right shoulder  QUICK PICK    E / left shoulder  ERASE\n"
    "                        C / right stick pressed  say the balance, the bet and the spots\n"
    "  Backspace, Escape / B, Back  the Back key (home; on the title screen it ends the game)\n"
    "  left, right arrows    the older and the newer game on the RECALL screen, where up and\n"
    "                        down move the focus\n"
    "  F11                   fullscreen\n";

int fail(const std::string& message, int status) {
  std::fprintf(stderr, "velmora-keno: %s\n", message.c_str());
  showFatalIfUnseen(message);
  return status;
}

namespace {

bool parseCount(std::string_view s, std::uint64_t& out) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg.resize(eq);
      }
    }
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < argc) {
        out = argv[++i];
      } else {
        error = arg + " needs a value";
        return false;
      }
      if (out.empty()) {
        error = arg + " needs a value";
        return false;
      }
      return true;
    };
    auto flag = [&]() {
      if (!inlineValue) return true;
      error = arg + " takes no value";
      return false;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      if (!flag()) return false;
      o.help = true;
    } else if (arg == "--unpaced") {
      if (!flag()) return false;
      o.unpaced = true;
    } else if (arg == "--recall") {
      if (!flag()) return false;
      o.recall = true;
    } else if (arg == "--save-dir") {
      if (!value(o.saveDir)) return false;
    } else if (arg == "--input") {
      if (!value(o.input)) return false;
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (arg == "--dump-state") {
      if (!value(o.dumpState)) return false;
    } else if (arg == "--mark-present") {
      if (!value(o.markPresent)) return false;
    } else if (arg == "--say") {
      if (!value(o.say)) return false;
    } else if (arg == "--frame-times") {
      if (!value(o.frameTimes)) return false;
    } else if (arg == "--seed" || arg == "--frames") {
      if (!value(v)) return false;
      std::uint64_t n;
      if (!parseCount(v, n)) {
        error = arg + " needs a whole number, not \"" + v + "\"";
        return false;
      }
      (arg == "--seed" ? o.seed : o.frames) = n;
    } else {
      error = "unknown option \"" + std::string(argv[i]) + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace vk
