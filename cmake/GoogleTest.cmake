# GoogleTest is built from Debian's sources with whichever toolchain is active, so the
# Windows test programs link a MinGW build of it.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# GoogleTest's own code is not held to our warning rules.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
