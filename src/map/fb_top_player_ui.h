#pragma once
// FBTopPlayerUI: one row of a level's best-scores panel: the rank, the player's name ("Player"
// when the server has none) and the score; image is the player's picture when one is known.

#include "platform/component.h"
#include "platform/fwd.h"

struct BEMBestScore;

class FBTopPlayerUI : public platform::Component {
 public:
  static constexpr const char* kNamelessPlayerKey = "scores.player";

  platform::Ref<platform::Text> rankText;
  platform::Ref<platform::Text> playerNameText;
  platform::Ref<platform::Text> scoreText;
  platform::Ref<platform::Image> image;  // may be null

  // Fills the row and shows it.
  void Show(int rank, const BEMBestScore& entry);
  void Hide();
};
