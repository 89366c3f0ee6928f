# giflib decodes the recorder's files independently of our own decoder.
target_include_directories(${test} PRIVATE ${GIF_INCLUDE_DIR})
target_link_libraries(${test} PRIVATE ${GIF_LIBRARY})
# The settings pane's description of the saver is read as the build writes it.
target_compile_definitions(${test} PRIVATE MARBECK_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(${test} marbeck_setting_pages_written)
