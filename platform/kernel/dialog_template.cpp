// Writing and reading the binary dialog template described in dialog_template.h.
#include "platform/kernel/dialog_template.h"

#include <cstring>

namespace platform {
namespace {

// Builds the template byte by byte, low byte first, so the result depends on neither the host's
// byte order nor struct padding.
class Writer {
 public:
  void Word(WORD value) {
    bytes_.push_back(static_cast<BYTE>(value));
    bytes_.push_back(static_cast<BYTE>(value >> 8));
  }
  void Short(std::int16_t value) { Word(static_cast<WORD>(value)); }
  // Low word first: 0x12345678 is stored as 78 56 34 12.
  void Dword(DWORD value) {
    Word(static_cast<WORD>(value));
    Word(static_cast<WORD>(value >> 16));
  }
  void Text(const std::string& text) {
    // A zero inside the text would end it early on reading; the text stops there too.
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<long>(std::strlen(text.c_str())));
    bytes_.push_back(0);
  }
  // Moves the bytes out, so it has to be the last call on a writer.
  std::vector<BYTE> Take() { return std::move(bytes_); }

 private:
  std::vector<BYTE> bytes_;
};

// A cursor over the bytes. A read that returns false may already have consumed part of its value,
// as Dword does when just its low word is there, so the caller has to give up at the first
// failure.
class Reader {
 public:
  explicit Reader(std::span<const BYTE> bytes) : bytes_(bytes) {}
  bool Word(WORD& value) {
    // at_ never passes the size, so the subtraction cannot wrap around; at_ + 2 > size would be
    // the same test.
    if (bytes_.size() - at_ < 2) return false;
    value = static_cast<WORD>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }
  bool Short(std::int16_t& value) {
    WORD word = 0;
    if (!Word(word)) return false;
    value = static_cast<std::int16_t>(word);
    return true;
  }
  bool Dword(DWORD& value) {
    WORD low = 0, high = 0;
    if (!Word(low) || !Word(high)) return false;
    value = low | (static_cast<DWORD>(high) << 16);
    return true;
  }
  // Looks for the zero within the remaining bytes and steps past it. An empty string is a lone
  // zero byte; without a zero the read fails and at_ stays put.
  bool Text(std::string& text) {
    for (std::size_t end = at_; end < bytes_.size(); ++end) {
      if (bytes_[end] == 0) {
        text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), end - at_);
        at_ = end + 1;
        return true;
      }
    }
    return false;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const BYTE> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<BYTE> EncodeDialogTemplate(const DialogTemplate& dialog) {
  Writer out;
  out.Dword(dialog.style);
  out.Word(static_cast<WORD>(dialog.controls.size()));
  out.Short(dialog.x);
  out.Short(dialog.y);
  out.Short(dialog.cx);
  out.Short(dialog.cy);
  out.Text(dialog.caption);
  out.Word(dialog.pointSize);
  // The face name is present only with a font size. DecodeDialogTemplate makes the same test, and
  // the two must change together, or the fields after it shift.
  if (dialog.pointSize != 0) out.Text(dialog.faceName);
  for (const DialogControl& control : dialog.controls) {
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.cx);
    out.Short(control.cy);
    out.Word(control.id);
    out.Dword(control.style);
    out.Text(control.className);
    out.Text(control.text);
  }
  return out.Take();
}

// The || chains read in the order EncodeDialogTemplate writes, and stop at the first short field.
// Reordering the terms changes the format.
std::optional<DialogTemplate> DecodeDialogTemplate(std::span<const BYTE> bytes) {
  Reader in(bytes);
  DialogTemplate dialog;
  WORD count = 0;
  if (!in.Dword(dialog.style) || !in.Word(count) || !in.Short(dialog.x) || !in.Short(dialog.y) ||
      !in.Short(dialog.cx) || !in.Short(dialog.cy) || !in.Text(dialog.caption) ||
      !in.Word(dialog.pointSize)) {
    return std::nullopt;
  }
  if (dialog.pointSize != 0 && !in.Text(dialog.faceName)) return std::nullopt;
  // The count is not used to reserve memory. A control takes at least 16 bytes (8 for the
  // position, 2 for the id, 4 for the style, two empty strings), so a false count soon runs out of
  // input.
  for (WORD i = 0; i < count; ++i) {
    DialogControl control;
    if (!in.Short(control.x) || !in.Short(control.y) || !in.Short(control.cx) || !in.Short(control.cy) ||
        !in.Word(control.id) || !in.Dword(control.style) || !in.Text(control.className) ||
        !in.Text(control.text)) {
      return std::nullopt;
    }
    dialog.controls.push_back(std::move(control));
  }
  if (!in.AtEnd()) return std::nullopt;
  return dialog;
}

}  // namespace platform
