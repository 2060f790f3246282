// Coin sinks and offers: the keep-playing offers (Gems and video), the level skip, the booster
// purchase popups of the play screen and the level popup, and the free Gems for a video.

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/map_templates.h"
#include "board/level_end_support.h"
#include "board/screen/booster.h"
#include "board/screen/ui_top.h"
#include "framework/ads/advertisement_manager.h"
#include "framework/core/dispatcher.h"
#include "framework/core/message_manager.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "map/ui_build.h"
#include "map/ui_level_popup.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "progress/free_coins_popup.h"
#include "progress/offer_support.h"
#include "progress/out_of_moves_popup.h"
#include "progress/out_of_moves_popup2.h"
#include "progress/shop_events.h"
#include "progress/shop_templates.h"
#include "progress/skip_level_popup.h"
#include "progress/ui_booster_popup.h"

using level_end::Level;
using level_end::Options;
using level_end::PlayScreen;

namespace {

// Each row of letters is the one above moved by one place, so no two equal letters touch and the
// board starts without a match. The 20 moves leave every test free to set moveLeft itself.
Level OfferLevel() {
  return {.items = {"# # # # #", "b g o p r", "g o p r b", "o p r b g", "p r b g o"},
          .moves = 20,
          .targets = {"2,40,5"},
          .cookies = "1,1,1,1,1,0"};
}

// Opens a popup from its template name through a PopupOpener on an object of its own, without the
// button that would lead to it in the game. Most callers run a frame afterwards, so that the popup
// has started before its labels are read.
platform::GameObject* Open(const std::string& popupTemplate) {
  auto* opener =
      platform::GameObject::Create("Opener " + popupTemplate)->AddComponent<PopupOpener>();
  opener->popupTemplate = popupTemplate;
  return opener->OpenPopup();
}

// Opens the board's keep-playing offer as the end of a turn with two moves left does.
void OfferMoves(PlayScreen& screen) {
  // Two moves left make the effect of an offer easy to tell: five more give 7, and an untouched
  // board still says 2.
  screen.board()->moveLeft = 2;
  screen.board()->state = GAME_STATE::WAITING_USER_SWAP;
  screen.board()->OfferMoreMoves();
  screen.app().Step();
}

// [SECTION] Keep playing.

TEST(OutOfMovesOffer, EachOfferOfALevelCostsTheNextPrice) {
  PlayScreen screen(OfferLevel(), {.coins = 1000});
  ASSERT_TRUE(screen.Start());
  // The price rises with each offer taken in the same level. The three together cost 480, so 520
  // of the 1000 Gems remain, and the missing fourth offer below is not a matter of money.
  const int prices[3] = {90, 150, 240};
  int coins = 1000;
  for (int price : prices) {
    OfferMoves(screen);
    ASSERT_TRUE(screen.Exists(OutOfMovesPopup::kObjectName));
    EXPECT_EQ(screen.TextOf("OutOfMovesPopup(Clone)/Pay/Price"), std::to_string(price));
    // Emptied in every round, so that the closing message found below comes from this purchase and
    // not from the one before.
    platform::Log::Clear();
    ASSERT_TRUE(screen.Press("OutOfMovesPopup(Clone)/Pay"));
    coins -= price;
    EXPECT_EQ(screen.data()->playerCoin, coins);
    EXPECT_EQ(screen.board()->moveLeft, 7);
    EXPECT_EQ(screen.board()->UITop->movesText->text, "7");
    EXPECT_EQ(screen.board()->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(platform::Log::Contains("Close Pop"));
    // The paid popup takes a moment to close; it has to be gone before the next round looks for a
    // new one under the same name.
    screen.app().Advance(1);
    EXPECT_FALSE(screen.Exists(OutOfMovesPopup::kObjectName));
  }
  OfferMoves(screen);
  EXPECT_FALSE(screen.Exists(OutOfMovesPopup::kObjectName));
}

TEST(OutOfMovesOffer, ABalanceOfExactlyThePricePaysAndLeavesZero) {
  // Exactly the first price, to catch a comparison that asks for more than the price.
  PlayScreen screen(OfferLevel(), {.coins = 90});
  ASSERT_TRUE(screen.Start());
  OfferMoves(screen);
  ASSERT_TRUE(screen.Press("OutOfMovesPopup(Clone)/Pay"));
  EXPECT_EQ(screen.data()->playerCoin, 0);
  EXPECT_EQ(screen.board()->moveLeft, 7);
  // A second tap while the popup closes charges nothing.
  screen.Find<OutOfMovesPopup>(OutOfMovesPopup::kObjectName)->KeepButtonClick();
  EXPECT_EQ(screen.data()->playerCoin, 0);
}

TEST(OutOfMovesOffer, ShortOfThePriceShowsTheShopsAndTurnsThePayButtonOff) {
  // With 10 Gems against a price of 90 the offer opens all the same, but it points to the shops
  // instead of selling.
  PlayScreen screen(OfferLevel(), {.coins = 10});
  ASSERT_TRUE(screen.Start());
  OfferMoves(screen);
  auto* offer = screen.Find<OutOfMovesPopup>(OutOfMovesPopup::kObjectName);
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->payButton->interactable);
  EXPECT_TRUE(offer->shopButtonsPanel->activeSelf());
  EXPECT_EQ(offer->noCoinsText->text, "You have 10 Gems");
  EXPECT_EQ(offer->noCoinsText->color, offer->noCoinsColor);
  // The tap reaches the button, but the button is switched off, so neither the Gems nor the moves
  // change.
  ASSERT_TRUE(screen.Press("OutOfMovesPopup(Clone)/Pay"));
  EXPECT_EQ(screen.data()->playerCoin, 10);
  EXPECT_EQ(screen.board()->moveLeft, 2);
  // The free Gems button opens that popup once.
  ASSERT_TRUE(screen.Press("OutOfMovesPopup(Clone)/ShopButtons/FreeCoins"));
  EXPECT_TRUE(screen.Exists(FreeCoinsPopup::kObjectName));
  // Called directly while the first free Gems popup is still open; a second one must not be
  // stacked on top of it.
  offer->FreeShopButtonClick();
  EXPECT_EQ(platform::GameObject::FindAll(FreeCoinsPopup::kObjectName).size(), 1u);

  // Enough Gems: the pay button centred and on, the shops hidden, the line plain.
  screen.data()->SavePlayerCoin(500);
  // Saving coins does not redraw an open offer; Check reads the balance again and rebuilds the
  // button, the shops and the line from it.
  offer->Check();
  EXPECT_TRUE(offer->payButton->interactable);
  EXPECT_FALSE(offer->shopButtonsPanel->activeSelf());
  EXPECT_FLOAT_EQ(
      offer->payButton->gameObject()->GetComponent<platform::RectTransform>()->anchoredPosition().x,
      0);
  EXPECT_EQ(offer->noCoinsText->color, ui_build::kCardText) << "readable on the cream card";
  // An alpha of 0 removes the outline that belongs to the warning look.
  EXPECT_EQ(offer->noCoinsText->outlineColor.a, 0);
}

TEST(OutOfMovesOffer, DecliningEndsTheOffersOfTheLevel) {
  PlayScreen screen(OfferLevel());
  ASSERT_TRUE(screen.Start());
  OfferMoves(screen);
  ASSERT_TRUE(screen.Press("OutOfMovesPopup(Clone)/Close"));
  // The board remembers the refusal, apart from the count of offers taken.
  EXPECT_TRUE(screen.board()->addMovesDeclined);
  EXPECT_EQ(screen.board()->moveLeft, 2);
  EXPECT_EQ(screen.data()->playerCoin, 500);
}

TEST(OutOfMovesOffer2, GemsAlwaysPayTheFirstPriceAndAVideoGivesTheMovesFree) {
  PlayScreen screen(OfferLevel(), {.coins = 500});
  ASSERT_TRUE(screen.Start());
  // After three offers the other popup would have no price left. This one ignores the count and
  // still asks for 90, so 500 becomes 410.
  screen.board()->keepPlayingCount = 3;
  screen.board()->moveLeft = 2;
  Open("OutOfMovesPopup2");
  screen.app().Step();
  EXPECT_EQ(screen.TextOf("OutOfMovesPopup2(Clone)/Keep/Price"), "90");
  ASSERT_TRUE(screen.Press("OutOfMovesPopup2(Clone)/Keep"));
  EXPECT_EQ(screen.data()->playerCoin, 410);
  EXPECT_EQ(screen.board()->moveLeft, 7);
  screen.app().Advance(1);  // the bought offer closes
  ASSERT_FALSE(screen.Exists(OutOfMovesPopup2::kObjectName));

  // Set back to 2, so that the 7 further down can come from the video alone; the balance staying
  // at 410 shows that it was free.
  screen.board()->moveLeft = 2;
  screen.adverts()->videoReady = true;
  Open("OutOfMovesPopup2");
  screen.app().Step();
  ASSERT_TRUE(screen.Press("OutOfMovesPopup2(Clone)/Video"));
  screen.app().Step();
  EXPECT_EQ(screen.adverts()->videos, 1);
  EXPECT_EQ(screen.board()->moveLeft, 7);
  EXPECT_EQ(screen.data()->playerCoin, 410);
}

TEST(OutOfMovesOffer2, TheVideoButtonIsCoveredUntilAVideoIsReady) {
  PlayScreen screen(OfferLevel());
  ASSERT_TRUE(screen.Start());
  screen.adverts()->videoReady = false;
  Open("OutOfMovesPopup2");
  screen.app().Step();
  auto* offer = screen.Find<OutOfMovesPopup2>(OutOfMovesPopup2::kObjectName);
  EXPECT_TRUE(offer->videoButtonDisabled->activeSelf());
  screen.adverts()->videoReady = true;
  // No tap or message in between: the popup notices by itself within two frames that a video has
  // become ready.
  screen.app().Step(2);
  EXPECT_FALSE(offer->videoButtonDisabled->activeSelf());
}

TEST(RewardedVideo, OnlyARewardedResultPaysAndOnlyOnce) {
  struct Case {
    std::vector<Orvex::AdResult> results;
    int paid;
  };
  using R = Orvex::AdResult;
  // A video that was shown and closed without a reward pays nothing, and neither does one that
  // failed. With Rewarded among the results the payout is 20, and the Closed after it adds nothing
  // more.
  const Case cases[] = {
      {{R::Shown, R::Closed}, 0}, {{R::Shown, R::Rewarded, R::Closed}, 20}, {{R::Failed}, 0}};
  for (const Case& c : cases) {
    PlayScreen screen(OfferLevel(), {.coins = 100});
    ASSERT_TRUE(screen.Start());
    screen.adverts()->videoResults = c.results;
    Open("FreeCoinsPopup");
    screen.app().Step();
    auto* popup = screen.Find<FreeCoinsPopup>(FreeCoinsPopup::kObjectName);
    popup->ShowVideoReward();
    // The payout waits for the end of the frame, on the main thread.
    EXPECT_EQ(screen.data()->playerCoin, 100);
    // Gives the queued payout its turn; reading the balance directly after the call would still
    // find 100.
    screen.app().Step(3);
    EXPECT_EQ(screen.data()->playerCoin, 100 + c.paid);
    EXPECT_EQ(screen.TextOf("FreeCoinsPopup(Clone)/Balance"),
              "You have " + std::to_string(100 + c.paid) + " Gems");
  }
}

// [SECTION] Free Gems.

TEST(FreeCoins, TheVideoButtonFollowsWhetherAVideoIsReady) {
  PlayScreen screen(OfferLevel());
  ASSERT_TRUE(screen.Start());
  screen.adverts()->videoReady = false;
  Open("FreeCoinsPopup");
  screen.app().Step();
  auto* popup = screen.Find<FreeCoinsPopup>(FreeCoinsPopup::kObjectName);
  EXPECT_EQ(popup->videoRewardButtonText->text, "+20");
  EXPECT_FALSE(popup->videoRewardButton->interactable);
  EXPECT_EQ(popup->videoRewardButtonText->color, popup->disableColor);
  screen.adverts()->videoReady = true;
  // This popup looks for a video at intervals, not in every frame, so a little over a second has
  // to pass before the button comes on.
  screen.app().Advance(1.1);
  EXPECT_TRUE(popup->videoRewardButton->interactable);
  EXPECT_EQ(popup->videoRewardButtonText->color, popup->activeColor);
}

TEST(FreeCoins, APaidVideoTellsTheScreensAndSoundsTheCoins) {
  PlayScreen screen(OfferLevel(), {.coins = 0});
  ASSERT_TRUE(screen.Start());
  screen.adverts()->videoReady = true;
  int updates = 0;
  int key = 0;
  // The address of key identifies the observer, which is why the removal below can pass an empty
  // callback with the same key. It has to be removed before the test ends, because the callback
  // holds references to local variables.
  Orvex::MessageManager::main().AddObserver(
      "UpdateUI", Orvex::MessageObserver::Of(&key, [&](Orvex::Message&) { ++updates; }));
  Open("FreeCoinsPopup");
  screen.app().Step();
  ASSERT_TRUE(screen.Press("FreeCoinsPopup(Clone)/Video"));
  screen.app().Step();
  Orvex::MessageManager::main().RemoveObserver(
      "UpdateUI", Orvex::MessageObserver::Of(&key, [](Orvex::Message&) {}));
  EXPECT_EQ(screen.data()->playerCoin, 20);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(screen.app().SoundPlayed("coinAdd"));
}

TEST(FreeCoins, ClosingOverAKeepPlayingOfferRefreshesIt) {
  // 80 Gems are 10 short of the first price, and one video adds 20, so the 100 that result are
  // enough to switch the pay button on.
  PlayScreen screen(OfferLevel(), {.coins = 80});
  ASSERT_TRUE(screen.Start());
  OfferMoves(screen);
  auto* offer = screen.Find<OutOfMovesPopup>(OutOfMovesPopup::kObjectName);
  ASSERT_FALSE(offer->payButton->interactable);
  screen.adverts()->videoReady = true;
  ASSERT_TRUE(screen.Press("OutOfMovesPopup(Clone)/ShopButtons/FreeCoins"));
  ASSERT_TRUE(screen.Press("FreeCoinsPopup(Clone)/Video"));
  screen.app().Step();
  EXPECT_EQ(offer->noCoinsText->text, "You have 80 Gems");  // not yet: the offer is behind
  // Closing the upper popup is what makes the offer beneath read the balance again; the reward
  // alone leaves its text and its button as they were.
  ASSERT_TRUE(screen.Press("FreeCoinsPopup(Clone)/Close"));
  EXPECT_EQ(offer->noCoinsText->text, "You have 100 Gems");
  EXPECT_TRUE(offer->payButton->interactable);
}

// [SECTION] Skip level.

TEST(SkipLevelOffer, PayingRecordsTheLevelAndFadesToTheNextOnesPopup) {
  // Skipping costs 150, which leaves 50. The level then counts as passed: the opened level moves
  // from 1 to 2, and autoPopup makes the map show the popup of level 2.
  PlayScreen screen(OfferLevel(), {.coins = 200});
  ASSERT_TRUE(screen.Start());
  screen.board()->skipLevelPopup->OpenPopup();
  screen.app().Step();
  EXPECT_EQ(screen.TextOf("SkipLevelPopup(Clone)/Pay/Price"), "150");
  EXPECT_EQ(screen.TextOf("SkipLevelPopup(Clone)/Balance"), "You have 200 Gems");
  ASSERT_TRUE(screen.Press("SkipLevelPopup(Clone)/Pay"));
  EXPECT_EQ(screen.data()->playerCoin, 50);
  EXPECT_EQ(screen.data()->openedLevel, 2);
  EXPECT_EQ(screen.configure()->autoPopup, 2);
  EXPECT_TRUE(screen.Exists("TransitionCanvas"));
}

TEST(SkipLevelOffer, ShortOfGemsDoesNothingAndClosingShowsTheLosePopup) {
  // One Gem short of the price, so the press must leave both the balance and the opened level
  // alone.
  PlayScreen screen(OfferLevel(), {.coins = 149});
  ASSERT_TRUE(screen.Start());
  screen.board()->skipLevelPopup->OpenPopup();
  screen.app().Step();
  ASSERT_TRUE(screen.Press("SkipLevelPopup(Clone)/Pay"));
  EXPECT_EQ(screen.data()->playerCoin, 149);
  EXPECT_EQ(screen.data()->openedLevel, 1);
  ASSERT_TRUE(screen.Press("SkipLevelPopup(Clone)/Close"));
  // The lose popup appears at once, while the skip popup is still on its way out, so the player is
  // never left at a lost board with no popup.
  EXPECT_TRUE(screen.Exists("LosePopup(Clone)"));
  screen.app().Advance(1);
  EXPECT_FALSE(screen.Exists(SkipLevelPopup::kObjectName));
}

// [SECTION] Booster purchase.

TEST(BoosterPurchase, BuyingAnInGameBoosterArmsIt) {
  // With no stock, a press on the booster in the bar leads to its purchase popup instead of arming
  // it.
  PlayScreen screen(OfferLevel(), {.coins = 500, .boosterStock = 0});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press("BoosterBar/Booster_single"));
  ASSERT_TRUE(screen.Exists("SingleBoosterPopup(Clone)"));
  screen.app().Step();
  EXPECT_EQ(screen.TextOf("SingleBoosterPopup(Clone)/Buy1/Price"), "50");
  EXPECT_EQ(screen.TextOf("SingleBoosterPopup(Clone)/Buy2/Price"), "150");
  EXPECT_EQ(screen.TextOf("SingleBoosterPopup(Clone)/Balance"), "You have 500 gems");
  ASSERT_TRUE(screen.Press("SingleBoosterPopup(Clone)/Buy1"));
  // The first package gives three for 50 Gems. The purchase also arms the booster, updates the
  // count in the bar, and hands the board back so that the player can use it straight away.
  EXPECT_EQ(screen.data()->playerCoin, 450);
  EXPECT_EQ(screen.data()->singleBreaker, 3);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::SINGLE_BREAKER);
  EXPECT_EQ(screen.board()->state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_EQ(screen.TextOf("BoosterBar/Booster_single/Count/Amount"), "3");
  EXPECT_TRUE(screen.Find<Popup>("SingleBoosterPopup(Clone)")->closing());
}

TEST(BoosterPurchase, TwoTapsWithinASecondBuyOnce) {
  PlayScreen screen(OfferLevel(), {.coins = 500});
  ASSERT_TRUE(screen.Start());
  // The popup is opened directly here, so the board is put on hold by hand, as a press in the
  // booster bar would have done.
  screen.board()->PauseForPopup();
  Open("RowBoosterPopup");
  screen.app().Step();
  auto* popup = screen.Find<UIBoosterPopup>("RowBoosterPopup(Clone)");
  popup->BuyButtonClick(2);
  // No frame runs between the two calls, so the guard must already be set by the first. One
  // purchase takes 180 of the 500 Gems and gives ten boosters; a second would leave 140.
  popup->BuyButtonClick(2);
  EXPECT_EQ(screen.data()->playerCoin, 320);
  EXPECT_EQ(screen.data()->rowBreaker, 10);
}

TEST(BoosterPurchase, TheGuardLiftsAfterASecond) {
  PlayScreen screen(OfferLevel(), {.coins = 10});
  ASSERT_TRUE(screen.Start());
  // Being short of Gems opens the play shop, and its template has to be known before that happens.
  RegisterShopTemplates();
  Open("OvenBoosterPopup");
  screen.app().Step();
  auto* popup = screen.Find<UIBoosterPopup>("OvenBoosterPopup(Clone)");
  popup->BuyButtonClick(1);  // short: the shop opens, nothing bought
  // The guard is set even when nothing was bought, so quick taps cannot open several shops.
  EXPECT_TRUE(popup->clicking);
  EXPECT_TRUE(screen.Exists(std::string(offers::kPlayShop) + "(Clone)"));
  EXPECT_EQ(screen.data()->ovenBreaker, 0);
  // Just over the second that the guard lasts.
  screen.app().Advance(1.05);
  EXPECT_FALSE(popup->clicking);
  // Unknown packages cost nothing and give nothing.
  EXPECT_EQ(UIBoosterPopup::PackagePrice(BOOSTER_TYPE::OVEN_BREAKER, 3), 0);
  EXPECT_EQ(UIBoosterPopup::PackageAmount(0), 0);
}

TEST(BoosterPurchase, AVideoGivesOneAndArmsTheBooster) {
  // With an empty balance the booster in the end can come only from the video, and the balance has
  // to stay at 0.
  PlayScreen screen(OfferLevel(), {.coins = 0});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press("BoosterBar/Booster_rainbow"));
  ASSERT_TRUE(screen.Press("RainbowBoosterPopup(Clone)/Video"));
  screen.app().Step();
  EXPECT_EQ(screen.data()->rainbowBreaker, 1);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::RAINBOW_BREAKER);
  EXPECT_EQ(screen.TextOf("BoosterBar/Booster_rainbow/Count/Amount"), "1");
  EXPECT_EQ(screen.data()->playerCoin, 0);
}

TEST(BoosterPurchase, WithNoGemsTheFirstPackageIsCoveredAndOff) {
  PlayScreen screen(OfferLevel(), {.coins = 0});
  ASSERT_TRUE(screen.Start());
  Open("ColumnBoosterPopup");
  screen.app().Advance(0.3);
  auto* popup = screen.Find<UIBoosterPopup>("ColumnBoosterPopup(Clone)");
  EXPECT_TRUE(popup->disableButtonSprite->activeSelf());
  EXPECT_FALSE(screen.Find<AnimatedButton>("ColumnBoosterPopup(Clone)/Buy1")->interactable);
  // Nothing announces the new balance, so the cover goes away because the popup looks at the Gems
  // again by itself within 0.3 seconds.
  screen.data()->SavePlayerCoin(70);
  screen.app().Advance(0.3);
  EXPECT_FALSE(popup->disableButtonSprite->activeSelf());
  EXPECT_TRUE(screen.Find<AnimatedButton>("ColumnBoosterPopup(Clone)/Buy1")->interactable);
}

TEST(BoosterPurchase, UpdateUiShowsTheNewBalance) {
  PlayScreen screen(OfferLevel(), {.coins = 40});
  ASSERT_TRUE(screen.Start());
  Open("SingleBoosterPopup");
  screen.app().Step();
  screen.data()->SavePlayerCoin(75);
  // Observers are called during the post, so the label can be read on the next line without
  // running a frame.
  Orvex::MessageManager::main().PostNotification("UpdateUI");
  EXPECT_EQ(screen.TextOf("SingleBoosterPopup(Clone)/Balance"), "You have 75 gems");
}

TEST(BoosterPurchase, ClosingHandsTheBoardBackToThePlayer) {
  PlayScreen screen(OfferLevel(), {.coins = 40});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press("BoosterBar/Booster_oven"));
  // Opening through the bar blocks the board. Closing without a purchase must lift that block, or
  // the player could no longer swap, and must leave no booster armed.
  ASSERT_EQ(screen.board()->state, GAME_STATE::OPENING_POPUP);
  ASSERT_TRUE(screen.Press("OvenBoosterPopup(Clone)/Close"));
  EXPECT_EQ(screen.board()->state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
}

TEST(BoosterPurchase, ABeginBoosterBoughtFromTheLevelPopupIsSelected) {
  PlayScreen screen(OfferLevel(), {.openedLevel = 12,
                                   .levelNumber = 12,
                                   .coins = 500,
                                   .beforeScene = [](Configure&, GameData& data) {
                                     // Emptied before the scene is built, so that the level popup
                                     // offers to add this booster instead of selecting one from
                                     // stock.
                                     data.SaveBeginFiveMoves(0);
                                   }});
  ASSERT_TRUE(screen.Start());
  // The level popup belongs to the map, so its templates are registered by hand before it can be
  // opened over the play screen.
  map_templates::RegisterMapTemplates();
  Open(map_templates::kLevelPopup);
  screen.app().Step();
  auto* levelPopup = screen.Find<UILevelPopup>("LevelPopup(Clone)");
  ASSERT_NE(levelPopup, nullptr);
  ASSERT_TRUE(levelPopup->add1->activeSelf());
  levelPopup->BeginBoosterClick(1);  // no stock: its purchase popup
  screen.app().Step();
  ASSERT_TRUE(screen.Exists("BeginBooster1Popup(Clone)"));
  ASSERT_TRUE(screen.Press("BeginBooster1Popup(Clone)/Buy1"));
  EXPECT_EQ(screen.data()->beginFiveMoves, 3);
  // Three boosters cost 60 here: 500 - 60 = 440.
  EXPECT_EQ(screen.data()->playerCoin, 440);
  // The purchase also selects the booster for the coming level, and the level popup behind it
  // swaps its plus sign for a tick without being opened again.
  EXPECT_TRUE(screen.configure()->beginFiveMoves);
  EXPECT_FALSE(levelPopup->add1->activeSelf());
  EXPECT_TRUE(levelPopup->tick1->activeSelf());
  screen.app().Advance(1);
  EXPECT_FALSE(screen.Exists("BeginBooster1Popup(Clone)"));
}

}  // namespace

// [SECTION] Videos through the advert facade.

TEST(RewardedVideo, ARewardThatComesAfterItsPopupClosedIsStillPaidOnce) {
  PlayScreen screen(OfferLevel(), {.coins = 100});
  ASSERT_TRUE(screen.Start());
  screen.adverts()->videoReady = true;
  // The fake advert then keeps the callback in held instead of answering, so the test decides when
  // the results arrive.
  screen.adverts()->holdResults = true;
  Open("FreeCoinsPopup");
  screen.app().Advance(1.1);
  ASSERT_TRUE(screen.Press("FreeCoinsPopup(Clone)/Video"));
  ASSERT_TRUE(screen.adverts()->held);
  // The popup has to be destroyed before the results come, to prove that the payout does not
  // depend on the object that asked for the video.
  screen.Find<FreeCoinsPopup>(FreeCoinsPopup::kObjectName)->Close();  // the back key, say
  screen.app().Advance(1);
  ASSERT_FALSE(screen.Exists(FreeCoinsPopup::kObjectName));
  // The results come in the order of a video watched to its end. Of the three, Rewarded alone
  // pays: 100 + 20 = 120.
  for (auto result : {Orvex::AdResult::Shown, Orvex::AdResult::Rewarded, Orvex::AdResult::Closed}) {
    screen.adverts()->held(result, "virtual_currency", 1.0);
  }
  screen.app().Step(2);
  EXPECT_EQ(screen.data()->playerCoin, 120);
}

// The play shop's video button: there only while a video is ready, and a watched video pays its
// Gems once, whether the shop is still open when the reward comes or was closed under the advert.
TEST(RewardedVideo, TheShopsVideoButtonFollowsReadinessAndPaysOnce) {
  // Both orders run on a fresh screen: the reward arriving while the shop is open, and after it
  // has been closed and destroyed.
  for (const bool closeFirst : {false, true}) {
    SCOPED_TRACE(closeFirst ? "shop closed under the advert" : "shop open");
    PlayScreen screen(OfferLevel(), {.coins = 100});
    ASSERT_TRUE(screen.Start());
    // Read from the configuration, so the test holds for any amount; the check below it rules out
    // 0, with which a missing payout would go unnoticed.
    const int coins = screen.configure()->watchVideoCoin;
    ASSERT_GT(coins, 0);
    screen.adverts()->holdResults = true;
    RegisterShopTemplates();
    Open(offers::kPlayShop);
    screen.app().Advance(0.6);
    const std::string video = std::string(offers::kPlayShop) + "(Clone)/Video";
    EXPECT_FALSE(screen.Exists(video)) << "no video ready: no button";
    screen.adverts()->videoReady = true;
    // The open shop checks at intervals whether a video is ready, so the button may take a moment
    // to appear.
    screen.app().Advance(0.3);
    ASSERT_TRUE(screen.Exists(video)) << "a video is ready: the button shows";
    ASSERT_TRUE(screen.Press(video));
    ASSERT_TRUE(screen.adverts()->held);
    if (closeFirst) {
      platform::GameObject* shop =
          platform::GameObject::Find(std::string(offers::kPlayShop) + "(Clone)");
      shop->GetComponent<ShopEvents>()->CloseMenu();
      screen.app().Advance(1);
      ASSERT_FALSE(screen.Exists(std::string(offers::kPlayShop) + "(Clone)"));
    }
    for (auto result :
         {Orvex::AdResult::Shown, Orvex::AdResult::Rewarded, Orvex::AdResult::Closed}) {
      screen.adverts()->held(result, "virtual_currency", 1.0);
    }
    // The payout is deferred, as with the free Gems popup, so a few frames pass before the balance
    // is compared.
    screen.app().Step(3);
    EXPECT_EQ(screen.data()->playerCoin, 100 + coins);
  }
}

namespace {

// The real advert facade on the desktop network, under the play screen: the managers object, and
// true once a video is ready.
bool StartWithDesktopAdverts(PlayScreen& screen, platform::Ref<platform::GameObject>& managers) {
  Orvex::OrvexSettings settings;
  settings.advertisementProviders = {Orvex::AdvertisementProviders::Desktop};
  // Without a loading delay the wait below stays short.
  settings.DesktopAds_LoadDelaySeconds = 0;
  // Handed back through the reference, because the caller has to destroy this object at the end of
  // its test.
  managers = platform::GameObject::Create("OrvexManagers");
  managers->AddComponent<Orvex::Dispatcher>();
  managers->AddComponent<Orvex::AdvertisementManager>()->settings = settings;
  if (!screen.Start()) return false;
  // The network answers from its own thread: wait in real time for a video.
  for (int i = 0; i < 5000 && !Orvex::AdvertisementManager::IsRewardedVideoReady(); ++i) {
    // Frames must keep running while the test waits, and the sleep leaves the network's thread
    // time to answer. The loop gives up after 5000 rounds, at least five seconds, and the function
    // then returns false.
    screen.app().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return Orvex::AdvertisementManager::IsRewardedVideoReady();
}

// Real time until the advert's reward (from the network's thread) gave the five moves.
void WaitForTheFiveMoves(PlayScreen& screen) {
  // Game time first, to run through the advert's countdown, then real time for the answer from the
  // other thread. The loop watches for moveLeft to leave 2, so it suits boards prepared by
  // OfferMoves. It also ends after 5000 rounds without the moves, so callers check for 7
  // themselves.
  screen.app().Advance(15);
  for (int i = 0; i < 5000 && screen.board()->moveLeft == 2; ++i) {
    screen.app().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

// The real facade and the desktop network, played through taps on the screen.
TEST(RewardedVideo, OutOfMovesWatchTheAdvertAndPlayOnWithFiveMoreMoves) {
  // The fake adverts are turned off so that the facade created by the test is the one in use, and
  // with 0 Gems the moves can come only from the video.
  PlayScreen screen(OfferLevel(), {.coins = 0, .fakeAdverts = false});
  platform::Ref<platform::GameObject> managers;
  ASSERT_TRUE(StartWithDesktopAdverts(screen, managers));

  OfferMoves(screen);
  ASSERT_TRUE(screen.Exists("OutOfMovesPopup2(Clone)")) << "a video is ready: the video offer";
  screen.app().Step();
  ASSERT_TRUE(screen.Press("OutOfMovesPopup2(Clone)/Video"));
  ASSERT_TRUE(screen.Exists("DesktopAdvert"));
  // Opening the advert gives nothing yet; the moves come with the reward.
  EXPECT_EQ(screen.board()->moveLeft, 2);
  WaitForTheFiveMoves(screen);
  EXPECT_EQ(screen.board()->moveLeft, 7);
  // The reward arrives while the advert is still on the screen. It stays there until the player
  // closes it, and by then the offer beneath has to be gone as well.
  ASSERT_TRUE(screen.Press("DesktopAdvert/Close"));
  screen.app().Advance(1);
  EXPECT_FALSE(screen.Exists("DesktopAdvert"));
  EXPECT_FALSE(screen.Exists("OutOfMovesPopup2(Clone)"));
  EXPECT_EQ(screen.board()->state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_EQ(screen.data()->playerCoin, 0);
  // The Ref is tested first because the object may already have been destroyed. The frame after it
  // lets the removal finish while the app is still running.
  if (managers) platform::GameObject::Destroy(managers.get());
  screen.app().Step();
}

// The advert over the game takes the back key, as a phone's does: during its countdown the key does
// nothing at all, afterwards it closes the advert. The offer under it is never declined by it.
TEST(RewardedVideo, TheBackKeyOverAnAdvertIsTheAdvertsOwn) {
  PlayScreen screen(OfferLevel(), {.coins = 0, .fakeAdverts = false});
  platform::Ref<platform::GameObject> managers;
  ASSERT_TRUE(StartWithDesktopAdverts(screen, managers));
  OfferMoves(screen);
  screen.app().Step();
  ASSERT_TRUE(screen.Press("OutOfMovesPopup2(Clone)/Video"));
  ASSERT_TRUE(screen.Exists("DesktopAdvert"));
  // Sent during the countdown, when three things could wrongly react: the advert by closing, the
  // offer by declining, and the game by opening its settings popup. The checks below cover each of
  // them.
  screen.app().PressKey(platform::KeyCode::Escape);
  screen.app().Step(2);
  EXPECT_TRUE(screen.Exists("DesktopAdvert")) << "not closable during its countdown";
  ASSERT_TRUE(screen.Exists("OutOfMovesPopup2(Clone)"));
  EXPECT_FALSE(
      platform::GameObject::Find("OutOfMovesPopup2(Clone)")->GetComponent<Popup>()->closing())
      << "the offer under the advert is not declined";
  EXPECT_FALSE(screen.Exists("InLevelSettingsPopup(Clone)"));

  WaitForTheFiveMoves(screen);
  EXPECT_EQ(screen.board()->moveLeft, 7);
  // The same key again, now that the reward has come and the advert may be closed. This time it
  // must close the advert and still open no settings popup.
  screen.app().PressKey(platform::KeyCode::Escape);
  screen.app().Advance(1);
  EXPECT_FALSE(screen.Exists("DesktopAdvert")) << "closed by the key once closable";
  EXPECT_FALSE(screen.Exists("InLevelSettingsPopup(Clone)")) << "the key did not reach the game";
  // The board is playable again, so neither press left it waiting for a popup.
  EXPECT_EQ(screen.board()->state, GAME_STATE::WAITING_USER_SWAP);
  if (managers) platform::GameObject::Destroy(managers.get());
  screen.app().Step();
}
