#include "map/fb_top_player_ui.h"

#include "framework/localization/localized_text.h"
#include "map/bem_records.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace {

// At most this many characters of a name, so a long one stays inside its row.
constexpr size_t kShownNameCharacters = 16;

// The first characters of UTF-8 text (never cutting a character in two).
std::string FirstCharacters(const std::string& text, size_t characters) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) continue;
    if (count++ == characters) return text.substr(0, i) + "...";
  }
  return text;
}

}  // namespace

void FBTopPlayerUI::Show(int rank, const BEMBestScore& entry) {
  if (auto* rankLabel = rankText.get()) rankLabel->text = std::to_string(rank) + ".";
  if (auto* name = playerNameText.get()) {
    if (entry.n.empty()) {
      Orvex::LocalizedText::Set(*name, kNamelessPlayerKey);
    } else {
      Orvex::LocalizedText::SetPlain(*name, FirstCharacters(entry.n, kShownNameCharacters));
    }
  }
  if (auto* score = scoreText.get()) score->text = std::to_string(entry.Score());
  gameObject()->SetActive(true);
}

void FBTopPlayerUI::Hide() {
  gameObject()->SetActive(false);
}
