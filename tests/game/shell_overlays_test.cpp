#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/particle.h"
#include "menus/LevelScreen.h"
#include "menus_helpers.h"

using namespace menus_test;
using moor::Vec2;

namespace {

// A screen carrying the three overlays, at rest.
class Overlays : public ::testing::Test {
protected:
    void SetUp() override {
        ls = openScreen<LevelScreen>(g);
        g.wait(3.1);
        panel = ls->panel;
        particle = ls->particle;
        hint = ls->hint;
        sounds = g.audio().effects.size();
    }
    const moor::RecordingAudio::Effect* effect(const std::string& name) const {
        const auto& e = const_cast<GameHarness&>(g).audio().effects;
        for (auto it = e.rbegin(); it != e.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    std::vector<const moor::ParticleSystem*> bursts(const std::string& file) const {
        std::vector<const moor::ParticleSystem*> out;
        for (moor::Node* n : particle->getChildren())
            if (auto* p = dynamic_cast<moor::ParticleSystem*>(n); p && p->file() == file) out.push_back(p);
        return out;
    }
    static bool parked(const moor::Node* n) { return n->getPositionX() >= 100000 || n->getPositionY() >= 100000; }

    GameHarness g;
    // Borrowed from the running scene, which the harness keeps up for the length of the test.
    LevelScreen* ls = nullptr;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    size_t sounds = 0;
};

}  // namespace

TEST_F(Overlays, OverlaysSitAtTheirLayers) {
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    EXPECT_EQ(particle->getLocalZOrder(), 100);
    EXPECT_EQ(hint->getLocalZOrder(), 90);
}

TEST_F(Overlays, TimedSoundPlaysAtMostOncePerGuard) {
    panel->PlaySound("rub.mp3", 1.0);
    g.wait(0.5);
    // Half a second into the one-second guard, so this call is dropped and does not lengthen the
    // guard.
    panel->PlaySound("rub.mp3", 1.0);
    EXPECT_EQ(soundsSince(g, sounds), std::vector<std::string>{"rub.mp3"});
    EXPECT_TRUE(panel->timedSoundOn);
    // Now 1.05 s after the first call: the guard has run out and has stopped its sound too.
    g.wait(0.55);
    EXPECT_FALSE(panel->timedSoundOn);
    EXPECT_TRUE(effect("rub.mp3")->stopped);
    panel->PlaySound("rub.mp3", 1.0);
    EXPECT_EQ(countOf(soundsSince(g, sounds), "rub.mp3"), 2);
}

TEST_F(Overlays, StopAllSoundLetsTheNextTimedSoundPlayAtOnce) {
    panel->PlaySound("rub.mp3", 1.0);
    g.wait(0.3);
    panel->stopAllSound();
    EXPECT_FALSE(panel->timedSoundOn);
    panel->PlaySound("spray.mp3", 1.0);
    EXPECT_EQ(soundsSince(g, sounds), (std::vector<std::string>{"rub.mp3", "spray.mp3"}));
    // The new sound is guarded for its own second, not for what was left of the first one's.
    g.wait(0.9);
    // The first sound's guard would have ended 1.0 s after its start and it is now 1.2 s, so a
    // stop left pending would have cleared this flag already.
    EXPECT_TRUE(panel->timedSoundOn);
    EXPECT_FALSE(effect("spray.mp3")->stopped);
    panel->PlaySound("rub.mp3", 1.0);
    EXPECT_EQ(countOf(soundsSince(g, sounds), "rub.mp3"), 1);
    // 1.05 s after the spray began, its own guard is over.
    g.wait(0.15);
    EXPECT_FALSE(panel->timedSoundOn);
    EXPECT_TRUE(effect("spray.mp3")->stopped);
}

// The guard's pending stop must cut only its own sound, not a loop started meanwhile.
TEST_F(Overlays, PendingGuardStopLeavesALoopPlaying) {
    panel->PlaySound("rub.mp3", 1.0);
    g.wait(0.5);
    // A bool as second argument asks for a loop, where a number gives the guard's seconds.
    panel->PlaySound("water_loop.mp3", true);
    // 1.1 s after the rub began, its guard has ended while the loop is still running.
    g.wait(0.6);
    ASSERT_FALSE(panel->timedSoundOn);
    EXPECT_TRUE(effect("rub.mp3")->stopped);
    ASSERT_NE(effect("water_loop.mp3"), nullptr);
    EXPECT_TRUE(effect("water_loop.mp3")->loop);
    EXPECT_FALSE(effect("water_loop.mp3")->stopped);
    panel->stopAllSound();
    EXPECT_TRUE(effect("water_loop.mp3")->stopped);
}

TEST_F(Overlays, NamedSoundHelpers) {
    panel->TapSound();
    panel->ToolPickSound();
    panel->ToolDropSound();
    panel->popupOpenClose(true);
    panel->popupOpenClose(false);
    EXPECT_EQ(soundsSince(g, sounds),
              (std::vector<std::string>{"button_tap_new.mp3", "pick_up_tool.mp3", "tool_back_to_place.mp3",
                                        "pop_up_open.mp3", "pop_up_close.mp3"}));
}

TEST_F(Overlays, BurstComesNextFrameWithACheerAndPraise) {
    particle->showParticle({300, 200}, false, 0);
    // Even a delay of 0 adds nothing during the call itself.
    EXPECT_TRUE(bursts("podiumStartsExplosion.plist").empty());
    g.frame();
    auto b = bursts("podiumStartsExplosion.plist");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->getPosition(), (Vec2{300, 200}));
    EXPECT_FLOAT_EQ(b[0]->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(b[0]->getDuration(), 0.5f);
    auto s = soundsSince(g, sounds);
    ASSERT_EQ(s.size(), 2u);
    // Finding the prefix at position 0 is a starts-with check; the rest of the name is left open.
    EXPECT_EQ(s[0].rfind("CompleteParticle_", 0), 0u);
    EXPECT_EQ(s[1].rfind("appreciation_", 0), 0u);
}

TEST_F(Overlays, TwoBurstsWithinOneDelayEndAsOneAtTheSecondPosition) {
    particle->showParticle({100, 100}, false, 0.5);
    g.wait(0.2);
    particle->showParticle({600, 400}, false, 0.5);
    // 0.55 s after the first call and 0.35 s after the second: the burst is already there, though
    // the second delay alone would end at 0.7 s. It keeps the first call's timing but takes the
    // second call's position.
    g.wait(0.35);
    auto b = bursts("podiumStartsExplosion.plist");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->getPosition(), (Vec2{600, 400}));
    // At 1.05 s both delays are over, so a second burst or a second pair of sounds would show by
    // now.
    g.wait(0.5);
    EXPECT_EQ(bursts("podiumStartsExplosion.plist").size(), 1u);
    EXPECT_EQ(soundsSince(g, sounds).size(), 2u);
}

TEST_F(Overlays, BurstAndShowerTogetherBothComeAtTheLastPosition) {
    particle->showParticle({100, 100}, false, 0.3);
    // The flag chooses the full-screen shower instead of the burst. The two do not replace each
    // other, but they share one position, so the burst moves to this point too.
    particle->showParticle({512, 384}, true, 0.3);
    g.wait(0.35);
    auto b = bursts("podiumStartsExplosion.plist");
    auto f = bursts("starpartical_FullSCreen.plist");
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(b[0]->getPosition(), (Vec2{512, 384}));
    EXPECT_EQ(f[0]->getPosition(), (Vec2{512, 384}));
    EXPECT_EQ(soundsSince(g, sounds).size(), 3u);
}

// A burst or a shower that has run out leaves the scene: a room full of
// finished effects would still walk, update and dump each of them.
TEST_F(Overlays, FinishedBurstsAndShowersLeaveTheScene) {
    particle->showParticle({100, 100}, false, 0);
    particle->showParticle({600, 400}, true, 0);
    g.frame();
    ASSERT_EQ(bursts("podiumStartsExplosion.plist").size(), 1u);
    ASSERT_EQ(bursts("starpartical_FullSCreen.plist").size(), 1u);
    const float showerEnds = bursts("starpartical_FullSCreen.plist")[0]->getDuration() +
                             bursts("starpartical_FullSCreen.plist")[0]->config().life +
                             bursts("starpartical_FullSCreen.plist")[0]->config().lifeVar;
    g.wait(0.5 + 1.0);
    EXPECT_FALSE(bursts("starpartical_FullSCreen.plist").empty()) << "the shower still runs";
    g.wait(showerEnds + 1.0);
    EXPECT_TRUE(bursts("podiumStartsExplosion.plist").empty());
    EXPECT_TRUE(bursts("starpartical_FullSCreen.plist").empty());
}

TEST_F(Overlays, HintsStartParked) {
    EXPECT_TRUE(parked(hint->hand));
    for (auto* a : hint->arrows) EXPECT_TRUE(parked(a));
    EXPECT_EQ(hint->multiCount, 30);
    // The hand is placed by the middle of its left edge, the arrows by the middle of their bottom
    // edge.
    EXPECT_EQ(hint->hand->getAnchorPoint(), (Vec2{0, 0.5f}));
    EXPECT_EQ(hint->arrows[0]->getAnchorPoint(), (Vec2{0.5f, 0}));
}

TEST_F(Overlays, AfterHideAllOnlyTheNewPressHintShows) {
    hint->ShowArrowHint(0, {100, 100});
    hint->ShowMultiArrowHint(4, {200, 200});
    hint->OneWayHint(0, {10, 10}, {500, 500});
    g.wait(0.3);
    hint->HideallHint();
    hint->pressHint(0, {300, 300});
    g.wait(0.25);
    EXPECT_EQ(hint->hand->getPosition(), (Vec2{300, 300}));
    EXPECT_LT(hint->hand->getScaleX(), 1.0f);  // pulsing
    for (auto* a : hint->arrows) {
        EXPECT_TRUE(parked(a));
        // Being parked is not enough: an action still running could bring the arrow back later.
        EXPECT_EQ(a->getNumberOfRunningActions(), 0);
    }
}

TEST_F(Overlays, ArrowShownTwiceBobsAtTheSecondPointOnly) {
    hint->ShowMultiArrowHint(3, {100, 100});
    g.wait(0.3);
    hint->ShowMultiArrowHint(3, {400, 300});
    g.wait(0.5);
    // Two actions here would mean that the first bob was still running beside the second.
    EXPECT_EQ(hint->arrows[3]->getNumberOfRunningActions(), 1);
    EXPECT_FLOAT_EQ(hint->arrows[3]->getPositionX(), 400);
    // Half a second into the bob the arrow is 10 above its point, 300 + 10.
    EXPECT_NEAR(hint->arrows[3]->getPositionY(), 310, 0.5);
    g.wait(2.0);  // one whole bob later
    EXPECT_FLOAT_EQ(hint->arrows[3]->getPositionX(), 400);
    EXPECT_NEAR(hint->arrows[3]->getPositionY(), 310, 0.5);
}

TEST_F(Overlays, HidingOneNumberedArrowLeavesTheOthers) {
    for (int i : {1, 2, 3}) hint->ShowMultiArrowHint(i, {100.f * i, 100});
    g.wait(0.2);
    hint->HideMultiArrowHint(2);
    g.wait(0.2);
    EXPECT_TRUE(parked(hint->arrows[2]));
    EXPECT_EQ(hint->arrows[2]->getNumberOfRunningActions(), 0);
    for (int i : {1, 3}) {
        EXPECT_FALSE(parked(hint->arrows[i]));
        EXPECT_EQ(hint->arrows[i]->getNumberOfRunningActions(), 1);
    }
}

TEST_F(Overlays, AHintHiddenBeforeItsDelayIsNeverSeen) {
    hint->pressHint(1.0, {300, 300});
    hint->TwoWayHint(1.0, {300, 300}, {600, 300});
    g.wait(0.5);
    hint->HideallHint();
    // 1.5 s after the calls, both one-second delays have passed, so a hint still pending would
    // have brought the hand back.
    g.wait(1.0);
    EXPECT_TRUE(parked(hint->hand));
}

TEST_F(Overlays, SingleArrowIgnoresItsDelay) {
    hint->ShowArrowHint(5.0, {250, 250});
    g.wait(0.5);
    // The single arrow is the first of the numbered ones, and it is in place long before the 5 s
    // it was given.
    EXPECT_FLOAT_EQ(hint->arrows[0]->getPositionX(), 250);
    EXPECT_NEAR(hint->arrows[0]->getPositionY(), 260, 0.5);
    hint->HideArrowHint();
    EXPECT_EQ(hint->arrows[0]->getPosition(), (Vec2{100000, 1000000}));
}

TEST_F(Overlays, HandHintsGlideFromToolToTarget) {
    hint->OneWayHint(0, {100, 100}, {500, 100});
    g.wait(1.0);
    // Halfway along the 400 units after 1 s, so one glide takes 2 s.
    EXPECT_NEAR(hint->hand->getPositionX(), 300, 5);
    g.wait(1.05);  // jumped back and gliding again
    // At 2.05 s the next glide is 0.05 s old, about 10 units from the start at 100.
    EXPECT_LT(hint->hand->getPositionX(), 120);
    // Called without hiding the first hint: the new glide has to replace the old one, or the hand
    // would not rest exactly at 100 below.
    hint->TwoWayHint(0, {100, 100}, {500, 100});
    g.wait(2.2);  // at the start, waiting half a second
    EXPECT_FLOAT_EQ(hint->hand->getPositionX(), 100);
}

// Wherever a mark is asked for, near an edge or past it, it is drawn whole
// inside the screen over all of its pulse, glide or bob, and the point it
// says it marks lies on the screen; a point with room around it is kept.
struct HintPlace {
    const char* name;
    Vec2 p;
};
void PrintTo(const HintPlace& h, std::ostream* os) { *os << h.name; }

class HintsOnScreen : public Overlays, public ::testing::WithParamInterface<HintPlace> {};

TEST_P(HintsOnScreen, EveryMarkIsDrawnWholeInsideTheScreen) {
    const Vec2 p = GetParam().p;
    const bool roomy = p.x >= 150 && p.x <= 850 && p.y >= 150 && p.y <= 650;
    auto inside = [](const moor::Rect& b) { return onScreen(b, 0.01f); };
    struct Kind {
        const char* name;
        std::function<void()> show;
        const moor::Sprite* drawn;
    };
    const Kind kinds[] = {
        {"press", [&] { hint->pressHint(0, p); }, hint->hand},
        {"glide to it", [&] { hint->OneWayHint(0, {512, 384}, p); }, hint->hand},
        {"glide from it", [&] { hint->TwoWayHint(0, p, {512, 384}); }, hint->hand},
        {"single arrow", [&] { hint->ShowArrowHint(0, p); }, hint->arrows[0]},
        {"numbered arrow", [&] { hint->ShowMultiArrowHint(5, p); }, hint->arrows[5]},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        hint->HideallHint();
        k.show();
        for (int f = 0; f < 160; ++f) {
            g.frame();
            const moor::Rect b = k.drawn->worldBoundingBox();
            ASSERT_TRUE(inside(b)) << "frame " << f << ": (" << b.minX() << ", " << b.minY() << ")-(" << b.maxX()
                                   << ", " << b.maxY() << ")";
        }
        const auto marks = hint->shown();
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_TRUE(inside({marks[0].at.x, marks[0].at.y, 0, 0}));
        EXPECT_TRUE(inside({marks[0].to.x, marks[0].to.y, 0, 0}));
        const Vec2 marked = std::string(k.name) == "glide to it" ? marks[0].to : marks[0].at;
        if (roomy) EXPECT_EQ(marked, p) << "moved though it had room";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, HintsOnScreen,
    ::testing::Values(HintPlace{"Middle", {512, 384}}, HintPlace{"LeftEdge", {0, 384}},
                      HintPlace{"RightEdge", {1024, 384}}, HintPlace{"NearTheRight", {950, 300}},
                      HintPlace{"PastTheRight", {1100, 300}}, HintPlace{"TopEdge", {512, 768}},
                      HintPlace{"NearTheTop", {600, 720}}, HintPlace{"BottomEdge", {512, 0}},
                      HintPlace{"TopLeft", {0, 768}}, HintPlace{"TopRight", {1024, 768}},
                      HintPlace{"BottomLeft", {0, 0}}, HintPlace{"PastTheBottomRight", {1100, -50}}),
    [](const auto& info) { return std::string(info.param.name); });
