# giflib decodes the same files independently, as a reference for the GIF decoder.
target_include_directories(${test} PRIVATE ${GIF_INCLUDE_DIR})
target_link_libraries(${test} PRIVATE ${GIF_LIBRARY})
