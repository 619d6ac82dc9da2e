#include "backend/headless/script.h"
#include "core/audio.h"
#include "core/services.h"
#include "engine_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <thread>

using namespace moor;
using namespace moor::headless;
using enginetest::EngineTest;

// One accepted line and the command it must give. PrintTo makes a failing case show its text
// instead of raw bytes, and count may be left out by rows that carry no number of events.
struct GoodLine {
    const char* text;
    Command::Kind kind;
    Vec2 a, b;
    double seconds;
    long long count = 0;
    friend void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.text; }
};

class ScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLine, Parses) {
    const GoodLine& c = GetParam();
    std::vector<Command> cmds = parseScript(std::string("# set-up\n\n") + c.text + "\n");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, c.kind);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[0].a, c.a);
    EXPECT_EQ(cmds[0].b, c.b);
    EXPECT_DOUBLE_EQ(cmds[0].seconds, c.seconds);
    EXPECT_EQ(cmds[0].count, c.count);
}

INSTANTIATE_TEST_SUITE_P(Script, ScriptGoodLine,
                         ::testing::Values(GoodLine{"wait 1.5", Command::Wait, {}, {}, 1.5},
                                           GoodLine{"wait 0", Command::Wait, {}, {}, 0},
                                           GoodLine{"down 10 20", Command::Down, {10, 20}, {}, 0},
                                           GoodLine{"move -5 2.5", Command::Move, {-5, 2.5f}, {}, 0},
                                           GoodLine{"up 1e2 0", Command::Up, {100, 0}, {}, 0},
                                           GoodLine{"cancel 3 4", Command::Cancel, {3, 4}, {}, 0},
                                           GoodLine{"   tap\t512   384  ", Command::Tap, {512, 384}, {}, 0},
                                           GoodLine{"drag 0 0 100 50 0.5", Command::Drag, {0, 0}, {100, 50}, 0.5},
                                           GoodLine{"key back", Command::KeyBack, {}, {}, 0},
                                           GoodLine{"background", Command::Background, {}, {}, 0},
                                           GoodLine{"foreground # comes back", Command::Foreground, {}, {}, 0},
                                           GoodLine{"dump", Command::Dump, {}, {}, 0},
                                           GoodLine{"wait 86400", Command::Wait, {}, {}, 86400},
                                           GoodLine{"tap 884 1e38", Command::Tap, {884, 1e38f}, {}, 0},
                                           // Beyond a float: as far as one goes (the game sees the screen's edge).
                                           GoodLine{"drag 0 -1e300 1e300 5 1", Command::Drag,
                                                    {0, -std::numeric_limits<float>::max()},
                                                    {std::numeric_limits<float>::max(), 5}, 1},
                                           // Any number: one too small for a double is as near as one comes.
                                           GoodLine{"tap 1e-310 1", Command::Tap, {0, 1}, {}, 0},
                                           GoodLine{"tap 1e-400 -0", Command::Tap, {0, 0}, {}, 0},
                                           GoodLine{"move -1e400 1e400", Command::Move,
                                                    {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                                                    {}, 0},
                                           GoodLine{"monkey 250", Command::Monkey, {}, {}, 0, 250},
                                           GoodLine{"monkey 0", Command::Monkey, {}, {}, 0, 0},
                                           GoodLine{"autoplay", Command::Autoplay, {}, {}, 0}));

struct BadScript {
    const char* name;
    std::string text;
    int line;
    friend void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }
};

class ScriptBadLine : public ::testing::TestWithParam<BadScript> {};

// The line number must be in the exception's field and also open its message; rfind with position
// 0 is a test for "starts with".
TEST_P(ScriptBadLine, NamesItsLine) {
    const BadScript& c = GetParam();
    try {
        parseScript(c.text);
        // Reached only when parseScript accepts the text, since a ScriptError jumps over it.
        FAIL() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ":", 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptBadLine,
    ::testing::Values(BadScript{"unknown_word", "wait 1\nfly 1 2\n", 2}, BadScript{"missing_number", "tap 1\n", 1},
                      BadScript{"extra_number", "wait 1 2", 1}, BadScript{"not_a_number", "# c\n\ndown 1 two\n", 3},
                      BadScript{"number_with_tail", "down 1 2px", 1}, BadScript{"negative_wait", "wait -1", 1},
                      BadScript{"negative_drag_time", "wait 1\ndrag 0 0 1 1 -2", 2},
                      BadScript{"not_finite", "wait inf", 1}, BadScript{"nan", "move nan 1", 1},
                      BadScript{"wrong_key", "key home", 1}, BadScript{"key_alone", "key", 1},
                      BadScript{"words_after_a_bare_command", "dump now", 1}, BadScript{"upper_case", "WAIT 1", 1},
                      BadScript{"first_bad_line_wins", "wait 1\nwait x\nfly\n", 2},
                      // Times beyond a day would overflow the frame count.
                      BadScript{"wait_beyond_a_day", "wait 86400.5", 1}, BadScript{"huge_wait", "wait 1e300", 1},
                      BadScript{"huge_drag_time", "tap 1 1\ndrag 0 0 10 10 1e300", 2},
                      BadScript{"negative_monkey", "monkey -1", 1}, BadScript{"fractional_monkey", "monkey 2.5", 1},
                      BadScript{"monkey_too_many", "monkey 2e9", 1}, BadScript{"monkey_alone", "monkey", 1},
                      BadScript{"autoplay_with_a_number", "autoplay 5", 1},
                      BadScript{"infinity_spelt_out", "tap infinity 1", 1}, BadScript{"negative_inf", "tap 1 -inf", 1},
                      BadScript{"huge_monkey", "monkey 1e400", 1},
                      // The mark an editor saves goes only before the first line.
                      BadScript{"byte_order_mark_later", "wait 1\n\xEF\xBB\xBFwait 1\n", 2},
                      BadScript{"a_line_too_long", "wait 1\n# 5000 bytes of comment: " + std::string(5000, 'x') + "\nwait 1\n", 2}),
    enginetest::ByName());

TEST(Script, EmptyAndCommentOnlyTextsHaveNoCommands) {
    EXPECT_TRUE(parseScript("").empty());
    EXPECT_TRUE(parseScript("# nothing\n   \n\t# more\n").empty());
    EXPECT_EQ(parseScript("wait 1\r\ntap 1 2\r\n").size(), 2u);
    EXPECT_EQ(parseScript("\xEF\xBB\xBFwait 1\n").size(), 1u) << "a byte-order mark first, as the config takes it";
    EXPECT_EQ(parseScript("\xEF\xBB\xBF").size(), 0u);
    EXPECT_EQ(parseScript("wait 1\ntap 1 2").size(), 2u) << "a last line without its newline";
}

// A script is read a block at a time: an endless line is refused once it is
// too long, having asked for no more than a block beyond it, and a script of
// a million lines is given a command at a time.
TEST(Script, IsReadAsItComesWithBoundedLines) {
    size_t asked = 0;
    ScriptReader endless([&](char* to, size_t n, std::string&) {
        static const std::string words = "tap 1 1 ";
        for (size_t i = 0; i < n; ++i) to[i] = words[(asked + i) % words.size()];
        asked += n;
        return static_cast<long>(n);
    });
    Command c{};
    try {
        endless.next(c);
        FAIL() << "an endless line was taken";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line, 1);
        EXPECT_NE(std::string(e.what()).find("longer than 4096 bytes"), std::string::npos) << e.what();
    }
    EXPECT_LE(asked, 65536u + kMaxScriptLine);

    long lines = 0;
    ScriptReader many([&](char* to, size_t n, std::string&) {
        size_t k = 0;
        for (; lines < 1000000 && k + 8 <= n; ++lines, k += 8) std::memcpy(to + k, "tap 3 4\n", 8);
        return static_cast<long>(k);
    });
    long seen = 0;
    while (many.next(c)) {
        ++seen;
        ASSERT_EQ(c.line, seen);
        ASSERT_EQ(c.a, Vec2(3, 4));
    }
    EXPECT_EQ(seen, 1000000);

    ScriptReader broken([](char*, size_t, std::string& why) {
        why = "Input/output error";
        return -1L;
    });
    EXPECT_THROW(broken.next(c), ScriptError);
}

namespace {

// A tiny game: one layer that notes each event with the frame it came in.
class TinyLayer : public Layer {
public:
    static TinyLayer* create() { return makeNode<TinyLayer>(); }
    bool init() override {
        Layer::init();
        setName("Tiny");
        listenForTouches();
        listenForKeys();
        return true;
    }
    // Coordinates are cut to whole numbers. The frame number is the count of frames finished so
    // far, so an event sent before the first tick is noted @0.
    void note(const char* what, const Touches& t) {
        seen.push_back(std::string(what) + " " + std::to_string(int(t[0]->getLocation().x)) + "," +
                       std::to_string(int(t[0]->getLocation().y)) + " @" + std::to_string(Director::get().frames()));
    }
    void onTouchesBegan(const Touches& t) override { note("down", t); }
    void onTouchesMoved(const Touches& t) override { note("move", t); }
    void onTouchesEnded(const Touches& t) override { note("up", t); }
    void onTouchesCancelled(const Touches& t) override { note("cancel", t); }
    // Only the release is noted, so one "key back" in a script leaves one entry.
    void onKeyReleased(KeyCode k) override {
        seen.push_back("key @" + std::to_string(Director::get().frames()));
        if (endOnKey) Director::get().end();
    }
    std::vector<std::string> seen;
    bool endOnKey = false;
};

// Launches the tiny game on a given platform and keeps what a test wants to look at afterwards.
// The launch count shows whether a run got as far as starting the game: it stays 0 when the script
// is refused.
class TinyApp : public Application {
public:
    explicit TinyApp(Platform& p) : platform_(p) {}
    bool applicationDidFinishLaunching() override {
        ++launched;
        auto& d = Director::get();
        d.setView(platform_.createView("tiny"));
        d.getView()->setDesignResolution({1024, 768}, ResolutionPolicy::ExactFit);
        Scene* s = Scene::create();
        layer = TinyLayer::create();
        // Copied at launch, so a test has to set the app's flag before it runs the script.
        layer->endOnKey = endOnKey;
        s->addChild(layer);
        d.runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override {
        events.push_back("bg @" + std::to_string(Director::get().frames()));
    }
    void applicationWillEnterForeground() override {
        events.push_back("fg @" + std::to_string(Director::get().frames()));
    }

    Platform& platform_;
    // Not owned: the layer belongs to the scene. Each launch points this at a new layer, and the
    // old one must not be used after a director reset.
    TinyLayer* layer = nullptr;
    int launched = 0;
    bool endOnKey = false;
    std::vector<std::string> events;
};

}  // namespace

class HeadlessRunTest : public EngineTest {
protected:
    // Returns the platform's exit status: 0 for a run that was played, 2 for a script that was
    // refused. Calling it again replaces the script file but keeps all other options and the app's
    // state.
    int run(const std::string& script) {
        writeFile("play.txt", script);
        platform_.options().script = dir_ + "/play.txt";
        return platform_.run(app_);
    }
    // Lives in the derived fixture, so the platform it refers to is built before it and destroyed
    // after it.
    TinyApp app_{platform_};
};

TEST_F(HeadlessRunTest, ScriptDrivesTouchesKeysAndFrames) {
    ASSERT_EQ(run("# a short play\n"
                  "down 100 200\n"
                  "move 110 210\n"
                  "wait 0.5\n"
                  "up 120 220\n"
                  "tap 5 6\n"
                  "drag 0 0 60 30 0.05\n"
                  "down 7 7\n"
                  "cancel 7 7\n"
                  "cancel 8 8\n"  // no finger down: nothing to cancel, a frame still passes
                  "key back\n"
                  "background\n"
                  "foreground\n"),
              0)
        << platform_.error();
    EXPECT_EQ(app_.launched, 1);
    EXPECT_EQ(app_.layer->seen, (std::vector<std::string>{
                                    "down 100,200 @0", "move 110,210 @1", "up 120,220 @32", "down 5,6 @33",
                                    "up 5,6 @34", "down 0,0 @35", "move 20,10 @36", "move 40,20 @37", "move 60,30 @38",
                                    "up 60,30 @39", "down 7,7 @40", "cancel 7,7 @41", "key @43"}));
    EXPECT_EQ(app_.events, (std::vector<std::string>{"bg @44", "fg @45"}));
    EXPECT_EQ(Director::get().frames(), 46u);
    EXPECT_NEAR(platform_.frameLoop().clock(), 46.0 / 60.0, 1e-9);
}

// The script is parsed as a whole before the game starts. Its first command is fine, yet nothing
// is launched and no frame passes.
TEST_F(HeadlessRunTest, BadLineStopsTheRunWithStatusTwo) {
    EXPECT_EQ(run("wait 1\n# fine so far\nwait soon\ntap 1 1\n"), 2);
    EXPECT_NE(platform_.error().find("line 3"), std::string::npos) << platform_.error();
    EXPECT_EQ(app_.launched, 0);
    EXPECT_EQ(Director::get().frames(), 0u);
}

// A folder is no script, nor is an endless device; a script piped in is read to its end.
TEST_F(HeadlessRunTest, ScriptThatIsAFolderOrEndlessIsStatusTwoAPipeIsRead) {
    std::filesystem::create_directory(dir_ + "/folder");
    struct Case {
        std::string path;
        const char* says;
    };
    for (const Case& c : {Case{dir_ + "/folder", "folder: is a folder"}, Case{"/dev/zero", "line 1: longer than 4096 bytes"}}) {
        SCOPED_TRACE(c.path);
        platform_.options().script = c.path;
        EXPECT_EQ(platform_.run(app_), 2);
        EXPECT_NE(platform_.error().find(c.says), std::string::npos) << platform_.error();
        EXPECT_EQ(app_.launched, 0);
    }
    const std::string fifo = dir_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo) << "tap 5 6\n"; });
    platform_.options().script = fifo;
    EXPECT_EQ(platform_.run(app_), 0) << platform_.error();
    writer.join();
    EXPECT_EQ(app_.layer->seen, (std::vector<std::string>{"down 5,6 @0", "up 5,6 @1"}));
}

// A tool on the frame loop that answers one kind of request from the script,
// noting the frame each came in, and hears the run end.
struct Answering : FrameHook {
    explicit Answering(std::string what, bool endsWell = true) : what(std::move(what)), endsWell(endsWell) {}
    bool answers(const std::string& request) const override { return request == what; }
    void request(const std::string& request) override {
        heard.push_back(request + " @" + std::to_string(Director::get().frames()));
    }
    bool runEnded() override {
        heard.push_back("end");
        return endsWell;
    }
    std::string what;
    bool endsWell;
    std::vector<std::string> heard;
};

TEST_F(HeadlessRunTest, AutoplayNeedsAnAutoplayer) {
    EXPECT_EQ(run("wait 1\nautoplay\n"), 2);
    EXPECT_NE(platform_.error().find("line 2"), std::string::npos) << platform_.error();
    EXPECT_EQ(app_.launched, 0);
    Answering demo("autoplay");
    platform_.frameLoop().attach(&demo);
    EXPECT_EQ(run("wait 1\nautoplay\nwait 1\n"), 0) << platform_.error();
    platform_.frameLoop().detach(&demo);
    EXPECT_EQ(demo.heard, (std::vector<std::string>{"autoplay @60", "end"}));
}

TEST_F(HeadlessRunTest, MonkeySendsSeededEventsAndSaysWhatItSent) {
    // Plays a script from a clean director, so frame numbers start at 0 again and two runs can be
    // compared as text. The list is returned as a copy because the next reset takes the layer
    // away.
    auto play = [&](unsigned long long seed, const std::string& script) {
        platform_.options().seed = seed;
        Director::reset();
        app_.events.clear();
        EXPECT_EQ(run(script), 0) << platform_.error();
        return app_.layer->seen;
    };
    const std::vector<std::string> first = play(7, "monkey 300\n");
    EXPECT_EQ(play(7, "monkey 300\n"), first) << "the same seed sends the same events";
    EXPECT_NE(play(8, "monkey 300\n"), first);
    // Splitting 300 into 100 and 200 gives the same events only if the second line continues the
    // random sequence; seeding again per line would repeat the first 100.
    EXPECT_EQ(play(7, "monkey 100\nmonkey 200\n"), first) << "one stream of events across the lines";

    const Monkey* m = platform_.lastMonkey();
    ASSERT_NE(m, nullptr);
    // This is the monkey of the split run, so 300 also shows that its count goes on across the two
    // lines.
    EXPECT_EQ(m->sent(), 300);
    long long sum = 0;
    // Each kind must have come up at least once, and the kinds together must account for all the
    // events, so none is sent without being counted.
    for (int k = 0; k < Monkey::kKinds; ++k) {
        EXPECT_GT(m->sent(Monkey::Kind(k)), 0) << Monkey::kindName(Monkey::Kind(k));
        sum += m->sent(Monkey::Kind(k));
    }
    EXPECT_EQ(sum, 300);
    EXPECT_EQ(app_.events.size() % 2, 0u) << "background and foreground come in pairs";
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.back().rfind("monkey: 300 events, seed 7 (tap ", 0), 0u) << log_.back();
    EXPECT_NE(log_.back().find("screens: Tiny"), std::string::npos) << log_.back();
    for (const std::string& e : first) {
        // Every point the game saw lies on the screen.
        if (e.rfind("key", 0) == 0) continue;
        // For "down 100,200 @0" the blank is at 4, the comma at 8 and " @" at 12, which gives
        // "100" and "200". Key entries have no comma and are skipped above.
        const size_t sp = e.find(' '), comma = e.find(','), at = e.find(" @");
        const int x = std::stoi(e.substr(sp + 1, comma - sp - 1)), y = std::stoi(e.substr(comma + 1, at - comma - 1));
        EXPECT_TRUE(x >= 0 && x <= 1024 && y >= 0 && y <= 768) << e;
    }
}

// The game ends on a back key here, so a single one sent by mistake would show twice: in the
// monkey's count and in the director's ending state. The monkey runs from the options alone,
// without a script.
TEST_F(HeadlessRunTest, MonkeyKeepsOffTheBackKeyWhereItIsRefused) {
    platform_.options().backKeyAllowed = [] { return false; };
    app_.endOnKey = true;
    platform_.options().monkeyEvents = 400;
    EXPECT_EQ(platform_.run(app_), 0) << platform_.error();
    EXPECT_FALSE(Director::get().isEnding());
    EXPECT_EQ(platform_.lastMonkey()->sent(), 400);
    EXPECT_EQ(platform_.lastMonkey()->sent(Monkey::BackKey), 0);
}

// With this many events a back key turns up long before the last one and ends the game. The run
// still counts as a success, and the summary says that it was cut short.
TEST_F(HeadlessRunTest, MonkeyStopsWhenTheGameEnds) {
    app_.endOnKey = true;
    EXPECT_EQ(run("monkey 100000\n"), 0);
    EXPECT_TRUE(Director::get().isEnding());
    EXPECT_LT(platform_.lastMonkey()->sent(), 100000);
    EXPECT_NE(log_.back().find("the run ended before the last event"), std::string::npos) << log_.back();
}

TEST_F(HeadlessRunTest, MissingScriptIsStatusTwo) {
    platform_.options().script = dir_ + "/nope.txt";
    EXPECT_EQ(platform_.run(app_), 2);
    EXPECT_NE(platform_.error().find("nope.txt"), std::string::npos);
}

TEST_F(HeadlessRunTest, WithoutScriptItNeedsATimeLimit) {
    EXPECT_EQ(platform_.run(app_), 2);
    EXPECT_NE(platform_.error().find("--monkey"), std::string::npos) << platform_.error();
    platform_.options().maxTime = 1;
    EXPECT_EQ(platform_.run(app_), 0) << platform_.error();
    EXPECT_NEAR(platform_.frameLoop().clock(), 1.0, 1e-9);
}

// A wait of 0.1 s is six frames, 0 to 5, so the key comes @6. The ten seconds and the tap after it
// are not played.
TEST_F(HeadlessRunTest, GameThatEndsItselfEndsTheRun) {
    app_.endOnKey = true;
    EXPECT_EQ(run("wait 0.1\nkey back\nwait 10\ntap 1 1\n"), 0);
    EXPECT_EQ(app_.layer->seen, (std::vector<std::string>{"key @6"}));
    EXPECT_TRUE(Director::get().isEnding());
}

TEST_F(HeadlessRunTest, TimeLimitCutsTheScriptShort) {
    platform_.options().maxTime = 0.5;
    EXPECT_EQ(run("wait 0.4\ntap 1 1\nwait 5\ntap 2 2\n"), 0);
    EXPECT_EQ(app_.layer->seen, (std::vector<std::string>{"down 1,1 @24", "up 1,1 @25"}));
    EXPECT_NEAR(platform_.frameLoop().clock(), 0.5, 1e-9);
}

// The dump tool writes a line at each `dump` and one more when the run ends;
// a tool that could not do its part fails the run.
TEST_F(HeadlessRunTest, DumpLinesAreAskedForWhereTheScriptSaysAndTheEndIsHeard) {
    Answering dump("dump");
    platform_.frameLoop().attach(&dump);
    EXPECT_EQ(run("dump\nwait 0.1\ndump\n"), 0);
    EXPECT_EQ(dump.heard, (std::vector<std::string>{"dump @0", "dump @6", "end"}));
    Answering failing("dump", false);
    platform_.frameLoop().attach(&failing);
    EXPECT_EQ(run("dump\n"), 1);
    EXPECT_EQ(failing.heard, (std::vector<std::string>{"end"})) << "the first tool that answers takes the request";
    platform_.frameLoop().detach(&dump);
    platform_.frameLoop().detach(&failing);
}

// Routes Audio to the platform's recorder for one test at a time.
class RecordingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::get().setBackend(&platform_.recordedAudio());
    }
    void TearDown() override {
        // Audio is shared by all tests while the recorder belongs to this fixture's platform, so
        // it has to be detached before the platform goes.
        Audio::get().setBackend(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(RecordingTest, AudioKeepsEveryEffectAndTheMusicState) {
    // Three bytes are no playable sound, but the recorder marks an effect as missing by its file,
    // so this is enough. The humming sound has no file, is marked missing, and still gets its own
    // id and an entry.
    writeFile("pop.mp3", "ID3");
    auto& rec = platform_.recordedAudio();
    Audio::get().playBackgroundMusic("tune.mp3");
    uint32_t a = Audio::get().playEffect("pop.mp3");
    uint32_t b = Audio::get().playEffect("hum_missing.mp3", true);
    EXPECT_NE(a, b);
    // Stopping goes by id: the first effect must stay unstopped.
    Audio::get().stopEffect(b);
    Audio::get().pauseBackgroundMusic();
    ASSERT_EQ(rec.effects.size(), 2u);
    EXPECT_EQ(rec.effects[0].name, "pop.mp3");
    EXPECT_FALSE(rec.effects[0].missing);
    EXPECT_FALSE(rec.effects[0].stopped);
    EXPECT_TRUE(rec.effects[1].missing);
    EXPECT_TRUE(rec.effects[1].loop);
    EXPECT_TRUE(rec.effects[1].stopped);
    EXPECT_EQ(rec.musicName, "tune.mp3");
    EXPECT_FALSE(rec.musicPlaying);
    Audio::get().resumeBackgroundMusic();
    EXPECT_TRUE(rec.musicPlaying);
    Audio::get().playEffect("hum_missing.mp3");
    // The missing file was asked for twice but is mentioned in one log line, so a repeated effect
    // does not flood the log.
    EXPECT_EQ(logged("hum_missing.mp3"), 1);
}

// Answers are looked up by method name. isIconLoaded has an answer from the start, other has none
// and gives nullopt, and storing nullopt takes the first answer away. Calls without an answer are
// recorded too, which makes four.
TEST_F(RecordingTest, JavaAnswersWhatItIsToldAndKeepsTheCalls) {
    auto& java = platform_.recordedJava();
    JavaStatic& j = Director::get().java();
    EXPECT_TRUE(j.callVoid("org/x/Ads", "showBanner", "(I)V", {3}));
    EXPECT_EQ(j.callString("org/x/Ads", "isIconLoaded", "()Ljava/lang/String;"), std::string("YES"));
    EXPECT_EQ(j.callString("org/x/Ads", "other", "()Ljava/lang/String;"), std::nullopt);
    java.answers["isIconLoaded"] = std::nullopt;
    EXPECT_EQ(j.callString("org/x/Ads", "isIconLoaded", "()Ljava/lang/String;"), std::nullopt);
    ASSERT_EQ(java.calls.size(), 4u);
    EXPECT_EQ(java.calls[0].method, "showBanner");
    EXPECT_EQ(java.calls[0].args, std::vector<int>{3});
}

// The scheme decides: https is opened, while file and javascript addresses are turned down.
// Refused ones are kept in a list of their own, so a test can tell a refusal from a call that was
// not made.
TEST_F(RecordingTest, OnlyWebAddressesAreOpened) {
    UrlOpener& urls = Director::get().urlOpener();
    EXPECT_TRUE(urls.open("https://example.org/privacy"));
    EXPECT_FALSE(urls.open("file:///etc/passwd"));
    EXPECT_FALSE(urls.open("javascript:alert(1)"));
    EXPECT_EQ(platform_.recordedUrls().opened, std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_EQ(platform_.recordedUrls().refused.size(), 2u);
}
