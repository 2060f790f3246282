#pragma once
// Orvex::FacebookManager: the holder of a social login. The game offers no social login, so this
// holder never logs in: IsInitialized() and IsLoggedIn() stay false, Login() leaves everything as
// it is and the friends list stays empty. Its statics are what a login would fill (the friends
// to place on the map with FriendsMapController); its message names are what the framework's
// scores client observes.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/sprite.h"

namespace Orvex {

struct FriendData {
  std::string userID;
  std::string name;
  platform::Sprite picture;
};

class FacebookManager : public platform::Component {
 public:
  static constexpr const char* LoginMessageID = "FacebookManager.LoginMessage";
  static constexpr const char* ShareMessageID = "FacebookManager.ShareMessage";
  static constexpr const char* InviteMessageID = "FacebookManager.InviteMessage";
  static constexpr const char* ProfilePictureMessageID = "FacebookManager.ProfilePicture";
  static constexpr const char* FriendPictureMessageID = "FacebookManager.FriendPicture";
  static constexpr const char* NameMessageID = "FacebookManager.Name";

  // Filled only by a login, which never happens: empty texts, no friends, no picture.
  static inline std::string userID;
  static inline std::string userName;
  static inline std::vector<FriendData> friends;
  static inline platform::Sprite profilePicture;

  bool emailPermission = true;
  bool friendsPermission = true;
  std::string shareURL;
  int pictureSize = 256;

  static FacebookManager* Instance();

  // No login is offered: nothing is asked, nothing changes, nothing is posted.
  static void Login();
  static bool IsInitialized();
  static bool IsLoggedIn();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Orvex
