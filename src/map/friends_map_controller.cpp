/*
 * Keeps one controller alive across map scenes and uses it to build or move avatars. Awake copies
 * a newer scene's references into the kept instance, so later placement works on the current
 * scene's objects. TeleportFriendToLevelInternal finds both the level button and the avatar by
 * object name, so those names are the only index there is.
 */
#include "map/friends_map_controller.h"

#include "map/ui_player.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/single_instance.h"
#include "platform/ui.h"

using platform::GameObject;

FriendsMapController* FriendsMapController::Instance() {
  return platform::SingleInstance<FriendsMapController>::Get();
}

std::string FriendsMapController::LevelButtonName(int level) {
  return "Level" + std::to_string(level);  // as the map path names its buttons
}

void FriendsMapController::Awake() {
  FriendsMapController* kept = Instance();
  // Fields the copy left unset are skipped, so they don't wipe a reference the kept instance
  // already holds.
  if (kept && kept != this && !kept->IsDestroyPending()) {
    // This scene's copy: its references go to the kept instance before the copy goes away.
    if (parentCanvas) kept->parentCanvas = parentCanvas;
    if (levelPaths) kept->levelPaths = levelPaths;
    if (!characterTemplate.empty()) kept->characterTemplate = characterTemplate;
  }
  platform::SingleInstance<FriendsMapController>::Claim(this, /*keepAcrossScenes=*/true);
}

void FriendsMapController::OnDestroy() {
  platform::SingleInstance<FriendsMapController>::Release(this);
}

namespace {

// A direct child by its exact name (an id may hold "/", which Find reads as a path).
GameObject* ChildNamed(GameObject* parent, const std::string& name) {
  // A child waiting to be destroyed can still be in the list; returning it would place an avatar
  // that is about to vanish.
  for (const auto& child : parent->children()) {
    if (child->name() == name && !child->IsDestroyPending()) return child.get();
  }
  return nullptr;
}

}  // namespace

GameObject* FriendsMapController::TeleportFriendToLevelInternal(const std::string& ID, int level,
                                                                const platform::Sprite& image) {
  GameObject* canvas = parentCanvas.get();
  GameObject* levels = levelPaths.get();
  // Canvas, path and button are all checked before anything is created, so a failed call leaves no
  // stray avatar under the canvas.
  if (!canvas || !levels) return nullptr;
  GameObject* button = ChildNamed(levels, LevelButtonName(level));
  if (!button) return nullptr;
  GameObject* avatar = ChildNamed(canvas, ID);
  if (!avatar) {
    avatar = platform::Resources::Instantiate(characterTemplate, canvas);
    if (!avatar) return nullptr;
    // The next call for this ID finds the avatar by this name; without it every call would build
    // another one.
    avatar->SetName(ID);
  }
  auto* rect = avatar->GetComponent<platform::RectTransform>();
  if (!rect) rect = avatar->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {kAvatarSize, kAvatarSize};
  // At the button, wherever the levels' parent sits in the content.
  avatar->transform().SetPosition(button->transform().position());
  // Without an "Image" child the avatar is still placed and returned, only its picture is not set.
  if (platform::Transform* picture = avatar->transform().Find("Image")) {
    if (auto* pictureRect = picture->gameObject().GetComponent<platform::RectTransform>()) {
      pictureRect->sizeDelta = {kAvatarSize, kAvatarSize};
    }
    if (auto* shown = picture->gameObject().GetComponent<platform::Image>()) {
      shown->sprite = image;
      shown->color = platform::Color::White();
    }
  }
  if (auto* player = avatar->GetComponent<UI_Player>()) {
    if (GameObject* frame = player->marco1.get()) frame->SetActive(true);
  }
  return avatar;
}
