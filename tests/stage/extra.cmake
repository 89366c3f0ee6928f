# The demo scene saves its picture with Cairo's PNG writer.
target_link_libraries(${test} PRIVATE PkgConfig::CAIRO)
