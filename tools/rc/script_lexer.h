// Tokens of a resource script: words, numbers, quoted texts and single punctuation marks,
// with C and C++ comments skipped.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

// A fault in a script, with the place it was found: "file:line: message".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Token {
  enum class Kind { Word, Number, Text, Punct, End };
  Kind kind = Kind::End;
  std::string text;  // a word as written, a text unescaped, the punctuation mark itself
  long value = 0;    // numbers
  int line = 0;
};

// Cuts the whole script into tokens; the last token is an End token.
std::vector<Token> Tokenize(const std::string& source, const std::string& fileName);

}  // namespace rc
