/*
 * Pays the coins of a bought product into the progress record and can tell later whether that
 * payment was saved. Prepare notes the balance before the payment, Deliver adds and saves, and
 * Delivered checks the present balance against that note plus the amount.
 */
#include "progress/purchase_delivery.h"

#include <charconv>
#include <climits>

#include "framework/analytics/analytics_manager.h"
#include "platform/log.h"
#include "progress/analytics_events.h"
#include "progress/game_data.h"
#include "progress/shop_events.h"

namespace {

// Compares before adding, since the sum itself could overflow; amount must not be negative, which
// both callers ensure.
int AddCoins(int balance, int amount) {
  return balance > INT_MAX - amount ? INT_MAX : balance + amount;
}

}  // namespace

std::string PurchaseDelivery::Prepare(const Orvex::IAP&) {
  const GameData* data = GameData::instance();
  return data ? std::to_string(data->playerCoin) : "";
}

bool PurchaseDelivery::Deliver(const Orvex::IAP& product) {
  if (product.amount <= 0) return true;
  GameData* data = GameData::instance();
  if (!data) {
    platform::Log::Error("purchase of " + product.sku + " not delivered: no progress record");
    return false;
  }
  const int before = data->playerCoin;
  data->playerCoin = AddCoins(before, product.amount);
  // After a failed save the old balance returns, so another attempt does not add the coins twice.
  if (!data->Save()) {
    data->playerCoin = before;
    return false;
  }
  Orvex::AnalyticsManager::TrackObtainedCoins(analytics_events::kCoinsPurchase, product.amount);
  shop::RefreshCoinLabels();
  return true;
}

bool PurchaseDelivery::Delivered(const Orvex::IAP& product, const std::string& note) {
  if (product.amount <= 0) return true;
  const GameData* data = GameData::instance();
  int before = 0;
  const auto [end, error] = std::from_chars(note.data(), note.data() + note.size(), before);
  // The whole note must be a number: the empty note Prepare gives without a record counts as not
  // delivered.
  if (!data || error != std::errc() || end != note.data() + note.size()) return false;
  return data->playerCoin == AddCoins(before, product.amount);
}
