#pragma once

namespace platform {

// The game's version text, shown by the tools and written into logs.
const char* GameVersion();

}  // namespace platform
