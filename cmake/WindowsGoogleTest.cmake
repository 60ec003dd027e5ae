# GoogleTest for the Windows tests, built from Debian's source package with
# the cross compiler. Suites that ask for it with find_package(GTest) get the
# targets built here.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(gtest_config_dir ${CMAKE_BINARY_DIR}/gtest-config)
file(WRITE ${gtest_config_dir}/GTestConfig.cmake
  "# GoogleTest is built in this tree (cmake/WindowsGoogleTest.cmake): GTest::gtest, GTest::gtest_main.\n")
set(GTest_DIR ${gtest_config_dir} CACHE PATH "GoogleTest, built in this tree for Windows" FORCE)
