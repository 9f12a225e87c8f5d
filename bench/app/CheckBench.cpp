// What a check costs inside the program: the real main dialog, created modeless, is given
// the Enter key as the keyboard delivers it (posted to the number field, then through the
// dialog manager), and then edited and checked 10,000 times to see whether memory and GDI
// objects stay flat. Prints one "name value" line per figure for scripts/bench.sh.
#include "app/CVerinumDlg.h"
#include "platform/AfxOle.h"
#include "platform/CWnd.h"
#include "res/resource.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRepetitions = 2000;
constexpr int kCycles = 10000;
constexpr char kVisa[] = "4000 0000 0000 0002";
constexpr char kMasterCard[] = "5500-0000-0000-0004";

void Pump(HWND dialog) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (CWnd::WalkPreTranslateTree(dialog, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

bool HasText(HWND window, const char* expected) {
    char text[64] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return std::strcmp(text, expected) == 0;
}

double Seconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double MedianMicroseconds(std::vector<double> seconds) {
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    return seconds[seconds.size() / 2] * 1e6;
}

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

class Bench {
public:
    Bench(HWND dialog)
        : m_dialog(dialog), m_number(::GetDlgItem(dialog, IDC_NUMBER)),
          m_result(::GetDlgItem(dialog, IDC_RESULT)) {}

    // Enter to verdict text, and on to the verdict painted, per repetition.
    void EnterToVerdict(std::vector<double>& text, std::vector<double>& painted) {
        for (int i = 0; i < kRepetitions; ++i) {
            Edit(kVisa);
            const double start = Seconds();
            ::PostMessageA(m_number, WM_KEYDOWN, VK_RETURN, 1);
            do
                Pump(m_dialog);
            while (!HasText(m_result, "Valid VISA Card"));
            const double verdict = Seconds();
            ::RedrawWindow(m_dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            const double shown = Seconds();
            ::PostMessageA(m_number, WM_KEYUP, VK_RETURN, 0xC0000001);
            Pump(m_dialog);
            text.push_back(verdict - start);
            painted.push_back(shown - start);
        }
    }

    // One edit and one check by Enter, each painted, alternating two issuers.
    void Cycle(int i) {
        Edit(i % 2 ? kVisa : kMasterCard);
        ::PostMessageA(m_number, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageA(m_number, WM_KEYUP, VK_RETURN, 0xC0000001);
        Pump(m_dialog);
        ::RedrawWindow(m_dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

private:
    void Edit(const char* number) {
        ::SetWindowTextA(m_number, number);
        Pump(m_dialog);
        ::RedrawWindow(m_dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    HWND m_dialog;
    HWND m_number;
    HWND m_result;
};

} // namespace

int main() {
    if (!AfxOleInit())
        return 1;
    CVerinumDlg dialog;
    if (!dialog.Create())
        return 1;
    Bench bench(dialog.m_hWnd);
    Pump(dialog.m_hWnd);

    std::vector<double> text, painted;
    bench.EnterToVerdict(text, painted);
    std::printf("enter_to_verdict_us %.2f\n", MedianMicroseconds(text));
    std::printf("enter_to_verdict_painted_us %.2f\n", MedianMicroseconds(painted));

    const bool gdiCounted = GdiCountWorks();
    for (int i = 0; i < 200; ++i) // first loads and caches settle before the baseline
        bench.Cycle(i);
    const SIZE_T bytesBefore = PrivateBytes();
    const long gdiBefore = gdiCounted ? LiveGdiObjects() : -1;
    for (int i = 0; i < kCycles; ++i)
        bench.Cycle(i);
    std::printf("cycles %d\n", kCycles);
    std::printf("private_bytes_before %llu\nprivate_bytes_after %llu\n",
                static_cast<unsigned long long>(bytesBefore),
                static_cast<unsigned long long>(PrivateBytes()));
    std::printf("gdi_objects_before %ld\ngdi_objects_after %ld\n", gdiBefore,
                gdiCounted ? LiveGdiObjects() : -1);
    return 0;
}
