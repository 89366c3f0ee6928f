/*
 * Turns the settings table into text for two readers, roff and XML, and puts such text into a
 * template. Both generators walk the settings in the same order and pass over those without a
 * command-line option. Each setting's kind then decides the form of its entry, and the small
 * helpers escape or reshape its strings for the target format. The marker replacement knows
 * nothing of settings and works on any page held in memory.
 */
#include "tools/setting_pages/pages.h"

#include <string_view>

#include "settings/setting_table.h"

namespace {

using Kind = Setting::Kind;

// An option as roff writes it: every hyphen a minus sign.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '-') out += '\\';
    out += c;
  }
  return out;
}

// Meant for values inside double quotes, where > and the apostrophe may stand as they are.
std::string Xml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// "--random-comics" -> "randomComics".
std::string PaneId(std::string_view option) {
  std::string id;
  bool upper = false;
  // The leading "--" is dropped, so an option needs at least two characters or substr throws. A
  // hyphen must be followed by a lower-case letter, as the capital is worked out by plain
  // arithmetic.
  for (char c : option.substr(2)) {
    if (c == '-') {
      upper = true;
      continue;
    }
    id += upper ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return id;
}

std::string DefaultText(const Setting& s) {
  if (s.kind == Kind::kFlag) return s.defaultValue != 0 ? "on" : "off";
  return std::to_string(s.defaultValue);
}

// `first` spells out what the parenthesis holds, the entries after it are short.
std::string ManualEntry(const Setting& s, bool first) {
  const std::string option = Roff(s.option);
  std::string entry = ".TP\n";
  if (s.kind == Kind::kFlag) {
    // Skipping two characters drops the "--", so --random-comics is paired with
    // --no-random-comics.
    entry += ".BR " + option + " \", \" " + Roff(std::string("--no-") + (s.option + 2)) + "\n";
  } else {
    entry += ".BI " + option + " \" " + s.value + "\"\n";
  }
  std::string about = s.about;
  // Colours get no range or default, and their text is printed as it stands. For the other kinds
  // the closing full stop is added below, so the table's text must come without one.
  if (s.kind != Kind::kColor) {
    const std::string range = std::to_string(s.least) + " to " + std::to_string(s.most);
    // 7 is the length of "{range}", and only its first occurrence is filled in.
    if (const auto at = about.find("{range}"); at != std::string::npos) about.replace(at, 7, range);
    if (s.control == 0) {
      about += " (" + DefaultText(s) + " by default; no control in the dialog).";
    } else if (first) {
      about += " (\\(lq" + std::string(s.label) + "\\(rq in the dialog; " + DefaultText(s) + " by default).";
    } else {
      about += " (\\(lq" + std::string(s.label) + "\\(rq; " + DefaultText(s) + ").";
    }
  }
  entry += about + "\n";
  if (s.aboutMore != nullptr) entry += std::string(s.aboutMore) + "\n";
  return entry;
}

std::string PaneControl(const Setting& s) {
  const std::string id = PaneId(s.option);
  const std::string label = Xml(s.label);
  switch (s.kind) {
    case Kind::kNumber:
      return "      <number id=\"" + id + "\" type=\"spinbutton\" arg=\"" + s.option +
             " %\"\n              _label=\"" + label + "\" low=\"" + std::to_string(s.least) + "\" high=\"" +
             std::to_string(s.most) + "\" default=\"" + std::to_string(s.defaultValue) + "\"/>\n";
    case Kind::kFlag:
      // Left at its default the box passes nothing, so the saved value stays in force.
      return "      <boolean id=\"" + id + "\" _label=\"" + label + "\" " +
             (s.defaultValue != 0 ? "arg-unset=\"--no-" + std::string(s.option + 2)
                                  : "arg-set=\"" + std::string(s.option)) +
             "\"/>\n";
    case Kind::kColor:
      return "      <string id=\"" + id + "\" _label=\"" + label + "\" arg=\"" + s.option + " %\"/>\n";
  }
  return {};
}

}  // namespace

std::string ManualSettings() {
  std::string text;
  for (const Setting* s : SettingsInPlace()) {
    // The text stays empty until an entry is written, so skipped settings do not use up the first,
    // longer form.
    if (s->option != nullptr) text += ManualEntry(*s, text.empty());
  }
  return text;
}

std::string PaneControls() {
  // Boxes 0 and 1 side by side, then 2 and 3 below them.
  std::string text;
  for (int row = 0; row < 2; ++row) {
    if (row > 0) text += "\n";
    text += "  <hgroup>\n";
    for (int box = 2 * row; box < 2 * row + 2; ++box) {
      text += "    <vgroup>\n";
      for (const Setting* s : SettingsInPlace()) {
        // A setting whose pane is not 0 to 3 lands in no box.
        if (s->option != nullptr && s->pane == box) text += PaneControl(*s);
      }
      text += "    </vgroup>\n";
    }
    text += "  </hgroup>\n";
  }
  return text;
}

bool ReplaceMarkerLine(std::string& page, const std::string& marker, const std::string& text) {
  std::size_t start = 0;
  while (start < page.size()) {
    std::size_t end = page.find('\n', start);
    if (end == std::string::npos) end = page.size();
    const std::string_view line(page.data() + start, end - start);
    // A blank line gives npos, which min cuts to the line's length; substr then returns an empty
    // view instead of throwing.
    if (line.substr(std::min(line.find_first_not_of(' '), line.size())) == marker) {
      // The line's newline goes too, so the text must bring its own. On a last line without one
      // the count runs one past the end, and replace stops at the end of the page.
      page.replace(start, end + 1 - start, text);
      return true;
    }
    start = end + 1;
  }
  return false;
}
