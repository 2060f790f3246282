#pragma once
// What the coin offers of the play screen and the map share: finding the board and open popups,
// the balance, the shop of the play scene, and handing play back to the board with more moves.

#include <functional>
#include <string>

#include "framework/ads/ad_result.h"
#include "map/ui_build.h"
#include "platform/fwd.h"
#include "platform/game_object.h"
#include "platform/math.h"

class AnimatedButton;
class Board;
class PopupOpener;

namespace offers {

inline constexpr const char* kPlayShop = "ShopPopupPlay";  // the shop templates of the scenes
inline constexpr const char* kMapShop = "ShopPopupMap";

// The board of the play scene ("Board"), or null.
Board* FindBoard();
// Closes the open popup of that object name with its animation; false when none is open.
bool ClosePopupNamed(const std::string& objectName);
// Closes the popup the component sits on.
void CloseOwnPopup(const platform::Component& self);
// The player's coins ("Gems"); 0 without a progress record.
int Balance();
// Lowers the balance by price and saves the record; false (nothing changes) when it is short.
// Callers give what was bought only when it answers true.
[[nodiscard]] bool Pay(int price);
// Opens the opener's popup unless one is open ("<template>(Clone)"). A template that does not exist
// yet (the shop comes with a later screen) is logged and nothing opens.
void OpenUnlessOpen(PopupOpener* opener);
// Play goes on with this many moves: the top bar shows them with the ring, the board waits for
// the player again and the hint timer restarts.
void ContinueWithMoves(Board& board, int moves);

// The callback an offer hands to a rewarded video. While the popup is open, Rewarded only marks
// its reward (AddReward), and the popup pays at the end of the frame. A reward that arrives after
// the popup has gone (closed by the back key under the advert, say) is paid by payWithoutPopup:
// a watched video is never lost.
template <typename Offer>
Orvex::RewardedAdCallback RewardHandler(Offer& offer, std::function<void()> payWithoutPopup) {
  platform::Ref<Offer> self = &offer;
  return [self, pay = std::move(payWithoutPopup)](Orvex::AdResult result, const std::string& type,
                                                  double amount) {
    Offer* open = self.get();
    if (open && !open->gameObject()->IsDestroyPending() &&
        open->gameObject()->activeInHierarchy()) {
      open->AddReward(result, type, amount);
    } else if (result == Orvex::AdResult::Rewarded && pay) {
      pay();
    }
  };
}

// The affordability display of an offer (any part may be null). Short of the price: the balance
// line in the warning colour with an outline, the shop buttons shown, the pay button off.
// Otherwise: the pay button on and centred (x 0), the shop buttons hidden, the line plain.
// Both: the line reads "You have <balance> Gems".
struct Affordability {
  AnimatedButton* payButton = nullptr;
  platform::Text* noCoinsText = nullptr;
  platform::GameObject* shopButtonsPanel = nullptr;
  platform::Color noCoinsColor;
  // The balance line when the player can pay: the card's own text colour (white, which the line
  // had before, vanished on the cream card).
  platform::Color coinsColor = ui_build::kCardText;
};
void ShowAffordability(const Affordability& display, int price);

}  // namespace offers
