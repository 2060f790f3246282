#include "platform/version.h"

// The build passes the project's version; a build outside CMake says so instead of guessing.
#ifndef SUGARFALL_VERSION
#define SUGARFALL_VERSION "unknown"
#endif

namespace platform {

const char* GameVersion() {
  return SUGARFALL_VERSION;  // the project version in CMakeLists.txt
}

}  // namespace platform
