// sugarfall-cli scores --server URL [--game-id ID] [--data-dir DIR] COMMAND: runs one request of
// the game's own scores client against a server and prints the reply as one JSON object.
// Exit status: 0 on a reply, 3 on a network or server failure (the reason on stderr), 1 on bad
// arguments (with the usage). The player id is the one stored in DIR (a fresh folder without it).
// The operator who runs this names the server, so the player's consent step does not apply.

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "command.h"
#include "framework/core/dispatcher.h"
#include "map/back_end_manager.h"
#include "map/scores_settings.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"

namespace {

constexpr const char* kUsage =
    "--server URL [--game-id ID] [--data-dir DIR] COMMAND  talk to a scores server\n"
    "  add-game                        register the game\n"
    "  add-player                      register this data folder's player (stores the id)\n"
    "  add-score LEVEL SCORE STARS     send a level's score\n"
    "  get-scores                      the player's scores\n"
    "  best-scores LEVEL LIMIT         a level's best scores\n"
    "  delete-player                   remove the player at the server and forget the id\n"
    "exit status: 0 reply, 3 network or server failure, 1 bad arguments\n";

// Puts the command's name before the error, so each bad-argument path leaves through the same
// usage printer and returns its status.
int BadArguments(const std::string& error) {
  return cli::UsageError("scores", error);
}

// Digits alone are accepted, so "-1", "+5", "1.5" and the empty string give nullopt. The limit of
// ten characters comes before stoll because ten digits fit in a long long, so the conversion
// cannot throw. The range check then catches what ten digits can still exceed: "2147483647" is
// returned, "2147483648" is not, and "007" gives 7.
std::optional<int> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const long long value = std::stoll(text);
  if (value > 2147483647) return std::nullopt;
  return static_cast<int>(value);
}

struct Request {
  std::string server, gameID, dataDir, command;
  std::vector<int> numbers;
};

// The options are checked by the shared parser; here the server and the command's numbers.
std::optional<std::string> Parse(const cli::Arguments& args, Request& request) {
  request.server = args.Value("--server");
  request.gameID = args.Value("--game-id");
  request.dataDir = args.Value("--data-dir");
  const std::vector<std::string> positional = args.Words();
  if (request.server.empty()) return "--server URL is required";
  // The check returns a description of the problem, or nullopt for a usable address; the text is
  // worded to follow the option's name.
  if (auto problem = ScoresSettings::CheckServerURL(request.server)) {
    return "--server " + *problem;
  }
  if (positional.empty()) return "a command is required";
  request.command = positional[0];
  // How many numbers each command takes. A new command needs an entry here and a matching call in
  // RunScores, or it is refused as unknown or waits in vain for a reply.
  const std::map<std::string, size_t> counts = {{"add-game", 0},    {"add-player", 0},
                                                {"add-score", 3},   {"get-scores", 0},
                                                {"best-scores", 2}, {"delete-player", 0}};
  const auto count = counts.find(request.command);
  if (count == counts.end()) return "unknown command \"" + request.command + "\"";
  // The command word is itself among the positional words, hence the minus one: "add-score 12 4500
  // 3" has four words and matches the count 3.
  if (positional.size() - 1 != count->second) {
    return request.command + " takes " +
           cli::CountOf(static_cast<long long>(count->second), "number", "numbers");
  }
  // Starts after the command word and keeps the typed order, so "add-score 12 4500 3" leaves {12,
  // 4500, 3} for RunScores to pass on as level, score and stars.
  for (size_t i = 1; i < positional.size(); ++i) {
    auto number = WholeNumber(positional[i]);
    if (!number) return "\"" + positional[i] + "\" is not a whole number";
    request.numbers.push_back(*number);
  }
  return std::nullopt;
}

int RunScores(const cli::Arguments& arguments) {
  Request request;
  if (auto error = Parse(arguments, request)) return BadArguments(*error);

  platform::Log::SetEchoLevel(platform::LogLevel::Warning);
  platform::HeadlessApp app(1, request.dataDir);
  platform::GameObject::Create("Dispatcher")->AddComponent<Orvex::Dispatcher>();
  ScoresSettings settings = ScoresSettings::Instance();
  // Longer than the two client timeouts together, so the client can report its own timeout before
  // this loop gives up. With timeouts of 5 and 10 seconds the wait would be 17.
  const double waitSeconds = settings.connectTimeoutSeconds + settings.requestTimeoutSeconds + 2;
  settings.serverURL.clear();  // the client's own start sends nothing; only the asked request
  ScoresSettings::SetInstance(settings);
  auto* client = platform::GameObject::Create("BackEndManager")->AddComponent<BackEndManager>();
  app.Step();
  // The address is set on the client itself, after its first frame has run with the cleared
  // settings.
  client->serverURL = request.server;
  if (!request.gameID.empty()) client->gameID = request.gameID;
  client->connection.requireConsent = false;

  const bool needsPlayer = request.command == "add-score" || request.command == "get-scores" ||
                           request.command == "delete-player";
  // Only these three commands act on a stored player. The check follows the first frame and stops
  // with status 1 before a request is made. The temporary string behind c_str() lives until the
  // fprintf call ends.
  if (needsPlayer && client->playerID.empty()) {
    std::fprintf(
        stderr, "scores: no player id is stored%s; run add-player first\n",
        request.dataDir.empty() ? " (give --data-dir)" : (" in " + request.dataDir).c_str());
    return 1;
  }

  // Empty means no reply yet. The callback fills it by reference, so it must stay in scope while
  // the loop below steps the app.
  std::optional<Orvex::ScoresReply> outcome;
  auto done = [&](const Orvex::ScoresReply& reply) { outcome = reply; };
  const auto& n = request.numbers;
  // At most one of these conditions holds. Indexing n needs no check here because Parse has
  // matched the count of numbers to the command.
  if (request.command == "add-game") client->AddGame(done);
  if (request.command == "add-player") client->AddPlayer(done);
  if (request.command == "add-score") client->AddScore(n[0], n[1], n[2], done);
  if (request.command == "get-scores") client->GetScores({}, done);
  if (request.command == "best-scores") client->GetBestScoresForLevel(n[0], n[1], done);
  if (request.command == "delete-player") client->DeletePlayer(done);

  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  // Stepping the app lets the client progress and deliver its callback; the short sleep keeps the
  // loop from using a whole core. A steady clock keeps the deadline unaffected by changes to the
  // system time.
  while (!outcome && std::chrono::steady_clock::now() < end) {
    app.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!outcome) {
    std::fprintf(stderr, "scores: no reply within %.0f s\n", waitSeconds);
    return 3;
  }
  if (!outcome->ok) {
    std::fprintf(stderr, "scores: %s failed: %s\n", request.command.c_str(),
                 outcome->error.c_str());
    return 3;
  }
  nlohmann::json printed = {{"command", request.command}, {"reply", outcome->body}};
  // Read from the client after the reply, so the output shows the id as it stands once the command
  // has finished.
  if (request.command == "add-player" || request.command == "delete-player") {
    printed["playerID"] = client->playerID;
  }
  std::printf("%s\n", printed.dump().c_str());
  return 0;
}

cli::CommandRegistration registration("scores", kUsage,
                                      {{"--server", cli::Takes::Value},
                                       {"--game-id", cli::Takes::Value},
                                       {"--data-dir", cli::Takes::Value},
                                       {cli::kWords, cli::Takes::RepeatedValue}},
                                      RunScores);

}  // namespace
