#pragma once
// UITop: the play screen's top bar. It shows the level number, the score counting up to each new
// score, the moves left, a progress bar with the three star marks and the level's cake growing in
// four stages as the stars are reached.
//
// Every counter and bar animation lasts `duration` seconds and advances once per frame; several may
// run at once, and the one started last ends last, so the newest value stays on screen. A star is
// celebrated (cake stage, punch, gold star) at most once per level; stars a score jumps over turn
// gold too, and only the band reached shows its cake stage. Without presentation (the
// auto-player) nothing animates: every new value and gold star shows at once.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"
#include "platform/sequence.h"

class UITop : public platform::Component {
 public:
  platform::Ref<platform::Text> levelText, scoreText, movesText;
  platform::Ref<platform::Image> progess;  // filled image: fill amount 0-1 is the bar's length
  platform::Ref<platform::Image> cake;
  platform::Ref<platform::Image> progressStar1, progressStar2, progressStar3;
  float progress = 0;                                            // target fill of the bar
  float progress1 = 0.33f, progress2 = 0.66f, progress3 = 1.0f;  // fill at each star
  int star1 = 0, star2 = 0, star3 = 0;                           // score thresholds of the level
  bool greeting1 = false, greeting2 = false, greeting3 = false;
  float duration = 0.5f;  // seconds of every counter and bar animation
  int start = 0;          // score the label animates from
  int moves = 0;          // moves left as displayed

  void UpdateScoreAmount(int score);
  void UpdateProgressBar(int score);
  // A move was spent; effect shows the ring around the counter. Never shows a negative number.
  void DecreaseMoves(bool effect);
  // Shows the board's moves left with the ring (after moves were bought).
  void Set5Moves();

  platform::Sequence StartUpdateScore(int target);
  platform::Sequence StartUpdateProgress(float progress);
  platform::Sequence Star2Gold(platform::Ref<platform::Image> progressStar);

  // The cake picture of a stage ("cake_" + the level's cake number + suffix).
  static std::string CakeSprite(const std::string& stageSuffix);
  // Where movesText is, in world units (the gold stars of the pre-win play start there).
  platform::Vec3 MovesWorldPosition() const;

 protected:
  void Start() override;

 private:
  void Celebrate(bool& greeting, const char* stage, const platform::Ref<platform::Image>& star);
  void GildSkipped(bool& greeting, const platform::Ref<platform::Image>& star);
  void GoldStar(const platform::Ref<platform::Image>& star);
  void ShowScore(int score);
  void ShowProgress(float fill);
  void RingAtMoves();
};
