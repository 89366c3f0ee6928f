# The synthesiser is compiled in: the tests check the very bytes the build writes.
target_sources(${test} PRIVATE ${PROJECT_SOURCE_DIR}/tools/sounds/sound_synth.cpp)
