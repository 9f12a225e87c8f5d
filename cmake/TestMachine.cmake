# Where the Windows tests run. The 64-bit twin's run under Wine on this host, through the
# toolchain's emulator. Nothing 32-bit runs on these hosts, so the i686 build's tests run in
# an emulated x86 machine (scripts/guest): ctest boots one for the whole run through the
# fixture i686_machine, and every test command of this tree runs in it.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(VERINUM_TEST_MACHINE ${PROJECT_SOURCE_DIR}/scripts/guest/guest.py)
  set(VERINUM_TEST_SESSION ${CMAKE_BINARY_DIR}/test-machine)
  # Prefixed to a command that must run in the machine rather than on the host.
  set(VERINUM_ON_TEST_MACHINE ${VERINUM_TEST_MACHINE} run --session ${VERINUM_TEST_SESSION})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VERINUM_ON_TEST_MACHINE})
  # Software emulation runs Wine some 25 times slower than the host does.
  set(VERINUM_TEST_TIME_SCALE 25)
else()
  set(VERINUM_ON_TEST_MACHINE "")
  set(VERINUM_TEST_TIME_SCALE 1)
endif()

# Every Windows test is registered through this. TIMEOUT is its limit on the host, in
# seconds; DISPLAY marks tests that use the display and the clipboard, which the host's
# tests share. In the emulated machine the limit and the tests' own waits
# (VERINUM_TIME_SCALE) stretch by the machine's slowness, and the tests take the machine,
# with its own display, one at a time and with both of the host's cores.
#
# On the host a test can also last as long as another test's program: the first Windows
# program of a run starts Wine's background processes, which keep that program's output pipe
# open, and ctest waits for it, until the last Wine program on the display has ended. So no
# limit there is shorter than the longest program's run (main_dialog_tests, 35 to 95 s).
function(verinum_windows_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "DISPLAY" "TIMEOUT" "TESTS")
  math(EXPR timeout "${arg_TIMEOUT} * ${VERINUM_TEST_TIME_SCALE}")
  if(NOT VERINUM_ON_TEST_MACHINE AND timeout LESS 300)
    set(timeout 300)
  endif()
  set_tests_properties(${arg_TESTS} PROPERTIES TIMEOUT ${timeout})
  if(arg_DISPLAY AND NOT VERINUM_ON_TEST_MACHINE)
    set_tests_properties(${arg_TESTS} PROPERTIES RESOURCE_LOCK display)
  endif()
  if(VERINUM_ON_TEST_MACHINE)
    # The machine ends a command at its limit and reports what it printed; ctest's own limit
    # comes later, for a machine that no longer answers.
    math(EXPR host_timeout "${timeout} + 180")
    set_tests_properties(${arg_TESTS} PROPERTIES TIMEOUT ${host_timeout} PROCESSORS 2
      FIXTURES_REQUIRED i686_machine RESOURCE_LOCK i686_machine LABELS i686)
    set_property(TEST ${arg_TESTS} APPEND PROPERTY ENVIRONMENT
      VERINUM_TIME_SCALE=${VERINUM_TEST_TIME_SCALE} VERINUM_GUEST_TIMEOUT=${timeout})
  endif()
endfunction()
