// What a check costs inside the program: the real main dialog, created modeless, is given
// the Enter key as the keyboard delivers it (posted to the number field, then through the
// dialog manager), and then edited and checked 10,000 times to see whether memory and GDI
// objects stay flat. Prints one "name value" line per figure for scripts/bench.sh.
#include "app/CVerinumDlg.h"
#include "platform/AfxOle.h"
#include "platform/CWnd.h"
#include "res/resource.h"
#include "tests/ui/support/ProcessResources.h"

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
