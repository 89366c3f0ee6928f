/*
 * Generates the text of two build files from a compiled script. For the C++ source, a resource's
 * position in the script ties its pieces together: the data is written under a name ending in that
 * number, then the entry table refers to it by the same name. Whether the resource has a file name
 * decides between assembler-included data and a plain array, and each pass must make that choice
 * alike. The dependency text uses just the list of files read.
 */
#include "tools/rc/table_writer.h"

#include <set>
#include <sstream>

namespace rc {
namespace {

// The body of a C++ string literal holding the text.
std::string Escaped(const std::string& text) {
  std::ostringstream out;
  // The bytes are taken as unsigned so the shifts give proper octal digits: 0xE9 becomes \351.
  // There are always three digits, so a digit that follows in the text stays separate.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c < 0x20 || c >= 0x7F) {
      // Octal, as \x would swallow a following hexadecimal digit.
      out << '\\' << static_cast<char>('0' + (c >> 6)) << static_cast<char>('0' + ((c >> 3) & 7))
          << static_cast<char>('0' + (c & 7));
    } else {
      out << c;
    }
  }
  return out.str();
}

std::string CString(const std::string& text) {
  return '"' + Escaped(text) + '"';
}

// A null text pointer marks a numbered name: 14 gives {nullptr, 14}, while MAIN gives {"MAIN", 0}.
std::string IdSource(const ResourceName& name) {
  if (name.text.empty()) return "{nullptr, " + std::to_string(name.id) + "}";
  return "{" + CString(name.text) + ", 0}";
}

// A path as an assembler string's body.
std::string AsmPath(const std::string& path) {
  // This covers only the assembler's reading of the string. TableSource runs the result through
  // Escaped as well, since the C++ compiler reads it first.
  std::string escaped;
  for (char c : path) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Without the backslash, make would take a space as the end of the name and # as the start of a
// comment.
std::string MakeEscaped(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    if (c == ' ' || c == '\\' || c == '#' || c == ':' || c == '$') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string TableSource(const Script& script) {
  std::ostringstream out;
  out << "// Made by the resource compiler from the resource script; changes here are lost.\n"
         "#include \"platform/kernel/resource_table.h\"\n"
         "#include \"resources/module_resources.h\"\n\n";
  bool anyFile = false;
  for (std::size_t i = 0; i < script.resources.size(); ++i) {
    if (!script.resources[i].file.empty()) anyFile = true;
  }
  if (anyFile) {
    // ELF keeps the files in one read-only section; WebAssembly wants a data section of each
    // symbol's own, with its type and size.
    for (bool wasm : {false, true}) {
      // The first pass opens the #if and the second writes the #else; the #endif follows the loop.
      // On ELF the section is pushed and later popped, so the compiler's own output carries on
      // where it was.
      out << (wasm ? "#else\n" : "#if !defined(__wasm__)\n") << "__asm__("
          << (wasm ? "" : "\".pushsection .rodata\\n\"") << "\n";
      for (std::size_t i = 0; i < script.resources.size(); ++i) {
        const CompiledResource& r = script.resources[i];
        if (r.file.empty()) continue;
        const std::string name = "marbeck_rc_" + std::to_string(i);
        out << "        \"";
        if (wasm) out << ".section .rodata." << name << ",\\\"\\\",@\\n";
        out << (wasm ? ".p2align 4" : ".balign 16") << "\\n.globl " << name << "\\n.hidden " << name;
        if (wasm) out << "\\n.type " << name << ",@object";
        // Offset and size pick out a span of the file: 14 and 40 skip 14 bytes and copy the next
        // 40.
        out << "\\n"
            << name << ":\\n\"\n        \".incbin \\\"" << Escaped(AsmPath(r.file)) << "\\\", " << r.offset
            << ", " << r.size << "\\n";
        if (wasm) out << ".size " << name << ", " << r.size << "\\n";
        out << "\"\n";
      }
      out << "        " << (wasm ? "\"\"" : "\".popsection\\n\"") << ");\n";
    }
    out << "#endif\n\n";
    // C linkage keeps the names unmangled, so they match the assembler labels.
    out << "extern \"C\" {\n";
    for (std::size_t i = 0; i < script.resources.size(); ++i) {
      if (!script.resources[i].file.empty()) out << "extern const BYTE marbeck_rc_" << i << "[];\n";
    }
    out << "}\n\n";
  }
  out << "namespace {\n\n";
  for (std::size_t i = 0; i < script.resources.size(); ++i) {
    const CompiledResource& r = script.resources[i];
    if (!r.file.empty()) continue;
    out << "// " << r.origin << "\nconst BYTE kBytes" << i << "[] = {";
    for (std::size_t b = 0; b < r.bytes.size(); ++b) {
      out << (b % 16 == 0 ? "\n    " : " ") << static_cast<int>(r.bytes[b]) << ",";
    }
    // C++ has no empty arrays, so a lone 0 fills in; the entry below still gives the size as 0.
    if (r.bytes.empty()) out << "0";
    out << "};\n";
  }
  out << "\nconst platform::ResourceEntry kEntries[] = {\n";
  for (std::size_t i = 0; i < script.resources.size(); ++i) {
    const CompiledResource& r = script.resources[i];
    std::string data = r.file.empty() ? "kBytes" + std::to_string(i) : "marbeck_rc_" + std::to_string(i);
    std::size_t size = r.file.empty() ? r.bytes.size() : r.size;
    out << "    {" << IdSource(r.type) << ", " << IdSource(r.name) << ", " << data << ", " << size
        << "},  // " << r.origin << "\n";
  }
  // Again only to avoid an empty array, as the table's count is then 0.
  if (script.resources.empty()) out << "    {},\n";
  out << "};\n\n}  // namespace\n\n"
         "const platform::ResourceTable& resources::ModuleResources() {\n"
         "  static const platform::ResourceTable table{kEntries, "
      << script.resources.size()
      << "};\n"
         "  return table;\n"
         "}\n";
  return out.str();
}

std::string DependencyFile(const std::string& output, const Script& script) {
  std::string text = MakeEscaped(output) + ":";
  std::set<std::string> written;
  for (const auto& dependency : script.dependencies) {
    // The set only filters repeats; files keep the order in which they were first listed.
    if (written.insert(dependency).second) text += " \\\n  " + MakeEscaped(dependency);
  }
  return text + "\n";
}

}  // namespace rc
