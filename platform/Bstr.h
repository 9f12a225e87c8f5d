// BSTRs, each owned by one object, and made from the program's single-byte text.
#ifndef VERINUM_PLATFORM_BSTR_H
#define VERINUM_PLATFORM_BSTR_H

#include "platform/UniqueHandle.h"

#include <windows.h>
#include <oleauto.h>

using UniqueBstr = UniqueHandle<BSTR, &::SysFreeString>;

// Text in the system code page (null reads as empty); empty when memory runs out.
inline UniqueBstr BstrFromText(const char* text) {
    if (!text)
        text = "";
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (size <= 0)
        return UniqueBstr();
    UniqueBstr result(::SysAllocStringLen(nullptr, static_cast<UINT>(size - 1)));
    if (result)
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, result.get(), size);
    return result;
}

#endif
