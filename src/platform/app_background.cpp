/*
 * Asks the Android activity over JNI to move its task to the back.
 */
#include "platform/app_background.h"

#if defined(__ANDROID__)
#include <SDL_system.h>
#include <jni.h>
#endif

namespace platform {

bool MoveAppToBackground() {
#if defined(__ANDROID__)
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) return false;
  jclass type = env->GetObjectClass(activity);
  jmethodID move = env->GetMethodID(type, "moveTaskToBack", "(Z)Z");
  // With JNI_FALSE Android moves the task only if this activity is its root, and otherwise answers
  // false.
  const bool moved = move && env->CallBooleanMethod(activity, move, JNI_FALSE);
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
  return moved;
#else
  return false;
#endif
}

}  // namespace platform
