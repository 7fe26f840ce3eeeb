#pragma once
#include "rx/rxdefs.h"
#include "rx/rxregsvc.h"

// Class-declaration macros of runtime classes.
//
// In the class body (public):
//   ACRX_DECLARE_MEMBERS(MyClass);
// declares desc(), cast(), isA(), the kept descriptor gpDesc and the two
// rxInit forms. In one source file, one of:
//   ACRX_DEFINE_MEMBERS(MyClass)
//       desc/cast/isA only; the module writes rxInit itself.
//   ACRX_NO_CONS_DEFINE_MEMBERS(MyClass, ParentClass)
//       plus rxInit registering a class without constructor, DXF or
//       application name (protocol and recorder classes).
//   ACRX_DXF_DEFINE_MEMBERS(MyClass, ParentClass, DwgVer, MaintVer, ProxyFlags, DXF_NAME, APP_NAME)
//       plus rxInit registering a drawing-object class whose pseudo-constructor
//       default-constructs MyClass; DXF_NAME and APP_NAME are written without
//       quotes.
// The runtime name is the class name as written. desc() keeps the descriptor
// in gpDesc; while it has none it looks the name up in the class dictionary.
// cast() and isKindOf() follow the registered parent chain, not the C++ bases.
// rxInit() with a descriptor already kept looks the name up first: the same
// descriptor means nothing to do, another class stops the process with
// acrx_abort("Class mismatch"); otherwise it registers the class.
//
// Classes of the platform itself (AcDbObject, AcDbEntity, AcGiWorldDraw ...)
// are registered by name when the system registry is created, so that modules
// can name them as parents before any of the platform's areas runs. The area
// that writes the real C++ class binds it to that registration:
//   class AcDbLine : public AcDbCurve { public: ACRX_DECLARE_MEMBERS(AcDbLine); ... };
//   ACRX_DEFINE_PLATFORM_MEMBERS(AcDbLine)          // in db/, concrete class
//   ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbCurve) // abstract class
// desc() then answers the pre-registered descriptor, and binding a concrete
// class sets the descriptor's pseudo-constructor. A name that is not in the
// platform's table (platform/rx/platformclasses.cpp) stops the process: add
// the class there, with its parent, first.

namespace plat {
// The registered class of that name, or null.
AcRxClass* rxFindClass(const ACHAR* name);
// For rxInit: false when `mine` is already registered under `name` (nothing
// to do); stops the process when another class holds the name; true when the
// class must be registered.
bool rxClaimRegistration(const AcRxClass* mine, const ACHAR* name);
// Binds a C++ class of the platform to its pre-registered descriptor.
AcRxClass* rxBindPlatformClass(const ACHAR* name, AcRxPseudoConstructor constructor);
// Default pseudo-constructor of a class.
template <class T>
AcRxObject* rxCreateInstance()
{
  return new T();
}
}  // namespace plat

#define KRV_RX_CONCAT_(a, b) a##b
#define KRV_RX_CONCAT(a, b) KRV_RX_CONCAT_(a, b)

#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                  \
  static AcRxClass* desc();                                               \
  static CLASS_NAME* cast(const AcRxObject* inPtr);                       \
  virtual AcRxClass* isA() const;                                         \
  static AcRxClass* gpDesc;                                               \
  static void rxInit();                                                   \
  static void rxInit(AppNameChangeFuncPtr appNameChange)

#define ACRX_DEFINE_MEMBERS_WITH_LOOKUP_(CLASS_NAME, LOOKUP)              \
  AcRxClass* CLASS_NAME::gpDesc = nullptr;                                \
  AcRxClass* CLASS_NAME::desc()                                           \
  {                                                                       \
    if (!gpDesc) gpDesc = LOOKUP;                                         \
    return gpDesc;                                                        \
  }                                                                       \
  AcRxClass* CLASS_NAME::isA() const { return CLASS_NAME::desc(); }       \
  CLASS_NAME* CLASS_NAME::cast(const AcRxObject* inPtr)                   \
  {                                                                       \
    return inPtr && inPtr->isKindOf(CLASS_NAME::desc()) ? (CLASS_NAME*)(inPtr) : nullptr; \
  }

#define ACRX_DEFINE_MEMBERS(CLASS_NAME) \
  ACRX_DEFINE_MEMBERS_WITH_LOOKUP_(CLASS_NAME, plat::rxFindClass(ACRX_T(#CLASS_NAME)))

#define ACRX_DEFINE_RXINIT_(CLASS_NAME, CREATE_EXPR)                      \
  void CLASS_NAME::rxInit() { CLASS_NAME::rxInit(nullptr); }              \
  void CLASS_NAME::rxInit(AppNameChangeFuncPtr appNameChange)             \
  {                                                                       \
    if (!plat::rxClaimRegistration(gpDesc, ACRX_T(#CLASS_NAME))) return;  \
    gpDesc = CREATE_EXPR;                                                 \
  }

#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)             \
  ACRX_DEFINE_MEMBERS(CLASS_NAME)                                         \
  ACRX_DEFINE_RXINIT_(CLASS_NAME,                                         \
                      newAcRxClass(ACRX_T(#CLASS_NAME), ACRX_T(#PARENT_CLASS), 0, 0, 0, nullptr, \
                                   nullptr, nullptr, appNameChange))

#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION,  \
                                PROXY_FLAGS, DXF_NAME, APP_NAME)                             \
  ACRX_DEFINE_MEMBERS(CLASS_NAME)                                                            \
  ACRX_DEFINE_RXINIT_(CLASS_NAME,                                                            \
                      newAcRxClass(ACRX_T(#CLASS_NAME), ACRX_T(#PARENT_CLASS), DWG_VERSION,  \
                                   MAINTENANCE_VERSION, PROXY_FLAGS,                         \
                                   &plat::rxCreateInstance<CLASS_NAME>, ACRX_T(#DXF_NAME),   \
                                   ACRX_T(#APP_NAME), appNameChange))

#define ACRX_PLATFORM_MEMBERS_(CLASS_NAME, CONSTRUCTOR)                                     \
  ACRX_DEFINE_MEMBERS_WITH_LOOKUP_(CLASS_NAME,                                              \
                                   plat::rxBindPlatformClass(ACRX_T(#CLASS_NAME), CONSTRUCTOR)) \
  void CLASS_NAME::rxInit() { CLASS_NAME::desc(); }                                         \
  void CLASS_NAME::rxInit(AppNameChangeFuncPtr) { CLASS_NAME::desc(); }                     \
  [[maybe_unused]] static AcRxClass* const KRV_RX_CONCAT(krvRxPlatformBinding_, __COUNTER__) = \
      CLASS_NAME::desc();

#define ACRX_DEFINE_PLATFORM_MEMBERS(CLASS_NAME) \
  ACRX_PLATFORM_MEMBERS_(CLASS_NAME, &plat::rxCreateInstance<CLASS_NAME>)
#define ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(CLASS_NAME) ACRX_PLATFORM_MEMBERS_(CLASS_NAME, nullptr)
