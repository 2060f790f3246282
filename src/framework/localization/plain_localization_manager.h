#pragma once
// The single-language text table: a plain key/value file ("items": [{"key", "value"}]) for screens
// that need no language choice. Lookups are static and answer "" while no table is ready; a key
// missing from the table reads "Localized text not found" followed by the key.

#include <map>
#include <string>
#include <string_view>

#include "platform/component.h"

class LocalizationManager : public platform::Component {
 public:
  static constexpr const char* missingTextString = "Localized text not found";

  std::string defaultLanguageFile;  // file name under the read-only data folder, no ".json"

  static LocalizationManager* instance();
  static std::string GetLocalizedValue(std::string_view key);
  bool IsReady() const { return isReady_; }
  bool Load(const std::string& fileName);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool isReady_ = false;
  std::map<std::string, std::string, std::less<>> localizedText_;
};

// Shows the single-language text of its key on its label when it starts.
class LocalizedText : public platform::Component {
 public:
  std::string key;

 protected:
  void Start() override;
};
