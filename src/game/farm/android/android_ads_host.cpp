/*
 * Forwards the game's ad calls through JNI to static Java methods of one class. The constructor
 * takes global references to the activity and the class, and the destructor gives them back.
 * Without a JNI environment or the class, Init and the show calls silently do nothing.
 */
#include "game/farm/android/android_ads_host.h"

namespace game {

namespace {
// The host swallows its own failures; a pending Java exception must not leak into the next call.
void drop_exception(JNIEnv* env) {
  if (env && env->ExceptionCheck()) env->ExceptionClear();
}
}  // namespace

AndroidAdsHost::AndroidAdsHost(JavaVM* vm, jobject activity, const char* ads_class) : vm_(vm), activity_(nullptr) {
  JNIEnv* e = env();
  if (!e) return;
  // Local references end when the native call returns to Java, so both objects are kept as global
  // ones.
  activity_ = e->NewGlobalRef(activity);
  if (jclass local = e->FindClass(ads_class)) {
    class_ = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
  }
  drop_exception(e);
}

AndroidAdsHost::~AndroidAdsHost() {
  if (JNIEnv* e = env()) {
    if (class_) e->DeleteGlobalRef(class_);
    if (activity_) e->DeleteGlobalRef(activity_);
  }
}

// A JNIEnv belongs to one thread, so it is fetched afresh for each use. A thread not attached to
// the VM gets null.
JNIEnv* AndroidAdsHost::env() const {
  JNIEnv* e = nullptr;
  if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return e;
}

void AndroidAdsHost::Init(AdsActivity activity, const std::string& appId, const std::string& appKey,
                          const std::string& rewardId, const std::string& InterstitiaId) {
  JNIEnv* e = env();
  if (!e || !class_) return;
  const jmethodID m = e->GetStaticMethodID(
      class_, "Init",
      "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  if (!m) {
    // A failed lookup leaves a NoSuchMethodError pending.
    drop_exception(e);
    return;
  }
  jstring a = e->NewStringUTF(appId.c_str());
  jstring k = e->NewStringUTF(appKey.c_str());
  jstring r = e->NewStringUTF(rewardId.c_str());
  jstring i = e->NewStringUTF(InterstitiaId.c_str());
  e->CallStaticVoidMethod(class_, m, static_cast<jobject>(activity.handle), a, k, r, i);
  drop_exception(e);
  // Freed at once, since a native thread that does not return to Java would go on holding them.
  e->DeleteLocalRef(a);
  e->DeleteLocalRef(k);
  e->DeleteLocalRef(r);
  e->DeleteLocalRef(i);
}

void AndroidAdsHost::call_static_void(const char* method) {
  JNIEnv* e = env();
  if (!e || !class_) return;
  if (const jmethodID m = e->GetStaticMethodID(class_, method, "()V")) {
    e->CallStaticVoidMethod(class_, m);
  }
  drop_exception(e);
}

}  // namespace game
