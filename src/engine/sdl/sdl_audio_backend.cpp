#include "engine/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/core.h>

#include "engine/audio/voice_schedule.h"
#include "engine/audio/wav.h"

namespace engine {
namespace {

constexpr int kMusicChannels = 2;  // reserved, so a crossfade has room
constexpr int kStopFadeMs = 30;    // a stop never cuts a wave mid-swing
constexpr int kChunkFrames = 1024;
// Updates between two looks for music nobody plays any more.
constexpr int kReleaseEvery = 30;

int mixer_volume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

struct Chunk {
  std::shared_ptr<const PcmClip> pcm;  // the chunk points into these samples
  Mix_Chunk* chunk = nullptr;
};

}  // namespace

struct SdlAudioBackend::Impl {
  ClipLibrary& library;
  VoiceSchedule schedule;
  bool open = false;
  bool raw_format = true;  // the device takes our samples as they are
  bool paused = false;
  std::map<std::string, Chunk, std::less<>> chunks;
  std::vector<VoiceId> channel_owner;
  int updates = 0;

  explicit Impl(ClipLibrary& lib) : library(lib) {}

  void open_device(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
      fmt::print(stderr, "audio: no sound device ({}); running silent\n", SDL_GetError());
      return;
    }
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) < 0) {
      fmt::print(stderr, "audio: no sound device ({}); running silent\n", Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    int freq = 0, out_channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &out_channels);
    raw_format = freq == kSampleRate && format == AUDIO_S16SYS && out_channels == 2;
    int allocated = Mix_AllocateChannels(std::max(channels, kMusicChannels + 4));
    Mix_ReserveChannels(kMusicChannels);
    channel_owner.assign(static_cast<std::size_t>(allocated), 0);
    open = true;
  }

  void close_device() {
    if (!open) {
      return;
    }
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks) {
      Mix_FreeChunk(c.chunk);
    }
    chunks.clear();
    Mix_MasterVolume(MIX_MAX_VOLUME);  // the mixer keeps it across devices
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
  }

  /// The mixer chunk of a clip, or nullptr while its samples are still being
  /// rendered (the render is then queued in the background).
  Mix_Chunk* chunk_for(const std::string& clip) {
    if (auto it = chunks.find(clip); it != chunks.end()) {
      return it->second.chunk;
    }
    auto pcm = library.get_if_ready(clip);
    if (!pcm) {
      library.preload({clip});
      return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (raw_format) {
      // Mix_QuickLoad_RAW only reads; it takes a non-const pointer by habit.
      auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->samples.data()));
      chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm->samples.size() * sizeof(std::int16_t)));
    } else {
      auto wav = encode_wav(*pcm);  // the mixer converts it to the device's format
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (chunk == nullptr) {
      fmt::print(stderr, "audio: cannot make a chunk of {}: {}\n", clip, Mix_GetError());
      return nullptr;
    }
    chunks[clip] = Chunk{std::move(pcm), chunk};
    return chunk;
  }

  int free_music_channel() const {
    for (int ch = 0; ch < kMusicChannels; ++ch) {
      if (channel_owner[static_cast<std::size_t>(ch)] == 0 && Mix_Playing(ch) == 0) {
        return ch;
      }
    }
    return -1;
  }

  /// Starts a due voice on the mixer; false when its samples are not ready.
  bool start(VoiceSchedule::Voice& v) {
    if (!open) {
      v.started = true;
      return true;
    }
    Mix_Chunk* chunk = chunk_for(v.clip);
    if (chunk == nullptr) {
      return false;
    }
    int wanted = library.is_music(v.clip) ? free_music_channel() : -1;
    int ch = Mix_PlayChannel(wanted, chunk, v.loop ? -1 : 0);
    v.started = true;
    if (ch < 0) {
      return true;  // every channel busy: this one is dropped, its time still runs
    }
    Mix_Volume(ch, mixer_volume(v.volume));
    channel_owner[static_cast<std::size_t>(ch)] = v.id;
    v.channel = ch;
    return true;
  }

  void release_channel(const VoiceSchedule::Voice& v, bool fade) {
    if (!open || v.channel < 0) {
      return;
    }
    auto& owner = channel_owner[static_cast<std::size_t>(v.channel)];
    if (owner != v.id) {
      return;  // the channel has moved on to another voice
    }
    owner = 0;
    if (fade) {
      Mix_FadeOutChannel(v.channel, kStopFadeMs);
    }
  }

  /// Starts `v` now; while its samples are still rendering its timeline
  /// slides, so it still sounds for its whole length once they arrive.
  void start_or_wait(VoiceSchedule::Voice& v) {
    bool ok = start(v);
    if (!ok || v.waiting) {
      v.start = schedule.now();
    }
    v.waiting = !ok;
  }

  void start_due() {
    for (auto* v : schedule.due()) {
      start_or_wait(*v);
    }
  }

  bool chunk_playing(const Mix_Chunk* chunk) const {
    for (std::size_t ch = 0; ch < channel_owner.size(); ++ch) {
      if (Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == chunk) return true;
    }
    return false;
  }

  /// Lets go of the samples of music no voice plays any more (a fading
  /// channel counts as playing), so the library can drop the clip when it
  /// needs the room; the next play renders it again.
  void release_idle_music() {
    bool released = false;
    for (auto it = chunks.begin(); it != chunks.end();) {
      if (!library.is_music(it->first) || schedule.uses(it->first) || chunk_playing(it->second.chunk)) {
        ++it;
        continue;
      }
      Mix_FreeChunk(it->second.chunk);
      it = chunks.erase(it);
      released = true;
    }
    if (released) library.trim_music();
  }
};

SdlAudioBackend::SdlAudioBackend(ClipLibrary& library, int channels) : impl_(std::make_unique<Impl>(library)) {
  impl_->open_device(channels);
}

SdlAudioBackend::~SdlAudioBackend() { impl_->close_device(); }

bool SdlAudioBackend::has_device() const { return impl_->open; }

VoiceId SdlAudioBackend::play(const std::string& clip, float volume, bool loop, double delay) {
  if (!impl_->library.contains(clip)) {
    return 0;
  }
  VoiceId id = impl_->schedule.add(clip, impl_->library.length(clip), std::clamp(volume, 0.0f, 1.0f), loop, delay);
  if (delay <= 0 && !impl_->paused) {
    impl_->start_or_wait(*impl_->schedule.find(id));
  } else if (impl_->open) {
    impl_->chunk_for(clip);  // get the samples ready during the delay
  }
  return id;
}

void SdlAudioBackend::stop(VoiceId voice) {
  if (const auto* v = impl_->schedule.find(voice)) {
    impl_->release_channel(*v, true);
    impl_->schedule.remove(voice);
  }
}

void SdlAudioBackend::set_volume(VoiceId voice, float volume) {
  auto* v = impl_->schedule.find(voice);
  if (v == nullptr) {
    return;
  }
  v->volume = std::clamp(volume, 0.0f, 1.0f);
  if (impl_->open && v->channel >= 0 && impl_->channel_owner[static_cast<std::size_t>(v->channel)] == voice) {
    Mix_Volume(v->channel, mixer_volume(v->volume));
  }
}

bool SdlAudioBackend::is_playing(VoiceId voice) const { return impl_->schedule.is_playing(voice); }

double SdlAudioBackend::clip_length(const std::string& clip) const { return impl_->library.length(clip); }

void SdlAudioBackend::update(double dt) {
  if (impl_->paused) {
    return;
  }
  if (dt > 0) {
    impl_->schedule.advance(dt);
  }
  impl_->start_due();
  for (const auto& v : impl_->schedule.take_finished()) {
    impl_->release_channel(v, false);
  }
  if (impl_->open && ++impl_->updates % kReleaseEvery == 0) impl_->release_idle_music();
}

void SdlAudioBackend::set_paused(bool paused) {
  if (paused == impl_->paused) {
    return;
  }
  impl_->paused = paused;
  if (impl_->open) {
    if (paused) {
      Mix_Pause(-1);
    } else {
      Mix_Resume(-1);
    }
  }
}

void SdlAudioBackend::set_muted(bool muted) {
  // The mixer's master volume scales every channel without touching their own
  // volumes, so unmuting gives each voice back exactly what it had.
  if (impl_->open) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

void SdlAudioBackend::preload(const std::vector<std::string>& clips) { impl_->library.preload(clips); }

}  // namespace engine
