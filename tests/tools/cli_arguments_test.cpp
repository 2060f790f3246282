// The command-line tool's arguments, run as a player or contributor would run it: --help exits 0
// with the usage on stdout; unknown options, stray arguments, missing values and bad values exit 1
// with the usage on stderr; a level that does not exist says so; play's JSON says whether the swap
// was made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_run.h"

namespace {

using cli_test::CliRun;
using cli_test::RunCli;

TEST(CliArguments, HelpAndBadArgumentsAnswerAsTheConventionsSay) {
  struct Case {
    std::string arguments;
    int status;
    std::string inOut, inErr;  // fragments expected on stdout and stderr ("" matches any)
  };
  const Case cases[] = {
      {"--help", 0, "usage: sugarfall-cli <command>", ""},
      {"", 1, "", "usage: sugarfall-cli <command>"},
      {"nosuch", 1, "", "unknown command \"nosuch\""},
      {"board --help", 0, "usage: sugarfall-cli board --level", ""},
      {"play --help", 0, "row I (0 at the top), column J", ""},
      {"board --level 1 --bogus", 1, "", "unknown option --bogus"},
      {"board --level 1 stray", 1, "", "unexpected argument \"stray\""},
      {"board --level", 1, "", "--level needs a value"},
      {"board --level 1 --level 2", 1, "", "--level is given twice"},
      {"board --level 1 --seed x", 1, "", "--seed must be a number"},
      {"board --level 0", 1, "", "--level 0 is no level number"},
      {"board --level -3", 1, "", "--level -3 is no level number"},
      {"play --level 1.5 --swap 1,1,up", 1, "", "--level 1.5 is no level number"},
      {"board --level 999", 2, "", "there is no level 999"},
      {"play --level 1 --swap 0,0,up", 1, "", "leaves the board"},
      {"check-levels --games 0", 1, "", "--games must be 1 or more"},
      {"progress --data-dir", 1, "", "--data-dir needs a value"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.out.find(c.inOut), std::string::npos) << c.arguments;
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << c.arguments;
    if (c.status == 1) {
      EXPECT_NE(run.err.find("usage: sugarfall-cli"), std::string::npos)
          << c.arguments << ": the usage goes with the error";
    }
  }
}

// A command that cannot even make its game's temporary data folder says so and exits 1; it used
// to end in an uncaught exception (an abort).
TEST(CliArguments, AFailureOutsideTheGameIsAnErrorOfTheCommand) {
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  const auto folder = cli_test::RunFolder();  // made while the temporary folder is still there
  ::setenv("TMPDIR", "/nonexistent/sugarfall-no-such-folder", 1);
  const CliRun run = RunCli("board --level 1", folder);
  if (before) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("sugarfall-cli board: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("temp_directory_path"), std::string::npos) << run.err;
}

TEST(CliArguments, PlaySaysWhetherTheSwapWasMadeOrUndone) {
  // Level 1's first board: a swap of two neighbours either makes a line or is swapped back.
  const CliRun board = RunCli("board --level 1 --seed 3");
  ASSERT_EQ(board.status, 0) << board.err;
  const auto start = nlohmann::json::parse(board.out);
  for (const char* swap : {"3,3,right", "3,3,down"}) {
    const CliRun run = RunCli(std::string("play --level 1 --seed 3 --swap ") + swap);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto after = nlohmann::json::parse(run.out);
    ASSERT_TRUE(after.contains("swap")) << swap;
    const bool made = after["swap"]["made"];
    EXPECT_EQ(made, after["moveLeft"] < start["moveLeft"]) << swap;
    EXPECT_EQ(!made, run.err.find("undone") != std::string::npos) << swap;
  }
}

}  // namespace
