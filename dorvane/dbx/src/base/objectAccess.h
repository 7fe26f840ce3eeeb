#pragma once
// The element state's access to its drawing object, the same in every
// element class of the module.
#define KRV_BE_DEFINE_OBJECT_ACCESS(CLASS_NAME)                          \
  void CLASS_NAME::acdb_assertWriteEnabled() { assertWriteEnabled(); }   \
  void CLASS_NAME::acdb_assertReadEnabled() const { assertReadEnabled(); } \
  AcRxClass* CLASS_NAME::acdb_isA() const { return isA(); }              \
  int CLASS_NAME::acdb_isNewObject() const { return isNewObject() ? 1 : 0; } \
  AcDbObjectId CLASS_NAME::acdb_id() const { return objectId(); }
