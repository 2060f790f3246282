// The no-ads flag is asked every frame and read from the store only after the store changed; these
// cases change the store in every way it can change and ask again each time.

#include "framework/ads/no_ads.h"

#include <functional>

#include "framework/storage/player_prefs.h"
#include "framework/storage/prefs_test_support.h"

namespace Orvex {
namespace {

using Pellow::PlayerPrefs;

class NoAdsTest : public PrefsTest {};

TEST_F(NoAdsTest, FollowsEveryChangeOfTheStore) {
  const std::filesystem::path first = platform::Paths::PersistentDataPath();
  const std::filesystem::path second = first / "other-player";
  std::filesystem::create_directories(second);
  const auto useFolder = [](const std::filesystem::path& folder) {
    ::setenv("SUGARFALL_DATA_DIR", folder.c_str(), 1);
    platform::Paths::Refresh();
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool purchased;
  };
  const Step steps[] = {
      {"nothing stored", [] {}, false},
      {"bought", [] { NoAds::Purchase(); }, true},
      {"set back by hand", [] { PlayerPrefs::SetString(NoAds::kKey, "False"); }, false},
      {"lower-case text", [] { PlayerPrefs::SetString(NoAds::kKey, "true"); }, true},
      {"key deleted", [] { PlayerPrefs::DeleteKey(NoAds::kKey); }, false},
      {"bought, then the store read again from its file",
       [] {
         NoAds::Purchase();
         PlayerPrefs::Reload();
       },
       true},
      {"everything deleted", [] { PlayerPrefs::DeleteAll(); }, false},
      {"bought in the first folder", [] { NoAds::Purchase(); }, true},
      {"another player's folder", [&] { useFolder(second); }, false},
      {"back in the first folder", [&] { useFolder(first); }, true},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(NoAds::IsPurchased(), step.purchased) << step.what;
    EXPECT_EQ(NoAds::IsPurchased(), step.purchased) << step.what << ", asked again";
  }
}

}  // namespace
}  // namespace Orvex
