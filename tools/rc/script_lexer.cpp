/*
 * Splits the text of a script into tokens in one pass from left to right. Each round skips blanks
 * and comments, notes the line, then lets the first character decide between word, number, quoted
 * text and single punctuation mark. Line ends raise the line count but never become tokens, so the
 * grammar cannot see them. The list closes with a token left at its default kind, which tells the
 * parser where to stop. Malformed input throws ScriptError with file and line.
 */
#include "tools/rc/script_lexer.h"

#include <cctype>
#include <cstdlib>

namespace rc {
namespace {

class Lexer {
 public:
  Lexer(const std::string& source, const std::string& fileName) : src_(source), file_(fileName) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    for (;;) {
      SkipBlanksAndComments();
      Token token;
      token.line = line_;
      if (at_ >= src_.size()) {
        tokens.push_back(token);
        return tokens;
      }
      char c = src_[at_];
      if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        token.kind = Token::Kind::Word;
        while (at_ < src_.size() && IsWordChar(src_[at_])) token.text += src_[at_++];
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        token.kind = Token::Kind::Number;
        ReadNumber(token);
      } else if (c == '"') {
        token.kind = Token::Kind::Text;
        token.text = ReadText();
      } else {
        token.kind = Token::Kind::Punct;
        token.text = std::string(1, c);
        ++at_;
      }
      tokens.push_back(std::move(token));
    }
  }

 private:
  // A dot may follow the first character, so logo.bmp is one word. The cast matters: isalnum() is
  // undefined for a negative char.
  static bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw ScriptError(file_ + ":" + std::to_string(line_) + ": " + message);
  }

  void SkipBlanksAndComments() {
    while (at_ < src_.size()) {
      char c = src_[at_];
      if (c == '\n') {
        ++line_;
        ++at_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++at_;
      } else if (src_.compare(at_, 2, "//") == 0) {
        while (at_ < src_.size() && src_[at_] != '\n') ++at_;
      } else if (src_.compare(at_, 2, "/*") == 0) {
        // The search starts behind the opening mark, so one star cannot serve both marks. Fail()
        // runs before the line count moves and thus names the line where the comment opens.
        std::size_t end = src_.find("*/", at_ + 2);
        if (end == std::string::npos) Fail("comment not closed");
        for (std::size_t i = at_; i < end; ++i) line_ += src_[i] == '\n';
        at_ = end + 2;
      } else {
        return;
      }
    }
  }

  // Takes the whole run of letters and digits, so 12ab is one bad number rather than a number and
  // a word. Base 0 reads C notation: 0x1F is 31, 010 is 8, and 08 fails on its 8.
  void ReadNumber(Token& token) {
    std::size_t start = at_;
    while (at_ < src_.size() && std::isalnum(static_cast<unsigned char>(src_[at_]))) ++at_;
    token.text = src_.substr(start, at_ - start);
    std::string digits = token.text;
    if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l')) digits.pop_back();
    char* end = nullptr;
    token.value = std::strtol(digits.c_str(), &end, 0);
    if (digits.empty() || *end != 0) Fail("bad number '" + token.text + "'");
  }

  int HexDigit(char c) const {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

  // C escapes; a doubled quote also stands for one quote, as in Windows scripts.
  std::string ReadText() {
    std::string text;
    ++at_;
    for (;;) {
      if (at_ >= src_.size() || src_[at_] == '\n') Fail("text not closed");
      char c = src_[at_++];
      if (c == '"') {
        if (at_ < src_.size() && src_[at_] == '"') {
          text += '"';
          ++at_;
          continue;
        }
        return text;
      }
      if (c != '\\') {
        text += c;
        continue;
      }
      if (at_ >= src_.size()) Fail("text not closed");
      // File names pass through here too, so a backslash in a path has to be written twice.
      char e = src_[at_++];
      switch (e) {
        case 'n':
          text += '\n';
          break;
        case 't':
          text += '\t';
          break;
        case 'r':
          text += '\r';
          break;
        case 'a':
          text += '\a';
          break;
        case '\\':
          text += '\\';
          break;
        case '"':
          text += '"';
          break;
        case '\'':
          text += '\'';
          break;
        case 'x': {
          int value = 0, count = 0;
          // Two digits at most, so \x41B gives A followed by B.
          while (count < 2 && at_ < src_.size() && HexDigit(src_[at_]) >= 0) {
            value = value * 16 + HexDigit(src_[at_++]);
            ++count;
          }
          if (count == 0) Fail("\\x needs hexadecimal digits");
          text += static_cast<char>(value);
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            int value = e - '0', count = 1;
            // Up to three digits in all: \101 grows through 1 and 8 to 65, which is A, while \400
            // would be 256 and is refused below.
            while (count < 3 && at_ < src_.size() && src_[at_] >= '0' && src_[at_] <= '7') {
              value = value * 8 + (src_[at_++] - '0');
              ++count;
            }
            if (value > 255) Fail("octal escape beyond one byte");
            text += static_cast<char>(value);
          } else {
            Fail(std::string("unknown escape \\") + e);
          }
      }
    }
  }

  // Both refer to the caller's strings, so a Lexer must not outlive them; Tokenize() uses it up
  // within one expression.
  const std::string& src_;
  const std::string& file_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& source, const std::string& fileName) {
  return Lexer(source, fileName).Run();
}

}  // namespace rc
