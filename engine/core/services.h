#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moor {

// Static methods of the Java side, looked up by class path, name and signature.
class JavaStatic {
public:
    virtual ~JavaStatic() = default;
    // Calls a static void method with int arguments. False when the class or
    // method does not exist (the call is skipped, nothing is left pending).
    virtual bool callVoid(const std::string& classPath, const std::string& method,
                          const std::string& signature, const std::vector<int>& args) = 0;
    // Calls a static method returning java.lang.String. Empty when the method does
    // not exist or returned null.
    virtual std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                                  const std::string& signature) = 0;
};

// No Java side at all: every method is missing, and the call is skipped.
class NoJavaSide : public JavaStatic {
public:
    bool verbose = false;  // a log line per skipped call
    bool callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                  const std::vector<int>& args) override;
    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string& signature) override;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Only http and https addresses are opened; returns false otherwise.
    virtual bool open(const std::string& url) = 0;
};

// "cls.method(sig) (a, b)" for log lines about Java calls.
std::string describeJavaCall(const std::string& cls, const std::string& method, const std::string& signature,
                             const std::vector<int>& args);

// True for "http://..." and "https://..." with a host, at most kMaxUrlLength
// bytes, without control, bidirectional or other invisible format characters;
// the one rule every opener applies.
bool isWebUrl(const std::string& url);
constexpr size_t kMaxUrlLength = 2048;

}  // namespace moor
