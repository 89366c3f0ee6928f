# The page: the libraries compiled to WebAssembly with emcmake (tools/web.sh), with the browser
# driver in place of the display and sound drivers. What the page cannot make itself, the
# resource table and the prerendered glyphs and icons, comes from a native build of the tools
# (MARBECK_HOST_BUILD), which tools/web.sh makes first.
set(MARBECK_HOST_BUILD "" CACHE PATH "A native build tree that made the resource table and the prerendered tables")
if(NOT EXISTS "${MARBECK_HOST_BUILD}/resources/module_resources.cpp")
  message(FATAL_ERROR "MARBECK_HOST_BUILD must name a native build with the resource table (tools/web.sh makes one)")
endif()
if(MARBECK_TESTS OR MARBECK_BENCH OR MARBECK_FUZZ)
  message(FATAL_ERROR "the page builds without tests, benchmarks and fuzz targets (-DMARBECK_TESTS=OFF -DMARBECK_BENCH=OFF)")
endif()
