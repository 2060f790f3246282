// The few places where the board's rules show something on the play screen: its popups, the win
// popup's button and the moves counter of the HUD. The rule files only name the popups.

#include "board/board.h"
#include "board/screen/ui_top.h"
#include "board/screen/ui_win_popup.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "platform/game_object.h"
#include "platform/ui.h"

using platform::GameObject;

void Board::OpenPopup(const platform::Ref<PopupOpener>& opener) {
  if (PopupOpener* popup = opener.get()) popup->OpenPopup();
}

void Board::ClosePopup(const char* objectName) {
  if (GameObject* object = GameObject::Find(objectName)) {
    if (auto* popup = object->GetComponent<Popup>()) popup->Close();
  }
}

platform::Vec3 Board::MovesCounterPosition() const {
  const ::UITop* top = UITop.get();
  return top ? top->MovesWorldPosition() : platform::Vec3();
}

void Board::ShowWinPopupButton() {
  if (GameObject* popup = GameObject::Find(UIWinPopup::kObjectName)) {
    if (auto* win = popup->GetComponent<UIWinPopup>()) {
      if (auto* label = win->buttonText.get()) label->gameObject()->SetActive(true);
    }
  }
}
