#include "devtools/Dump.h"

#include <map>

#include "base/Game.h"
#include "common/Hint.h"
#include "core/director.h"
#include "core/files.h"
#include "core/inspect.h"
#include "core/json.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/recording.h"
#include "core/settings.h"
#include "core/sprite.h"

using namespace moor;

namespace {

// Holds a layer's reported fields until they are written. The maps sort the keys, so the output
// order doesn't depend on the order of the calls, and a key reported twice keeps its last value.
class Fields : public Inspector {
public:
    void field(const std::string& k, long long v) override { ints[k] = v; }
    void field(const std::string& k, const std::string& v) override { strings[k] = v; }
    std::map<std::string, long long> ints;
    std::map<std::string, std::string> strings;
};

// The screen is the scene's front child. Null covers both no running scene and a scene without
// children, so callers have to test for it.
const Node* screenLayer() {
    const Scene* s = Director::get().getRunningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return s->getChildren().front();
}

void writePoint(JsonWriter& w, const char* key, Vec2 p) {
    w.key(key).beginArray().value(static_cast<double>(p.x)).value(static_cast<double>(p.y)).endArray();
}

void writeBox(JsonWriter& w, const char* key, const Rect& b) {
    w.key(key).beginArray().value(b.minX()).value(b.minY()).value(b.maxX()).value(b.maxY()).endArray();
}

// What a mark asks, as the screen says: the kind, the thing it points at, where the finger does it.
void writeAim(JsonWriter& w, const Hint::Aim& a) {
    static const char* const kDoes[] = {"nothing", "bring", "rub", "tap", "join"};
    if (a.does == Hint::Aim::Does::Nothing) return;
    w.key("does").value(kDoes[static_cast<int>(a.does)]);
    if (a.node) {
        w.key("node").beginObject().key("picture").value(a.node->pictureName());
        writeBox(w, "box", a.node->worldBoundingBox());
        w.endObject();
    }
    if (a.area.hasArea()) writeBox(w, "area", a.area);
}

// What the hint layer shows, as it says itself.
void writeHints(JsonWriter& w) {
    w.key("hint").beginArray();
    const Hint* hint = nullptr;
    if (const Node* l = screenLayer())
        for (const Node* c : l->getChildren())
            if ((hint = dynamic_cast<const Hint*>(c))) break;
    if (hint) {
        static const char* const kKinds[] = {"tap", "drag", "arrow"};
        for (const Hint::Shown& s : hint->shown()) {
            w.beginObject().key("kind").value(kKinds[static_cast<int>(s.kind)]);
            if (s.kind == Hint::Shown::Kind::Arrow) w.key("arrow").value(s.arrow);
            writePoint(w, s.kind == Hint::Shown::Kind::Drag ? "from" : "at", s.at);
            if (s.kind == Hint::Shown::Kind::Drag) writePoint(w, "to", s.to);
            w.key("holding").value(s.holding);
            writeAim(w, s.aim);
            w.endObject();
        }
    }
    w.endArray();
}

}  // namespace

std::string runningScreenName() {
    const Node* l = screenLayer();
    return l ? l->getName() : std::string();
}

std::string dumpLine(Platform& platform) {
    JsonWriter w;
    w.beginObject();
    w.key("time").value(platform.frameLoop().clock());
    w.key("screen").value(runningScreenName());
    if (const Node* l = screenLayer()) {
        Fields f;
        l->inspect(f);
        for (auto& [k, v] : f.ints) w.key(k).value(v);
        for (auto& [k, v] : f.strings) w.key(k).value(v);
    }
    writeHints(w);
    w.key("globals").beginObject();
    w.key("WhichScene").value(Game::state().WhichScene);
    w.key("whichLevelSelected").value(Game::state().whichLevelSelected);
    w.key("isExitShow").value(Game::state().isExitShow);
    w.key("isHideIconAd").value(Game::state().isHideIconAd);
    w.key("CatDressupDone").value(Game::state().CatDressupDone);
    w.key("isFirstTime").value(Game::state().isFirstTime);
    w.key("LyrX").value(Game::state().LyrX);
    w.key("WhichColorBookLevelSelected").value(Game::state().WhichColorBookLevelSelected);
    w.key("whichColorBookPage").value(Game::state().whichColorBookPage);
    w.key("whichJigSawPage").value(Game::state().whichJigSawPage);
    w.endObject();

    w.key("settings").beginObject();
    for (auto& [k, v] : Settings::get().entries()) {
        w.key(k);
        if (v.kind == Settings::Value::Bool) w.value(v.text == "true");
        else if (v.kind == Settings::Value::Int) w.value(static_cast<long long>(std::stoll(v.text)));
        else w.value(v.text);
    }
    w.endObject();

    const Recordings recorded = platform.recordings();
    if (const RecordingAudio* audio = recorded.audio) {
        w.key("music").beginObject();
        w.key("name").value(audio->musicName);
        w.key("playing").value(audio->musicPlaying);
        w.key("volume").value(audio->musicVolume);
        w.endObject();
        w.key("sounds").beginArray();
        for (const auto& e : audio->effects) {
            w.beginObject().key("t").value(e.t).key("name").value(e.name).key("loop").value(e.loop);
            if (e.stopped) w.key("stopped").value(e.stoppedAt);
            w.endObject();
        }
        w.endArray();
    }
    if (const RecordingJava* java = recorded.java) {
        w.key("java").beginArray();
        for (const auto& c : java->calls) {
            w.beginObject();
            w.key("t").value(c.t).key("class").value(c.cls).key("method").value(c.method);
            w.key("signature").value(c.signature);
            w.key("args").beginArray();
            for (int a : c.args) w.value(a);
            w.endArray();
            w.endObject();
        }
        w.endArray();
    }
    if (const RecordingUrl* urls = recorded.urls) {
        w.key("urls").beginArray();
        for (const auto& u : urls->opened) w.value(u);
        w.endArray();
    }

    w.key("nodes");
    writeNodes(w, collectNodes(Director::get().getRunningScene()));
    w.endObject();
    return w.str();
}

DumpFile::~DumpFile() = default;

bool DumpFile::open(const std::string& path, std::string& error) {
    path_ = path;
    // Through the file service: a pipe nothing reads is refused at once instead of waited on.
    std::string why;
    out_ = moor::openOutput(path, why);
    if (!out_) error = "cannot write dump file " + path + ": " + why;
    return out_ != nullptr;
}

void DumpFile::write() {
    if (!out_) return;
    std::string line = dumpLine(platform_);
    line += '\n';
    if (!out_->write(line.data(), line.size())) ok_ = false;
}

bool DumpFile::runEnded() {
    if (!out_) return true;
    write();
    if (!out_->close()) ok_ = false;
    const std::string why = out_->why;
    out_.reset();
    if (!ok_) logLine("could not write the dump file " + path_ + (why.empty() ? "" : ": " + why));
    return ok_;
}
