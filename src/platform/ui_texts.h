#pragma once
// Words on the engine's own screens (the desktop store sheet and advert card) that a game's text
// table can translate: the label goes to the game's localizer with a key, so it also follows a
// language switch. Without a localizer the label shows the English words given with the key.
//
//   ShowText(*label, "store_sheet.buy", "Buy");
//   ShowText(*label, "ad_card.reward_in", "Your reward in {0} s", {std::to_string(seconds)});
//   ShowTextOr(*label, "product.sugarfall.noads.title", page.title);

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fwd.h"

namespace platform {

// fallback: null for the engine's own words; else words from data (a store's product page), shown
// when the table has no text for key.
using TextLocalizer =
    std::function<void(Text& label, const std::string& key,
                       const std::vector<std::string>& arguments, const std::string* fallback)>;

// text with "{0}", "{1}", ... replaced by the arguments.
std::string FillArguments(std::string text, const std::vector<std::string>& arguments);

// Empty: the English words are shown.
void SetTextLocalizer(TextLocalizer localizer);

// "{0}", "{1}", ... in english are replaced by the arguments when no localizer is set. An empty
// key shows english as it is (a text that is not the table's: a name, or nothing).
void ShowText(Text& label, const std::string& key, std::string_view english,
              const std::vector<std::string>& arguments = {});

// Words from data that the table may translate (a store's product page): the table's text of key
// when it has one, else the words as they are. An empty key shows them as they are.
void ShowTextOr(Text& label, const std::string& key, const std::string& words);

}  // namespace platform
