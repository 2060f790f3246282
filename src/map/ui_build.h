#pragma once
// Helpers that build UI objects for templates and scenes: rectangles placed by anchor, images,
// labels and animated buttons. Positions and sizes are canvas units; a single anchor point (the
// default is the parent's centre) is used for both anchor corners.

#include <functional>
#include <string>

#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/ui.h"

class AnimatedButton;
class Popup;

namespace ui_build {

inline constexpr platform::Vec2 kCentre{0.5f, 0.5f};
inline constexpr platform::Vec2 kTop{0.5f, 1};
inline constexpr platform::Vec2 kBottom{0.5f, 0};
inline constexpr platform::Vec2 kTopLeft{0, 1};
inline constexpr platform::Vec2 kTopRight{1, 1};
inline constexpr platform::Vec2 kBottomLeft{0, 0};
inline constexpr platform::Vec2 kBottomRight{1, 0};

// The text colours of the game: light lettering with a dark outline on buttons and ribbons, dark
// brown on the cream popup cards.
inline const platform::Color kLight = platform::Color::White();
inline const platform::Color kCardText = platform::Color::FromHex("#6b3a2a");
inline const platform::Color kOutline = platform::Color::FromHex("#7a2746");

platform::GameObject* Rect(platform::GameObject* parent, std::string name, platform::Vec2 position,
                           platform::Vec2 size, platform::Vec2 anchor = kCentre,
                           platform::Vec2 pivot = kCentre);
// A rectangle filling its parent.
platform::GameObject* Fill(platform::GameObject* parent, std::string name);
platform::Image* AddImage(platform::GameObject* object, const platform::Sprite& sprite,
                          platform::Color color = platform::Color::White());
platform::GameObject* ImageObject(platform::GameObject* parent, std::string name,
                                  const platform::Sprite& sprite, platform::Vec2 position,
                                  platform::Vec2 size, platform::Vec2 anchor = kCentre);
platform::Text* Label(platform::GameObject* parent, std::string name, std::string text,
                      float fontSize, platform::Vec2 position, platform::Vec2 size,
                      platform::Color color = kLight,
                      platform::Color outline = platform::Color::Clear(),
                      platform::Vec2 anchor = kCentre);
// A label showing the text of key in the player's language (and again after a language switch).
platform::Text* KeyLabel(platform::GameObject* parent, std::string name, std::string key,
                         float fontSize, platform::Vec2 position, platform::Vec2 size,
                         platform::Color color = kLight,
                         platform::Color outline = platform::Color::Clear(),
                         platform::Vec2 anchor = kCentre);
// An image of artwork with words lettered into it, shown in the player's language (and again after
// a language switch): "<sprite>_<language>" when that art exists, else sprite.
platform::GameObject* LetteredImage(platform::GameObject* parent, std::string name,
                                    const platform::Sprite& sprite, platform::Vec2 position,
                                    platform::Vec2 size, platform::Vec2 anchor = kCentre);
// An image that presses with the game's button animation and runs action after the press delay.
AnimatedButton* Button(platform::GameObject* parent, std::string name,
                       const platform::Sprite& sprite, platform::Vec2 position, platform::Vec2 size,
                       std::function<void()> action, platform::Vec2 anchor = kCentre);

// The root of a popup template: a centred rectangle of that size with the game's Popup component
// and its dimming colour.
Popup* PopupRoot(platform::GameObject& root, platform::Vec2 size);

}  // namespace ui_build
