#ifndef KRV_WIN_HANDLES_H
#define KRV_WIN_HANDLES_H
// Opaque Windows handle types for module instances and windows.
struct HINSTANCE__; typedef HINSTANCE__* HINSTANCE; typedef HINSTANCE HMODULE; struct HWND__; typedef HWND__* HWND;
#endif
