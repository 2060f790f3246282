#pragma once
// The subcommands of sugarfall-cli. Each command file registers itself with a static
// CommandRegistration, so adding a command never touches main.cpp.
//
// A command declares the options it takes; main.cpp then parses strictly before the command runs:
// `--help` (or `-h`) prints the command's usage on stdout and exits 0; an unknown option, a stray
// argument, a value option without its value or a repeated single option prints what is wrong and
// the usage on stderr and exits 1. The command only checks its values, and reports a bad one with
// UsageError (exit 1, usage on stderr). Results go to stdout as JSON, messages to stderr.
//
//   int RunScores(const cli::Arguments& args) {
//     const auto top = cli::PositiveInteger(args.Value("--top", "10"));
//     if (!top) return cli::UsageError("scores", "--top must be a whole number from 1");
//     ...
//   }
//   cli::CommandRegistration registration(
//       "scores", "[--top N] [--json]  print the best scores",
//       {{"--top", cli::Takes::Value}, {"--json", cli::Takes::Nothing}}, RunScores);

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cli {

enum class Takes {
  Nothing,        // a switch: --json
  Value,          // --seed N, at most once
  RepeatedValue,  // --swap I,J,DIR, any number of times
};

// Listed in a command's table, the command takes words that are no option ("add-score 3 900 2"),
// in order, read with Arguments::Words().
inline const std::string kWords = "";

struct Option {
  std::string name;  // with its dashes: "--seed"
  Takes takes = Takes::Nothing;
};

// The parsed arguments of one command: only options of its table are in it.
class Arguments {
 public:
  // Strict parse against the table; nullopt with error naming the offending argument.
  static std::optional<Arguments> Parse(const std::vector<std::string>& arguments,
                                        const std::vector<Option>& options, std::string& error);
  bool Has(const std::string& option) const;
  // The option's value, or the fallback when it was not given.
  std::string Value(const std::string& option, const std::string& fallback = "") const;
  // Every value of a repeated option, in order.
  std::vector<std::string> Values(const std::string& option) const;
  // The words given to a command that lists kWords.
  std::vector<std::string> Words() const;

 private:
  std::map<std::string, std::vector<std::string>> given_;  // a switch has no values
};

// Returns the process exit status.
using CommandFunction = std::function<int(const Arguments& arguments)>;

struct Command {
  std::string usage;  // the options, two spaces, then what the command does
  std::vector<Option> options;
  CommandFunction run;
};

std::map<std::string, Command>& Commands();

struct CommandRegistration {
  CommandRegistration(const std::string& name, std::string usage, std::vector<Option> options,
                      CommandFunction run) {
    Commands()[name] = Command{std::move(usage), std::move(options), std::move(run)};
  }
};

// Prints "<command>: <message>" and the command's usage on stderr; returns 1, the exit status of
// bad arguments.
int UsageError(const std::string& command, const std::string& message);

// [SECTION] Value helpers shared by the commands.
// A whole number of decimal digits that fits in 64 bits (no sign, no spaces); nullopt otherwise.
std::optional<unsigned long long> WholeNumber(const std::string& text);
// A --level value that reads as a number but is no level number ("0", "-3", "1.5"): a usage error
// of the command is printed and true returned. Files and whole numbers pass (the level's
// existence is checked when it loads).
bool RejectLevelNumber(const std::string& command, const std::string& level);
// "1 level", "2 levels": count and noun, the plural made by the given form.
std::string CountOf(long long count, const std::string& one, const std::string& many);

}  // namespace cli
