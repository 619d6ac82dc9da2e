#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio.h"
#include "services.h"

namespace moor {

// Stand-ins that keep what the game asked of a service, for backends without
// the real one (no sound device, no Java side) and for the tools that show it.
// Each call is stamped with the clock it is given (0 without one).
class Recorder {
public:
    std::function<double()> clock;

protected:
    double now() const { return clock ? clock() : 0; }
};

class RecordingAudio : public AudioBackend, public Recorder {
public:
    struct Effect {
        double t;
        uint32_t id;
        std::string name;
        bool loop;
        bool missing;
        bool stopped = false;
        double stoppedAt = -1;  // when it was first stopped
    };
    struct Call {
        double t;
        std::string op;
        std::string arg;
    };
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
    void stop(Effect& e);

    std::string musicName;
    bool musicLoop = false, musicPlaying = false;
    float musicVolume = 1.f;
    bool effectsPaused = false;
    std::vector<Effect> effects;  // every effect played, in order
    // A looped effect still sounding (one-shots are taken to have ended).
    bool looping(const std::string& name) const {
        for (const auto& e : effects)
            if (e.loop && !e.stopped && e.name == name) return true;
        return false;
    }
    std::vector<Call> calls;      // every call, in order
};

// Opens nothing: keeps the web addresses it was asked to open and refuses the rest.
class RecordingUrl : public UrlOpener {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened, refused;
};

// The Java side where there is none: every call is kept and taken as done;
// String methods answer what they are told (nothing unless told).
class RecordingJava : public JavaStatic, public Recorder {
public:
    struct Call {
        double t;
        std::string cls, method, signature;
        std::vector<int> args;
    };
    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<int>& args) override;
    std::optional<std::string> callString(const std::string& cls, const std::string& method,
                                          const std::string& sig) override;
    std::map<std::string, std::optional<std::string>> answers;  // by method name
    bool verbose = false;  // a log line per call
    std::vector<Call> calls;
};

// What a backend recorded of the game's calls, for the tools that show it
// (the dump); null where it keeps no recording of that service.
struct Recordings {
    const RecordingAudio* audio = nullptr;
    const RecordingJava* java = nullptr;
    const RecordingUrl* urls = nullptr;
};

}  // namespace moor
