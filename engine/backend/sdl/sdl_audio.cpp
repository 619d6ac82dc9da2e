/*
 * Plays music and effects through SDL_mixer, opening the sound device only when the first sound
 * needs it. The state starts at Closed and becomes Open, or Silent when even the dummy driver
 * fails; shutdown makes it Shut, and neither Silent nor Shut can be opened again. While opening is
 * held back, the latest music request is stored for later and effects are dropped. Effects are
 * cached by path, and a table of channel owners links the caller's ids to mixer channels.
 */
#include "sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/files.h"
#include "core/log.h"
#include "core/whole_file.h"

namespace moor::sdl {
namespace {

// Clamps first, then scales to the mixer's range of 0 to 128: 0.5 gives 64.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// Remembers each distinct line for the life of the process, so a sound that fails on every play is
// logged once.
void tellOnce(const std::string& line) {
    static std::set<std::string> told;
    if (told.insert(line).second) logLine(line);
}

// No sound server to talk to and no sound card: SDL would only find that out
// by trying each of its drivers, and giving up on ALSA waits a tenth of a second.
bool nothingToPlayOn() {
    // A driver chosen by hint, or by SDL's environment variable, which SDL_GetHint also reads, is
    // left for SDL to try.
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || std::getenv("PULSE_SERVER")) return false;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        std::error_code ec;
        if (std::filesystem::exists(std::string(run) + "/pulse/native", ec)) return false;
    }
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) return false;
    return true;
}

// What makes a sound file unplayable, checked before SDL_mixer sees it: its
// MP3 decoder plays what it can of a cut-off file and reads junk as noise,
// saying so on stderr itself. Empty when it is fine.
std::string soundFault(const std::string& path, std::string* bytes = nullptr) {
    FileRead f = readRegularFile(path, Files::kMaxAssetBytes);
    if (!f) return f.why;
    // Only MP3 files have their contents inspected; for other types this checks just that the file
    // can be read within the size limit.
    const bool mp3 = path.size() > 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".mp3") == 0;
    std::string fault = mp3 ? mp3Fault(reinterpret_cast<const unsigned char*>(f.bytes.data()), f.bytes.size()) : "";
    // Hands over the bytes already read, which spares the caller a second read. The move must stay
    // after the MP3 check that uses them.
    if (bytes && fault.empty()) *bytes = std::move(f.bytes);
    return fault;
}

}  // namespace

SdlAudio::~SdlAudio() { shutdown(); }

bool SdlAudio::open() {
    if (state_ == State::Open) return true;
    if (state_ != State::Closed) return false;
    // A failed try undoes its own SDL_InitSubSystem, so the second try starts afresh with the
    // dummy driver. initSub_ tells shutdown whether there is a subsystem to quit.
    auto tryOpen = [this] {
        initSub_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (initSub_ && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        if (initSub_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initSub_ = false;
        return false;
    };
    const bool nothing = nothingToPlayOn();
    if (nothing || !tryOpen()) {
        // Copied into a string now, because the next try may overwrite SDL's error text.
        const std::string why = nothing ? "no sound card and no sound server" : SDL_GetError();
        // A machine without a sound device still runs the game, in silence.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!tryOpen()) {
            logLine("no sound device (" + why + "): running silent");
            state_ = State::Silent;
            return false;
        }
        logLine("no sound device (" + why + "): sound goes to SDL's dummy driver");
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & MIX_INIT_MP3) == 0) logLine(std::string("no mp3 decoder: ") + Mix_GetError());
    Mix_AllocateChannels(kChannels);
    // One id per channel, where 0 means no owner.
    owner_.assign(kChannels, 0);
    // Applies a volume that was set while the device was still closed.
    Mix_VolumeMusic(mixVolume(musicVolume_));
    state_ = State::Open;
    return true;
}

void SdlAudio::shutdown() {
    if (state_ == State::Open) {
        // Playback halts before sounds are freed, and they are freed while the mixer is still
        // open. The fields below are reset even if the device was never opened.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        if (initSub_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    music_ = nullptr;
    musicPath_.clear();
    pending_.reset();
    chunks_.clear();
    owner_.clear();
    initSub_ = false;
    state_ = State::Shut;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    std::string bytes;
    const std::string fault = soundFault(path, &bytes);
    // SDL_RWFromConstMem does not copy, so bytes must live until the load returns. The mixer then
    // holds its own decoded sound, and the final 1 makes it close the stream.
    Mix_Chunk* c = fault.empty() ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)
                                 : nullptr;
    if (!c) tellOnce("cannot play sound \"" + path + "\": " + (fault.empty() ? Mix_GetError() : fault.c_str()));
    // A null is cached as well, so a bad file is neither read nor tried again.
    chunks_[path] = c;
    return c;
}

void SdlAudio::holdOpening(bool hold) {
    held_ = hold;
    if (hold || !pending_) return;
    // Copied and cleared before the replay. held_ is already false, so playMusic goes on to open
    // the device, and the pause has to follow it because there is nothing to pause earlier.
    const Pending p = *pending_;
    pending_.reset();
    playMusic(p.name, p.path, p.loop);
    if (p.paused) pauseMusic();
}

void SdlAudio::playMusic(const std::string& name, const std::string& path, bool loop) {
    if (held_ && state_ == State::Closed) {
        // A later request replaces this one, so only the last music asked for starts when the hold
        // ends.
        pending_ = Pending{name, path, loop, false};
        return;
    }
    if (!open()) return;
    // The same path keeps the loaded music and just starts it again. After a failed load music_ is
    // null, so asking again retries the file.
    if (path != musicPath_ || !music_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_ = path;
        if (path.empty()) return;  // missing file: silence, as asked
        const std::string fault = soundFault(path);
        music_ = fault.empty() ? Mix_LoadMUS(path.c_str()) : nullptr;
        if (!music_) {
            tellOnce("cannot play music \"" + name + "\" (" + path + "): " + (fault.empty() ? Mix_GetError() : fault.c_str()));
            return;
        }
    }
    // For music 1 means play once; for effects, in playEffect, the count is of extra repeats, so
    // once is 0.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) logLine(std::string("cannot start music: ") + Mix_GetError());
    musicPaused_ = false;
}

void SdlAudio::pauseMusic() {
    if (pending_) pending_->paused = true;
    if (state_ == State::Open) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (pending_) pending_->paused = false;
    if (state_ == State::Open) Mix_ResumeMusic();
}

void SdlAudio::setMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.f, 1.f);
    if (state_ == State::Open) Mix_VolumeMusic(mixVolume(musicVolume_));
}

// SDL_mixer reports paused music as playing, hence the second test.
bool SdlAudio::isMusicPlaying() const { return state_ == State::Open && Mix_PlayingMusic() && !Mix_PausedMusic(); }

// Effects asked for during the hold are dropped rather than stored. An empty path is turned away
// first, so it does not open the device.
void SdlAudio::playEffect(uint32_t id, const std::string& name, const std::string& path, bool loop, float pitch,
                          float pan, float gain) {
    // SDL_mixer cannot change pitch; the game always asks for 1.
    if (path.empty() || (held_ && state_ == State::Closed) || !open()) return;
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    // Takes any free channel, or -1 when none is left; a sounding effect is never cut off for a
    // new one.
    const int ch = Mix_GroupAvailable(-1);
    if (ch < 0) {
        tellOnce("all sound channels are busy: dropping effects");
        return;
    }
    Mix_Volume(ch, mixVolume(gain));
    const float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: a pan of 0.5 gives left 128 and right 255, and -1 gives
    // 255 and 0.
    const auto left = static_cast<Uint8>(std::lround(255 * (p > 0 ? 1 - p : 1.f)));
    const auto right = static_cast<Uint8>(std::lround(255 * (p < 0 ? 1 + p : 1.f)));
    Mix_SetPanning(ch, left, right);  // 255/255 also clears what an earlier effect left on the channel
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        logLine("cannot play sound \"" + name + "\": " + Mix_GetError());
        return;
    }
    // Set only after the start succeeded. This overwrites the id of an effect that had ended here,
    // so the old id no longer finds the channel.
    owner_[static_cast<size_t>(ch)] = id;
}

// Ids stay in the table when an effect ends by itself, so the channel must also be playing. Paused
// channels count as playing and can still be stopped.
int SdlAudio::channelOf(uint32_t id) const {
    if (state_ != State::Open || id == 0) return -1;
    for (size_t ch = 0; ch < owner_.size(); ++ch)
        if (owner_[ch] == id && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    return -1;
}

void SdlAudio::stopEffect(uint32_t id) {
    const int ch = channelOf(id);
    if (ch < 0) return;  // finished already; its channel may be someone else's now
    Mix_HaltChannel(ch);
    owner_[static_cast<size_t>(ch)] = 0;
}

void SdlAudio::stopAllEffects() {
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    std::fill(owner_.begin(), owner_.end(), 0u);
}

// Affects the channels in use at this moment; an effect started afterwards is heard.
void SdlAudio::pauseAllEffects() {
    if (state_ == State::Open) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (state_ == State::Open) Mix_Resume(-1);
}

}  // namespace moor::sdl
