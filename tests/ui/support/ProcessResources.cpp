#include "tests/ui/support/ProcessResources.h"

#include <vector>

// Private bytes are the committed memory that belongs to this process alone. Wine leaves the
// PrivateUsage counter at 0, so the address space is walked instead.
SIZE_T PrivateBytes() {
    SIZE_T bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* address = nullptr;
         ::VirtualQuery(address, &region, sizeof region) == sizeof region;
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += region.RegionSize;
    }
    return bytes;
}

SIZE_T HeapBytesInUse() {
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    // The list is read again if a heap was made meanwhile.
    while (::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()) > heaps.size())
        heaps.resize(heaps.size() * 2);
    SIZE_T bytes = 0;
    for (HANDLE heap : heaps) {
        ::HeapLock(heap);
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        }
        ::HeapUnlock(heap);
    }
    return bytes;
}

// GetGuiResources is a stub under Wine (always 0). There a GDI handle's low word indexes the
// process's handle table and a handle with an empty high word is accepted for any entry, so
// the live objects are counted by asking every index for its type.
long LiveGdiObjects() {
    if (DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<long>(count);
    long count = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        count += ::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

// The count is trusted only if it sees one more brush while one more brush lives.
bool GdiCountWorks() {
    const long before = LiveGdiObjects();
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    const bool seen = LiveGdiObjects() == before + 1;
    ::DeleteObject(brush);
    return seen && LiveGdiObjects() == before;
}
