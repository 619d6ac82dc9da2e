#include "texture.h"

#include <chrono>
#include <system_error>

#include "director.h"
#include "files.h"
#include "log.h"
#include "picture_sizes.h"
#include "platform.h"

namespace moor {

TextureCache& TextureCache::get() {
    static TextureCache c;
    return c;
}

TexturePtr TextureCache::load(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    auto p = pending_.find(name);
    if (p != pending_.end()) {
        // Wanted now: wait for the decode under way rather than start another.
        TexturePtr tex = p->second.tex;
        // Blocks until the decode ends. A future gives its result only once, so the entry is
        // erased straight after.
        const bool ok = p->second.ok.get();
        pending_.erase(p);
        return finish(name, tex, ok);
    }
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->path = Files::get().fullPath(name);
    bool ok = false;
    if (!tex->path.empty()) {
        Platform* pf = Director::get().platform();
        ok = pf && pf->images().load(tex->path, *tex);
    }
    return finish(name, tex, ok);
}

TexturePtr TextureCache::finish(const std::string& name, TexturePtr tex, bool ok) {
    ++decodes_;
    const bool firstTime = reported_.count(name) == 0;
    if (!ok && firstTime) {
        if (tex->path.empty()) logLine("missing picture \"" + name + "\": drawing a placeholder");
        else if (!tex->problem.empty())
            logLine("picture \"" + name + "\" (" + tex->path + ") " + tex->problem + ": drawing a placeholder");
        else logLine("cannot decode picture \"" + name + "\" (" + tex->path + "): drawing a placeholder");
    }
    if (!ok) {
        reported_.insert(name);
        tex->placeholder = true;
        tex->handle.reset();
        // The size the pack states for it, so every rule laid out on the picture still holds.
        tex->size = PictureSizes::get().sizeOf(name).value_or(Size{kPlaceholderSize, kPlaceholderSize});
    }
    cache_[name] = tex;
    return tex;
}

bool TextureCache::startDecode(const std::string& name) {
    if (pending_.count(name)) return true;
    if (cache_.count(name)) return false;
    Platform* pf = Director::get().platform();
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->path = Files::get().fullPath(name);
    if (!pf || tex->path.empty() || !pf->images().loadsInBackground()) {
        // Decoded on this thread; false tells the caller it need not wait.
        load(name);
        return false;
    }
    ImageLoader* loader = &pf->images();
    try {
        // The loader writes only into this texture, which nobody sees until it is finished.
        pending_[name] = {tex, std::async(std::launch::async, [loader, tex] { return loader->load(tex->path, *tex); })};
    } catch (const std::system_error&) {
        // The entry may exist already without a valid future, and load would try to wait on it.
        pending_.erase(name);
        load(name);  // no thread to be had: decode here
        return false;
    }
    return true;
}

bool TextureCache::ready(const std::string& name) const {
    auto p = pending_.find(name);
    // A zero wait only polls. A name with no decode under way counts as ready.
    return p == pending_.end() || p->second.ok.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

TexturePtr TextureCache::preload(const std::string& name) {
    TexturePtr t = load(name);
    if (preparer_ && !t->placeholder) preparer_(*t);
    return t;
}

bool Preloader::step(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds; };
    TextureCache& cache = TextureCache::get();
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (!cache.ready(*it)) {
            ++it;
            continue;
        }
        held_.push_back(cache.preload(*it));
        it = decoding_.erase(it);
        // Checked after a picture is taken in, so each step makes progress even on a tiny budget,
        // and one slow picture can overrun it.
        if (spent()) return done();
    }
    while (decoding_.size() < kInFlight && next_ < names_.size()) {
        const std::string& name = names_[next_++];
        if (cache.startDecode(name)) {
            decoding_.push_back(name);
            continue;
        }
        held_.push_back(cache.preload(name));  // decoded already, or just now
        if (spent()) break;
    }
    return done();
}

void TextureCache::purgeUnused() {
    // Decodes nobody came for (their screen went first) are let go once they are done.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Destroying a future from std::async waits for its thread, so unfinished decodes are left
        // for a later purge.
        if (it->second.ok.wait_for(std::chrono::seconds(0)) == std::future_status::ready) it = pending_.erase(it);
        else ++it;
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of one means only the cache holds it; pictures held by a Preloader stay.
        if (it->second.use_count() == 1) it = cache_.erase(it);
        else ++it;
    }
}

}  // namespace moor
