// Consent: the terms step at first and later starts, outside the rules' area, the timeout, the
// links with their encoded query, and the detailed "Ads" choice that adverts honour.

#include "framework/core/gdpr_manager.h"

#include <gtest/gtest.h>

#include "app/scenes/framework_dialogs.h"
#include "framework/core/links.h"
#include "framework/ui/popup.h"
#include "map/back_key.h"
#include "platform/consent_store.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/resources.h"
#include "platform/ui.h"

using Orvex::GDPRManager;
using platform::GameObject;

namespace {

// Creates a button at a slash-separated path under root, adding the parents that are missing. The
// button goes on the last part of the path.
void AddButton(GameObject& root, const char* path) {
  GameObject* parent = &root;
  std::string rest = path;
  // For "Ads/Toggle" the slash is at 3, so "Ads" is found or created and becomes the parent, and
  // rest becomes "Toggle", which ends the loop. Looking for an existing parent first lets
  // "Policies/Ads" and "Policies/Engine" share one "Policies" object.
  for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
    platform::Transform* found = parent->transform().Find(rest.substr(0, slash));
    parent = found ? &found->gameObject() : GameObject::Create(rest.substr(0, slash), parent);
  }
  GameObject::Create(rest, parent)->AddComponent<platform::Button>();
}

class ConsentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/sugarfall-consent-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    platform::Resources::RegisterTemplate("Test/TermsDialog", [](GameObject& root) {
      for (const char* name : {"Terms", "Privacy", "Accept", "Options"}) AddButton(root, name);
    });
    platform::Resources::RegisterTemplate("Test/ConsentDialog", [](GameObject& root) {
      for (const char* name : {"Ads/Toggle", "Analytics/Dashboard", "Policies/Ads",
                               "Policies/Engine", "Policies/App", "Close"}) {
        AddButton(root, name);
      }
      // The mark that shows the switch as on. It is added after the loop because its parent
      // "Ads/Toggle" has to exist before Find's result is dereferenced.
      GameObject::Create("On", &root.transform().Find("Ads/Toggle")->gameObject());
    });
    // Records links instead of opening them. The function holds a pointer to this fixture, which
    // is why TearDown replaces it.
    Orvex::Links::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Orvex::Links::SetOpener({});
    std::filesystem::remove_all(dir_);
  }
  // Expects a running HeadlessApp. The settings are filled in after the component is added, and
  // the tests ask for consent only after that.
  GDPRManager* AddManager(bool rulesApply = true) {
    GameObject::Create("Canvas");
    auto* manager = GameObject::Create("Managers")->AddComponent<GDPRManager>();
    manager->settings.consentRulesApply = rulesApply;
    // The space and the ampersand are there for the link checks: they must arrive as %20 and %26,
    // or the name would break the query apart.
    manager->settings.productName = "Sugar fall&Co";
    manager->settings.termsDialog = "Test/TermsDialog";
    manager->settings.consentDialog = "Test/ConsentDialog";
    // The waits in the tests are chosen around this value: 10 seconds stays inside it and 31 goes
    // past it.
    manager->settings.timeoutSeconds = 30;
    return manager;
  }
  // The path must lead to an object with a button, since neither lookup is checked for null.
  static void Click(GameObject* root, const char* path) {
    root->transform().Find(path)->gameObject().GetComponent<platform::Button>()->Click();
  }
  std::filesystem::path dir_;
  std::vector<std::string> opened;
};

TEST_F(ConsentTest, TheFirstStartWaitsForAcceptanceAndTheSecondGoesOnAtOnce) {
  {
    platform::HeadlessApp app(1, dir_);
    GDPRManager* manager = AddManager();
    int closed = 0;
    GDPRManager::TryShowGDPRConsent([&] { ++closed; });
    app.Advance(10);
    EXPECT_EQ(closed, 0) << "the game does not go on before the terms are answered";
    EXPECT_FALSE(GDPRManager::ConsentAnswered());
    EXPECT_FALSE(GDPRManager::AdsPersonalised());
    ASSERT_NE(manager->termsDialog(), nullptr);
    Click(manager->termsDialog(), "Terms");
    Click(manager->termsDialog(), "Privacy");
    EXPECT_EQ(
        opened,
        (std::vector<std::string>{
            "https://www.orvexstudio.com/GDPR/terms_conditions.php?appName=Sugar%20fall%26Co",
            "https://www.orvexstudio.com/GDPR/private_policy.php?appName=Sugar%20fall%26Co"}));
    Click(manager->termsDialog(), "Accept");
    // The callback count and the dialog's removal are checked one frame after the click.
    app.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(manager->termsDialog(), nullptr);
    EXPECT_TRUE(GDPRManager::AdsPersonalised());
  }
  // The first app has ended with its scope. Reloading makes the second start depend on what the
  // first one left in the data folder, not on values still in memory.
  platform::ConsentStore::Reload();
  platform::HeadlessApp app(1, dir_);
  GDPRManager* manager = AddManager();
  int closed = 0;
  GDPRManager::TryShowGDPRConsent([&] { ++closed; });
  // No frame has been stepped since the request, so the callback must have run inside the call
  // itself.
  EXPECT_EQ(closed, 1) << "accepted in an earlier run";
  EXPECT_EQ(manager->termsDialog(), nullptr);
}

TEST_F(ConsentTest, OutsideTheRulesAreaNothingIsAsked) {
  platform::HeadlessApp app(1, dir_);
  GDPRManager* manager = AddManager(/*rulesApply=*/false);
  int closed = 0;
  GDPRManager::TryShowGDPRConsent([&] { ++closed; });
  // Again without a frame: outside the area the callback comes straight from the request and no
  // dialog is created.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(manager->termsDialog(), nullptr);
  EXPECT_TRUE(GDPRManager::ConsentAnswered());
}

TEST_F(ConsentTest, AStepThatNeverClosesTimesOutNonPersonalised) {
  platform::HeadlessApp app(1, dir_);
  GDPRManager* manager = AddManager();
  int closed = 0;
  GDPRManager::TryShowGDPRConsent([&] { ++closed; });
  // One second past the 30 second limit. The game goes on, yet consent stays unanswered, so a
  // timeout does not count as acceptance.
  app.Advance(31);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(manager->termsDialog(), nullptr);
  EXPECT_FALSE(GDPRManager::ConsentAnswered()) << "nothing leaves the machine";
  EXPECT_FALSE(GDPRManager::AdsPersonalised());
}

TEST_F(ConsentTest, TheDetailedAdsChoiceIsKeptAndHonoured) {
  platform::HeadlessApp app(1, dir_);
  GDPRManager* manager = AddManager();
  // With the terms accepted, the refusal checked at the end can only come from the "Ads" choice
  // and not from unanswered terms.
  platform::ConsentStore::SetTermsAccepted(true);
  GDPRManager::ShowGdprSeleccionar();
  ASSERT_NE(manager->consentDialog(), nullptr);
  Click(manager->consentDialog(), "Analytics/Dashboard");
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("/GDPR/private_policy.php"), std::string::npos)
      << "the dashboard button opens the privacy page";
  // The choice starts as on, so a single click turns it off and must hide the "On" mark.
  Click(manager->consentDialog(), "Ads/Toggle");
  EXPECT_FALSE(
      manager->consentDialog()->transform().Find("Ads/Toggle/On")->gameObject().activeSelf());
  Click(manager->consentDialog(), "Close");
  app.Step();
  EXPECT_EQ(manager->consentDialog(), nullptr);
  EXPECT_FALSE(GDPRManager::AdsPersonalised());
  // Reloading before the read makes the check depend on the stored choice.
  platform::ConsentStore::Reload();
  EXPECT_EQ(platform::ConsentStore::Choice("Ads"), false) << "kept in the data folder";
}

TEST(Links, OnlyHttpsLinksAreOpenedAndQueryTextsAreEncoded) {
  std::vector<std::string> opened;
  // The function refers to a local list, so it is taken out again at the end of the test.
  Orvex::Links::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The opener always reports success, so these refusals come from Open itself: another scheme,
  // plain http, and a space inside the address. The final count of 1 confirms that none of them
  // reached the opener.
  EXPECT_FALSE(Orvex::Links::Open("market://details?id=x"));
  EXPECT_FALSE(Orvex::Links::Open("http://example.com"));
  EXPECT_FALSE(Orvex::Links::Open("https://a b"));
  EXPECT_TRUE(Orvex::Links::Open("https://example.com/p?x=1"));
  EXPECT_EQ(opened.size(), 1u);
  // Encoding works on UTF-8 bytes: the accented letter takes two and becomes %C3%AD. The equals
  // and plus signs are escaped too, because both have a meaning inside a query.
  EXPECT_EQ(Orvex::Links::EncodeQueryValue("Dulce Caída=1+1"), "Dulce%20Ca%C3%ADda%3D1%2B1");
  Orvex::Links::SetOpener({});
}

TEST_F(ConsentTest, TheGamesDialogsFadeAndTheBackKeyDeclinesTheTermsAndKeepsTheChoice) {
  RegisterFrameworkDialogs();
  platform::HeadlessApp app(1, dir_);
  GDPRManager* manager = AddManager();
  // AddManager points at the small test dialogs. Default-constructed settings bring back the
  // game's own template names, which RegisterFrameworkDialogs is there to provide.
  manager->settings.termsDialog = Orvex::ConsentSettings{}.termsDialog;
  manager->settings.consentDialog = Orvex::ConsentSettings{}.consentDialog;
  int closed = 0;
  GDPRManager::TryShowGDPRConsent([&] { ++closed; });
  // A Ref turns false once its object is destroyed, so the test can tell a dialog that is still
  // fading from one that is gone. The manager's own pointer is already null during the fade.
  platform::Ref<GameObject> terms = manager->termsDialog();
  ASSERT_TRUE(terms);
  EXPECT_EQ(terms->GetComponent<Orvex::Popup>()->state, Orvex::Popup::State::Showing);
  // Gives the dialog a second to finish fading in before it is used.
  app.Advance(1);

  // The detailed choices over the terms: the back key closes them first, keeping the choice.
  Click(terms.get(), "Card/Options");
  platform::Ref<GameObject> choices = GameObject::Find("Canvas/ConsentDialog(Clone)");
  ASSERT_TRUE(choices);
  Click(choices.get(), "Card/Ads/Toggle");
  app.Advance(1);
  EXPECT_EQ(back_key::CloseTopmostPopup(), choices.get());
  EXPECT_EQ(platform::ConsentStore::Choice(GDPRManager::ADS_PERSONALIZATION_CONSENT), false);
  EXPECT_TRUE(choices) << "still fading out";
  app.Advance(1);
  EXPECT_FALSE(choices);
  EXPECT_EQ(closed, 0) << "the terms still wait";

  EXPECT_EQ(back_key::CloseTopmostPopup(), terms.get());
  // The callback runs within the back key call, before the fade-out is over. Declining lets the
  // game go on but leaves the terms unaccepted.
  EXPECT_EQ(closed, 1) << "declined by the back key, the game goes on";
  EXPECT_FALSE(platform::ConsentStore::TermsAccepted());
  EXPECT_EQ(manager->termsDialog(), nullptr);
  app.Advance(1);
  EXPECT_FALSE(terms) << "removed once faded out";
}

}  // namespace
