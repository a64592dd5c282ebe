# varkel_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest executable per folder. On Linux every test case becomes a CTest test.
# On Windows (cross-built) the executable is one CTest test, run under the emulator (Wine)
# with its own main (platform/test_support/windows_test_main.cpp), which leaves out the cases
# that need Linux, each named with its reason (cmake/windows-skipped-tests.txt).
function(varkel_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  varkel_precompile(${T_NAME} <gtest/gtest.h>)
  if(WIN32)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} varkel_test_support varkel_windows_test_main GTest::gtest)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${VARKEL_WINE_ENVIRONMENT}" TIMEOUT 1200)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} varkel_test_support GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

if(WIN32)
  # Wine quiet; its prefix (WINEPREFIX) is the caller's, a fresh one in scripts/windows.
  set(VARKEL_WINE_ENVIRONMENT "WINEDEBUG=-all")
endif()
