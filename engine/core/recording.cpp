#include "recording.h"

#include "log.h"

namespace moor {

void RecordingAudio::playMusic(const std::string& name, const std::string& path, bool loop) {
    musicName = name;
    musicLoop = loop;
    musicPlaying = true;
    calls.push_back({now(), "playMusic", name});
}
void RecordingAudio::pauseMusic() {
    musicPlaying = false;
    calls.push_back({now(), "pauseMusic", ""});
}
void RecordingAudio::resumeMusic() {
    if (!musicName.empty()) musicPlaying = true;
    calls.push_back({now(), "resumeMusic", ""});
}
void RecordingAudio::setMusicVolume(float v) {
    musicVolume = v;
    calls.push_back({now(), "setMusicVolume", std::to_string(v)});
}
void RecordingAudio::playEffect(uint32_t id, const std::string& name, const std::string& path, bool loop, float,
                                float, float) {
    effects.push_back({now(), id, name, loop, path.empty()});
    calls.push_back({now(), "playEffect", name});
}
void RecordingAudio::stop(Effect& e) {
    if (e.stopped) return;
    e.stopped = true;
    e.stoppedAt = now();
}
void RecordingAudio::stopEffect(uint32_t id) {
    for (auto& e : effects)
        if (e.id == id) stop(e);
    calls.push_back({now(), "stopEffect", std::to_string(id)});
}
void RecordingAudio::stopAllEffects() {
    for (auto& e : effects) stop(e);
    calls.push_back({now(), "stopAllEffects", ""});
}
void RecordingAudio::pauseAllEffects() {
    effectsPaused = true;
    calls.push_back({now(), "pauseAllEffects", ""});
}
void RecordingAudio::resumeAllEffects() {
    effectsPaused = false;
    calls.push_back({now(), "resumeAllEffects", ""});
}
void RecordingAudio::shutdown() {
    musicPlaying = false;
    calls.push_back({now(), "shutdown", ""});
}

bool RecordingUrl::open(const std::string& url) {
    if (!isWebUrl(url)) {
        refused.push_back(url);
        logLine("refusing to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    opened.push_back(url);
    return true;
}

bool RecordingJava::callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                             const std::vector<int>& args) {
    calls.push_back({now(), cls, method, sig, args});
    if (verbose) logLine("java: no Java side, recorded " + describeJavaCall(cls, method, sig, args));
    return true;
}

std::optional<std::string> RecordingJava::callString(const std::string& cls, const std::string& method,
                                                     const std::string& sig) {
    calls.push_back({now(), cls, method, sig, {}});
    if (verbose) logLine("java: no Java side, recorded " + describeJavaCall(cls, method, sig, {}));
    auto it = answers.find(method);
    return it == answers.end() ? std::nullopt : it->second;
}

}  // namespace moor
