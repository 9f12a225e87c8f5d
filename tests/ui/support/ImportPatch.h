// Points one function this program imports at a replacement for the life of the object, and
// puts the original back afterwards. The product's code is linked into the test program, so
// its calls go through that import; the system's own calls do not.
#ifndef VERINUM_TESTS_UI_SUPPORT_IMPORTPATCH_H
#define VERINUM_TESTS_UI_SUPPORT_IMPORTPATCH_H

#include <windows.h>

class ImportPatch {
public:
    // Nothing is patched when the program does not import the function by that name.
    ImportPatch(const char* module, const char* function, ULONG_PTR replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    // The function the import held before, or 0 when nothing was patched.
    ULONG_PTR Original() const { return m_original; }

private:
    void Point(ULONG_PTR function);

    ULONG_PTR* m_slot = nullptr;
    ULONG_PTR m_original = 0;
};

#endif
