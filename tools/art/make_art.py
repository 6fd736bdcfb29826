#!/usr/bin/env python3
"""Writes every sprite of the game as assets/images/<name>.svg (run it after changing the art).

Standard library only. Lettering is drawn as stroked paths (svgkit's font) because the game's
rasteriser draws no <text>. Run with --check to print the lettering contrast table only, with
--out DIR to write the images elsewhere (the tests compare them with the committed ones).
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # the art modules are run, not installed: leave no caches behind
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_parts  # noqa: E402
from art_effects import *  # noqa: E402,F401,F403
from art_scenes import *  # noqa: E402,F401,F403
from art_sprites import *  # noqa: E402,F401,F403
from art_recall import RECALL_SPRITES  # noqa: E402
from art_focus import FOCUS_SPRITES  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "images")


# The catalogue's sprites and their builders -----------------------------------------------------

SPRITES = {
    "sTitleBackground": make_title_background,
    "sGameClassic": make_game_classic,
    "sGameHorror": make_game_horror,
    "sStatsClassic": make_stats_classic,
    "sStatsHorror": make_stats_horror,
    "sHelpBackground": make_help_background,
    "sCell": make_cell,
    "sErase": make_erase,
    "sBetOne": make_bet_one,
    "sBetMax": make_bet_max,
    "sOpenButtonLong": make_open_button_long,
    "sStartRoll": make_start_roll,
    "sSpeedPick": make_speed_pick,
    "sQuickPick": make_quick_pick,
    "sHomeButton": make_home,
    "sCrown": make_crown,
    "sAlien": make_alien,
    "sPayoutBox": make_payout_box,
    "sPayoutBoxHorror": make_payout_box_horror,
    "sCandles": make_candles,
    "sSpider": make_spider,
    "sMonster": make_monster,
    "sBonusText": make_bonus_text,
    "sBonusTextHorror": make_bonus_text_horror,
    "sDe1": make_denomination("1"),
    "sDe5": make_denomination("5"),
    "sDe10": make_denomination("10"),
    "sDe25": make_denomination("25"),
    "sWebsite": make_website,
    "sInfo": make_info,
    "sPlay": make_play,
    "sGo": make_go,
    "sReturn": make_return,
    "sClassic": make_classic,
    "sHorror": make_horror,
    "sMusic": make_music,
    "sMessageBox": make_message_box,
    "sMessageBox2": make_message_box2,
    "sYesButton": make_yes,
    "sNoButton": make_no,
    "sPaytableLit": make_paytable_lit,
    "sPaytableLitHorror": make_paytable_lit_horror,
    "sWinGlowH": make_win_glow_h,
    "sWinGlowV": make_win_glow_v,
    "sWinSpark": make_win_spark,
    "sPaidFlash": make_paid_flash,
    "sWinBanner": make_win_banner,
    "sDrawnBall": make_drawn_ball,
    "sJackpotScreen": make_jackpot_screen,
    "sJackpotRays": make_jackpot_rays,
    "sJackpotPlate": make_jackpot_plate,
    "sJackpotWord": make_jackpot_word,
}
SPRITES.update(RECALL_SPRITES)
SPRITES.update(FOCUS_SPRITES)
for _kind in ("BA", "BL", "BW"):
    for _side in ("L", "R"):
        SPRITES[f"s{_kind}{_side}"] = curtain_half(_kind, _side, False)
        SPRITES[f"s{_kind}{_side}horror"] = curtain_half(_kind, _side, True)


# The game's own list of its sprites (src/presentation/sprite_list.h): every one listed is built
# here at its listed frames and size, and nothing else is.
SPRITE_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src",
                           "presentation", "sprite_list.h")
SIZES = {"kScreenWidth": 960, "kScreenHeight": 640, "kHalfScreen": 480}


def listed_sprites():
    """{name: (frames, width, height)} from the VK_SPRITE lines of the sprite list."""
    listed = {}
    with open(SPRITE_LIST, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"VK_SPRITE\((\w+),\s*(\w+),\s*(\w+),\s*(\w+),", line)
            if m:
                frames, w, h = (int(SIZES.get(v, v)) for v in m.group(2, 3, 4))
                listed[m.group(1)] = (frames, w, h)
    return listed


def main(argv):
    only_check = "--check" in argv
    out = argv[argv.index("--out") + 1] if "--out" in argv else OUT
    listed = listed_sprites()
    unlisted, unbuilt = sorted(set(SPRITES) - set(listed)), sorted(set(listed) - set(SPRITES))
    if unlisted or unbuilt:
        print(f"sprites built but not listed: {unlisted}; listed but not built: {unbuilt}",
              file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    for name, build in sorted(SPRITES.items()):
        svg = build()
        if (svg.frames, svg.w, svg.h) != listed[name]:
            print(f"{name} is drawn {svg.frames} x {svg.w} x {svg.h} (frames, width, height), "
                  f"listed as {listed[name]}", file=sys.stderr)
            return 1
        if not only_check:
            with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
                f.write(svg.text())
    worst = {}
    for where, fg, bg, ratio in art_parts.CONTRAST_CHECKS:
        worst[where] = min(ratio, worst.get(where, ratio))
    weak = [f"{where}: {ratio:.2f}" for where, ratio in sorted(worst.items()) if ratio < 4.5]
    if only_check:
        for where, ratio in sorted(worst.items()):
            print(f"{ratio:5.2f}  {where}")
    if weak:
        print("lettering below 4.5:1 contrast:\n  " + "\n  ".join(weak), file=sys.stderr)
        return 1
    if not only_check:
        print(f"wrote {len(SPRITES)} images to {os.path.normpath(out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
