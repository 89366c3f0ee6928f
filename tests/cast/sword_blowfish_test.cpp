/*
 * Checks how a swordfish's tip strikes blowfish, and what a struck blowfish then does. Swordfish
 * are placed with a chosen heading and frame, and the targets are tiny probes with a single opaque
 * pixel, so that a strike one pixel off shows up. Strike looks for blowfish under the tip and
 * turns a swimming one to struck; the blowfish's own steps then carry it through popped and fading
 * to a new entry. Sound is observed through the headless platform's captured audio.
 */
#include <cstdio>
#include <vector>

#include "cast/blowfish.h"
#include "cast/cast_helpers.h"
#include "cast/swordfish.h"
#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "tests/support/cast_fixture.h"

namespace {

using cast_test::Start;
using cast_test::StepAfter;
using platform::headless::CapturedAudio;

// Remembers every code it is sent; opaque all over a 3 x 3 square.
class Spy : public Sprite {
 public:
  // Any message at all leaves a trace here, so an empty list proves that the sprite was left
  // alone.
  LONG Notify(std::int16_t code, std::int16_t, void*) override {
    codes.push_back(code);
    return 0;
  }
  std::vector<std::int16_t> codes;
};

class SwordAndBlowfish : public cast_test::CastFixture {
 protected:
  // Captured audio outlives a single test, so it is emptied here for the counts to start at zero.
  SwordAndBlowfish() { platform::headless::ForgetCapturedAudio(); }

  SwordfishSprite& AddSwordfish(std::int16_t heading, std::int16_t frame, int x, int y) {
    auto& sword = Add<SwordfishSprite>();
    // Start chooses a heading of its own; the strip, heading, frame and place are set afterwards
    // to override it.
    Start(sword);
    char stem[8];
    // Five letters, the heading's letter and the terminating zero take 7 of the 8 bytes.
    std::snprintf(stem, sizeof stem, "sword%c", HeadingLetter(heading));
    ImageStrip& strip = sword.Strips()[static_cast<std::size_t>(heading)];
    EnsureStripNamed(sword, strip, stem, 3);
    sword.UseStrip(&strip);
    sword.heading = heading;
    sword.SetFrame(frame);
    sword.MoveTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    return sword;
  }
  // A swimming blowfish whose picture is 3 x 3 pixels, opaque only in the middle one, centred
  // on (x, y).
  BlowfishSprite& AddProbe(int x, int y) {
    auto& fish = Add<BlowfishSprite>();
    Start(fish);
    HBITMAP image = CreateBitmap(3, 3, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(3, 3, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, mask);
    // White in the mask means transparent and black opaque: the whole square is cleared to white,
    // then the middle pixel is set to black.
    PatBlt(dc, 0, 0, 3, 3, WHITENESS);
    SetPixel(dc, 1, 1, RGB(0, 0, 0));
    // A bitmap can be selected into only one device context at a time, so the mask must be
    // released here before the sprite can draw with it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    fish.SetImages(image, mask, 1, kHandedOver);
    // The picture's corner goes one pixel up and left, which puts its opaque middle exactly on (x,
    // y).
    fish.MoveTo(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1));
    return fish;
  }
};

TEST_F(SwordAndBlowfish, TheTipOfEachFrameStrikesTheOpaquePixelUnderIt) {
  // Distance of the tip from the picture's left edge at 100 %, by heading and frame. The headings
  // mirror each other: each pair adds up to 150, as in 6 + 144.
  const int tipX[2][3] = {{6, 1, 7}, {144, 149, 143}};
  for (const WORD scale : {100, 200}) {
    settings.sizeScale = scale;
    NewScene();
    for (const std::int16_t heading : {kHeadingLeft, kHeadingRight}) {
      for (std::int16_t frame = 0; frame < 3; ++frame) {
        for (const int miss : {0, 1}) {
          SCOPED_TRACE(testing::Message() << scale << "% heading " << heading << " frame " << frame
                                          << (miss ? ", tip on a transparent pixel" : ""));
          auto& sword = AddSwordfish(heading, frame, 100, 100);
          // At 200 %, heading right and frame 1, the tip is at 100 + 298 = 398, and 100 + 76 = 176
          // down.
          const int x = 100 + tipX[heading][frame] * scale / 100;
          const int y = 100 + 38 * scale / 100;
          // A miss moves the probe one pixel right, so the tip still lies inside its rectangle but
          // on a transparent pixel. A test of the bounds alone would wrongly strike it.
          auto& probe = AddProbe(x + miss, y);
          ASSERT_EQ(sword.currentFrame, frame);
          sword.Strike();
          EXPECT_EQ(probe.state, miss ? BlowfishSprite::kSwimming : BlowfishSprite::kStruck);
          stage.Remove(&probe);
          stage.Remove(&sword);
        }
      }
    }
  }
}

TEST_F(SwordAndBlowfish, OneTipStrikesEveryBlowfishUnderItAndTellsOthersNothing) {
  auto& sword = AddSwordfish(kHeadingLeft, 0, 100, 100);
  auto& first = AddProbe(106, 138);
  // The spy is added between the two probes and covers the same tip, (106, 138), so the search
  // must pass over it to reach the second fish.
  auto& spy = Add<Spy>();
  spy.SetImages(CreateBitmap(3, 3, 1, 32, nullptr), nullptr, 1, kHandedOver);
  spy.MoveTo(105, 137);
  spy.Show();
  auto& second = AddProbe(106, 138);
  sword.Strike();
  EXPECT_EQ(first.state, BlowfishSprite::kStruck);
  EXPECT_EQ(second.state, BlowfishSprite::kStruck);
  EXPECT_TRUE(spy.codes.empty());
}

TEST_F(SwordAndBlowfish, ATipOffTheStageStrikesNothing) {
  // Heading 0, frame 0: the tip is 6 pixels right of the frame's left edge.
  auto& sword = AddSwordfish(kHeadingLeft, 0, -7, 100);
  // The tip is at -7 + 6 = -1, right on the probe's opaque pixel; being off the stage is what
  // prevents the strike.
  auto& probe = AddProbe(-1, 138);
  sword.Strike();
  EXPECT_EQ(probe.state, BlowfishSprite::kSwimming);
}

TEST_F(SwordAndBlowfish, OnlyASwimmingBlowfishCanBeStruck) {
  auto& fish = Add<BlowfishSprite>();
  Start(fish);
  EXPECT_EQ(fish.Notify(NotifyQueryKind, 0, nullptr), kKindBlowfish);
  // Runs through the states from 0 to kFading; every one but swimming must survive the strike
  // unchanged, so a fish already popping cannot be struck again.
  for (std::int16_t state = 0; state <= BlowfishSprite::kFading; ++state) {
    fish.state = state;
    fish.Notify(NotifyStrike, 0, nullptr);
    EXPECT_EQ(fish.state, state == BlowfishSprite::kSwimming ? std::int16_t{BlowfishSprite::kStruck} : state)
        << state;
  }
}

TEST_F(SwordAndBlowfish, ThePopShowsTheBlownUpPictureCentredForThreeStepsThenEntersAgain) {
  settings.speedScale = 0;  // keeps x and y where the test put them
  for (const WORD sound : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "sound " << sound);
    settings.sound = sound;
    platform::headless::ForgetCapturedAudio();
    auto& fish = Add<BlowfishSprite>();
    Start(fish);
    fish.entryDelay = 0;
    fish.x = 200;
    fish.y = 200;
    // The position fields and the bounds are separate, so both are set to the same place.
    fish.MoveTo(200, 200);
    ASSERT_EQ(fish.width, 81);
    ASSERT_EQ(fish.height, 62);
    fish.Notify(NotifyStrike, 0, nullptr);

    // The blown-up picture is 152 x 124 and the normal one 81 x 62. Half the difference, 71 / 2 =
    // 35 and 62 / 2 = 31, is taken off the corner to keep the centre in place.
    const RECT blownUp{200 - 35, 200 - 31, 200 - 35 + 152, 200 - 31 + 124};
    struct Expected {
      std::int16_t state;
      std::int16_t frame;
    };
    for (const Expected e : {Expected{BlowfishSprite::kPopped, 0}, Expected{BlowfishSprite::kFading, 1},
                             Expected{BlowfishSprite::kFading, 1}}) {
      StepAfter(fish);
      EXPECT_EQ(fish.state, e.state);
      EXPECT_EQ(fish.currentFrame, e.frame);
      EXPECT_TRUE(EqualRect(&fish.bounds, &blownUp));
      // The shift belongs to the bounds alone; x must not take it over.
      EXPECT_EQ(fish.x, 200);
    }
    EXPECT_EQ(CapturedAudio().size(), sound != 0 ? 1u : 0u);
    StepAfter(fish);
    // The fourth step is a new entry, with the normal picture back and the fish at 721 or -81.
    EXPECT_EQ(fish.state, BlowfishSprite::kSwimming);
    EXPECT_EQ(fish.width, 81);
    EXPECT_TRUE(fish.bounds.left == 640 + 81 || fish.bounds.left == -81);
    // Still one sound, or none with sound off: entering again plays nothing.
    EXPECT_EQ(CapturedAudio().size(), sound != 0 ? 1u : 0u);
    stage.Remove(&fish);
  }
}

}  // namespace
