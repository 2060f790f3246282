#include "platform/version.h"

namespace platform {

const char* GameVersion() {
  return SUGARFALL_VERSION;  // the project version in CMakeLists.txt
}

}  // namespace platform
