// What --stats sums up: frames per screen, slow frames, the longest frame of
// each scene change from the frame that asked for it into the new screen.
#include "core/frame_stats.h"

#include "core/director.h"
#include "core/sprite.h"
#include "engine_fixture.h"

using namespace moor;
using enginetest::EngineTest;

namespace {

Scene* screen(const std::string& name) {
    Scene* s = Scene::create();
    Layer* l = Layer::create();
    l->setName(name);
    s->addChild(l);
    return s;
}

class FrameStatsTest : public EngineTest {
protected:
    // One frame of the game that took `ms` of work.
    void frame(double ms) {
        Director::get().tick(1.0 / 60);
        stats.frame(ms / 1000.0);
    }
    FrameStats stats;
};

}  // namespace

TEST_F(FrameStatsTest, CountsPerScreenAndFindsTheLongestFrameOfEachChange) {
    Director::get().runWithScene(screen("Title"));
    for (int i = 0; i < 30; ++i) frame(i == 10 ? 20 : 2);  // one slow frame, no change
    Director::get().replaceScene(screen("Map"), 0.5);      // built in this frame: the costly one
    frame(45);
    for (int i = 0; i < 70; ++i) frame(i == 60 ? 800 : 3);  // 30 frames of fade, the map, a freeze long after
    Director::get().replaceScene(screen("Room"), 0);        // no fade
    frame(9);
    for (int i = 0; i < 5; ++i) frame(1);

    ASSERT_EQ(stats.changes().size(), 2u);
    const FrameStats::Change& toMap = stats.changes()[0];
    EXPECT_EQ(toMap.from, "Title");
    EXPECT_EQ(toMap.to, "Map");
    EXPECT_DOUBLE_EQ(toMap.longest, 0.045) << "the freeze came after the change had settled";
    EXPECT_EQ(toMap.longestAt, 31);
    const FrameStats::Change& toRoom = stats.changes()[1];
    EXPECT_EQ(toRoom.from, "Map");
    EXPECT_EQ(toRoom.to, "Room");
    EXPECT_DOUBLE_EQ(toRoom.longest, 0.009);
    EXPECT_EQ(stats.frames(), 107);

    const std::string t = stats.table(64ll << 20);
    EXPECT_NE(t.find("Title"), std::string::npos) << t;
    EXPECT_NE(t.find("Title                  -> Map"), std::string::npos) << t;
    EXPECT_NE(t.find("peak RSS (MB): 64.0"), std::string::npos) << t;
    // 20, 45 and 800 ms are over 16.7 ms; only 800 over 700.
    EXPECT_NE(t.find("all                          107"), std::string::npos) << t;
    const size_t all = t.find("all ");
    ASSERT_NE(all, std::string::npos);
    const std::string row = t.substr(all, t.find('\n', all) - all);
    EXPECT_EQ(row.substr(row.size() - 17), "       3        1") << row;
    EXPECT_EQ(t.find("start to first frame"), std::string::npos) << "no first frame was reported";
}
