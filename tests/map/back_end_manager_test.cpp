// The scores client against the real scores server (started on a free port of 127.0.0.1) and
// against a misbehaving server of the test's own: error pages, garbage, replies of the wrong
// shape, slow replies, closed connections and oversized replies are failures that store and post
// nothing. Also: no request without a server or before consent, the development "test" field,
// form encoding, and the won level's score reaching the server.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "framework/core/dispatcher.h"
#include "map/back_end_manager.h"
#include "map/bem_records.h"
#include "map/scores_settings.h"
#include "platform/consent_store.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "support/recording_http_server.h"
#include "support/scores_server_process.h"

using platform::EnginePrefs;
using platform::GameObject;

namespace {

// A server that answers every path with what the test sets, and records the forms it got.
class MisbehavingServer {
 public:
  // Binding happens before the serving thread starts, so url() holds the real port as soon as the
  // object exists. Replies are labelled as JSON even when the body is HTML, which leaves the
  // client to judge the body itself.
  MisbehavingServer() {
    server_.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      Reply reply;
      {
        // Handlers run on server threads while the test reads and writes the same members. The
        // reply is copied under the lock, so the sleep below runs without it and a slow reply
        // doesn't block Answer() or bodies().
        std::lock_guard guard(lock_);
        bodies_.push_back(request.body);
        reply = reply_;
      }
      if (reply.delaySeconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(reply.delaySeconds));
      }
      response.status = reply.status;
      response.set_content(reply.body, "application/json");
    });
    server_.set_keep_alive_max_count(1);  // no idle connection delays the stop
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = scores_test::ServeOnThread(server_);
  }
  // The thread uses the members of this object, so it has to end before they are destroyed; stop()
  // makes its serving loop return and join() waits for that.
  ~MisbehavingServer() {
    server_.stop();
    thread_.join();
  }
  struct Reply {
    int status = 200;
    std::string body;
    double delaySeconds = 0;
  };
  // Affects requests that arrive from now on; a handler that has already copied its reply still
  // sends the old one.
  void Answer(Reply reply) {
    std::lock_guard guard(lock_);
    reply_ = std::move(reply);
  }
  // Returns a copy, so the caller can look through it while more requests arrive.
  std::vector<std::string> bodies() {
    std::lock_guard guard(lock_);
    return bodies_;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  Reply reply_;
  std::vector<std::string> bodies_;
};

// Accepts connections and closes them at once, before any reply.
class ClosingServer {
 public:
  // The address is zeroed, so its port is 0 and the system picks a free one. The chosen port is
  // read back in network byte order, hence ntohs.
  ClosingServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 4);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      while (true) {
        const int client = ::accept(socket_, nullptr, nullptr);
        // Shutting the socket down makes accept fail and ends the loop. The flag covers a client
        // that was accepted just as the stop began; its socket still has to be closed.
        if (client < 0 || stop_.load()) {
          if (client >= 0) ::close(client);
          return;
        }
        char buffer[512];
        // Waits for some request bytes, so the client has sent something before it loses the
        // connection. What the bytes say doesn't matter.
        [[maybe_unused]] auto ignored = ::recv(client, buffer, sizeof buffer, 0);
        ::close(client);
      }
    });
  }
  // The flag is set before the shutdown that wakes the blocked accept, so the thread sees it
  // whichever way accept returns. Without that wake-up, join() could wait for ever.
  ~ClosingServer() {
    stop_.store(true);
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class BackEndManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetEchoLevel(platform::LogLevel::Error);
    platform::Log::Clear();
    // This flag and the scores settings are global. They are put back in TearDown too, so a test
    // that changes them doesn't affect the next one.
    platform::Device::SetDevelopmentBuild(false);
    GameObject* dispatcher = GameObject::Create("Dispatcher");
    dispatcher->AddComponent<Orvex::Dispatcher>();
    platform::ConsentStore::SetTermsAccepted(true);
  }
  void TearDown() override {
    platform::Device::SetDevelopmentBuild(false);
    ScoresSettings::ResetInstance();
  }

  // A client pointed at url, with short timeouts; it registers the game and player at its start
  // unless startRequests is false (then its requests are only the test's own).
  BackEndManager* Client(const std::string& url, bool startRequests = true) {
    ScoresSettings settings;
    settings.serverURL = startRequests ? url : "";
    settings.connectTimeoutSeconds = 1;
    settings.requestTimeoutSeconds = 0.5;
    // Goes in before the component is created, because the component's start decides from these
    // settings whether to register the game and player.
    ScoresSettings::SetInstance(settings);
    auto* client = GameObject::Create("BackEndManager")->AddComponent<BackEndManager>();
    if (!startRequests) {
      app.Step();  // its start finds no server and sends nothing
      client->serverURL = url;
    }
    return client;
  }

  // Sends one request through call and waits for its outcome.
  Orvex::ScoresReply Await(const std::function<void(BackEndManager::Done)>& call) {
    // Being optional, it tells "no outcome yet" apart from a failed reply. If none comes in time,
    // the expectation below fails and the caller gets a default reply.
    std::optional<Orvex::ScoresReply> outcome;
    call([&](const Orvex::ScoresReply& reply) { outcome = reply; });
    EXPECT_TRUE(scores_test::PumpUntil([&] { app.Step(); }, [&] { return outcome.has_value(); }))
        << "no outcome";
    return outcome.value_or(Orvex::ScoresReply{});
  }

  // Records every post of a message name.
  struct Recorder {
    explicit Recorder(const char* id) : id(id) {
      Orvex::MessageManager::main().AddObserver(
          id,
          Orvex::MessageObserver::Of(this, [this](Orvex::Message& m) { messages.push_back(m); }));
    }
    // The callback captures this, so it must be unregistered before the recorder goes. Removal
    // names the same owner and needs no callback.
    ~Recorder() {
      Orvex::MessageManager::main().RemoveObserver(id, Orvex::MessageObserver::Of(this, nullptr));
    }
    const char* id;
    std::vector<Orvex::Message> messages;
  };

  platform::HeadlessApp app{3};
};

TEST_F(BackEndManagerTest, RegistersPlaysAndDeletesAgainstTheRealServer) {
  scores_test::ScoresServerProcess server(app.dataDir() / "scores.db");
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  Recorder scores(BackEndManager::ScoresMessageID);
  Recorder best(BackEndManager::BestScoresMessageID);

  BackEndManager* client = Client(server.url());
  // Start: the game is registered, then the player; the stored id is the reply's value.
  ASSERT_TRUE(
      scores_test::PumpUntil([&] { app.Step(); }, [&] { return !scores.messages.empty(); }));
  const std::string id = EnginePrefs::GetString(BackEndManager::playerIDPref);
  EXPECT_EQ(id.size(), 36u) << id;
  // The reply carries the id as JSON text; its quotes must not end up in the stored value.
  EXPECT_EQ(id.find('"'), std::string::npos);
  EXPECT_EQ(client->playerID, id);
  EXPECT_TRUE(platform::Log::Contains("POST " + server.url() + "/game/add_player"));

  // A won level's score reaches the server through the bus message the board posts.
  Orvex::MessageManager::main().PostNotification(
      BackEndManager::AddScoreMessageID, nullptr,
      std::make_shared<Orvex::MessageData>(
          Orvex::MessageData{{"level", 4}, {"score", 1200}, {"stars", 2}}));
  EXPECT_TRUE(Await([&](auto done) { client->AddScore(4, 900, 3, done); }).ok);
  // The bus's request runs beside the direct one: ask until both have landed.
  const BEMScoresResponse* mine = nullptr;
  // The two requests may land in either order, so an early answer can still show 900. At most 50
  // rounds with 20 ms pauses add one second of sleep. The pointer is fetched anew each round
  // because a further message can move the recorded list in memory.
  for (int attempt = 0; attempt < 50; ++attempt) {
    EXPECT_TRUE(Await([&](auto done) { client->GetScores({}, done); }).ok);
    mine = scores.messages.back().Get<BEMScoresResponse>("result");
    if (mine && mine->result.size() == 1 && mine->result[0].s == 1200) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(mine);
  ASSERT_EQ(mine->result.size(), 1u);
  EXPECT_EQ(mine->result[0].l, 4);
  EXPECT_EQ(mine->result[0].s, 1200) << "the better score is kept";
  // Score and stars are kept separately: 1200 points with 2 stars and 900 points with 3 stars give
  // 1200 and 3.
  EXPECT_EQ(mine->result[0].x, 3);

  EXPECT_TRUE(Await([&](auto done) { client->GetBestScoresForLevel(4, 5, done); }).ok);
  ASSERT_EQ(best.messages.size(), 1u);
  EXPECT_EQ(*best.messages[0].Get<int>("level"), 4);
  const auto* top = best.messages[0].Get<BEMBestScoreResponse>("result");
  ASSERT_TRUE(top && top->result.size() == 1);
  EXPECT_EQ(top->result[0].p, id);
  EXPECT_EQ(top->result[0].Score(), 1200);

  EXPECT_TRUE(Await([&](auto done) { client->DeletePlayer(done); }).ok);
  EXPECT_EQ(client->playerID, "");
  // The fallback "unset" would show if the key were missing, so this proves that deletion leaves
  // the key in place with an empty value.
  EXPECT_EQ(EnginePrefs::GetString(BackEndManager::playerIDPref, "unset"), "");
}

TEST_F(BackEndManagerTest, FormFieldsKeepAmpersandsEqualsPlusSpacesAndNonAsciiText) {
  // In a form a space becomes a plus sign, so a real plus has to be sent as %2B or it would be
  // read back as a space. Other text is encoded byte by byte from its UTF-8 form: ë is C3 AB.
  // PercentEncode below writes a space as %20 instead.
  EXPECT_EQ(platform::FormEncode({{"a b", "x&y=z+w"}, {"n", "Zoë 🍬"}}),
            "a+b=x%26y%3Dz%2Bw&n=Zo%C3%AB+%F0%9F%8D%AC");
  EXPECT_EQ(platform::PercentEncode("1 2&3"), "1%202%263");

  scores_test::ScoresServerProcess server(app.dataDir() / "scores.db");
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  // With no requests at start, the test controls the order: the game is registered first, then the
  // player under the odd id.
  BackEndManager* client = Client(server.url(), false);
  ASSERT_TRUE(Await([&](auto done) { client->AddGame(done); }).ok);
  // A stored id with form syntax in it goes to the server and back unchanged.
  const std::string odd = "p&q=r+s t";
  EnginePrefs::SetString(BackEndManager::playerIDPref, odd);
  ASSERT_TRUE(Await([&](auto done) { client->AddPlayer(done); }).ok);
  EXPECT_EQ(client->playerID, odd);
  // A name in any script survives the trip.
  const std::string name = "Zoë & Ünal = 🍬+";
  Orvex::ScoresReply named = Await([&](auto done) {
    client->connection.Post("/game/add_player",
                            {{"gameID", client->gameID}, {"playerID", odd}, {"name", name}},
                            [done](Orvex::ScoresReply r) { done(r); });
  });
  ASSERT_TRUE(named.ok) << named.error;
  // The player needs a score at level 2 to appear in that level's best list, where the name is
  // read back.
  ASSERT_TRUE(Await([&](auto done) { client->AddScore(2, 10, 1, done); }).ok);
  Recorder best(BackEndManager::BestScoresMessageID);
  ASSERT_TRUE(Await([&](auto done) { client->GetBestScoresForLevel(2, 1, done); }).ok);
  ASSERT_EQ(best.messages.size(), 1u);
  EXPECT_EQ(best.messages[0].Get<BEMBestScoreResponse>("result")->result.at(0).n, name);
}

TEST_F(BackEndManagerTest, FailuresStoreAndPostNothing) {
  MisbehavingServer server;
  BackEndManager* client = Client(server.url(), false);
  Recorder scores(BackEndManager::ScoresMessageID);
  struct Case {
    const char* what;
    MisbehavingServer::Reply reply;
    const char* logged;
  };
  // A well-formed JSON string of 70 * 1024 + 2 = 71682 bytes, over the 64 KB limit of 65536, so it
  // is refused for its size and not its syntax.
  const std::string huge = "\"" + std::string(70 * 1024, 'a') + "\"";
  // The slow reply takes 1 second against the client's request timeout of 0.5. Its row expects
  // just the common prefix of the log line, while the others also pin the reason.
  const Case cases[] = {
      {"an error page", {500, "<html>Internal Server Error</html>"}, "WWW Error: HTTP 500"},
      {"a refusal",
       {400, R"({"error":"\"gameID\" is missing"})"},
       "WWW Error: HTTP 400 (\"gameID\""},
      {"garbage", {200, "<html>hello"}, "WWW Error: the reply is not JSON"},
      {"not an id", {200, R"({"id":"x"})"}, "WWW Error: the reply is not a player id"},
      {"a slow reply", {200, "\"late\"", 1.0}, "WWW Error: "},
      {"an oversized reply", {200, huge}, "WWW Error: the reply is larger than 64 KB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so a line logged by an earlier one can't satisfy the check.
    platform::Log::Clear();
    server.Answer(c.reply);
    const Orvex::ScoresReply reply = Await([&](auto done) { client->AddPlayer(done); });
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(platform::Log::Contains(c.logged)) << reply.error;
    EXPECT_EQ(client->playerID, "");
    // Checks for the key itself, since an empty string written under it would also be a change.
    EXPECT_FALSE(EnginePrefs::HasKey(BackEndManager::playerIDPref));
  }
  // A scores reply that is not the record shape is not posted.
  for (const char* body : {R"({"result":"x"})", R"({"result":[{"l":1,"s":"9","x":1}]})", "[]"}) {
    // The bodies are valid JSON with the wrong shape: a result that is text and not a list, a
    // score given as text, and a list where an object belongs.
    server.Answer({200, body});
    EXPECT_FALSE(Await([&](auto done) { client->GetScores({}, done); }).ok) << body;
  }
  EXPECT_TRUE(scores.messages.empty());

  ClosingServer closing;
  // The client takes the new address with its next request, so one client can be pointed at
  // several servers in turn.
  client->serverURL = closing.url();
  EXPECT_FALSE(Await([&](auto done) { client->AddGame(done); }).ok);
  client->serverURL = "http://127.0.0.1:1";  // nothing listens there
  EXPECT_FALSE(Await([&](auto done) { client->AddGame(done); }).ok);
}

TEST_F(BackEndManagerTest, NothingIsSentWithoutServerOrConsent) {
  MisbehavingServer server;
  server.Answer({200, R"({"result":"ok"})"});
  // Consent has been given here, so the missing address alone keeps this client inactive.
  BackEndManager* inert = Client("", true);
  app.Step(3);
  EXPECT_FALSE(inert->IsActive());
  // A refused call still reports an outcome; otherwise Await would run into its time limit.
  EXPECT_FALSE(Await([&](auto done) { inert->AddGame(done); }).ok);
  GameObject::Destroy(inert->gameObject());
  app.Step();

  // Now the address is there and the consent is missing, the other half of the condition.
  platform::ConsentStore::SetTermsAccepted(false);
  BackEndManager* waiting = Client(server.url(), true);
  app.Step(3);
  EXPECT_FALSE(waiting->IsActive());
  EXPECT_FALSE(Await([&](auto done) { waiting->AddGame(done); }).ok);
  EXPECT_TRUE(server.bodies().empty());

  platform::ConsentStore::SetTermsAccepted(true);
  EXPECT_TRUE(Await([&](auto done) { waiting->AddGame(done); }).ok);
  // One body, from the call just made: the requests refused before consent were not queued for
  // later. The same client starts working without being created again.
  EXPECT_EQ(server.bodies().size(), 1u);
}

TEST_F(BackEndManagerTest, TestFieldOnlyInDevelopmentBuildsAndGetScoresDropsFacebookId) {
  MisbehavingServer server;
  server.Answer({200, R"({"result":[]})"});
  BackEndManager* client = Client(server.url(), false);
  // Set by hand, as this client never registered a player; the second request below takes its
  // playerID from here.
  client->playerID = "me";
  ASSERT_TRUE(
      Await([&](auto done) {
        client->GetScores({{"gameID", "g"}, {"playerID", "me"}, {"facebookID", "fb1"}}, done);
      }).ok);
  platform::Device::SetDevelopmentBuild(true);
  ASSERT_TRUE(Await([&](auto done) { client->GetScores({}, done); }).ok);
  const auto bodies = server.bodies();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], "gameID=g&playerID=me");
  // An empty field list is filled in with the client's own game and player ids, and the
  // development build adds the test field at the end. The first request was made with the flag off
  // and has no such field.
  EXPECT_EQ(bodies[1], "gameID=sugarfall&playerID=me&test=1");
}

}  // namespace
