# Headers are included as "folder/name.h". A library sees its own folder and, through what it
# links, the folders below it, and no other: each folder is reached through a folder of its
# own in the build tree that holds only a link to it, so an include that points up the
# layering does not compile. Generated headers are found in the build tree.

# marbeck_include_folders(<target> <scope> <dir> <path>...)
# Makes each path below the repository root includable by `target` (with `scope`) through
# `dir`, a folder in the build tree that holds a link to each path and nothing else.
function(marbeck_include_folders target scope dir)
  file(REMOVE_RECURSE ${dir})  # the links of an earlier configuration (links only: the sources stay)
  foreach(path ${ARGN})
    get_filename_component(parent ${dir}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${dir}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${dir} ${PROJECT_BINARY_DIR})
endfunction()

# marbeck_library(<folder> [DEPS <targets>...] [EXCLUDE <regexes>...])
# One static library per source folder, named marbeck_<folder>, from every .cpp below the folder
# except a main.cpp and those matching an EXCLUDE pattern (the parts one target cannot build,
# a small library of their own that others share).
function(marbeck_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(marbeck_${folder} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(marbeck_${folder} INTERFACE)
    set(scope INTERFACE)
  endif()
  marbeck_include_folders(marbeck_${folder} ${scope} ${PROJECT_BINARY_DIR}/include/${folder} ${folder})
  target_link_libraries(marbeck_${folder} ${scope} ${ARG_DEPS})
endfunction()
