// Single-byte text in the system code page, lengths in bytes.
#ifndef VERINUM_PLATFORM_CSTRING_H
#define VERINUM_PLATFORM_CSTRING_H

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length) : m_text(text, static_cast<size_t>(length)) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const char* GetString() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    std::string_view View() const { return m_text; }

    // Room for length bytes plus the terminating NUL, to be filled by a Win32 call.
    char* GetBuffer(int length) {
        m_text.resize(static_cast<size_t>(length));
        return m_text.data();
    }
    // Trims the text to what the Win32 call wrote (up to the first NUL when no length is given).
    void ReleaseBuffer(int length = -1) {
        m_text.resize(length < 0 ? std::char_traits<char>::length(m_text.c_str())
                                 : static_cast<size_t>(length));
    }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }

private:
    std::string m_text;
};

#endif
