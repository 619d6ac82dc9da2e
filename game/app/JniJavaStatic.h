#pragma once
#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "core/services.h"

// Static Java calls through a running VM. Usable from any thread: one that is not
// attached yet is attached on first use and detached again when it ends.
class JniJavaStatic : public moor::JavaStatic {
public:
    explicit JniJavaStatic(JavaVM* vm) : vm_(vm) {}

    // Signatures: "(" then one "I" per argument, then ")V".
    bool callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                  const std::vector<int>& args) override;
    // Signature: "()Ljava/lang/String;".
    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string& signature) override;

    // The current thread's environment, or null when the VM cannot attach it.
    JNIEnv* env();

private:
    JavaVM* vm_;
};

// Binds the three rewarded-ad natives to `classPath` (slashes, e.g.
// "org/tidymoor/ads/KestrovaReward"), whose Java class must declare them as
// `static native void` without arguments. False, with a log line, when it cannot.
bool registerRewardNatives(JNIEnv* env, const std::string& classPath);

// Binding names of the natives under the default class path, for a plain library load.
extern "C" {
JNIEXPORT void JNICALL Java_org_tidymoor_ads_KestrovaReward_KestrovaOnRewardADLoaded(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_org_tidymoor_ads_KestrovaReward_KestrovaOnRewardAdFailedToLoad(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_org_tidymoor_ads_KestrovaReward_KestrovaOnUserEarnedReward(JNIEnv*, jclass);
}
