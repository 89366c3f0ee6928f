/*
 * Sets up hunters and preys at exact places and checks the hunt from both sides: which prey is
 * bitten, which one is steered for, the course of a meal and how each sprite comes back. AddHunter
 * and AddPrey enter a sprite normally and then let Place overwrite its heading, state and
 * position, so no random entry value matters. Many tests set speedScale to 0, which keeps the
 * sprites still while their states and frames go on. The last fixture swaps the module's resources
 * for a copy without the eating pictures.
 */
#include <strings.h>

#include <array>
#include <cstdio>
#include <vector>

#include "cast/cast_helpers.h"
#include "cast/hunter.h"
#include "cast/prey.h"
#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "tests/support/cast_fixture.h"

namespace {

using cast_test::Start;
using cast_test::StepAfter;
using platform::headless::CapturedAudio;

// Turns an entered sprite to face `heading` in `state`, with the heading's picture, at (x, y).
void Place(StatefulSwimmer& sprite, std::array<ImageStrip, 2>& strips, const char* stem, std::int16_t frames,
           std::int16_t heading, std::int16_t state, int x, int y) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%c", stem, HeadingLetter(heading));
  // The heading serves as the index, so a kind has one strip per direction, here filled on first
  // use.
  ImageStrip& strip = strips[static_cast<std::size_t>(heading)];
  EnsureStripNamed(sprite, strip, name, frames);
  sprite.UseStrip(&strip);
  sprite.heading = heading;
  sprite.state = state;
  // Without this the sprite would first sit out the random delay of its entry.
  sprite.entryDelay = 0;
  sprite.x = static_cast<std::int16_t>(x);
  sprite.y = static_cast<std::int16_t>(y);
  sprite.MoveTo(sprite.x, sprite.y);
  sprite.Show();
}

class HunterPrey : public cast_test::CastFixture {
 protected:
  HunterPrey() { platform::headless::ForgetCapturedAudio(); }

  PreySprite& AddPrey(std::int16_t heading, std::int16_t state, int x, int y) {
    auto& prey = Add<PreySprite>();
    Start(prey);
    Place(prey, prey.Strips(), "prey", 3, heading, state, x, y);
    return prey;
  }
  HunterSprite& AddHunter(std::int16_t heading, int x, int y) {
    auto& hunter = Add<HunterSprite>();
    Start(hunter);
    Place(hunter, hunter.Strips(), "hunter", 3, heading, HunterSprite::kHunting, x, y);
    return hunter;
  }
};

// The picture offsets as they stand at each size scale.
struct Offsets {
  WORD scale;
  // The bite point counts from the hunter's left top corner: mouth down, biteLeft or biteRight
  // across by heading. Both lie outside the picture, -39 before its left edge or 180 against a
  // width of 142. The reach is the greatest distance from there to a prey's head, and the inset is
  // how far that head lies inside the prey's leading edge.
  int mouth, biteLeft, biteRight, reach, inset;
};
constexpr Offsets kOffsets[] = {{100, 54, -39, 180, 12, 2}, {200, 108, -78, 360, 24, 4}};

TEST_F(HunterPrey, TheBiteReachesExactlyTheReachAndOnlyOncomingSwimmingPrey) {
  struct Case {
    const char* what;
    bool sameWay;
    std::int16_t preyState;
    // Pixels past the reach, measured straight down; a negative value puts the prey at the height
    // of the bite point itself.
    int beyondReach;
    bool caught;
  };
  const Case cases[] = {
      {"head exactly at the reach", false, PreySprite::kSwimming, 0, true},
      {"one pixel beyond", false, PreySprite::kSwimming, 1, false},
      {"same way, head on the bite point", true, PreySprite::kSwimming, -1000, false},
      {"waiting", false, PreySprite::kWaiting, 0, false},
      {"eaten", false, PreySprite::kEaten, 0, false},
  };
  for (const Offsets& o : kOffsets) {
    settings.sizeScale = o.scale;
    // The strips belong to the scene and keep what they have loaded, so pictures of the other size
    // need a new one.
    NewScene();
    for (std::int16_t heading : {kHeadingLeft, kHeadingRight}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << o.scale << "% heading " << heading << ": " << c.what);
        const int hunterX = heading == kHeadingLeft ? 300 : 60;
        auto& hunter = AddHunter(heading, hunterX, 100);
        const int biteX = hunterX + (heading == kHeadingLeft ? o.biteLeft : o.biteRight);
        const int biteY = 100 + o.mouth;
        // The prey's head lies straight below the bite point, `reach + beyondReach` away (for the
        // same-way case: on the bite point).
        const std::int16_t preyHeading =
            (heading == kHeadingLeft) != c.sameWay ? kHeadingRight : kHeadingLeft;
        // Placed at 0, 0 for now: the final place depends on width and height, which are known
        // only once the picture for this scale is loaded.
        auto& prey = AddPrey(preyHeading, c.preyState, 0, 0);
        const int headY = biteY + (c.beyondReach < 0 ? 0 : o.reach + c.beyondReach);
        // At 100 % a leftward hunter at 300 bites at 261. A prey 88 wide then gets its left edge
        // at 261 - 88 + 2 = 175, which puts its head at 261.
        const int left = heading == kHeadingLeft ? biteX - prey.width + o.inset : biteX - o.inset;
        Place(prey, prey.Strips(), "prey", 3, preyHeading, c.preyState, left, headY - prey.height / 2);
        EXPECT_EQ(hunter.FindCatch(), c.caught ? &prey : nullptr);
        stage.Remove(&prey);
        stage.Remove(&hunter);
      }
    }
  }
}

TEST_F(HunterPrey, TheTargetIsTheNearestOncomingPreyAheadOfTheMouth) {
  // A hunter swimming leftward with its mouth at (300, 154).
  struct Case {
    const char* what;
    std::int16_t preyHeading;
    std::int16_t preyState;
    int preyX;
    bool target;
  };
  // A rightward prey at 100 has its head at 100 + 88 - 2 = 186, left of the mouth and so ahead; at
  // 250 the head is at 336, already behind it.
  const Case cases[] = {
      {"oncoming, ahead", kHeadingRight, PreySprite::kSwimming, 100, true},
      {"same way, ahead", kHeadingLeft, PreySprite::kSwimming, 100, false},
      {"oncoming, head behind the mouth", kHeadingRight, PreySprite::kSwimming, 250, false},
      {"oncoming, waiting", kHeadingRight, PreySprite::kWaiting, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& prey = AddPrey(c.preyHeading, c.preyState, c.preyX, 300);
    auto& hunter = AddHunter(kHeadingLeft, 300, 100);
    EXPECT_EQ(hunter.FindTarget(), c.target ? &prey : nullptr);
    stage.Remove(&hunter);
    stage.Remove(&prey);
  }
  auto& far = AddPrey(kHeadingRight, PreySprite::kSwimming, 0, 300);
  auto& near = AddPrey(kHeadingRight, PreySprite::kSwimming, 100, 300);
  // Far comes first in the stage's list and must lose all the same, so distance decides. Tied
  // stands exactly where near does, and there the one listed earlier wins.
  auto& tied = AddPrey(kHeadingRight, PreySprite::kSwimming, 100, 300);
  auto& hunter = AddHunter(kHeadingLeft, 300, 100);
  EXPECT_EQ(hunter.FindTarget(), &near);
  (void)far;
  (void)tied;
}

TEST_F(HunterPrey, TheHunterSteersOnlyTowardATargetWhoseCornerIsOnTheStage) {
  for (const bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "target inside" : "target still entering");
    // The wander is random; a fixed seed makes the rises and falls below the same in every run.
    crt::srand(7);
    // At -60 the head, at 26, is already on the stage while the corner is not. The prey is found
    // as a target in both cases, so only the steering can differ.
    auto& prey = AddPrey(kHeadingRight, PreySprite::kSwimming, inside ? 20 : -60, 380);
    auto& hunter = AddHunter(kHeadingLeft, 500, 40);
    ASSERT_EQ(hunter.FindTarget(), &prey);
    bool rose = false;
    bool sank = false;
    for (int i = 0; i < 20; ++i) {
      const int before = hunter.y;
      StepAfter(hunter);
      rose |= hunter.y < before;
      sank |= hunter.y > before;
    }
    EXPECT_TRUE(sank);
    // The target lies far below the hunter, so steering only sinks; a rise shows that the hunter
    // is wandering instead.
    EXPECT_EQ(rose, !inside);
    stage.Remove(&hunter);
    stage.Remove(&prey);
  }
}

TEST_F(HunterPrey, TheMealTakesSevenStepsWithOneScreamAndPutsTheHunterAhead) {
  // Motion scaled to nothing keeps the hunter where the test put it.
  settings.speedScale = 0;
  for (const WORD sound : {1, 0}) {
    settings.sound = sound;
    for (const std::int16_t heading : {kHeadingLeft, kHeadingRight}) {
      SCOPED_TRACE(testing::Message() << "sound " << sound << " heading " << heading);
      platform::headless::ForgetCapturedAudio();
      const int x0 = 200;
      const int y0 = 150;
      const int biteX = x0 + (heading == kHeadingLeft ? -39 : 180);
      const std::int16_t preyHeading = heading == kHeadingLeft ? kHeadingRight : kHeadingLeft;
      auto& prey = AddPrey(preyHeading, PreySprite::kSwimming, 0, 0);
      // The prey's head is put exactly on the bite point: 86 is its width of 88 less the inset of
      // 2, and 30 is half its height.
      Place(prey, prey.Strips(), "prey", 3, preyHeading, PreySprite::kSwimming,
            heading == kHeadingLeft ? biteX - 86 : biteX - 2, y0 + 54 - 30);
      auto& hunter = AddHunter(heading, x0, y0);

      // One step does the whole bite: the prey is told and hides, and the hunter changes to frame
      // 0 of the eating picture.
      StepAfter(hunter);
      EXPECT_EQ(prey.state, PreySprite::kEaten);
      EXPECT_EQ(prey.showCount, 0);
      ASSERT_EQ(hunter.state, HunterSprite::kEating);
      // The eating picture is 265 wide, the hunting one 142. Leftward the right edges stay
      // together, 200 + 142 - 265 = 77; rightward the left edges do. The picture thus grows
      // forward, toward the prey.
      const int eatingX = heading == kHeadingLeft ? x0 + 142 - 265 : x0;
      for (int frame = 0; frame < 7; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(hunter.currentFrame, frame);
        EXPECT_EQ(hunter.state, HunterSprite::kEating);
        const RECT expected{static_cast<std::int16_t>(eatingX), static_cast<std::int16_t>(y0 - 11),
                            static_cast<std::int16_t>(eatingX + 265),
                            static_cast<std::int16_t>(y0 - 11 + 114)};
        EXPECT_TRUE(EqualRect(&hunter.bounds, &expected));
        // The scream starts with frame 2, and the count staying at 1 through frame 6 shows that it
        // is not repeated.
        EXPECT_EQ(CapturedAudio().size(), sound != 0 && frame >= 2 ? 1u : 0u);
        StepAfter(hunter);
      }
      EXPECT_EQ(hunter.state, HunterSprite::kHunting);
      // The smaller picture returns at the front end of the larger one: leftward at 77, rightward
      // at 200 + 265 - 142 = 323. Either way the meal has carried the hunter 123 pixels ahead.
      const int huntingX = heading == kHeadingLeft ? eatingX : x0 + 265 - 142;
      const RECT expected{static_cast<std::int16_t>(huntingX), static_cast<std::int16_t>(y0),
                          static_cast<std::int16_t>(huntingX + 142), static_cast<std::int16_t>(y0 + 88)};
      EXPECT_TRUE(EqualRect(&hunter.bounds, &expected));
      EXPECT_EQ(hunter.frameCount, 3);
      EXPECT_EQ(CapturedAudio().size(), sound != 0 ? 1u : 0u);
      stage.Remove(&hunter);
      stage.Remove(&prey);
    }
  }
}

TEST_F(HunterPrey, APreyIsEatenOnceEvenWithTwoHuntersInReach) {
  settings.speedScale = 0;
  auto& prey = AddPrey(kHeadingRight, PreySprite::kSwimming, 300 - 39 - 86, 100 + 54 - 30);
  auto& first = AddHunter(kHeadingLeft, 300, 100);
  auto& second = AddHunter(kHeadingLeft, 300, 100);
  // Checked before any step: the second hunter could have had this prey, so its empty bite below
  // comes from the first one being quicker.
  ASSERT_EQ(second.FindCatch(), &prey);
  StepAfter(first);
  StepAfter(second);
  EXPECT_EQ(first.state, HunterSprite::kEating);
  EXPECT_EQ(second.state, HunterSprite::kHunting);
  // A prey already eaten answers 0, where the first bite gets 1. The answer tells a hunter whether
  // the meal is its own.
  EXPECT_EQ(prey.Notify(NotifyEaten, 0, nullptr), 0);
}

TEST_F(HunterPrey, AnEatenPreyHidesAndComesBackFromASide) {
  auto& prey = AddPrey(kHeadingLeft, PreySprite::kSwimming, 300, 200);
  EXPECT_EQ(prey.Notify(NotifyQueryKind, 0, nullptr), kKindPrey);
  EXPECT_EQ(prey.Notify(NotifyQueryHeading, 0, nullptr), kSwimmingLeftward);
  EXPECT_EQ(prey.Notify(NotifyEaten, 0, nullptr), 1);
  EXPECT_EQ(prey.showCount, 0);
  EXPECT_EQ(prey.Notify(NotifyQueryHeading, 0, nullptr), kNotSwimming);
  // Coming back takes two steps: the first turns kEaten into kGone with the sprite still hidden,
  // the second enters it again, waiting and shown.
  StepAfter(prey);
  EXPECT_EQ(prey.state, PreySprite::kGone);
  EXPECT_EQ(prey.showCount, 0);
  StepAfter(prey);
  EXPECT_EQ(prey.state, PreySprite::kWaiting);
  EXPECT_EQ(prey.showCount, 1);
  EXPECT_EQ(prey.Notify(NotifyQueryHeading, 0, nullptr), kNotSwimming);
  // The two entry places for a width of 88: 728 on the right, a full width beyond the edge, or -88
  // on the left.
  EXPECT_TRUE(prey.bounds.left == 640 + 88 || prey.bounds.left == -88);
}

TEST_F(HunterPrey, AHunterThatSwimsOffWhileEatingReturnsWithItsHuntingPicture) {
  settings.speedScale = 0;
  // The hunter at 420 bites at 420 + 180 = 600, and a leftward prey at 598 has its head there.
  AddPrey(kHeadingLeft, PreySprite::kSwimming, 600 - 2, 100 + 54 - 30);
  auto& hunter = AddHunter(kHeadingRight, 600 - 180, 100);
  StepAfter(hunter);
  ASSERT_EQ(hunter.state, HunterSprite::kEating);
  // The hunter has to move again, or it would never pass the edge.
  settings.speedScale = 100;
  hunter.x = 640;  // the next advance takes it past the right edge
  StepAfter(hunter);
  ASSERT_EQ(hunter.state, HunterSprite::kGone);
  StepAfter(hunter);
  EXPECT_EQ(hunter.state, HunterSprite::kWaiting);
  // Size and frame count must be those of the hunting picture; left at the eating ones, 265 wide,
  // they would put the entry and the bite point in the wrong place.
  EXPECT_EQ(hunter.width, 142);
  EXPECT_EQ(hunter.height, 88);
  EXPECT_EQ(hunter.frameCount, 3);
}

// A module of the same resources without the eating pictures.
class WithoutEatingPictures : public HunterPrey {
 protected:
  WithoutEatingPictures() {
    for (std::size_t i = 0; i < resources::ModuleResources().count; ++i) {
      const platform::ResourceEntry& entry = resources::ModuleResources().entries[i];
      // Entries without a text name are kept, and the null test has to come first because
      // strncasecmp needs a string. The comparison ignores case, as resource names do.
      if (entry.name.text == nullptr || strncasecmp(entry.name.text, "EATING", 6) != 0)
        entries.push_back(entry);
    }
    // The table only points into entries, so it is made after the last push_back, which could move
    // them, and the vector must live as long as the module is registered.
    table = {entries.data(), entries.size()};
    moduleInstance = platform::RegisterModule(table);
  }
  ~WithoutEatingPictures() override {
    // Runs before the members are destroyed, so the module is gone before its entries are. The
    // full resources are then registered again for the tests that follow.
    platform::UnregisterModule(moduleInstance);
    moduleInstance = platform::RegisterModule(resources::ModuleResources());
  }
  std::vector<platform::ResourceEntry> entries;
  platform::ResourceTable table;
};

TEST_F(WithoutEatingPictures, TheHunterDoesNotBiteAndNeverScreams) {
  settings.speedScale = 0;
  settings.sound = 1;
  auto& prey = AddPrey(kHeadingRight, PreySprite::kSwimming, 300 - 39 - 86, 100 + 54 - 30);
  auto& hunter = AddHunter(kHeadingLeft, 300, 100);
  // The prey is within reach, so only the missing pictures can keep the hunter from eating.
  ASSERT_EQ(hunter.FindCatch(), &prey);
  // Many more steps than a meal takes, so a scream or a late change of state would show.
  for (int i = 0; i < 20; ++i) StepAfter(hunter);
  EXPECT_EQ(hunter.state, HunterSprite::kHunting);
  EXPECT_EQ(prey.state, PreySprite::kSwimming);
  EXPECT_TRUE(CapturedAudio().empty());
}

}  // namespace
