/*
 * Fetches pictures by address for UI images and keeps the recent ones in a process-wide list. A
 * request searches that list first; on a miss it sends an HTTP request, whose reply is queued
 * through the Dispatcher so that decoding, caching and display happen on the main thread. The list
 * has no lock, so calls into this code belong on the main thread too.
 */
#include "map/user_image_extension.h"

#include <utility>

#include "framework/core/dispatcher.h"
#include "framework/core/gdpr_manager.h"
#include "framework/social/scores_connection.h"
#include "platform/pictures.h"

namespace {

struct CachedPicture {
  std::string url;
  platform::Sprite sprite;
};

// Most recently used first.
std::list<CachedPicture>& Cache() {
  static std::list<CachedPicture> cache;
  return cache;
}

void Show(platform::Image* image, const platform::Sprite& sprite) {
  if (!image) return;
  image->sprite = sprite;
  image->color = platform::Color::White();
}

void Remember(const std::string& url, const platform::Sprite& sprite) {
  auto& cache = Cache();
  cache.push_front({url, sprite});
  // With 20 entries held, a new one makes 21, so the one at the back goes. Its path has to be read
  // before pop_back destroys the entry.
  while (cache.size() > UserImage_Extension::kCacheEntries) {
    platform::Pictures::Remove(cache.back().sprite.path());
    cache.pop_back();
  }
}

}  // namespace

bool UserImage_Extension::LoadUserImage(const std::string& url, platform::Image* image,
                                        platform::HttpClient* client) {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->url != url) continue;
    // splice relinks the node without copying it, so front() is the matching entry from here on.
    cache.splice(cache.begin(), cache, it);  // now the most recently used
    Show(image, cache.front().sprite);
    return true;
  }
  // Asked after the cache search, so a cached picture is shown even while consent is unanswered.
  if (!Orvex::GDPRManager::ConsentAnswered()) return false;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;

  platform::HttpRequest request;
  request.url = url;
  request.post = false;
  request.maxReplyBytes = kMaxPictureBytes;
  platform::Ref<platform::Image> target = image;
  platform::HttpClient& http = client ? *client : platform::HttpClient::Default();
  http.Send(std::move(request), [url, target](platform::HttpResponse response) {
    // Worker thread: the picture is made and shown on the main thread.
    Orvex::Dispatcher::InvokeAsync([url, target, response = std::move(response)]() mutable {
      if (!response.completed) {
        Orvex::ScoresConnection::Fail(response.error);
        return;
      }
      if (response.status < 200 || response.status > 299) {
        Orvex::ScoresConnection::Fail("HTTP " + std::to_string(response.status) + " for " + url);
        return;
      }
      std::string error;
      auto sprite = platform::Pictures::Add(std::move(response.body), error);
      if (!sprite) {
        Orvex::ScoresConnection::Fail(error + ": " + url);
        return;
      }
      // Another load of the same address may have finished first: keep one entry.
      for (auto it = Cache().begin(); it != Cache().end(); ++it) {
        if (it->url == url) {
          platform::Pictures::Remove(it->sprite.path());
          Cache().erase(it);
          // erase has invalidated the iterator, so the loop must stop here; Remember then puts the
          // newer picture at the front.
          break;
        }
      }
      Remember(url, *sprite);
      // Show ignores a null image, so a load without a target still fills the cache.
      Show(target.get(), *sprite);
    });
  });
  // True means only that the request was sent; later failures go to ScoresConnection::Fail.
  return true;
}

std::vector<std::string> UserImage_Extension::CachedAddresses() {
  std::vector<std::string> addresses;
  for (const auto& entry : Cache()) addresses.push_back(entry.url);
  return addresses;
}

void UserImage_Extension::ClearCache() {
  for (const auto& entry : Cache()) platform::Pictures::Remove(entry.sprite.path());
  Cache().clear();
}
