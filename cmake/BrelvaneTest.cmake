# brelvane_add_test(NAME SOURCES src... LIBS lib... [GUI])
# Adds one GoogleTest executable to CTest. Each test process gets its own data folder
# (tests/support/TestMain.cpp); GUI tests build a QApplication and run offscreen.
# Test data paths come from compile definitions, never from the working directory.
function(brelvane_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} brelvane_test_support GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    BRELVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    BRELVANE_SHARED_DATA="${PROJECT_SOURCE_DIR}/../shared/data"
    BRELVANE_BUILD_DATA="${PROJECT_BINARY_DIR}/data")
  set(env "QT_QPA_PLATFORM=offscreen" "QT_LOGGING_RULES=qt.qpa.*=false")
  if(ARG_GUI)
    target_compile_definitions(${name} PRIVATE BRELVANE_GUI_TEST)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()
