/*
 * Keeps a text equal to the balance: enabling writes it at once as well as registering the
 * observer, so a change made while it was disabled shows up too.
 */
#include "progress/ui_coins.h"

#include <string>

#include "platform/ui.h"
#include "progress/offer_support.h"

void UICoins::Awake() {
  if (!label) label = GetComponent<platform::Text>();
}

void UICoins::OnEnable() {
  Orvex::MessageManager::main().AddObserver("UpdateUI", Observer());
  if (auto* text = label.get()) text->text = std::to_string(offers::Balance());
}

void UICoins::OnDisable() {
  Orvex::MessageManager::main().RemoveObserver("UpdateUI", Observer());
}

void UICoins::OnUpdateUI(Orvex::Message&) {
  if (auto* text = label.get()) text->text = std::to_string(offers::Balance());
}
