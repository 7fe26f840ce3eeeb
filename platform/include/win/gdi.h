#pragma once
#include "win/handles.h"
#include "win/windef.h"

// Drawing on a screen does nothing here: there is no screen. Handles that
// code compares with null are real and stable; nothing needs freeing.
struct HGDIOBJ__;
typedef HGDIOBJ__* HGDIOBJ;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HICON__;
typedef HICON__* HICON;
struct HDC__;
typedef HDC__* HDC;

// Stock objects 0 (WHITE_BRUSH) to 19 (DC_PEN).
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int DC_BRUSH = 18;
constexpr int DC_PEN = 19;

#ifndef MAKEINTRESOURCEW
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#endif
// System icons (32512..32518).
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_ERROR IDI_HAND
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_INFORMATION IDI_ASTERISK
#define IDI_WINLOGO MAKEINTRESOURCEW(32517)
#define IDI_SHIELD MAKEINTRESOURCEW(32518)

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

constexpr int GCL_HBRBACKGROUND = -10;

// A stable handle for a stock object; null for an unknown index.
HGDIOBJ GetStockObject(int index);
// The system icons (null module) have handles; modules carry no icons here.
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
inline HICON LoadIcon(HINSTANCE module, LPCWSTR name) { return LoadIconW(module, name); }
// Draws nothing; TRUE for an icon handle, FALSE for null.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// Icon sizes are the usual 32 and 16 pixels; everything about a screen is 0.
int GetSystemMetrics(int index);
// No window has a class: 0.
DWORD GetClassLongW(HWND window, int index);
// No object can be described: 0 bytes.
int GetObjectW(HANDLE object, int size, LPVOID buffer);
