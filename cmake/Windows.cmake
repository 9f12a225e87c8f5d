# Single-byte text (the ...A entry points), Windows 7 and later.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX STRICT)
# No MinGW runtime DLL may be needed beside the exe.
add_link_options(-static -static-libgcc -static-libstdc++)
# The AVX2 routines may keep 32-byte values on the stack, which Windows aligns to 16 bytes
# only, and GCC cannot realign in every frame: every vector move is made one that takes any
# address, as fast as the aligned one on every processor with AVX.
add_compile_options(-Wa,-muse-unaligned-vector-move)
# Dead sections are dropped so that the static runtime costs only what is used.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
# Programs are Terminal-Server aware, as the platform's own linker makes them by default:
# without it a Remote Desktop host gives them a per-user Windows folder.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--tsaware>)
# No build path in the programs (__FILE__ gives paths from the source folder), so that the
# shipped exe is the same wherever it is built; the debug information is stripped from it.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
