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
  # Software emulation runs Wine some 25 times slower than the host does: the factor for
  # the tests' own waits for what they expect to see.
  set(VERINUM_TEST_TIME_SCALE 25)
  # Seconds a test may wait for one of the machine's two slots: the longest limits of a few
  # tests ahead of it.
  set(VERINUM_SLOT_WAIT 900)
else()
  set(VERINUM_ON_TEST_MACHINE "")
endif()

# Every Windows test is registered through this, with its limits in seconds: TIMEOUT on
# this host, MACHINE_TIMEOUT in the emulated machine, each a few times the test's normal run
# there. What the machine costs differs from test to test (starting a Wine process, drawing,
# the clipboard's round trips), so each has its own. In the machine a test whose output
# stands still for long hangs, and is ended then.
# DISPLAY marks tests that use the display and the clipboard, which the host's tests share.
# In the machine the tests' own waits stretch by VERINUM_TIME_SCALE, and the machine runs
# two tests at once (ctest -j2), each in a slot with its own display and Wine prefix.
function(verinum_windows_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "DISPLAY" "TIMEOUT;MACHINE_TIMEOUT" "TESTS")
  if(NOT arg_TIMEOUT OR NOT arg_MACHINE_TIMEOUT)
    message(FATAL_ERROR "verinum_windows_tests: TIMEOUT and MACHINE_TIMEOUT are both needed")
  endif()
  if(NOT VERINUM_ON_TEST_MACHINE)
    set_tests_properties(${arg_TESTS} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    if(arg_DISPLAY)
      set_tests_properties(${arg_TESTS} PROPERTIES RESOURCE_LOCK display)
    endif()
    return()
  endif()
  # The machine ends a command at its limit, counted from when the command has a slot, and
  # reports what it printed; a machine that no longer answers is ended some time later. With
  # more tests at once than slots (ctest -j4), a test first waits for a slot while the tests
  # before it run, each within its own limit; so ctest's own limit, which counts from the
  # test's start, leaves room for that wait and only catches the emulator itself stalling.
  math(EXPR host_timeout "${arg_MACHINE_TIMEOUT} + 60 + ${VERINUM_SLOT_WAIT}")
  # The longest first, so that the two slots end together: the limits rank the tests as their
  # runs do, from a clean clone on, where ctest has no times of an earlier run to go by.
  set_tests_properties(${arg_TESTS} PROPERTIES TIMEOUT ${host_timeout}
    COST ${arg_MACHINE_TIMEOUT} FIXTURES_REQUIRED i686_machine LABELS i686)
  set_property(TEST ${arg_TESTS} APPEND PROPERTY ENVIRONMENT
    VERINUM_TIME_SCALE=${VERINUM_TEST_TIME_SCALE} VERINUM_GUEST_TIMEOUT=${arg_MACHINE_TIMEOUT})
endfunction()
