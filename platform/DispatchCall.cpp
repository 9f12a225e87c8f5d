/*
 * Turns a variadic argument list into the VARIANTARG array of one IDispatch::Invoke call, led by
 * one type code per argument. The codes are walked in step with va_arg, so each must match what
 * the caller really passed. Strings are made and owned here; VARIANT references pass through as
 * the caller's own pointers.
 */
#include "platform/DispatchCall.h"

#include "platform/Bstr.h"
#include "platform/ComPtr.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {
// The codes of the header's table.
constexpr BYTE kText = 0x0E;
constexpr BYTE kVariantReference = 0x4C;
} // namespace

HRESULT InvokeDispatch(IUnknown* object, DISPID dispId, WORD flags, VARTYPE resultType,
                       const BYTE* paramTypes, va_list args) {
    if (!object || resultType != VT_EMPTY)
        return E_INVALIDARG;
    ComPtr<IDispatch> dispatch;
    object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Receive()));
    if (!dispatch)
        return E_NOINTERFACE;

    const size_t count = paramTypes ? std::strlen(reinterpret_cast<const char*>(paramTypes)) : 0;
    std::vector<VARIANTARG> values(count); // all VT_EMPTY
    std::vector<UniqueBstr> texts;         // alive until the call returns
    texts.reserve(count);
    // With the codes 0E 4C, count is 2: the text goes to values[1] and the reference to values[0].
    for (size_t i = 0; i < count; ++i) {
        // IDispatch takes the arguments last first.
        VARIANTARG& value = values[count - 1 - i];
        switch (paramTypes[i]) {
        case kText: {
            UniqueBstr text = BstrFromText(va_arg(args, const char*));
            if (!text)
                return E_OUTOFMEMORY;
            value.vt = VT_BSTR;
            // Only borrowed: texts frees the string, and VariantClear is not run on values.
            value.bstrVal = text.get();
            texts.push_back(std::move(text));
            break;
        }
        case kVariantReference:
            value.vt = VT_BYREF | VT_VARIANT;
            value.pvarVal = va_arg(args, VARIANT*);
            break;
        default:
            return E_INVALIDARG;
        }
    }

    DISPPARAMS params{values.data(), nullptr, static_cast<UINT>(count), 0};
    return dispatch->Invoke(dispId, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, nullptr,
                            nullptr, nullptr);
}
