#pragma once
// What the consent-dialog package keeps on a phone: whether the player accepted the terms and
// privacy policy, and each consent choice by key ("Ads"). The desktop keeps them in
// "consent.json" of the data folder. A file that cannot be read is left alone (nothing accepted
// this run); a damaged one is kept aside.

#include <map>
#include <optional>
#include <string>

namespace platform {

class ConsentStore {
 public:
  static constexpr const char* kFileName = "consent.json";

  static bool TermsAccepted();
  static void SetTermsAccepted(bool accepted);
  // A choice by key; nothing when the player never made it.
  static std::optional<bool> Choice(const std::string& key);
  static void SetChoice(const std::string& key, bool on);
  // Forgets what was read, as a restart does (tests).
  static void Reload();
};

}  // namespace platform
