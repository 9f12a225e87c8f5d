// Global memory blocks, as the clipboard trades them.
#ifndef VERINUM_PLATFORM_GLOBALMEMORY_H
#define VERINUM_PLATFORM_GLOBALMEMORY_H

#include "platform/UniqueHandle.h"

#include <windows.h>

using UniqueHGlobal = UniqueHandle<HGLOBAL, &::GlobalFree>;

// Locks a block for the life of the object.
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL block)
        : m_block(block), m_data(block ? ::GlobalLock(block) : nullptr) {}
    ~LockedGlobal() {
        if (m_data)
            ::GlobalUnlock(m_block);
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;

    void* Data() const { return m_data; }
    SIZE_T Size() const { return m_data ? ::GlobalSize(m_block) : 0; }

private:
    HGLOBAL m_block;
    void* m_data;
};

#endif
