# giflib decodes the recorder's files independently of our own decoder.
target_include_directories(test_shell PRIVATE ${GIF_INCLUDE_DIR})
target_link_libraries(test_shell PRIVATE ${GIF_LIBRARY})
