# Writes OUTPUT, a C++ source that defines kToolchainIids (ToolchainIids.h) from every IID_*
# symbol that LIBRARY, the toolchain's uuid library, defines as read by NM. Run as a script
# at build time: cmake -DNM=... -DLIBRARY=... -DOUTPUT=... -P ToolchainIids.cmake
execute_process(COMMAND ${NM} --defined-only --extern-only ${LIBRARY}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${symbols}")
set(names "")
foreach(line IN LISTS lines)
  # i686 symbols carry the C prefix, an underscore.
  if(line MATCHES " _?(IID_[A-Za-z0-9_]+)$")
    list(APPEND names ${CMAKE_MATCH_1})
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} defines no interface ids")
endif()

set(declarations "")
set(entries "")
foreach(name IN LISTS names)
  string(APPEND declarations "extern \"C\" const IID ${name};\n")
  string(APPEND entries "    {\"${name}\", &${name}},\n")
endforeach()
file(WRITE ${OUTPUT}
"// Generated from ${LIBRARY} by ToolchainIids.cmake.
#include \"tests/ui/support/ToolchainIids.h\"

${declarations}
const NamedIid kToolchainIids[] = {
${entries}};
const std::size_t kToolchainIidCount = ${count};
")
