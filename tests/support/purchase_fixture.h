/*
 * Sets up a purchase test around process-wide singletons: the settings, the current store, the
 * managers and the game data. Start puts the settings and the store in place before it creates the
 * managers, and SetUp, Restart and tests go through it. Store answers come from other threads and
 * take real time, so Pump alternates frames with short sleeps; Buy and the wait for initialisation
 * are built on it. Restart tears down the objects and the cached preferences but keeps the app
 * running.
 */
#pragma once
// A headless game with the purchase manager on the desktop test store: a known catalogue, a
// fresh store answering after 5 ms, a progress record, and "restarts" that keep the data folder.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/scenes/framework_managers.h"
#include "framework/core/message_manager.h"
#include "framework/core/orvex_settings.h"
#include "framework/purchases/iap_manager.h"
#include "framework/storage/player_prefs.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/test_store.h"
#include "progress/game_data.h"

namespace purchase_test {

inline Orvex::IAP Product(const std::string& sku, Orvex::PurchaseType type, int amount,
                          bool noAds = false) {
  Orvex::IAP iap;
  iap.sku = sku;
  iap.type = type;
  iap.amount = amount;
  iap.isNoAdsPurchase = noAds;
  iap.testTitle = "Test " + sku;
  iap.testPriceString = "1,00 €";
  return iap;
}

// Counts the bus messages of the purchase manager.
struct BusRecorder {
  int successes = 0, failures = 0;
  std::string lastSku, lastReason;
  // The observers hold this object's address, so a recorder must stay where it was built. The
  // destructor makes equal observers to take them off the bus again.
  BusRecorder() {
    auto& bus = Orvex::MessageManager::main();
    bus.AddObserver(Orvex::IAPManager::PurchaseSuccessMessageID,
                    Orvex::MessageObserver::Of(this, &BusRecorder::Success));
    bus.AddObserver(Orvex::IAPManager::PurchaseFailMessageID,
                    Orvex::MessageObserver::Of(this, &BusRecorder::Fail));
  }
  ~BusRecorder() {
    auto& bus = Orvex::MessageManager::main();
    bus.RemoveObserver(Orvex::IAPManager::PurchaseSuccessMessageID,
                       Orvex::MessageObserver::Of(this, &BusRecorder::Success));
    bus.RemoveObserver(Orvex::IAPManager::PurchaseFailMessageID,
                       Orvex::MessageObserver::Of(this, &BusRecorder::Fail));
  }
  void Success(Orvex::Message& m) {
    ++successes;
    // A message without the key leaves an empty string, so a value from an earlier message doesn't
    // linger.
    lastSku = m.Get<std::string>("sku") ? *m.Get<std::string>("sku") : "";
  }
  void Fail(Orvex::Message& m) {
    ++failures;
    lastSku = m.Get<std::string>("sku") ? *m.Get<std::string>("sku") : "";
    lastReason = m.Get<std::string>("failure_reason") ? *m.Get<std::string>("failure_reason") : "";
  }
};

class PurchaseFixture : public ::testing::Test {
 protected:
  static constexpr int kCoins = 250;

  void SetUp() override {
    app_ = std::make_unique<platform::HeadlessApp>(1);
    platform::Device::SetDevelopmentBuild(false);
    settings_.playerPrefsKeyPrefix = "Tst4";
    settings_.LoadIAPModule = true;
    settings_.LoadLocalizationManager = true;  // the shops' texts
    settings_.localizationFile = "localization/texts";
    settings_.iaps = {Product("gems_100", Orvex::PurchaseType::Consumible, 100),
                      Product("gems_550", Orvex::PurchaseType::Consumible, 550),
                      Product("noads", Orvex::PurchaseType::Nonconsumible, 0, true)};
    // A derived fixture can change settings_ here, after the defaults are filled in and before
    // Start installs them.
    ConfigureSettings();
    Pellow::PlayerPrefs::Reload();
    platform::Log::Clear();
    Start(platform::TestStore::SheetAnswer::Buy);
    // Comes after Start, which creates the GameData object if there is none.
    GameData::instance()->SavePlayerCoin(kCoins);
  }
  void TearDown() override {
    // The app goes first, while the store and settings its objects may use are still in place.
    app_.reset();
    Pellow::PlayerPrefs::Reload();
    platform::Store::SetCurrent(nullptr);
    Orvex::OrvexSettings::ResetInstance();
  }
  virtual void ConfigureSettings() {}

  // A process start: a fresh store and managers on the same data folder.
  void Start(platform::TestStore::SheetAnswer answer, bool waitForStore = true) {
    Orvex::OrvexSettings::SetInstance(settings_);
    store_ = std::make_shared<platform::TestStore>();
    store_->SetAnswerDelay(0.005);
    store_->SetSheetAnswer(answer);
    platform::Store::SetCurrent(store_);
    // Game data that already exists is kept; Restart destroys it beforehand so that a new one is
    // made here.
    if (!GameData::instance()) platform::GameObject::Create("GameData")->AddComponent<GameData>();
    EnsureFrameworkManagers();
    app_->Step();
    if (waitForStore) {
      // Manager() may still be null in the first frames, hence the double check. After 5 s without
      // initialisation the assertion fails the test and leaves Start.
      ASSERT_TRUE(Pump([] { return Manager() && Manager()->IsInitialized(); }));
    }
  }
  // The process ends (nothing unsaved survives) and starts again.
  void Restart(platform::TestStore::SheetAnswer answer = platform::TestStore::SheetAnswer::Buy,
               bool waitForStore = true) {
    // The condition never holds, so this pumps for the full 50 ms, ten times the store's 5 ms
    // answer delay.
    Pump([] { return false; }, 0.05);  // late answers of the old store
    for (const char* name : {"OrvexManagers", "GameData"}) {
      if (auto* object = platform::GameObject::Find(name)) platform::GameObject::Destroy(object);
    }
    // A frame between the destruction and the new start, so the old objects are gone before Start
    // looks for them.
    app_->Step();
    store_.reset();
    platform::Store::SetCurrent(nullptr);
    // Both preference caches are read again from the data folder; otherwise values that were set
    // but not saved would outlive the restart.
    Pellow::PlayerPrefs::Reload();
    platform::EnginePrefs::Reload();
    Start(answer, waitForStore);
  }

  static Orvex::IAPManager* Manager() { return Orvex::IAPManager::Instance(); }
  static int Coins() { return GameData::instance()->playerCoin; }

  // Runs frames (and lets the store's threads answer) until the condition holds.
  bool Pump(const std::function<bool()>& condition, double realSeconds = 5) {
    // The limit is wall time and not game time, since the store's threads don't follow the frame
    // clock.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < end) {
      // Checked before the frame: a condition that holds already runs no frame.
      if (condition()) return true;
      app_->Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // One last look, so that an effect of the final frame still counts after the time has run out.
    return condition();
  }

  // Buys with a callback and waits for it; the result and data it heard.
  struct Outcome {
    // Tells a missing answer from a real failure, as result starts as Failed too.
    bool called = false;
    Orvex::PurchaseResult result = Orvex::PurchaseResult::Failed;
    Orvex::MessageData data;
    std::string Text(const std::string& key) const {
      auto it = data.find(key);
      if (it == data.end()) return "<none>";
      // The pointer form of any_cast gives null for another type instead of throwing.
      auto* text = std::any_cast<std::string>(&it->second);
      return text ? *text : "<not text>";
    }
  };
  Outcome Buy(const std::string& sku) {
    // Shared with the callback, which may still be called after Buy has given up waiting and
    // returned.
    auto outcome = std::make_shared<Outcome>();
    Manager()->BuyProduct(sku, [outcome](Orvex::PurchaseResult r, const Orvex::MessageData& d) {
      outcome->called = true;
      outcome->result = r;
      outcome->data = d;
    });
    EXPECT_TRUE(Pump([&] { return outcome->called; })) << "no answer for " << sku;
    return *outcome;
  }

  Orvex::OrvexSettings settings_;
  std::unique_ptr<platform::HeadlessApp> app_;
  std::shared_ptr<platform::TestStore> store_;
};

}  // namespace purchase_test
