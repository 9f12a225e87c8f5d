// The smallest COM pointer that owns one reference.
#ifndef VERINUM_PLATFORM_COMPTR_H
#define VERINUM_PLATFORM_COMPTR_H

#include <unknwn.h>

#include <utility>

template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    static ComPtr Adopt(Interface* raw) {
        ComPtr result;
        result.m_raw = raw;
        return result;
    }
    ~ComPtr() { Reset(); }

    ComPtr(const ComPtr& other) : m_raw(other.m_raw) {
        if (m_raw)
            m_raw->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_raw(std::exchange(other.m_raw, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_raw, other.m_raw);
        return *this;
    }

    Interface* Get() const { return m_raw; }
    Interface* operator->() const { return m_raw; }
    explicit operator bool() const { return m_raw != nullptr; }

    // For out parameters: drops what is held and exposes the slot.
    Interface** Receive() {
        Reset();
        return &m_raw;
    }
    void Reset() {
        if (m_raw)
            std::exchange(m_raw, nullptr)->Release();
    }

    template <typename Other>
    ComPtr<Other> As(REFIID iid) const {
        ComPtr<Other> result;
        if (m_raw)
            m_raw->QueryInterface(iid, reinterpret_cast<void**>(result.Receive()));
        return result;
    }

private:
    Interface* m_raw = nullptr;
};

#endif
