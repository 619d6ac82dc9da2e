#include "devtools/Dump.h"

#include <map>

#include "app/Globals.h"
#include "backend/headless/headless.h"
#include "core/director.h"
#include "core/inspect.h"
#include "core/json.h"
#include "core/settings.h"
#include "core/sprite.h"

using namespace moor;

namespace {

class Fields : public Inspector {
public:
    void field(const std::string& k, long long v) override { ints[k] = v; }
    void field(const std::string& k, const std::string& v) override { strings[k] = v; }
    std::map<std::string, long long> ints;
    std::map<std::string, std::string> strings;
};

const Node* screenLayer() {
    const Scene* s = Director::get().getRunningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return s->getChildren().front();
}

}  // namespace

std::string runningScreenName() {
    const Node* l = screenLayer();
    return l ? l->getName() : std::string();
}

std::string dumpLine(Platform& anyPlatform) {
    JsonWriter w;
    w.beginObject();
    w.key("time").value(headless::now());
    w.key("screen").value(runningScreenName());
    if (const Node* l = screenLayer()) {
        Fields f;
        l->inspect(f);
        for (auto& [k, v] : f.ints) w.key(k).value(v);
        for (auto& [k, v] : f.strings) w.key(k).value(v);
    }
    w.key("globals").beginObject();
    w.key("WhichScene").value(WhichScene);
    w.key("whichLevelSelected").value(whichLevelSelected);
    w.key("isExitShow").value(isExitShow);
    w.key("isHideIconAd").value(isHideIconAd);
    w.key("CatDressupDone").value(CatDressupDone);
    w.key("isFirstTime").value(isFirstTime);
    w.key("LyrX").value(static_cast<double>(LyrX));
    w.key("WhichColorBookLevelSelected").value(WhichColorBookLevelSelected);
    w.key("whichColorBookPage").value(whichColorBookPage);
    w.key("whichJigSawPage").value(whichJigSawPage);
    w.endObject();

    w.key("settings").beginObject();
    for (auto& [k, v] : Settings::get().entries()) {
        w.key(k);
        if (v.kind == Settings::Value::Bool) w.value(v.text == "true");
        else if (v.kind == Settings::Value::Int) w.value(static_cast<long long>(std::stoll(v.text)));
        else w.value(v.text);
    }
    w.endObject();

    auto* recorded = dynamic_cast<headless::HeadlessPlatform*>(&anyPlatform);
    if (!recorded) {
        w.key("nodes");
        writeNodes(w, collectNodes(Director::get().getRunningScene()));
        w.endObject();
        return w.str();
    }
    headless::HeadlessPlatform& platform = *recorded;
    const auto& audio = platform.recordedAudio();
    w.key("music").beginObject();
    w.key("name").value(audio.musicName);
    w.key("playing").value(audio.musicPlaying);
    w.key("volume").value(static_cast<double>(audio.musicVolume));
    w.endObject();
    w.key("sounds").beginArray();
    for (const auto& e : audio.effects) {
        w.beginObject().key("t").value(e.t).key("name").value(e.name).key("loop").value(e.loop).endObject();
    }
    w.endArray();

    w.key("java").beginArray();
    for (const auto& c : platform.recordedJava().calls) {
        w.beginObject();
        w.key("t").value(c.t).key("class").value(c.cls).key("method").value(c.method);
        w.key("signature").value(c.signature);
        w.key("args").beginArray();
        for (int a : c.args) w.value(a);
        w.endArray();
        w.endObject();
    }
    w.endArray();

    w.key("urls").beginArray();
    for (const auto& u : platform.recordedUrls().opened) w.value(u);
    w.endArray();

    w.key("nodes");
    writeNodes(w, collectNodes(Director::get().getRunningScene()));
    w.endObject();
    return w.str();
}
