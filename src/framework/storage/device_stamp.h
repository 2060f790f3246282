#pragma once
// The device's identifier for the preferences cipher key. It is derived from the machine id and
// hashed with an application-specific text, so what is stored never reveals the machine's own id.
// $SUGARFALL_DEVICE_ID replaces the machine id (tests, and a stable id on machines without one).

#include <string>

namespace Pellow {

// 32 lower-case hex digits; the same on every call on one machine.
std::string DeviceUniqueIdentifier();

}  // namespace Pellow
