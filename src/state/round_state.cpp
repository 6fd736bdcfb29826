// The flags each phase of the round shows: one row a phase.
#include "state/round_state.h"

#include <array>
#include <cstddef>

namespace vk {

namespace {

struct Flags {
  RoundPhase phase;
  bool picking, over, bonus;  // ispicking, gameover, bonusauto
};

// clang-format off
constexpr std::array<Flags, kRoundPhases> kFlags{{
    //                                 ispicking gameover bonusauto
    {RoundPhase::Ready,               false,    false,   false},
    {RoundPhase::QuickPicking,        false,    false,   false},
    {RoundPhase::Drawing,             true,     false,   false},
    {RoundPhase::LastBallDrawn,       true,     true,    false},
    {RoundPhase::CurtainClosing,      true,     true,    false},
    {RoundPhase::CurtainOpening,      true,     true,    false},
    {RoundPhase::BonusStarting,       true,     true,    false},
    {RoundPhase::FreeGames,           true,     true,    true},
    {RoundPhase::BonusCurtainClosing, true,     true,    true},
    {RoundPhase::BonusCurtainOpening, true,     true,    true},
    {RoundPhase::BonusEnding,         true,     true,    true},
    {RoundPhase::AfterGame,           false,    true,    false},
    {RoundPhase::Left,                false,    false,   false},
}};
// clang-format on

constexpr bool inPhaseOrder() {
  for (std::size_t p = 0; p < kFlags.size(); ++p)
    if (kFlags[p].phase != static_cast<RoundPhase>(p)) return false;
  return true;
}
static_assert(inPhaseOrder(), "the flags' rows stand in phase order");

const Flags& flagsOf(RoundPhase p) { return kFlags[static_cast<std::size_t>(p)]; }

}  // namespace

// Leaving the screen zeroes gameover alone; the other flags stay those of the phase it was left
// in until the game screen is entered again.
RoundPhase RoundState::shown() const { return phase_ == RoundPhase::Left ? leftFrom_ : phase_; }

std::int64_t RoundState::ispicking() const { return flagsOf(shown()).picking ? 1 : 0; }
std::int64_t RoundState::gameover() const { return flagsOf(phase_).over ? 1 : 0; }
std::int64_t RoundState::bonusauto() const { return flagsOf(shown()).bonus ? 1 : 0; }
bool RoundState::bonusCurtainHolds() const { return shown() == RoundPhase::BonusCurtainOpening; }

}  // namespace vk
