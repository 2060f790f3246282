/*
 * Button handlers that keep no state: they reach a scene object by name or the app itself, and do
 * nothing when that target is absent.
 */
#include "map/ui_events.h"

#include "map/map_scene.h"
#include "platform/app.h"
#include "platform/app_background.h"
#include "platform/game_object.h"
#include "platform/log.h"

void UI_Events::LoginFB() {
  platform::Log::Info("LoginFB");
}

void UI_Events::EnableInviteFriendsMenu() {
  platform::Log::Info("EnableInviteFriendsMenu");
}

void UI_Events::UpdateCoinAmountLabel() {
  platform::GameObject* scene = platform::GameObject::Find("MapScene");
  if (!scene) return;
  if (auto* map = scene->GetComponent<MapScene>()) map->UpdateCoinAmountLabel();
}

// Quitting is the fallback, used only when the move to the background returns false.
void UI_Events::ExitGame() {
  if (platform::MoveAppToBackground()) return;
  if (platform::App::HasCurrent()) platform::App::Current().Quit();
}
