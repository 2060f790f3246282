#include "platform/version.h"

namespace platform {

const char* GameVersion() {
  return "0.1.0";
}

}  // namespace platform
