#pragma once
#include "adesk.h"

// Basic runtime-class types shared by every rx header.
class AcRxClass;
class AcRxObject;

namespace AcRx {

// Messages the dynamic linker and the host send to a module's acrxEntryPoint.
enum AppMsgCode : int {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
};

// What acrxEntryPoint answers.
enum AppRetCode : int {
  kRetOK = 0,
  kRetError = 3,
};

// Result of AcRxObject::comparedTo.
enum Ordering : int {
  kLessThan = -1,
  kEqual = 0,
  kGreaterThan = 1,
  kNotOrderable = 2,
};

}  // namespace AcRx

// Names of the entries of the system registry (acrxSysRegistry()).
#define ACRX_CLASS_DICTIONARY ACRX_T("ClassDictionary")
#define ACRX_SERVICE_DICTIONARY ACRX_T("ServiceDictionary")
#define ACRX_DYNAMIC_LINKER ACRX_T("DynamicLinker")
#define ACRX_EVENT_OBJ ACRX_T("AcRxEvent")

// Creates a new default instance of a runtime class.
using AcRxPseudoConstructor = AcRxObject* (*)();

// Lets a module give its classes another application name when a drawing is
// saved in an older format: the function sets newAppName to a string made
// with acutNewString (the host frees it) or leaves it null to keep the name.
using AppNameChangeFuncPtr = void (*)(const AcRxClass* classObj, ACHAR*& newAppName, int saveVer);
