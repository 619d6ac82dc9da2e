#include "texture.h"

#include "director.h"
#include "files.h"
#include "log.h"
#include "platform.h"

namespace moor {

TextureCache& TextureCache::get() {
    static TextureCache c;
    return c;
}

TexturePtr TextureCache::load(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->path = Files::get().fullPath(name);
    bool ok = false;
    const bool firstTime = reported_.count(name) == 0;
    if (tex->path.empty()) {
        if (firstTime) logLine("missing picture \"" + name + "\": drawing a placeholder");
    } else {
        Platform* p = Director::get().platform();
        ok = p && p->images().load(tex->path, *tex);
        if (!ok && firstTime)
            logLine("cannot decode picture \"" + name + "\" (" + tex->path + "): drawing a placeholder");
    }
    if (!ok) reported_.insert(name);
    if (!ok) {
        tex->placeholder = true;
        tex->handle.reset();
        tex->size = {kPlaceholderSize, kPlaceholderSize};
    }
    cache_[name] = tex;
    return tex;
}

void TextureCache::purgeUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.use_count() == 1) it = cache_.erase(it);
        else ++it;
    }
}

}  // namespace moor
