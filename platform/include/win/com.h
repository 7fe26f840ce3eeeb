#pragma once
#include "win/comdef.h"
#include "win/comserver.h"
#include "win/guid.h"
#include "win/hresult.h"
#include "win/oleauto.h"
#include "win/unknwn.h"

// COM activation in one process: class factories registered by CLSID, ProgIDs
// and class keys in the registry stand-in, and a table of running objects.

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define ACTIVEOBJECT_STRONG 0x0
#define ACTIVEOBJECT_WEAK 0x1

enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 };

// Counted per thread: S_OK the first time, S_FALSE after. Activation works
// on every thread, as it does inside the host.
HRESULT CoInitialize(LPVOID pvReserved);
void CoUninitialize();

// Asks the class factory registered for the class (plat::registerClassFactory)
// for an object; REGDB_E_CLASSNOTREG without one, or when the context has no
// in-process bit.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         LPVOID* ppv);

// The class of HKEY_CLASSES_ROOT\<ProgID>\CLSID, following CurVer when the
// ProgID has no CLSID key; CO_E_CLASSSTRING when there is none.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
// "{...}" text, else a ProgID; CO_E_CLASSSTRING when neither.
HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
// "{...}" text only; E_INVALIDARG otherwise.
HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid);
// Writes "{...}" (39 characters with the terminator) and answers 39; 0 when
// cchMax is smaller.
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);

// Running objects by class: the first registered object of the class that
// is still registered. A strong registration holds a reference until it is
// revoked.
HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD dwFlags, DWORD* pdwRegister);
HRESULT RevokeActiveObject(DWORD dwRegister, void* pvReserved);
HRESULT GetActiveObject(REFCLSID rclsid, void* pvReserved, IUnknown** ppunk);
// In-process objects run from their creation: S_OK for any object.
HRESULT OleRun(IUnknown* pUnknown);

// Type libraries do not exist here: registering and unregistering one
// succeed and change nothing.
HRESULT RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir);
HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid,
                          SYSKIND syskind);

namespace plat {

// Makes the factory serve CoCreateInstance for the class; the registry takes
// a reference and releases the factory it replaces.
HRESULT registerClassFactory(REFCLSID clsid, IClassFactory* factory);
// S_FALSE when no factory was registered for the class.
HRESULT unregisterClassFactory(REFCLSID clsid);

}  // namespace plat
