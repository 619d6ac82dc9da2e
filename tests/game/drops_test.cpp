// Let go where the hint points, and it lands. Every step of every room and the
// cat spa where a thing is brought somewhere (a drop, or a tool used on its
// targets) is played in the real room: each thing is taken and brought
// straight to where the hint points (the arrow's tip, the hand's end point),
// in one move, and must be taken there before the finger lifts; then, each
// time in a fresh room, to the middle of its target's picture (taken, unless
// its row says why it must not be) and, where the target is a bin, to the
// middle and the four ends of the opening drawn on it (taken). Where a hint
// shows the way for the first thing of a step only, the others are brought to
// the rule's own point.
//
// What is brought there is what the rule looks at: the held thing (held at
// the finger, plus the step's offset) or, for a tool whose working end is
// away from the finger, that end — the net's hoop, the nozzle's tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "app/Activities.h"
#include "common/CleaningRoom.h"
#include "common/Hint.h"
#include "rooms/bathroom/BathRoomLayout.h"
#include "rooms/swimmingpool/SwimmingPoolLayout.h"

using moor::Node;
using moor::Rect;
using moor::Sprite;
using moor::Vec2;
using Spot = CleaningRoom::Spot;
using Step = CleaningRoom::Step;

namespace {

// Where the step's hint says the held thing goes.
enum class Shows {
    Mark,        // a mark of the hint layer: the arrow over the target, or the hand's end point
    PlaceGlows,  // no mark: the thing's own place glows while it is held, and is where it points
};

struct Row {
    const char* name;
    int code;
    int step;
    // Why a thing let go over the middle of its target's picture is refused (null: it is taken).
    const char* centreRefused = nullptr;
    Shows shows = Shows::Mark;
    // Where the rule's target is a point, the picture that shows the place (a
    // thing of the room; -1: a bin's, or none: a place drawn on a close-up's
    // background, whose middle is the point itself).
    int picture = -1;
};

constexpr const char* kBinWall =
    "the middle of a bin's picture is its wall: the opening is drawn round the mouth, 42 to 66 points above it, "
    "and rubbish goes in at the top, over the opening";

const Row kRows[] = {
    {"Kitchen_Rubbish", 5, 1, kBinWall},
    {"Kitchen_Shelves", 5, 2},
    {"Kitchen_Shampoo", 5, 4},
    {"Kitchen_SinkBits", 5, 9, kBinWall},
    {"Garden_Rubbish", 1, 1, kBinWall},
    {"Pool_Rubbish", 2, 1, kBinWall},
    {"Pool_NetToBin", 2, 2, kBinWall},
    {"Pool_StairParts", 2, 6},
    {"Pool_Lifter", 2, 9},
    {"Pool_Glue", 2, 10},
    {"Pool_NewTile", 2, 11, nullptr, Shows::Mark, SwimmingPoolLayout::BareFloor},
    {"Bathroom_Rubbish", 3, 1, kBinWall},
    {"Bathroom_Shelf", 3, 3},
    {"Bathroom_Glue", 3, 6},
    {"Bathroom_Mirror", 3, 7, nullptr, Shows::Mark, BathRoomLayout::GlueTrace},
    {"Bathroom_Tap", 3, 11},
    {"Bathroom_Plunger", 3, 14, nullptr, Shows::Mark, BathRoomLayout::DirtyWater},
    {"Bathroom_Fragrance", 3, 20},
    {"Bedroom_Rubbish", 4, 1, kBinWall},
    {"Bedroom_Places", 4, 2, nullptr, Shows::PlaceGlows},
    {"Bedroom_Lamp", 4, 4},
    {"Bedroom_Pot", 4, 6},
    {"Bedroom_Flowers", 4, 7},
    {"LivingRoom_Rubbish", 6, 1, kBinWall},
    {"LivingRoom_Places", 6, 2, nullptr, Shows::PlaceGlows},
    {"LivingRoom_Switch", 6, 11},
    {"LivingRoom_Bulb", 6, 13},
    {"CarRepair_Tyres", 10, 6},
    {"CarRepair_Oil", 10, 9},
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name << " (activity " << r.code << ", step " << r.step << ")"; }

bool bringsSomething(const Step& s) { return s.drop || s.use; }

// The rooms: every activity that keeps a "LevelCleaned" key (the cleaning rooms and the cat spa).
std::vector<int> roomCodes() {
    std::vector<int> v;
    for (const Activity& a : activityTable())
        if (isCleaningRoom(a)) v.push_back(a.code);
    return v;
}

std::string str(Vec2 p) {
    std::ostringstream o;
    o << "(" << p.x << ", " << p.y << ")";
    return o.str();
}
std::string str(const Rect& r) {
    std::ostringstream o;
    o << "[" << r.minX() << ", " << r.minY() << " .. " << r.maxX() << ", " << r.maxY() << "]";
    return o.str();
}

bool shows(const Node* n) { return n->isVisible() && n->getScale() != 0 && n->getOpacity() != 0; }

// Where each thing is let go.
struct Aim {
    enum class At { Hint, Centre, Opening } at = At::Hint;
    int end = 0;  // Opening: 0 its middle, 1..4 its left, right, lower and upper ends
};

// One thing to bring and where the rule wants it.
struct Delivery {
    Sprite* thing;
    size_t index;  // the object (a drop of many), or the use rule's target
    Spot target;
};

// Plays one row in a room of its own, each thing let go where `aim` says.
class Play {
public:
    Play(const Row& row, Aim aim, int round) : row_(row), aim_(aim) {
        room_ = d_.open(row.code);
        if (!room_) return;
        reach();
        if (round > 1) {
            d_.setItemIndex(round);
            room_->HintFunc();
            g_.frame();  // the hand shows once its first frame has run
        }
    }
    bool ok() const { return room_ && d_.step() == row_.step; }
    const std::vector<std::string>& failures() const { return failures_; }
    int hinted() const { return hinted_; }
    // How many rounds the step has (1: none): like targets one after another.
    int rounds() const { return std::max(1, step().rounds); }
    // The bin the step's things go into, if they do.
    const Node* bin() const {
        if (step().drop && step().drop->into) return step().drop->into;
        if (step().use)
            for (const Spot& t : step().use->targets)
                if (t.isArea()) return t.node;
        return nullptr;
    }

    // Every thing of the step in turn (in a round of a step of rounds, the round's target).
    void run() {
        const Step& s = step();
        if (s.use) {
            const CleaningRoom::Use& u = *s.use;
            for (size_t i = 0; i < u.targets.size(); ++i)
                if (!u.active || u.active(static_cast<int>(i))) bring({s.tool, i, u.targets[i]});
            return;
        }
        for (size_t i = 0; i < s.objects.size(); ++i) bring({s.objects[i], i, dropTarget(s, i)});
    }

private:
    const Step& step() const { return room_->stepDef(row_.step); }

    // Every step before, staged in turn as the room goes on to it, then the row's own.
    void reach() {
        d_.waitFirstStaging();
        for (int n = 1; n != row_.step && n != 0; n = room_->stepDef(n).next) d_.stage(room_->stepDef(n).next);
        // Rounds an earlier step counted are over once it is done.
        if (step().rounds == 0) d_.setItemIndex(0);
    }

    static Spot dropTarget(const Step& s, size_t i) {
        const CleaningRoom::Drop& d = *s.drop;
        if (!d.places.empty()) return Spot::of(d.places[i]);
        if (!d.targets.empty()) return d.targets[i];
        return d.target;
    }

    // The picture the thing goes onto or into: the target itself, the bin
    // whose mouth it is or the row's; a point on no picture of its own is its own middle.
    Vec2 targetCentre(const Delivery& v) const {
        if (const Node* t = v.target.thing()) return centre(t);
        if (const Node* b = bin()) return centre(b);
        if (row_.picture >= 0) return centre(room_->thing(row_.picture));
        return v.target.screen();
    }
    // The middle or one end of the opening drawn on the bin.
    Vec2 openingPoint() const {
        const Rect r = CleaningRoom::openingOf(bin()).area();
        const Vec2 ends[5] = {{r.midX(), r.midY()}, {r.minX(), r.midY()}, {r.maxX(), r.midY()},
                              {r.midX(), r.minY()}, {r.midX(), r.maxY()}};
        return ends[aim_.end];
    }

    // Where the rule looks from the finger: the held thing itself, or its working end (the probe).
    Vec2 workingEnd() const {
        const CleaningRoom::Contact& c = step().drop ? step().drop->contact : step().use->contact;
        if (c.by == CleaningRoom::Contact::By::Probe) return c.offset;
        if (c.by == CleaningRoom::Contact::By::Thing) return step().followOffset;
        return {};
    }

    // Until the room takes touches and the thing is still (and, to be taken, shown); at most 20 s.
    void settle(const Sprite* thing, bool toTake = false) {
        for (int i = 0; i < 20 * 60; ++i) {
            if (!room_->isBusy() && thing->getNumberOfRunningActions() == 0 && (!toTake || shows(thing))) break;
            g_.frame();
        }
    }

    // Until the hint layer shows a mark (one for a held thing, if `holding`); at most 3 s, a step's idle delay.
    void waitForMark(bool holding) {
        for (int i = 0; i < 3 * 60; ++i) {
            for (const Hint::Shown& m : d_.hints())
                if (m.holding == holding) return;
            g_.frame();
        }
    }

    // Where a mark points the held thing: the holding mark for its target (the
    // arrow's tip, the hand's end), else the hand shown before it was taken
    // that starts on it.
    std::optional<Vec2> markedPoint(const std::vector<Hint::Shown>& before, const Delivery& v) const {
        const Node* t = v.target.thing();
        const Hint::Shown* pick = nullptr;
        const std::vector<Hint::Shown> now = d_.hints();
        for (const Hint::Shown& m : now)
            if (m.holding && m.aim.does == Hint::Aim::Does::Bring && (!pick || (t && m.aim.node == t))) pick = &m;
        if (pick) return pick->kind == Hint::Shown::Kind::Drag ? pick->to : pick->at;
        for (const Hint::Shown& m : before)
            if (m.kind == Hint::Shown::Kind::Drag && m.aim.node == v.thing) return m.to;
        return std::nullopt;
    }

    // Rubs where the marks ask (the net's catch) until they ask for it to be brought.
    void rubFirst() {
        for (int tries = 0; tries < 40 && d_.picked(); ++tries) {
            const Hint::Shown* rub = nullptr;
            const std::vector<Hint::Shown> marks = d_.hints();
            for (const Hint::Shown& m : marks)
                if (m.holding && m.aim.does == Hint::Aim::Does::Rub && m.aim.area.hasArea()) rub = &m;
            if (!rub) return;
            d_.rubAt({rub->aim.area.midX(), rub->aim.area.midY()}, 6);
        }
    }

    // The rule let go of it while the finger was still down: it landed, or was used there.
    bool taken(const Delivery& v) const {
        if (d_.picked()) return false;
        return step().use ? d_.used(v.index) || d_.step() != row_.step : v.thing->getTag() == 100;
    }

    void bring(const Delivery& v) {
        const std::string what = "thing " + std::to_string(v.index + 1);
        if (d_.step() != row_.step) return failures_.push_back(what + ": the step ended before it");
        settle(v.thing, true);
        if (!shows(v.thing)) return failures_.push_back(what + ": never shown");
        waitForMark(false);
        const std::vector<Hint::Shown> before = d_.hints();
        d_.grab(step().takenAt ? step().takenAt : v.thing);
        if (!d_.picked()) {
            d_.release();
            return failures_.push_back(what + ": could not be taken at " + str(centre(v.thing)));
        }
        if (step().rub) rubFirst();
        if (aim_.at == Aim::At::Hint && row_.shows == Shows::Mark) waitForMark(true);
        std::optional<Vec2> to;
        std::string how;
        switch (aim_.at) {
            case Aim::At::Hint:
                if (row_.shows == Shows::PlaceGlows && v.target.thing()) to = centre(v.target.thing());
                if (row_.shows == Shows::Mark) to = markedPoint(before, v);
                how = "where the hint points";
                break;
            case Aim::At::Centre: to = targetCentre(v), how = "the middle of its target's picture"; break;
            case Aim::At::Opening: to = openingPoint(), how = "over the bin's opening"; break;
        }
        if (!to) {
            // Some steps show the way for the first thing only: the rest go
            // to the rule's own point, to get on to the next.
            if (v.index == 0 || hinted_ == 0) failures_.push_back(what + ": no hint says where it goes");
            d_.moveAlong(d_.finger(), v.target.screen() - workingEnd(), 1);
            if (!taken(v)) failures_.push_back(what + ": refused at its own target " + str(v.target.screen()));
            d_.release();
            return settle(v.thing);
        }
        if (aim_.at == Aim::At::Hint) ++hinted_;
        d_.moveAlong(d_.finger(), *to - workingEnd(), 1);
        const bool ok = taken(v);
        const Rect box = v.thing->worldBoundingBox();
        d_.release();
        const bool refused = aim_.at == Aim::At::Centre && row_.centreRefused;
        if (ok == refused) {
            std::ostringstream o;
            o << what << " let go " << how << " " << str(*to) << ": " << (ok ? "taken" : "refused") << " (its box "
              << str(box) << ", the target " << (v.target.isArea() ? str(v.target.area()) : str(v.target.screen()))
              << ")";
            failures_.push_back(o.str());
        }
        g_.frame();
        settle(v.thing);
    }

    const Row& row_;
    Aim aim_;
    GameHarness g_{GameHarness::Config{.launch = false}};
    RoomDriver d_{g_};
    CleaningRoom* room_ = nullptr;
    std::vector<std::string> failures_;
    int hinted_ = 0;
};

// What went wrong playing a row with every thing let go where `aim` says,
// each round of it in a room of its own; how many were let go at a hint.
struct Outcome {
    std::vector<std::string> failures;
    int hinted = 0;
    bool intoBin = false;
};
Outcome playRow(const Row& row, Aim aim) {
    Outcome out;
    for (int k = 1;; ++k) {
        Play play(row, aim, k);
        if (!play.ok()) {
            out.failures.push_back("the step was not reached");
            return out;
        }
        out.intoBin = play.bin() != nullptr;
        play.run();
        for (const std::string& f : play.failures()) out.failures.push_back(f);
        out.hinted += play.hinted();
        if (k >= play.rounds()) return out;
    }
}


class LetGo : public ::testing::TestWithParam<Row> {};

}  // namespace

TEST_P(LetGo, WhereTheHintPointsItIsTaken) {
    const Outcome o = playRow(GetParam(), {Aim::At::Hint});
    EXPECT_TRUE(o.failures.empty()) << indented(o.failures);
    EXPECT_GT(o.hinted, 0) << "no thing of the step was brought where a hint points";
}

TEST_P(LetGo, OverItsTarget) {
    const Outcome centre = playRow(GetParam(), {Aim::At::Centre});
    EXPECT_TRUE(centre.failures.empty()) << (GetParam().centreRefused ? "must be refused: " : "must be taken: ")
                                         << indented(centre.failures);
    if (!centre.intoBin) return;
    for (int end = 0; end < 5; ++end) {
        const Outcome o = playRow(GetParam(), {Aim::At::Opening, end});
        EXPECT_TRUE(o.failures.empty()) << "over the opening, end " << end << ":" << indented(o.failures);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, LetGo, ::testing::ValuesIn(kRows), [](const auto& info) { return info.param.name; });

// A step where something is brought, added to a room, comes into the table.
TEST(LetGoTable, HasARowForEveryStepWhereAThingIsBrought) {
    for (int code : roomCodes()) {
        GameHarness g{GameHarness::Config{.launch = false}};
        RoomDriver d{g};
        CleaningRoom* room = d.open(code);
        ASSERT_NE(room, nullptr) << code;
        for (int n : d.steps()) {
            if (!bringsSomething(room->stepDef(n))) continue;
            bool listed = false;
            for (const Row& r : kRows) listed = listed || (r.code == code && r.step == n);
            EXPECT_TRUE(listed) << "activity " << code << ", step " << n << " has no row";
        }
        for (const Row& r : kRows)
            if (r.code == code) EXPECT_TRUE(bringsSomething(room->stepDef(r.step))) << r.name << ": nothing is brought";
    }
}
