// SDL2 backend, sound: the mixer's channels for effects, its music stream for the one track.
#include "runtime/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/sdl/mix_limiter.h"
#include "runtime/sdl/sdl_platform.h"

namespace vk {

// The limiter and its buffer, touched only by the mixer's thread once the device is open.
struct PostMix {
  MixLimiter limiter = gameMixLimiter();
  std::vector<float> scratch;
};

namespace {

constexpr int kMixerChannels = 32;

// The mixer sums in 16 bits and clamps what passes full scale, so every channel and the music
// mix a quarter down (12 dB of headroom, enough for every sound the game starts at once), and the
// mix is brought back up here through the limiter: sounds that start together are turned down for
// their moment instead of clipping. (Mixing in floating point would double every effect's memory.)
constexpr int kMixVolume = MIX_MAX_VOLUME / 4;
constexpr float kMixGain = 4;
// A sound started while the same sound still sounds (the fastest draw's bells, presses a frame
// apart) comes in 6 dB down: the pile grows slowly, and a win after it stands out.
constexpr int kStackedVolume = kMixVolume / 2;

void limitMix(void* post, Uint8* stream, int bytes) {
  auto& p = *static_cast<PostMix*>(post);
  auto* s = reinterpret_cast<Sint16*>(stream);
  const size_t n = static_cast<size_t>(bytes) / sizeof(Sint16);
  if (p.scratch.size() < n) p.scratch.resize(n);  // once: the device's buffer keeps its size
  for (size_t i = 0; i < n; ++i) p.scratch[i] = s[i] * (kMixGain / 32768.0f);
  p.limiter.process(p.scratch.data(), static_cast<int>(n / 2));
  for (size_t i = 0; i < n; ++i)
    s[i] =
        static_cast<Sint16>(std::lround(std::clamp(p.scratch[i], -1.0f, 32767 / 32768.0f) * 32768));
}

}  // namespace

#ifndef __EMSCRIPTEN__
bool musicFileReady(const std::string&, const std::string&) { return true; }
#endif

SdlAudio::SdlAudio(const Catalogue& catalogue, const std::string& assets)
    : catalogue_(catalogue),
      assets_(assets),
      postMix_(std::make_unique<PostMix>()),
      sounds_(catalogue.sounds.size()) {}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (SoundSlot& s : sounds_) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::open() {
  if (tried_) return;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sdlWarn(std::string("no sound: ") + SDL_GetError());
    return;
  }
  // 16-bit stereo exactly, the format the limiter reads; SDL converts it for the device.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    sdlWarn(std::string("no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kMixerChannels);
  Mix_Volume(-1, kMixVolume);
  Mix_VolumeMusic(kMixVolume);
  Mix_SetPostMix(limitMix, postMix_.get());
  // The music streams from Ogg Vorbis: its decoder is ready before the first track starts.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    sdlWarn(std::string("no music: SDL_mixer cannot play Ogg Vorbis: ") + Mix_GetError());
  if (paused_) Mix_Pause(-1);
}

void SdlAudio::setPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_PauseMusic();
    Mix_Pause(-1);
  } else {
    Mix_ResumeMusic();
    Mix_Resume(-1);
  }
}

bool SdlAudio::isMusic(SoundId id) const {
  return id >= 0 && static_cast<size_t>(id) < sounds_.size() &&
         catalogue_.sounds[static_cast<size_t>(id)].looped;
}

// An effect is short: it loads here, as it is first played or preloaded, and stays.
Mix_Chunk* SdlAudio::chunk(SoundId id) {
  if (!open_ || id < 0 || static_cast<size_t>(id) >= sounds_.size() || isMusic(id)) return nullptr;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  if (!s.tried) {
    s.tried = true;
    const std::string path =
        assets_ + "sounds/" + soundFile(catalogue_.sounds[static_cast<size_t>(id)]);
    s.chunk = Mix_LoadWAV(path.c_str());
    if (!s.chunk)
      sdlWarn("cannot load sound " + path + " (" + Mix_GetError() + "); it plays nothing");
  }
  return s.chunk;
}

void SdlAudio::preloadEffect() {
  if (!open_) return;
  while (preloaded_ < sounds_.size() &&
         (isMusic(static_cast<SoundId>(preloaded_)) || sounds_[preloaded_].tried))
    ++preloaded_;
  if (preloaded_ < sounds_.size()) chunk(static_cast<SoundId>(preloaded_++));
}

// The track asked for plays on the mixer's one music stream, decoded as it plays. The device
// opens only once the first frame is on screen, so opening the file and its decoder never delays
// that frame.
void SdlAudio::startMusic() {
  if (!open_ || musicWanted_ < 0 || musicTrack_ == musicWanted_) return;
  SoundSlot& s = sounds_[static_cast<size_t>(musicWanted_)];
  if (!s.tried) {
    const std::string file = soundFile(catalogue_.sounds[static_cast<size_t>(musicWanted_)]);
    const std::string path = assets_ + "sounds/" + file;
    if (!musicFileReady(path, file)) return;  // asked again at the next frame
    s.tried = true;
    s.music = Mix_LoadMUS(path.c_str());
    if (!s.music) sdlWarn("cannot load music " + path + " (" + Mix_GetError() + "); it is silent");
  }
  if (!s.music || Mix_PlayMusic(s.music, -1) != 0) return;
  if (paused_) Mix_PauseMusic();
  if (musicTrack_ >= 0) freeMusic(musicTrack_);
  musicTrack_ = musicWanted_;
}

// Only the playing track keeps its file and decoder open.
void SdlAudio::freeMusic(SoundId id) {
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  if (s.music) Mix_FreeMusic(s.music);  // halts it if it is still the one playing
  s.music = nullptr;
  s.tried = false;
}

// A channel now playing this sound, or -1; forgets channels that finished or play another sound.
int SdlAudio::channelOf(SoundId id) const {
  if (!open_ || id < 0 || static_cast<size_t>(id) >= sounds_.size()) return -1;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  if (!s.chunk) return -1;
  auto live = [&](int ch) { return ch >= 0 && Mix_GetChunk(ch) == s.chunk && Mix_Playing(ch); };
  std::erase_if(s.channels, [&](int ch) { return !live(ch); });
  return s.channels.empty() ? -1 : s.channels.front();
}

void SdlAudio::play(SoundId id) {
  Mix_Chunk* c = chunk(id);
  if (!c) return;
  // A free channel, its volume set before the sound starts on it.
  int ch = 0;
  while (ch < kMixerChannels && Mix_Playing(ch)) ++ch;
  if (ch == kMixerChannels) return;  // every channel busy: this one is dropped
  Mix_Volume(ch, channelOf(id) >= 0 ? kStackedVolume : kMixVolume);
  if (Mix_PlayChannel(ch, c, 0) < 0) return;
  if (paused_) Mix_Pause(ch);
  sounds_[static_cast<size_t>(id)].channels.push_back(ch);
}

// Music is one track at a time: the track asked for last is the one that plays. The mixer loops it
// without end, so a track asked for counts as playing until it is stopped, with or without sound.
void SdlAudio::loop(SoundId id) {
  if (!isMusic(id)) {
    play(id);  // only music loops in this game; anything else plays once
    return;
  }
  if (musicWanted_ >= 0) looping_.erase(musicWanted_);
  looping_.insert(id);
  musicWanted_ = id;
  startMusic();
}

void SdlAudio::stop(SoundId id) {
  if (isMusic(id)) {
    looping_.erase(id);
    if (musicWanted_ == id) musicWanted_ = -1;
    if (musicTrack_ == id) {
      freeMusic(id);
      musicTrack_ = -1;
    }
    return;
  }
  if (channelOf(id) < 0) return;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  for (int ch : s.channels) Mix_HaltChannel(ch);
  s.channels.clear();
}

bool SdlAudio::playing(SoundId id) const {
  if (isMusic(id)) return looping_.count(id) > 0;
  return channelOf(id) >= 0;
}

std::string SdlAudio::musicOnMixer() const {
  return musicTrack_ >= 0 ? catalogue_.sounds[static_cast<size_t>(musicTrack_)].name : "";
}

}  // namespace vk
