// A profile file in memory, with Windows' rules: bracketed section lines, "key=value" lines,
// names matched without regard to case, blanks around names and values ignored, the first of
// duplicate sections or keys winning. Every line that is not changed is written back as it
// was read, comments and unknown lines included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

class Document {
 public:
  // Any bytes parse: there is no malformed profile, only lines that mean nothing.
  static Document Parse(std::string_view bytes);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Replaces the key in place, or adds it after the last key of its section, or adds the
  // section at the end of the file.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Both report whether anything was removed.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  std::string Serialize() const;

 private:
  enum class Kind { Other, Section, Key };
  struct Line {
    std::string text;  // as read, a carriage return at its end kept
    Kind kind = Kind::Other;
    std::string name;  // section or key name, trimmed
    std::string value;
  };

  static Line Classify(std::string text);
  std::string NewLine(std::string text) const { return crlf_ ? text + '\r' : text; }
  // Index of the section's header line, and one past its last line.
  std::optional<std::pair<std::size_t, std::size_t>> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;

  std::vector<Line> lines_;
  bool crlf_ = false;  // new lines follow the file's own line ends
};

}  // namespace platform::profile
