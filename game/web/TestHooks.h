#pragma once
#include <string>
#include <vector>

#include "backend/web/web_platform.h"

// What only the test page has (built with TIDYMOOR_WEB_TEST_HOOKS; the page
// users get has none of it): the page's address as the command line,
// ?autoplay&open=5&seed=3&verbose&set=key=value, plus what only a page has:
// speed=N (game frames per animation frame), hold=S (stop the clock at second
// S until window.tidymoor.release()), dump (window.tidymoor.dump()); and
// window.tidymoor for the tests: status(), dump(), screens(), release().
namespace test_hooks {

// The address's fields as options for the game and the page; false with `error` for a bad one.
bool readAddress(std::vector<std::string>& args, moor::web::PageOptions& page, std::string& error);
// Attaches what window.tidymoor reads to the page's platform.
void attach(moor::web::WebPlatform& platform);

}  // namespace test_hooks
