/*
 * Carries calls between C++ and Java in both directions. Outgoing calls check the signature, get
 * the thread's environment, find the class and method, make the call, then clear any exception and
 * release local references. A failure comes back as false or an empty optional. Incoming reward
 * callbacks, bound by registration or by exported name, meet in dispatchReward, which forwards
 * them to the current listener on the calling thread.
 */
#include "app/JniJavaStatic.h"

#include <exception>

#include "app/Kestrova.h"
#include "core/log.h"

namespace {

// Detaches, when the thread ends, a thread this code attached.
struct ThreadAttachment {
    // Null on threads that were already attached when they came here, so their destructor leaves
    // the attachment to its owner.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// A pending exception would make every later JNI call on this thread undefined.
bool clearPending(JNIEnv* env) {
    // The result tells the caller that the preceding JNI call failed, which can no longer be asked
    // once the exception is cleared.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Number of int arguments of a "(I...I)V" signature, or -1 for any other shape.
int intArgCount(const std::string& signature) {
    // The shortest accepted form is "()V", with three characters and no arguments.
    if (signature.size() < 3 || signature.front() != '(' || signature.compare(signature.size() - 2, 2, ")V") != 0)
        return -1;
    int count = 0;
    // Walks only what lies between "(" and ")V": "(II)V" visits indexes 1 and 2 and returns 2.
    for (size_t i = 1; i + 2 < signature.size(); ++i) {
        if (signature[i] != 'I') return -1;
        ++count;
    }
    return count;
}

// Looks up a static method; on failure nothing is left pending and `cls` is null.
jmethodID findStatic(JNIEnv* env, const std::string& classPath, const std::string& method,
                     const std::string& signature, jclass& cls) {
    cls = env->FindClass(classPath.c_str());
    // Either sign of failure is enough. The exception is cleared first, before more JNI calls are
    // made.
    if (clearPending(env) || !cls) {
        if (cls) env->DeleteLocalRef(cls);
        cls = nullptr;
        return nullptr;
    }
    // Can run the class's static initialiser, so an exception here need not mean that the method
    // is absent.
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (clearPending(env) || !id) {
        env->DeleteLocalRef(cls);
        cls = nullptr;
        return nullptr;
    }
    // On success the caller owns the local reference in `cls` and must delete it after the call.
    return id;
}

std::string describe(const std::string& classPath, const std::string& method, const std::string& signature) {
    return classPath + "." + method + signature;
}

using RewardOp = void (KestrovaRewardListener::*)();

// Called from Java on any thread; nothing C++ may escape into the VM.
void dispatchReward(RewardOp op, const char* name) {
    // Read once, so the null test and the call use the same pointer even if another thread swaps
    // the listener in between. With no listener the event is dropped.
    KestrovaRewardListener* listener = kestrovaRewardListener.load(std::memory_order_acquire);
    if (!listener) return;
    try {
        (listener->*op)();
    } catch (const std::exception& e) {
        moor::logLine(std::string("reward listener ") + name + " threw: " + e.what());
    } catch (...) {
        moor::logLine(std::string("reward listener ") + name + " threw");
    }
}

void JNICALL onRewardADLoaded(JNIEnv*, jclass) {
    dispatchReward(&KestrovaRewardListener::onRewardADLoaded, "onRewardADLoaded");
}
void JNICALL onRewardAdFailedToLoad(JNIEnv*, jclass) {
    dispatchReward(&KestrovaRewardListener::onRewardAdFailedToLoad, "onRewardAdFailedToLoad");
}
void JNICALL onUserEarnedReward(JNIEnv*, jclass) {
    dispatchReward(&KestrovaRewardListener::onUserEarnedReward, "onUserEarnedReward");
}

}  // namespace

// An environment belongs to one thread, so it is asked for on each call and must not be stored or
// handed to another thread.
JNIEnv* JniJavaStatic::env() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other statuses, such as an unsupported
    // JNI version, end here.
    if (status != JNI_EDETACHED) {
        moor::logLine("JNI: no environment for this thread (status " + std::to_string(status) + ")");
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("tidymoor-native"), nullptr};
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK || !env) {
        moor::logLine("JNI: cannot attach this thread to the VM");
        return nullptr;
    }
    // Set only after a successful attach. From here on the thread detaches itself when it ends,
    // and later calls on it return early through GetEnv.
    t_attachment.vm = vm_;
    return env;
}

bool JniJavaStatic::callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                             const std::vector<int>& args) {
    // Checked before the VM is touched: JNI does not compare the values passed with the signature,
    // and a mismatch would make it read arguments that are not there.
    const int expected = intArgCount(signature);
    if (expected < 0) {
        moor::logLine("JNI: refused " + describe(classPath, method, signature) + ": only int arguments and void results");
        return false;
    }
    if (static_cast<size_t>(expected) != args.size()) {
        moor::logLine("JNI: refused " + describe(classPath, method, signature) + ": " + std::to_string(args.size()) +
                    " arguments for " + std::to_string(expected));
        return false;
    }
    JNIEnv* e = env();
    if (!e) return false;
    jclass cls = nullptr;
    jmethodID id = findStatic(e, classPath, method, signature, cls);
    if (!id) return false;

    // One jvalue per argument, filled through its int member because intArgCount accepts nothing
    // but 'I'.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) values[i].i = static_cast<jint>(args[i]);
    e->CallStaticVoidMethodA(cls, id, values.data());
    const bool threw = clearPending(e);
    // A native thread that stays attached has no return to Java that would free local references,
    // so they would pile up without this.
    e->DeleteLocalRef(cls);
    if (threw) moor::logLine("JNI: " + describe(classPath, method, signature) + " threw; exception cleared");
    return !threw;
}

std::optional<std::string> JniJavaStatic::callString(const std::string& classPath, const std::string& method,
                                                     const std::string& signature) {
    // The cast of the result to jstring below relies on this exact signature.
    if (signature != "()Ljava/lang/String;") {
        moor::logLine("JNI: refused " + describe(classPath, method, signature) + ": only ()Ljava/lang/String;");
        return std::nullopt;
    }
    JNIEnv* e = env();
    if (!e) return std::nullopt;
    jclass cls = nullptr;
    jmethodID id = findStatic(e, classPath, method, signature, cls);
    if (!id) return std::nullopt;

    auto str = static_cast<jstring>(e->CallStaticObjectMethod(cls, id));
    const bool threw = clearPending(e);
    // The class reference goes before the outcome is examined, so no return below has to release
    // it.
    e->DeleteLocalRef(cls);
    if (threw) {
        if (str) e->DeleteLocalRef(str);
        moor::logLine("JNI: " + describe(classPath, method, signature) + " threw; exception cleared");
        return std::nullopt;
    }
    // A Java null gives an empty optional, while an empty Java string gives an optional holding
    // "".
    if (!str) return std::nullopt;

    std::optional<std::string> result;
    // The bytes are JNI's modified UTF-8, the same as ASCII for an answer like "YES". They belong
    // to the VM, hence the copy before the release.
    if (const char* chars = e->GetStringUTFChars(str, nullptr)) {
        result = std::string(chars);
        e->ReleaseStringUTFChars(str, chars);
    }
    // When no characters could be had, `result` is still empty and an exception is pending.
    clearPending(e);  // out of memory while copying
    e->DeleteLocalRef(str);
    return result;
}

bool registerRewardNatives(JNIEnv* env, const std::string& classPath) {
    if (!env) return false;
    jclass cls = env->FindClass(classPath.c_str());
    if (clearPending(env) || !cls) {
        if (cls) env->DeleteLocalRef(cls);
        moor::logLine("JNI: reward class " + classPath + " not found; reward callbacks not bound");
        return false;
    }
    // Name and signature must match the Java declarations exactly; a renamed Java method has to be
    // renamed here as well.
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("KestrovaOnRewardADLoaded"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&onRewardADLoaded)},
        {const_cast<char*>("KestrovaOnRewardAdFailedToLoad"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&onRewardAdFailedToLoad)},
        {const_cast<char*>("KestrovaOnUserEarnedReward"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&onUserEarnedReward)},
    };
    // The 3 is the length of the table above and must follow it. A method the class does not
    // declare raises NoSuchMethodError, which is cleared next.
    const jint status = env->RegisterNatives(cls, methods, 3);
    const bool threw = clearPending(env);
    env->DeleteLocalRef(cls);
    if (status != JNI_OK || threw) {
        moor::logLine("JNI: reward class " + classPath + " lacks the static native reward methods; not bound");
        return false;
    }
    return true;
}

extern "C" {
// The VM finds this by its name, which spells out package, class and method, so it serves only
// that class path; another one needs registerRewardNatives. Both routes end in the same handler.
JNIEXPORT void JNICALL Java_org_tidymoor_ads_KestrovaReward_KestrovaOnRewardADLoaded(JNIEnv* env, jclass cls) {
    onRewardADLoaded(env, cls);
}
JNIEXPORT void JNICALL Java_org_tidymoor_ads_KestrovaReward_KestrovaOnRewardAdFailedToLoad(JNIEnv* env, jclass cls) {
    onRewardAdFailedToLoad(env, cls);
}
JNIEXPORT void JNICALL Java_org_tidymoor_ads_KestrovaReward_KestrovaOnUserEarnedReward(JNIEnv* env, jclass cls) {
    onUserEarnedReward(env, cls);
}
}
