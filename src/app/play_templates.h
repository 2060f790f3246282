#pragma once
// The popup templates of the play screen and of the coin offers, registered by name (the object
// of an open popup is the name with "(Clone)"):
//   "CompletedPopup", "AmazingPopup", "ExcellentPopup", "GreatPopup"  lettered popups
//   "NoMatchesdPopup"      shown while a board without moves is reshuffled
//   "WinPopup"             UIWinPopup: stars, score, cake, next and replay
//   "LosePopup"            UILosePopup: keep playing, skip, replay, map
//   "OutOfMovesPopup", "OutOfMovesPopup2", "SkipLevelPopup", "FreeCoinsPopup"  the offers
//   "SingleBoosterPopup", "RowBoosterPopup", "ColumnBoosterPopup", "RainbowBoosterPopup",
//   "OvenBoosterPopup", "BeginBooster1Popup", "BeginBooster2Popup", "BeginBooster3Popup"
//                          UIBoosterPopup of each booster kind
// Every popup carries the game's Popup component and closes with it.

void RegisterPlayTemplates();
