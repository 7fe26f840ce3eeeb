/*
 * Turns a status code into its enumerator's name as wide text through one switch, whose cases a
 * local macro writes.
 */
#include "acadstrc.h"

const ACHAR* acadErrorStatusText(Acad::ErrorStatus es)
{
  switch (es) {
// The name is used twice, as the case label and as the text returned, so the two cannot drift
// apart: KRV_STATUS_TEXT(eOk) becomes case Acad::eOk returning L"eOk". A status listed twice would
// not compile, as its case value would be repeated.
#define KRV_STATUS_TEXT(name) \
  case Acad::name:            \
    return L## #name;
    KRV_STATUS_TEXT(eOk)
    KRV_STATUS_TEXT(eNotImplementedYet)
    KRV_STATUS_TEXT(eNotApplicable)
    KRV_STATUS_TEXT(eInvalidInput)
    KRV_STATUS_TEXT(eAmbiguousInput)
    KRV_STATUS_TEXT(eAmbiguousOutput)
    KRV_STATUS_TEXT(eOutOfMemory)
    KRV_STATUS_TEXT(eNoDatabase)
    KRV_STATUS_TEXT(eNullObjectPointer)
    KRV_STATUS_TEXT(eNullObjectId)
    KRV_STATUS_TEXT(eNullEntityPointer)
    KRV_STATUS_TEXT(eNotThatKindOfClass)
    KRV_STATUS_TEXT(eKeyNotFound)
    KRV_STATUS_TEXT(eInvalidIndex)
    KRV_STATUS_TEXT(eInvalidExtents)
    KRV_STATUS_TEXT(eUnknownHandle)
    KRV_STATUS_TEXT(eInvalidType)
    KRV_STATUS_TEXT(eNotHandled)
    KRV_STATUS_TEXT(eObsoleteVersion)
    KRV_STATUS_TEXT(eWrongObjectType)
    KRV_STATUS_TEXT(eInvalidDxfCode)
    KRV_STATUS_TEXT(eBadDxfSequence)
    KRV_STATUS_TEXT(eDxfReadFailed)
    KRV_STATUS_TEXT(eDwgObjectImproperlyRead)
    KRV_STATUS_TEXT(eWasErased)
    KRV_STATUS_TEXT(ePermanentlyErased)
    KRV_STATUS_TEXT(eWasOpenForWrite)
    KRV_STATUS_TEXT(eOnLockedLayer)
    KRV_STATUS_TEXT(eCannotBeErasedByCaller)
    KRV_STATUS_TEXT(eAuditFailed)
    KRV_STATUS_TEXT(eAuditFixedErrors)
    KRV_STATUS_TEXT(eAuditFoundErrors)
    KRV_STATUS_TEXT(eNoDocument)
    KRV_STATUS_TEXT(eGeneralModelingFailure)
    KRV_STATUS_TEXT(eDegenerateGeometry)
    KRV_STATUS_TEXT(eNotPlanar)
    KRV_STATUS_TEXT(eCannotExplodeEntity)
    KRV_STATUS_TEXT(eWrongSubentityType)
    KRV_STATUS_TEXT(eWrongDatabase)
    KRV_STATUS_TEXT(eMakeMeProxy)
    KRV_STATUS_TEXT(eNoExtensionDictionary)
    KRV_STATUS_TEXT(eNoActiveDocument)
    KRV_STATUS_TEXT(eSkipped)
    KRV_STATUS_TEXT(eNullPtr)
#undef KRV_STATUS_TEXT
  }
  // With no default case, a status missing from the list leaves the switch and ends here, so a
  // caller must be ready for null before it prints the text.
  return nullptr;
}
