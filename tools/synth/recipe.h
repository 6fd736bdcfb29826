// A sound recipe as the synthesiser reads it: voices, notes and effects, all in editable numbers.
//
// The text format, one statement a line, '#' starts a comment:
//   rate 44100                 sample rate of the file (8000..96000)
//   bpm 96                     beats per minute; note times and the length are in beats
//                              (the default, 60, makes a beat one second)
//   length 48                  the sound's length in beats
//   loop on                    the end flows into the start: tails wrap round (music tracks)
//   seed 7                     seeds every noise source, so a recipe always sounds the same
//   level peak=-1.5 rms=-18 active=-15
//                              the file is scaled so its peak is at `peak` dBFS, or lower when
//                              that is needed to keep its RMS at or under `rms` dBFS; with
//                              `active`, it is scaled so the part that sounds (the 10 ms blocks
//                              within 20 dB of the loudest) has that RMS, and a transient above
//                              `peak` is held down by a limiter instead
//   voice NAME ... end         an instrument (statements below, one a line)
//     osc TYPE level= ratio= detune= decay=   sine, triangle, square, saw or noise; ratio to
//                              the note's frequency; detune in cents; decay: this partial fades
//                              by 1/e every `decay` seconds (0: it does not)
//     env attack= decay= sustain= release=    seconds, sustain 0..1
//     pitch from= time=        start `from` semitones away and glide to the note in `time` s
//     vibrato rate= depth=     Hz, cents
//     wobble rate= depth=      a random, smooth pitch drift: Hz, cents
//     tremolo rate= depth=     Hz, 0..1
//     lowpass hz= to=          one-pole low pass, swept from hz to `to` over the note
//     highpass hz=             one-pole high pass
//     bandpass hz= q= to=      resonant band pass, swept like the low pass
//     gain G                   the voice's level
//   note VOICE at= len= pitch= vel= times= every=
//   seq VOICE at= step= len= vel= times= every= : C4 E4 - G4+C5
//                              a row of notes `step` beats apart; '-' rests, '+' makes a chord;
//                              times/every repeat the row (or note) every `every` beats
//   echo time= feedback= mix=  a delay in seconds, applied to the whole mix
//   reverb size= damp= mix=    a small room, applied to the whole mix
// A pitch is a note name (C4, F#3, Bb2; A4 is 440 Hz) or a frequency in Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Osc {
  Wave wave = Wave::Sine;
  double level = 1, ratio = 1, detuneCents = 0, decay = 0;
};

struct Voice {
  std::string name;
  std::vector<Osc> oscs;
  double attack = 0.005, decay = 0.1, sustain = 1, release = 0.05;
  double pitchFrom = 0, pitchTime = 0;
  double vibratoRate = 0, vibratoCents = 0;
  double wobbleRate = 0, wobbleCents = 0;
  double tremoloRate = 0, tremoloDepth = 0;
  double lowpassHz = 0, lowpassTo = 0;
  double highpassHz = 0;
  double bandpassHz = 0, bandpassQ = 1, bandpassTo = 0;
  double gain = 1;
};

struct Note {
  int voice = 0;   // index into Recipe::voices
  double at = 0;   // beats
  double len = 1;  // beats the note is held before its release
  double hz = 440;
  double vel = 1;
};

enum class EffectKind { Echo, Reverb };

struct Effect {
  EffectKind kind = EffectKind::Echo;
  double time = 0.25, feedback = 0.3, size = 0.5, damp = 0.3, mix = 0.25;
};

struct Recipe {
  int rate = 44100;
  double bpm = 60;
  double length = 0;  // beats
  bool loop = false;
  std::uint32_t seed = 1;
  double peakDb = -1.5;
  double rmsDb = 0;     // 0: no RMS limit
  double activeDb = 0;  // 0: no limit on the active part's RMS
  std::vector<Voice> voices;
  std::vector<Note> notes;
  std::vector<Effect> effects;

  double secondsPerBeat() const { return 60.0 / bpm; }
};

// Reads a recipe; on a malformed line returns false with `error` saying which line and why.
bool parseRecipe(const std::string& text, Recipe& out, std::string& error);

}  // namespace synth
