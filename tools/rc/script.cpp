// The resource script grammar: #include, #define, STRINGTABLE, DIALOG and NAME TYPE "file".
#include "tools/rc/script.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/dialogs.h"
#include "platform/kernel/dialog_template.h"
#include "platform/user.h"
#include "tools/rc/script_lexer.h"
#include "tools/rc/style_names.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// These are the Windows numbers for the types, so a script that gives a type as a number reaches
// the same checks in FileParser::Resource().
constexpr WORD kBitmap = 2;
constexpr WORD kDialog = 5;
constexpr WORD kString = 6;
constexpr WORD kRcData = 10;
constexpr WORD kGroupIcon = 14;
// Stops a script that includes itself, directly or in a circle: the top script has depth 0 and
// each #include adds one.
constexpr int kMaxIncludeDepth = 32;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool IsMemoryFlag(const Token& token) {
  static const char* const kFlags[] = {"DISCARDABLE", "MOVEABLE", "FIXED",     "PURE",
                                       "IMPURE",      "PRELOAD",  "LOADONCALL"};
  if (token.kind != Token::Kind::Word) return false;
  std::string word = Upper(token.text);
  return std::any_of(std::begin(kFlags), std::end(kFlags), [&](const char* flag) { return word == flag; });
}

// Statements that make one control, with the class and style Windows scripts give them: only
// the controls the platform's dialogs have.
struct ControlKind {
  const char* word;
  const char* className;
  DWORD style;
  bool takesText;
};
constexpr ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, true},
    {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, true},
    {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, true},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"GROUPBOX", "BUTTON", BS_GROUPBOX, true},
    {"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"ICON", "STATIC", SS_ICON, true},
};

// A style expression: bits to set and, from NOT terms, bits to clear.
struct Bits {
  long set = 0;
  long clear = 0;
  // Clears after setting, so NOT wins wherever it stands in the expression. With base 0x50000000,
  // set 0x800000 and clear 0x10000000 the result is 0x40800000.
  DWORD Apply(DWORD base) const { return (base | static_cast<DWORD>(set)) & ~static_cast<DWORD>(clear); }
};

class Compiler;

// Recursive descent over the tokens of one script file. An #include goes back through
// Compiler::File(), which runs another parser to its end before this one continues, so the parsers
// of an include chain are alive together and share only the Compiler.
class FileParser {
 public:
  FileParser(Compiler& compiler, const fs::path& path, std::vector<Token> tokens, int depth)
      : compiler_(compiler), path_(path), tokens_(std::move(tokens)), depth_(depth) {}
  void Run();

 private:
  const Token& Peek() const { return tokens_[at_]; }
  // Never steps past the End token, so Peek() stays valid however often a caller advances. This
  // relies on Tokenize() closing its list with that token.
  Token Next() {
    Token token = tokens_[at_];
    if (token.kind != Token::Kind::End) ++at_;
    return token;
  }
  bool IsPunct(char c) const { return Peek().kind == Token::Kind::Punct && Peek().text[0] == c; }
  bool IsWord(const char* word) const {
    return Peek().kind == Token::Kind::Word && Upper(Peek().text) == word;
  }
  bool AtBegin() const { return IsPunct('{') || IsWord("BEGIN"); }
  bool AtEnd() const { return IsPunct('}') || IsWord("END"); }
  // Names the line of the token not yet consumed; a check made after Next() therefore reports
  // where the following token stands.
  [[noreturn]] void Fail(const std::string& message) const {
    throw ScriptError(path_.string() + ":" + std::to_string(Peek().line) + ": " + message);
  }
  std::string Origin() const { return path_.filename().string() + ":" + std::to_string(Peek().line); }
  void Expect(char c) {
    if (!IsPunct(c)) Fail(std::string("expected '") + c + "'");
    Next();
  }
  void SkipComma() {
    if (IsPunct(',')) Next();
  }
  void ExpectBegin() {
    if (!AtBegin()) Fail("expected BEGIN or '{'");
    Next();
  }
  void SkipMemoryFlags() {
    while (IsMemoryFlag(Peek())) Next();
  }
  std::string Text() {
    if (Peek().kind != Token::Kind::Text) Fail("expected a quoted text");
    return Next().text;
  }

  void Directive();
  void StringTable();
  void Resource();
  void Dialog(const ResourceName& name);
  void Control(platform::DialogTemplate& dialog);
  Bits Expression();
  Bits Term();
  long Value() {
    Bits bits = Expression();
    if (bits.clear != 0) Fail("NOT is allowed in styles only");
    return bits.set;
  }
  // The range joins signed and unsigned 16-bit numbers: -1 is accepted and stored as 65535, while
  // 65536 is refused.
  WORD Id(long value) {
    if (value < -32768 || value > 65535) Fail("number out of range: " + std::to_string(value));
    return static_cast<WORD>(value);
  }
  std::int16_t Coordinate() {
    long value = Value();
    if (value < -32768 || value > 32767) Fail("coordinate out of range: " + std::to_string(value));
    return static_cast<std::int16_t>(value);
  }
  ResourceName Name();

  Compiler& compiler_;
  fs::path path_;
  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  int depth_;
};

class Compiler {
 public:
  explicit Compiler(const std::vector<std::string>& searchDirs) {
    for (const auto& dir : searchDirs) searchDirs_.emplace_back(dir);
  }

  void File(const fs::path& path, int depth) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path.string() + ": cannot read the script");
    std::stringstream source;
    source << in.rdbuf();
    script_.dependencies.push_back(fs::absolute(path).lexically_normal().string());
    FileParser(*this, path, Tokenize(source.str(), path.string()), depth).Run();
  }

  // The file as named from a script in `from`: next to that script, else in a search folder.
  std::string Resolve(const std::string& name, const fs::path& from, const std::string& origin) {
    // An absolute name survives this join, because operator/ then discards the folder on its left.
    std::vector<fs::path> places{from.parent_path() / name};
    for (const auto& dir : searchDirs_) places.push_back(dir / name);
    std::string tried;
    for (const auto& place : places) {
      if (fs::is_regular_file(place)) {
        std::string found = fs::absolute(place).lexically_normal().string();
        script_.dependencies.push_back(found);
        return found;
      }
      tried += "\n  " + place.string();
    }
    throw ScriptError(origin + ": cannot find \"" + name + "\"; looked for:" + tried);
  }

  // Names and types written as words were turned to upper case by Name(), so logo and LOGO clash
  // here; the same name under two types does not.
  void Add(CompiledResource resource) {
    for (const auto& other : script_.resources) {
      if (other.type == resource.type && other.name == resource.name) {
        throw ScriptError(resource.origin + ": resource defined twice (first at " + other.origin + ")");
      }
    }
    script_.resources.push_back(std::move(resource));
  }

  // Keys keep their letter case, unlike the keywords of the grammar. One map serves the whole
  // compilation, so a name defined in an included file is known to the rest of the including
  // script.
  std::map<std::string, long> defines;
  Script Take() { return std::move(script_); }

 private:
  std::vector<fs::path> searchDirs_;
  Script script_;
};

void FileParser::Run() {
  while (Peek().kind != Token::Kind::End) {
    if (IsPunct('#')) {
      Directive();
    } else if (IsWord("STRINGTABLE")) {
      StringTable();
    } else {
      Resource();
    }
  }
}

void FileParser::Directive() {
  Next();
  if (IsWord("INCLUDE")) {
    Next();
    // Taken before Text() moves on, or a missing file could be reported at the line of the token
    // after its name.
    std::string origin = path_.string() + ":" + std::to_string(Peek().line);
    std::string name = Text();
    if (depth_ >= kMaxIncludeDepth) Fail("#include nested too deeply");
    compiler_.File(compiler_.Resolve(name, path_, origin), depth_ + 1);
  } else if (IsWord("DEFINE")) {
    Next();
    if (Peek().kind != Token::Kind::Word) Fail("expected a name after #define");
    std::string name = Next().text;
    // The expression is worked out now and only its number is kept: after #define FIRST 100, the
    // line #define NEXT FIRST + 1 stores 101. Line ends are not tokens, so an operator at the
    // start of the next line would continue the value.
    compiler_.defines[name] = Value();
  } else {
    Fail("unknown directive '#" + Peek().text + "'");
  }
}

// Each entry becomes a resource of its own, named by the string's number, where the Windows
// compiler packs sixteen into a block. The bytes are the text as read, without a length or a
// closing zero.
void FileParser::StringTable() {
  Next();
  SkipMemoryFlags();
  ExpectBegin();
  while (!AtEnd()) {
    if (Peek().kind == Token::Kind::End) Fail("STRINGTABLE not closed");
    CompiledResource resource;
    resource.origin = Origin();
    resource.type.id = kString;
    resource.name.id = Id(Value());
    SkipComma();
    std::string text = Text();
    resource.bytes.assign(text.begin(), text.end());
    compiler_.Add(std::move(resource));
  }
  Next();
}

// A word is looked up among the defines first: with #define IDB_LOGO 101 the name IDB_LOGO becomes
// number 101, without it the text "IDB_LOGO". A quoted name skips the lookup.
ResourceName FileParser::Name() {
  ResourceName name;
  const Token& token = Peek();
  if (token.kind == Token::Kind::Number) {
    name.id = Id(Next().value);
  } else if (token.kind == Token::Kind::Word) {
    auto defined = compiler_.defines.find(token.text);
    if (defined != compiler_.defines.end()) {
      name.id = Id(defined->second);
    } else {
      name.text = Upper(token.text);
    }
    Next();
  } else if (token.kind == Token::Kind::Text) {
    name.text = Upper(Next().text);
  } else {
    Fail("expected a resource name");
  }
  return name;
}

// DIALOG has a body in the script; the other types name a file, of which only the path, offset and
// size are kept. The contents are read just far enough to refuse a wrong bitmap or icon.
void FileParser::Resource() {
  CompiledResource resource;
  resource.origin = Origin();
  resource.name = Name();
  if (Peek().kind != Token::Kind::Word && Peek().kind != Token::Kind::Number)
    Fail("expected a resource type");
  if (IsWord("DIALOG")) {
    Next();
    Dialog(resource.name);
    return;
  }
  std::string typeWord = Upper(Peek().text);
  if (typeWord == "BITMAP") {
    resource.type.id = kBitmap;
    Next();
  } else if (typeWord == "ICON") {
    resource.type.id = kGroupIcon;
    Next();
  } else if (typeWord == "RCDATA") {
    resource.type.id = kRcData;
    Next();
  } else {
    resource.type = Name();
  }
  SkipMemoryFlags();
  std::string origin = path_.string() + ":" + std::to_string(Peek().line);
  resource.file = compiler_.Resolve(Text(), path_, origin);
  resource.size = fs::file_size(resource.file);

  std::ifstream in(resource.file, std::ios::binary);
  // Zeroed, so a shorter file meets the checks below with zeros rather than stray bytes.
  BYTE head[16] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (resource.type.id == kBitmap && resource.type.text.empty()) {
    // A bitmap resource is the DIB alone: the file header of a .bmp file is dropped.
    if (resource.size >= 14 && head[0] == 'B' && head[1] == 'M') resource.offset = 14;
    BYTE header[4] = {};
    in.seekg(static_cast<long>(resource.offset));
    in.read(reinterpret_cast<char*>(header), 4);
    // Little-endian whatever the host: 28 00 00 00 gives 40. The last byte is cast first because
    // shifting it as an int could reach the sign bit.
    DWORD headerSize = header[0] | header[1] << 8 | header[2] << 16 | static_cast<DWORD>(header[3]) << 24;
    // Accepts the 40-byte BITMAPINFOHEADER and the 12-byte BITMAPCOREHEADER; longer headers are
    // refused. The size still counts the whole file here and loses the offset only afterwards:
    // 1000 bytes with a file header leave a span of 986.
    if (resource.size < resource.offset + 12 || (headerSize != 40 && headerSize != 12)) {
      throw ScriptError(origin + ": \"" + resource.file + "\" is not a bitmap");
    }
    resource.size -= resource.offset;
  } else if (resource.type.id == kGroupIcon && resource.type.text.empty()) {
    // An icon file needs a 6-byte header and 16 bytes for its first entry. The header must hold 0,
    // then 1 (a cursor has 2), then a count above zero. The file is kept whole, directory
    // included.
    if (resource.size < 22 || head[0] != 0 || head[1] != 0 || head[2] != 1 || head[3] != 0 ||
        (head[4] | head[5] << 8) == 0) {
      throw ScriptError(origin + ": \"" + resource.file + "\" is not an icon file");
    }
  }
  compiler_.Add(std::move(resource));
}

void FileParser::Dialog(const ResourceName& name) {
  CompiledResource resource;
  resource.origin = Origin();
  resource.type.id = kDialog;
  resource.name = name;
  SkipMemoryFlags();
  platform::DialogTemplate dialog;
  dialog.x = Coordinate();
  Expect(',');
  dialog.y = Coordinate();
  Expect(',');
  dialog.cx = Coordinate();
  Expect(',');
  dialog.cy = Coordinate();
  dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
  bool captioned = false;
  while (!AtBegin()) {
    if (IsWord("STYLE")) {
      Next();
      dialog.style = Expression().Apply(0);
    } else if (IsWord("CAPTION")) {
      Next();
      dialog.caption = Text();
      // A flag rather than a test of the text, so an empty caption still sets WS_CAPTION.
      captioned = true;
    } else if (IsWord("FONT")) {
      Next();
      dialog.pointSize = Id(Value());
      Expect(',');
      dialog.faceName = Text();
    } else {
      Fail("unknown dialog statement '" + Peek().text + "'");
    }
  }
  // Added after the loop because STYLE replaces the whole style: written below CAPTION or FONT it
  // would otherwise drop these bits.
  if (captioned) dialog.style |= WS_CAPTION;
  if (dialog.pointSize != 0) dialog.style |= DS_SETFONT;
  Next();
  while (!AtEnd()) {
    if (Peek().kind == Token::Kind::End) Fail("DIALOG not closed");
    Control(dialog);
  }
  Next();
  if (dialog.controls.size() > 0xFFFF) Fail("too many controls");
  resource.bytes = platform::EncodeDialogTemplate(dialog);
  compiler_.Add(std::move(resource));
}

// CONTROL spells out class and style and puts the style before the position; the short statements
// take both from kControlKinds and allow a further style at the end.
void FileParser::Control(platform::DialogTemplate& dialog) {
  platform::DialogControl control;
  if (IsWord("CONTROL")) {
    Next();
    control.text = Text();
    Expect(',');
    control.id = Id(Value());
    Expect(',');
    if (Peek().kind == Token::Kind::Text || Peek().kind == Token::Kind::Word) {
      control.className = Upper(Next().text);
    } else {
      Fail("expected a class name");
    }
    Expect(',');
    control.style = Expression().Apply(WS_CHILD | WS_VISIBLE);
    Expect(',');
    control.x = Coordinate();
    Expect(',');
    control.y = Coordinate();
    Expect(',');
    control.cx = Coordinate();
    Expect(',');
    control.cy = Coordinate();
    dialog.controls.push_back(std::move(control));
    return;
  }
  // IsWord() looks at the current token, so the keyword may be consumed only after this search.
  auto kind = std::find_if(std::begin(kControlKinds), std::end(kControlKinds),
                           [&](const ControlKind& k) { return IsWord(k.word); });
  if (kind == std::end(kControlKinds)) Fail("unknown control statement '" + Peek().text + "'");
  bool icon = std::string(kind->word) == "ICON";
  Next();
  control.className = kind->className;
  if (Peek().kind == Token::Kind::Text) {
    control.text = Next().text;
    Expect(',');
  } else if (icon) {
    ResourceName iconName = Name();
    // A number travels in the text as "#101", the Windows way of writing a numeric resource name.
    control.text = iconName.text.empty() ? "#" + std::to_string(iconName.id) : iconName.text;
    Expect(',');
  } else if (kind->takesText) {
    Fail("expected a quoted text");
  }
  control.id = Id(Value());
  Expect(',');
  control.x = Coordinate();
  Expect(',');
  control.y = Coordinate();
  Bits style;
  // An icon takes its size from its picture: width and height are optional.
  if (!icon || IsPunct(',')) {
    // For an icon the first value after y is taken as its width, so a style can follow only when
    // both sizes are given.
    Expect(',');
    control.cx = Coordinate();
    Expect(',');
    control.cy = Coordinate();
  }
  if (IsPunct(',')) {
    Next();
    style = Expression();
  }
  // NOT can take away even the statement's own bits: PUSHBUTTON with NOT WS_TABSTOP loses its tab
  // stop.
  control.style = style.Apply(WS_CHILD | WS_VISIBLE | kind->style);
  dialog.controls.push_back(std::move(control));
}

// Operators have equal rank and apply from left to right: 1 | 1 + 1 gives 2, where C would give 3.
Bits FileParser::Expression() {
  Bits bits = Term();
  for (;;) {
    if (IsPunct('|')) {
      Next();
      Bits term = Term();
      bits.set |= term.set;
      bits.clear |= term.clear;
    } else if (IsPunct('+') || IsPunct('-')) {
      bool minus = Next().text[0] == '-';
      Bits term = Term();
      if (term.clear != 0) Fail("NOT cannot be added");
      bits.set = minus ? bits.set - term.set : bits.set + term.set;
    } else {
      return bits;
    }
  }
}

// NOT and minus bind to the next term alone: NOT A | B clears A and sets B, while NOT (A | B)
// clears both. The lexer yields no signed numbers, so -1 is put together here from two tokens.
Bits FileParser::Term() {
  Bits bits;
  if (IsWord("NOT")) {
    Next();
    bits.clear = Term().set;
    return bits;
  }
  if (IsPunct('-')) {
    Next();
    bits.set = -Term().set;
    return bits;
  }
  if (IsPunct('(')) {
    Next();
    bits = Expression();
    Expect(')');
    return bits;
  }
  if (Peek().kind == Token::Kind::Number) {
    bits.set = Next().value;
    return bits;
  }
  if (Peek().kind == Token::Kind::Word) {
    // The script's own defines come before the built-in constants and can therefore replace them.
    auto defined = compiler_.defines.find(Peek().text);
    if (defined != compiler_.defines.end()) {
      bits.set = defined->second;
    } else if (auto constant = StyleConstant(Peek().text)) {
      bits.set = *constant;
    } else {
      Fail("unknown name '" + Peek().text + "'");
    }
    Next();
    return bits;
  }
  Fail("expected a number or a name");
}

}  // namespace

// An error leaves as an exception, so a partly compiled script is never returned.
Script CompileScript(const std::string& path, const std::vector<std::string>& searchDirs) {
  Compiler compiler(searchDirs);
  compiler.File(path, 0);
  return compiler.Take();
}

}  // namespace rc
