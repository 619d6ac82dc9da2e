/*
 * Drives the static Kestrova calls against a fake Java bridge and checks which Java methods they
 * try to reach, in which order and with which arguments. The fixture hands Kestrova a pointer to
 * the recorder, a callback for the frame size and two class names; a test then calls an operation
 * and compares what the recorder's take() returns with the expected list. Kestrova keeps that
 * environment between calls, so each test installs its own and clears it at the end. The icon
 * operations first ask Java whether the icon is loaded, and the recorder's canned answer decides
 * whether further calls follow.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Kestrova.h"

namespace {

const std::string kSdk = "org/test/Sdk";
const std::string kActivity = "org/test/AppActivity";
const std::string kStringSig = "()Ljava/lang/String;";

// Equality includes the JNI signature and the arguments, so a right method name with a wrong
// descriptor still fails the comparison.
struct Call {
    std::string cls, method, signature;
    std::vector<int> args;
    bool operator==(const Call& o) const {
        return cls == o.cls && method == o.method && signature == o.signature && args == o.args;
    }
};

// GoogleTest finds this by argument-dependent lookup when it prints a mismatch, so it has to stay
// in the same namespace as Call.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    os << c.cls << "." << c.method << c.signature;
    for (int a : c.args) os << " " << a;
    return os;
}

// Records every attempted call; methods listed in `missing` do not exist.
class RecordingJava : public moor::JavaStatic {
public:
    std::vector<Call> calls;
    // Keyed by class and method name without the signature, so an entry hides every overload of
    // that name.
    std::set<std::pair<std::string, std::string>> missing;
    // Given to any string query that is not missing, whatever its method. An empty optional plays
    // the part of a null Java string.
    std::optional<std::string> iconAnswer = "YES";

    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<int>& args) override {
        // Recorded before the lookup in the missing set, so an attempt that reports failure still
        // shows up in the list.
        calls.push_back({cls, method, sig, args});
        return !missing.count({cls, method});
    }
    std::optional<std::string> callString(const std::string& cls, const std::string& method,
                                          const std::string& sig) override {
        calls.push_back({cls, method, sig, {}});
        if (missing.count({cls, method})) return std::nullopt;
        return iconAnswer;
    }
    // Leaves the list empty, so the next comparison sees only the calls made since this one.
    std::vector<Call> take() { return std::exchange(calls, {}); }
};

Call isIconLoadedCall() { return {kSdk, "isIconLoaded", kStringSig, {}}; }

class KestrovaTest : public ::testing::Test {
protected:
    // The callback captures the fixture and reads the frame when called, so a test can change the
    // frame later without installing the environment again. TearDown must clear it, because the
    // pointer and the callback refer to members that die with the fixture.
    void SetUp() override { Kestrova::setEnv({&java, [this] { return frame; }, kSdk, kActivity}); }
    void TearDown() override { Kestrova::clearEnv(); }

    RecordingJava java;
    moor::Size frame{1024, 768};
};

struct SimpleCase {
    // The operation is a plain function pointer, so the lambdas in the table may not capture
    // anything; the static Kestrova calls need no object.
    const char* name;
    void (*op)();
    Call expected;
};

TEST_F(KestrovaTest, EachPlainOperationMakesItsOneCall) {
    // The two rectangle banner rows pin the named constant to 4 and show that a negative position
    // passes through unchanged.
    const SimpleCase cases[] = {
        {"showInterstitialAds", [] { Kestrova::showInterstitialAds(); }, {kSdk, "interstitialAd", "()V", {}}},
        {"showBannerAdsBottom", [] { Kestrova::showBannerAdsBottom(); }, {kSdk, "bannerAdBottom", "()V", {}}},
        {"hideBannerAds", [] { Kestrova::hideBannerAds(); }, {kSdk, "hideBanner", "()V", {}}},
        {"showRectangleBanner", [] { Kestrova::showRectangleBanner(rectangleBannerPostion); },
         {kSdk, "showRectangleBanner", "(I)V", {4}}},
        {"showRectangleBanner(-7)", [] { Kestrova::showRectangleBanner(-7); },
         {kSdk, "showRectangleBanner", "(I)V", {-7}}},
        {"hideRectangleBanner", [] { Kestrova::hideRectangleBanner(); }, {kSdk, "rectangleBannerHide", "()V", {}}},
        {"showMoreApps", [] { Kestrova::showMoreApps(); }, {kSdk, "moreApps", "()V", {}}},
        {"isIconADLoaded", [] { Kestrova::isIconADLoaded(); }, isIconLoadedCall()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.op();
        EXPECT_EQ(java.take(), std::vector<Call>{c.expected});
    }
}

// The three vectors are the expected integer arguments: the icon's rectangle, the front frame's
// rectangle, and the rectangle sent when hiding.
struct IconCase {
    moor::Size frame;
    float x;
    std::vector<int> icon, front, hidden;
};

// Icon 58 x 86 at (x, 700); screen rectangles are left, top, width, height, truncated toward zero
// (the frame's top edge sits 2.2 design units above the screen, so -2 rather than -3).
TEST_F(KestrovaTest, IconAdRectanglesFollowTheFrame) {
    // Widths scale by frame width / 1024 and heights by frame height / 768, each on its own. At
    // 1280 x 800 a width of 58 becomes 72.5, cut to 72, and a height of 86 becomes 89.58, cut to
    // 89.
    const IconCase cases[] = {
        {{1024, 768}, 858, {834, 16, 58, 86}, {790, -2, 134, 140}, {0, 768, 0, 0}},
        {{1024, 768}, 960, {936, 16, 58, 86}, {892, -2, 134, 140}, {0, 768, 0, 0}},
        {{2048, 1536}, 858, {1668, 32, 116, 172}, {1581, -4, 268, 280}, {0, 1536, 0, 0}},
        {{2048, 1536}, 960, {1872, 32, 116, 172}, {1785, -4, 268, 280}, {0, 1536, 0, 0}},
        {{1366, 768}, 858, {1112, 16, 77, 86}, {1055, -2, 178, 140}, {0, 768, 0, 0}},
        {{1366, 768}, 960, {1248, 16, 77, 86}, {1191, -2, 178, 140}, {0, 768, 0, 0}},
        {{1280, 800}, 858, {1042, 16, 72, 89}, {988, -2, 167, 146}, {0, 800, 0, 0}},
        {{1280, 800}, 960, {1170, 16, 72, 89}, {1116, -2, 167, 146}, {0, 800, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " at x " << c.x);
        frame = c.frame;
        Kestrova::showIconAd(c.x, 700, 58, 86);
        EXPECT_EQ(java.take(), (std::vector<Call>{isIconLoadedCall(),
                                                  {kSdk, "showIconAd", "(IIII)V", c.icon},
                                                  {kActivity, "showIconAd_Front", "(IIII)V", c.front}}));
        // Hiding removes the activity's frame first, then sends the icon a rectangle of zero size
        // whose top equals the frame height, at the bottom edge of the screen.
        Kestrova::hideIconAd();
        EXPECT_EQ(java.take(), (std::vector<Call>{isIconLoadedCall(),
                                                  {kActivity, "RemoveIconAd_BackFront", "()V", {}},
                                                  {kSdk, "showIconAd", "(IIII)V", c.hidden}}));
    }
}

TEST_F(KestrovaTest, NotReadyMeansNoCallBeyondTheQuestion) {
    // Only the exact text YES counts as ready: other case, surrounding spaces, a trailing newline,
    // an empty string and null all mean no.
    const std::optional<std::string> answers[] = {"yes", "YES ", " YES", "Yes", "NO", "", "YES\n", std::nullopt};
    for (const auto& a : answers) {
        SCOPED_TRACE(a ? "\"" + *a + "\"" : std::string("null"));
        java.iconAnswer = a;
        EXPECT_FALSE(Kestrova::isIconADLoaded());
        Kestrova::showIconAd(858, 700, 58, 86);
        Kestrova::hideIconAd();
        // Three questions for three operations: the answer is asked for again each time and not
        // remembered.
        EXPECT_EQ(java.take(), (std::vector<Call>{isIconLoadedCall(), isIconLoadedCall(), isIconLoadedCall()}));
    }
}

TEST_F(KestrovaTest, MissingQuestionMethodMeansNotReady) {
    // The recorder notes the attempt and returns an empty optional, so a missing method looks the
    // same to the caller as a null answer.
    java.missing.insert({kSdk, "isIconLoaded"});
    EXPECT_FALSE(Kestrova::isIconADLoaded());
    Kestrova::showIconAd(858, 700, 58, 86);
    Kestrova::hideIconAd();
    EXPECT_EQ(java.take(), (std::vector<Call>{isIconLoadedCall(), isIconLoadedCall(), isIconLoadedCall()}));
}

TEST_F(KestrovaTest, AMissingMethodDoesNotStopTheNextCall) {
    java.missing.insert({kSdk, "showIconAd"});
    java.missing.insert({kActivity, "RemoveIconAd_BackFront"});
    Kestrova::showIconAd(858, 700, 58, 86);
    Kestrova::hideIconAd();
    const auto calls = java.take();
    // Two operations of three calls each. Indexes 1 and 4 are the missing methods, so 2 and 5 are
    // the calls that must still follow them; the assertion stops the test before a short list is
    // indexed.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[2], (Call{kActivity, "showIconAd_Front", "(IIII)V", {790, -2, 134, 140}}));
    EXPECT_EQ(calls[5], (Call{kSdk, "showIconAd", "(IIII)V", {0, 768, 0, 0}}));
}

TEST_F(KestrovaTest, HideBeforeShowRemovesFrameAndShrinksIcon) {
    // Hiding does not depend on an earlier show, and a second hide repeats the same three calls.
    Kestrova::hideIconAd();
    Kestrova::hideIconAd();
    EXPECT_EQ(java.take(), (std::vector<Call>{isIconLoadedCall(),
                                              {kActivity, "RemoveIconAd_BackFront", "()V", {}},
                                              {kSdk, "showIconAd", "(IIII)V", {0, 768, 0, 0}},
                                              isIconLoadedCall(),
                                              {kActivity, "RemoveIconAd_BackFront", "()V", {}},
                                              {kSdk, "showIconAd", "(IIII)V", {0, 768, 0, 0}}}));
    Kestrova::showIconAd(960, 700, 58, 86);
    EXPECT_EQ(java.take().size(), 3u);
}

TEST_F(KestrovaTest, FrameSizeIsReadAtEachCall) {
    Kestrova::showIconAd(858, 700, 58, 86);
    // Changed between two identical calls: a cached size would repeat 834, while the doubled frame
    // must give 1668.
    frame = {2048, 1536};
    Kestrova::showIconAd(858, 700, 58, 86);
    const auto calls = java.take();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[1].args, (std::vector<int>{834, 16, 58, 86}));
    EXPECT_EQ(calls[4].args, (std::vector<int>{1668, 32, 116, 172}));
}

TEST_F(KestrovaTest, WithoutAnEnvironmentNothingIsCalled) {
    // Returns the one result there is; the void operations are judged by the empty call list at
    // the end.
    auto everything = [] {
        Kestrova::showInterstitialAds();
        Kestrova::showBannerAdsBottom();
        Kestrova::hideBannerAds();
        Kestrova::showRectangleBanner(4);
        Kestrova::hideRectangleBanner();
        Kestrova::showIconAd(858, 700, 58, 86);
        Kestrova::hideIconAd();
        Kestrova::showMoreApps();
        return Kestrova::isIconADLoaded();
    };
    Kestrova::clearEnv();
    EXPECT_FALSE(everything());
    Kestrova::setEnv({&java, nullptr, kSdk, kActivity});  // no frame size: not usable
    EXPECT_FALSE(everything());
    // Here the bridge pointer is null while the frame callback works, so an operation that skipped
    // the check would dereference null.
    Kestrova::setEnv({nullptr, [] { return moor::Size{1024, 768}; }, kSdk, kActivity});
    EXPECT_FALSE(everything());
    // The list was never taken, so this covers the rounds above in which the recorder could have
    // been reached.
    EXPECT_TRUE(java.calls.empty());
}

}  // namespace
