#pragma once
// PlayCamera: keeps the whole width of the board on screen. The camera shows at least
// `halfHeight` world units above and below its centre, and more on screens taller than 9:16, so
// that `halfWidth` units always fit on each side. The canvas is laid out by width too, so the top
// bar, the board and the booster bar keep their sizes to one another and a taller screen only
// widens the gaps between them. A level larger than `fittedCells` on a side zooms out by the ratio
// and moves the view so the board keeps its place between the bars. The fit is made again in the
// LateUpdate of any frame in which the screen, the camera's size or the loaded level changed.

#include "platform/component.h"

class PlayCamera : public platform::Component {
 public:
  float halfHeight = 8.0f;  // a 9:16 screen shows 16 units of height and 9 of width
  float halfWidth = 4.5f;
  int fittedCells = 9;         // cells per side shown at the base size
  float boardCentreY = -1.0f;  // where the board's centre sits in the world

  // The half height the camera needs for a screen of this aspect (width / height).
  float SizeFor(float aspect) const;
  // How much a board of columns x rows zooms the view out (1 for boards up to fittedCells).
  float ZoomFor(int columns, int rows) const;

 protected:
  void Awake() override { Fit(); }
  void LateUpdate() override;
  void OnScreenSizeChanged() override { ResumeLateUpdates(); }
  void OnViewChanged() override { ResumeLateUpdates(); }

 private:
  bool Fit();  // false without a camera to fit
};
