#include "properties_map.h"

#include "SmartAssert.h"
#include "byte_text_filing.h"
#include "filer/dwgfiler.h"

namespace krv {
namespace acad {

namespace {

// The file name and lines under which the reader's checks report.
constexpr const char* kSourceFile = "base/dbx/src/properties_map";
constexpr int kVersionCheckLine = 62;
constexpr int kTypeCheckLine = 120;

constexpr Adesk::Int32 kVersion = 1;


void raiseAssertion(const char* expression, int line)
{
  KRV_REPORT_AT(expression, kSourceFile, line);
}

class ValueWriter : public boost::static_visitor<Acad::ErrorStatus> {
public:
  explicit ValueWriter(AcDbDwgFiler& filer) : m_filer(filer) {}
  Acad::ErrorStatus operator()(double value) const { return m_filer.writeDouble(value); }
  Acad::ErrorStatus operator()(const std::string& value) const { return krv::filing::writeByteText(m_filer, value); }
  Acad::ErrorStatus operator()(const AcDbSoftPointerId& value) const { return m_filer.writeSoftPointerId(value); }
  Acad::ErrorStatus operator()(const AcGeMatrix3d& value) const
  {
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        const Acad::ErrorStatus es = m_filer.writeDouble(value.entry[row][col]);
        if (es != Acad::eOk) return es;
      }
    return Acad::eOk;
  }
  Acad::ErrorStatus operator()(const AcGePoint3d& value) const { return m_filer.writePoint3d(value); }

private:
  AcDbDwgFiler& m_filer;
};

Acad::ErrorStatus readValue(AcDbDwgFiler& filer, Adesk::Int32 tag, DataValue& value)
{
  Acad::ErrorStatus es = Acad::eOk;
  switch (tag) {
  case 0: {
    double number = 0.0;
    es = filer.readDouble(&number);
    if (es == Acad::eOk) value = number;
    break;
  }
  case 1: {
    std::string text;
    es = krv::filing::readByteText(filer, text);
    if (es == Acad::eOk) value = text;
    break;
  }
  case 2: {
    AcDbSoftPointerId id;
    es = filer.readSoftPointerId(&id);
    if (es == Acad::eOk) value = id;
    break;
  }
  case 3: {
    AcGeMatrix3d matrix;
    for (int row = 0; row < 4 && es == Acad::eOk; ++row)
      for (int col = 0; col < 4 && es == Acad::eOk; ++col) es = filer.readDouble(&matrix.entry[row][col]);
    if (es == Acad::eOk) value = matrix;
    break;
  }
  case 4: {
    AcGePoint3d point;
    es = filer.readPoint3d(&point);
    if (es == Acad::eOk) value = point;
    break;
  }
  default:
    raiseAssertion("0", kTypeCheckLine);
    throw Acad::eMakeMeProxy;
  }
  return es;
}

}  // namespace

DataValuesWrapper::DataValuesWrapper() = default;
DataValuesWrapper::~DataValuesWrapper() = default;

bool DataValuesWrapper::has(const std::string& name) const { return by_name().count(name) != 0; }

bool DataValuesWrapper::remove(const std::string& name) { return by_name().erase(name) != 0; }

Acad::ErrorStatus dwgout(AcDbDwgFiler& filer, const DataValuesWrapper& values)
{
  Acad::ErrorStatus es = filer.writeInt32(kVersion);
  if (es != Acad::eOk) return es;
  es = filer.writeInt32(static_cast<Adesk::Int32>(values.raw().size()));
  if (es != Acad::eOk) return es;
  for (const NamedDataValue& entry : values.raw()) {
    if ((es = krv::filing::writeByteText(filer, entry.name)) != Acad::eOk) return es;
    if ((es = filer.writeInt32(static_cast<Adesk::Int32>(entry.value.which()))) != Acad::eOk) return es;
    if ((es = boost::apply_visitor(ValueWriter(filer), entry.value)) != Acad::eOk) return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus dwgin(AcDbDwgFiler& filer, DataValuesWrapper& values)
{
  values.raw().clear();

  Adesk::Int32 version = 0;
  Acad::ErrorStatus es = filer.readInt32(&version);
  if (es != Acad::eOk) return es;
  if (version != kVersion) {
    raiseAssertion("version == 1", kVersionCheckLine);
    return Acad::eMakeMeProxy;
  }

  Adesk::Int32 count = 0;
  if ((es = filer.readInt32(&count)) != Acad::eOk) return es;

  // Each entry reads from the filer, so a count larger than the record
  // ends at the first failed read.
  for (Adesk::Int32 i = 0; i < count; ++i) {
    NamedDataValue entry{std::string(), DataValue(0.0)};
    if ((es = krv::filing::readByteText(filer, entry.name)) != Acad::eOk) return es;
    Adesk::Int32 tag = 0;
    if ((es = filer.readInt32(&tag)) != Acad::eOk) return es;
    if ((es = readValue(filer, tag, entry.value)) != Acad::eOk) return es;
    values.raw().push_back(std::move(entry));  // a repeated name keeps the first entry
  }
  return Acad::eOk;
}

}  // namespace acad
}  // namespace krv
