# The fuzz targets build only with clang, so a gcc build would never notice that they (or the
# code under them) stopped compiling there. With BRELVANE_FUZZ_CHECK the build also makes them
# in a clang tree of its own (fuzz-clang/), and the suite runs each over its seed corpus and
# for a short spell of fuzzing.
find_program(BRELVANE_CLANGXX NAMES clang++ clang++-14 REQUIRED)
set(BRELVANE_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz target fuzzes in the test suite")

include(ExternalProject)
set(fuzz_tree ${PROJECT_BINARY_DIR}/fuzz-clang)
ExternalProject_Add(fuzz_clang_tree
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${fuzz_tree}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${BRELVANE_CLANGXX}
             -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
             -DBRELVANE_FUZZ=ON -DBRELVANE_FUZZ_CHECK=OFF -DBRELVANE_TESTS=OFF -DBRELVANE_BENCH=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target brelvane_fuzzers
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

# Each folder of fuzz/corpus is the seed corpus of the target of its name.
file(GLOB corpora LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/fuzz/corpus/*)
foreach(corpus IN LISTS corpora)
  if(NOT IS_DIRECTORY ${corpus})
    continue()
  endif()
  get_filename_component(target ${corpus} NAME)
  add_test(NAME ${target}
           COMMAND ${CMAKE_COMMAND} -DFUZZER=${fuzz_tree}/fuzz/${target} -DSEEDS=${corpus}
                   -DWORK=${PROJECT_BINARY_DIR}/fuzz-runs/${target} -DSECONDS=${BRELVANE_FUZZ_SECONDS}
                   -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake)
  set_tests_properties(${target} PROPERTIES LABELS fuzz TIMEOUT 600)
endforeach()
