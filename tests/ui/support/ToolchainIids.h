// Every interface id that the toolchain's uuid library defines, by name: a broad set of
// interfaces that no test has to list by hand. Generated from the library when the tests are
// built (ToolchainIids.cmake).
#ifndef VERINUM_TESTS_UI_SUPPORT_TOOLCHAINIIDS_H
#define VERINUM_TESTS_UI_SUPPORT_TOOLCHAINIIDS_H

#include <guiddef.h>

#include <cstddef>

struct NamedIid {
    const char* name;
    const IID* iid;
};

extern const NamedIid kToolchainIids[];
extern const std::size_t kToolchainIidCount;

#endif
