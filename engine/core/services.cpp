#include "services.h"

#include <cctype>

namespace moor {

std::string describeJavaCall(const std::string& cls, const std::string& method, const std::string& signature,
                             const std::vector<int>& args) {
    std::string s = cls + "." + method + signature;
    if (!args.empty()) {
        s += " (";
        for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + std::to_string(args[i]);
        s += ")";
    }
    return s;
}

bool isWebUrl(const std::string& url) {
    auto hasHostAfter = [&](size_t n) {
        return url.size() > n && url[n] != '/' && url.find_first_of(" \t\r\n\"'<>\\", 0) == std::string::npos;
    };
    auto lower = url.substr(0, 8);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("http://", 0) == 0) return hasHostAfter(7);
    if (lower.rfind("https://", 0) == 0) return hasHostAfter(8);
    return false;
}

}  // namespace moor
