# Delay-import libraries. A system DLL that start-up does not need is then loaded at the
# first call into it (by __delayLoadHelper2 of the MinGW runtime) instead of before WinMain.
# binutils' dlltool makes such a library from the list of functions the program calls.
#
#   verinum_delay_import(NAME DLL FUNCTION@ARGBYTES...)
#
# defines the library target delay_NAME, to be linked instead of the system's import library.
# The names carry their stdcall argument size, as i686 spells them; the 64-bit names have
# none. A function missing from the list is not an error at link time (the compiler's default
# libraries import it the ordinary way), which the shipped-exe check finds.
function(verinum_delay_import name dll)
  set(dir ${CMAKE_BINARY_DIR}/delayimp)
  set(def ${dir}/${name}.def)
  set(lib ${dir}/lib${name}_delay.a)
  # dlltool names the library's symbols and members after the output path as given: a
  # relative one keeps the build folder out of them.
  file(MAKE_DIRECTORY ${dir})
  set(text "LIBRARY ${dll}\nEXPORTS\n")
  foreach(function IN LISTS ARGN)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      string(REGEX REPLACE "@[0-9]+$" "" function "${function}")
    endif()
    string(APPEND text "  ${function}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${def} CONTENT "${text}")  # rewritten only when it changes

  set(kill_at)
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(kill_at --kill-at)  # import by the plain name, as the DLL exports it
  endif()
  add_custom_command(OUTPUT ${lib}
    COMMAND ${CMAKE_DLLTOOL} --deterministic-libraries ${kill_at} --input-def ${name}.def
            --dllname ${dll} --output-delaylib lib${name}_delay.a
    DEPENDS ${def}
    WORKING_DIRECTORY ${dir}
    COMMENT "Delay-import library for ${dll}"
    VERBATIM)
  add_custom_target(delay_${name}_library DEPENDS ${lib})
  add_library(delay_${name} STATIC IMPORTED GLOBAL)
  set_target_properties(delay_${name} PROPERTIES IMPORTED_LOCATION ${lib})
  add_dependencies(delay_${name} delay_${name}_library)
endfunction()
