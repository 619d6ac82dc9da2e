#include "services.h"

#include <cctype>

#include "log.h"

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

bool NoJavaSide::callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<int>& args) {
    if (verbose) logLine("java: no Java side, skipped " + describeJavaCall(cls, method, sig, args));
    return false;
}

std::optional<std::string> NoJavaSide::callString(const std::string& cls, const std::string& method,
                                                  const std::string& sig) {
    if (verbose) logLine("java: no Java side, skipped " + describeJavaCall(cls, method, sig, {}));
    return std::nullopt;
}

bool isWebUrl(const std::string& url) {
    if (url.size() > kMaxUrlLength) return false;
    // Nothing a terminal, a browser's address bar or a log would act on or hide.
    for (size_t i = 0; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7F || invisibleControlAt(url, i) > 0) return false;
    }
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
