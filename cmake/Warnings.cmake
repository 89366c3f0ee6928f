# The project's warnings, on an interface target that every target of the project links
# (CMakeLists.txt); the sanitizers and the fuzzer's instrumentation are build-wide flags.
# Warnings fail a build only when asked (-DMARBECK_WERROR=ON: tools/test.sh and so CI, and
# development builds as CONTRIBUTING.md gives them), so that a packager's newer compiler with a
# new warning does not stop a distribution's build.
add_library(marbeck_warnings INTERFACE)
target_compile_options(marbeck_warnings INTERFACE -Wall -Wextra $<$<BOOL:${MARBECK_WERROR}>:-Werror>)
# GCC 12 reports impossible overlaps inside libstdc++'s std::string concatenation at -O2 and
# above (a known false positive of that release, fixed in GCC 13); it would fail every optimised
# build that appends to a string.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(marbeck_warnings INTERFACE -Wno-restrict)
endif()

if(MARBECK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(MARBECK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
