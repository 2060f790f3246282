/*
 * Shared steps of a coin offer, each looking up the board, popup or record afresh instead of
 * keeping state. A purchase goes through Balance, Pay and ContinueWithMoves in that order: Pay
 * saves the lower balance before any moves are handed over, so the caller must have found the
 * board first. ShowAffordability tests the balance as Pay does, so the pay button is on just when
 * the payment would go through.
 */
#include "progress/offer_support.h"

#include "board/board.h"
#include "board/screen/ui_top.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/localization/localized_text.h"
#include "map/animated_button.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "progress/game_data.h"

using platform::GameObject;

namespace offers {

Board* FindBoard() {
  GameObject* object = GameObject::Find("Board");
  return object ? object->GetComponent<Board>() : nullptr;
}

bool ClosePopupNamed(const std::string& objectName) {
  GameObject* object = GameObject::Find(objectName);
  // An object of that name without a Popup component counts as not open.
  auto* popup = object ? object->GetComponent<Popup>() : nullptr;
  if (!popup) return false;
  popup->Close();
  return true;
}

void CloseOwnPopup(const platform::Component& self) {
  if (auto* popup = self.gameObject()->GetComponent<Popup>()) popup->Close();
}

int Balance() {
  const GameData* data = GameData::instance();
  return data ? data->playerCoin : 0;
}

bool Pay(int price) {
  GameData* data = GameData::instance();
  if (!data) return price <= 0;  // nothing to pay needs no record, as Balance() agrees
  // A balance equal to the price is enough: 100 coins pay a price of 100 and leave 0.
  if (data->playerCoin < price) return false;
  data->SavePlayerCoin(data->playerCoin - price);
  return true;
}

void OpenUnlessOpen(PopupOpener* opener) {
  if (!opener) return;
  if (!platform::Resources::HasTemplate(opener->popupTemplate)) {
    platform::Log::Info("\"" + opener->popupTemplate + "\" is not available yet; nothing opens");
    return;
  }
  // An open copy is recognised by its object name, such as "ShopPopupPlay(Clone)", so a second
  // click does not stack another.
  if (GameObject::Find(opener->popupTemplate + "(Clone)")) return;
  opener->OpenPopup();
}

void ContinueWithMoves(Board& board, int moves) {
  board.ContinueWithMoves(moves);
  if (::UITop* top = board.UITop.get()) top->Set5Moves();
  Orvex::AnalyticsManager::TrackMovesAdded();
}

void ShowAffordability(const Affordability& display, int price) {
  const int balance = Balance();
  const bool short_ = balance < price;
  if (auto* label = display.noCoinsText) {
    Orvex::LocalizedText::Set(*label, "offers.balance", {std::to_string(balance)});
    // Both looks are written out, so a later call with a higher balance also takes back the
    // warning colour and the outline.
    label->color = short_ ? display.noCoinsColor : display.coinsColor;
    label->outlineColor = short_ ? platform::Color::FromHex("#5a1a14") : platform::Color::Clear();
  }
  if (GameObject* panel = display.shopButtonsPanel) panel->SetActive(short_);
  if (AnimatedButton* pay = display.payButton) {
    pay->interactable = !short_;
    // A pay button that cannot pay looks switched off.
    if (auto* image = pay->gameObject()->GetComponent<platform::Image>()) {
      image->color = short_ ? platform::Color(0.6f, 0.6f, 0.6f, 1) : platform::Color::White();
    }
    if (!short_) {
      if (auto* rect = pay->gameObject()->GetComponent<platform::RectTransform>()) {
        rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
      }
    }
  }
}

}  // namespace offers
