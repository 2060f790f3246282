#pragma once
// A fresh persistent data folder per test, with the preference stores and settings reset, so every
// test starts as a first run on a clean device.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "framework/core/orvex_settings.h"
#include "framework/storage/player_prefs.h"
#include "platform/atomic_file.h"
#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "platform/paths.h"

class PrefsTest : public ::testing::Test {
 protected:
  static constexpr const char* kKeyPrefix = "Tst4";

  void SetUp() override {
    char pattern[] = "/tmp/sugarfall-prefs-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    ::setenv("SUGARFALL_DATA_DIR", dir_.c_str(), 1);
    ::setenv("SUGARFALL_DEVICE_ID", "test-device", 1);
    platform::Paths::Refresh();
    platform::Device::SetDevelopmentBuild(false);
    Orvex::OrvexSettings settings;
    settings.playerPrefsKeyPrefix = kKeyPrefix;
    Orvex::OrvexSettings::SetInstance(settings);
    platform::EnginePrefs::Reload();
    Pellow::PlayerPrefs::Reload();
    platform::Log::Clear();
  }
  void TearDown() override {
    Pellow::PlayerPrefs::Reload();
    platform::EnginePrefs::Reload();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // A process restart: both stores forget memory and read their files again.
  static void Restart() {
    platform::EnginePrefs::Reload();
    Pellow::PlayerPrefs::Reload();
  }
  std::filesystem::path Plain() const { return dir_ / "QASettings.ini"; }
  std::filesystem::path Secure() const { return dir_ / "AdvancedQASettings.ini"; }
  static std::string Read(const std::filesystem::path& path) {
    return platform::ReadFile(path).value_or("<missing>");
  }
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomically(path, bytes));
  }

  std::filesystem::path dir_;
};
