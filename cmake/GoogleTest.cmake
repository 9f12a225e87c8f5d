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

# MinGW's win32 thread model lacks what GoogleTest's Notification is built on; GoogleTest
# then takes ours from its customisation header, for its own build and for every test.
# Both targets name GoogleTest's headers to their users, so both must name ours first.
if(WIN32)
  foreach(target gtest gtest_main)
    target_include_directories(${target} BEFORE PUBLIC ${CMAKE_CURRENT_LIST_DIR}/googletest)
  endforeach()
endif()
