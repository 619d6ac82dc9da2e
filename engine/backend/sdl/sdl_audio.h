#pragma once
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/audio.h"

namespace moor::sdl {

// Sound through SDL_mixer. Opens the device on first use; with no device it
// tries SDL's dummy driver, and failing that stays silent.
class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void playEffect(uint32_t id, const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(uint32_t id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void shutdown() override;

    // False while silent (no device, or shut down).
    bool open();
    // While held, the device stays closed: music asked for is started once it
    // is let go (effects asked for meanwhile are not played). A window holds it
    // until its first frame is up: without a sound device, finding that out
    // takes SDL a tenth of a second.
    void holdOpening(bool hold);
    // The channel playing effect `id`, or -1.
    int channelOf(uint32_t id) const;
    bool isMusicPlaying() const;

private:
    Mix_Chunk* chunk(const std::string& path);
    enum class State { Closed, Open, Silent, Shut } state_ = State::Closed;
    bool initSub_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: that file could not be read
    std::vector<uint32_t> owner_;               // effect id per channel; 0: none
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float musicVolume_ = 1.f;
    bool musicPaused_ = false;
    bool held_ = false;
    struct Pending {
        std::string name, path;
        bool loop = false;
        bool paused = false;
    };
    std::optional<Pending> pending_;  // music asked for while held
};

}  // namespace moor::sdl
