// The framework's scores client against a server of the test's on 127.0.0.1: a social login's
// messages register the player with the social id (and name), the reply's id is stored without
// quotes and announced on the bus, no scores request follows, and won levels are not sent.

#include <gtest/gtest.h>

#include "framework/core/dispatcher.h"
#include "framework/core/message_manager.h"
#include "framework/core/message_names.h"
#include "framework/social/back_end_manager.h"
#include "framework/social/facebook_manager.h"
#include "platform/consent_store.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "support/recording_http_server.h"
#include "support/scores_server_process.h"

using platform::EnginePrefs;
using platform::GameObject;
using scores_test::RecordingHttpServer;

namespace {

// Runs a real client component against a local server and gathers the bus announcements in added.
// Each test steps the app itself through Await, so replies are handled only while it pumps.
class FrameworkScoresClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scores_test::PrepareNetworkTest();
    Orvex::FacebookManager::userID = "fb-31";
    // The name holds two letters outside ASCII, spaces and an ampersand, so the form encoding of
    // the request body is tested too.
    Orvex::FacebookManager::userName = "Zoë & Ünal";
    // The fixture's address identifies this observer, which lets TearDown remove it with a null
    // callback. It has to go, because the lambda holds this and the bus outlives the fixture.
    Orvex::MessageManager::main().AddObserver(
        Orvex::BackEndManager::AddPlayerMessageID,
        Orvex::MessageObserver::Of(this, [this](Orvex::Message& m) { added.push_back(m); }));
    client = GameObject::Create("BackEndManager")->AddComponent<Orvex::BackEndManager>();
    // The fields are filled in before the first app step, so the add_game request made at the
    // client's start already carries this id and goes to the test server.
    client->gameID = "sugarfall";
    client->serverURL = server.url();
    client->connection.totalTimeoutSeconds = 1;
  }
  void TearDown() override {
    Orvex::MessageManager::main().RemoveObserver(Orvex::BackEndManager::AddPlayerMessageID,
                                                 Orvex::MessageObserver::Of(this, nullptr));
    Orvex::FacebookManager::userID.clear();
    Orvex::FacebookManager::userName.clear();
  }
  // A timeout is recorded but does not end the test, which is why the callers assert the number of
  // requests before they index into them.
  void Await(const std::function<bool()>& condition) {
    EXPECT_TRUE(scores_test::PumpUntil([&] { app.Step(); }, condition, 2));
  }
  std::vector<std::string> Bodies(const std::string& path) {
    std::vector<std::string> bodies;
    for (const auto& request : server.requests()) {
      if (request.path == path) bodies.push_back(request.body);
    }
    return bodies;
  }

  platform::HeadlessApp app{4};
  std::string reply = R"("p-42")";
  // The handler reads reply when a request arrives, so a test can change the next answer by
  // assigning to it. Members are destroyed in reverse order, so the server is gone before the
  // string it reads.
  RecordingHttpServer server{[this](const RecordingHttpServer::Request& request) {
    // The reply includes its double quotes, as a JSON string does. Every path other than
    // add_player is answered with a bare 1.
    return RecordingHttpServer::Answer{200, request.path == "/game/add_player" ? reply : "1"};
  }};
  Orvex::BackEndManager* client = nullptr;
  std::vector<Orvex::Message> added;
};

TEST_F(FrameworkScoresClientTest, LoginAndNameRegisterThePlayerWithTheSocialId) {
  Await([&] { return Bodies("/game/add_game").size() == 1; });  // its start registers the game
  Orvex::MessageManager::main().PostNotification(Orvex::FacebookManager::LoginMessageID);
  Await([&] { return added.size() == 1; });
  const auto logins = Bodies("/game/add_player");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_NE(logins[0].find("gameID=sugarfall&playerID="), std::string::npos) << logins[0];
  EXPECT_NE(logins[0].find("&facebookID=fb-31"), std::string::npos) << logins[0];
  // The name is already known at this point, yet the login message sends only the social id; the
  // name follows with its own message.
  EXPECT_EQ(logins[0].find("name="), std::string::npos) << logins[0];
  EXPECT_EQ(client->playerID, "p-42") << "the reply's value, without its quotes";
  EXPECT_EQ(EnginePrefs::GetString(Orvex::BackEndManager::playerIDPref), "p-42");
  EXPECT_EQ(*added[0].Get<std::string>("playerID"), "p-42");

  Orvex::MessageManager::main().PostNotification(Orvex::FacebookManager::NameMessageID);
  Await([&] { return added.size() == 2; });
  const auto named = Bodies("/game/add_player");
  ASSERT_EQ(named.size(), 2u);
  // The id from the first reply is now sent along. In the name each UTF-8 byte outside ASCII
  // becomes a percent code, so ë is %C3%AB, while a space becomes + and the ampersand %26; left
  // bare, the ampersand would end the field.
  EXPECT_NE(named[1].find("playerID=p-42&facebookID=fb-31&name=Zo%C3%AB+%26+%C3%9Cnal"),
            std::string::npos)
      << named[1];
  EXPECT_EQ(client->playerName, "Zoë & Ünal");

  // A won level is the game client's to send; no scores request follows an add.
  Orvex::MessageManager::main().PostNotification(
      Orvex::MessageNames::kAddScore, nullptr,
      std::make_shared<Orvex::MessageData>(
          Orvex::MessageData{{"level", 3}, {"score", 900}, {"stars", 2}}));
  // Gives a request wrongly caused by the score message time to reach the server before the list
  // is checked.
  app.Step(5);
  for (const auto& request : server.requests()) {
    EXPECT_TRUE(request.path == "/game/add_game" || request.path == "/game/add_player")
        << request.path;
  }
}

TEST_F(FrameworkScoresClientTest, AReplyThatIsNoIdStoresNothing) {
  // An object, an empty string, text without quotes and a string with an escape in it. The
  // literals are raw, so the last one holds a backslash and an n, not a line break.
  for (const std::string bad : {R"({"error":"x"})", R"("")", "<html>", R"("a\nb")"}) {
    reply = bad;
    // The optional tells "not answered yet" from "answered with a failure", and the check below
    // reads it only if an answer came.
    std::optional<Orvex::ScoresReply> outcome;
    client->AddPlayer(false, [&](const Orvex::ScoresReply& r) { outcome = r; });
    Await([&] { return outcome.has_value(); });
    EXPECT_FALSE(outcome && outcome->ok) << bad;
    EXPECT_TRUE(client->playerID.empty()) << bad;
  }
  // No announcement was made for any of the four replies, so listeners never hear of an unusable
  // id.
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(EnginePrefs::GetString(Orvex::BackEndManager::playerIDPref), "");
}

}  // namespace
