#pragma once
// UISettings: the settings button of the level screen. It opens the in-level settings popup only
// while the board is settled (waiting for the player, nothing resolving), and stops the board's
// input while the popup is open. The back key (Escape) closes the topmost popup, or pauses.

#include "platform/component.h"

class Board;
class PopupOpener;

class UISettings : public platform::Component {
 public:
  platform::Ref<Board> board;
  platform::Ref<PopupOpener> settingsPopup;

  void SettingsClick();

 protected:
  void Update() override;
};
