#pragma once
// A started analytics facade with a controller that records what it is sent, in a headless app
// whose data folder can outlive it (a "restart" is a new app on the same folder).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/base_analytics_controller.h"
#include "framework/core/dispatcher.h"
#include "framework/core/message_manager.h"
#include "framework/storage/player_prefs.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/paths.h"

class RecordingController : public Orvex::BaseAnalyticsController {
 public:
  struct Sent {
    std::string name;
    std::optional<Orvex::AnalyticsParams> params;
  };
  std::vector<Sent> sent;

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Sent& event : sent) names.push_back(event.name);
    return names;
  }
  void TrackEvent(const std::string& eventName, const Orvex::AnalyticsParams* params) override {
    sent.push_back({eventName, params ? std::optional(*params) : std::nullopt});
  }
  bool SendsOffMachine() const override { return false; }
  const char* ControllerName() const override { return "RecordingController"; }
};

class AnalyticsTest : public ::testing::Test {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/sugarfall-analytics-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    ::setenv("SUGARFALL_DEVICE_ID", "analytics-test-device", 1);
    platform::Device::SetDevelopmentBuild(false);
    Orvex::OrvexSettings::SetInstance(Settings());
    platform::Log::Clear();
    NewApp();
  }
  void TearDown() override {
    app_.reset();
    Pellow::PlayerPrefs::Reload();
    platform::EnginePrefs::Reload();
    Orvex::OrvexSettings::ResetInstance();
    platform::Device::SetDevelopmentBuild(false);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Analytics on, every switch off, and a provider that adds no controller of its own.
  static Orvex::OrvexSettings Settings() {
    Orvex::OrvexSettings settings;
    settings.playerPrefsKeyPrefix = "Tst4";
    settings.LoadAnalyticsModule = true;
    settings.analyticsSettings = Orvex::AnalyticsSettings{};
    settings.analyticsProviders = {Orvex::AnalyticsProviders::Firebase};
    return settings;
  }

  // A fresh process on the same data folder.
  void NewApp() {
    app_.reset();
    Pellow::PlayerPrefs::Reload();
    app_ = std::make_unique<platform::HeadlessApp>(1, dir_);
  }

  // The managers object as the game builds it, with the recorder registered first.
  void StartFacade(const Orvex::OrvexSettings& settings) {
    platform::GameObject* managers = platform::GameObject::Create("OrvexManagers");
    managers->AddComponent<Orvex::Dispatcher>();
    facade = managers->AddComponent<Orvex::AnalyticsManager>();
    facade->settings = settings;
    recorder = managers->AddComponent<RecordingController>();
    app_->Step();
  }

  static void Post(const std::string& id, Orvex::MessageData data = {}, bool withData = true) {
    Orvex::MessageManager::main().PostNotification(
        id, nullptr, withData ? std::make_shared<Orvex::MessageData>(std::move(data)) : nullptr);
  }

  std::filesystem::path dir_;
  std::unique_ptr<platform::HeadlessApp> app_;
  Orvex::AnalyticsManager* facade = nullptr;
  RecordingController* recorder = nullptr;
};
