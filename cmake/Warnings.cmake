# Project-wide compiler flags: strict warnings, and the sanitizers when asked for. Warnings
# fail the project's own builds; a packaging build turns that off (-DMARBECK_WERROR=OFF), so a
# newer compiler's new warning does not stop a distribution's build.
add_compile_options(-Wall -Wextra)
if(MARBECK_WERROR)
  add_compile_options(-Werror)
endif()
if(MARBECK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(MARBECK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
# GCC 12 reports impossible overlaps inside libstdc++'s std::string concatenation at -O2 and
# above (a known false positive of that release, fixed in GCC 13); it would fail every optimised
# build that appends to a string.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
