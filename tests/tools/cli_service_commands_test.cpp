// The scores, store and rewards commands run as an operator runs them: the built program against
// a real scores server on a free port of 127.0.0.1 and a data folder of the test's. Each table
// says the exit status (0 reply, 1 bad arguments, 2 or 3 the command's own failures) and one
// field of the printed JSON.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_run.h"
#include "support/scores_server_process.h"

namespace {

using cli_test::CliRun;
using cli_test::RunCli;

std::filesystem::path FreshFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("sugarfall-cli-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

struct Case {
  std::string arguments;
  int status;
  std::string field;  // a JSON pointer into stdout ("" when nothing is printed)
  nlohmann::json value;
};

void RunTable(const std::vector<Case>& cases, const std::filesystem::path& data) {
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments, data);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    if (c.field.empty()) {
      EXPECT_TRUE(run.out.empty()) << c.arguments << " printed " << run.out;
      EXPECT_FALSE(run.err.empty()) << c.arguments << ": a failure says why on stderr";
      continue;
    }
    const auto out = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(out.is_discarded()) << c.arguments << " printed " << run.out;
    const nlohmann::json::json_pointer at(c.field);
    ASSERT_TRUE(out.contains(at)) << c.arguments << " has no " << c.field << ": " << run.out;
    EXPECT_EQ(out.at(at), c.value) << c.arguments;
  }
}

TEST(CliServiceCommands, ScoresAgainstTheRealServer) {
  const auto folder = FreshFolder("scores");
  scores_test::ScoresServerProcess server(folder / "scores.db");
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  const std::string on =
      "scores --server " + server.url() + " --data-dir '" + (folder / "player").string() + "' ";
  RunTable(
      {
          {on + "add-game", 0, "/command", "add-game"},
          {on + "add-player", 0, "/command", "add-player"},
          {on + "add-score 4 1200 2", 0, "/command", "add-score"},
          {on + "add-score 4 900 1", 0, "/command", "add-score"},
          {on + "get-scores", 0, "/reply/result/0/s", 1200},
          {on + "best-scores 4 5", 0, "/reply/result/0/s", 1200},
          {on + "add-score 0 10 1", 3, "", nullptr},             // the server refuses level 0
          {on + "--game-id nosuch get-scores", 3, "", nullptr},  // unknown game
          {on + "add-score 4 10", 1, "", nullptr},
          {on + "add-score 4 x 1", 1, "", nullptr},
          {on + "fly", 1, "", nullptr},
          {"scores add-game", 1, "", nullptr},
          {on + "delete-player", 0, "/playerID", ""},
      },
      folder);
  server.Stop();  // now nobody listens on its port
  RunTable({{on + "add-game", 3, "", nullptr}}, folder);
}

TEST(CliServiceCommands, StoreOnTheDesktopTestStore) {
  const auto folder = FreshFolder("store");
  const std::string on = "store --data-dir '" + folder.string() + "' ";
  RunTable(
      {
          {on + "list", 0, "/products/0/sku", "sugarfall.gems.100"},
          {on + "buy sugarfall.gems.100", 0, "/result", "Success"},
          {on + "buy sugarfall.gems.100 --fail UserCancelled", 0, "/failure_reason",
           "UserCancelled"},
          {on + "buy nosuch.product", 2, "/error",
           "there is no product \"nosuch.product\" in the catalogue"},
          {on + "buy sugarfall.gems.100 --fail Sometimes", 1, "", nullptr},
          {on + "sell", 1, "", nullptr},
      },
      folder);
}

TEST(CliServiceCommands, RewardsOfAFreshDataFolder) {
  const auto folder = FreshFolder("rewards");
  const std::string on = "rewards --data-dir '" + folder.string() + "' ";
  RunTable(
      {
          {on, 0, "/daily/availableDay", 1},
          {on + "--claim", 0, "/claim/day", 1},
          {on + "--claim", 3, "/claim", nullptr},  // claimed today already
          {on + "--clock-offset 24 --claim", 0, "/claim/day", 2},
          {on + "--spin sometimes", 1, "", nullptr},
          {on + "--clock-offset soon", 1, "", nullptr},
      },
      folder);
}

}  // namespace
