// SDL2 backend, sound: the mixer's channels for effects, its music stream for the one track.
#include "runtime/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "runtime/sdl/mix_limiter.h"
#include "runtime/sdl/sdl_platform.h"

namespace vk {
namespace {

constexpr int kMixerChannels = 32;

// The mixer sums in floating point, where a sum past full scale is kept whole, and the limiter
// brings it under the ceiling before the device gets it: sounds that start together are turned
// down for their moment instead of clipping.
void limitMix(void* limiter, Uint8* stream, int bytes) {
  static_cast<MixLimiter*>(limiter)->process(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

#ifndef __EMSCRIPTEN__
bool musicFileReady(const std::string&, const std::string&) { return true; }
#endif

SdlAudio::SdlAudio(const Catalogue& catalogue, const std::string& assets)
    : catalogue_(catalogue),
      assets_(assets),
      limiter_(std::make_unique<MixLimiter>(gameMixLimiter())),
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
  // Float samples, stereo, exactly: SDL converts them for the device after the limiter.
  if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
    sdlWarn(std::string("no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kMixerChannels);
  Mix_SetPostMix(limitMix, limiter_.get());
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
  const int ch = Mix_PlayChannel(-1, c, 0);
  if (ch < 0) return;  // every channel busy: this one is dropped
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
