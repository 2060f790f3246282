#pragma once
// OBJLoader: a map component that points the friends' avatar placer at this map scene at start:
// avatars go under "Content", level buttons are the children of "Levels", and the avatar template
// is "Person" unless the placer already has one.

#include "map/template_names.h"
#include "platform/component.h"

class OBJLoader : public platform::Component {
 public:
  static constexpr const char* kContentName = "Content";
  static constexpr const char* kLevelsName = "Levels";
  static constexpr const char* kAvatarTemplate = map_templates::kFriendAvatar;

 protected:
  void Start() override;
};
