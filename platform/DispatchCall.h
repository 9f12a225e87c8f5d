// Automation calls through IDispatch, with the arguments described by a parameter-type
// list: one code per argument, ended by a 0 byte, so that the lists concatenate as string
// literals (VTS_BSTR VTS_PVARIANT). Only the codes that the program uses exist:
//
//   code  argument         passed to the method as
//   0x0E  const char*      a BSTR made from the single-byte text (system code page)
//   0x4C  VARIANT*         a reference to that VARIANT (VT_BYREF | VT_VARIANT)
#ifndef VERINUM_PLATFORM_DISPATCHCALL_H
#define VERINUM_PLATFORM_DISPATCHCALL_H

#include <ole2.h>

#include <cstdarg>

#define VTS_BSTR "\x0E"
#define VTS_PVARIANT "\x4C"

// Calls `dispId` on the object's IDispatch with the arguments in `args` that `paramTypes`
// describes, and returns the call's outcome. Only calls without a result (VT_EMPTY) are
// supported; an unknown code or result type makes no call.
HRESULT InvokeDispatch(IUnknown* object, DISPID dispId, WORD flags, VARTYPE resultType,
                       const BYTE* paramTypes, va_list args);

#endif
