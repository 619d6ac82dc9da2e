#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "math.h"

namespace moor {

// Backend-owned pixels or GPU handle behind a texture.
class BackendTexture {
public:
    virtual ~BackendTexture() = default;
};

struct Texture {
    std::string name;   // the bare name asked for
    std::string path;   // resolved file, empty when missing
    Size size;          // picture size in design units
    bool placeholder = false;  // missing or undecodable: drawn as a visible checker
    std::string problem;       // why the loader refused it, when it knows better than "cannot decode"
    std::shared_ptr<BackendTexture> handle;
};
using TexturePtr = std::shared_ptr<Texture>;

// Decodes pictures. Headless reads only what it needs for sizes; desktop decodes pixels.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // Fills size (and handle, if the backend wants one). False when the file cannot be decoded.
    virtual bool load(const std::string& path, Texture& out) = 0;
    // Whether load may run on another thread while the game goes on (touching nothing shared).
    virtual bool loadsInBackground() const { return false; }
};

// Renders text for labels.
class FontBackend {
public:
    virtual ~FontBackend() = default;
    // A texture holding `text`; its size is the text's extent. fontPath empty means missing.
    virtual TexturePtr renderText(const std::string& fontPath, float size, const std::string& text,
                                  bool& ok) = 0;
};

// One texture per picture name; logs a missing or broken file once.
class TextureCache {
public:
    static TextureCache& get();
    TexturePtr load(const std::string& name);
    // As load, and the backend readies it for drawing (a desktop uploads it).
    TexturePtr preload(const std::string& name);
    // Starts decoding a picture on another thread where the loader allows; true
    // when it did (see ready). False: it is in the cache already, or was decoded now.
    bool startDecode(const std::string& name);
    // Whether a picture asked for with startDecode can be taken without waiting.
    bool ready(const std::string& name) const;
    // Waits for the decodes under way and forgets them (their loader is about to go).
    void dropDecodes() { pending_.clear(); }
    void purgeUnused();  // drop pictures no node uses any more
    // Pictures decoded so far (each name once until it is purged).
    unsigned long long decodes() const { return decodes_; }
    // How the backend readies a decoded picture; empty: nothing to do.
    void setPreparer(std::function<void(const Texture&)> p) { preparer_ = std::move(p); }
    void clear() {
        pending_.clear();  // waits for decodes under way
        cache_.clear();
        reported_.clear();
    }
    size_t size() const { return cache_.size(); }
    bool has(const std::string& name) const { return cache_.count(name) > 0; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, tex] : cache_) out.push_back(name);
        return out;
    }
    // A placeholder's side where the pack states no size for the picture (see picture_sizes.h).
    static constexpr float kPlaceholderSize = 64.f;

private:
    TexturePtr finish(const std::string& name, TexturePtr tex, bool ok);
    struct Pending {
        TexturePtr tex;
        std::future<bool> ok;
    };
    std::map<std::string, Pending> pending_;
    std::map<std::string, TexturePtr> cache_;
    std::set<std::string> reported_;  // outlives purges: a scene change must not say it again
    unsigned long long decodes_ = 0;
    std::function<void(const Texture&)> preparer_;
};

// Decodes a screen's pictures ahead of it, a few each frame, and holds them
// until it goes: the screen then finds them in the cache. Reads nothing but
// the picture files (no shared random numbers, no game state).
class Preloader {
public:
    Preloader() = default;
    explicit Preloader(std::vector<std::string> names) : names_(std::move(names)) {}
    // Takes in the pictures decoded since the last step and starts the next
    // ones, for at most about `budgetSeconds` of this thread's time; true once all are in.
    bool step(double budgetSeconds);
    bool done() const { return next_ >= names_.size() && decoding_.empty(); }
    size_t held() const { return held_.size(); }

private:
    static constexpr size_t kInFlight = 2;  // decodes under way at once
    std::vector<std::string> names_;
    size_t next_ = 0;
    std::vector<std::string> decoding_;
    std::vector<TexturePtr> held_;
};

}  // namespace moor
