# Single-byte text (the ...A entry points), Windows 7 and later.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX STRICT)
# No MinGW runtime DLL may be needed beside the exe.
add_link_options(-static -static-libgcc -static-libstdc++)
# Dead sections are dropped so that the static runtime costs only what is used.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
# Programs are Terminal-Server aware, as the platform's own linker makes them by default:
# without it a Remote Desktop host gives them a per-user Windows folder.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--tsaware>)
# No build path in the programs (__FILE__ gives paths from the source folder), so that the
# shipped exe is the same wherever it is built; the debug information is stripped from it.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
