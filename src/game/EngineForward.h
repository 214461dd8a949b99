#pragma once
// Forward declarations of engine classes that game headers refer to by handle or reference only.
// Game headers include this instead of the engine's component headers so that they stay light;
// a source file that uses one of these classes includes its real header.
namespace engine {

class SpriteRenderer;
class LineRenderer;
class Collider2D;
class BoxCollider2D;
class Camera;
class Screen;
class RectTransform;
class Canvas;
class Image;
class Text;
class Button;
class Toggle;
class CanvasGroup;
class Animator;
class AudioSource;
class AudioMixer;
class Tween;
class Sequence;
class TweenManager;
class PlayerPrefs;
class Random;
class Resources;
class Paths;
class Application;
struct PointerEventData;
class IPointerDownHandler;
class IPointerUpHandler;
class IPointerEnterHandler;
class IPointerMoveHandler;

}  // namespace engine
