// A move-only owner of one raw handle, released by the function given as template argument.
#ifndef VERINUM_PLATFORM_UNIQUEHANDLE_H
#define VERINUM_PLATFORM_UNIQUEHANDLE_H

#include <utility>

// Holds a handle whose empty state is Handle{}, and calls Close on it when it is replaced or
// destroyed. Moves go through release(), which empties the source so that the two owners do not
// both close the handle.
template <typename Handle, auto Close>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : m_handle(handle) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const { return m_handle; }
    explicit operator bool() const { return m_handle != Handle{}; }

    // Must not be given the handle already held: that one is closed before the new value is
    // stored.
    void reset(Handle handle = Handle{}) {
        if (m_handle != Handle{})
            Close(m_handle);
        m_handle = handle;
    }
    Handle release() { return std::exchange(m_handle, Handle{}); }

private:
    Handle m_handle{};
};

#endif
