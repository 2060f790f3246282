/*
 * Exercises the popup that shows the remaining lives and sells a refill for coins, from its pure
 * view calculation up to a press of its button. The fixture builds a bare popup by hand under a
 * canvas and swaps its ways out (shop, coin sound, closing) for lambdas that count. Lives sit in
 * the shared state of LIFESAddCounter2 and coins in GameData, so a test sets both through Open,
 * presses the button and then reads both stores, the labels and the counts.
 */
#include "progress/life_popup.h"

#include "platform/ui.h"
#include "progress/lifes_add_counter2.h"
#include "progress/progress_test_support.h"
#include "support/shipped_texts.h"

namespace {

using platform::GameObject;

class LifePopupTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    LoadShippedTexts();
    // This state is shared by the whole process and outlives a test, so it is emptied before the
    // counter component is created.
    LIFESAddCounter2::Shared() = LivesState{};
    data_ = CreateGameData();
    counter_ = GameObject::Create("Lives")->AddComponent<LIFESAddCounter2>();
    // A first start fills the lives to 5, so the counter runs once here, before Open writes the
    // number a test asks for.
    app_->Step();
    canvas_ = GameObject::Create("Canvas");
    other_ = GameObject::Create("MapPanel", canvas_);
  }

  LifePopup* Open(int lives, int coins) {
    LIFESAddCounter2::Shared().Lifes = lives;
    data_->SavePlayerCoin(coins);
    GameObject* root = GameObject::Create("LifePopup(Clone)", canvas_);
    GameObject* body = GameObject::Create("Body", root);
    auto* popup = body->AddComponent<LifePopup>();
    popup->lifeRemain = GameObject::Create("Remain", body)->AddComponent<platform::Text>();
    GameObject* costPanel = GameObject::Create("CostPanel", body);
    // The label gets a panel of its own because the popup hides the label's parent; placed
    // directly under the body, it would take the whole popup with it.
    popup->recoveryCost = GameObject::Create("Cost", costPanel)->AddComponent<platform::Text>();
    popup->recoveryButton = GameObject::Create("Refill", body);
    popup->openShop = [this] { ++shopOpened_; };
    popup->playCoinPay = [this] { ++coinSounds_; };
    popup->close = [this, root] {
      ++closed_;
      GameObject::Destroy(root);
    };
    app_->Step();
    return popup;
  }

  GameData* data_ = nullptr;
  LIFESAddCounter2* counter_ = nullptr;
  GameObject* canvas_ = nullptr;
  GameObject* other_ = nullptr;
  int shopOpened_ = 0, coinSounds_ = 0, closed_ = 0;
};

TEST(LifePopupView, TextsAndCost) {
  // Three lives are missing at 10 coins each, hence the cost of 30.
  LifePopupView view = MakeLifePopupView(2, 5, 10);
  EXPECT_EQ(view.livesShown, 2);
  EXPECT_EQ(view.cost, 30);
  EXPECT_TRUE(view.refillShown);
  view = MakeLifePopupView(5, 5, 10);
  EXPECT_EQ(view.livesShown, 5);
  EXPECT_FALSE(view.refillShown);
}

TEST_F(LifePopupTest, TooFewCoinsOpensTheShopInstead) {
  LifePopup* popup = Open(2, 20);
  EXPECT_EQ(popup->cost, 30);
  EXPECT_EQ(popup->recoveryCost->text, "30");
  // A Ref turns false once its object is destroyed, while a raw pointer would still look valid
  // after the step.
  platform::Ref<GameObject> other = other_;
  popup->OnRecoveryButton();
  app_->Step();
  EXPECT_EQ(shopOpened_, 1);
  EXPECT_EQ(closed_, 1);
  EXPECT_TRUE(other) << "the rest of the canvas (the map's bar and buttons) stays";
  EXPECT_EQ(data_->GetPlayerCoin(), 20);
  EXPECT_EQ(LIFESAddCounter2::Shared().Lifes, 2);
}

TEST_F(LifePopupTest, RefillPaysAndFillsTheLives) {
  LifePopup* popup = Open(2, 50);
  popup->OnRecoveryButton();
  EXPECT_EQ(data_->GetPlayerCoin(), 20);
  EXPECT_EQ(coinSounds_, 1);
  EXPECT_EQ(LIFESAddCounter2::Shared().Lifes, 5);
  EXPECT_EQ(platform::EnginePrefs::GetInt("Lifes"), 5);
  EXPECT_EQ(popup->lifeRemain->text, "Life: 5/5");
  EXPECT_FALSE(popup->recoveryButton->activeSelf());
  EXPECT_FALSE(popup->recoveryCost->gameObject()->parent()->activeSelf());
  EXPECT_EQ(shopOpened_, 0);
  // The coins went through the record: a restart sees them.
  EXPECT_EQ(ReadProgressRecord(RecordBytes(), ProgressRecord{}).record.playerCoin, 20);
}

TEST_F(LifePopupTest, FullLivesHideTheRefill) {
  LifePopup* popup = Open(5, 0);
  EXPECT_EQ(popup->lifeRemain->text, "Life: 5/5");
  EXPECT_FALSE(popup->recoveryButton->activeSelf());
  EXPECT_FALSE(popup->recoveryCost->gameObject()->parent()->activeSelf());
}

}  // namespace
