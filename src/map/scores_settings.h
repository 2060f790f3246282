#pragma once
// Settings of the scores client, read from "config/scores.json" in the read-only data folder.
// The shipped serverURL is empty: the client sends nothing until a player (the game's
// --scores-server option) or a test points it at a server.
//
//   {
//     "serverURL": "",                 // base address, "http://" or "https://"; "" = no server
//     "gameID": "sugarfall",           // the game's id at the server (1-64 printable ASCII)
//     "connectTimeoutSeconds": 5,      // per request, 0.05 to 60
//     "requestTimeoutSeconds": 15,     // whole request, 0.05 to 300
//     "bestScoresShown": 5,            // rows of the level popup's best scores, 1 to 10
//     "olderClientURL": ""             // the older client's base address (DBConnector), ending
//                                      // in "scores/index.php/api/"; "" = none
//   }
// Every member is optional; a wrong type or value, or a misspelt member, is an error naming the
// file and the member, and the defaults are then used for the whole file.

#include <filesystem>
#include <optional>
#include <string>

struct ScoresSettings {
  std::string serverURL;
  std::string gameID = "sugarfall";
  double connectTimeoutSeconds = 5;
  double requestTimeoutSeconds = 15;
  int bestScoresShown = 5;
  std::string olderClientURL;

  static constexpr const char* kFileName = "config/scores.json";

  static std::optional<ScoresSettings> Parse(const std::string& text, const std::string& source,
                                             std::string& error);
  // 1 to 64 printable ASCII characters: the server's rule for ids.
  static bool IsPrintableId(const std::string& text);
  // Empty or an http(s) address; the reason otherwise.
  static std::optional<std::string> CheckServerURL(const std::string& url);
  static const ScoresSettings& Instance();
  static void SetInstance(const ScoresSettings& settings);
  static void ResetInstance();
};
