// The driver without a display: an in-memory screen, input that tests script, and a
// virtual clock that jumps to the next timer whenever the program waits.
#pragma once

#include <functional>
#include <vector>

#include "platform/backend/driver.h"
#include "platform/drivers/headless/capture_output.h"

namespace platform {

class HeadlessDriver final : public Driver {
 public:
  HeadlessDriver(int width, int height, DWORD clockStart);

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  DWORD Now() override { return now_; }
  void Poll() override;
  bool Wait(DWORD timeoutMs) override;
  bool ShowsFrames() const override { return false; }
  void Present(const Surface&, std::span<const RECT>) override {}
  void SetPointerShape(PointerShape shape) override { cursor_ = shape; }
  void WarpCursor(int x, int y) override;
  bool ResizeScreen(int width, int height) override {
    width_ = width;
    height_ = height;
    return true;
  }
  sound::CaptureOutput& SoundOutput() override { return capture_; }
  const Picture& Desktop() const override { return desktop_; }
  void SetDesktop(Picture picture) { desktop_ = std::move(picture); }

  void SetClock(DWORD now) { now_ = now; }
  // Runs `event` once the clock has reached `time`, as if input had arrived then.
  void At(DWORD time, std::function<void()> event);
  PointerShape Cursor() const { return cursor_; }

 private:
  struct Scheduled {
    DWORD time;
    std::function<void()> event;
  };

  int width_;
  int height_;
  DWORD now_;
  PointerShape cursor_ = PointerShape::kArrow;
  std::vector<Scheduled> scheduled_;  // in the order given
  sound::CaptureOutput capture_{&now_};
  Picture desktop_;
};

namespace headless {
// Its row in the driver table: taken only when asked for by name.
bool Available(const DriverTarget& target);
std::unique_ptr<Driver> Create(const DriverTarget& target, std::string* error, BackendFailure* failure);
}  // namespace headless

}  // namespace platform
