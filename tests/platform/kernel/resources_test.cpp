/*
 * Checks how resources registered as a table are found, loaded and decoded. The fixture registers
 * a small table for each test and removes it afterwards; lookups go from FindResource through
 * LoadResource to LockResource, or straight to LoadString. Other tests read the program's own
 * compiled strings, encode and decode a dialog template, and follow a module through registration
 * and removal.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/kernel.h"
#include "platform/kernel/dialog_template.h"
#include "platform/kernel/resource_table.h"
#include "resources/module_resources.h"

namespace {

const BYTE kGif[] = {'G', 'I', 'F', '8', '7', 'a'};
const BYTE kWave[] = {'R', 'I', 'F', 'F'};
// No closing zero: the length comes from the table entry, and LoadString adds the zero itself.
const BYTE kHello[] = {'H', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd'};

// Types and names are each either text or, where the pointer is null, a number. The last entry
// covers only the first 3 bytes of kGif.
const platform::ResourceEntry kEntries[] = {
    {{"GIF", 0}, {"COMIC1", 0}, kGif, sizeof kGif},
    {{"WAVE", 0}, {"SCREAMGULP", 0}, kWave, sizeof kWave},
    {{nullptr, 6}, {nullptr, 7}, kHello, sizeof kHello},
    {{"GIF", 0}, {nullptr, 42}, kGif, 3},
};
const platform::ResourceTable kTable{kEntries, std::size(kEntries)};

class Resources : public testing::Test {
 protected:
  void SetUp() override { module = platform::RegisterModule(kTable); }
  void TearDown() override { platform::UnregisterModule(module); }
  HINSTANCE module = nullptr;
};

// Text must match in full apart from case: COMIC does not find COMIC1, and a name is found only
// under its own type. "#42" means the number 42.
TEST_F(Resources, FoundWithoutRegardToCase) {
  struct {
    LPCSTR name;
    LPCSTR type;
    const BYTE* data;
  } cases[] = {
      {"comic1", "gif", kGif},
      {"Comic1", "GIF", kGif},
      {"screamgulp", "Wave", kWave},
      {MAKEINTRESOURCE(42), "gif", kGif},
      {"#42", "GIF", kGif},
      {"COMIC2", "GIF", nullptr},
      {"COMIC1", "WAVE", nullptr},
      {"COMIC", "GIF", nullptr},
      {MAKEINTRESOURCE(43), "GIF", nullptr},
  };
  for (const auto& c : cases) {
    HRSRC found = FindResource(module, c.name, c.type);
    // A number passed as a name is not a readable pointer, so it must not be printed as text.
    const char* label = IS_INTRESOURCE(c.name) ? "(number)" : c.name;
    if (c.data == nullptr) {
      EXPECT_EQ(found, nullptr) << label;
      continue;
    }
    ASSERT_NE(found, nullptr) << label;
    HGLOBAL loaded = LoadResource(module, found);
    // Compares addresses, not content: locking gives the table's own bytes rather than a copy.
    EXPECT_EQ(LockResource(loaded), c.data) << label;
    GlobalUnlock(loaded);
    FreeResource(loaded);
  }
}

// Loading takes one global block and FreeResource gives it back, after which the old handle no
// longer locks.
TEST_F(Resources, LoadedResourceCountsAsABlockUntilFreed) {
  int before = platform::GlobalBlockCount();
  HRSRC found = FindResource(module, "COMIC1", "GIF");
  EXPECT_EQ(SizeofResource(module, found), sizeof kGif);
  HGLOBAL loaded = LoadResource(module, found);
  EXPECT_EQ(platform::GlobalBlockCount(), before + 1);
  FreeResource(loaded);
  EXPECT_EQ(platform::GlobalBlockCount(), before);
  EXPECT_EQ(LockResource(loaded), nullptr);
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
}

// A module of the program exports no entry points: whoever asks for one gets none to call.
TEST_F(Resources, ModulesExportNoProcedures) {
  EXPECT_EQ(GetProcAddress(module, "AnyEntry"), nullptr);
  EXPECT_EQ(GetProcAddress(GetModuleHandle(nullptr), "WEP"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, nullptr), nullptr);
}

TEST_F(Resources, LoadStringCutsToCapacityLessOne) {
  struct {
    int capacity;
    const char* expected;
  } cases[] = {{64, "Hello, world"}, {13, "Hello, world"}, {12, "Hello, worl"}, {2, "H"}, {1, ""}};
  for (const auto& c : cases) {
    // One byte more than the largest capacity, so that buffer[64] is still a valid place for the
    // marker.
    char buffer[65];
    std::memset(buffer, '#', sizeof buffer);
    // The capacity includes the closing zero: 13 holds all 12 characters, 12 cuts to 11, and 1
    // leaves only the zero. The result counts the characters without it.
    EXPECT_EQ(LoadString(module, 7, buffer, c.capacity), static_cast<int>(std::strlen(c.expected)));
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(buffer[c.capacity], '#') << "wrote past the capacity " << c.capacity;
  }
  char buffer[8] = "x";
  EXPECT_EQ(LoadString(module, 8, buffer, sizeof buffer), 0);
  EXPECT_EQ(LoadString(module, 7, buffer, 0), 0);
}

TEST(ModuleResources, ShellStringsCompiledWithTheirEscapes) {
  // The escapes must arrive as real line breaks, so the message below has a blank line in its
  // middle.
  HINSTANCE module = platform::RegisterModule(resources::ModuleResources());
  char buffer[256];
  LoadString(module, 1004, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "The values for New Password and Retype New Password do not match.\n\nTry again.");
  LoadString(module, 1, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Grondel's Marbeck");
}

TEST(DialogTemplate, RoundTripsAndRefusesBrokenBytes) {
  platform::DialogTemplate dialog;
  dialog.style = 0x80C800C0;
  dialog.cx = 200;
  // A negative size shows that the sign survives encoding.
  dialog.cy = -3;
  dialog.caption = "Setup";
  dialog.pointSize = 8;
  dialog.faceName = "Helv";
  dialog.controls.push_back({5, 6, 40, 12, 0xFFFF, 0x50000000, "STATIC", "&Bubbles:"});
  dialog.controls.push_back({50, 6, 20, 12, 1006, 0x50810080, "EDIT", ""});
  std::vector<BYTE> bytes = platform::EncodeDialogTemplate(dialog);
  auto decoded = platform::DecodeDialogTemplate(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->style, dialog.style);
  EXPECT_EQ(decoded->cy, -3);
  EXPECT_EQ(decoded->faceName, "Helv");
  ASSERT_EQ(decoded->controls.size(), 2u);
  EXPECT_EQ(decoded->controls[0].text, "&Bubbles:");
  EXPECT_EQ(decoded->controls[1].id, 1006);
  EXPECT_EQ(decoded->controls[1].className, "EDIT");

  // Every shorter prefix must fail, from no bytes to all but the last, so the decoder may not
  // accept a template that merely ends at a field boundary.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_FALSE(platform::DecodeDialogTemplate({bytes.data(), cut})) << "cut at " << cut;
  }
  // The opposite case: the decoder must use up its input exactly.
  bytes.push_back(0);
  EXPECT_FALSE(platform::DecodeDialogTemplate(bytes)) << "trailing byte";
}

}  // namespace

namespace {

TEST(Modules, TableIsCopiedAndUnregisteredModulesFindNothing) {
  // The table object is gone after this statement, while the entries it points to are static and
  // stay.
  HINSTANCE module = platform::RegisterModule({kEntries, std::size(kEntries)});  // a temporary table
  EXPECT_NE(FindResource(module, "COMIC1", "GIF"), nullptr);
  EXPECT_EQ(platform::RegisterModule(kTable), module) << "the same entries are the same module";
  // Registering twice gave one handle, and a single call ends it; registrations are not counted.
  platform::UnregisterModule(module);
  EXPECT_EQ(FindResource(module, "COMIC1", "GIF"), nullptr);
}

}  // namespace
