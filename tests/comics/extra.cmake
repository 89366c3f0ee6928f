# giflib checks our encoder independently; the strip generator's sources are compiled in so the
# tests can compare the files with the pictures drawn.
target_include_directories(test_comics PRIVATE ${GIF_INCLUDE_DIR})
target_link_libraries(test_comics PRIVATE ${GIF_LIBRARY})
