# cmake -DCOMPILER=... -DINCLUDES=<dirs> -DHEADER=<path> -DEXPECT=visible|hidden -DWORK=<dir>
#       -P CheckInclude.cmake
# Preprocesses one include of HEADER with the include folders of a library and fails unless
# the header is found (visible) or not found (hidden) as expected. Only whether HEADER itself
# is found counts: headers it includes in turn may be missing from the folders given.
file(MAKE_DIRECTORY ${WORK})
string(MAKE_C_IDENTIFIER "${HEADER}" name)
set(probe ${WORK}/${name}.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
set(flags)
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -E ${flags} ${probe} OUTPUT_QUIET ERROR_VARIABLE errors)
string(REGEX MATCH "${HEADER}'?: No such file|'${HEADER}' file not found" missing "${errors}")
if(missing)
  set(found hidden)
else()
  set(found visible)
endif()
if(NOT found STREQUAL EXPECT)
  message(FATAL_ERROR "${HEADER} is ${found}, not ${EXPECT}, with the include folders ${INCLUDES}")
endif()
message(STATUS "${HEADER}: ${found}")
