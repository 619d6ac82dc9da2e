// Sound through SDL_mixer on SDL's dummy audio driver: ids to channels, music state.
#include <cstdint>

#include "sdl_fixture.h"

using namespace moor;

namespace {

// A second of a quiet tone as 16-bit mono WAV.
void writeWav(const std::string& path) {
    // One second of sound: the sample count equals the rate, so the data is 22050 * 2 = 44100
    // bytes.
    const uint32_t rate = 22050, samples = rate;
    std::string d;
    // WAV numbers are little-endian; shifting out the low byte first gives that order whatever the
    // host's own byte order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) d += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { d += char(v & 0xFF); d += char(v >> 8); };
    d += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus the samples,
    // 44136 here.
    u32(36 + samples * 2);
    d += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    d += "data";
    u32(samples * 2);
    // A square wave of 50 samples a period, so 22050 / 50 = 441 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t((i % 50) < 25 ? 800 : -800)));
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test opens it.
    std::ofstream(path, std::ios::binary) << d;
}

class AudioTest : public sdltest::EngineTest {
protected:
    void SetUp() override {
        // Set before the base SetUp and open(), since SDL reads the driver hint when its audio
        // starts.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        EngineTest::SetUp();
        writeWav(at("tone.wav"));
        audio_ = std::make_unique<sdl::SdlAudio>();
        ASSERT_TRUE(audio_->open()) << "the dummy driver is always there";
    }
    void TearDown() override {
        audio_.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<sdl::SdlAudio> audio_;
};

TEST_F(AudioTest, EffectIdsFollowTheirOwnChannelOnly) {
    audio_->playEffect(1, "tone", at("tone.wav"), true, 1, 0, 1);
    const int first = audio_->channelOf(1);
    // Fatal on purpose: with -1 here, the later comparisons with `first` would prove nothing.
    ASSERT_GE(first, 0);
    audio_->stopAllEffects();
    EXPECT_EQ(audio_->channelOf(1), -1);
    // The freed channel goes to the next effect; the stale id must not stop it.
    audio_->playEffect(2, "tone", at("tone.wav"), true, 1, -0.5f, 0.5f);
    EXPECT_EQ(audio_->channelOf(2), first);
    audio_->stopEffect(1);
    EXPECT_EQ(audio_->channelOf(2), first);
    // Effect 2 still holds `first`, so this one needs another channel, and stopping 2 must leave
    // it alone.
    audio_->playEffect(3, "tone", at("tone.wav"), true, 1, 1, 2);
    EXPECT_GE(audio_->channelOf(3), 0);
    EXPECT_NE(audio_->channelOf(3), first);
    audio_->stopEffect(2);
    EXPECT_EQ(audio_->channelOf(2), -1);
    EXPECT_GE(audio_->channelOf(3), 0);
}

TEST_F(AudioTest, PausedEffectsKeepTheirChannels) {
    audio_->playEffect(5, "tone", at("tone.wav"), true, 1, 0, 1);
    // SDL_mixer marks a paused channel with SDL's tick count, and a count of 0
    // reads as not paused: a pause in the first millisecond of SDL's clock
    // (a quick test process gets there) would not hold.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    audio_->pauseAllEffects();
    EXPECT_TRUE(Mix_Paused(audio_->channelOf(5)));
    audio_->resumeAllEffects();
    EXPECT_FALSE(Mix_Paused(audio_->channelOf(5)));
}

TEST_F(AudioTest, MissingOrUnreadableSoundIsSilentAndSaidOnce) {
    std::ofstream(at("junk.wav"), std::ios::binary) << "not a sound";
    audio_->playEffect(1, "missing", "", false, 1, 0, 1);
    EXPECT_EQ(audio_->channelOf(1), -1);
    audio_->playEffect(2, "junk", at("junk.wav"), false, 1, 0, 1);
    audio_->playEffect(3, "junk", at("junk.wav"), false, 1, 0, 1);
    EXPECT_EQ(audio_->channelOf(2), -1);
    int said = 0;
    // Each matching line adds 1; two plays of the same bad file must give one line in total.
    for (const auto& l : log_.lines) said += l.find("junk.wav") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(AudioTest, MusicLoopsPausesAndResumes) {
    audio_->setMusicVolume(0.1f);
    audio_->playMusic("tone", at("tone.wav"), true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    // -1 only asks for the volume. 0.1 of SDL_mixer's 128 is 12.8, so 13 shows it is rounded, not
    // cut to 12.
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);
    audio_->pauseMusic();
    // Paused music counts as not playing here, unlike Mix_PlayingMusic, which ignores pausing.
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    // A missing file stops what played before and stays silent.
    audio_->playMusic("gone", "", true);
    EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(AudioTest, AfterShutdownEverythingIsQuiet) {
    audio_->playMusic("tone", at("tone.wav"), true);
    // Shutdown is final: the later calls must do nothing, and even open() refuses.
    audio_->shutdown();
    audio_->playEffect(1, "tone", at("tone.wav"), true, 1, 0, 1);
    audio_->playMusic("tone", at("tone.wav"), true);
    audio_->stopAllEffects();
    audio_->resumeAllEffects();
    EXPECT_EQ(audio_->channelOf(1), -1);
    EXPECT_FALSE(audio_->isMusicPlaying());
    EXPECT_FALSE(audio_->open());
}

}  // namespace

namespace {

// A window holds the device closed until its first frame is up.
TEST(AudioHeld, MusicAskedForWhileHeldStartsOnceLetGoAndEffectsAreDropped) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    useFileSystem(&desktop::files());  // the sound backend alone, without its platform
    const std::string wav = ::testing::TempDir() + "tm_held_tone.wav";
    writeWav(wav);
    struct Case {
        const char* name;
        bool pauseWhileHeld;
    } cases[] = {{"plays", false}, {"paused as asked", true}};
    for (const Case& c : cases) {
        sdl::SdlAudio audio;
        audio.holdOpening(true);
        audio.playMusic("tone", wav, true);
        audio.playEffect(1, "tone", wav, false, 1, 0, 1);
        if (c.pauseWhileHeld) audio.pauseMusic();
        EXPECT_FALSE(audio.isMusicPlaying()) << c.name;
        EXPECT_EQ(audio.channelOf(1), -1) << c.name;
        audio.holdOpening(false);
        EXPECT_EQ(audio.isMusicPlaying(), !c.pauseWhileHeld) << c.name;
        EXPECT_EQ(audio.channelOf(1), -1) << c.name << ": an effect asked for while held is not played late";
        audio.playEffect(2, "tone", wav, false, 1, 0, 1);
        EXPECT_GE(audio.channelOf(2), 0) << c.name;
    }
    std::remove(wav.c_str());
}

}  // namespace
