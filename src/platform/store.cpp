/*
 * Holds the store in use and turns failure reasons into names and back. Current makes a desktop
 * TestStore whenever none is set, and SetCurrent swaps or clears the same shared holder.
 */
#include "platform/store.h"

#include "platform/test_store.h"

namespace platform {
namespace {

// Built on first use, so start-up order between files does not matter; it may hold null.
std::shared_ptr<Store>& CurrentStore() {
  static std::shared_ptr<Store> store;
  return store;
}

}  // namespace

// ParseFailureReason searches just this list: a new reason needs an entry here and a case in
// ToString.
const std::vector<PurchaseFailureReason>& AllFailureReasons() {
  static const std::vector<PurchaseFailureReason> reasons = {
      PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
      PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::SignatureInvalid,
      PurchaseFailureReason::UserCancelled,         PurchaseFailureReason::PaymentDeclined,
      PurchaseFailureReason::DuplicateTransaction,  PurchaseFailureReason::Unknown,
  };
  return reasons;
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

// The match is exact, and reason keeps its old value when the result is false.
bool ParseFailureReason(const std::string& name, PurchaseFailureReason& reason) {
  for (PurchaseFailureReason candidate : AllFailureReasons()) {
    if (name == ToString(candidate)) {
      reason = candidate;
      return true;
    }
  }
  return false;
}

Store& Store::Current() {
  auto& store = CurrentStore();
  if (!store) store = std::make_shared<TestStore>();  // the desktop's store
  return *store;
}

// A reference taken from Current earlier may dangle after this, as the replaced store dies with
// its last owner.
void Store::SetCurrent(std::shared_ptr<Store> store) {
  CurrentStore() = std::move(store);
}

}  // namespace platform
