// The Windows character set (code page 1252): upper-casing and comparison without regard to
// case, shared by the string calls, resource names and profile names.
#pragma once

#include <string_view>

namespace platform::kernel {

unsigned char UpperAnsi(unsigned char c);
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace platform::kernel
