#pragma once
// Filing single fields of the macro input records: ints filed as 16-bit
// numbers, booleans as Bool, texts as wide strings. A failed read leaves
// the field as it was; the filer keeps the failure in its status.
#include "filer/dwgfiler.h"
#include "win/cstring.h"

namespace krv::macrodict {

inline void readUInt16(AcDbDwgFiler* filer, int& field)
{
  Adesk::UInt16 value = 0;
  if (filer->readUInt16(&value) == Acad::eOk) field = value;  // zero-extended
}

inline void writeUInt16(AcDbDwgFiler* filer, int field)
{
  filer->writeUInt16(static_cast<Adesk::UInt16>(field));  // the low 16 bits
}

inline void readInt16(AcDbDwgFiler* filer, int& field)
{
  Adesk::Int16 value = 0;
  if (filer->readInt16(&value) == Acad::eOk) field = value;  // sign-extended
}

inline void writeInt16(AcDbDwgFiler* filer, int field)
{
  filer->writeInt16(static_cast<Adesk::Int16>(static_cast<Adesk::UInt16>(field)));
}

inline void readBool(AcDbDwgFiler* filer, bool& field)
{
  bool value = false;
  if (filer->readBool(&value) == Acad::eOk) field = value;
}

inline void readDouble(AcDbDwgFiler* filer, double& field)
{
  double value = 0.0;
  if (filer->readDouble(&value) == Acad::eOk) field = value;
}

inline void readText(AcDbDwgFiler* filer, CString& field)
{
  AcString value;
  if (filer->readString(value) == Acad::eOk) field = value.kwszPtr();
}

inline void writeText(AcDbDwgFiler* filer, const CString& field) { filer->writeString(field.GetString()); }

}  // namespace krv::macrodict
