// Ten minutes of the default scene on the headless stage, watched tick by tick.
#include <cstdlib>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "cast/blowfish.h"
#include "cast/bubble.h"
#include "cast/drubble.h"
#include "cast/fish.h"
#include "cast/grondel.h"
#include "cast/gurgle.h"
#include "cast/hunter.h"
#include "cast/pimsy.h"
#include "cast/prey.h"
#include "cast/squid.h"
#include "cast/swordfish.h"
#include "cast/wobbin.h"
#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "scene/cast_assembly.h"
#include "settings/saver_settings.h"
#include "tests/support/cast_fixture.h"

namespace {

// The bitmaps that the kinds' picture caches in the stage's scene hold.
int CachedBitmaps(const Stage& stage) {
  // Addresses go into a set because several sprites may hand back the same cache; a strip reached
  // through three bubbles still counts once.
  std::set<const ImageStrip*> strips;
  const auto add = [&strips](std::span<const ImageStrip> cache) {
    for (const ImageStrip& strip : cache) strips.insert(&strip);
  };
  // Passing null asks for the first sprite, and a null result ends the walk.
  for (Sprite* s = stage.NextSprite(nullptr); s != nullptr; s = stage.NextSprite(s)) {
    if (const auto* k = dynamic_cast<BubbleSprite*>(s)) add(k->Strips());
    if (const auto* k = dynamic_cast<GrondelSprite*>(s)) add(k->Strips());
    if (const auto* k = dynamic_cast<DrubbleSprite*>(s)) add(k->Strips());
    if (const auto* k = dynamic_cast<PimsySprite*>(s)) add(k->Strips());
    if (const auto* k = dynamic_cast<WobbinSprite*>(s)) add(k->Strips());
    if (const auto* k = dynamic_cast<SwordfishSprite*>(s)) add(k->Strips());
    if (const auto* k = dynamic_cast<FishSprite*>(s)) add(k->Strips());
    if (const auto* k = dynamic_cast<SquidSprite*>(s)) add(k->Strips());
    if (const auto* k = dynamic_cast<PreySprite*>(s)) add(k->Strips());
    // This kind keeps its blown-up pictures in a second cache, so both have to be added or a pop
    // would look like growth outside the caches.
    if (const auto* k = dynamic_cast<BlowfishSprite*>(s)) {
      add(k->Strips());
      add(k->BlowupStrips());
    }
    if (const auto* k = dynamic_cast<HunterSprite*>(s)) {
      add(k->Strips());
      add(k->EatingStrips());
    }
  }
  int count = 0;
  // A strip adds 0, 1 or 2: nothing while it is still empty, 1 with an image but no mask, 2 with
  // both.
  for (const ImageStrip* strip : strips) count += (strip->image != nullptr) + (strip->mask != nullptr);
  return count;
}

// Added after the cast, so that its step sees every tick's outcome.
class Watcher : public Sprite {
 public:
  // The sprite pointer is borrowed from the stage, so a tracked sprite must stay alive for as long
  // as the watcher steps. The kind points at one of the literals that KindOf returns. A lastState
  // of -1 means that no state has been read yet.
  struct Tracked {
    const char* kind;
    Sprite* sprite;
    int phase = 0;  // 0 not yet seen on the stage, 1 on it, 2 gone after that, 3 back again
    std::int16_t lastState = -1;
  };

  LONG Notify(std::int16_t code, std::int16_t, void*) override {
    if (code == NotifyStart) ClearImages();
    return 0;
  }

  void Step() override {
    RECT stageRect{};
    GetStageBounds(&stageRect);
    for (Tracked& t : tracked) {
      Sprite& s = *t.sprite;
      // A masked sprite's rectangle must have the size of its current picture. Swapping to a
      // picture of another size without updating the bounds, as a pop might, would be counted here
      // on every tick that it lasts.
      if (s.drawKind == kDrawMasked &&
          (s.bounds.right - s.bounds.left != s.width || s.bounds.bottom - s.bounds.top != s.height)) {
        ++wrongBounds;
      }
      RECT overlap{};
      // IntersectRect returns zero for an empty overlap, so a sprite that merely touches the
      // stage's edge counts as off it, as does a hidden one.
      const bool on = s.showCount > 0 && IntersectRect(&overlap, &s.bounds, &stageRect) != 0;
      // A sprite moves at most one phase per step, since phase 2 is entered with `on` false and
      // left with it true. Phase 3 is final, so each sprite adds at most one return however often
      // it comes back.
      if (t.phase == 0 && on) t.phase = 1;
      if (t.phase == 1 && !on) t.phase = 2;
      if (t.phase == 2 && on) {
        t.phase = 3;
        ++returns[t.kind];
      }
      if (auto* hunter = dynamic_cast<HunterSprite*>(&s)) {
        // Counts the change of state, not the state itself: a meal that lasts fifty ticks is one
        // meal. The old state has to be compared before it is overwritten on the next line.
        if (t.lastState == HunterSprite::kHunting && hunter->state == HunterSprite::kEating) ++meals;
        t.lastState = hunter->state;
      } else if (auto* prey = dynamic_cast<PreySprite*>(&s)) {
        if (t.lastState == PreySprite::kSwimming && prey->state == PreySprite::kEaten) ++preyEaten;
        t.lastState = prey->state;
      } else if (auto* blowfish = dynamic_cast<BlowfishSprite*>(&s)) {
        // A pop counts only if the watcher saw the fish struck at its own previous step and popped
        // at this one.
        if (t.lastState == BlowfishSprite::kStruck && blowfish->state == BlowfishSprite::kPopped) ++pops;
        t.lastState = blowfish->state;
      }
    }
  }

  std::vector<Tracked> tracked;
  // Keyed by the text of the kind, not by the literal's address. A kind that never came back has
  // no entry until operator[] creates one holding 0.
  std::map<std::string, int> returns;
  int wrongBounds = 0;
  int meals = 0;
  int preyEaten = 0;
  int pops = 0;
};

// The kind a sprite of the cast belongs to; null for the scenery and the gurgle.
const char* KindOf(Sprite* s) {
  // The first cast that fits decides the kind. The names returned here must match the list at the
  // end of the test, because they are the keys of the returns map.
  if (dynamic_cast<BubbleSprite*>(s) != nullptr) return "bubble";
  if (dynamic_cast<GrondelSprite*>(s) != nullptr) return "grondel";
  if (dynamic_cast<DrubbleSprite*>(s) != nullptr) return "drubble";
  if (dynamic_cast<PimsySprite*>(s) != nullptr) return "pimsy";
  if (dynamic_cast<WobbinSprite*>(s) != nullptr) return "wobbin";
  if (dynamic_cast<BlowfishSprite*>(s) != nullptr) return "blowfish";
  if (dynamic_cast<SwordfishSprite*>(s) != nullptr) return "swordfish";
  if (dynamic_cast<FishSprite*>(s) != nullptr) return "fish";
  if (dynamic_cast<SquidSprite*>(s) != nullptr) return "squid";
  if (dynamic_cast<PreySprite*>(s) != nullptr) return "prey";
  if (dynamic_cast<HunterSprite*>(s) != nullptr) return "hunter";
  return nullptr;
}

class Scenario : public cast_test::CastFixture {
 protected:
  // The fields set below override whatever the fixture's settings hold, so the size of the cast is
  // fixed by this test. Changing a count here means changing the total that the test asserts.
  Scenario() : profile(settings) {
    // The profile's defaults.
    profile.displayComics = 1;
    profile.stripDelay = 60;
    profile.randomStrips = 1;
    profile.clearScreen = 1;
    profile.seaColor = RGB(51, 255, 204);
    profile.bubbles = 3;
    profile.grondel = profile.drubble = profile.pimsy = profile.wobbin = 1;
    profile.blowfish = 3;
    profile.swordfish = 2;
    profile.fish = 2;
    profile.squid = 2;
    profile.prey = 2;
    profile.hunters = 1;
  }
  // This body runs before the base fixture is destroyed, so the stage still exists. The palette is
  // deleted after the stage has shut down.
  ~Scenario() override {
    // The scene teardown's part.
    stage.Shutdown();
    if (stage.Scene().palette != nullptr) DeleteObject(stage.Scene().palette);
  }
  SaverSettings profile;
};

TEST_F(Scenario, TenMinutesOfTheDefaultScene) {
  // Entries, speeds and headings are random, so the seed is fixed before the cast is assembled;
  // the meals and pops expected below then come out the same on every run.
  crt::srand(12345);
  ASSERT_EQ(AssembleCast(window, profile, stage), 1);
  // The plain pointer is kept because release() gives up the ownership further down, while the
  // counters are still read at the end.
  auto watcherOwner = std::make_unique<Watcher>();
  Watcher* watcher = watcherOwner.get();
  // The tracked list is filled before the watcher joins the stage; scenery and the gurgle are left
  // out because KindOf gives null for them.
  for (Sprite* s = stage.NextSprite(nullptr); s != nullptr; s = stage.NextSprite(s)) {
    if (const char* kind = KindOf(s)) watcher->tracked.push_back({kind, s});
  }
  // 3 bubbles, 4 single kinds, 3 blowfish, 2 each of swordfish, fish, squid and prey, and 1
  // hunter: 3 + 4 + 3 + 8 + 1 = 19.
  ASSERT_EQ(watcher->tracked.size(), 19u);
  stage.Add(watcherOwner.release());

  // The scene's start, as the saver window makes it.
  ASSERT_EQ(StartCast(stage), 0);
  stage.StartTicking();

  // Pictures of the first two minutes, for a look by eye: MARBECK_SCENARIO_SHOTS names a folder.
  const char* shots = std::getenv("MARBECK_SCENARIO_SHOTS");
  int objectsAfterFirstMinute = 0;
  for (int minute = 1; minute <= 10; ++minute) {
    // Four runs of 15000 ms make one minute, which leaves a stop every 15 seconds for a picture.
    // Minute 2, part 3 gives 60 + 45, so the file is scene_105s.png.
    for (int part = 1; part <= 4; ++part) {
      ASSERT_TRUE(platform::headless::RunFor(15000));
      if (shots != nullptr && minute <= 2) {
        const int seconds = (minute - 1) * 60 + part * 15;
        const std::string path = std::string(shots) + "/scene_" + std::to_string(seconds) + "s.png";
        EXPECT_TRUE(platform::headless::SaveScreenshot(path));
      }
    }
    // What the caches hold grows as kinds meet new headings and pops; everything else is flat.
    const int objects = platform::GdiObjectCount() - CachedBitmaps(stage);
    // The first minute sets the baseline and so passes trivially; the nine later minutes are held
    // to it. One object lost per minute would already fail in minute 2.
    if (minute == 1) objectsAfterFirstMinute = objects;
    EXPECT_EQ(objects, objectsAfterFirstMinute) << "minute " << minute;
  }

  EXPECT_EQ(watcher->wrongBounds, 0);
  EXPECT_GT(watcher->meals, 0);
  // Each meal has two sides, a hunter that starts eating and a prey that is eaten; unequal counts
  // would mean that one side changed state without the other.
  EXPECT_EQ(watcher->meals, watcher->preyEaten);
  EXPECT_GT(watcher->pops, 0);
  for (const char* kind : {"bubble", "grondel", "drubble", "pimsy", "wobbin", "blowfish", "swordfish", "fish",
                           "squid", "prey", "hunter"}) {
    EXPECT_GT(watcher->returns[kind], 0) << kind;
  }
  std::printf("meals %d, pops %d\n", watcher->meals, watcher->pops);
}

}  // namespace
