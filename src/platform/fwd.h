#pragma once
// Declarations of the engine's types, for headers that only hold pointers or references to them:
// include this instead of declaring them by hand, and the full header in the .cpp.

namespace platform {

// Scene objects and their components.
class Object;
class GameObject;
class Component;
class Transform;
class World;

// Drawing and UI components.
struct Sprite;
class SpriteRenderer;
class SpriteMask;
class WorldText;
class FrameAnimation;
class Camera;
class Canvas;
class RectTransform;
class Image;
class Text;
class CanvasGroup;
class Button;
class Collider2D;

// Sound.
struct AudioClip;
class AudioDevice;
class AudioSource;

// The app and its services.
class App;
struct Clock;
class InputState;
class SceneManager;
class TweenManager;
class Sequence;
class SettingsReader;

}  // namespace platform
