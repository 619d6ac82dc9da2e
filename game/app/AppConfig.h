#pragma once
#include <string>
#include <vector>

// The values the build leaves as settings. Read from a "key = value" file
// ("#" starts a comment line) and then from "--set key=value" arguments.
// A value that does not pass its check keeps what was there, with a log line.
struct AppConfig {
    std::string privacyUrl = "https://www.tidymoor.org/privacy";  // privacy_url; http or https only
    std::string sdkClass = "org/tidymoor/ads/KestrovaBridge";     // sdk_class
    std::string activityClass = "org/tidymoor/game/AppActivity";  // activity_class
    std::string rewardClass = "org/tidymoor/ads/KestrovaReward";  // reward_class

    // Applies one setting. False (and a log line naming `where`) for an unknown
    // key or a refused value.
    bool set(const std::string& key, const std::string& value, const std::string& where);

    // Applies every line of a config text (a leading byte-order mark is skipped).
    // False when any line was ignored; more than a few give one summary log line.
    bool applyText(const std::string& text, const std::string& sourceName);

    // Reads a config file. A missing file leaves everything as it is and returns
    // false quietly; one that cannot be read, is not a regular file or is larger
    // than kMaxFileBytes is logged and left unread.
    bool loadFile(const std::string& path);
    static constexpr size_t kMaxFileBytes = size_t(8) << 20;

    // Applies "key=value" items, the values given after each "--set" on the
    // command line. False when any item was ignored.
    bool applyOverrides(const std::vector<std::string>& items);

private:
    // set() without the log line: what it would say goes to `problem`.
    bool apply(const std::string& key, const std::string& value, const std::string& where, std::string& problem);
};

// Slash-separated Java identifiers of letters, digits, '_' and '$', as JNI
// names a class ("org/tidymoor/game/AppActivity").
bool isJniClassPath(const std::string& path);
