/*
 * Plays key scripts into a HeadlessMachine and checks the keys, snapshots, speaker events and
 * video state that result. Scripted turns text into a machine; ReadKey then moves through the
 * script, writing a due snapshot on its way to the next key. PngPixel reads a snapshot back with
 * libpng, so the whole path from frame buffer through palette to file is tested.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "texeditor/platform/headless_backend.h"

namespace texfab::platform {
namespace {

// A parse error fails the test but does not stop it; the machine is still built from the steps
// parsed.
HeadlessMachine Scripted(std::string_view script, const std::string& snapDir = ".") {
  ParsedScript parsed = ParseKeyScript(script);
  EXPECT_EQ(parsed.error, "");
  return HeadlessMachine(parsed.steps, snapDir);
}

// Reads one RGB pixel of a PNG written by the snapshot code.
std::array<int, 3> PngPixel(const std::string& path, int x, int y, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << path;
  // libpng converts to the format set between the begin and finish calls, here 3 bytes per pixel
  // with no row padding. Pixel (319,199) of a 320-wide image thus starts at (199 * 320 + 319) * 3
  // = 191997.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  EXPECT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  const size_t at = (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 3;
  return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

TEST(HeadlessMachine, PlaysTheScriptAndReportsShiftFlags) {
  HeadlessMachine machine = Scripted("a {Alt+Space}");
  EXPECT_TRUE(machine.KeyWaiting());
  // The high byte is the scan code and the low byte the character: 0x1E and 'a' (0x61).
  EXPECT_EQ(machine.ReadKey(), 0x1E61);
  EXPECT_EQ(machine.ShiftFlags(), 0);
  EXPECT_EQ(machine.ReadKey(), 0x3920);
  // The flags belong to the key read last, so they change with each ReadKey.
  EXPECT_EQ(machine.ShiftFlags(), shift::kAlt);
  EXPECT_FALSE(machine.KeyWaiting());
}

TEST(HeadlessMachine, SnapWaitsForTheNextReadAndWritesTheScreenThroughTheDac) {
  const std::string dir = ::testing::TempDir() + "/headless_snap";
  std::filesystem::create_directories(dir);
  HeadlessMachine machine = Scripted("x {Snap:screen} y", dir);
  EXPECT_EQ(machine.ReadKey(), 0x2D78);
  // A pending snap is no key: a poll says nothing waits, so the program finishes drawing first.
  EXPECT_FALSE(machine.KeyWaiting());
  machine.SetVideoMode(kModeGraphics);
  // DAC components run from 0 to 63 and are widened to 8 bits in the PNG: 63 becomes 255 and 32
  // becomes 130.
  const uint8_t colours[6] = {63, 0, 0, 0, 32, 63};  // index 7 red, index 8 a blue
  machine.SetDacBlock(7, 2, colours);
  machine.FrameBuffer()[0] = 7;
  machine.FrameBuffer()[199 * kScreenWidth + 319] = 8;
  // This read meets the pending snap first, saves what was drawn since "x", and then returns "y".
  EXPECT_EQ(machine.ReadKey(), 0x1579);
  ASSERT_EQ(machine.SnapsWritten().size(), 1u);
  const std::string path = dir + "/screen.png";
  EXPECT_EQ(machine.SnapsWritten()[0], path);
  int w = 0, h = 0;
  EXPECT_EQ(PngPixel(path, 0, 0, &w, &h), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(PngPixel(path, 319, 199, &w, &h), (std::array<int, 3>{0, 130, 255}));
  EXPECT_EQ(PngPixel(path, 1, 0, &w, &h), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
}

TEST(HeadlessMachine, UsedUpScriptEndsTheRunWithItsOwnStatus) {
  // Running out of keys ends the process, so the reads happen in a death-test child.
  EXPECT_EXIT(
      {
        HeadlessMachine machine = Scripted("{Enter}");
        machine.ReadKey();
        machine.ReadKey();
      },
      ::testing::ExitedWithCode(kScriptExhaustedExit), "key script used up");
}

TEST(HeadlessMachine, SpeakerIsRecorded) {
  HeadlessMachine machine = Scripted("");
  machine.Tone(440);
  machine.Delay(50);
  machine.Silence();
  EXPECT_EQ(machine.SpeakerLog(),
            (std::vector<SpeakerEvent>{{SpeakerEvent::kTone, 440}, {SpeakerEvent::kDelay, 50},
                                       {SpeakerEvent::kSilence, 0}}));
}

TEST(Machine, ModeSetClearsTheScreenAndFontReloadGivesFiftyRows) {
  HeadlessMachine machine = Scripted("");
  machine.SetVideoMode(kModeGraphics);
  machine.FrameBuffer()[123] = 9;
  machine.SetVideoMode(kModeText);
  EXPECT_EQ(machine.FrameBuffer()[123], 0);
  // The byte holds the number of rows less one: 24 for 25 rows, 49 for 50.
  EXPECT_EQ(machine.TextRowsByte(), 24);
  machine.LoadRomFont8x8();
  EXPECT_EQ(machine.TextRowsByte(), 49);
  EXPECT_EQ(machine.RomFontLoads(), 1);
}

}  // namespace
}  // namespace texfab::platform
