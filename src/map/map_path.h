#pragma once
// MapPath: lays out the map's long path when the scene starts: the background pictures stacked
// from the bottom and one level button per level up to Configure::maxLevel, placed where the
// pictures' path runs (Sprites/Map/level_positions.json). Child 0 of the level container is the
// path's origin, so child n is level n. Levels past the positions file continue the path upward
// over repeated pictures. A missing or malformed positions file is logged (naming the file) and a
// plain winding path is used instead.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"

class PopupOpener;

struct LevelPlace {
  float x = 0;  // canvas units from the left edge of the map
  float y = 0;  // canvas units above the bottom of the first picture
};

struct MapLayout {
  float backgroundHeight = 1600;
  int backgrounds = 6;
  std::vector<LevelPlace> places;  // places[n - 1] is level n
};

class MapPath : public platform::Component {
 public:
  static constexpr const char* kPositionsFile = "Sprites/Map/level_positions";
  static constexpr float kLevelSpacing = 118;  // path length between generated levels

  platform::Ref<platform::GameObject> backgrounds;  // container of the pictures
  platform::Ref<platform::GameObject> levels;       // container of the level buttons
  platform::Ref<PopupOpener> levelPopup;            // given to every button
  int levelCount = 0;                               // 0: Configure::maxLevel

  // Reads the positions text; nothing (and error) when it is not sound.
  static bool ParseLayout(const std::string& text, MapLayout& layout, std::string& error);
  // The layout extended (or generated) to hold count levels.
  static MapLayout Extend(MapLayout layout, int count);
  // The picture of background number n (1 = bottom); past the last, the upper ones repeat.
  static std::string BackgroundSprite(int n, int available);

  const MapLayout& layout() const { return layout_; }

 protected:
  void Awake() override;

 private:
  MapLayout layout_;
};
