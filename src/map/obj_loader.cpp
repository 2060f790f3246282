/*
 * Finds the avatar parent and the level button container by name and hands them to the friends
 * controller, if there is one.
 */
#include "map/obj_loader.h"

#include "map/friends_map_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"

void OBJLoader::Start() {
  FriendsMapController* placer = FriendsMapController::Instance();
  if (!placer) return;
  placer->parentCanvas = platform::GameObject::Find(kContentName);
  placer->levelPaths = platform::GameObject::Find(kLevelsName);
  if (placer->characterTemplate.empty()) placer->characterTemplate = kAvatarTemplate;
  platform::Log::Debug("1");
}
