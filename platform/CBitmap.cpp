/*
 * Creates bitmaps and passes each to Attach, which replaces the one held and turns a null handle
 * into FALSE.
 */
#include "platform/CBitmap.h"

#include "platform/CDC.h"
#include "platform/CWinApp.h"

BOOL CBitmap::LoadBitmap(UINT resourceId) {
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height));
}
