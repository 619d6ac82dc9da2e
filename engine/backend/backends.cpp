/*
 * Builds the platform the game runs on from a backend's name. The table is fixed at compile time
 * by the feature macros; headless has no such condition, so the table is not empty in a build with
 * neither SDL nor web.
 */
#include "backends.h"

#include "headless/headless.h"
#ifdef TIDYMOOR_HAVE_SDL_BACKEND
#include "sdl/sdl_platform.h"
#endif
#ifdef TIDYMOOR_HAVE_WEB_BACKEND
#include "web/web_platform.h"
#endif

namespace moor {
namespace {
std::unique_ptr<Platform> makeHeadless(RunOptions o) { return std::make_unique<headless::HeadlessPlatform>(std::move(o)); }
#ifdef TIDYMOOR_HAVE_SDL_BACKEND
std::unique_ptr<Platform> makeSdl(RunOptions o) { return std::make_unique<sdl::SdlPlatform>(std::move(o)); }
#endif
#ifdef TIDYMOOR_HAVE_WEB_BACKEND
std::unique_ptr<Platform> makeWeb(RunOptions o) { return std::make_unique<web::WebPlatform>(std::move(o)); }
#endif
}  // namespace

const std::vector<BackendEntry>& backends() {
    static const std::vector<BackendEntry> table{
#ifdef TIDYMOOR_HAVE_SDL_BACKEND
        {"sdl", makeSdl},
#endif
#ifdef TIDYMOOR_HAVE_WEB_BACKEND
        {"web", makeWeb},
#endif
        {"headless", makeHeadless},
    };
    return table;
}

std::unique_ptr<Platform> createPlatform(const std::string& name, RunOptions opts) {
    for (const auto& b : backends())
        if (name == b.name) return b.create(std::move(opts));
    // An unknown name and a backend left out of this build both end here, so the caller must check
    // for null before using the result.
    return nullptr;
}

}  // namespace moor
