/*
 * Passes sound requests to whichever backend is set, turning names into file paths on the way.
 * Without a backend the calls have no effect, except that effect ids are still handed out. The
 * backend pointer is borrowed and is not freed here.
 */
#include "audio.h"

#include <set>

#include "files.h"
#include "log.h"

namespace moor {
namespace {
std::string resolve(const std::string& name) {
    std::string path = Files::get().fullPath(name);
    if (path.empty()) {
        // Remembers the names already reported, so a missing sound that is played again and again
        // is logged once per process.
        static std::set<std::string> told;
        if (told.insert(name).second) logLine("missing sound \"" + name + "\": staying silent");
    }
    return path;
}
}  // namespace

Audio& Audio::get() {
    static Audio a;
    return a;
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    if (backend_) backend_->playMusic(name, resolve(name), loop);
}
void Audio::pauseBackgroundMusic() {
    if (backend_) backend_->pauseMusic();
}
void Audio::resumeBackgroundMusic() {
    if (backend_) backend_->resumeMusic();
}
void Audio::setBackgroundMusicVolume(float v) {
    if (backend_) backend_->setMusicVolume(v);
}
uint32_t Audio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    uint32_t id = nextId_++;
    // Skips 0 when the counter wraps: after 4294967295 the next id is 1.
    if (nextId_ == 0) nextId_ = 1;
    if (backend_) backend_->playEffect(id, name, resolve(name), loop, pitch, pan, gain);
    return id;
}
void Audio::stopEffect(uint32_t id) {
    if (backend_) backend_->stopEffect(id);
}
void Audio::stopAllEffects() {
    if (backend_) backend_->stopAllEffects();
}
void Audio::pauseAllEffects() {
    if (backend_) backend_->pauseAllEffects();
}
void Audio::resumeAllEffects() {
    if (backend_) backend_->resumeAllEffects();
}
void Audio::end() {
    if (backend_) backend_->shutdown();
}

}  // namespace moor
