# The generator's checks are tested on small pictures of their own: its drawing code is compiled in.
file(GLOB art_tool_sources ${PROJECT_SOURCE_DIR}/tools/art/*.cpp)
list(FILTER art_tool_sources EXCLUDE REGEX "/main\\.cpp$")
target_sources(${test} PRIVATE ${art_tool_sources})
target_link_libraries(${test} PRIVATE PkgConfig::CAIRO)
