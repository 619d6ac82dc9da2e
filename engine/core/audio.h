#pragma once
#include <cstdint>
#include <string>

namespace moor {

// What a backend must do with sound. Paths are resolved by the engine; an
// empty path means the file is missing (stay silent, but keep the id).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void playEffect(uint32_t id, const std::string& name, const std::string& path, bool loop,
                            float pitch, float pan, float gain) = 0;
    virtual void stopEffect(uint32_t id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void shutdown() = 0;
};

// The game's audio player: names through the search paths, ids handed out here.
class Audio {
public:
    static Audio& get();
    void setBackend(AudioBackend* b) { backend_ = b; }
    AudioBackend* backend() const { return backend_; }

    void playBackgroundMusic(const std::string& name, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float v);
    uint32_t playEffect(const std::string& name, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(uint32_t id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void end();

private:
    AudioBackend* backend_ = nullptr;
    uint32_t nextId_ = 1;
};

}  // namespace moor
