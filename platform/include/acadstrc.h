#pragma once
#include "adesk.h"

// Host status codes. The numbers are what stored files, tests and module
// code rely on; do not renumber.
namespace Acad {
enum ErrorStatus : int {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eAmbiguousInput = 4,
  eAmbiguousOutput = 5,
  eOutOfMemory = 6,
  eNoDatabase = 11,
  eNullObjectPointer = 15,
  eNullObjectId = 16,
  eNullEntityPointer = 20,
  eNotThatKindOfClass = 21,
  eKeyNotFound = 22,
  eInvalidIndex = 24,
  eInvalidExtents = 30,
  eUnknownHandle = 31,
  eInvalidType = 33,
  eNotHandled = 34,
  eObsoleteVersion = 37,
  eWrongObjectType = 46,
  eInvalidDxfCode = 50,
  eBadDxfSequence = 52,
  eDxfReadFailed = 63,
  eDwgObjectImproperlyRead = 67,
  eWasErased = 80,
  ePermanentlyErased = 81,
  eWasOpenForWrite = 83,
  eOnLockedLayer = 87,
  eCannotBeErasedByCaller = 105,
  eAuditFailed = 120,
  eAuditFixedErrors = 122,
  eAuditFoundErrors = 123,
  eNoDocument = 124,
  eGeneralModelingFailure = 150,
  eDegenerateGeometry = 153,
  eNotPlanar = 158,
  eCannotExplodeEntity = 159,
  eWrongSubentityType = 230,
  eWrongDatabase = 251,
  eMakeMeProxy = 301,
  eNoExtensionDictionary = 303,
  eNoActiveDocument = 330,
  eSkipped = 331,
  eNullPtr = 506,
};
}  // namespace Acad

// The host's text of a status; null for a number that names no status.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus es);
