// The scores server: every field checked (a 400 with a JSON error otherwise), one best score per
// player and level, best scores sorted, a newer schema refused, and no acknowledged score lost
// when the server is killed in the middle of writes; a stop at once after the start is not lost.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "score_store.h"
#include "scores_service.h"
#include "support/scores_server_process.h"

using nlohmann::json;
using scores_server::ScoresService;
using scores_server::ScoreStore;

namespace {

// Gives each test a folder of its own, named after the process and the test, so tests running side
// by side do not meet in one database. Tests of the rules call the service directly through Post;
// the others start a real server process or open a database themselves and leave Store alone.
class ScoresServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("sugarfall-scores-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would bring its old scores into this
    // test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Opens the database at the first call and returns the same store afterwards, so successive
  // posts in a test build on each other. The service is made here too, which is why Post calls
  // this first.
  ScoreStore& Store() {
    if (!store) {
      std::string error;
      store = ScoreStore::Open(folder / "scores.db", error);
      EXPECT_TRUE(store) << error;
      service = std::make_unique<ScoresService>(*store);
    }
    return *store;
  }
  // Hands the request to the service without a network. The form is passed on as it stands, so
  // special characters must already be percent-encoded by the caller.
  scores_server::Reply Post(const std::string& path, const std::string& form) {
    Store();
    return service->Handle(path, "application/x-www-form-urlencoded", form);
  }

  std::filesystem::path folder;
  std::unique_ptr<ScoreStore> store;
  // Built on *store and declared after it, so it is destroyed first.
  std::unique_ptr<ScoresService> service;
};

// The game and the player have to be added first: a well-formed score for an unknown one is
// answered with 404, as two of the cases show.
TEST_F(ScoresServerTest, EveryFieldIsChecked) {
  ASSERT_EQ(Post("/game/add_game", "gameID=g&name=Sugarfall").status, 200);
  ASSERT_EQ(Post("/game/add_player", "gameID=g&playerID=p").status, 200);
  const std::string score = "/game/add_score";
  struct Case {
    std::string path, form;
    int status;
    const char* error;  // a fragment of the JSON error
  };
  const std::string longId(65, 'a');
  // The cases sit on both sides of the limits: level 10000 passes and 0 and 10001 do not; score
  // 2147483647, the largest signed 32-bit number, passes and one more does not; limit 100 passes
  // and 0 and 101 do not. Numbers must be plain digits, so "01" and "1.5" are refused. A name may
  // hold characters of several bytes, but %FF alone is not valid UTF-8. Repeated and unknown
  // fields are refused rather than ignored.
  const Case cases[] = {
      {score, "gameID=g&playerID=p&level=1&score=0&stars=0", 200, ""},
      {score, "gameID=g&playerID=p&level=10000&score=2147483647&stars=3&test=1", 200, ""},
      {score, "gameID=g&playerID=p&level=0&score=1&stars=1", 400, "\"level\""},
      {score, "gameID=g&playerID=p&level=10001&score=1&stars=1", 400, "\"level\""},
      {score, "gameID=g&playerID=p&level=-1&score=1&stars=1", 400, "\"level\""},
      {score, "gameID=g&playerID=p&level=1.5&score=1&stars=1", 400, "\"level\""},
      {score, "gameID=g&playerID=p&level=01&score=1&stars=1", 400, "\"level\""},
      {score, "gameID=g&playerID=p&level=1&score=2147483648&stars=1", 400, "\"score\""},
      {score, "gameID=g&playerID=p&level=1&score=abc&stars=1", 400, "\"score\""},
      {score, "gameID=g&playerID=p&level=1&score=1&stars=4", 400, "\"stars\""},
      {score, "gameID=g&playerID=p&level=1&score=1", 400, "\"stars\" is missing"},
      {score, "gameID=g&playerID=p&level=1&level=2&score=1&stars=1", 400, "twice"},
      {score, "gameID=g&playerID=p&level=1&score=1&stars=1&test=2", 400, "\"test\""},
      {score, "gameID=g&playerID=p&level=1&score=1&stars=1&admin=1", 400, "\"admin\""},
      {score, "gameID=g&playerID=" + longId + "&level=1&score=1&stars=1", 400, "\"playerID\""},
      {score, "gameID=g&playerID=a%01b&level=1&score=1&stars=1", 400, "\"playerID\""},
      {score, "gameID=g&playerID=p%zz&level=1&score=1&stars=1", 400, "%-escape"},
      {score, "gameID=g&playerID=nobody&level=1&score=1&stars=1", 404, "unknown playerID"},
      {score, "gameID=other&playerID=p&level=1&score=1&stars=1", 404, "unknown gameID"},
      {"/game/add_player", "gameID=g&playerID=p&name=" + std::string(65, 'n'), 400, "\"name\""},
      {"/game/add_player", "gameID=g&playerID=p&name=%FF", 400, "\"name\""},
      {"/game/add_player", "gameID=g&playerID=p&name=%F0%9F%8D%AC+%C3%A9", 200, ""},
      {"/game/get_best_scores", "gameID=g&level=1&limit=0", 400, "\"limit\""},
      {"/game/get_best_scores", "gameID=g&level=1&limit=101", 400, "\"limit\""},
      {"/game/get_best_scores", "gameID=g&level=1&limit=100", 200, ""},
      {"/game/get_scores_for_FB_user", "gameID=g", 400, "\"facebookID\" is missing"},
      {"/game/add_game", "gameID=&name=x", 400, "\"gameID\""},
      {"/game/nothing", "gameID=g", 404, "no such path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.form);
    const auto reply = Post(c.path, c.form);
    EXPECT_EQ(reply.status, c.status) << reply.body;
    // With exceptions turned off, text that is not JSON gives a discarded value, so the check
    // below can report it as a failure of this case.
    const json body = json::parse(reply.body, nullptr, false);
    ASSERT_FALSE(body.is_discarded()) << "every reply is JSON";
    if (c.status != 200) {
      // This must stop the test: the body is const, and [] on a const object may not be used with
      // a missing key.
      ASSERT_TRUE(body.contains("error"));
      EXPECT_NE(body["error"].get<std::string>().find(c.error), std::string::npos) << reply.body;
    }
  }
  // The same form under another content type is refused with 415. The service can be called
  // directly here because the posts above have created it.
  EXPECT_EQ(service->Handle("/game/get_scores", "text/plain", "gameID=g&playerID=p").status, 415);
}

// Player a sends 300, 500 and 100 for level 7 and keeps 500. Player c reaches the same 500 later
// and so comes after a, while b leads with 900. The 5000 on level 8 must not show up in level 7's
// list.
TEST_F(ScoresServerTest, KeepsOneBestScorePerPlayerAndLevelAndSortsTheBest) {
  Post("/game/add_game", "gameID=g&name=S");
  for (const char* player : {"a", "b", "c"}) {
    Post("/game/add_player", std::string("gameID=g&playerID=") + player + "&name=N" + player);
  }
  Post("/game/add_score", "gameID=g&playerID=a&level=7&score=300&stars=1");
  Post("/game/add_score", "gameID=g&playerID=b&level=7&score=900&stars=3");
  Post("/game/add_score", "gameID=g&playerID=a&level=7&score=500&stars=2");
  Post("/game/add_score", "gameID=g&playerID=a&level=7&score=100&stars=1");   // worse: ignored
  Post("/game/add_score", "gameID=g&playerID=c&level=7&score=500&stars=2");   // a tie, later
  Post("/game/add_score", "gameID=g&playerID=c&level=8&score=5000&stars=3");  // another level
  const json best = json::parse(Post("/game/get_best_scores", "gameID=g&level=7&limit=5").body);
  // Stops the test on a short list, since the entries are then read by index.
  ASSERT_EQ(best["result"].size(), 3u);
  EXPECT_EQ(best["result"][0], (json{{"p", "b"}, {"f", ""}, {"n", "Nb"}, {"s", 900}}));
  EXPECT_EQ(best["result"][1]["p"], "a") << "of equal scores the earlier comes first";
  EXPECT_EQ(best["result"][2]["p"], "c");
  // Three players have a score on this level, so a limit of 2 has to cut one off.
  const json two = json::parse(Post("/game/get_best_scores", "gameID=g&level=7&limit=2").body);
  EXPECT_EQ(two["result"].size(), 2u);
  const json mine = json::parse(Post("/game/get_scores", "gameID=g&playerID=a").body);
  // Comparing the whole reply shows there is one entry for the level, not three, and that the 2
  // stars are those of the 500 kept.
  EXPECT_EQ(mine, (json{{"result", {{{"l", 7}, {"s", 500}, {"x", 2}}}}}));
  EXPECT_EQ(Post("/game/delete_player", "gameID=g&playerID=a").status, 200);
  // The second deletion finds no such player, which proves that the first one really removed it.
  EXPECT_EQ(Post("/game/delete_player", "gameID=g&playerID=a").status, 404);
  const json after = json::parse(Post("/game/get_best_scores", "gameID=g&level=7&limit=5").body);
  EXPECT_EQ(after["result"].size(), 2u) << "a deleted player's scores go with them";
}

// user_version is a number SQLite stores in the database file for the application's own use.
// Setting it to 9 is enough to make an otherwise empty database look newer.
TEST_F(ScoresServerTest, RefusesADatabaseOfANewerSchema) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "new.db").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
  // Closed before the store opens the same file, so the number is on disk and no second connection
  // is in the way.
  sqlite3_close(db);
  std::string error;
  EXPECT_FALSE(ScoreStore::Open(folder / "new.db", error));
  EXPECT_NE(error.find("schema version 9"), std::string::npos) << error;
}

// A stop as soon as the server says it listens: a signal before its accept loop began was lost,
// and the server served on.
TEST_F(ScoresServerTest, AStopRightAfterStartEndsTheServer) {
  // Whether the stop comes before the accept loop depends on timing, so one start proves little;
  // ten are tried, each with a new process on the same database.
  for (int k = 0; k < 10; ++k) {
    scores_test::ScoresServerProcess server(folder / "scores.db");
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    EXPECT_TRUE(server.Stop()) << "start " << k;
  }
}

// A writer thread sends scores one after another while the main thread kills the server. After a
// restart on the same file, each score that was answered with 200 must be there with its value.
TEST_F(ScoresServerTest, AKilledServerKeepsEveryAcknowledgedScore) {
  scores_test::ScoresServerProcess server(folder / "scores.db");
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  httplib::Client client("127.0.0.1", server.port());
  const char* form = "application/x-www-form-urlencoded";
  ASSERT_EQ(client.Post("/game/add_game", "gameID=g&name=S", form)->status, 200);
  ASSERT_EQ(client.Post("/game/add_player", "gameID=g&playerID=p", form)->status, 200);
  // The last level answered with 200, written by one thread and read by the other. Levels go up by
  // one, so it is also the number of acknowledged scores.
  std::atomic<int> acknowledged{0};
  // The lambda holds references to locals of the test, so the thread must be joined before they go
  // out of scope.
  std::thread writer([&] {
    httplib::Client writes("127.0.0.1", server.port());
    // 10000 is the highest level the service accepts and far more than the 40 waited for, which
    // leaves writes still to come when the server is killed.
    for (int level = 1; level <= 10000; ++level) {
      const std::string body = "gameID=g&playerID=p&level=" + std::to_string(level) +
                               "&score=" + std::to_string(level * 10) + "&stars=1";
      auto reply = writes.Post("/game/add_score", body, form);
      // The kill shows up here as a missing reply and ends the thread. That last score is not
      // counted, since nobody confirmed it.
      if (!reply || reply->status != 200) return;
      // Set only after the reply has arrived, so the number never promises more than the server
      // has confirmed.
      acknowledged.store(level);
    }
  });
  while (acknowledged.load() < 40) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The kill comes before the join: joining first would wait for all 10000 writes and leave none
  // to interrupt.
  server.Kill();
  writer.join();
  const int acked = acknowledged.load();

  ASSERT_TRUE(server.Start(error)) << error;
  // A new client with the port asked for again, since the server has been started anew.
  httplib::Client again("127.0.0.1", server.port());
  auto reply = again.Post("/game/get_scores", "gameID=g&playerID=p", form);
  ASSERT_TRUE(reply);
  const json scores = json::parse(reply->body);
  // At least, not exactly: the server may have stored a score and died before its reply got out.
  // With 40 acknowledged, 41 stored is correct too.
  ASSERT_GE(static_cast<int>(scores["result"].size()), acked);
  for (int level = 1; level <= acked; ++level) {
    // Reads the list as sorted by level without gaps: level 7 is at index 6 and must hold 70. A
    // lost score would shift those after it and fail here.
    EXPECT_EQ(scores["result"][level - 1]["s"], level * 10) << "level " << level;
  }
}

}  // namespace
