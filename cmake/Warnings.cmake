# Project-wide compiler flags: strict warnings, and the sanitizers when asked for.
add_compile_options(-Wall -Wextra -Werror)
if(MARBECK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(MARBECK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
