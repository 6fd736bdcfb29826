// A music score as the synthesiser reads it, written out as a Standard MIDI File for a General
// MIDI synthesiser to play through a SoundFont; the rendering is then folded into a seamless loop.
//
// The text format, one statement a line, '#' starts a comment:
//   bpm 116                    beats per minute
//   beats 192                  the loop's length in beats
//   swing 0.62                 where an off-beat eighth lands within its beat (0.5: straight);
//                              every time inside a beat is stretched the same way
//   tail 8                     seconds played past the loop's end; they are folded back onto its
//                              start, so the last bar's ring and reverb sound over the first
//   level rms=-22 peak=-2      the loop is scaled to this RMS (dBFS, both channels), or lower
//                              when its peak would pass `peak`
//   seed 3                     seeds the velocity variations
//   instrument NAME channel= program= bank= volume= pan= reverb= chorus= bend=
//                              a General MIDI part: channel 0..15 (9 is the drum kits),
//                              program 0..127, volume/reverb/chorus 0..127, pan -100..100,
//                              bend in cents (a whole part slightly out of tune)
//   chord NAME C4+E4+G4        a voicing, played in a seq as @NAME
//   seq NAME at= step= gate= vel= vary= times= every= : C5*2 A4 - F4+A4+C5 k42
//                              notes `step` beats apart; a token lasts one step, or N with *N;
//                              '-' rests, '+' makes a chord, kNN is MIDI key NN (the drum kit);
//                              each note sounds for gate x its steps; velocities 1..127 vary by
//                              up to +-vary; times/every repeat the row every `every` beats
//   note NAME at= len= pitch= vel=
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

struct Instrument {
  std::string name;
  int channel = 0, bank = 0, program = 0;
  int volume = 100, pan = 0, reverb = 40, chorus = 0;
  double bendCents = 0;
};

struct ScoreNote {
  int instrument = 0;  // index into Score::instruments
  double at = 0;       // beats, before the swing
  double len = 1;      // beats
  int key = 60;
  int vel = 90;
};

struct Score {
  double bpm = 120, beats = 0, swing = 0.5, tail = 6;
  double rmsDb = -20, peakDb = -2;
  std::uint32_t seed = 1;
  std::vector<Instrument> instruments;
  std::vector<ScoreNote> notes;

  double loopSeconds() const { return beats * 60 / bpm; }
};

// Reads a score; on a malformed line returns false with `error` saying which line and why.
bool parseScore(const std::string& text, Score& out, std::string& error);

// The score as a format-0 Standard MIDI File: the loop, then `tail` seconds of nothing new.
std::string midiFile(const Score& score);

}  // namespace synth
