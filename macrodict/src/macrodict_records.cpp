// The DWG filers of the macro input records, each in its record's field
// order. The record version is handed on to the readers but changes nothing.
#include "KRV_CMacroDictObj.h"
#include "macrodict_fields.h"

using namespace KRV_Cadinp;
using namespace krv::macrodict;

// Reads and writes the records as paired methods: a reader must ask for exactly the items its
// writer put out, in the same order and width, because a DWG record is read purely by position.
// Several pairs use an order that differs from the declaration in the struct, so a change to one
// side needs the same change on the other. The readers fill the caller's record in place, field by
// field, and do not stop at a failed read. A failure reaches the caller through the filer status
// that every method returns at its end.
Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsGeneral(ciGeneral& record, AcDbDwgFiler* filer, int)
{
  readText(filer, record.text1);
  readInt16(filer, record.number);
  readBool(filer, record.flag);
  readText(filer, record.text2);
  readText(filer, record.text3);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsGeneral(ciGeneral record, AcDbDwgFiler* filer)
{
  // The order is text1, number, flag, text2, text3, while the struct declares the flag first and
  // the number last.
  writeText(filer, record.text1);
  writeInt16(filer, record.number);
  filer->writeBool(record.flag);
  writeText(filer, record.text2);
  writeText(filer, record.text3);
  return filer->filerStatus();
}

// The loop goes over pointers to the fields, so each value lands in the caller's record and not in
// a copy.
Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsGeo(ciGEO& record, AcDbDwgFiler* filer, int)
{
  for (double* value : {&record.value1, &record.value2, &record.value3}) readDouble(filer, *value);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsGeo(ciGEO record, AcDbDwgFiler* filer)
{
  for (double value : {record.value1, record.value2, record.value3}) filer->writeDouble(value);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsGeoStair(ciStairGeo& record, AcDbDwgFiler* filer, int)
{
  // Unsigned 16 bits: 0 to 65535 come back unchanged, while -1 would return as 65535.
  readUInt16(filer, record.number);
  // This sequence is the file layout, not a sorted list: the first double in the record belongs to
  // value4, the second to value8. Sorting it by name would put existing values into the wrong
  // fields without any read failing.
  for (double* value : {&record.value4, &record.value8, &record.value2, &record.value1, &record.value7,
                        &record.value3, &record.value5, &record.value6, &record.value9})
    readDouble(filer, *value);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsGeoStair(ciStairGeo record, AcDbDwgFiler* filer)
{
  writeUInt16(filer, record.number);
  // Must stay item for item the sequence of dwgInFieldsGeoStair; all nine are doubles, so a swap
  // would go unnoticed by the filer.
  for (double value : {record.value4, record.value8, record.value2, record.value1, record.value7, record.value3,
                       record.value5, record.value6, record.value9})
    filer->writeDouble(value);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsConnecStair(ciStairConnec& record, AcDbDwgFiler* filer, int)
{
  // Both numbers come first and the flag last, though the struct opens with the flag and has the
  // numbers in its middle.
  readUInt16(filer, record.number1);
  readUInt16(filer, record.number2);
  for (double* value : {&record.value1, &record.value2, &record.value3, &record.value4}) readDouble(filer, *value);
  readBool(filer, record.flag);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsConnecStair(ciStairConnec record, AcDbDwgFiler* filer)
{
  writeUInt16(filer, record.number1);
  writeUInt16(filer, record.number2);
  for (double value : {record.value1, record.value2, record.value3, record.value4}) filer->writeDouble(value);
  filer->writeBool(record.flag);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsGeoColumn(ciColumnGeo& record, AcDbDwgFiler* filer, int)
{
  for (double* value : {&record.value1, &record.value2, &record.value3, &record.value4, &record.value5})
    readDouble(filer, *value);
  // Signed 16 bits, unlike the stair's number: -1 survives the round trip, but 40000 would come
  // back as -25536.
  readInt16(filer, record.number1);
  readInt16(filer, record.number2);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsGeoColumn(ciColumnGeo record, AcDbDwgFiler* filer)
{
  for (double value : {record.value1, record.value2, record.value3, record.value4, record.value5})
    filer->writeDouble(value);
  writeInt16(filer, record.number1);
  writeInt16(filer, record.number2);
  return filer->filerStatus();
}

// Six doubles and then the flag; the pump record differs by a seventh double, so the two readers
// cannot stand in for each other.
Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsGeoShaft(ciShaftGeo& record, AcDbDwgFiler* filer, int)
{
  for (double* value : {&record.value1, &record.value2, &record.value3, &record.value4, &record.value5,
                        &record.value6})
    readDouble(filer, *value);
  readBool(filer, record.flag);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsGeoShaft(ciShaftGeo record, AcDbDwgFiler* filer)
{
  for (double value : {record.value1, record.value2, record.value3, record.value4, record.value5, record.value6})
    filer->writeDouble(value);
  filer->writeBool(record.flag);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsGeoPumpShaft(ciShaftGeoPump& record, AcDbDwgFiler* filer, int)
{
  // Seven doubles come before the flag. Reading one fewer would leave the flag's read facing a
  // double and shift everything after it.
  for (double* value : {&record.value1, &record.value2, &record.value3, &record.value4, &record.value5,
                        &record.value6, &record.value7})
    readDouble(filer, *value);
  readBool(filer, record.flag);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsGeoPumpShaft(ciShaftGeoPump record, AcDbDwgFiler* filer)
{
  for (double value : {record.value1, record.value2, record.value3, record.value4, record.value5, record.value6,
                       record.value7})
    filer->writeDouble(value);
  filer->writeBool(record.flag);
  return filer->filerStatus();
}

// Files nine items: six doubles, two switches and a text. The number, value7 and value8 are left
// as they are; readColumn fetches the two values itself, right after this call.
Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsReinf(ciReinf& record, AcDbDwgFiler* filer, int)
{
  // The doubles alternate between the two halves of the struct: 3, 6, 1, 4, 2, 5.
  for (double* value : {&record.value3, &record.value6, &record.value1, &record.value4, &record.value2,
                        &record.value5})
    readDouble(filer, *value);
  // flag2 comes before flag1 in the file, so the two lines must not be swapped.
  readBool(filer, record.flag2);
  readBool(filer, record.flag1);
  readText(filer, record.text);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsReinf(ciReinf record, AcDbDwgFiler* filer)
{
  // The same alternating order as in dwgInFieldsReinf, followed by flag2 and flag1.
  for (double value : {record.value3, record.value6, record.value1, record.value4, record.value2, record.value5})
    filer->writeDouble(value);
  filer->writeBool(record.flag2);
  filer->writeBool(record.flag1);
  writeText(filer, record.text);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsHook(ciHook& record, AcDbDwgFiler* filer, int)
{
  // The value precedes the number, the reverse of the declaration.
  readDouble(filer, record.value);
  readUInt16(filer, record.number);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsHook(ciHook record, AcDbDwgFiler* filer)
{
  filer->writeDouble(record.value);
  writeUInt16(filer, record.number);
  return filer->filerStatus();
}

// Takes 1 + 3 + 1 = 5 items. kWabItems states the same count for the check in readList, so a field
// added here has to be counted there too.
Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsWab(ciWAB& record, AcDbDwgFiler* filer, int)
{
  readUInt16(filer, record.number1);
  for (double* value : {&record.value1, &record.value2, &record.value3}) readDouble(filer, *value);
  readUInt16(filer, record.number2);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsWab(const ciWAB& record, AcDbDwgFiler* filer)
{
  writeUInt16(filer, record.number1);
  for (double value : {record.value1, record.value2, record.value3}) filer->writeDouble(value);
  writeUInt16(filer, record.number2);
  return filer->filerStatus();
}

// Takes 1 + 5 + 2 = 8 items, which kWausItems must match.
Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsWaus(ciWAUS& record, AcDbDwgFiler* filer, int)
{
  readUInt16(filer, record.number);
  for (double* value : {&record.value1, &record.value2, &record.value3, &record.value4, &record.value5})
    readDouble(filer, *value);
  readBool(filer, record.flag1);
  readBool(filer, record.flag2);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsWaus(const ciWAUS& record, AcDbDwgFiler* filer)
{
  writeUInt16(filer, record.number);
  for (double value : {record.value1, record.value2, record.value3, record.value4, record.value5})
    filer->writeDouble(value);
  filer->writeBool(record.flag1);
  filer->writeBool(record.flag2);
  return filer->filerStatus();
}

// Takes 3 items, matching kWdiItems. The number comes last and is signed, so it holds -32768 to
// 32767.
Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsWdi(ciWDI& record, AcDbDwgFiler* filer, int)
{
  readDouble(filer, record.value1);
  readDouble(filer, record.value2);
  readInt16(filer, record.number);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsWdi(const ciWDI& record, AcDbDwgFiler* filer)
{
  filer->writeDouble(record.value1);
  filer->writeDouble(record.value2);
  writeInt16(filer, record.number);
  return filer->filerStatus();
}

// Takes 1 + 3 + 1 = 5 items, matching kWhoeItems.
Acad::ErrorStatus KRV_CMacroDictObj::dwgInFieldsWhoe(ciWHOE& record, AcDbDwgFiler* filer, int)
{
  readUInt16(filer, record.number);
  for (double* value : {&record.value1, &record.value2, &record.value3}) readDouble(filer, *value);
  readBool(filer, record.flag);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFieldsWhoe(const ciWHOE& record, AcDbDwgFiler* filer)
{
  writeUInt16(filer, record.number);
  for (double value : {record.value1, record.value2, record.value3}) filer->writeDouble(value);
  filer->writeBool(record.flag);
  return filer->filerStatus();
}
