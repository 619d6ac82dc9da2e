#pragma once
#include <cstdint>
#include <string>

#include "core/audio.h"

namespace moor::web {

// Sound through Web Audio: the browser decodes the files (MP3 included) from
// the page's file system; music loops when asked; each effect keeps the id the
// engine gave it. Browsers keep the audio context suspended until the person
// touches the page: it is resumed on the first touch, click or key, and
// nothing starts before it runs (the music and looping effects begin then; a
// short effect asked for in the meantime is let go).
class WebAudio : public AudioBackend {
public:
    WebAudio();
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void playEffect(uint32_t id, const std::string& name, const std::string& path, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(uint32_t id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void shutdown() override;

    // One JSON object: the context's state, the music, effects started and playing.
    static std::string describe();
};

}  // namespace moor::web
