// The base of every object of the scene: a rectangle on the stage showing one frame of a
// vertical strip of frames through a mask, or an image-less object that only takes part in
// the tick. Everything that changes the screen goes through the sprite's stage, which marks
// the changed rectangles and composes them at the end of the tick.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gdi.h"
#include "stage/image_strip.h"
#include "stage/scene_context.h"

class Stage;

// How the stage draws a sprite.
enum DrawKind : std::int16_t {
  kDrawNothing = 0,  // nothing attached yet
  kDrawMasked = 1,   // the current frame of image, through mask
  kDrawCustom = 2,   // the sprite's DrawCustom
  kDrawNone = 3,     // image-less: never drawn
};

// Codes the saver window sends to every sprite; the cast's own codes start at 4.
enum NotifyCode : std::int16_t {
  NotifyReset = 1,
  NotifyStart = 2,  // data: std::int16_t* failure count, raised by a sprite that cannot start
  NotifyRelease = 3,
};

class Sprite {
 public:
  Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Called once per tick while the stage runs.
  virtual void Step() {}
  // Events and queries between the saver and the sprites; the base answers 0 to everything.
  virtual LONG Notify(std::int16_t code, std::int16_t arg, void* data);
  // Drawing of a sprite with drawKind kDrawCustom, into the composition clipped to the area.
  virtual void DrawCustom(HDC dc, RECT* bounds);
  // Virtual so that the stage, which owns added sprites, can destroy them through the base.
  virtual ~Sprite();
  // How long from `now` Step will surely do nothing, so that no tick need come before then:
  // 0, the base's answer, when it may act at any tick; kNeverDue when only an event from
  // outside the tick can make it act again.
  virtual DWORD MillisecondsToStep(DWORD /*now*/) const { return 0; }
  static constexpr DWORD kNeverDue = 24 * 60 * 60 * 1000;
  // True for a step gate, which takes a step at whichever tick comes once its time is up: the
  // stage may then let the step come a few milliseconds late, to take it together with others.
  virtual bool StepMayLag() const { return false; }

  // Attaching pictures. SetImages reads the frame size from image (its height holds
  // frameCount frames); 0 when image is null, leaving size, place and draw kind alone.
  std::int16_t SetImages(HBITMAP image, HBITMAP mask, std::int16_t frameCount, std::int16_t ownership);
  // Borrows the strip's pair; 0 without change for a null strip.
  std::int16_t UseStrip(const ImageStrip* strip);
  // Makes the sprite image-less, zero-sized and hidden, without marking anything.
  void ClearImages();

  // Operations through the stage; without a stage they do nothing and answer 0 or null.
  std::int16_t MoveTo(std::int16_t x, std::int16_t y);  // 1 when an area was marked
  void SetFrame(std::int16_t n);
  void NextFrame();
  void Hide();
  void Show();
  std::int16_t HitTest(std::int16_t x, std::int16_t y);  // 1 on an opaque pixel
  Sprite* NextOnStage(Sprite* after) const;
  // The sprites of a kind on the stage, in the stage's order (see kind); empty without a stage.
  std::span<Sprite* const> KindOnStage(std::int16_t kind) const;
  void GetStageBounds(RECT* out) const;
  HDC GetBackgroundDC() const;
  void Invalidate(const RECT* area);
  void DrawToDC(HDC dc, std::int16_t x, std::int16_t y, HBITMAP image, HBITMAP mask, std::int16_t frameCount,
                std::int16_t frame);
  // The scene the sprite is in: its stage's. A sprite without a stage has one of its own, with
  // the settings' defaults (both scales at 100 %, no step interval).
  SceneContext& Scene() const;

  // Whether recomposing the sprite may draw something the composition does not show, without
  // any mark saying so: a custom drawing, a picture lent from elsewhere (which may be drawn
  // into), or a picture taken without marking. The stage then recomposes all of it that lies in
  // a rectangle it recomposes, as it would were it to recompose the whole rectangle.
  bool MayDrawUnmarked() const;

  // Kinds read these of themselves and of other sprites, but change them only through the
  // operations above; the stage maintains showCount on adding and removing, next and stage.
  std::int16_t width;
  std::int16_t height;
  RECT bounds;
  std::int16_t showCount;
  std::int16_t frameCount;
  std::int16_t currentFrame;
  BITMAP bitmapInfo;  // the whole image, all frames
  HBITMAP image;      // black where transparent
  HBITMAP mask;       // monochrome, black where opaque; null draws image as an opaque rectangle
  std::int16_t ownership;
  std::int16_t drawKind;
  std::int16_t deleteOnRemove;  // the stage destroys the sprite when it removes it
  // The kind the stage lists the sprite under, so that searches for one kind need not walk the
  // whole stage: 0 (listed nowhere) or below Stage::kKindLists, set by the kind's constructor
  // and left alone while the sprite is on a stage.
  std::int16_t kind;
  Sprite* next;
  Stage* stage;

 private:
  std::int16_t Attach(HBITMAP image, HBITMAP mask, std::int16_t frameCount, std::int16_t ownership,
                      FrameBoxes boxes);
  // Where the frame shown now changes pixels, on the stage: its box in frameBoxes placed at
  // bounds, or bounds itself.
  RECT DrawnArea() const;
  // After a change of place, frame or picture of a shown sprite: marks what it may have left
  // on the composition (painted) and what it draws now, which becomes painted.
  void MarkChange();

  FrameBoxes frameBoxes;  // the strip's, for pictures that cannot change; else null
  // A box holding whatever the composition may show of the sprite: what it drew when it was
  // last marked, widened by any picture it took since without marking.
  RECT painted;
  bool pictureUnmarked = false;  // a picture taken since the last mark
  mutable std::unique_ptr<SceneContext> ownScene;
};
