#pragma once
// FriendsMapController: places friends' avatars on the map, each at the button of the level the
// friend has reached. One instance survives scene changes; each new map scene's copy hands its
// parentCanvas, levelPaths and characterTemplate to it and destroys itself (OBJLoader fills them
// on the map as well). The game offers no social login, so no friends are placed while playing;
// the placement itself works with any friend data given to it.

#include <string>

#include "platform/component.h"
#include "platform/sprite.h"

class FriendsMapController : public platform::Component {
 public:
  static constexpr float kAvatarSize = 60;

  // Where avatars go (the map's scrolling content), the parent of the level buttons, and the
  // resource path of the avatar template (a UI_Player with an "Image" child).
  platform::Ref<platform::GameObject> parentCanvas;
  platform::Ref<platform::GameObject> levelPaths;
  std::string characterTemplate;

  static FriendsMapController* Instance();

  // The level button's name among levelPaths' children.
  static std::string LevelButtonName(int level);

  // Puts the avatar named ID at the level's button, showing image; a second call for the same ID
  // moves that avatar. Null when there is no such level button or no template to build from.
  platform::GameObject* TeleportFriendToLevelInternal(const std::string& ID, int level,
                                                      const platform::Sprite& image);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
