#include "platform/DialogTemplate.h"

#include <cstring>

namespace {

constexpr WORD kExtendedSignature = 0xFFFF;

// Reads a template within its bounds; any overrun marks the whole parse as failed.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    size_t Offset() const { return m_offset; }
    bool Ok() const { return m_ok; }

    template <typename T>
    T Read() {
        T value{};
        if (!Require(sizeof(T)))
            return value;
        std::memcpy(&value, m_data + m_offset, sizeof(T));
        m_offset += sizeof(T);
        return value;
    }

    void Skip(size_t bytes) {
        if (Require(bytes))
            m_offset += bytes;
    }

    // A NUL-terminated UTF-16 string.
    std::wstring ReadString() {
        std::wstring text;
        for (WORD ch = Read<WORD>(); m_ok && ch != 0; ch = Read<WORD>())
            text.push_back(static_cast<wchar_t>(ch));
        return text;
    }

    // Empty, an ordinal (0xFFFF then a WORD) or a string.
    std::wstring ReadStringOrOrdinal() {
        const WORD first = Read<WORD>();
        if (first == 0)
            return {};
        if (first == 0xFFFF) {
            Read<WORD>();
            return {};
        }
        std::wstring text(1, static_cast<wchar_t>(first));
        return text + ReadString();
    }

    void AlignToDword() { Skip((4 - m_offset % 4) % 4); }

private:
    bool Require(size_t bytes) {
        if (m_ok && m_size - m_offset >= bytes)
            return true;
        m_ok = false;
        return false;
    }

    const BYTE* m_data;
    size_t m_size;
    size_t m_offset = 0;
    bool m_ok = true;
};

struct ItemHeader {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
};

} // namespace

// MS Sans Serif is a raster face: its largest size for 8 points is the one for 150 %, so
// beyond that a dialog would stay at 150 % while its images grow. Microsoft Sans Serif is
// the same design, scalable, on every Windows since 2000.
std::wstring DialogFaceForDpi(const std::wstring& face, UINT dpi) {
    return face == L"MS Sans Serif" && dpi > 144 ? L"Microsoft Sans Serif" : face;
}

bool DialogTemplate::Load(HINSTANCE module, UINT templateId, UINT dpi) {
    HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5));
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    return data &&
           Parse(static_cast<const BYTE*>(data), ::SizeofResource(module, resource), dpi);
}

bool DialogTemplate::Parse(const BYTE* data, size_t size, UINT dpi) {
    TemplateReader reader(data, size);
    const bool extended = size >= 4 && reader.Read<WORD>() == 1 &&
                          reader.Read<WORD>() == kExtendedSignature;
    reader = TemplateReader(data, size);

    DWORD style = 0;
    size_t countOffset = 0;
    if (extended) {
        reader.Skip(4 + 4 + 4); // version and signature, help id, extended style
        style = reader.Read<DWORD>();
    } else {
        style = reader.Read<DWORD>();
        reader.Skip(4); // extended style
    }
    countOffset = reader.Offset();
    const WORD itemCount = reader.Read<WORD>();
    reader.Skip(4 * sizeof(short)); // x, y, cx, cy
    reader.ReadStringOrOrdinal();   // menu
    reader.ReadStringOrOrdinal();   // window class
    reader.ReadString();            // caption
    size_t faceOffset = 0;
    std::wstring face;
    m_pointSize = 0;
    if (style & DS_SETFONT) {
        m_pointSize = reader.Read<WORD>();
        if (extended)
            reader.Skip(sizeof(WORD) + 2 * sizeof(BYTE)); // weight, italic, character set
        faceOffset = reader.Offset();
        face = reader.ReadString();
    }
    if (!reader.Ok())
        return false;

    std::vector<BYTE> image(data, data + reader.Offset());
    m_face = face;
    const std::wstring shownFace = DialogFaceForDpi(face, dpi);
    if (shownFace != face) {
        image.resize(faceOffset);
        for (const wchar_t ch : shownFace + L'\0') {
            const WORD unit = static_cast<WORD>(ch);
            image.insert(image.end(), reinterpret_cast<const BYTE*>(&unit),
                         reinterpret_cast<const BYTE*>(&unit) + sizeof(unit));
        }
    }
    WORD keptCount = 0;
    m_hosted.clear();
    for (WORD index = 0; index < itemCount; ++index) {
        reader.AlignToDword();
        while (image.size() % 4)
            image.push_back(0);
        const size_t itemStart = reader.Offset();

        ItemHeader item;
        if (extended)
            reader.Skip(sizeof(DWORD)); // help id
        if (extended) {
            item.exStyle = reader.Read<DWORD>();
            item.style = reader.Read<DWORD>();
        } else {
            item.style = reader.Read<DWORD>();
            item.exStyle = reader.Read<DWORD>();
        }
        item.x = reader.Read<short>();
        item.y = reader.Read<short>();
        item.cx = reader.Read<short>();
        item.cy = reader.Read<short>();
        item.id = extended ? static_cast<int>(reader.Read<DWORD>())
                           : static_cast<short>(reader.Read<WORD>());
        const std::wstring windowClass = reader.ReadStringOrOrdinal();
        reader.ReadStringOrOrdinal(); // text
        // Creation data: a count of the bytes that follow it, in both kinds of template. So
        // the resource compiler writes it and so the dialog manager reads it, although the
        // classic item's documentation counts the count itself too.
        reader.Skip(reader.Read<WORD>());
        if (!reader.Ok())
            return false;

        if (!windowClass.empty() && windowClass.front() == L'{') {
            m_hosted.push_back(HostedItem{item.id, item.style, item.exStyle,
                                          RECT{item.x, item.y, item.x + item.cx, item.y + item.cy},
                                          windowClass, keptCount});
        } else {
            image.insert(image.end(), data + itemStart, data + reader.Offset());
            ++keptCount;
        }
    }

    std::memcpy(image.data() + countOffset, &keptCount, sizeof(keptCount));
    m_data.assign((image.size() + 3) / 4, 0);
    std::memcpy(m_data.data(), image.data(), image.size());
    return true;
}
