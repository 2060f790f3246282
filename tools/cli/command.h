#pragma once
// The subcommands of sugarfall-cli. Each command file registers itself with a static
// CommandRegistration, so adding a command never touches main.cpp.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cli {

// Returns the process exit status.
using CommandFunction = std::function<int(const std::vector<std::string>& arguments)>;

struct Command {
  std::string usage;
  CommandFunction run;
};

std::map<std::string, Command>& Commands();

struct CommandRegistration {
  CommandRegistration(const std::string& name, std::string usage, CommandFunction run) {
    Commands()[name] = Command{std::move(usage), std::move(run)};
  }
};

// Small argument helpers shared by the commands: "--name value" pairs and "--flag" switches.
class Arguments {
 public:
  explicit Arguments(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  bool Has(const std::string& flag) const;
  // The value after the first occurrence of flag, or the fallback.
  std::string Value(const std::string& flag, const std::string& fallback = "") const;
  // Every value given after flag (for repeated options such as --swap).
  std::vector<std::string> Values(const std::string& flag) const;

 private:
  const std::vector<std::string>& arguments_;
};

}  // namespace cli
