// The profile-picture loader against a picture server of the test's on 127.0.0.1, through the
// real HTTP client: a picture is downloaded once and then shown from the cache; the cache keeps
// the 20 most recently used addresses; failures leave the image as it was.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/dispatcher.h"
#include "map/user_image_extension.h"
#include "platform/consent_store.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/pictures.h"
#include "support/recording_http_server.h"
#include "support/scores_server_process.h"

using platform::GameObject;
using scores_test::RecordingHttpServer;

namespace {

// A PNG's signature and header chunk: what the loader checks before it makes a picture.
const std::string kPng =
    std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06", 26);

RecordingHttpServer::Answer PictureAnswer(const RecordingHttpServer::Request& request) {
  if (request.path == "/missing") return {404, "not here", "text/plain"};
  if (request.path == "/page") return {200, "<html>login</html>", "text/html"};
  return {200, kPng + request.path, "image/png"};
}

class UserImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scores_test::PrepareNetworkTest();
    UserImage_Extension::ClearCache();
  }
  void TearDown() override { UserImage_Extension::ClearCache(); }

  platform::Image* NewImage() {
    auto* image = GameObject::Create("Picture")->AddComponent<platform::Image>();
    image->color = platform::Color::Clear();
    return image;
  }
  std::string At(int n) const { return server.url() + "/friend/" + std::to_string(n); }
  // Loads url into a new image and waits until it shows a picture (or a second passes).
  platform::Image* Load(const std::string& url) {
    platform::Image* image = NewImage();
    EXPECT_TRUE(UserImage_Extension::LoadUserImage(url, image));
    scores_test::PumpUntil([&] { app.Step(); }, [&] { return image->sprite.valid(); }, 1);
    return image;
  }

  platform::HeadlessApp app{5};
  RecordingHttpServer server{PictureAnswer};
};

TEST_F(UserImageTest, DownloadsOnceAndShowsTheCachedPictureAfterwards) {
  platform::Image* first = Load(At(1));
  ASSERT_TRUE(first->sprite.valid());
  EXPECT_EQ(first->color, platform::Color::White());
  const std::string* bytes = platform::Pictures::Bytes(first->sprite.path());
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(*bytes, kPng + "/friend/1");

  platform::Image* second = NewImage();
  ASSERT_TRUE(UserImage_Extension::LoadUserImage(At(1), second));
  EXPECT_EQ(second->sprite, first->sprite) << "a cached picture is shown at once";
  EXPECT_EQ(server.Hits("/friend/1"), 1u);
}

TEST_F(UserImageTest, KeepsTheTwentyMostRecentlyUsedAddresses) {
  std::vector<platform::Sprite> shown;
  for (int n = 1; n <= 20; ++n) shown.push_back(Load(At(n))->sprite);
  // Address 1 is used again, so 2 is now the one used longest ago.
  ASSERT_TRUE(UserImage_Extension::LoadUserImage(At(1), NewImage()));

  platform::Image* latest = Load(At(21));
  EXPECT_TRUE(latest->sprite.valid()) << "the 21st address is still shown";
  const auto cached = UserImage_Extension::CachedAddresses();
  ASSERT_EQ(cached.size(), 20u);
  EXPECT_EQ(cached.front(), At(21));
  EXPECT_EQ(cached[1], At(1));
  EXPECT_EQ(std::count(cached.begin(), cached.end(), At(2)), 0) << "the least recently used left";
  EXPECT_EQ(platform::Pictures::Bytes(shown[1].path()), nullptr);
  EXPECT_NE(platform::Pictures::Bytes(shown[0].path()), nullptr);

  Load(At(2));  // pushed out: downloaded again
  EXPECT_EQ(server.Hits("/friend/2"), 2u);
  EXPECT_EQ(server.Hits("/friend/1"), 1u);
}

TEST_F(UserImageTest, FailedDownloadsLeaveTheImageAsItWas) {
  const std::pair<const char*, const char*> failures[] = {
      {"/missing", "WWW Error: HTTP 404"}, {"/page", "WWW Error: the picture is no PNG or JPEG"}};
  for (const auto& [path, logged] : failures) {
    platform::Image* image = NewImage();
    ASSERT_TRUE(UserImage_Extension::LoadUserImage(server.url() + path, image));
    // The answer crosses from the download's thread: wait for it, not for a number of frames.
    EXPECT_TRUE(scores_test::PumpUntil([&] { app.Step(); },
                                       [&] { return platform::Log::Contains(logged); }, 5))
        << path;
    EXPECT_FALSE(image->sprite.valid()) << path;
    EXPECT_EQ(image->color, platform::Color::Clear()) << path;
  }
  EXPECT_TRUE(UserImage_Extension::CachedAddresses().empty());
}

TEST_F(UserImageTest, NothingIsFetchedBeforeConsentOrFromOtherSchemes) {
  platform::ConsentStore::SetTermsAccepted(false);
  EXPECT_FALSE(UserImage_Extension::LoadUserImage(At(1), NewImage()));
  platform::ConsentStore::SetTermsAccepted(true);
  EXPECT_FALSE(UserImage_Extension::LoadUserImage("file:///etc/passwd", NewImage()));
  app.Step(3);
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
