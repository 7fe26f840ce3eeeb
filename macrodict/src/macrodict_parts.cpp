// The part of the DWG record that each macro type adds: the wall with its
// four record lists, the stair, the shaft and the column. Only the members
// named here are filed; the others keep what they hold.
#include "KRV_CMacroDictObj.h"
#include "macrodict_fields.h"

#include "filer/filerpeek.h"

#include <vector>

using namespace KRV_Cadinp;
using namespace krv::macrodict;

namespace {

// Items of one record of each wall list: the least a record takes in a file.
constexpr Adesk::Int64 kWabItems = 5;
constexpr Adesk::Int64 kWausItems = 8;
constexpr Adesk::Int64 kWdiItems = 3;
constexpr Adesk::Int64 kWhoeItems = 5;

// A wall list: its count, then that many records. A count that the rest of
// the record cannot hold fails the read before the list is touched; records
// are only kept as far as they were read, so a filer that cannot tell how
// much is left still stops at the first failed read.
template <class Record, class Reader>
bool readList(AcDbDwgFiler* filer, std::vector<Record>& list, Adesk::Int64 itemsPerRecord, int version,
              Reader read)
{
  Adesk::UInt32 count = 0;
  filer->readUInt32(&count);
  if (filer->filerStatus() != Acad::eOk) return false;
  if (!plat::countFits(filer, count, itemsPerRecord)) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return false;
  }
  std::vector<Record> records;
  if (plat::itemsLeft(filer) >= 0) records.reserve(count);
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    Record record;
    read(record, filer, version);
    records.push_back(record);
  }
  list = std::move(records);
  return filer->filerStatus() == Acad::eOk;
}

template <class Record, class Writer>
void writeList(AcDbDwgFiler* filer, const std::vector<Record>& list, Writer write)
{
  filer->writeUInt32(static_cast<Adesk::UInt32>(list.size()));
  for (const Record& record : list) write(record, filer);
}

// The value set: both switches and the six values.
void readValueSet(AcDbDwgFiler* filer, ciValueSet& values)
{
  readBool(filer, values.flag1);
  readBool(filer, values.flag2);
  for (double& value : values.values) readDouble(filer, value);
}

void writeValueSet(AcDbDwgFiler* filer, const ciValueSet& values)
{
  filer->writeBool(values.flag1);
  filer->writeBool(values.flag2);
  for (double value : values.values) filer->writeDouble(value);
}

}  // namespace

void KRV_CMacroDictObj::readWall(AcDbDwgFiler* filer, int version)
{
  dwgInFieldsGeo(m_wall.geo, filer, version);
  if (!readList(filer, m_wall.wab, kWabItems, version, &dwgInFieldsWab) ||
      !readList(filer, m_wall.waus, kWausItems, version, &dwgInFieldsWaus) ||
      !readList(filer, m_wall.wdi, kWdiItems, version, &dwgInFieldsWdi) ||
      !readList(filer, m_wall.whoe, kWhoeItems, version, &dwgInFieldsWhoe))
    return;
  for (int i = 0; i < 3; ++i) dwgInFieldsReinf(m_wall.reinf[i], filer, version);
  dwgInFieldsGeneral(m_wall.general, filer, version);
  readValueSet(filer, m_wall.values);
  readDouble(filer, m_wall.value);
  readUInt16(filer, m_wall.number);
}

void KRV_CMacroDictObj::writeWall(AcDbDwgFiler* filer) const
{
  dwgOutFieldsGeo(m_wall.geo, filer);
  writeList(filer, m_wall.wab, &dwgOutFieldsWab);
  writeList(filer, m_wall.waus, &dwgOutFieldsWaus);
  writeList(filer, m_wall.wdi, &dwgOutFieldsWdi);
  writeList(filer, m_wall.whoe, &dwgOutFieldsWhoe);
  for (int i = 0; i < 3; ++i) dwgOutFieldsReinf(m_wall.reinf[i], filer);
  dwgOutFieldsGeneral(m_wall.general, filer);
  writeValueSet(filer, m_wall.values);
  filer->writeDouble(m_wall.value);
  writeUInt16(filer, m_wall.number);
}

void KRV_CMacroDictObj::readStair(AcDbDwgFiler* filer, int version)
{
  dwgInFieldsGeneral(m_stair.general, filer, version);
  readValueSet(filer, m_stair.values);
  dwgInFieldsGeoStair(m_stair.geo, filer, version);
  dwgInFieldsConnecStair(m_stair.connec, filer, version);
  for (ciReinf& reinf : m_stair.reinf) dwgInFieldsReinf(reinf, filer, version);
}

void KRV_CMacroDictObj::writeStair(AcDbDwgFiler* filer) const
{
  dwgOutFieldsGeneral(m_stair.general, filer);
  writeValueSet(filer, m_stair.values);
  dwgOutFieldsGeoStair(m_stair.geo, filer);
  dwgOutFieldsConnecStair(m_stair.connec, filer);
  for (const ciReinf& reinf : m_stair.reinf) dwgOutFieldsReinf(reinf, filer);
}

void KRV_CMacroDictObj::readShaft(AcDbDwgFiler* filer, int version)
{
  dwgInFieldsGeneral(m_shaft.general, filer, version);
  readValueSet(filer, m_shaft.values);
  dwgInFieldsGeoShaft(m_shaft.geo, filer, version);
  dwgInFieldsGeoPumpShaft(m_shaft.pump, filer, version);
  for (int i = 0; i < 4; ++i) dwgInFieldsReinf(m_shaft.reinf[i], filer, version);
}

void KRV_CMacroDictObj::writeShaft(AcDbDwgFiler* filer) const
{
  dwgOutFieldsGeneral(m_shaft.general, filer);
  writeValueSet(filer, m_shaft.values);
  dwgOutFieldsGeoShaft(m_shaft.geo, filer);
  dwgOutFieldsGeoPumpShaft(m_shaft.pump, filer);
  for (int i = 0; i < 4; ++i) dwgOutFieldsReinf(m_shaft.reinf[i], filer);
}

// The column files only the first switch and the first value of its value
// set, and its record's two extra values after the record.
void KRV_CMacroDictObj::readColumn(AcDbDwgFiler* filer, int version)
{
  dwgInFieldsGeneral(m_column.general, filer, version);
  readBool(filer, m_column.values.flag1);
  readDouble(filer, m_column.values.values[0]);
  dwgInFieldsGeoColumn(m_column.geo, filer, version);
  dwgInFieldsReinf(m_column.reinf, filer, version);
  readDouble(filer, m_column.reinf.value7);
  readDouble(filer, m_column.reinf.value8);
}

void KRV_CMacroDictObj::writeColumn(AcDbDwgFiler* filer) const
{
  dwgOutFieldsGeneral(m_column.general, filer);
  filer->writeBool(m_column.values.flag1);
  filer->writeDouble(m_column.values.values[0]);
  dwgOutFieldsGeoColumn(m_column.geo, filer);
  dwgOutFieldsReinf(m_column.reinf, filer);
  filer->writeDouble(m_column.reinf.value7);
  filer->writeDouble(m_column.reinf.value8);
}
