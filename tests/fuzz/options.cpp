// The command line: the input is the arguments, split at NUL bytes. Either it
// is refused with a message or every value is one the run can use.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    Options o;
    std::string error;
    if (!o.parse(args, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(o.openCode >= 0 && o.openCode <= 100000);
    FUZZ_CHECK(o.monkey >= 0 && o.monkey <= 1000000000);
    FUZZ_CHECK(o.monkey == 0 || o.headless);
    for (double t : {o.maxTime, o.quitAfter, o.screenshotAt}) FUZZ_CHECK(t == -1 || t >= 0);
    return 0;
}
