# Warnings are errors on every build: on i686 a calling-convention slip only shows as a
# compiler diagnostic, never as a failing test, since nothing 32-bit runs here.
add_compile_options(-Wall -Wextra -Wpedantic -Werror)
