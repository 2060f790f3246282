/*
 * Checks a link and passes it to the one process-wide opener, which SetOpener replaces. Open gives
 * false when either is lacking, else the opener's own answer.
 */
#include "framework/core/links.h"

#include "platform/http_client.h"
#include "platform/log.h"

namespace Orvex::Links {
namespace {

Opener& Current() {
  static Opener opener;
  return opener;
}

bool IsHttps(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

bool Open(const std::string& url) {
  if (!IsHttps(url)) {
    platform::Log::Warning("Links: refused \"" + url.substr(0, 200) + "\" (only https links)");
    return false;
  }
  if (!Current()) {
    platform::Log::Warning("Links: no opener for " + url);
    return false;
  }
  return Current()(url);
}

void SetOpener(Opener opener) {
  Current() = std::move(opener);
}

std::string EncodeQueryValue(const std::string& text) {
  return platform::PercentEncode(text);
}

}  // namespace Orvex::Links
