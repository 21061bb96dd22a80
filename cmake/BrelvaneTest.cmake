# Test data paths come from compile definitions, never from the working directory: the readable
# test files, the reference data beside the repository and the build's shipped data files.
function(brelvane_test_data_paths target)
  target_compile_definitions(${target} PRIVATE
    BRELVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    BRELVANE_SHARED_DATA="${PROJECT_SOURCE_DIR}/../shared/data"
    BRELVANE_BUILD_DATA="${PROJECT_BINARY_DIR}/data")
endfunction()

# brelvane_add_test(NAME SOURCES src... LIBS lib... [GUI] [DATA_TOOL] [SHIPPED_DATA])
# Adds one GoogleTest executable to CTest. Each test process gets its own data folder
# (tests/support/TestMain.cpp); GUI tests build a QApplication and run offscreen.
# DATA_TOOL: the test runs brelvane-data, whose path is BRELVANE_DATA_TOOL.
# SHIPPED_DATA: the test reads the build's shipped data files (BRELVANE_BUILD_DATA).
function(brelvane_add_test name)
  cmake_parse_arguments(ARG "GUI;DATA_TOOL;SHIPPED_DATA" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} brelvane_test_support GTest::gtest)
  brelvane_test_data_paths(${name})
  set(env "QT_QPA_PLATFORM=offscreen" "QT_LOGGING_RULES=qt.qpa.*=false")
  if(ARG_GUI)
    target_compile_definitions(${name} PRIVATE BRELVANE_GUI_TEST)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  endif()
  if(ARG_DATA_TOOL)
    target_compile_definitions(${name} PRIVATE BRELVANE_DATA_TOOL="$<TARGET_FILE:brelvane-data>")
    add_dependencies(${name} brelvane-data)
  endif()
  if(ARG_SHIPPED_DATA)
    add_dependencies(${name} shipped_data)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()

# brelvane_add_screenshots(NAME SOURCES src... LIBS lib...)
# A program the test command never runs: it drives the screens as a GUI test does and saves
# pictures of them, or leaves them open for a person to try (see each source's head). It is built
# with the tests so that it keeps compiling.
function(brelvane_add_screenshots name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test brelvane_test_support GTest::gtest)
  target_compile_definitions(${name} PRIVATE BRELVANE_GUI_TEST)
  brelvane_test_data_paths(${name})
endfunction()
