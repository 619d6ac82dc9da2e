#pragma once
// Small helpers shared by the menu and shell scenario tests.
#include <algorithm>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "core/director.h"
#include "core/sprite.h"

namespace menus_test {

// Replaces whatever runs with a fresh T at once (no fade); no frame has run on it yet.
template <class T>
T* openScreen(GameHarness& g) {
    moor::Director::get().replaceScene(T::createScene(), 0);
    return g.layer<T>();
}

// Java calls from index `from` on, as "Class.method(a,b,...)" with the class's last path part.
inline std::vector<std::string> javaSince(GameHarness& g, size_t from = 0) {
    std::vector<std::string> out;
    const auto& calls = g.java().calls;
    for (size_t i = from; i < calls.size(); ++i) {
        const auto& c = calls[i];
        std::string s = c.cls.substr(c.cls.find_last_of('/') + 1) + "." + c.method + "(";
        for (size_t a = 0; a < c.args.size(); ++a) s += (a ? "," : "") + std::to_string(c.args[a]);
        out.push_back(s + ")");
    }
    return out;
}

inline int countOf(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// Effects played from index `from` on, by name.
inline std::vector<std::string> soundsSince(GameHarness& g, size_t from = 0) {
    std::vector<std::string> out;
    const auto& e = g.audio().effects;
    for (size_t i = from; i < e.size(); ++i) out.push_back(e[i].name);
    return out;
}

inline bool inputOn() {
    return moor::Director::get().events().isEnabled();
}

// The calls the icon ad makes when it is hidden and when it is shown at x on a 1024 x 768 frame.
inline std::vector<std::string> iconHide() {
    return {"KestrovaBridge.isIconLoaded()", "AppActivity.RemoveIconAd_BackFront()",
            "KestrovaBridge.showIconAd(0,768,0,0)"};
}
inline std::vector<std::string> iconShowAt858() {
    return {"KestrovaBridge.isIconLoaded()", "KestrovaBridge.showIconAd(834,16,58,86)",
            "AppActivity.showIconAd_Front(790,-2,134,140)"};
}
inline std::vector<std::string> iconShowAt960() {
    return {"KestrovaBridge.isIconLoaded()", "KestrovaBridge.showIconAd(936,16,58,86)",
            "AppActivity.showIconAd_Front(892,-2,134,140)"};
}
inline std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace menus_test
