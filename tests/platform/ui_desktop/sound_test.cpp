// Sound cues and music on the dummy audio device, and silence without a device.
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/testing/headless.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

// Appends v as two bytes, low byte first, the little-endian order that RIFF headers use.
void Put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// Writes the low 16 bits and then the high 16 bits, giving a little-endian 32-bit value.
void Put32(std::vector<std::uint8_t>& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A mono 16-bit wave of the given length.
std::vector<std::uint8_t> Wave(int ms, int rate = 22050) {
  // For the default rate, 2000 ms gives 22050 * 2000 / 1000 = 44100 samples, or 88200 data bytes.
  const unsigned samples = static_cast<unsigned>(rate) * ms / 1000;
  std::vector<std::uint8_t> b;
  for (char c : std::string("RIFF")) b.push_back(c);
  // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
  // sample data, e.g. 88236 for 2000 ms.
  Put32(b, 36 + samples * 2);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  Put32(b, 16);
  // PCM format, then one channel; the byte rate and block align below follow from two bytes per
  // mono sample.
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, rate);
  Put32(b, rate * 2);
  Put16(b, 2);
  Put16(b, 16);
  for (char c : std::string("data")) b.push_back(c);
  Put32(b, samples * 2);
  // Alternates every 20 samples between 0x2000 and 0xE000, which is its negative as a signed
  // 16-bit sample, giving an audible square wave.
  for (unsigned i = 0; i < samples; ++i) Put16(b, (i / 20) % 2 ? 0x2000 : 0xE000);
  return b;
}

std::vector<std::uint8_t> Song() {
  // One track: middle C held for four beats at the default tempo (two seconds).
  std::vector<std::uint8_t> m = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  const std::vector<std::uint8_t> track = {0x00, 0x90, 60,   100,  0x83, 0x00, 0x80,
                                           60,   0,    0x00, 0xFF, 0x2F, 0x00};
  for (char c : std::string("MTrk")) m.push_back(c);
  m.push_back(0);
  m.push_back(0);
  m.push_back(0);
  // The track length is written as a single low byte, so the track must stay under 256 bytes.
  m.push_back(static_cast<std::uint8_t>(track.size()));
  m.insert(m.end(), track.begin(), track.end());
  return m;
}

class Sound : public ::testing::Test {
 protected:
  // The HeadlessSession member is built before SetUp runs and destroyed after TearDown, so the
  // audio device lives entirely inside the session.
  void SetUp() override { ASSERT_TRUE(OpenAudio()) << "the dummy audio device opens"; }
  void TearDown() override { CloseAudio(); }
  HeadlessSession session;
};

TEST_F(Sound, CuesPlayFromMemoryANewOneCutsOffTheOld) {
  ASSERT_TRUE(PlayWave(Wave(2000), false));
  EXPECT_TRUE(SoundPlaying());
  // The 5 ms tolerance absorbs the rounding of the sample count.
  EXPECT_NEAR(CurrentSoundLengthMs(), 2000, 5);
  ASSERT_TRUE(PlayWave(Wave(500), false));
  EXPECT_TRUE(SoundPlaying());
  EXPECT_NEAR(CurrentSoundLengthMs(), 500, 5) << "the new cue replaced the old one";
  StopSound();
  EXPECT_FALSE(SoundPlaying());
  // A RIFF header cut short after seven bytes is rejected, and PlayWave reports false.
  EXPECT_FALSE(PlayWave(std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 1, 2, 3}, false))
      << "no wave: nothing";
}

TEST_F(Sound, WaitingForACueLetsItsLengthPassOnTheClock) {
  const std::int64_t before = session.Clock().NowMs();
  // With the wait flag set, PlayWave returns only after the cue has played, which moves the
  // virtual clock on by its length.
  ASSERT_TRUE(PlayWave(Wave(750), true));
  EXPECT_NEAR(session.Clock().NowMs() - before, 750, 5);
  EXPECT_FALSE(SoundPlaying());
}

TEST_F(Sound, CuesAreSilentWhenSoundIsOffOrTheResourceIsMissing) {
  PlaySoundCue("WOpenFo", false, false);
  EXPECT_FALSE(SoundPlaying());
  PlaySoundCue("NoSuchCue", true, true);
  EXPECT_FALSE(SoundPlaying());
  // The clock still reads 0, so neither call spent any time waiting.
  EXPECT_EQ(session.Clock().NowMs(), 0);
}

TEST_F(Sound, MusicPlaysStopsAndRestarts) {
  EXPECT_FALSE(MusicPlaying());
  PlayMusic();  // nothing opened yet: nothing happens
  EXPECT_FALSE(MusicPlaying());
  // Skips rather than fails when the mixer cannot open the MIDI data.
  if (!OpenMusic(Song())) GTEST_SKIP() << "no MIDI player in this SDL_mixer";
  PlayMusic();
  EXPECT_TRUE(MusicPlaying());
  StopMusic();
  EXPECT_FALSE(MusicPlaying());
  // After a stop, RestartMusic starts the opened song again.
  RestartMusic();
  EXPECT_TRUE(MusicPlaying());
  CloseMusic();
  EXPECT_FALSE(MusicPlaying());
}

TEST(NoAudio, EverythingIsSilentAndHarmless) {
  HeadlessSession s;
  // Closing the device that the session opened leaves every later call without audio.
  CloseAudio();
  EXPECT_FALSE(AudioAvailable());
  EXPECT_FALSE(PlayWave(Wave(100), true));
  PlaySoundCue("WOpenFo", true, true);
  EXPECT_FALSE(OpenMusic(Song()));
  PlayMusic();
  RestartMusic();
  EXPECT_FALSE(MusicPlaying());
  EXPECT_FALSE(SoundPlaying());
}

}  // namespace
}  // namespace meldora
