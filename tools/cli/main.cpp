#include <cstdio>
#include <string>
#include <vector>

#include "command.h"

namespace cli {

std::map<std::string, Command>& Commands() {
  static std::map<std::string, Command> commands;
  return commands;
}

bool Arguments::Has(const std::string& flag) const {
  for (const auto& argument : arguments_) {
    if (argument == flag) return true;
  }
  return false;
}

std::string Arguments::Value(const std::string& flag, const std::string& fallback) const {
  for (size_t i = 0; i + 1 < arguments_.size(); ++i) {
    if (arguments_[i] == flag) return arguments_[i + 1];
  }
  return fallback;
}

std::vector<std::string> Arguments::Values(const std::string& flag) const {
  std::vector<std::string> values;
  for (size_t i = 0; i + 1 < arguments_.size(); ++i) {
    if (arguments_[i] == flag) values.push_back(arguments_[i + 1]);
  }
  return values;
}

}  // namespace cli

int main(int argc, char** argv) {
  auto& commands = cli::Commands();
  if (argc < 2 || commands.find(argv[1]) == commands.end()) {
    std::fprintf(stderr, "usage: sugarfall-cli <command> [options]\n");
    for (const auto& [name, command] : commands) {
      std::fprintf(stderr, "  %s %s\n", name.c_str(), command.usage.c_str());
    }
    return 2;
  }
  std::vector<std::string> arguments(argv + 2, argv + argc);
  return commands[argv[1]].run(arguments);
}
