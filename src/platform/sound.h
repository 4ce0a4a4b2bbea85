#pragma once
// Sound cues and background music through SDL2_mixer. OpenAudio() opens the default device at
// 44100 Hz; without a device (or before it is opened) every call is silent and error-free.
//
// Cues are wave files played from memory on one channel: a new cue cuts off the one still
// playing. Waiting for a cue blocks the thread until it has finished (under a virtual clock
// the clock moves on by the cue's length instead).
//
// Music is one MIDI song played through a General MIDI soundfont.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace meldora {

// The soundfont the set-up installs (fluid-soundfont-gm), and the system's default one.
inline constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

bool OpenAudio();
void CloseAudio();
bool AudioAvailable();

// Plays a wave file (its bytes); false when there is no audio or the bytes are no sound.
bool PlayWave(std::span<const std::uint8_t> wav, bool wait);
void StopSound();
bool SoundPlaying();
// The length of the cue now loaded, in milliseconds (0 when none).
std::int64_t CurrentSoundLengthMs();

// Plays the program's own wave resource `name` (a raw-data resource). Nothing happens when
// soundOn is off, when there is no audio, or when the resource is missing.
void PlaySoundCue(std::string_view name, bool wait, bool soundOn);

// Background music.
bool OpenMusicFile(const std::filesystem::path& midiFile);
bool OpenMusic(std::vector<std::uint8_t> midi);
void CloseMusic();
bool MusicOpen();
// Plays the song once from the beginning (the caller loops it by restarting when it stopped).
void PlayMusic();
void StopMusic();
void RestartMusic();
bool MusicPlaying();

}  // namespace meldora
