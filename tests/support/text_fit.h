#pragma once
// The labels shown now that do not fit their rectangles, measured with the DejaVu fonts the drawer
// uses (SDL_ttf). A label wraps at its rectangle's width, so it overflows when its lines are
// taller than the rectangle or one of its words is wider; a label made smaller to fit
// (shrinkToFit) overflows when it would shrink below kSmallestShrink of its size. Text under the
// drawer's accuracy (a few pixels) is let through.

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui.h"

namespace text_fit {

inline constexpr float kSmallestShrink = 0.75f;
inline constexpr float kSlack = 4;  // canvas units

// The font file of a label, or empty when it is not installed (then nothing can be measured).
inline std::filesystem::path FontFile(const platform::Text& label) {
  const std::string family = label.font.empty() ? "DejaVuSans" : label.font;
  const auto file = std::filesystem::path("/usr/share/fonts/truetype/dejavu") /
                    (family + (label.bold ? "-Bold.ttf" : ".ttf"));
  return std::filesystem::exists(file) ? file : std::filesystem::path();
}

// Width and height of text in the label's font at its size, wrapped at wrapWidth (0: one line).
inline bool Measure(const std::string& text, const platform::Text& label, int wrapWidth, int& w,
                    int& h) {
  const auto file = FontFile(label);
  if (file.empty() || (!TTF_WasInit() && TTF_Init() != 0)) return false;
  TTF_Font* font =
      TTF_OpenFont(file.c_str(), std::max(1, static_cast<int>(std::lround(label.fontSize))));
  if (!font) return false;
  bool ok = true;
  if (wrapWidth > 0) {
    SDL_Surface* lines =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, wrapWidth);
    ok = lines != nullptr;
    if (lines) {
      w = lines->w;
      h = lines->h;
      SDL_FreeSurface(lines);
    }
  } else {
    ok = TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0;
  }
  TTF_CloseFont(font);
  return ok;
}

inline std::string PathOf(const platform::GameObject& object) {
  std::string path = object.name();
  for (const platform::GameObject* up = object.parent(); up; up = up->parent()) {
    path = up->name() + "/" + path;
  }
  return path;
}

// The width the label's text takes on screen, in canvas units: wrapped at its rectangle, or made
// smaller to fit it; 0 when it cannot be measured.
inline float DrawnWidth(const platform::Text& label) {
  auto* rect = label.gameObject()->GetComponent<platform::RectTransform>();
  if (!rect) return 0;
  const platform::Vec2 box = rect->rectSize();
  int w = 0, h = 0;
  if (!Measure(label.text, label, label.shrinkToFit ? 0 : static_cast<int>(box.x), w, h)) return 0;
  return label.shrinkToFit ? std::min(static_cast<float>(w), box.x) : static_cast<float>(w);
}

// "<path> \"<text>\"" of every label below root (root included) that does not fit.
inline std::vector<std::string> Overflowing(const platform::GameObject& root) {
  std::vector<std::string> out;
  for (platform::Text* label : root.GetComponentsInChildren<platform::Text>()) {
    auto* rect = label->gameObject()->GetComponent<platform::RectTransform>();
    if (!rect || label->text.empty() || !label->enabled()) continue;
    const platform::Vec2 box = rect->rectSize();
    if (box.x < 1 || box.y < 1) continue;
    int w = 0, h = 0;
    bool fits = true;
    if (label->shrinkToFit) {
      if (!Measure(label->text, *label, 0, w, h)) continue;
      const float fit =
          std::min({1.0f, box.x / static_cast<float>(w), box.y / static_cast<float>(h)});
      fits = fit >= kSmallestShrink;
    } else {
      if (!Measure(label->text, *label, static_cast<int>(box.x), w, h)) continue;
      fits = static_cast<float>(h) <= box.y + kSlack;
      std::istringstream words(label->text);
      for (std::string word; fits && words >> word;) {
        fits = Measure(word, *label, 0, w, h) && static_cast<float>(w) <= box.x + kSlack;
      }
    }
    if (!fits) out.push_back(PathOf(*label->gameObject()) + " \"" + label->text + "\"");
  }
  return out;
}

}  // namespace text_fit
