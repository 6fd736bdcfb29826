// SDL2 backend, sound: effects on tracked mixer channels, one music track streamed, both held
// where they are while the game is paused.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/assets.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace vk {

struct PostMix;

// Whether a music track's file is there to open. In the browser the music is not in the program's
// data file (the title needs none of it): the first time a track is wanted, its file is fetched
// into the file system, and it is ready once it has arrived. Natively it always is.
bool musicFileReady(const std::string& path, const std::string& file);

class SdlAudio {
 public:
  SdlAudio(const Catalogue& catalogue, const std::string& assets);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the sound device, once; the frame loop calls it after the first frame is on screen:
  // opening it takes longer than drawing that frame (a browser makes its audio context), and the
  // first frame plays no sound.
  void open();
  // Starts the music track asked for when the device is open, its file is there, and another one
  // plays, or none.
  void startMusic();
  // Loads the next effect not loaded yet, once the device is open: the frame loop calls it once
  // a frame, so every effect is ready in the first frames of the title screen and a game's first
  // hit or miss costs its frame no file to read and decode.
  void preloadEffect();
  // Every channel and the music hold (or go on) with the game's pause.
  void setPaused(bool paused);

  void play(SoundId id);
  void loop(SoundId id);
  void stop(SoundId id);
  bool playing(SoundId id) const;
  // The name of the track on the mixer's music stream, or "".
  std::string musicOnMixer() const;

 private:
  struct SoundSlot {
    Mix_Chunk* chunk = nullptr;  // an effect, whole
    Mix_Music* music = nullptr;  // a music track, open while it plays
    bool tried = false;
    std::vector<int> channels;  // an effect's channels it was started on; pruned when reused
  };

  bool isMusic(SoundId id) const;
  Mix_Chunk* chunk(SoundId id);
  void freeMusic(SoundId id);
  int channelOf(SoundId id) const;

  const Catalogue& catalogue_;
  const std::string assets_;
  std::unique_ptr<PostMix> postMix_;  // the mix's last stage, run on the mixer's thread
  bool open_ = false;
  bool tried_ = false;  // the sound device was opened, or failed to open
  bool paused_ = false;
  mutable std::vector<SoundSlot> sounds_;
  std::set<SoundId> looping_;  // the music track asked for (one at most); what playing() reports
  SoundId musicWanted_ = -1;   // the track that should be playing, or -1
  SoundId musicTrack_ = -1;    // the track on the mixer's music stream, or -1
  size_t preloaded_ = 0;       // the effects before this one in the catalogue are loaded
};

}  // namespace vk
