#pragma once
// A headless app with its own data folder and the shipped progress settings replaced by known
// values, so record tests do not depend on what a designer put in config/progress.json.

#include <gtest/gtest.h>

#include <memory>

#include "platform/atomic_file.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "progress/game_data.h"
#include "progress/progress_settings.h"

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgressSettings settings;
    settings.initialCoins = 300;
    settings.initialSingleBreaker = 2;
    settings.initialBeginRainbow = 4;
    ProgressSettings::SetInstance(settings);
    app_ = std::make_unique<platform::HeadlessApp>(1);
    platform::Log::Clear();
  }
  void TearDown() override {
    app_.reset();
    ProgressSettings::ResetInstance();
  }

  // A GameData on a new object, as the first scene creates it.
  static GameData* CreateGameData() {
    return platform::GameObject::Create("GameData")->AddComponent<GameData>();
  }
  // Ends the frame so destroyed objects go, as at a process exit of the record's owner.
  void DestroyGameData() {
    if (GameData* data = GameData::instance()) platform::GameObject::Destroy(data->gameObject());
    app_->Step();
  }
  std::filesystem::path RecordPath() const { return app_->dataDir() / "cookie.dat"; }
  std::string RecordBytes() const { return platform::ReadFile(RecordPath()).value_or("<missing>"); }
  void WriteRecord(const std::string& bytes) const {
    ASSERT_TRUE(platform::WriteFileAtomically(RecordPath(), bytes));
  }

  std::unique_ptr<platform::HeadlessApp> app_;
};
