/*
 * Reports whether an open sheet covers the game and passes Escape on to a sheet's onBack.
 */
#include "platform/system_sheet.h"

#include "platform/app.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/world.h"

namespace platform {

bool SystemSheet::AnyOpen() {
  if (!App::HasCurrent()) return false;
  for (const auto& root : App::Current().world().roots()) {
    // A sheet on a child object is not found.
    if (root->activeInHierarchy() && root->GetComponent<SystemSheet>()) return true;
  }
  return false;
}

void SystemSheet::Update() {
  if (onBack && Input::GetKeyDown(KeyCode::Escape)) onBack();
}

}  // namespace platform
