#include "devtools/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Game.h"
#include "base/Activity.h"
#include "common/Hint.h"
#include "core/director.h"
#include "core/inspect.h"
#include "core/sprite.h"

using namespace moor;

namespace {

constexpr float kScreenW = 1024, kScreenH = 768;
constexpr float kParked = 5000;   // hints not in use wait far beyond this
constexpr float kStep = 14;       // finger travel per frame while rubbing or searching
constexpr float kCarryStep = 20;  // while carrying a thing somewhere
constexpr float kReach = 200;     // how far around a target a tool's working end is searched
constexpr float kRingGap = 22;    // distance between the turns of that search
constexpr int kSettle = 6;        // frames a hint must stay as it is before it is followed
constexpr int kKeepRubbing = 20;  // frames without any change before rubbing moves on
constexpr int kNoisy = 60;
constexpr int kScribbles = 12;    // drawings on one screen, at most        // frames a sprite changed by itself before its changes are ignored

const Rect kScreen{0, 0, kScreenW, kScreenH};

const char* const kBoards[] = {"LS_GARDEN_Board.png", "LS_SP_Board.png", "LS_CAT_Board.png", "LS_CAR_Board.png"};
const char* const kMapButtons[] = {"UI_Next.png", "UI_Pre.png"};
const char* const kCatDirt = "LS_CAT_Cat-dirt.png";
const char* const kPlay = "MS_Play.png";
const char* const kYes = "EXIT_YES.png";
const char* const kMenuButton = "UI_Menu.png";
const char* const kShower = "starpartical_FullSCreen.plist";

// The class name of the screen an activity code opens ("" when none).
std::string screenOf(int code) {
    const Activity* a = findActivity(code);
    return a ? a->screen : "";
}

// The class name of a scene's screen (its first child layer).
std::string screenName(const Scene* s) {
    if (!s || s->getChildren().empty()) return {};
    return s->getChildren().front()->getName();
}

const Vec2 kJitter[4] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}};

float area(const Rect& r) { return r.size.width * r.size.height; }
Vec2 centreOf(const Rect& r) { return {r.midX(), r.midY()}; }
// Where a finger takes a thing only partly on screen: the middle of what shows.
Vec2 shownCentre(const Rect& r) {
    const float x0 = std::max(r.minX(), 0.f), x1 = std::min(r.maxX(), kScreenW);
    const float y0 = std::max(r.minY(), 0.f), y1 = std::min(r.maxY(), kScreenH);
    if (x0 >= x1 || y0 >= y1) return centreOf(r);
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}
bool inside(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}
Vec2 onScreen(Vec2 p) { return {std::clamp(p.x, 1.f, kScreenW - 1), std::clamp(p.y, 1.f, kScreenH - 1)}; }
Vec2 toward(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float l = d.length();
    return l <= maxStep ? to : from + d * (maxStep / l);
}

// One sprite as seen this frame.
struct Seen {
    const Node* node = nullptr;
    std::string_view picture;  // valid for the frame it was seen in
    Vec2 pos;  // its anchor on screen
    Rect box;
    int opacity = 0;
    float scale = 1;
    int actions = 0;
    bool overlay = false;   // in the hint, panel or particle layer
    bool onScreen = false;
    bool covered = false;   // under a full-screen picture drawn later
    bool big = false;       // a background
    // What a child would take, wipe or tap.
    bool thing() const { return !overlay && onScreen && !covered && !big && opacity > 0; }
};

// What the screen shows this frame.
struct Sight {
    const Scene* scene = nullptr;
    std::vector<Seen> sprites;  // shown and with an area, in draw order
    std::vector<std::string_view> pictures;  // of every shown sprite, also those shrunk to nothing
    bool hasHint = false;
    std::vector<Hint::Shown> hints;  // what the hint layer says it shows
    bool celebrating = false;        // the full-screen shower of stars: the activity is done

    const Seen* of(const Node* n) const {
        for (const Seen& s : sprites)
            if (s.node == n) return &s;
        return nullptr;
    }
    const Seen* picture(std::string_view name) const {
        for (const Seen& s : sprites)
            if (s.picture == name) return &s;
        return nullptr;
    }
    bool shows(std::string_view name) const { return std::find(pictures.begin(), pictures.end(), name) != pictures.end(); }
};

// Looks at the running scene into `v`, reusing its storage from frame to
// frame: one walk down the scene with the transforms passed along, no copies
// of names (the pictures seen point into the nodes, valid for the frame).
struct Looker {
    Sight& v;
    void node(const Node* n, const Affine& parentWorld, bool parentVisible, int depth, bool overlay) {
        const bool vis = parentVisible && n->isVisible();
        if (!vis) return;  // nothing under a hidden node shows
        n->sortChildren();
        const Affine world = parentWorld * n->nodeToParentTransform();
        if (depth <= 2 && !overlay) {
            const std::string& name = n->getName();
            const size_t len = name.size();  // most names are none of these: told by their length
            if ((len == 4 && name == "Hint") || (len == 13 && name == "setting_penal") || (len == 8 && name == "Particle"))
                overlay = true;
            if (!v.hasHint && len == 4 && name == "Hint")
                if (const auto* hint = dynamic_cast<const Hint*>(n)) {
                    v.hasHint = true;
                    hint->shown(v.hints);
                }
        }
        const auto& kids = n->getChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) node(kids[i], world, vis, depth + 1, overlay);
        self(n, world, overlay);
        for (; i < kids.size(); ++i) node(kids[i], world, vis, depth + 1, overlay);
    }
    void self(const Node* n, const Affine& world, bool overlay) {
        const char* type = n->typeName();
        if (type[0] != 's' || std::strcmp(type, "sprite") != 0) {
            if (type[0] == 'p' && std::strcmp(type, "particle") == 0 && n->pictureName() == kShower) v.celebrating = true;
            return;
        }
        const std::string& picture = n->pictureName();
        v.pictures.push_back(picture);
        const Size size = n->getContentSize();
        const Vec2 pos = world.apply({n->getAnchorPoint().x * size.width, n->getAnchorPoint().y * size.height});
        // Parked far away (hints wait there): nothing to see.
        if (pos.x > kParked || pos.y > kParked) return;
        const Rect box = world.applyRect({0, 0, size.width, size.height});
        if (!box.hasArea()) return;  // shrunk to nothing
        Seen& s = v.sprites.emplace_back();
        s.node = n;
        s.picture = picture;
        s.pos = pos;
        s.box = box;
        s.opacity = n->getOpacity();
        s.scale = n->getScaleX();
        s.actions = static_cast<int>(n->getNumberOfRunningActions());
        s.overlay = overlay;
        s.onScreen = box.intersectsRect(kScreen);
        s.big = area(box) > 0.3f * kScreenW * kScreenH;
    }
};

void look(Sight& v) {
    v.scene = Director::get().getRunningScene();
    v.sprites.clear();
    v.pictures.clear();
    v.hints.clear();
    v.hasHint = v.celebrating = false;
    if (!v.scene) return;
    Looker{v}.node(v.scene, Affine::identity(), true, 0, false);
    // A full-screen picture hides whatever was drawn before it.
    for (size_t j = 0; j < v.sprites.size(); ++j) {
        const Seen& cover = v.sprites[j];
        if (cover.overlay || cover.opacity < 255 || area(cover.box) < 0.5f * kScreenW * kScreenH) continue;
        for (size_t i = 0; i < j; ++i)
            if (!v.sprites[i].overlay && inside(cover.box, v.sprites[i].box)) v.sprites[i].covered = true;
    }
}

// The hand, as the hint layer says: pressing in place (tap there) or gliding
// from a start to an end (drag along).
struct HandSeen {
    bool shown = false;
    bool press = false;
    Vec2 pos;
    bool glideKnown = false;
    Vec2 from, to;

    void update(const Sight& v) {
        *this = HandSeen{};
        for (const Hint::Shown& h : v.hints) {
            if (h.kind == Hint::Shown::Kind::Tap) {
                shown = press = true;
                pos = h.at;
            } else if (h.kind == Hint::Shown::Kind::Drag) {
                shown = glideKnown = true;
                pos = from = h.at;
                to = h.to;
            }
        }
    }
    bool pulsing() const { return press; }
};

// An arrow marks the point under its tip.
struct ArrowSeen {
    bool shown = false;
    Vec2 point;
};

// Whether anything changes on screen: opacity, visibility, pictures.
struct ChangeTrack {
    struct Look {
        int opacity;
        size_t picture;  // a hash of its name: told apart, not kept
        bool animated;
    };
    // This frame's and the last one's, sorted by node: kept, so no frame allocates afresh.
    std::vector<std::pair<const Node*, Look>> last, now;
    std::unordered_map<const Node*, int> bySelf;  // frames it changed with no finger down
    int count = 0;                                // changes this frame that a finger may have made
    std::vector<const Node*> made;                // those changes' sprites
    int any = 0;                                  // changes this frame, the finger's or not
    // Which way each one's opacity last went, and how often that turned round:
    // one that fades up and down (a place glowing for a held thing) pulses.
    std::unordered_map<const Node*, int> trend, turns;
    bool pulsing(const Node* n) const {
        auto it = turns.find(n);
        return it != turns.end() && it->second >= 2;
    }

    void update(const Sight& v, bool fingerDown, const Node* held) {
        now.clear();
        for (const Seen& s : v.sprites)
            if (!s.overlay && s.onScreen)
                now.push_back({s.node, Look{s.opacity, std::hash<std::string_view>{}(s.picture), s.actions > 0}});
        std::sort(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        count = any = 0;
        made.clear();
        auto changed = [&](const Node* n) {
            auto it = bySelf.find(n);
            if (it != bySelf.end() && it->second >= kNoisy) return;
            ++any;
            if (!fingerDown) {
                ++bySelf[n];
                return;
            }
            if (n != held) ++count, made.push_back(n);
        };
        // Both lists in node order: walk them side by side.
        size_t j = 0;
        for (const auto& [n, l] : now) {
            while (j < last.size() && last[j].first < n) {
                // Something that shrinks or slides away by itself is not rubbed away.
                if (!last[j].second.animated) changed(last[j].first);
                ++j;
            }
            const Look* before = j < last.size() && last[j].first == n ? &last[j++].second : nullptr;
            if (before && before->opacity != l.opacity) {
                const int way = l.opacity > before->opacity ? 1 : -1;
                int& t = trend[n];
                if (t != 0 && t != way) ++turns[n];
                t = way;
            }
            // A pulse is a sign, not something the finger rubbed.
            if (pulsing(n)) continue;
            if (!before || before->opacity != l.opacity || before->picture != l.picture) changed(n);
        }
        for (; j < last.size(); ++j)
            if (!last[j].second.animated) changed(last[j].first);
        last.swap(now);
    }
};

}  // namespace

struct Autoplay::Impl {
    explicit Impl(Config c) : config(c) {}

    Config config;
    std::string doing = "starting";

    // The finger.
    bool down = false;
    Vec2 at;
    bool sent = false;
    std::optional<Vec2> pendingUp;

    // What is seen, and what has been learned about the running scene.
    Sight view;
    const Scene* scene = nullptr;
    long frame = 0;
    HandSeen hand;
    std::array<ArrowSeen, Hint::kArrows> arrows;
    ChangeTrack changes;
    std::string hintKey;
    int hintStable = 0;
    int noHint = 0;
    int cooldown = 0;

    // Menus.
    long playSince = -1;
    Vec2 lastYes;
    int yesStill = 0;
    Vec2 lastPlace;
    int placeStill = 0;
    bool dragFailed = false;
    long dragFailedAt = 0;
    float placeBeforeDrag = 0;
    int tappedPlace = 0;
    std::set<int> opened;
    int doneFrames = 0;
    float menuScale = -1;
    int menuPulse = 0;
    long finishedAt = -1;
    bool leaving = false;  // finished an activity: on the way back to the map
    std::set<std::string> screensSeen;  // since the map: coming back to one means that part is over
    bool noted = false;                 // this scene is in screensSeen
    bool choseOnSelect = false;         // a select screen's button was tapped since the last screen
    bool scribbleAfter = false;         // the last tap on a screen without hints: try drawing on it too
    int scribbles = 0;
    struct Scribble {
        std::vector<Vec2> path;
        size_t k = 0;
    };
    std::optional<Scribble> scribble;
    // Select screens: the place it came for, the activity whose button it
    // tapped there last, and those it played to their end.
    int cameFor = config.place;
    int openedSub = 0;
    std::set<int> played;

    struct Drag {
        Vec2 from;
        float dx = 0;
        int k = 0, n = 1;
    };
    std::optional<Drag> drag;

    // A finger put down to see what it does: a tap, or a thing that follows it.
    struct Press {
        Vec2 p;
        int k = 0;
        std::optional<Vec2> context;  // where a glide or a remembered use says to go
        bool byFinger = false;        // the context is for the finger, not the thing's centre
        std::string key;              // the hints when the finger went down
        bool changed = false;
        std::unordered_map<const Node*, Vec2> start, before;
    };
    std::optional<Press> press;

    // After a tap: did anything come of it?
    struct Watch {
        Vec2 p;
        std::string key;  // the hints when the finger went down
        int frames = 0;
    };
    std::optional<Watch> watch;
    struct Failure {
        Vec2 p;
        int count;
        long at;
    };
    std::vector<Failure> failures;  // points where pressing did nothing, forgotten after a while

    // Something follows the finger.
    struct Work {
        const Node* held = nullptr;
        Vec2 pressedAt, homeAt, heldOff, centreOff;
        std::optional<Vec2> context;
        bool contextByFinger = false;
        std::optional<Vec2> target;
        int targetArrow = -1;
        bool byFinger = false;
        Vec2 base, centre;
        std::vector<Vec2> failed;
        bool approaching = true;
        float angle = 0, radius = 0;
        std::optional<Vec2> stick;
        long lastChange = -1000;
        int jitter = 0, lost = 0, pause = 0;
        long frames = 0;
        int changesSeen = 0;
        bool sweeping = false;
        std::set<const Node*> visited;
        const Node* sweepAt = nullptr;
        int dwell = 0;
        // Its middle passed over everything: its ends are tried on the nearest things.
        bool endsTried = false;
        int endsLeft = 0;       // things still to try them on
        int end = 0;            // which of the eight around its box
        Vec2 endOff;            // that end, from its middle
        std::set<std::string, std::less<>> changedPictures;  // of what it changed: like things are tried first
    };
    std::optional<Work> work;

    // Things held before in this scene, and what was learned using them.
    struct ToolMemory {
        std::optional<Vec2> target;
        bool byFinger = false;
        std::optional<Vec2> learned;  // finger offset that made things change
        Vec2 homeAt;                  // where it was taken from
        bool useless = false;
        std::vector<Vec2> spotsTried; // places in the frame it was put down and did not stay
        std::set<const Node*> endsOn; // things its ends were tried on, to no effect
    };
    std::unordered_map<const Node*, ToolMemory> tools;
    const Node* lastTool = nullptr;
    // Things tapped to see what they do; one that shows another picture since is new to try.
    std::set<std::pair<const Node*, std::string>> tried;
    std::set<const Node*> glideCopied;  // things moved the way a glide shows, this screen
    bool everHinted = false;  // this screen has shown a hint
    bool exploring = false;   // it taps untried things here, at a child's pace once nothing was ever hinted
    std::unordered_map<const Node*, int> felt;  // points along its edges pressed so far
    std::optional<Vec2> answeredAt;             // where a press last led to a line the room took

    // The finger holds something that does not follow it (a line being drawn):
    // it goes where the hint for a held thing points.
    struct Trace {
        Vec2 pressedAt, target;
        float angle = 0, radius = 0;
        long frames = 0;
    };
    std::optional<Trace> trace;

    // A thing put down in a part of a frame (a puzzle, say): does it stay there?
    struct Trial {
        const Node* node;
        Vec2 homeAt, spot;
        int frames = 0;
    };
    std::optional<Trial> trial;
    const Node* retake = nullptr;   // put down where it did not stay: take it up again
    std::vector<Vec2> occupied;     // parts of the frame where a thing stayed

    // ---- the finger

    bool send(TouchPhase phase, Vec2 p) {
        if (sent) return false;  // one event a frame, like a real finger
        sent = true;
        p = onScreen(p);
        if (phase == TouchPhase::Began) down = true;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) down = false;
        at = p;
        Director::get().touch(phase, p);
        return true;
    }
    void act(TouchPhase phase, Vec2 p) { send(phase, p); }
    void tap(Vec2 p) {
        if (send(TouchPhase::Began, p)) pendingUp = at;
    }

    // ---- each frame

    // TIDYMOOR_AUTOPLAY_TRACE set: each change of what it does goes to stderr, with the scene's frame.
    const bool tracing = std::getenv("TIDYMOOR_AUTOPLAY_TRACE") != nullptr;
    std::string traced;
    void beforeFrame() {
        if (tracing && doing != traced) {
            std::fprintf(stderr, "autoplay %ld: %s\n", frame, doing.c_str());
            traced = doing;
        }
        sent = false;
        look(view);
        if (view.scene != scene) newScene();
        ++frame;
        hand.update(view);
        arrows = {};
        for (const Hint::Shown& h : view.hints)
            if (h.kind == Hint::Shown::Kind::Arrow && h.arrow >= 0 && h.arrow < Hint::kArrows)
                arrows[static_cast<size_t>(h.arrow)] = ArrowSeen{true, h.at};
        changes.update(view, down, work ? work->held : nullptr);
        followHints();

        if (pendingUp) {
            send(TouchPhase::Ended, *pendingUp);
            pendingUp.reset();
            return;
        }
        if (!view.scene || Director::get().inTransition()) {
            // The fade swallows input; a finger still down is simply lifted.
            if (down) send(TouchPhase::Ended, at);
            press.reset();
            work.reset();
            drag.reset();
            return;
        }
        if (!noted) noteScreen();
        if (view.shows(kYes)) return popUp();
        if (view.shows(kPlay)) return mainScreen();
        if (strayed()) {
            // A detour, not a screen of its own way: coming back from it ends nothing.
            screensSeen.clear();
            return leaveThroughMenu("not the activity it came for: leaving through the menu");
        }
        if (placeOf(5) || placeOf(1) || placeOf(10)) return levelSelect();
        if (chooseOnSelectScreen()) return;
        if (view.hasHint) return room();
        doing = "waiting";
    }

    // Back on a screen it was on since the map (a picture's page select after
    // its done button): what was opened from there is over. A screen counts once
    // it is up, not while it fades out (the one random input was leaving when
    // the demo took over).
    void noteScreen() {
        noted = true;
        const std::string name = screenName(view.scene);
        if (name == "LoadingScreen") return;
        // The screen it just chose on a select screen is not one it comes back to,
        // even if it was there before (random input had it up as the demo took over).
        const bool asked = choseOnSelect && name == screenOf(openedSub);
        choseOnSelect = false;
        if (!name.empty() && !screensSeen.insert(name).second && !asked) {
            if (!leaving) finishedHere();
            leaving = true;
        }
    }

    void newScene() {
        if (down) send(TouchPhase::Ended, at);
        noted = false;
        scribbleAfter = false;
        scribbles = 0;
        scribble.reset();
        if (tappedPlace && !placeOf(tappedPlace)) opened.insert(tappedPlace);
        tappedPlace = 0;
        scene = view.scene;
        frame = 0;
        hand = HandSeen{};
        arrows = {};
        changes = ChangeTrack{};
        hintKey.clear();
        hintStable = noHint = cooldown = 0;
        playSince = -1;
        yesStill = placeStill = 0;
        dragFailed = false;
        menuScale = -1;
        menuPulse = 0;
        finishedAt = -1;
        doneFrames = 0;
        drag.reset();
        press.reset();
        watch.reset();
        work.reset();
        trace.reset();
        failures.clear();
        tools.clear();
        lastTool = nullptr;
        tried.clear();
        glideCopied.clear();
        everHinted = exploring = false;
        trial.reset();
        retake = nullptr;
        occupied.clear();
        felt.clear();
        answeredAt.reset();
    }

    // The hint situation, coarsely: which arrows, and what the hand does where.
    void followHints() {
        std::string key;
        for (size_t i = 0; i < arrows.size(); ++i)
            if (arrows[i].shown) key += "a" + std::to_string(i);
        if (hand.shown) {
            char buf[64];
            if (hand.glideKnown) std::snprintf(buf, sizeof buf, "g%.0f,%.0f", hand.from.x, hand.from.y);
            else if (hand.pulsing()) std::snprintf(buf, sizeof buf, "p%.0f,%.0f", hand.pos.x, hand.pos.y);
            else std::snprintf(buf, sizeof buf, "h");
            key += buf;
        }
        if (key == hintKey) {
            ++hintStable;
        } else {
            hintKey = key;
            hintStable = 0;
        }
        failures.erase(std::remove_if(failures.begin(), failures.end(),
                                      [&](const Failure& f) { return frame - f.at > 15 * 60; }),
                       failures.end());
        noHint = key.empty() ? noHint + 1 : 0;
        if (!key.empty()) everHinted = true;
        // Edges are felt only while nothing at all is hinted.
        if (std::any_of(view.hints.begin(), view.hints.end(), [](const Hint::Shown& h) { return !h.holding; })) {
            felt.clear();
            answeredAt.reset();
        }
        if (press && changes.any > 0) press->changed = true;
        if (watch) {
            if (changes.any > 0 || watch->key != hintKey) watch.reset();
            else if (++watch->frames > 45) {
                failed(watch->p);
                watch.reset();
            }
        }
    }

    void failed(Vec2 p) {
        for (Failure& f : failures)
            if (f.p.distance(p) < 8) {
                ++f.count;
                f.at = frame;
                return;
            }
        failures.push_back({p, 1, frame});
    }
    bool givenUp(Vec2 p) const {
        return std::any_of(failures.begin(), failures.end(),
                           [&](const Failure& f) { return f.p.distance(p) < 8 && f.count >= 3; });
    }

    // ---- menus

    void popUp() {
        doing = "answering the pop-up";
        if (down) return act(TouchPhase::Ended, at);
        const Seen* yes = view.picture(kYes);
        if (!yes) return;
        yesStill = yes->pos.distance(lastYes) < 0.01f ? yesStill + 1 : 0;
        lastYes = yes->pos;
        if (cooldown > 0) {
            --cooldown;
            return;
        }
        // Its buttons answer once they have come in.
        if (yesStill < 10 || !inside(kScreen, yes->box)) return;
        tap(centreOf(yes->box));
        cooldown = 120;
    }

    void mainScreen() {
        doing = "waiting for the play button";
        if (down) return act(TouchPhase::Ended, at);
        const Seen* play = view.picture(kPlay);
        if (!play || play->scale <= 0.01f) {
            playSince = -1;
            return;
        }
        if (playSince < 0) playSince = frame;
        if (cooldown > 0) {
            --cooldown;
            return;
        }
        if (frame - playSince < 66) return;  // still popping in
        doing = "tapping play";
        tap(centreOf(play->box));
        cooldown = 180;
    }

    // The map's places, as a child sees them: their pictures.
    static bool onMap(const Activity& a) { return a.mapDirty != nullptr; }
    // An activity opened from a select screen is reached through the select screen's place.
    // What was being played is over: a run opened straight on it counts it as opened too.
    void finishedHere() {
        const int code = openedSub ? openedSub : cameFor ? cameFor : config.place;
        if (!code) return;
        played.insert(code);
        opened.insert(mapCode(code));
    }
    static int mapCode(int code) {
        const Activity* a = findActivity(code);
        return a && !onMap(*a) && a->selectButton ? a->select : code;
    }
    // What a place's select screen offers, in table order (a code opened from one: itself).
    static std::vector<int> offered(int code) {
        std::vector<int> v;
        for (const Activity& a : activities())
            if (a.selectButton && a.built() && (a.code == code || a.select == code)) v.push_back(a.code);
        return v;
    }
    const Seen* placeOf(int code) const {
        code = mapCode(code);
        const Activity* a = findActivity(code);
        if (!a || !onMap(*a)) return nullptr;
        if (const Seen* s = view.picture(a->mapDirty)) return s;
        return view.picture(a->mapClean);
    }
    bool dirty(int code) const {
        code = mapCode(code);
        const Activity* a = findActivity(code);
        if (!a || !onMap(*a)) return false;
        if (code == 9) {
            const Seen* dirt = view.picture(kCatDirt);
            return dirt && dirt->opacity > 0;
        }
        return std::string(a->mapDirty) != a->mapClean && view.picture(a->mapDirty);
    }
    int wantedPlace() const {
        if (config.place > 0) return config.place;
        // A demo must not wait for ever on a place this build does not have yet.
        for (const Activity& a : activities())
            if (onMap(a) && !opened.count(a.code) && a.built() && dirty(a.code)) return a.code;
        return 0;
    }
    bool placeDone(int code) const {
        // What a select screen offers is done once played here; the place, once all of it is.
        const std::vector<int> subs = offered(code);
        const bool allPlayed = !subs.empty() && std::all_of(subs.begin(), subs.end(), [&](int c) { return played.count(c); });
        if (allPlayed) return true;
        if (!subs.empty() && (subs.front() == code || !played.empty())) return false;
        const Activity* a = findActivity(code);
        if (!a || !onMap(*a)) return true;
        if (std::string(a->mapDirty) != a->mapClean || code == 9) return !dirty(code);
        return opened.count(code) > 0;
    }

    void levelSelect() {
        leaving = false;
        screensSeen.clear();
        if (drag) return dragMap();
        if (down) return act(TouchPhase::Ended, at);
        const int code = wantedPlace();
        const bool done = code == 0 || placeDone(code);
        const Seen* place = code ? placeOf(code) : nullptr;
        if (place) {
            placeStill = place->pos.distance(lastPlace) < 0.01f ? placeStill + 1 : 0;
            lastPlace = place->pos;
        }
        if (cooldown > 0) {
            --cooldown;
            return;
        }
        if (!place) {
            doing = done ? "done" : "looking for the place on the map";
            if (done && config.endWhenDone && ++doneFrames == 60) Director::get().end();
            return;
        }
        if (placeStill < 10) {
            doing = "waiting for the map to stop";
            return;
        }
        if (!done && dragFailed && frame - dragFailedAt > 120) dragFailed = false;
        const float x = place->box.midX();
        if ((x < 200 || x > 824) && !dragFailed) {
            // Also once done: the demo ends with the place cleaned in view.
            doing = "scrolling the map";
            const float dx = std::clamp(512 - x, -600.f, 600.f);
            drag = Drag{{512 - dx / 2, 384}, dx, 0, std::max(2, static_cast<int>(std::ceil(std::fabs(dx) / 15)))};
            placeBeforeDrag = x;
            return dragMap();
        }
        if (done) {
            doing = "done: the map shows the place clean";
            if (config.endWhenDone && ++doneFrames == 60) Director::get().end();
            return;
        }
        if (!place->box.intersectsRect(kScreen)) return;
        doing = "tapping the place";
        tap(placeTapPoint(*place));
        tappedPlace = code;
        cameFor = code;
        cooldown = 180;
    }

    // A select screen: tap the button of the next thing offered there that is not played yet.
    bool chooseOnSelectScreen() {
        const Seen* button = nullptr;
        int next = 0;
        for (int c : offered(cameFor)) {
            if (played.count(c)) continue;
            if ((button = view.picture(findActivity(c)->selectButton))) next = c;
            break;
        }
        if (!button || !button->thing()) return false;
        doing = "choosing on the select screen";
        if (down) {
            act(TouchPhase::Ended, at);
            return true;
        }
        if (cooldown > 0) {
            --cooldown;
            return true;
        }
        if (frame < 30 || button->actions > 0) return true;  // let it come in and settle
        tap(centreOf(button->box));
        openedSub = next;
        choseOnSelect = true;
        leaving = false;
        cooldown = 180;
        return true;
    }

    void dragMap() {
        Drag& d = *drag;
        if (d.k == 0) {
            send(TouchPhase::Began, d.from);
        } else if (d.k <= d.n) {
            send(TouchPhase::Moved, d.from + Vec2{d.dx * static_cast<float>(d.k) / static_cast<float>(d.n), 0});
        } else {
            send(TouchPhase::Ended, d.from + Vec2{d.dx, 0});
            drag.reset();
            cooldown = 10;
            placeStill = 0;
            return;
        }
        ++d.k;
        if (d.k == d.n + 1) {
            // Judge the drag by whether the map followed it.
            const Seen* place = placeOf(wantedPlace());
            if (place && std::fabs(place->box.midX() - placeBeforeDrag) < 5) {
                dragFailed = true;
                dragFailedAt = frame;
            }
        }
    }

    // A point of the place that no other place or button claims.
    Vec2 placeTapPoint(const Seen& place) const {
        std::vector<Rect> others;
        for (const Seen& s : view.sprites) {
            if (s.node == place.node) continue;
            bool claims = false;
            for (const Activity& a : activities())
                claims = claims || (onMap(a) && (s.picture == a.mapDirty || s.picture == a.mapClean));
            for (const char* b : kBoards) claims = claims || s.picture == b;
            for (const char* b : kMapButtons) claims = claims || s.picture == b;
            if (claims) others.push_back(s.box);
        }
        const Vec2 c = centreOf(place.box);
        std::optional<Vec2> best;
        for (int i = 1; i < 10; ++i) {
            for (int j = 1; j < 10; ++j) {
                Vec2 q{place.box.minX() + place.box.size.width * static_cast<float>(i) / 10,
                       place.box.minY() + place.box.size.height * static_cast<float>(j) / 10};
                if (!kScreen.containsPoint(q)) continue;
                bool free = std::none_of(others.begin(), others.end(), [&](const Rect& r) { return r.containsPoint(q); });
                if (free && (!best || q.distance(c) < best->distance(c))) best = q;
            }
        }
        return best ? *best : c;
    }

    // ---- rooms

    bool roomFinished() {
        const Seen* menu = nullptr;
        for (const Seen& s : view.sprites)
            if (s.overlay && s.picture == kMenuButton) menu = &s;
        if (!menu) return finishedAt >= 0;
        if (menuScale >= 0 && std::fabs(menu->scale - menuScale) > 1e-4f) ++menuPulse;
        else menuPulse = 0;
        menuScale = menu->scale;
        // Longer than the second a tapped menu button bounces for: a tap just
        // before the demo took over is no finished room.
        if (finishedAt < 0 && (menuPulse >= 70 || view.celebrating)) {
            finishedAt = frame;
            if (!leaving) finishedHere();
        }
        // Done with it: every screen on the way back is left through its menu too.
        if (finishedAt < 0 && leaving) finishedAt = frame - 120;
        if (finishedAt >= 0) leaving = true;
        return finishedAt >= 0;
    }

    // Aimed at one activity, on the screen of another (random input took it
    // there): that one is not played, whatever it offers.
    bool strayed() const {
        if (config.place <= 0) return false;
        const std::string name = screenName(view.scene);
        const Activity* here = nullptr;
        for (const Activity& a : activities())
            if (name == a.screen) here = &a;
        if (!here) return false;
        const Activity* aim = findActivity(config.place);
        if (here->code == config.place || here->code == mapCode(config.place)) return false;
        // The select screen on the way to it, and what a select screen aimed at offers.
        if (aim && aim->select && here->code == aim->select) return false;
        return !(here->select && here->select == config.place);
    }

    void leaveThroughMenu(const char* why) {
        doing = why;
        if (down) {
            press.reset();
            work.reset();
            trace.reset();
            return act(TouchPhase::Ended, at);
        }
        if (cooldown > 0) {
            --cooldown;
            return;
        }
        if (finishedAt >= 0 && frame - finishedAt < 120) return;  // let the celebration be seen
        for (const Seen& s : view.sprites)
            if (s.overlay && s.picture == kMenuButton) {
                tap(centreOf(s.box));
                cooldown = 180;
                return;
            }
    }

    void room() {
        if (roomFinished()) return leaveThroughMenu("room finished: leaving through the menu");
        if (press) return pressStep();
        if (scribble) return scribbleStep();
        if (work) return workStep();
        if (trace) return traceStep();
        if (down) return act(TouchPhase::Ended, at);
        if (trial) return judgeTrial();
        if (cooldown > 0) {
            --cooldown;
            return;
        }
        if (retake) {
            const Seen* t = view.of(retake);
            retake = nullptr;
            if (t && t->thing() && t->actions == 0)
                return startPress(shownCentre(t->box), {}, false, "taking it up again to try another place");
        }
        if (hintStable < kSettle) return;
        for (size_t i = 1; i < arrows.size(); ++i)
            if (arrows[i].shown && !givenUp(arrows[i].point))
                return startPress(arrows[i].point, {}, false, "taking the thing under arrow " + std::to_string(i));
        if (arrows[0].shown && !givenUp(arrows[0].point))
            return startPress(arrows[0].point, {}, false, "taking the thing under the arrow");
        if (hand.pulsing() && !givenUp(hand.pos)) return startPress(hand.pos, {}, false, "pressing where the hand pulses");
        if (hand.glideKnown && !givenUp(hand.from)) {
            // Once more only when the last press there is judged.
            if (watch && watch->p.distance(hand.from) < 8) return;
            return startPress(hand.from, hand.to, true, "dragging along the hand's glide");
        }
        // Nothing left where the hand starts: move each other thing the way it shows.
        if (hand.glideKnown && givenUp(hand.from) && copyGlide()) return;
        if (noHint >= 90 && lastTool) {
            const Seen* t = view.of(lastTool);
            const ToolMemory& m = tools[lastTool];
            // Only a tool left away from where it was taken: one sent home brings its hint back;
            // and not one that pressing no longer takes (a part the room kept in its place).
            if (t && t->thing() && t->actions == 0 && !m.useless && t->pos.distance(m.homeAt) > 10 &&
                !givenUp(shownCentre(t->box)))
                return startPress(shownCentre(t->box), m.target, m.byFinger, "taking the tool again from where it was left");
        }
        // A line drawn where a hint said, then no hint: the others are like it.
        if (answeredAt && noHint >= 30 && feelEdges()) return;
        if (scribbleAfter && !everHinted) {
            scribbleAfter = false;
            if (const Seen* frame = frameInSight(); frame && scribbles < kScribbles) return startScribble(frame->box);
        }
        if (noHint >= 360 || (noHint >= 30 && !felt.empty()) || (exploring && !everHinted && noHint >= 120))
            return tapUntried();
        doing = "waiting for a hint";
    }

    // The hand glides from a place where nothing is left to take (it shows the
    // first of several alike): take the things in sight one by one, nearest to
    // its start first, and move each as far and the same way.
    bool copyGlide() {
        const Vec2 by = hand.to - hand.from;
        const Seen* next = nullptr;
        for (const Seen& s : view.sprites) {
            if (!s.thing() || s.actions > 0 || glideCopied.count(s.node)) continue;
            if (!next || s.pos.distance(hand.from) < next->pos.distance(hand.from)) next = &s;
        }
        if (!next) {
            if (glideCopied.empty()) return false;
            glideCopied.clear();  // round again: a thing may have been busy
            return false;
        }
        glideCopied.insert(next->node);
        const Vec2 from = shownCentre(next->box);
        startPress(from, from + by, false, "moving another thing the way the hand shows");
        return true;
    }

    void tapUntried() {
        // Where nothing was ever hinted, a child tries things as a page is read:
        // from the top, left to right; elsewhere what lies on top first.
        const Seen* next = nullptr;
        for (auto it = view.sprites.rbegin(); it != view.sprites.rend(); ++it) {
            if (!it->thing() || tried.count({it->node, std::string(it->picture)})) continue;
            if (!next) next = &*it;
            if (everHinted) break;
            const float dy = it->box.midY() - next->box.midY();
            if (dy > 20 || (std::fabs(dy) <= 20 && it->box.midX() < next->box.midX())) next = &*it;
        }
        if (next) {
            tried.insert({next->node, std::string(next->picture)});
            exploring = true;
            return startPress(shownCentre(next->box), {}, false, "tapping something not tried yet");
        }
        if (feelEdges()) return;
        felt.clear();
        tried.clear();
        doing = "nothing left to try";
    }

    // Every thing pressed in its middle: feel along their edges, where a small
    // part of them (a wire's bare end) may answer; nearest first to where
    // something answered before.
    bool feelEdges() {
        auto away = [](const Rect& b, Vec2 p) {
            return Vec2{std::max({b.minX() - p.x, 0.f, p.x - b.maxX()}), std::max({b.minY() - p.y, 0.f, p.y - b.maxY()})}.length();
        };
        for (;;) {
            const Seen* best = nullptr;
            float bestAway = 0;
            for (auto it = view.sprites.rbegin(); it != view.sprites.rend(); ++it) {
                if (!it->thing() || felt[it->node] >= 8) continue;
                const float d = answeredAt ? away(it->box, *answeredAt) : 0;
                if (!best || d < bestAway) best = &*it, bestAway = d;
            }
            if (!best) return false;
            for (int& k = felt[best->node]; k < 8;) {
                const Vec2 p = edgePoint(best->box, k++);
                // Never the menu button or another overlay lying over the thing.
                const bool covered = std::any_of(view.sprites.begin(), view.sprites.end(),
                                                 [&](const Seen& o) { return o.overlay && o.box.containsPoint(p); });
                if (kScreen.containsPoint(p) && !covered) {
                    startPress(p, {}, false, "feeling along the edges of things");
                    return true;
                }
            }
        }
    }

    // Point k of the eight around a box, a tenth in from its edges.
    static Vec2 edgePoint(const Rect& b, int k) {
        static const int kAround[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        return {b.midX() + 0.4f * b.size.width * static_cast<float>(kAround[k][0]),
                b.midY() + 0.4f * b.size.height * static_cast<float>(kAround[k][1])};
    }

    // Where a hint for a held thing points, if one is shown.
    std::optional<Vec2> heldHint() const {
        for (const Hint::Shown& h : view.hints)
            if (h.holding) return h.kind == Hint::Shown::Kind::Drag ? h.to : h.at;
        return std::nullopt;
    }

    // Draw the finger to where the held thing's hint points, then round it in
    // growing turns; the hint going away means the room took it (or let go).
    void traceStep() {
        Trace& t = *trace;
        doing = "drawing a line where the hint points";
        const std::optional<Vec2> to = heldHint();
        if (!to) answeredAt = t.pressedAt;
        if (!to || ++t.frames > 30 * 60) {
            trace.reset();
            cooldown = 20;
            noHint = 0;
            return act(TouchPhase::Ended, at);
        }
        if (to->distance(t.target) > 1) t = Trace{t.pressedAt, *to};
        if (t.radius == 0 && at.distance(t.target) > 0.5f) return act(TouchPhase::Moved, toward(at, t.target, kCarryStep));
        const float dA = std::min(0.6f, 12.f / std::max(t.radius, 12.f));
        t.angle += dA;
        t.radius += kRingGap * dA / (2 * kPi);
        if (t.radius > kReach) {
            failed(t.pressedAt);
            trace.reset();
            cooldown = 20;
            return act(TouchPhase::Ended, at);
        }
        send(TouchPhase::Moved, toward(at, t.target + Vec2{t.radius * std::cos(t.angle), t.radius * std::sin(t.angle)}, 2 * kStep));
    }

    void startPress(Vec2 p, std::optional<Vec2> context, bool byFinger, const std::string& why) {
        doing = why;
        press = Press{p, 0, context, byFinger, hintKey, false, {}, {}};
        pressStep();
    }

    void pressStep() {
        Press& pr = *press;
        const Vec2 probe{5, 0};
        switch (pr.k++) {
            case 0: return act(TouchPhase::Began, pr.p);
            case 1:
                for (const Seen& s : view.sprites)
                    if (!s.overlay) pr.start[s.node] = s.pos;
                return act(TouchPhase::Moved, pr.p + probe);
            case 2:
                for (const Seen& s : view.sprites)
                    if (!s.overlay) pr.before[s.node] = s.pos;
                return act(TouchPhase::Moved, pr.p + probe * 2);
            default: break;
        }
        // What moved just as the finger did is held.
        const Seen* held = nullptr;
        for (const Seen& s : view.sprites) {
            auto it = pr.before.find(s.node);
            if (s.overlay || it == pr.before.end() || (s.pos - it->second).distance(probe) > 0.5f) continue;
            if (!held || s.pos.distance(at) <= held->pos.distance(at)) held = &s;
        }
        if (!held && heldHint()) {
            trace = Trace{pr.p, *heldHint()};
            press.reset();
            return traceStep();
        }
        if (!held) {
            // A tap; watch whether it did anything.
            if (!pr.changed && pr.key == hintKey) watch = Watch{pr.p, pr.key, 0};
            if (exploring && !everHinted) scribbleAfter = true;
            press.reset();
            noHint = 0;
            cooldown = 20;
            return act(TouchPhase::Ended, at);
        }
        Work w;
        w.held = held->node;
        w.pressedAt = pr.p;
        w.homeAt = pr.start.count(held->node) ? pr.start[held->node] : held->pos;
        w.heldOff = held->pos - at;
        w.centreOff = centreOf(held->box) - at;
        w.context = pr.context;
        w.contextByFinger = pr.byFinger;
        press.reset();
        work = std::move(w);
        workStep();
    }

    void resetTarget(Work& w) {
        w.target.reset();
        w.targetArrow = -1;
        w.stick.reset();
    }

    void chooseTarget(Work& w, Vec2 heldCentre) {
        auto isFailed = [&](Vec2 p) {
            return std::any_of(w.failed.begin(), w.failed.end(), [&](Vec2 q) { return q.distance(p) < 8; });
        };
        float best = 1e9f;
        for (size_t i = 0; i < arrows.size(); ++i) {
            if (!arrows[i].shown || isFailed(arrows[i].point)) continue;
            float d = arrows[i].point.distance(heldCentre);
            if (d < best) {
                best = d;
                w.target = arrows[i].point;
                w.targetArrow = static_cast<int>(i);
                w.byFinger = false;
            }
        }
        if (!w.target && w.context && !isFailed(*w.context)) {
            w.target = w.context;
            w.byFinger = w.contextByFinger;
        }
        if (!w.target) {
            w.sweeping = true;
            return;
        }
        w.base = w.byFinger ? *w.target : *w.target - w.centreOff;
        const ToolMemory& m = tools[w.held];
        w.centre = m.learned ? w.base + *m.learned : w.base;
        w.approaching = true;
        w.angle = w.radius = 0;
        w.stick.reset();
    }

    void workStep() {
        Work& w = *work;
        ++w.frames;
        const Seen* h = view.of(w.held);
        const bool follows = h && h->pos.distance(at + w.heldOff) < 2.f;
        w.lost = follows ? 0 : w.lost + 1;
        if (w.lost >= 2) {
            doing = "let go: the room took it";
            remember(w);
            work.reset();
            cooldown = 20;
            noHint = 0;
            return act(TouchPhase::Ended, at);
        }
        if (w.lost == 1) return;  // hold still: taken, or a frame's hitch
        if (changes.count > 0) ++w.changesSeen;
        if (w.frames > 60 * 60) return giveUp();
        if (w.targetArrow >= 0 && !arrows[static_cast<size_t>(w.targetArrow)].shown) {
            resetTarget(w);
            w.pause = 10;  // the arrow going may be the room taking the thing
        }
        if (w.pause > 0) {
            --w.pause;
            return;
        }
        const Vec2 heldCentre = at + w.centreOff;
        if (!w.target && !w.sweeping) chooseTarget(w, heldCentre);
        if (w.target) return workOnTarget(w);
        return sweep(w, heldCentre);
    }

    // Bring the thing onto the target, then search around it with growing turns;
    // wherever something changes, keep rubbing while it still does.
    void workOnTarget(Work& w) {
        doing = w.targetArrow >= 0 ? "bringing it where the arrow points" : "using it where the hand showed";
        if (changes.count > 0) {
            w.stick = at;
            w.lastChange = frame;
            tools[w.held].learned = at - w.base;
        }
        if (w.stick && frame - w.lastChange <= kKeepRubbing) {
            doing = "rubbing while it still changes";
            return act(TouchPhase::Moved, *w.stick + kJitter[w.jitter++ % 4]);
        }
        w.stick.reset();
        if (w.approaching) {
            if (at.distance(w.centre) > 0.5f)
                return act(TouchPhase::Moved, toward(at, w.centre, w.targetArrow >= 0 ? kCarryStep : kStep));
            w.approaching = false;
        }
        const float dA = std::min(0.6f, 12.f / std::max(w.radius, 12.f));
        w.angle += dA;
        w.radius += kRingGap * dA / (2 * kPi);
        if (w.radius > kReach) {
            w.failed.push_back(*w.target);
            resetTarget(w);
            return act(TouchPhase::Moved, at + kJitter[w.jitter++ % 4]);
        }
        const Vec2 next = w.centre + Vec2{w.radius * std::cos(w.angle), w.radius * std::sin(w.angle)};
        send(TouchPhase::Moved, toward(at, next, 2 * kStep));
    }

    // No hint says where: pass the thing over everything on screen, nearest first.
    void sweep(Work& w, Vec2 heldCentre) {
        // Already known to change nothing where it is passed: on with the frame.
        if (!tools[w.held].spotsTried.empty()) return putDownInFrame(w);
        // Where passing it changed something, rub on while it still does.
        if (changes.count > 0) {
            w.stick = at;
            w.lastChange = frame;
            for (const Node* n : changes.made)
                if (const Seen* c = view.of(n)) w.changedPictures.emplace(c->picture);
            if (w.endsLeft > 0) {
                // That end does the work: it leads from now on, on everything.
                tools[w.held].learned = Vec2{} - w.endOff;
                w.endsLeft = 0;
                w.visited.clear();
            }
        }
        if (w.stick && frame - w.lastChange <= kKeepRubbing) {
            doing = "rubbing while it still changes";
            return act(TouchPhase::Moved, *w.stick + kJitter[w.jitter++ % 4]);
        }
        w.stick.reset();
        doing = w.endsLeft > 0 ? "trying each end of it" : "wiping over everything in sight";
        const Seen* at_ = w.sweepAt ? view.of(w.sweepAt) : nullptr;
        if (w.sweepAt && (!at_ || !at_->thing())) {
            w.sweepAt = nullptr;
            w.dwell = 0;
        }
        if (!w.sweepAt) {
            float best = 1e9f;
            for (const Seen& s : view.sprites) {
                if (!s.thing() || s.node == w.held || w.visited.count(s.node)) continue;
                if (w.endsLeft > 0 && tools[w.held].endsOn.count(s.node)) continue;
                // What pulses while it is held first: a place glowing for it.
                float d = centreOf(s.box).distance(heldCentre) - (changes.pulsing(s.node) ? 1e6f : 0) -
                          (w.endsLeft > 0 && w.changedPictures.count(s.picture) ? 1e5f : 0);
                if (d < best) {
                    best = d;
                    w.sweepAt = s.node;
                }
            }
            if (!w.sweepAt && w.endsLeft > 0) return giveUp();
            if (!w.sweepAt) return w.changesSeen == 0 ? putDownInFrame(w) : endsOrGiveUp(w);
            at_ = view.of(w.sweepAt);
        }
        if (w.endsLeft > 0) return tryEnds(w, *at_);
        // With the working end learned elsewhere, then with the thing itself
        // (an end learned by chance, or a tool whose whole box works).
        const ToolMemory& m = tools[w.held];
        const bool twice = m.learned && m.learned->length() > 1;
        // A thing the finger cannot bring it over is passed as near as it goes.
        const Vec2 aim = onScreen(centreOf(at_->box) - w.centreOff + (twice && w.dwell < 4 ? *m.learned : Vec2{}));
        if (at.distance(aim) > 1) return act(TouchPhase::Moved, toward(at, aim, kStep));
        if (w.dwell++ < (twice ? 7 : 3)) return act(TouchPhase::Moved, aim + kJitter[w.dwell % 4]);
        w.visited.insert(w.sweepAt);
        w.sweepAt = nullptr;
        w.dwell = 0;
        send(TouchPhase::Moved, aim);
    }

    // Each of the eight points around the held thing's box over the thing in turn.
    void tryEnds(Work& w, const Seen& thing) {
        const Seen* h = view.of(w.held);
        if (!h) return;
        w.endOff = edgePoint(h->box, w.end) - centreOf(h->box);
        const Vec2 aim = onScreen(centreOf(thing.box) - w.centreOff - w.endOff);
        if (at.distance(aim) > 1) return act(TouchPhase::Moved, toward(at, aim, kStep));
        if (w.dwell++ < 3) return act(TouchPhase::Moved, aim + kJitter[w.dwell % 4]);
        w.dwell = 0;
        if (++w.end == 8) {
            w.end = 0;
            --w.endsLeft;
            tools[w.held].endsOn.insert(w.sweepAt);
            w.visited.insert(w.sweepAt);
            w.sweepAt = nullptr;
        }
        send(TouchPhase::Moved, aim);
    }

    // The frame on screen: the biggest picture that is neither a background
    // covering the screen nor a thing (a puzzle's outlines, say), nor what the finger holds.
    const Seen* frameInSight(const Node* held = nullptr) const {
        const Seen* best = nullptr;
        for (const Seen& s : view.sprites) {
            const float a = area(s.box);
            if (s.node == held || s.overlay || !s.onScreen || s.opacity == 0 || a < 0.15f * kScreenW * kScreenH ||
                a > 0.9f * kScreenW * kScreenH)
                continue;
            if (!best || a > area(best->box)) best = &s;
        }
        return best;
    }

    // Where in the frame a thing may be put down: the middles of its parts,
    // read as three by three and as three by two.
    std::vector<Vec2> frameSpots(const Rect& f) const {
        std::vector<Vec2> spots;
        for (int rows : {3, 2})
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < 3; ++c)
                    spots.push_back({f.minX() + f.size.width * (static_cast<float>(c) + 0.5f) / 3,
                                     f.maxY() - f.size.height * (static_cast<float>(r) + 0.5f) / static_cast<float>(rows)});
        return spots;
    }

    // Drawing on a picture: a zigzag across its middle, one move a frame, each a
    // little apart from the last.
    void startScribble(const Rect& f) {
        Scribble sc;
        constexpr int kMoves = 24;
        const float shift = 0.07f * static_cast<float>(scribbles % 5);
        for (int i = 0; i < kMoves; ++i) {
            const float t = static_cast<float>(i) / (kMoves - 1);
            sc.path.push_back({f.minX() + f.size.width * (0.25f + shift + 0.35f * static_cast<float>(i % 2)),
                               f.minY() + f.size.height * (0.8f - 0.6f * t)});
        }
        ++scribbles;
        scribble = std::move(sc);
        doing = "drawing on the picture";
        scribbleStep();
    }
    void scribbleStep() {
        Scribble& sc = *scribble;
        if (sc.k == 0) send(TouchPhase::Began, sc.path[0]);
        else if (sc.k < sc.path.size()) send(TouchPhase::Moved, sc.path[sc.k]);
        else {
            send(TouchPhase::Ended, sc.path.back());
            scribble.reset();
            cooldown = 20;
            return;
        }
        ++sc.k;
    }

    // Nothing changes where the thing is passed: put it down in each part of
    // the frame in turn and see whether it stays.
    void putDownInFrame(Work& w) {
        const Seen* frame = frameInSight(w.held);
        if (!frame) return endsOrGiveUp(w);
        ToolMemory& m = tools[w.held];
        auto near = [](const std::vector<Vec2>& v, Vec2 p) {
            return std::any_of(v.begin(), v.end(), [&](Vec2 q) { return q.distance(p) < 30; });
        };
        std::optional<Vec2> spot;
        for (Vec2 p : frameSpots(frame->box))
            if (!near(m.spotsTried, p) && !near(occupied, p)) {
                spot = p;
                break;
            }
        if (!spot) {
            m.spotsTried.clear();
            return endsOrGiveUp(w);
        }
        doing = "putting it down in a part of the frame";
        const Vec2 aim = onScreen(*spot - w.centreOff);
        if (at.distance(aim) > 0.5f) return act(TouchPhase::Moved, toward(at, aim, kCarryStep));
        m.spotsTried.push_back(*spot);
        remember(w);
        trial = Trial{w.held, w.homeAt, *spot, 0};
        work.reset();
        send(TouchPhase::Ended, at);
    }

    // Once the thing has come to rest: back where it was taken means it did not stay.
    void judgeTrial() {
        Trial& t = *trial;
        const Seen* s = view.of(t.node);
        doing = "watching whether it stays";
        if (s && s->actions > 0 && ++t.frames < 180) return;
        if (s && s->pos.distance(t.homeAt) < 10) {
            retake = t.node;
        } else {
            // It stayed: it is in its place, nothing to take up again.
            occupied.push_back(t.spot);
            tools[t.node].spotsTried.clear();
            tools[t.node].useless = true;
            if (lastTool == t.node) lastTool = nullptr;
            noHint = 360;  // on with the next thing at once
        }
        trial.reset();
        cooldown = 10;
    }

    // Let go of a thing the room did not take.
    void remember(const Work& w) {
        ToolMemory& m = tools[w.held];
        m.target = w.context;
        m.byFinger = w.contextByFinger;
        m.homeAt = w.homeAt;
        lastTool = w.held;
    }

    // Its working end may be one of its ends (a hose's nozzle, a dryer's mouth):
    // they are tried on the nearest things before it is let go.
    void endsOrGiveUp(Work& w) {
        if (w.endsTried || tools[w.held].learned) return giveUp();
        w.endsTried = true;
        w.endsLeft = 3;
        w.visited.clear();
        w.sweepAt = nullptr;
        w.dwell = 0;
        doing = "trying each end of it";
    }

    void giveUp() {
        Work& w = *work;
        remember(w);
        if (w.sweeping && w.changesSeen == 0) tools[w.held].useless = true;
        if (w.changesSeen == 0) failed(w.pressedAt);
        doing = "let go of it";
        work.reset();
        cooldown = 20;
        noHint = 0;
        send(TouchPhase::Ended, at);
    }
};

Autoplay::Autoplay(Config config) : impl_(std::make_unique<Impl>(config)) {}
Autoplay::~Autoplay() = default;

void Autoplay::beforeFrame() { impl_->beforeFrame(); }

std::string Autoplay::status() const { return impl_->doing; }
