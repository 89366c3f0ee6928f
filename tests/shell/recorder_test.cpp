// The GIF recorder: pixels to palette indices, frame timing, and whole recordings decoded back
// by giflib.
#include "shell/recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/gif_reader.h"
#include "tests/support/temp_config_dir.h"

namespace {

// A surface that owns its pixels. The base's pointer refers to this object's own vector, so a copy
// would still point at the original's pixels, and resizing the vector would leave the pointer
// dangling. The pitch counts pixels, not bytes, and equals the width, so pixel (x, y) is store[y *
// width + x].
struct TestScreen : platform::Surface {
  TestScreen(int w, int h, std::uint32_t fill) : store(static_cast<std::size_t>(w) * h, fill) {
    pixels = store.data();
    width = w;
    height = h;
    pitch = w;
  }
  std::vector<std::uint32_t> store;
};

// Entries 1 and 3 are equal on purpose, to show which index a repeated colour gets.
const std::vector<GifColour> kPalette = {
    {0, 0, 0}, {0x33, 0xFF, 0xCC}, {0x80, 0x80, 0x80}, {0x33, 0xFF, 0xCC}, {255, 255, 255}};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PaletteMapTest, ExactColoursTheirFirstIndexOthersTheNearest) {
  PaletteMap map(kPalette);
  const struct {
    std::uint32_t pixel;
    int index;
  } cases[] = {
      {0x000000, 0}, {0x33FFCC, 1},                   // the sea colour twice in the palette: the first wins
      {0x808080, 2}, {0xFFFFFF, 4}, {0xFF33FFCC, 1},  // the top byte is not colour
      {0x7A8088, 2}, {0x30F0D0, 1},                   // near grey, near sea
      {0x404040, 0},                                  // as far from black as from grey: the lower index
  };
  // 0x7A8088 is off entry 2 by 6 in red and 8 in blue. 0x404040 is 64 away per channel from both
  // black and grey, and the tie goes to index 0.
  for (const auto& c : cases) EXPECT_EQ(map.IndexOf(c.pixel), c.index) << std::hex << c.pixel;
}

// Delays are whole hundredths of a second, so most of these rates cannot have equal frames; the
// rounding must even out instead of piling up.
TEST(FrameTimingTest, DelaysAddUpWithoutDriftAndTimesFollowThem) {
  for (std::uint32_t fps : {10u, 15u, 20u, 24u}) {
    std::uint32_t total = 0;
    for (std::uint32_t k = 0; k < 10 * fps; ++k) {
      const auto delay = FrameDelay(k, fps);
      // Each delay is 100 / fps rounded down or up: 6 or 7 at 15 frames a second, exactly 10 at
      // 10.
      EXPECT_TRUE(delay == 100 / fps || delay == (100 + fps - 1) / fps) << fps << " " << k;
      total += delay;
    }
    // Ten seconds of frames must come to exactly 1000 hundredths.
    EXPECT_EQ(total, 1000u) << fps;
    EXPECT_EQ(FrameTime(10 * fps, fps), 10000u) << fps;
  }
  // At 15 frames a second the frames end at 6.67 and 13.33 hundredths, rounded to 7 and 13, so the
  // delays are 7 and 13 - 7 = 6. The times below are in milliseconds: 66.7 gives 67 and 133.3
  // gives 133.
  EXPECT_EQ(FrameDelay(0, 15), 7);
  EXPECT_EQ(FrameDelay(1, 15), 6);
  EXPECT_EQ(FrameTime(1, 15), 67u);
  EXPECT_EQ(FrameTime(2, 15), 133u);
}

class GifRecorderTest : public ::testing::Test {
 protected:
  test_support::TempConfigDir dir;
  // Built from dir, so it must be declared after it: members are initialised in the order of
  // declaration.
  std::string path = dir.path() + "/sea.gif";

  // Files in the folder other than the recording: temporaries left behind.
  int StrayFiles() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      n += entry.path().filename() != "sea.gif";
    return n;
  }
};

TEST_F(GifRecorderTest, FramesComeBackFromGiflibAsTheyWereShown) {
  std::string error;
  auto recorder = GifRecorder::Open(path, &error);
  ASSERT_TRUE(recorder) << error;
  TestScreen screen(8, 4, 0x33FFCC);
  ASSERT_TRUE(recorder->AddFrame(screen, kPalette, 7));
  screen.store[1 * 8 + 2] = 0xFFFFFF;
  screen.store[3 * 8 + 7] = 0x7A8088;  // not in the palette: nearest is grey
  ASSERT_TRUE(recorder->AddFrame(screen, kPalette, 6));
  ASSERT_TRUE(recorder->Finish(&error)) << error;

  const DecodedGif gif = DecodeWithGiflib(ReadAll(path));
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 8);
  EXPECT_EQ(gif.height, 4);
  EXPECT_EQ(gif.loopCount, 0);  // for ever
  ASSERT_EQ(gif.images.size(), 2u);
  EXPECT_EQ(gif.images[0].delay, 7);
  EXPECT_EQ(gif.images[1].delay, 6);
  // Expected palette indices of the second frame: sea everywhere but for the two changed pixels.
  std::vector<std::uint8_t> second(32, 1);
  second[1 * 8 + 2] = 4;
  second[3 * 8 + 7] = 2;
  EXPECT_EQ(ShownFrames(gif),
            (std::vector<std::vector<std::uint8_t>>{std::vector<std::uint8_t>(32, 1), second}));
  // A GIF colour table has a power of two entries, so the five colours come back in a larger
  // table.
  ASSERT_GE(gif.colours.size(), kPalette.size());
  EXPECT_EQ(gif.colours[1].Red, 0x33);
  EXPECT_EQ(gif.colours[1].Green, 0xFF);
  EXPECT_EQ(gif.colours[1].Blue, 0xCC);
  EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(GifRecorderTest, UnwritablePlacesAreRefusedBeforeAnyFrame) {
  std::filesystem::create_directory(dir.path() + "/folder");
  const std::string readOnly = dir.path() + "/locked";
  std::filesystem::create_directory(readOnly);
  // Takes away the owner's right to write, so no file can be created in the folder.
  chmod(readOnly.c_str(), 0500);
  struct Case {
    std::string path;
    const char* says;
  };
  std::vector<Case> cases = {
      {dir.path() + "/missing/sea.gif", "No such file"},
      {dir.path() + "/folder", "is a directory"},
      {dir.path() + "/fifo", "is not a regular file"},
      {"/dev/null", "is not a regular file"},  // as root it would be replaced
  };
  ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  if (geteuid() != 0) cases.push_back({readOnly + "/sea.gif", "Permission denied"});  // root may write anyway
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(GifRecorder::Open(c.path, &error)) << c.path;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  chmod(readOnly.c_str(), 0700);
  // The refused path must still be a device: the recorder has not put a regular file in its place.
  struct stat node {};
  ASSERT_EQ(stat("/dev/null", &node), 0);
  EXPECT_TRUE(S_ISCHR(node.st_mode));
}

// Destroying a recorder without Finish drops its temporary file and leaves the earlier recording
// untouched. The inner block ends the recorder's life before the file is checked.
TEST_F(GifRecorderTest, AnUnfinishedRecordingKeepsTheOlderFileAndLeavesNothing) {
  { std::ofstream(path) << "older"; }
  std::string error;
  {
    auto recorder = GifRecorder::Open(path, &error);
    ASSERT_TRUE(recorder) << error;
    TestScreen screen(4, 4, 0);
    ASSERT_TRUE(recorder->AddFrame(screen, kPalette, 10));
    EXPECT_EQ(StrayFiles(), 1);  // the temporary file beside it
  }
  const auto bytes = ReadAll(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "older");
  EXPECT_EQ(StrayFiles(), 0);

  auto empty = GifRecorder::Open(path, &error);
  ASSERT_TRUE(empty);
  // Finishing without a frame is an error, not an empty GIF.
  EXPECT_FALSE(empty->Finish(&error));
  EXPECT_NE(error.find("no frame"), std::string::npos);
}

}  // namespace
