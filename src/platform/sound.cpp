/*
 * Keeps one process-wide audio state that every public function reads through State(), and makes
 * each call a silent no-op until OpenAudio() has succeeded. Short wave cues are loaded from memory
 * into one chunk and played on a fixed mixer channel, while one MIDI song is loaded from a file or
 * from owned bytes and played as SDL_mixer music. OpenAudio must come before any sound is heard,
 * and CloseAudio frees the song and the cue before it shuts the device, so that no handle outlives
 * the mixer.
 */
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/event_loop.h"
#include "platform/resources.h"
#include "platform/sdl_handles.h"

namespace meldora {

namespace {

// Every cue uses this one channel, so halting it stops cues only and leaves the music stream
// playing.
constexpr int kCueChannel = 0;

// A single instance of this lives in State(), a function-local static that is built on first use.
struct AudioState {
  bool open = false;
  std::vector<std::uint8_t> musicBytes;  // SDL_mixer reads the song from here while it plays
  ChunkHandle chunk;
  MusicHandle music;  // declared after musicBytes, so it is freed before them
};

AudioState& State() {
  static AudioState state;
  return state;
}

// The channel is halted before the chunk is freed, because the mixer may still be reading its
// samples.
void FreeChunk() {
  auto& st = State();
  if (!st.chunk) return;
  Mix_HaltChannel(kCueChannel);
  st.chunk.reset();
}

// When an event loop exists, its clock does the sleeping, so a virtual clock moves forward instead
// of the thread waiting in real time.
void SleepOnClock(std::int64_t ms) {
  if (EventLoop::HasCurrent())
    EventLoop::Current().GetClock().Sleep(ms);
  else
    SDL_Delay(static_cast<Uint32>(ms));
}

bool ClockIsVirtual() {
  return EventLoop::HasCurrent() && EventLoop::Current().GetClock().IsVirtual();
}

}  // namespace

// Calling this again after it has succeeded returns true at once. If the device cannot be opened,
// the mixer and the audio subsystem are shut again, so that a later call starts from scratch.
bool OpenAudio() {
  auto& st = State();
  if (st.open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Four channels are allocated, but this file only plays on kCueChannel.
  Mix_AllocateChannels(4);
  // The General MIDI font is tried first and the system default second. If neither file exists, no
  // soundfont is set and the mixer's own choice stands.
  if (std::filesystem::exists(kGeneralMidiSoundFont))
    Mix_SetSoundFonts(kGeneralMidiSoundFont);
  else if (std::filesystem::exists(kDefaultSoundFont))
    Mix_SetSoundFonts(kDefaultSoundFont);
  st.open = true;
  return true;
}

void CloseAudio() {
  auto& st = State();
  if (!st.open) return;
  CloseMusic();
  FreeChunk();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  st.open = false;
}

bool AudioAvailable() {
  return State().open;
}

std::int64_t CurrentSoundLengthMs() {
  auto& st = State();
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!st.chunk || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0)
    return 0;
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (bytesPerFrame <= 0) return 0;
  // Sample bytes are turned into frames and then into milliseconds. For example, 176400 bytes of
  // 16-bit stereo (4 bytes per frame) at 44100 Hz gives 44100 frames, which is 1000 ms.
  return static_cast<std::int64_t>(st.chunk->alen) / bytesPerFrame * 1000 / freq;
}

bool PlayWave(std::span<const std::uint8_t> wav, bool wait) {
  auto& st = State();
  if (!st.open || wav.empty()) return false;
  FreeChunk();  // a new cue cuts off the previous one
  // Mix_LoadWAV_RW is given freesrc=1, so it frees this RWops itself; the caller's bytes need to
  // live only for the duration of this call.
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!rw) return false;
  st.chunk.reset(Mix_LoadWAV_RW(rw, 1));  // the samples are converted and copied
  if (!st.chunk) return false;
  // If playing fails, false is returned but the chunk stays loaded until the next cue or
  // CloseAudio.
  if (Mix_PlayChannel(kCueChannel, st.chunk.get(), 0) < 0) return false;
  if (wait) {
    const std::int64_t length = CurrentSoundLengthMs();
    if (ClockIsVirtual()) {
      SleepOnClock(length);
      Mix_HaltChannel(kCueChannel);
    } else {
      // Wait for the device to finish it, but never much longer than the sound lasts.
      const Uint64 limit = SDL_GetTicks64() + static_cast<Uint64>(length) + 1000;
      while (Mix_Playing(kCueChannel) && SDL_GetTicks64() < limit) SDL_Delay(5);
      Mix_HaltChannel(kCueChannel);
    }
  }
  return true;
}

void StopSound() {
  if (State().open) Mix_HaltChannel(kCueChannel);
}

bool SoundPlaying() {
  return State().open && Mix_Playing(kCueChannel) != 0;
}

void PlaySoundCue(std::string_view name, bool wait, bool soundOn) {
  if (!soundOn || !State().open) return;
  // A missing resource returns without a sound and without an error.
  auto bytes = ProgramResources().Read(ResourceKind::RawData, name);
  if (!bytes) return;
  PlayWave(bytes.Value(), wait);
}

bool OpenMusicFile(const std::filesystem::path& midiFile) {
  auto& st = State();
  if (!st.open) return false;
  // The previous song is closed first, so its bytes are cleared only after its music handle has
  // been freed.
  CloseMusic();
  st.music.reset(Mix_LoadMUS(midiFile.string().c_str()));
  return st.music != nullptr;
}

bool OpenMusic(std::vector<std::uint8_t> midi) {
  auto& st = State();
  if (!st.open || midi.empty()) return false;
  CloseMusic();
  st.musicBytes = std::move(midi);
  SDL_RWops* rw = SDL_RWFromConstMem(st.musicBytes.data(), static_cast<int>(st.musicBytes.size()));
  if (!rw) return false;
  // freesrc=1 hands the RWops to the mixer, while the bytes themselves stay in st.musicBytes.
  st.music.reset(Mix_LoadMUS_RW(rw, 1));
  // If loading fails, the bytes are dropped, so MusicOpen() reports false and no memory is kept.
  if (!st.music) st.musicBytes.clear();
  return st.music != nullptr;
}

void CloseMusic() {
  auto& st = State();
  if (!st.music) return;
  // The music is halted before its handle is freed, so the mixer stops reading the song first.
  Mix_HaltMusic();
  st.music.reset();
  st.musicBytes.clear();
}

bool MusicOpen() {
  return State().music != nullptr;
}

void PlayMusic() {
  auto& st = State();
  // The loop count of 1 plays the song a single time.
  if (st.open && st.music) Mix_PlayMusic(st.music.get(), 1);
}

void StopMusic() {
  if (State().open) Mix_HaltMusic();
}

void RestartMusic() {
  StopMusic();
  PlayMusic();
}

bool MusicPlaying() {
  return State().open && State().music && Mix_PlayingMusic() != 0;
}

}  // namespace meldora
