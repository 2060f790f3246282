/*
 * Handles the update dialog's two buttons; opening the address leaves the dialog up until it is
 * closed.
 */
#include "map/update_manager.h"

#include "map/url_opener.h"
#include "platform/log.h"

void UpdateManager::ShowURL() {
  platform::Log::Info("ShowURL: " + url);
  if (!url.empty()) url_opener::Open(url);
}

void UpdateManager::CloseDialog() {
  platform::Log::Info("CloseDialog");
  platform::GameObject::Destroy(gameObject());
}
