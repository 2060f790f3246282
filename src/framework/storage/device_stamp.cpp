/*
 * Derives a stable device identifier by hashing a fixed text joined with the machine id. The id
 * comes from the environment variable, then the system's id files, then the host name, then a
 * constant. The preferences store makes the result part of its cipher key, so changing the text,
 * the order or the length gives new devices different stamps.
 */
#include "framework/storage/device_stamp.h"

#include <nettle/sha2.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/atomic_file.h"

namespace Pellow {
namespace {

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

std::string MachineId() {
  // A variable that is set but empty counts as unset.
  if (const char* overridden = std::getenv("SUGARFALL_DEVICE_ID"); overridden && *overridden) {
    return overridden;
  }
  // The system's id does not change while the process runs: read once, not for every data folder.
  static const std::string fromSystem = [] {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
      if (auto text = platform::ReadFile(path)) {
        std::string id = Trimmed(*text);
        if (!id.empty()) return id;
      }
    }
    return std::string();
  }();
  if (!fromSystem.empty()) return fromSystem;
  char host[256] = {};
  // One byte less than the buffer is offered, so a truncated name still ends in zero.
  if (::gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
  return "unknown-device";
}

}  // namespace

std::string DeviceUniqueIdentifier() {
  const std::string input = "sugarfall device stamp:" + MachineId();
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, input.size(), reinterpret_cast<const uint8_t*>(input.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // Half of the 32-byte digest is used, two digits a byte, high half first: 0xAF becomes "af".
  for (size_t i = 0; i < 16; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

}  // namespace Pellow
