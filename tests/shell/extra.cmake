# giflib decodes the recorder's files independently of our own decoder.
target_include_directories(test_shell PRIVATE ${GIF_INCLUDE_DIR})
target_link_libraries(test_shell PRIVATE ${GIF_LIBRARY})
# The settings pane's description of the saver is read from the source tree.
target_compile_definitions(test_shell PRIVATE MARBECK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
