#pragma once
// UI_Events: button actions of the map's social and exit buttons.
//   LoginFB, EnableInviteFriendsMenu: the game offers no social login or invitations, so they
//     only log their names (no such button is shown);
//   UpdateCoinAmountLabel: refreshes the map's Gems label when a map scene is there;
//   ExitGame: sends the app to the background on a phone that does that, else quits.

#include "platform/component.h"

class UI_Events : public platform::Component {
 public:
  void LoginFB();
  void EnableInviteFriendsMenu();
  void UpdateCoinAmountLabel();
  void ExitGame();
};
