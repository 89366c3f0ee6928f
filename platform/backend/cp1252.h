// Text typed on the keyboard arrives as UTF-8; the program's characters are code page 1252.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The code page 1252 bytes of the text; characters that the code page lacks are left out.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace platform
