/*
 * Splits a profile into lines that keep their raw text beside the kind, name and value read from
 * it, and joins the raw texts again in Serialize. Lookups scan from the top through FindSection
 * and FindKey, so the first match wins. Edits replace, insert or erase whole lines, and new lines
 * pass through Classify so that text and parsed parts agree. An index from a search holds only
 * until lines are next inserted or erased.
 */
#include "platform/kernel/profile_document.h"

#include "platform/kernel/charset.h"

namespace platform::profile {
namespace {

// The carriage return counts as blank because Parse cuts at the newline alone and leaves it on the
// line. The result is a view into the argument, not a copy.
std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

Document::Line Document::Classify(std::string text) {
  Line line;
  std::string_view trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.front() == '[') {
    trimmed.remove_prefix(1);
    std::size_t close = trimmed.find(']');
    line.kind = Kind::Section;
    // Without a closing bracket the name runs to the end of the line, so "[Main" is read as
    // "Main"; text after a bracket is ignored.
    line.name = Trim(trimmed.substr(0, close));
  } else if (!trimmed.empty() && trimmed.front() != ';') {
    // Only the first equals sign splits: "a=b=c" is key "a" with value "b=c". A line without one
    // stays Other.
    std::size_t equals = trimmed.find('=');
    if (equals != std::string_view::npos) {
      line.kind = Kind::Key;
      line.name = Trim(trimmed.substr(0, equals));
      line.value = Trim(trimmed.substr(equals + 1));
    }
  }
  // Moved last, because trimmed is a view into text.
  line.text = std::move(text);
  return line;
}

Document Document::Parse(std::string_view bytes) {
  Document document;
  bool first = true;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view text = bytes.substr(0, end);
    // The first line alone decides the line ends, and only if a newline closes it: "[A]\r\n" sets
    // crlf_.
    if (first && end != std::string_view::npos) document.crlf_ = !text.empty() && text.back() == '\r';
    first = false;
    document.lines_.push_back(Classify(std::string(text)));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return document;
}

std::optional<std::pair<std::size_t, std::size_t>> Document::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != Kind::Section || !kernel::EqualNoCase(lines_[i].name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
    return std::pair{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> Document::FindKey(std::string_view section, std::string_view key) const {
  auto range = FindSection(section);
  if (!range) return std::nullopt;
  for (std::size_t i = range->first + 1; i < range->second; ++i) {
    if (lines_[i].kind == Kind::Key && kernel::EqualNoCase(lines_[i].name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> Document::Get(std::string_view section, std::string_view key) const {
  auto line = FindKey(section, key);
  if (!line) return std::nullopt;
  return lines_[*line].value;
}

std::vector<std::string> Document::Sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind == Kind::Section) names.push_back(line.name);
  }
  return names;
}

std::vector<std::string> Document::Keys(std::string_view section) const {
  std::vector<std::string> names;
  auto range = FindSection(section);
  if (!range) return names;
  for (std::size_t i = range->first + 1; i < range->second; ++i) {
    // Duplicate keys are all listed, though Get reads only the first.
    if (lines_[i].kind == Kind::Key) names.push_back(lines_[i].name);
  }
  return names;
}

void Document::Set(std::string_view section, std::string_view key, std::string_view value) {
  Line line = Classify(NewLine(std::string(key) + "=" + std::string(value)));
  if (auto existing = FindKey(section, key)) {
    lines_[*existing] = std::move(line);
    return;
  }
  if (auto range = FindSection(section)) {
    // Starting at the header puts the first key of an empty section right below it. Otherwise the
    // key goes before trailing blanks and comments: for "[A]", "k=1", "", "[B]" after is 1 and the
    // line goes in at 2.
    std::size_t after = range->first;
    for (std::size_t i = range->first + 1; i < range->second; ++i) {
      if (lines_[i].kind == Kind::Key) after = i;
    }
    lines_.insert(lines_.begin() + static_cast<long>(after + 1), std::move(line));
    return;
  }
  // A blank line sets the new section apart, unless the file is empty or already ends with one.
  if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Classify(NewLine("")));
  lines_.push_back(Classify(NewLine("[" + std::string(section) + "]")));
  lines_.push_back(std::move(line));
}

bool Document::DeleteKey(std::string_view section, std::string_view key) {
  auto line = FindKey(section, key);
  if (!line) return false;
  lines_.erase(lines_.begin() + static_cast<long>(*line));
  return true;
}

bool Document::DeleteSection(std::string_view section) {
  auto range = FindSection(section);
  if (!range) return false;
  lines_.erase(lines_.begin() + static_cast<long>(range->first),
               lines_.begin() + static_cast<long>(range->second));
  return true;
}

std::string Document::Serialize() const {
  std::string bytes;
  for (const Line& line : lines_) {
    bytes += line.text;
    // A last line that was read without a newline gains one here.
    bytes += '\n';
  }
  return bytes;
}

}  // namespace platform::profile
