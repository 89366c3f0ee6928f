// The saver window's procedure on the headless screen with the module's real resources: the
// scene's start with the wait cursor and its refusals, the teardown that leaves nothing behind,
// painting, erasing and the two palette messages.
#include "scene/saver_window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/kernel/resource_table.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/cast_assembly.h"
#include "settings/saver_settings.h"
#include "shell/entry.h"
#include "shell/input_watch.h"
#include "stage/sprite.h"
#include "stage/stage.h"
#include "tests/support/saver_fixture.h"

namespace {

using platform::PointerShape;

// Put on the stage before the window exists: cast assembly adds the cast behind it, so it
// sees the scene start as every sprite does.
struct Probe : Sprite {
  LONG Notify(std::int16_t code, std::int16_t, void* data) override {
    if (code == NotifyReset) resetSeen = true;
    if (code == NotifyStart) {
      cursorAtStart = platform::headless::Cursor();
      if (fail) ++*static_cast<std::int16_t*>(data);
    }
    return 0;
  }
  static inline bool resetSeen = false;
  static inline bool fail = false;
  static inline PointerShape cursorAtStart = PointerShape::kArrow;
};

class SaverWindow : public shell_test::SaverFixture {
 protected:
  SaverWindow() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    Probe::resetSeen = Probe::fail = false;
    Probe::cursorAtStart = PointerShape::kArrow;
    for (auto kind : {platform::GdiKind::DeviceContext, platform::GdiKind::Palette, platform::GdiKind::Region,
                      platform::GdiKind::Brush, platform::GdiKind::Font, platform::GdiKind::Pen,
                      platform::GdiKind::Bitmap}) {
      objects[static_cast<int>(kind)] = platform::GdiObjectCount(kind);
    }
    blocks = platform::GlobalBlockCount();
  }

  // Starts the saver with the probe first on the stage.
  BOOL Start() {
    saverStage.Add(new Probe);
    return startSaverWindow(moduleInstance, nullptr);
  }

  // Answers the refusal's message box when it shows, keeping what it said.
  void AnswerTheMessageBox() {
    platform::headless::At(timeGetTime(), [this] {
      HWND box = GetActiveWindow();
      boxTexts = Texts(box);
      cursorAtBox = platform::headless::Cursor();
      platform::headless::PressKey(VK_RETURN);
    });
  }

  // Everything the scene made is gone, the kinds' pictures too.
  void ExpectNothingLeft() {
    EXPECT_EQ(saverStage.NextSprite(nullptr), nullptr);
    EXPECT_FALSE(saverStage.Running());
    EXPECT_EQ(saverStage.Scene().palette, nullptr);
    EXPECT_EQ(platform::GlobalBlockCount(), blocks);
    for (auto kind : {platform::GdiKind::DeviceContext, platform::GdiKind::Palette, platform::GdiKind::Region,
                      platform::GdiKind::Brush, platform::GdiKind::Font, platform::GdiKind::Pen,
                      platform::GdiKind::Bitmap}) {
      // Fewer is fine: the stage keeps scratch contexts from its construction to its first shutdown.
      EXPECT_LE(platform::GdiObjectCount(kind), objects[static_cast<int>(kind)]) << static_cast<int>(kind);
    }
  }

  int objects[8] = {};
  int blocks = 0;
  std::vector<std::string> boxTexts;
  PointerShape cursorAtBox = PointerShape::kWait;
};

TEST_F(SaverWindow, TheSceneStartsUnderTheWaitCursorAndTearsDownWithoutATrace) {
  ASSERT_EQ(Start(), 1);
  EXPECT_TRUE(Probe::resetSeen);
  EXPECT_EQ(Probe::cursorAtStart, PointerShape::kWait);
  EXPECT_NE(platform::headless::Cursor(), PointerShape::kWait);
  EXPECT_TRUE(saverStage.Running());
  const SceneContext& scene = saverStage.Scene();
  EXPECT_NE(scene.palette, nullptr);
  EXPECT_NE(scene.comic, nullptr);
  EXPECT_NE(scene.seaFloor, nullptr);

  platform::headless::RunFor(3000);
  EXPECT_EQ(platform::headless::ScreenPixel(5, 5), scene.settings.seaColor);  // the sea behind the cast
  platform::headless::KeyDown('A');
  EXPECT_FALSE(platform::headless::RunFor(100));  // the quit message came
  EXPECT_FALSE(IsWindow(saverWindow));
  ExpectNothingLeft();
}

TEST_F(SaverWindow, WithComicsOffTheSceneStartsWithoutTheComic) {
  SetProfile("Display Comics", "0");
  ASSERT_EQ(Start(), 1);
  EXPECT_EQ(saverStage.Scene().comic, nullptr);
}

TEST_F(SaverWindow, ASpriteThatCannotStartRefusesTheSaver) {
  Probe::fail = true;
  AnswerTheMessageBox();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(saverWindow, nullptr);
  EXPECT_EQ(boxTexts.size() >= 2 ? boxTexts[0] : "", "Grondel's Marbeck");
  EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), "Unable to start the screen saver!"), boxTexts.end());
  EXPECT_EQ(cursorAtBox, PointerShape::kArrow);  // put back before the box
  ExpectNothingLeft();
}

TEST_F(SaverWindow, WithoutThePaletteResourceTheSaverRefusesToStart) {
  const platform::ResourceTable& module = resources::ModuleResources();
  std::vector<platform::ResourceEntry> entries;
  for (std::size_t i = 0; i < module.count; ++i) {
    const platform::ResourceEntry& e = module.entries[i];
    if (e.name.text == nullptr || lstrcmpi(e.name.text, "palette") != 0) entries.push_back(e);
  }
  ASSERT_EQ(entries.size(), module.count - 1);
  moduleInstance = platform::RegisterModule({entries.data(), entries.size()});
  AnswerTheMessageBox();
  EXPECT_EQ(Start(), 0);
  EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), "Unable to start the screen saver!"), boxTexts.end());
  ExpectNothingLeft();
  platform::UnregisterModule(moduleInstance);
}

TEST_F(SaverWindow, PaintCopiesTheCompositionAndErasingDrawsNothing) {
  ASSERT_EQ(Start(), 1);
  HDC dc = GetDC(saverWindow);
  const RECT spot{10, 10, 20, 20};
  FillRect(dc, &spot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(SendMessage(saverWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(0, 0, 0));
  InvalidateRect(saverWindow, &spot, TRUE);
  UpdateWindow(saverWindow);
  EXPECT_EQ(GetPixel(dc, 15, 15), GetPixel(saverStage.CompositionDC(), 15, 15));
  ReleaseDC(saverWindow, dc);
}

// Another window's palette realised in the foreground takes the system palette over.
class ForeignPalette {
 public:
  ForeignPalette() {
    constexpr int kEntries = 64;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + (kEntries - 1) * sizeof(PALETTEENTRY));
    auto* header = reinterpret_cast<LOGPALETTE*>(block.data());
    header->palVersion = 0x300;
    header->palNumEntries = kEntries;
    auto* entries = reinterpret_cast<PALETTEENTRY*>(block.data() + offsetof(LOGPALETTE, palPalEntry));
    for (int i = 0; i < kEntries; ++i)
      entries[i] = {static_cast<BYTE>(i * 4 + 1), 3, static_cast<BYTE>(i), 0};
    palette_ = CreatePalette(header);
  }
  ~ForeignPalette() { DeleteObject(palette_); }
  void Realize() {
    HDC screen = GetDC(nullptr);
    UnrealizeObject(palette_);
    HPALETTE previous = SelectPalette(screen, palette_, FALSE);
    EXPECT_GT(RealizePalette(screen), 0u);
    SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
  }

 private:
  HPALETTE palette_;
};

TEST_F(SaverWindow, PaletteMessagesRealiseTheScenePaletteOnlyWhenNeeded) {
  ASSERT_EQ(Start(), 1);
  ForeignPalette foreign;
  RECT update{};
  foreign.Realize();
  ValidateRect(saverWindow, nullptr);
  EXPECT_GT(SendMessage(saverWindow, WM_QUERYNEWPALETTE, 0, 0), 0);
  EXPECT_TRUE(GetUpdateRect(saverWindow, &update, FALSE));  // repainted in the new colours

  ValidateRect(saverWindow, nullptr);
  EXPECT_EQ(SendMessage(saverWindow, WM_QUERYNEWPALETTE, 0, 0), 0);  // already realised
  EXPECT_FALSE(GetUpdateRect(saverWindow, &update, FALSE));

  // A change the saver window caused itself realises nothing; another window's does.
  foreign.Realize();
  EXPECT_EQ(SendMessage(saverWindow, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(saverWindow), 0), 0);
  EXPECT_GT(SendMessage(saverWindow, WM_QUERYNEWPALETTE, 0, 0), 0);
  foreign.Realize();
  EXPECT_EQ(SendMessage(saverWindow, WM_PALETTECHANGED, 0, 0), 0);
  EXPECT_EQ(SendMessage(saverWindow, WM_QUERYNEWPALETTE, 0, 0), 0);
}

TEST_F(SaverWindow, WithoutAPaletteBothPaletteMessagesAnswerZero) {
  ASSERT_EQ(Start(), 1);
  HPALETTE& scenePalette = saverStage.Scene().palette;
  HPALETTE palette = scenePalette;
  scenePalette = nullptr;
  UnrealizeObject(palette);
  ValidateRect(saverWindow, nullptr);
  RECT update{};
  EXPECT_EQ(SendMessage(saverWindow, WM_QUERYNEWPALETTE, 0, 0), 0);
  EXPECT_EQ(SendMessage(saverWindow, WM_PALETTECHANGED, 0, 0), 0);
  EXPECT_FALSE(GetUpdateRect(saverWindow, &update, FALSE));
  scenePalette = palette;
}

}  // namespace
