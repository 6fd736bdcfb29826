// The table of SDL's key and button names and the keys they stand for in the game.
#include "runtime/keys.h"

#include <algorithm>
#include <array>
#include <string>

namespace vk {
namespace {

struct Named {
  std::string_view name;
  Key key;
};

// The keys the game reads. A controller stands in for the keyboard: its buttons are the keys
// they act as, so a screen binds a key once and both work.
constexpr Named kBoundKeys[] = {
    {"left", Key::Left},
    {"right", Key::Right},
    {"up", Key::Up},
    {"down", Key::Down},
    {"return", Key::Return},
    {"keypad enter", Key::Return},
    {"space", Key::Space},
    {"b", Key::B},
    {"m", Key::M},
    {"q", Key::Q},
    {"e", Key::E},
    {"c", Key::C},
    {"backspace", Key::Back},
    {"escape", Key::Back},
    {"ac back", Key::Back},
};

constexpr Named kPadButtons[] = {
    {"a", Key::Return},
    {"b", Key::Back},
    {"x", Key::B},
    {"y", Key::M},
    {"start", Key::Space},
    {"back", Key::Back},
    {"leftshoulder", Key::E},
    {"rightshoulder", Key::Q},
    {"dpup", Key::Up},
    {"dpdown", Key::Down},
    {"dpleft", Key::Left},
    {"dpright", Key::Right},
    {"guide", Key::Other},
    {"leftstick", Key::Other},
    {"rightstick", Key::C},
    {"misc1", Key::Other},
    {"paddle1", Key::Other},
    {"paddle2", Key::Other},
    {"paddle3", Key::Other},
    {"paddle4", Key::Other},
    {"touchpad", Key::Other},
};

// Every name of more than one character that SDL gives a key, in lower case. (Those with a '#'
// cannot stand in a script, where '#' starts a comment.)
constexpr std::string_view kKeyNames[] = {
    "ac back",
    "ac bookmarks",
    "ac forward",
    "ac home",
    "ac refresh",
    "ac search",
    "ac stop",
    "again",
    "alterase",
    "app1",
    "app2",
    "application",
    "audiofastforward",
    "audiomute",
    "audionext",
    "audioplay",
    "audioprev",
    "audiorewind",
    "audiostop",
    "backspace",
    "brightnessdown",
    "brightnessup",
    "calculator",
    "call",
    "cancel",
    "capslock",
    "clear",
    "clear / again",
    "computer",
    "copy",
    "crsel",
    "currencysubunit",
    "currencyunit",
    "cut",
    "decimalseparator",
    "delete",
    "displayswitch",
    "down",
    "eject",
    "end",
    "endcall",
    "escape",
    "execute",
    "exsel",
    "f1",
    "f10",
    "f11",
    "f12",
    "f13",
    "f14",
    "f15",
    "f16",
    "f17",
    "f18",
    "f19",
    "f2",
    "f20",
    "f21",
    "f22",
    "f23",
    "f24",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "find",
    "help",
    "home",
    "insert",
    "kbdillumdown",
    "kbdillumtoggle",
    "kbdillumup",
    "keypad !",
    "keypad %",
    "keypad &",
    "keypad &&",
    "keypad (",
    "keypad )",
    "keypad *",
    "keypad +",
    "keypad +/-",
    "keypad ,",
    "keypad -",
    "keypad .",
    "keypad /",
    "keypad 0",
    "keypad 00",
    "keypad 000",
    "keypad 1",
    "keypad 2",
    "keypad 3",
    "keypad 4",
    "keypad 5",
    "keypad 6",
    "keypad 7",
    "keypad 8",
    "keypad 9",
    "keypad :",
    "keypad <",
    "keypad =",
    "keypad = (as400)",
    "keypad >",
    "keypad @",
    "keypad ^",
    "keypad a",
    "keypad b",
    "keypad backspace",
    "keypad binary",
    "keypad c",
    "keypad clear",
    "keypad clearentry",
    "keypad d",
    "keypad decimal",
    "keypad e",
    "keypad enter",
    "keypad f",
    "keypad hexadecimal",
    "keypad memadd",
    "keypad memclear",
    "keypad memdivide",
    "keypad memmultiply",
    "keypad memrecall",
    "keypad memstore",
    "keypad memsubtract",
    "keypad octal",
    "keypad space",
    "keypad tab",
    "keypad xor",
    "keypad {",
    "keypad |",
    "keypad ||",
    "keypad }",
    "left",
    "left alt",
    "left ctrl",
    "left gui",
    "left shift",
    "mail",
    "mediaselect",
    "menu",
    "modeswitch",
    "mute",
    "numlock",
    "oper",
    "out",
    "pagedown",
    "pageup",
    "paste",
    "pause",
    "power",
    "printscreen",
    "prior",
    "return",
    "right",
    "right alt",
    "right ctrl",
    "right gui",
    "right shift",
    "scrolllock",
    "select",
    "separator",
    "sleep",
    "softleft",
    "softright",
    "space",
    "stop",
    "sysreq",
    "tab",
    "thousandsseparator",
    "undo",
    "up",
    "volumedown",
    "volumeup",
    "www",
};

// The length of the first UTF-8 character of s, or 0 when s does not start with one.
size_t firstCharacter(std::string_view s) {
  if (s.empty()) return 0;
  const auto lead = static_cast<unsigned char>(s[0]);
  const size_t n = lead < 0x80                   ? 1
                   : lead >= 0xf0 && lead < 0xf5 ? 4
                   : lead >= 0xe0                ? 3
                   : lead >= 0xc2                ? 2
                                                 : 0;
  if (n == 0 || s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string lowerName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<Key> padButtonNamed(std::string_view name) {
  const std::string lower = lowerName(name);
  for (const Named& b : kPadButtons)
    if (b.name == lower) return b.key;
  return std::nullopt;
}

std::optional<Key> keyNamed(std::string_view name) {
  const std::string lower = lowerName(name);
  for (const Named& k : kBoundKeys)
    if (k.name == lower) return k.key;
  const size_t one = firstCharacter(lower);
  const bool character = one != 0 && one == lower.size() &&
                         static_cast<unsigned char>(lower[0]) > ' ' && lower[0] != 0x7f;
  if (character ||
      std::find(std::begin(kKeyNames), std::end(kKeyNames), lower) != std::end(kKeyNames))
    return Key::Other;
  return std::nullopt;
}

}  // namespace vk
