// The game in a browser page. The page users get reads nothing from its
// address and offers nothing to the page's scripts; the test page (built with
// TIDYMOOR_WEB_TEST_HOOKS) takes the game's options from its address and
// answers the tests (web/TestHooks.h).
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "backend/web/web_platform.h"
#include "core/file_system.h"
#include "core/log.h"
#include "web/AssetPlan.h"
#ifdef TIDYMOOR_WEB_TEST_HOOKS
#include "web/TestHooks.h"
#endif

EM_JS(void, tm_page_fail, (const char* text), {
    if (Module.tidymoorMessage) Module.tidymoorMessage(UTF8ToString(text));
});

namespace {

int fail(const std::string& why) {
    moor::logLine(why);
    tm_page_fail(("Tidymoor: " + why).c_str());
    return 2;
}

}  // namespace

int main() {
    moor::setLogName("tidymoor");
    std::vector<std::string> args;
    moor::web::PageOptions page;
    std::string error;
#ifdef TIDYMOOR_WEB_TEST_HOOKS
    if (!test_hooks::readAddress(args, page, error)) return fail(error);
#endif
    Options opts;
    if (!opts.parse(args, error)) return fail(error);
    opts.assets = moor::web::WebFiles::kPackRoot;
    page.verbose = opts.verbose;
    // The pack comes in the order a child meets the screens; the game starts
    // with the first screen's pictures, asked for before anything else is
    // set up, the order of the rest is worked out once they are on the screen.
    moor::useFileSystem(&moor::web::files());
    const AssetGroup first = firstAssetGroup(opts.assets);
    moor::web::WebFiles::plan(assetPlanJson({first}), false);
    // Lives for the rest of the page: run() hands the loop to the browser and never returns.
    moor::web::WebPlatform platform(page);
    platform.startWith(first.name);
    platform.afterFirstFrame([root = opts.assets] { moor::web::WebFiles::plan(assetPlanJson(assetPlan(root)), true); });
#ifdef TIDYMOOR_WEB_TEST_HOOKS
    test_hooks::attach(platform);
#endif
    return runGame(platform, opts, "/");
}
