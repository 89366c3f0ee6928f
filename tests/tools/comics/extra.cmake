# giflib reads the strips independently of our decoder; the strip generator's drawing code is
# compiled in so the tests can compare the files with the pictures drawn.
file(GLOB comics_tool_sources ${PROJECT_SOURCE_DIR}/tools/comics/*.cpp)
list(FILTER comics_tool_sources EXCLUDE REGEX "/main\\.cpp$")
target_sources(${test} PRIVATE ${comics_tool_sources})
target_include_directories(${test} PRIVATE ${GIF_INCLUDE_DIR})
target_link_libraries(${test} PRIVATE ${GIF_LIBRARY} PkgConfig::CAIRO PkgConfig::FREETYPE)
target_compile_definitions(${test} PRIVATE MARBECK_COMIC_FONT="${MARBECK_COMIC_FONT}")
