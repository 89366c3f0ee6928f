# The version has one home, project(VERSION) in the top-level CMakeLists.txt. The program and
# its About box read it from a generated header, the manual page is configured with it.
configure_file(${PROJECT_SOURCE_DIR}/cmake/marbeck_version.h.in ${PROJECT_BINARY_DIR}/marbeck_version.h @ONLY)
# The settings list goes in at build time (resources/CMakeLists.txt).
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/marbeck.6
               ${PROJECT_BINARY_DIR}/resources/desktop/marbeck.6.in @ONLY)
