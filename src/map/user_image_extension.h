#pragma once
// UserImage_Extension::LoadUserImage: puts the picture at an address (a friend's profile picture)
// into a UI image. Pictures are downloaded on the HTTP client's worker and shown on the main
// thread (the Dispatcher). A process-wide cache keeps the 20 most recently used pictures by
// address; a new address when it is full pushes out the one used longest ago, so the cache never
// grows past 20 and every picture asked for is still shown.
//
// Nothing is downloaded before the consent step was answered; a failed download ("WWW Error: ")
// or a reply that is no PNG or JPEG leaves the image as it was.

#include <list>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "platform/sprite.h"
#include "platform/ui.h"

struct UserImage_Extension {
  static constexpr size_t kCacheEntries = 20;
  static constexpr size_t kMaxPictureBytes = 1024 * 1024;

  // client: null for the process-wide one. False when nothing is fetched or shown (no consent
  // yet, or not an http(s) address); a cached picture is shown at once.
  static bool LoadUserImage(const std::string& url, platform::Image* image,
                            platform::HttpClient* client = nullptr);

  // The cached addresses, most recently used first.
  static std::vector<std::string> CachedAddresses();
  static void ClearCache();
};
