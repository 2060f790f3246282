/*
 * Builds request paths and a picture address by appending percent-encoded ids to fixed prefixes.
 */
#include "map/values.h"

#include "platform/http_client.h"

using platform::PercentEncode;

std::string Values::FriendsScoresQuery(const std::vector<std::string>& friendIDs) {
  std::string joined;
  for (const std::string& id : friendIDs) {
    if (!joined.empty()) joined += ',';
    joined += id;
  }
  // The ids are joined before encoding, so the list travels as one value; an empty list leaves
  // nothing after "friends=".
  return URL_SCORE_FRIENDS + PercentEncode(joined);
}

std::string Values::PlayerScoreAtLevelQuery(const std::string& playerID, int level) {
  // The std::string is needed because two C strings cannot be added.
  return std::string(URL_SCORE_ME) + "playerId=" + PercentEncode(playerID) +
         "&level=" + std::to_string(level);
}

std::string Values::PlayerScoresQuery(const std::string& playerID) {
  return URL_SCORES_ME + PercentEncode(playerID);
}

std::string Values::ProfilePictureURL(const std::string& userID) {
  return kGraphEndpoint + PercentEncode(userID) + "/picture?width=256&height=256";
}
