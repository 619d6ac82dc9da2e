// Kestrova and the JNI bridge against a real VM running the Java stand-ins.
// A process holds one VM, so every case shares the one created at start-up.
#include <gtest/gtest.h>

#if !defined(TIDYMOOR_HAVE_JNI) || !defined(TM_JAVA_CLASSES_DIR)
#error "built without the JNI bridge or the Java stand-ins; tests/adbridge/CMakeLists.txt leaves this file out then"
#endif

#include <jni.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/JniJavaStatic.h"
#include "app/Kestrova.h"
#include "core/log.h"

namespace {

// Class paths in the slash form that JNI's FindClass expects, not the dotted Java form.
const std::string kSdk = "org/tidymoor/ads/KestrovaBridge";
const std::string kActivity = "org/tidymoor/game/AppActivity";
const std::string kReward = "org/tidymoor/ads/KestrovaReward";

// Both are filled in by VmEnvironment before the first test. A JNIEnv belongs to one thread, so
// the helpers below that use g_env may be called on the main thread only.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;  // the main thread's

// What the VM prints (its -Xcheck:jni complaints among it), kept for the checks below.
std::mutex g_vmOutputMutex;
std::string g_vmOutput;

// Stands in for the VM's own vfprintf: it keeps a copy of the text and still prints it. The first
// formatting uses up its argument list, so it works on a va_copy and leaves args for the real
// print. Output longer than the buffer is cut in the kept copy, while the stream gets all of it.
// The VM may print from several threads, hence the lock.
jint JNICALL captureVmOutput(FILE* stream, const char* format, va_list args) {
    char buf[4096];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    if (n > 0) {
        std::lock_guard<std::mutex> lock(g_vmOutputMutex);
        g_vmOutput.append(buf);
    }
    return std::vfprintf(stream, format, args);
}

// Returns what has gathered and empties the store in one locked step, so output arriving meanwhile
// is kept for the next take.
std::string takeVmOutput() {
    std::lock_guard<std::mutex> lock(g_vmOutputMutex);
    return std::exchange(g_vmOutput, {});
}

// Starts the VM once, before the first test. Nothing destroys it afterwards, because a process
// can't reliably create a second one.
class VmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The options point into this string, so it has to outlive the JNI_CreateJavaVM call.
        std::string classPath = std::string("-Djava.class.path=") + TM_JAVA_CLASSES_DIR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},  // turns JNI misuse into reports or aborts
            {const_cast<char*>("-Xrs"), nullptr},         // leave process signals to the test runner
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // With JNI_FALSE an option the VM doesn't know makes the start fail, instead of being
        // dropped and quietly leaving the JNI checks off.
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
    }
};
// Registered during static initialisation, ahead of the test run. GoogleTest takes ownership of
// the object, so it must not be deleted here.
const auto* const g_vmEnvironment = ::testing::AddGlobalTestEnvironment(new VmEnvironment);

// Test-side JNI, kept apart from the code under test.
void expectNoException(const char* what) {
    // Very few JNI calls are allowed while an exception is pending, so a helper calls this before
    // it goes on. An exception is printed, cleared and turned into a test failure.
    if (!g_env->ExceptionCheck()) return;
    g_env->ExceptionDescribe();
    g_env->ExceptionClear();
    ADD_FAILURE() << what << " threw";
}

// Returns a local reference that the caller has to delete, or null after recording a failure, so
// callers must test the result.
jclass findClass(const char* path) {
    jclass cls = g_env->FindClass(path);
    if (!cls) {
        g_env->ExceptionDescribe();
        g_env->ExceptionClear();
        ADD_FAILURE() << "test class missing: " << path;
    }
    return cls;
}

// Copies the characters before handing them back to the VM. A null reference becomes "<null>", so
// a failed call shows up in a comparison instead of crashing.
std::string toString(jstring s) {
    if (!s) return "<null>";
    const char* chars = g_env->GetStringUTFChars(s, nullptr);
    std::string out(chars);
    g_env->ReleaseStringUTFChars(s, chars);
    return out;
}

// The stand-ins' calls since the last take, one line each.
std::string takeJavaLog() {
    jclass cls = findClass("org/tidymoor/stub/CallLog");
    if (!cls) return {};
    jmethodID take = g_env->GetStaticMethodID(cls, "take", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(g_env->CallStaticObjectMethod(cls, take));
    expectNoException("CallLog.take");
    std::string out = toString(s);
    // The main thread is attached from native code and doesn't return to Java, so local references
    // are not released by themselves. They would pile up over the cases and bring on the
    // local-reference warning that TearDown looks for.
    g_env->DeleteLocalRef(s);
    g_env->DeleteLocalRef(cls);
    return out;
}

void setIconAnswer(const char* answer) {
    jclass cls = findClass(kSdk.c_str());
    if (!cls) return;
    jfieldID field = g_env->GetStaticFieldID(cls, "iconLoadedAnswer", "Ljava/lang/String;");
    expectNoException("iconLoadedAnswer");
    jstring s = answer ? g_env->NewStringUTF(answer) : nullptr;
    expectNoException("NewStringUTF");
    g_env->SetStaticObjectField(cls, field, s);
    if (s) g_env->DeleteLocalRef(s);
    g_env->DeleteLocalRef(cls);
}

// Calls a static void Java method with exactly one argument: the signature has to declare one
// parameter of the type stored in arg. The ASSERT leaves only this helper; the calling test goes
// on.
void callStatic(const char* classPath, const char* method, const char* signature, jvalue arg) {
    jclass cls = findClass(classPath);
    if (!cls) return;
    jmethodID id = g_env->GetStaticMethodID(cls, method, signature);
    expectNoException(method);
    ASSERT_NE(id, nullptr) << method;
    g_env->CallStaticVoidMethodA(cls, id, &arg);
    expectNoException(method);
    g_env->DeleteLocalRef(cls);
}

// which picks the callback: 0 is loaded, 1 is failed to load, 2 is reward earned. The tests read
// their counters as soon as this returns, so the Java method that uses another thread has to be
// done with the callback by then.
void fireReward(int which, bool onJavaThread) {
    jvalue v;
    v.i = which;
    callStatic(kReward.c_str(), onJavaThread ? "fireOnThread" : "fire", "(I)V", v);
}

// Counts callbacks by kind, and also those that came in on a thread other than the one that built
// the listener, so it has to be built on the main thread. The counters are atomic because Java
// threads raise them.
class CountingListener : public KestrovaRewardListener {
public:
    std::atomic<int> loaded{0}, failed{0}, earned{0};
    std::atomic<int> offMainThread{0};
    std::thread::id mainThread = std::this_thread::get_id();

    void onRewardADLoaded() override { note(loaded); }
    void onRewardAdFailedToLoad() override { note(failed); }
    void onUserEarnedReward() override { note(earned); }

private:
    void note(std::atomic<int>& n) {
        ++n;
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
    }
};

// Connects Kestrova to the real VM for one test and checks afterwards that no JNI trouble was left
// behind. log is written by whichever thread logs, so access goes through logMutex.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the VM is missing, the rest of SetUp and the test body are skipped, but TearDown
        // still runs; that is why it tests g_env before using it.
        ASSERT_NE(g_vm, nullptr) << "the VM did not start";
        moor::setLogQuiet(true);
        moor::setLogSink([this](const std::string& l) {
            std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(l);
        });
        useClasses(kSdk, kActivity);
        setIconAnswer("YES");
        // Drops whatever an earlier test or the set-up itself left in the two stores, so a test
        // sees only its own calls and VM output.
        takeJavaLog();
        takeVmOutput();
    }
    void TearDown() override {
        // The environment points at this fixture's java and frame, the sink at its log, and the
        // listener may be a local of a test body that has already ended. All three have to be
        // unhooked before the fixture goes away.
        Kestrova::clearEnv();
        kestrovaRewardListener = nullptr;
        moor::setLogSink(nullptr);
        moor::setLogQuiet(false);
        if (!g_env) return;
        EXPECT_FALSE(g_env->ExceptionCheck()) << "a Java exception was left pending";
        // Clears the exception after reporting it, so that one failing test doesn't spoil the JNI
        // calls of the next.
        g_env->ExceptionClear();
        const std::string vmOut = takeVmOutput();
        // With -Xcheck:jni, much misuse is only printed and the call carries on. Searching the
        // captured output turns such a warning into a failure of the test that caused it.
        EXPECT_EQ(vmOut.find("WARNING in native method"), std::string::npos) << vmOut;
        EXPECT_EQ(vmOut.find("WARNING: JNI local refs"), std::string::npos) << vmOut;
    }

    void useClasses(const std::string& sdk, const std::string& activity) {
        // The frame size is read through a lambda at the time of the call, so a test can assign
        // frame and see the effect without setting the environment again.
        Kestrova::setEnv({&java, [this] { return frame; }, sdk, activity});
    }
    size_t logCount() {
        std::lock_guard<std::mutex> lock(logMutex);
        return log.size();
    }

    // The fixture is built after VmEnvironment has run, so g_vm is already set when this copies
    // it.
    JniJavaStatic java{g_vm};
    moor::Size frame{1024, 768};
    std::mutex logMutex;
    std::vector<std::string> log;
};

// op is a plain function pointer, so the lambdas in the table can't capture anything.
struct OperationCase {
    const char* name;
    void (*op)();
    const char* javaLog;
};

TEST_F(JvmTest, EachOperationReachesItsJavaMethod) {
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 doesn't fit an
    // int before the minus is applied. Showing the icon ad takes three Java calls in a fixed
    // order: ask whether it is loaded, place the ad, then place the activity's front picture
    // around it. Hiding asks as well, removes the front picture and then shows the ad with zero
    // size.
    const OperationCase cases[] = {
        {"showInterstitialAds", [] { Kestrova::showInterstitialAds(); }, "KestrovaBridge.interstitialAd"},
        {"showBannerAdsBottom", [] { Kestrova::showBannerAdsBottom(); }, "KestrovaBridge.bannerAdBottom"},
        {"hideBannerAds", [] { Kestrova::hideBannerAds(); }, "KestrovaBridge.hideBanner"},
        {"showRectangleBanner", [] { Kestrova::showRectangleBanner(rectangleBannerPostion); },
         "KestrovaBridge.showRectangleBanner 4"},
        {"showRectangleBanner(-2147483648)", [] { Kestrova::showRectangleBanner(-2147483647 - 1); },
         "KestrovaBridge.showRectangleBanner -2147483648"},
        {"hideRectangleBanner", [] { Kestrova::hideRectangleBanner(); }, "KestrovaBridge.rectangleBannerHide"},
        {"showMoreApps", [] { Kestrova::showMoreApps(); }, "KestrovaBridge.moreApps"},
        {"showIconAd", [] { Kestrova::showIconAd(858, 700, 58, 86); },
         "KestrovaBridge.isIconLoaded\nKestrovaBridge.showIconAd 834 16 58 86\n"
         "AppActivity.showIconAd_Front 790 -2 134 140"},
        {"hideIconAd", [] { Kestrova::hideIconAd(); },
         "KestrovaBridge.isIconLoaded\nAppActivity.RemoveIconAd_BackFront\nKestrovaBridge.showIconAd 0 768 0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.op();
        // Taking the log also empties it, so each row is compared with its own calls alone.
        EXPECT_EQ(takeJavaLog(), c.javaLog);
    }
    EXPECT_TRUE(Kestrova::isIconADLoaded());
    EXPECT_EQ(takeJavaLog(), "KestrovaBridge.isIconLoaded");
    EXPECT_EQ(logCount(), 0u);
}

struct FrameCase {
    moor::Size frame;
    float x;
    const char* shown;
    const char* hidden;
};

TEST_F(JvmTest, IconAdRectanglesForEachFrame) {
    // x and width follow the frame's width, y and height its height. At 2048 by 1536 the 834 16 58
    // 86 of the base frame doubles to 1668 32 116 172. At 1366 by 768 the horizontal factor is
    // about 1.334: 834 gives 1112.5 and is expected as 1112, 58 gives 77.4 and is expected as 77,
    // while 16 and 86 stay. The hidden rectangle is empty and sits at y equal to the frame's
    // height.
    const FrameCase cases[] = {
        {{1024, 768}, 858, "showIconAd 834 16 58 86\nAppActivity.showIconAd_Front 790 -2 134 140", "0 768 0 0"},
        {{1024, 768}, 960, "showIconAd 936 16 58 86\nAppActivity.showIconAd_Front 892 -2 134 140", "0 768 0 0"},
        {{2048, 1536}, 858, "showIconAd 1668 32 116 172\nAppActivity.showIconAd_Front 1581 -4 268 280",
         "0 1536 0 0"},
        {{2048, 1536}, 960, "showIconAd 1872 32 116 172\nAppActivity.showIconAd_Front 1785 -4 268 280",
         "0 1536 0 0"},
        {{1366, 768}, 858, "showIconAd 1112 16 77 86\nAppActivity.showIconAd_Front 1055 -2 178 140", "0 768 0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " at x " << c.x);
        frame = c.frame;
        Kestrova::showIconAd(c.x, 700, 58, 86);
        EXPECT_EQ(takeJavaLog(), std::string("KestrovaBridge.isIconLoaded\nKestrovaBridge.") + c.shown);
        Kestrova::hideIconAd();
        EXPECT_EQ(takeJavaLog(),
                  std::string("KestrovaBridge.isIconLoaded\nAppActivity.RemoveIconAd_BackFront\n"
                              "KestrovaBridge.showIconAd ") + c.hidden);
    }
}

TEST_F(JvmTest, NotReadyAnswersIncludingNull) {
    // The answer has to be exactly "YES": another case, a trailing space or an extra character
    // counts as not ready, and so does a Java null.
    const char* answers[] = {"yes", "YES ", "", "NO", "YES\xc3\xa9", nullptr};
    for (const char* a : answers) {
        SCOPED_TRACE(a ? a : "null");
        setIconAnswer(a);
        EXPECT_FALSE(Kestrova::isIconADLoaded());
        Kestrova::showIconAd(858, 700, 58, 86);
        Kestrova::hideIconAd();
        // Three questions and nothing more: isIconADLoaded, showIconAd and hideIconAd each ask
        // once, and the last two stop there when the answer is no.
        EXPECT_EQ(takeJavaLog(), "KestrovaBridge.isIconLoaded\nKestrovaBridge.isIconLoaded\nKestrovaBridge.isIconLoaded");
    }
}

TEST_F(JvmTest, MissingClassesAndMethodsAreSkipped) {
    struct Classes {
        const char* sdk;
        const char* activity;
    };
    // The first row fails at finding the class, the second finds java/lang/Object but none of the
    // methods, so both lookup steps are covered.
    const Classes cases[] = {
        {"org/tidymoor/ads/NoSuchBridge", "org/tidymoor/game/NoSuchActivity"},
        {"java/lang/Object", "java/lang/Object"},  // there, without the methods
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sdk);
        useClasses(c.sdk, c.activity);
        Kestrova::showInterstitialAds();
        Kestrova::showBannerAdsBottom();
        Kestrova::hideBannerAds();
        Kestrova::showRectangleBanner(4);
        Kestrova::hideRectangleBanner();
        Kestrova::showIconAd(858, 700, 58, 86);
        Kestrova::hideIconAd();
        Kestrova::showMoreApps();
        EXPECT_FALSE(Kestrova::isIconADLoaded());
        // A failed lookup raises a Java exception, and it has to be cleared inside the call, or
        // the next JNI call would run with it pending.
        EXPECT_FALSE(g_env->ExceptionCheck());
        EXPECT_EQ(takeJavaLog(), "");
    }
    // Only the activity missing: the SDK half of the icon ad still goes through.
    useClasses(kSdk, "org/tidymoor/game/NoSuchActivity");
    Kestrova::showIconAd(858, 700, 58, 86);
    EXPECT_EQ(takeJavaLog(), "KestrovaBridge.isIconLoaded\nKestrovaBridge.showIconAd 834 16 58 86");
    useClasses(kSdk, kActivity);
    // With the real classes back, calls get through again, so the misses above have not been
    // remembered.
    Kestrova::showInterstitialAds();
    EXPECT_EQ(takeJavaLog(), "KestrovaBridge.interstitialAd");
    EXPECT_EQ(logCount(), 0u) << "a missing method is skipped without a message";
}

TEST_F(JvmTest, LookupAndCallFailuresLeaveNothingPending) {
    const std::string odd = "org/tidymoor/stub/OddBridge";
    // Four ways to fail: the first two at method lookup, the last two inside the Java method. All
    // have to come back as false or nullopt with the exception cleared.
    EXPECT_FALSE(java.callVoid(kSdk, "showRectangleBanner", "(II)V", {1, 2}));  // no such overload
    EXPECT_FALSE(java.callVoid(odd, "hideBanner", "()V", {}));                  // not static
    EXPECT_FALSE(java.callVoid(odd, "interstitialAd", "()V", {}));              // throws
    EXPECT_EQ(java.callString(odd, "isIconLoaded", "()Ljava/lang/String;"), std::nullopt);  // throws
    EXPECT_FALSE(g_env->ExceptionCheck());
    // The throwing methods did run, as their log entries show; the two lookup failures left none.
    EXPECT_EQ(takeJavaLog(), "OddBridge.interstitialAd\nOddBridge.isIconLoaded");
    // Four failures but two messages: failed lookups stay silent.
    EXPECT_EQ(logCount(), 2u) << "each exception thrown by Java is logged";

    // Ordinary calls on the same object still work after the failures, with the negative argument
    // passed unchanged and the String result converted.
    EXPECT_TRUE(java.callVoid(kSdk, "showIconAd", "(IIII)V", {1, -2, 3, 4}));
    EXPECT_EQ(java.callString(kSdk, "isIconLoaded", "()Ljava/lang/String;"), std::optional<std::string>("YES"));
    EXPECT_EQ(takeJavaLog(), "KestrovaBridge.showIconAd 1 -2 3 4\nKestrovaBridge.isIconLoaded");
}

TEST_F(JvmTest, SignaturesThatDoNotFitTheArgumentsAreRefused) {
    struct Refused {
        const char* method;
        const char* signature;
        std::vector<int> args;
    };
    // The VM reads as many arguments, of the types, as the signature declares, so a mismatch would
    // make it read values that were not passed. The rows have too few or too many arguments, a
    // long parameter where ints are supplied, a String return for a void call and a signature with
    // no return type.
    const Refused cases[] = {
        {"showRectangleBanner", "(I)V", {}},
        {"showIconAd", "(IIII)V", {1, 2, 3}},
        {"interstitialAd", "()V", {1}},
        {"showRectangleBanner", "(J)V", {4}},
        {"isIconLoaded", "()Ljava/lang/String;", {}},
        {"interstitialAd", "()", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << c.signature);
        const size_t before = logCount();
        EXPECT_FALSE(java.callVoid(kSdk, c.method, c.signature, c.args));
        // One message for each refusal, unlike a missing method, which is skipped in silence.
        EXPECT_EQ(logCount(), before + 1);
    }
    // The same check for the other entry point: callString refuses a signature that returns an
    // int.
    EXPECT_EQ(java.callString(kSdk, "isIconLoaded", "()I"), std::nullopt);
    EXPECT_EQ(takeJavaLog(), "") << "nothing refused reaches Java";
}

TEST_F(JvmTest, CallsFromNativeThreadsAttachThemselves) {
    // Each round starts a new thread that the VM has not seen. A thread needs its own JNIEnv and
    // can't use the main thread's, so the bridge has to obtain one for it.
    for (int i = 0; i < 3; ++i) {
        std::thread t([] {
            Kestrova::showMoreApps();
            Kestrova::showIconAd(960, 700, 58, 86);
        });
        // Joining before the next round keeps the Java log in a fixed order, so it can be compared
        // as one string.
        t.join();
    }
    std::string expected;
    for (int i = 0; i < 3; ++i) {
        // The log has line breaks between entries but none at the end, so the expected text is put
        // together the same way.
        if (i) expected += "\n";
        expected +=
            "KestrovaBridge.moreApps\nKestrovaBridge.isIconLoaded\nKestrovaBridge.showIconAd 936 16 58 86\n"
            "AppActivity.showIconAd_Front 892 -2 134 140";
    }
    EXPECT_EQ(takeJavaLog(), expected);
}

TEST_F(JvmTest, RewardNativesReachTheListenerOnAnyThread) {
    ASSERT_TRUE(registerRewardNatives(g_env, kReward));
    CountingListener listener;
    kestrovaRewardListener = &listener;
    // A pass fires loaded once, failed twice and earned three times. The counts differ, so two
    // callbacks bound the wrong way round would show. Two passes give 2, 4 and 6, and the six
    // calls of the Java-thread pass make offMainThread 6.
    for (bool onJavaThread : {false, true}) {
        SCOPED_TRACE(onJavaThread ? "Java thread" : "main thread");
        fireReward(0, onJavaThread);
        fireReward(1, onJavaThread);
        fireReward(1, onJavaThread);
        fireReward(2, onJavaThread);
        fireReward(2, onJavaThread);
        fireReward(2, onJavaThread);
    }
    EXPECT_EQ(listener.loaded, 2);
    EXPECT_EQ(listener.failed, 4);
    EXPECT_EQ(listener.earned, 6);
    EXPECT_EQ(listener.offMainThread, 6);
    // Throws away the entries of the twelve calls above, so the comparison below starts from an
    // empty log.
    takeJavaLog();

    kestrovaRewardListener = nullptr;
    for (int which = 0; which < 3; ++which) {
        fireReward(which, false);
        fireReward(which, true);
    }
    // Still 2 + 4 + 6: the listener is alive but no longer registered, so the six calls just made
    // must not reach it.
    EXPECT_EQ(listener.loaded + listener.failed + listener.earned, 12);
    EXPECT_EQ(takeJavaLog(),
              "KestrovaReward.fire 0 1\nKestrovaReward.fire 0 1\nKestrovaReward.fire 1 1\n"
              "KestrovaReward.fire 1 1\nKestrovaReward.fire 2 1\nKestrovaReward.fire 2 1")
        << "with no listener the natives still run and return";
}

TEST_F(JvmTest, RewardNativesNeedTheirDeclaringClass) {
    // Three refusals, for a class that doesn't exist, a class without these native methods and a
    // null JNIEnv. They leave two messages in all and no pending exception.
    EXPECT_FALSE(registerRewardNatives(g_env, "org/tidymoor/ads/NoSuchReward"));
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_FALSE(registerRewardNatives(g_env, kActivity));  // declares no such natives
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_FALSE(registerRewardNatives(nullptr, kReward));
    EXPECT_EQ(logCount(), 2u);
    // A good registration still works after the failed ones. The binding belongs to the Java class
    // and outlives this test, so ExportedNativesBindByName has to undo it first.
    EXPECT_TRUE(registerRewardNatives(g_env, kReward));
}

}  // namespace

// The VM lives until the process ends and frees little on the way; its own
// allocations are not this code's leaks. Only read by sanitizer builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

// Lets the VM treat this executable as a statically linked library "tmadbridgetest",
// so the natives bind by their exported names, as after a plain library load.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_tmadbridgetest(JavaVM*, void*) { return JNI_VERSION_1_8; }

namespace {

// Covers the second way of binding, in which the VM finds the functions by their exported names.
// registerRewardNatives is left out on purpose here, so the callbacks can arrive by that way
// alone.
TEST_F(JvmTest, ExportedNativesBindByName) {
    jclass cls = findClass(kReward.c_str());
    ASSERT_NE(cls, nullptr);
    g_env->UnregisterNatives(cls);  // forget any RegisterNatives binding from an earlier case
    expectNoException("UnregisterNatives");
    g_env->DeleteLocalRef(cls);

    jclass loader = findClass("org/tidymoor/stub/NativeLoader");
    ASSERT_NE(loader, nullptr);
    jmethodID load = g_env->GetStaticMethodID(loader, "loadLibrary", "(Ljava/lang/String;)V");
    expectNoException("NativeLoader.loadLibrary lookup");
    jvalue name;
    // A jvalue is a union; for an object argument the reference goes into its l member.
    name.l = g_env->NewStringUTF("tmadbridgetest");
    expectNoException("NewStringUTF");
    g_env->CallStaticVoidMethodA(loader, load, &name);
    // A refused library shows up as a Java exception. It is printed and cleared before FAIL leaves
    // the test, so TearDown doesn't report it a second time.
    if (g_env->ExceptionCheck()) {
        g_env->ExceptionDescribe();
        g_env->ExceptionClear();
        FAIL() << "the VM did not take this executable as the library";
    }
    g_env->DeleteLocalRef(name.l);
    g_env->DeleteLocalRef(loader);

    CountingListener listener;
    kestrovaRewardListener = &listener;
    // One call of each kind, the last of them on a Java thread, so the bindings are shown to hold
    // off the main thread as well.
    fireReward(0, false);
    fireReward(1, false);
    fireReward(2, true);
    EXPECT_EQ(takeJavaLog(), "KestrovaReward.fire 0 1\nKestrovaReward.fire 1 1\nKestrovaReward.fire 2 1");
    EXPECT_EQ(listener.loaded, 1);
    EXPECT_EQ(listener.failed, 1);
    EXPECT_EQ(listener.earned, 1);
}

}  // namespace
