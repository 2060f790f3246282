#pragma once
// Values: the older scores client's request paths (relative to its base address, which ends in
// "scores/index.php/api/"), its engine-preference keys, and the query texts built from them.
// Every value put into a query is percent-encoded, so an id holding "&", "=" or "#" stays one
// value.

#include <string>
#include <vector>

struct Values {
  static constexpr const char* URL_PLAYER_ADD = "players/add";
  static constexpr const char* URL_SCORE_FRIENDS = "levels/friendsScores?friends=";
  static constexpr const char* URL_SCORE_ME = "levels/playerScoresAtLevel?";
  static constexpr const char* URL_SCORE_FRIENDS_LEVEL = "levels/friendsScoreLevel";
  static constexpr const char* URL_SCORES_ME = "levels/getPlayerScores?playerId=";
  static constexpr const char* kBasePath = "scores/index.php/api/";
  static constexpr const char* STORAGE_PLAYER = "storage_player";
  static constexpr const char* STORAGE_FRIENDS = "storage_friends";
  static constexpr const char* kGraphEndpoint = "https://graph.facebook.com/";
  static constexpr int userID = -1;

  // "levels/friendsScores?friends=" + the ids joined by "," (one encoded value).
  static std::string FriendsScoresQuery(const std::vector<std::string>& friendIDs);
  // "levels/playerScoresAtLevel?playerId=ID&level=N".
  static std::string PlayerScoreAtLevelQuery(const std::string& playerID, int level);
  // "levels/getPlayerScores?playerId=ID".
  static std::string PlayerScoresQuery(const std::string& playerID);
  // The user's 256 x 256 profile picture at the Graph endpoint.
  static std::string ProfilePictureURL(const std::string& userID);
};
