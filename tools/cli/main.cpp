/*
 * Turns one command line into a call of the command it names, and holds the parsing and value
 * checks the commands share. Registrations in the command files fill one map through Commands()
 * before main looks the first word up in it. main then answers a help request, parses the rest
 * against the command's own option table and returns the command's result as the exit status. Bad
 * arguments of a known command end in UsageError, whether main or the command finds them.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command.h"

namespace cli {

// The map is built on the first call, so a static registration in any file can insert into it,
// whatever order the files are initialised in.
std::map<std::string, Command>& Commands() {
  static std::map<std::string, Command> commands;
  return commands;
}

// Matches each argument against the table by its full text, so --seed=5 is not taken for --seed.
// The first offence ends the parse and drops what was collected.
std::optional<Arguments> Arguments::Parse(const std::vector<std::string>& arguments,
                                          const std::vector<Option>& options, std::string& error) {
  Arguments parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const Option* option = nullptr;
    for (const Option& candidate : options) {
      if (candidate.name == argument) option = &candidate;
    }
    // Only the leading dash decides: -3 standing alone is an unknown option, while -3 after a
    // value option is taken as its value further down.
    const bool word = argument.rfind("-", 0) != 0;
    if (!option && word) {
      // A command that takes words (sub-commands, numbers) lists the option kWords.
      for (const Option& candidate : options) {
        if (candidate.name == kWords) {
          parsed.given_[kWords].push_back(argument);
          option = &candidate;
        }
      }
      if (option) continue;
    }
    if (!option) {
      error = word ? "unexpected argument \"" + argument + "\"" : "unknown option " + argument;
      return std::nullopt;
    }
    // The lookup creates the entry even for a switch, which is what Has() later finds.
    auto& values = parsed.given_[option->name];
    if (option->takes == Takes::Nothing) continue;
    if (option->takes == Takes::Value && !values.empty()) {
      error = option->name + " is given twice";
      return std::nullopt;
    }
    if (i + 1 >= arguments.size()) {
      error = option->name + " needs a value";
      return std::nullopt;
    }
    values.push_back(arguments[++i]);
  }
  return parsed;
}

bool Arguments::Has(const std::string& option) const {
  return given_.count(option) > 0;
}

std::string Arguments::Value(const std::string& option, const std::string& fallback) const {
  auto found = given_.find(option);
  // A switch is present but holds no values, so it yields the fallback as well.
  return found == given_.end() || found->second.empty() ? fallback : found->second.front();
}

std::vector<std::string> Arguments::Words() const {
  return Values(kWords);
}

std::vector<std::string> Arguments::Values(const std::string& option) const {
  auto found = given_.find(option);
  return found == given_.end() ? std::vector<std::string>{} : found->second;
}

namespace {

void PrintUsage(FILE* out, const std::string& name, const Command& command) {
  std::fprintf(out, "usage: sugarfall-cli %s %s\n", name.c_str(), command.usage.c_str());
}

void PrintCommands(FILE* out) {
  std::fprintf(out, "usage: sugarfall-cli <command> [options]   (<command> --help for one)\n");
  for (const auto& [name, command] : Commands()) {
    std::fprintf(out, "  %s %s\n", name.c_str(), command.usage.c_str());
  }
}

}  // namespace

int UsageError(const std::string& name, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", name.c_str(), message.c_str());
  auto found = Commands().find(name);
  if (found != Commands().end()) PrintUsage(stderr, name, found->second);
  return 1;
}

std::optional<unsigned long long> WholeNumber(const std::string& text) {
  // At most nineteen digits need no overflow test: 9999999999999999999 is still below the 64-bit
  // limit of 18446744073709551615.
  if (text.empty() || text.size() > 19) return std::nullopt;
  unsigned long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned long long>(c - '0');
  }
  return value;
}

bool RejectLevelNumber(const std::string& command, const std::string& level) {
  bool numeric = !level.empty();
  for (size_t k = 0; k < level.size(); ++k) {
    const char c = level[k];
    // A sign counts only in first place, so a file named level-3 is not numeric and passes. -3 and
    // 1.5 look numeric but fail WholeNumber, and 0 parses but is below 1, so these are refused.
    numeric = numeric && ((c >= '0' && c <= '9') || c == '.' || (k == 0 && (c == '-' || c == '+')));
  }
  if (!numeric) return false;
  const auto number = WholeNumber(level);
  if (number && *number >= 1) return false;
  UsageError(command, "--level " + level + " is no level number (levels count from 1)");
  return true;
}

std::string CountOf(long long count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace cli

int main(int argc, char** argv) {
  auto& commands = cli::Commands();
  const std::string first = argc >= 2 ? argv[1] : "";
  if (first == "--help" || first == "-h" || first == "help") {
    cli::PrintCommands(stdout);
    return 0;
  }
  auto found = commands.find(first);
  if (found == commands.end()) {
    if (!first.empty()) std::fprintf(stderr, "sugarfall-cli: unknown command \"%s\"\n", argv[1]);
    cli::PrintCommands(stderr);
    return 1;
  }
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  // Help is looked for before the parse, so it is answered even beside options that would be
  // refused.
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      cli::PrintUsage(stdout, found->first, found->second);
      return 0;
    }
  }
  std::string error;
  const auto parsed = cli::Arguments::Parse(arguments, found->second.options, error);
  if (!parsed) return cli::UsageError(found->first, error);
  // A failure outside the game's own checks (no temporary folder, no room for a game's data) is
  // reported as an error of the command, not left to end the process with an abort.
  try {
    return found->second.run(*parsed);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "sugarfall-cli %s: %s\n", found->first.c_str(), failure.what());
    return 1;
  }
}
