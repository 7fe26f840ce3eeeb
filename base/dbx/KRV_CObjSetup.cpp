/*
 * Holds a drawing's setup values and files them to DWG, DXF and Lisp lists. Writers put out the
 * current layout, while readers first take the version and then follow the layout that version
 * had, filling in values for items it lacked. DWG and newer DXF records are positional, so write
 * and read order must match item by item; DXF records below version 10 are keyed by group code.
 * After either kind of read, checkInsUnits brings the scale factor and the drawing's insertion
 * units into agreement. Colour, line weight, text height and dimension style are parallel tables
 * indexed by size class.
 */
#include "KRV_CObjSetup.h"

#include "krvdxfitems.h"
#include "krvresbuf.h"

#include "krv_basecheck.h"
#include "KRV_CSaveProxyDbx.h"
#include "krv_setupaccess.h"
#include "krvostream.h"
#include "krvtolerance.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "krv_versionrule.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

ACRX_DXF_DEFINE_MEMBERS(KRV_CObjSetup, AcDbObject, 31, 81, 0, KRV_CObjSetup, KRV_OE_LOADER_201)

const Adesk::Int32 KRV_CObjSetup::ms_dUzurOvede = static_cast<Adesk::Int32>(0xE5A914ECu);

// A macro and not a function, so that __LINE__ is the line of the failing call.
#define KRV_SETUP_CHECK(expr) krv::base::statusCheck((expr), krv::base::kSrcSetupObj, __LINE__)

namespace {

// The four tables run in parallel, one column per size class. Index 2, for example, gives colour
// 2, line weight 0.35, text height 3.5 and style KRVI35. A change of order in one table must be
// made in the others too.
constexpr Adesk::Int16 kDefaultColor[7] = {7, 1, 2, 3, 4, 5, 6};
constexpr AcDb::LineWeight kDefaultLineWeight[7] = {AcDb::kLnWt018, AcDb::kLnWt025, AcDb::kLnWt035, AcDb::kLnWt050,
                                                    AcDb::kLnWt070, AcDb::kLnWt100, AcDb::kLnWt140};
constexpr double kDefaultTxtHeight[7] = {1.8, 2.5, 3.5, 5, 7, 10, 14};
const wchar_t* const kDefaultDimStyle[7] = {L"KRVI18", L"KRVI25", L"KRVI35", L"KRVI50",
                                           L"KRVI70", L"KRVI100", L"KRVI140"};

// Guards the public accessors: valid indices run from 0 to kClassCount - 1.
bool validIndex(int index) { return index >= 0 && index < KRV_CObjSetup::kClassCount; }


AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// Drawing units per metre of a database's insertion units; `fallback` for
// undefined units.
double unitsPerMetre(AcDbDatabase* db, double fallback)
{
  // A missing database counts as undefined units.
  if (!db || db->insunits() == AcDb::kUnitsUndefined) return fallback;
  double factor = 1.0;
  // The factor is metres per drawing unit, and the result is its inverse. For millimetres the
  // factor is 0.001, so the function returns 1000.
  KRV_SETUP_CHECK(acdbGetUnitsConversion(db->insunits(), AcDb::kUnitsMeters, factor));
  return 1.0 / factor;
}

// The text of a group; the empty text for a group without one.
CString groupText(const resbuf& rb) { return CString(krv::base::groupText(rb)); }

// Indices of the size-class tables a DWG record of version v holds: first
// and last as stored. Indices beyond the tables are read and dropped.
void classRange(int version, int storedLast, int& first, int& last)
{
  // Version 11 and later store their last index: 6 gives the range 0 to 6. Versions 2 to 10 have
  // five fixed entries, 0 to 4.
  if (version > 10) {
    first = 0;
    last = storedLast;
  } else if (version > 1) {
    first = 0;
    last = 4;
  } else {
    // The oldest records also hold five entries, but they belong to indices 1 to 5. Entry 0 keeps
    // the value it had before the read.
    first = 1;
    last = 5;
  }
}

}  // namespace

KRV_CObjSetup::KRV_CObjSetup()
    : m_DwgVersion(kCurrentVersion),
      m_UseAnnotativeMode(1),
      m_Thp(0.0175),
      m_LayDefFile(L"Layers.ldf"),
      m_Masstab(krv_getDefaultModelScale()),
      m_TekoralVersion(CString(L"20.1") + CString(L" Build")),
      m_VportSecScale(1),
      m_DimRoundMode(0),
      m_SmallMm(1),
      m_ScaleFacToMeter(1.0),
      m_SetupZDir(AcGeVector3d::kZAxis),
      m_SetupAng(0.0),
      m_ByLayerOnly(0),
      m_DispCoorZval(0),
      m_SaveProxy(1),
      m_LastPosition(L"POS0"),
      m_BinaryValue(0),
      m_BinaryChunk(&m_BinaryValue)
{
  // Readers of older records fill only part of these tables, so the defaults set here remain in
  // the other entries.
  for (int i = 0; i < kClassCount; ++i) {
    m_Color[i] = kDefaultColor[i];
    m_LineWeight[i] = kDefaultLineWeight[i];
    m_TxtHeight[i] = kDefaultTxtHeight[i];
    m_DimStyle[i] = kDefaultDimStyle[i];
  }
  AcDbDatabase* db = workingDatabase();
  // The units are tested here because the fallback differs: without a database or with undefined
  // units the program's default factor is used, not 1.0.
  if (db && db->insunits() != AcDb::kUnitsUndefined)
    m_ScaleFacToMeter = unitsPerMetre(db, 1.0);
  else
    m_ScaleFacToMeter = krv_getDefaultScaleFacToMeter();
}

KRV_CObjSetup::~KRV_CObjSetup() = default;

// ------------------------------------------------------------ members

Acad::ErrorStatus KRV_CObjSetup::getColor(int index, Adesk::Int16& color) const
{
  assertReadEnabled();
  // On a bad index the caller's variable stays untouched. The other indexed getters do the same.
  if (!validIndex(index)) return Acad::eInvalidInput;
  color = m_Color[index];
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::setColor(int index, Adesk::Int16 color)
{
  // Must come before the assignment: the call checks that the object is open for write and lets
  // undo record the old state. The same order holds in each setter below that changes a field.
  assertWriteEnabled();
  if (!validIndex(index)) return Acad::eInvalidInput;
  m_Color[index] = color;
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::getLineWeight(int index, AcDb::LineWeight& weight) const
{
  assertReadEnabled();
  if (!validIndex(index)) return Acad::eInvalidInput;
  weight = m_LineWeight[index];
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::setLineWeight(int index, AcDb::LineWeight weight)
{
  assertWriteEnabled();
  if (!validIndex(index)) return Acad::eInvalidInput;
  m_LineWeight[index] = weight;
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::getTxtHeight(int index, double& height) const
{
  assertReadEnabled();
  if (!validIndex(index)) return Acad::eInvalidInput;
  height = m_TxtHeight[index];
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::setTxtHeight(int index, double height)
{
  assertWriteEnabled();
  if (!validIndex(index)) return Acad::eInvalidInput;
  m_TxtHeight[index] = height;
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::getDimStyle(int index, CString& style) const
{
  assertReadEnabled();
  if (!validIndex(index)) return Acad::eInvalidInput;
  style = m_DimStyle[index];
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::setDimStyle(int index, const CString& style)
{
  assertWriteEnabled();
  if (!validIndex(index)) return Acad::eInvalidInput;
  m_DimStyle[index] = style;
  return Acad::eOk;
}

// Makes a getter and setter pair for a field that is passed by value. Neither checks the value, so
// range rules are up to the caller.
#define KRV_SETUP_ACCESS(NAME, TYPE, FIELD)                      \
  Acad::ErrorStatus KRV_CObjSetup::get##NAME(TYPE& value) const  \
  {                                                              \
    assertReadEnabled();                                         \
    value = FIELD;                                               \
    return Acad::eOk;                                            \
  }                                                              \
  Acad::ErrorStatus KRV_CObjSetup::set##NAME(TYPE value)         \
  {                                                              \
    assertWriteEnabled();                                        \
    FIELD = value;                                               \
    return Acad::eOk;                                            \
  }

// The same pair for class types such as CString and AcGeVector3d, whose setter takes a const
// reference to save a copy.
#define KRV_SETUP_ACCESS_REF(NAME, TYPE, FIELD)                  \
  Acad::ErrorStatus KRV_CObjSetup::get##NAME(TYPE& value) const  \
  {                                                              \
    assertReadEnabled();                                         \
    value = FIELD;                                               \
    return Acad::eOk;                                            \
  }                                                              \
  Acad::ErrorStatus KRV_CObjSetup::set##NAME(const TYPE& value)  \
  {                                                              \
    assertWriteEnabled();                                        \
    FIELD = value;                                               \
    return Acad::eOk;                                            \
  }

// The first argument becomes part of the method names: Thp gives getThp and setThp. A field added
// here must also be added to the writers and readers to be kept in the drawing.
KRV_SETUP_ACCESS(Thp, double, m_Thp)
KRV_SETUP_ACCESS(Masstab, double, m_Masstab)
KRV_SETUP_ACCESS_REF(LayDefFile, CString, m_LayDefFile)
KRV_SETUP_ACCESS_REF(TekoralVersion, CString, m_TekoralVersion)
KRV_SETUP_ACCESS(VportSecScale, Adesk::Int16, m_VportSecScale)
KRV_SETUP_ACCESS(DimRoundMode, Adesk::Int16, m_DimRoundMode)
KRV_SETUP_ACCESS(SmallMm, Adesk::Int16, m_SmallMm)
KRV_SETUP_ACCESS_REF(SetupZDir, AcGeVector3d, m_SetupZDir)
KRV_SETUP_ACCESS(SetupAng, double, m_SetupAng)
KRV_SETUP_ACCESS_REF(LastPosition, CString, m_LastPosition)
KRV_SETUP_ACCESS(UseAnnotativeMode, Adesk::Int16, m_UseAnnotativeMode)

Acad::ErrorStatus KRV_CObjSetup::getScaleFacToMeter(double& value) const
{
  // There is no setter beside it: the factor comes from the drawing's units or from a record that
  // was read.
  assertReadEnabled();
  value = m_ScaleFacToMeter;
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::getByLayerOnly(long& value) const
{
  assertReadEnabled();
  value = m_ByLayerOnly;
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::setByLayerOnly(long value)
{
  assertWriteEnabled();
  // The interface uses long but the field is 32 bits wide, as it is filed. Where long has 64 bits,
  // the upper half is cut off.
  m_ByLayerOnly = static_cast<Adesk::Int32>(value);
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::getDispCoorZval(long& value) const
{
  assertReadEnabled();
  value = m_DispCoorZval;
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CObjSetup::setDispCoorZval(long value)
{
  assertWriteEnabled();
  m_DispCoorZval = static_cast<Adesk::Int32>(value);
  return Acad::eOk;
}
// These two touch neither the object nor the argument, so a caller must set its variable
// beforehand. The writers file the value of krv_getSaveProxy(), not a value kept per object.
Acad::ErrorStatus KRV_CObjSetup::getSaveProxy(long&) const { return Acad::eOk; }
Acad::ErrorStatus KRV_CObjSetup::setSaveProxy(long) { return Acad::eOk; }
// Gives the version of the record last read, or the current one for a new object. Writing does not
// change it.
Adesk::Int16 KRV_CObjSetup::getSetupObjDwgVersion() const { return m_DwgVersion; }

// ------------------------------------------------------------ units

void KRV_CObjSetup::checkInsUnits(int version)
{
  // An object that is not yet in a database has none of its own, so the working database stands
  // in.
  AcDbDatabase* db = database() ? database() : workingDatabase();
  if (!db) return;
  // From version 10 on, the drawing's units decide: the factor just read is replaced by the one
  // computed from them, or by 1.0 if they are undefined.
  if (version >= 10) {
    m_ScaleFacToMeter = unitsPerMetre(db, 1.0);
    return;
  }
  // For older records it is the other way round: the stored factor decides the units. A factor of
  // 1000 gives millimetres, 100 centimetres and 1 metres, each within 0.001.
  const double f = m_ScaleFacToMeter;
  AcDb::UnitsValue units = AcDb::kUnitsUndefined;
  if (krv::base::tolEqual(f, 1.0, 0.001))
    units = AcDb::kUnitsMeters;
  else if (krv::base::tolEqual(f, 1000.0, 0.001))
    units = AcDb::kUnitsMillimeters;
  else if (krv::base::tolEqual(f, 100.0, 0.001))
    units = AcDb::kUnitsCentimeters;
  // A factor that matches no unit passes this check only if it is about -1, and the units then
  // stay undefined.
  KRV_BASE_CHECK(krv::base::tolEqual(f, -1.0, 0.001) || units != AcDb::kUnitsUndefined,
                 "EQUAL(m_ScaleFacToMeter, -1., .001) || insunits != kUnitsUndefined", krv::base::kSrcSetupObj,
                 __LINE__);
  // Reading an old record therefore changes the drawing itself, not just this object.
  db->setInsunits(units);
}

// ------------------------------------------------------------ DWG

Acad::ErrorStatus KRV_CObjSetup::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  try {
    assertReadEnabled();
    // Base class data comes first in the record; dwgInFields reads it first as well.
    AcDbObject::dwgOutFields(filer);
    writeDwg(filer);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(reported);
    // An exception ends here as a status, so none leaves through the host's call.
    return Acad::eNotApplicable;
  }
}

void KRV_CObjSetup::writeDwg(AcDbDwgFiler* filer) const
{
  // The order of all items below is the file format, and readDwg mirrors it. A new item needs a
  // higher version and a matching version test in the reader.
  KRV_SETUP_CHECK(filer->writeInt16(kCurrentVersion));
  // Stores the last index, not the count: seven classes are filed as 6.
  KRV_SETUP_CHECK(filer->writeInt16(kClassCount - 1));
  for (int i = 0; i < kClassCount; ++i) KRV_SETUP_CHECK(filer->writeInt16(m_Color[i]));
  KRV_SETUP_CHECK(filer->writeDouble(m_Thp));
  KRV_SETUP_CHECK(filer->writeString(m_LayDefFile.GetString()));
  KRV_SETUP_CHECK(filer->writeDouble(m_Masstab));
  KRV_SETUP_CHECK(filer->writeString(m_TekoralVersion.GetString()));
  // Only the low 16 bits are filed. The by-layer weight -1 goes out as 0xFFFF and is -1 again when
  // read as a signed 16-bit value.
  for (int i = 0; i < kClassCount; ++i)
    KRV_SETUP_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(static_cast<int>(m_LineWeight[i]) & 0xFFFF)));
  KRV_SETUP_CHECK(filer->writeInt16(m_VportSecScale));
  KRV_SETUP_CHECK(filer->writeInt16(m_DimRoundMode));
  m_BinaryChunk.dwgOutFields(filer);
  // Follows the binary chunk in DWG only; the DXF record has no such item.
  KRV_SETUP_CHECK(filer->writeInt32(ms_dUzurOvede));
  KRV_SETUP_CHECK(filer->writeInt16(m_SmallMm));
  KRV_SETUP_CHECK(filer->writeDouble(m_ScaleFacToMeter));
  KRV_SETUP_CHECK(filer->writeVector3d(m_SetupZDir));
  KRV_SETUP_CHECK(filer->writeDouble(m_SetupAng));
  KRV_SETUP_CHECK(filer->writeInt32(m_ByLayerOnly));
  KRV_SETUP_CHECK(filer->writeInt32(m_DispCoorZval));
  // The program-wide setting is filed here, not m_SaveProxy.
  KRV_SETUP_CHECK(filer->writeInt32(krv_getSaveProxy()));
  KRV_SETUP_CHECK(filer->writeString(m_LastPosition.GetString()));
  for (int i = 0; i < kClassCount; ++i) KRV_SETUP_CHECK(filer->writeDouble(m_TxtHeight[i]));
  for (int i = 0; i < kClassCount; ++i) KRV_SETUP_CHECK(filer->writeString(m_DimStyle[i].GetString()));
  KRV_SETUP_CHECK(filer->writeInt16(m_UseAnnotativeMode));
}

Acad::ErrorStatus KRV_CObjSetup::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  try {
    assertWriteEnabled();
    AcDbObject::dwgInFields(filer);
    return readDwg(filer);
  } catch (...) {
    krv::base::reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CObjSetup::readDwg(AcDbDwgFiler* filer)
{
  Adesk::Int16 version = m_DwgVersion;
  KRV_SETUP_CHECK(filer->readInt16(&version));
  // Stored before the version test, so getSetupObjDwgVersion reports the record's version even
  // when the read ends as a proxy.
  m_DwgVersion = version;
  const int v = version;
  // A version below zero is the same bits as a newer one unsigned.
  if (krv::isNewerVersion(v, kCurrentVersion)) return Acad::eMakeMeProxy;

  // Older records hold no last index. The preset is not negative, so they pass the test below, and
  // classRange then gives them their fixed range.
  Adesk::Int16 storedLast = kClassCount - 1;
  if (v > 10) KRV_SETUP_CHECK(filer->readInt16(&storedLast));
  // No writer stores a negative last index: the record is damaged, and
  // reading on would take every later value from the wrong place.
  if (storedLast < 0) {
    // The status is set on the filer too, so that code looking only at the filer sees the failure.
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return Acad::eDwgObjectImproperlyRead;
  }
  int first = 0, last = 0;
  classRange(v, storedLast, first, last);
  // Values past the seven size classes are read and dropped, so that the
  // record stays in step and nothing is written past the tables.
  auto readClasses = [&](auto readOne, auto dropOne) {
    // With a stored last index of 9, entries 0 to 6 go to the tables and 7 to 9 are dropped.
    // Beyond the tables the loop stops at the first filer error, so a huge index in a short record
    // does not cause thousands of useless reads.
    for (int i = first; i <= last; ++i) {
      if (i < kClassCount)
        readOne(i);
      else if (filer->filerStatus() == Acad::eOk)
        dropOne();
      else
        break;
    }
  };

  readClasses([&](int i) { KRV_SETUP_CHECK(filer->readInt16(&m_Color[i])); },
              [&] {
                Adesk::Int16 drop = 0;
                KRV_SETUP_CHECK(filer->readInt16(&drop));
              });
  KRV_SETUP_CHECK(filer->readDouble(&m_Thp));
  AcString text;
  KRV_SETUP_CHECK(filer->readString(text));
  m_LayDefFile = text.kwszPtr();
  KRV_SETUP_CHECK(filer->readDouble(&m_Masstab));
  // The string is reused, so it is emptied first; the layer file name cannot remain in it.
  text.setEmpty();
  KRV_SETUP_CHECK(filer->readString(text));
  m_TekoralVersion = text.kwszPtr();
  // Records below version 100 carry one more 16-bit value here. It has no field, but must be read
  // to keep the following items in step.
  if (v < 100) {
    Adesk::Int16 drop = 0;
    KRV_SETUP_CHECK(filer->readInt16(&drop));
  }
  if (v > 1) {
    readClasses(
        [&](int i) {
          // The enum is not 16 bits wide, so the value passes through a temporary of the filed
          // size. The signed type keeps negative weights such as -1.
          Adesk::Int16 weight = static_cast<Adesk::Int16>(m_LineWeight[i]);
          KRV_SETUP_CHECK(filer->readInt16(&weight));
          m_LineWeight[i] = static_cast<AcDb::LineWeight>(weight);
        },
        [&] {
          Adesk::Int16 drop = 0;
          KRV_SETUP_CHECK(filer->readInt16(&drop));
        });
  }
  if (v > 2) {
    KRV_SETUP_CHECK(filer->readInt16(&m_VportSecScale));
    KRV_SETUP_CHECK(filer->readInt16(&m_DimRoundMode));
  } else {
    // These values are the reverse of the constructor's 1 and 0, so records without the items must
    // set them explicitly.
    m_VportSecScale = 0;
    m_DimRoundMode = 1;
  }
  if (v > 3) {
    m_BinaryChunk.dwgInFields(filer);
    // The marker is read just to move past it; its value is not used.
    Adesk::Int32 marker = 0;
    KRV_SETUP_CHECK(filer->readInt32(&marker));
  }
  if (v > 4)
    KRV_SETUP_CHECK(filer->readInt16(&m_SmallMm));
  else
    m_SmallMm = 0;
  if (v > 5) {
    KRV_SETUP_CHECK(filer->readDouble(&m_ScaleFacToMeter));
    KRV_SETUP_CHECK(filer->readVector3d(&m_SetupZDir));
    KRV_SETUP_CHECK(filer->readDouble(&m_SetupAng));
  } else {
    // A factor of 1.0 makes checkInsUnits below set the drawing's units to metres for these old
    // records.
    m_ScaleFacToMeter = 1.0;
    m_SetupZDir = AcGeVector3d(0, 0, 1);
    m_SetupAng = 0.0;
  }
  // Versions 6 to 10 hold a second chunk at this place. It is read into the same member, on top of
  // the first.
  if (v > 5 && v < 11) m_BinaryChunk.dwgInFields(filer);
  // Must follow the scale factor: below version 10 the units are derived from it, and from version
  // 10 on it is overwritten.
  checkInsUnits(v);
  if (v > 6) {
    KRV_SETUP_CHECK(filer->readInt32(&m_ByLayerOnly));
    KRV_SETUP_CHECK(filer->readInt32(&m_DispCoorZval));
  } else {
    m_ByLayerOnly = 0;
    m_DispCoorZval = 0;
  }
  if (v > 7)
    KRV_SETUP_CHECK(filer->readInt32(&m_SaveProxy));
  else
    m_SaveProxy = 1;
  if (v > 8) {
    text.setEmpty();
    KRV_SETUP_CHECK(filer->readString(text));
    m_LastPosition = text.kwszPtr();
  } else {
    m_LastPosition = L"POS0";
  }
  // Older records have neither text heights nor dimension styles, so both tables keep the values
  // they had before the read.
  if (v > 10) {
    readClasses([&](int i) { KRV_SETUP_CHECK(filer->readDouble(&m_TxtHeight[i])); },
                [&] {
                  double drop = 0.0;
                  KRV_SETUP_CHECK(filer->readDouble(&drop));
                });
    readClasses(
        [&](int i) {
          text.setEmpty();
          KRV_SETUP_CHECK(filer->readString(text));
          m_DimStyle[i] = text.kwszPtr();
        },
        [&] {
          AcString drop;
          KRV_SETUP_CHECK(filer->readString(drop));
        });
    KRV_SETUP_CHECK(filer->readInt16(&m_UseAnnotativeMode));
  } else {
    // A new object starts with 1, but a record older than version 11 gets 0.
    m_UseAnnotativeMode = 0;
  }
  return filer->filerStatus();
}

// ------------------------------------------------------------ DXF

Acad::ErrorStatus KRV_CObjSetup::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  try {
    assertReadEnabled();
    AcDbObject::dxfOutFields(filer);
    writeDxf(filer);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}

void KRV_CObjSetup::writeDxf(AcDbDxfFiler* filer) const
{
  AcDb::AcDbDwgVersion dwgVer = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintVer = AcDb::kMReleaseCurrent;
  // Asks which release the file is written for, which decides the line weight group below.
  KRV_SETUP_CHECK(filer->dwgVersion(dwgVer, maintVer));
  KRV_SETUP_CHECK(filer->writeString(AcDb::kDxfSubclass, L"KRV_CObjSetup"));
  KRV_SETUP_CHECK(filer->writeInt16(AcDb::kDxfInt16, kCurrentVersion));
  KRV_SETUP_CHECK(filer->writeInt16(AcDb::kDxfInt16, kClassCount - 1));
  for (int i = 0; i < kClassCount; ++i) KRV_SETUP_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_Color[i]));
  KRV_SETUP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Thp));
  KRV_SETUP_CHECK(filer->writeString(AcDb::kDxfText, m_LayDefFile.GetString()));
  KRV_SETUP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Masstab));
  KRV_SETUP_CHECK(filer->writeString(AcDb::kDxfText, m_TekoralVersion.GetString()));
  // Releases below 22 get the weights under group 90, later ones under 370. readDxfPositional
  // accepts both.
  const AcDb::DxfCode weightCode = static_cast<int>(dwgVer) < 22 ? AcDb::kDxfInt32 : AcDb::kDxfLineWeight;
  for (int i = 0; i < kClassCount; ++i)
    KRV_SETUP_CHECK(filer->writeInt32(weightCode, static_cast<Adesk::Int32>(m_LineWeight[i])));
  KRV_SETUP_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_VportSecScale));
  KRV_SETUP_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_DimRoundMode));
  // Unlike in the DWG record, no marker follows the chunk.
  m_BinaryChunk.dxfOutFields(filer);
  KRV_SETUP_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_SmallMm));
  KRV_SETUP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_ScaleFacToMeter));
  KRV_SETUP_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_SetupZDir));
  KRV_SETUP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_SetupAng));
  KRV_SETUP_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_ByLayerOnly));
  KRV_SETUP_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_DispCoorZval));
  KRV_SETUP_CHECK(filer->writeInt32(AcDb::kDxfInt32, krv_getSaveProxy()));
  KRV_SETUP_CHECK(filer->writeString(AcDb::kDxfText, m_LastPosition.GetString()));
  for (int i = 0; i < kClassCount; ++i) KRV_SETUP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_TxtHeight[i]));
  for (int i = 0; i < kClassCount; ++i) KRV_SETUP_CHECK(filer->writeString(AcDb::kDxfText, m_DimStyle[i].GetString()));
  KRV_SETUP_CHECK(filer->writeInt16(AcDb::kDxfInt32, m_UseAnnotativeMode));
}

Acad::ErrorStatus KRV_CObjSetup::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  try {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Without the subclass marker the groups that follow are not this class's data, so none are
    // read.
    if (!filer->atSubclassData(L"KRV_CObjSetup")) return Acad::eBadDxfSequence;
    return readDxf(filer);
  } catch (...) {
    krv::base::reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CObjSetup::readDxf(AcDbDxfFiler* filer)
{
  // A version below zero is the same bits as a newer one unsigned.
  Adesk::Int16 version = 0;
  // Reads and checks the version item; any status but eOk is passed on before a field has changed.
  const Acad::ErrorStatus head =
      krv::base::DxfItemReader(filer, krv::base::kSrcSetupObj).version(version, kCurrentVersion, AcDb::kDxfInt16, __LINE__);
  if (head != Acad::eOk) return head;
  m_DwgVersion = version;
  // Version 10 is the first positional layout. Below it, group codes alone tell the fields apart.
  if (version >= 10) {
    // A failure here returns before checkInsUnits, so the scale factor is not recomputed.
    if (!readDxfPositional(filer, version)) return Acad::eDxfReadFailed;
  } else {
    readDxfKeyed(filer);
  }
  checkInsUnits(version);
  return filer->filerStatus();
}

bool KRV_CObjSetup::readDxfPositional(AcDbDxfFiler* filer, int version)
{
  // An item of another kind gives its field's zero value.
  krv::base::DxfItemReader items(filer, krv::base::kSrcSetupObj, krv::base::kZeroForWrongKind);
  // A 16-bit integer item into a field of any integer type.
  const auto int16 = [&](auto& field, krv::base::DxfGroup group, int line) {
    // The field is assigned only if the read succeeds; otherwise it keeps its value. The cast lets
    // one helper serve integers and the line weight enum.
    Adesk::Int16 value = 0;
    if (items.int16(value, group, line)) field = static_cast<std::remove_reference_t<decltype(field)>>(value);
  };
  Adesk::Int16 last = -1;
  // Without a usable last index the length of each table is unknown, and every later item would be
  // misplaced.
  if (!items.int16(last, AcDb::kDxfInt16, __LINE__) || last < 0) return false;
  // Values past the seven size classes are read and dropped.
  auto readClasses = [&](krv::base::DxfGroup group, auto take) {
    for (int i = 0; i <= last; ++i) {
      // Ends the loop on a filer error once past the tables, as readDwg does.
      if (i >= kClassCount && filer->filerStatus() != Acad::eOk) break;
      if (i < kClassCount)
        take(i);
      else
        items.skip(group, __LINE__);
    }
  };
  readClasses(AcDb::kDxfInt16, [&](int i) { int16(m_Color[i], AcDb::kDxfInt16, __LINE__); });
  items.real(m_Thp, AcDb::kDxfReal, __LINE__);
  items.text(m_LayDefFile, AcDb::kDxfText, __LINE__);
  items.real(m_Masstab, AcDb::kDxfReal, __LINE__);
  items.text(m_TekoralVersion, AcDb::kDxfText, __LINE__);
  // The DXF counterpart of the extra value that readDwg drops for versions below 100.
  if (version < 100) items.older().skip(__LINE__);
  // The line weights under 370, or under 90 for drawings of releases
  // before 22.
  const krv::base::DxfGroup weights(AcDb::kDxfLineWeight, AcDb::kDxfInt32);
  readClasses(weights, [&](int i) { int16(m_LineWeight[i], weights, __LINE__); });
  int16(m_VportSecScale, AcDb::kDxfInt16, __LINE__);
  int16(m_DimRoundMode, AcDb::kDxfInt16, __LINE__);
  m_BinaryChunk.dxfInFields(filer);
  int16(m_SmallMm, AcDb::kDxfInt16, __LINE__);
  items.real(m_ScaleFacToMeter, AcDb::kDxfReal, __LINE__);
  items.vector(m_SetupZDir, AcDb::kDxfNormalX, __LINE__);
  items.real(m_SetupAng, AcDb::kDxfReal, __LINE__);
  // Filed whole under 90, as the binary record holds them: read whole, not
  // cut to 16 bits, so that a DXF copy keeps what the binary copy does.
  items.int32(m_ByLayerOnly, AcDb::kDxfInt32, __LINE__);
  items.int32(m_DispCoorZval, AcDb::kDxfInt32, __LINE__);
  items.int32(m_SaveProxy, AcDb::kDxfInt32, __LINE__);
  items.text(m_LastPosition, AcDb::kDxfText, __LINE__);
  readClasses(AcDb::kDxfReal, [&](int i) { items.real(m_TxtHeight[i], AcDb::kDxfReal, __LINE__); });
  readClasses(AcDb::kDxfText, [&](int i) { items.text(m_DimStyle[i], AcDb::kDxfText, __LINE__); });
  // This flag is filed under group 90, not 70, though its value has only 16 bits.
  int16(m_UseAnnotativeMode, AcDb::kDxfInt32, __LINE__);
  return true;
}

void KRV_CObjSetup::readDxfKeyed(AcDbDxfFiler* filer)
{
  // The groups up to the end of the object, in any order.
  while (!filer->atEndOfObject() && !filer->atExtendedData()) {
    resbuf rb{};
    const Acad::ErrorStatus es = filer->readResBuf(&rb);
    if (es != Acad::eOk) break;
    const int code = rb.restype;
    const ads_u_val& v = rb.resval;
    // The keyed form files no group 70 but its version: a 70 after it is a
    // positional record's, whose version was left out.
    if (code == AcDb::kDxfInt16) {
      filer->setError(Acad::eDxfReadFailed, L"group 70 in a record of version %d, which holds none",
                      static_cast<int>(m_DwgVersion));
      // Leaves the loop; readDxf still runs checkInsUnits and then returns the filer's status.
      break;
    }
    // Codes in a range map to table entries by subtracting the first code: 73 sets m_Color[2], and
    // both 92 and 372 set m_LineWeight[2]. Codes without a branch are skipped, and fields whose
    // group is missing keep their earlier values.
    if (code == 1)
      m_LayDefFile = groupText(rb);
    else if (code == 2)
      m_TekoralVersion = groupText(rb);
    else if (code == 3)
      m_LastPosition = groupText(rb);
    else if (code == 40)
      m_Thp = v.rreal;
    else if (code == 41)
      m_Masstab = v.rreal;
    else if (code == 42)
      m_ScaleFacToMeter = v.rreal;
    else if (code == 43)
      m_SetupAng = v.rreal;
    else if (code >= 71 && code <= 75)
      m_Color[code - 71] = v.rint;
    else if (code == 77)
      m_VportSecScale = v.rint;
    else if (code == 78)
      m_DimRoundMode = v.rint;
    else if (code >= 90 && code <= 94)
      m_LineWeight[code - 90] = static_cast<AcDb::LineWeight>(v.rint);
    else if (code >= 370 && code <= 374)
      m_LineWeight[code - 370] = static_cast<AcDb::LineWeight>(v.rint);
    else if (code == 95)
      m_ByLayerOnly = v.rint;
    else if (code == 96)
      m_DispCoorZval = v.rint;
    else if (code == 97)
      m_SaveProxy = v.rint;
    else if (code == 210)
      m_SetupZDir.set(v.rpoint[0], v.rpoint[1], v.rpoint[2]);
    else if (code == 220)
      m_SetupZDir.y = v.rreal;
    else if (code == 230)
      m_SetupZDir.z = v.rreal;
    else if (code == 310)
      m_BinaryChunk.dxfInFields(&rb);
  }
}

// ------------------------------------------------------------ Lisp

resbuf* KRV_CObjSetup::makeLispList() const
{
  assertReadEnabled();
  // The list builder takes a point as an array of three doubles, not as a vector object.
  const double zdir[3] = {m_SetupZDir.x, m_SetupZDir.y, m_SetupZDir.z};
  // The caller owns the returned chain and must release it with acutRelRb. Only the first five
  // size classes are listed, under 71 to 75 and 370 to 374. The final 0 ends the argument list;
  // without it the builder would read past the arguments.
  return acutBuildList(71, static_cast<int>(m_Color[0]), 72, static_cast<int>(m_Color[1]), 73,
                       static_cast<int>(m_Color[2]), 74, static_cast<int>(m_Color[3]), 75, static_cast<int>(m_Color[4]),
                       40, m_Thp, 1, m_LayDefFile.GetString(), 41, m_Masstab, 2, m_TekoralVersion.GetString(), 76, 0,
                       370, static_cast<int>(m_LineWeight[0]), 371, static_cast<int>(m_LineWeight[1]), 372,
                       static_cast<int>(m_LineWeight[2]), 373, static_cast<int>(m_LineWeight[3]), 374,
                       static_cast<int>(m_LineWeight[4]), 77, static_cast<int>(m_VportSecScale), 78,
                       static_cast<int>(m_DimRoundMode), 79, static_cast<int>(m_SmallMm), 42, m_ScaleFacToMeter, 210,
                       zdir, 43, m_SetupAng, 0);
}

void KRV_CObjSetup::processLispList(const resbuf* chain)
{
  // Items are applied one at a time in list order, so a later duplicate wins and earlier changes
  // stay if a later item is refused. Fields not named in the list are left alone.
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    const int code = rb->restype;
    const ads_u_val& v = rb->resval;
    if (code == 1) {
      // Needed in the branches that assign a field directly; those that go through a setter get
      // this call from it.
      assertWriteEnabled();
      m_LayDefFile = groupText(*rb);
    } else if (code == 2) {
      assertWriteEnabled();
      m_TekoralVersion = groupText(*rb);
    } else if (code == 40) {
      setThp(v.rreal);
    } else if (code == 41) {
      setMasstab(v.rreal);
    } else if (code >= 71 && code <= 75) {
      assertWriteEnabled();
      // Code 71 sets entry 0 and 75 sets entry 4; entries 5 and 6 cannot be reached from Lisp.
      m_Color[code - 71] = v.rint;
    } else if (code == 76) {
    } else if (code == 77) {
      setVportSecScale(v.rint);
    } else if (code == 78) {
      setDimRoundMode(v.rint);
    } else if (code == 79) {
      assertWriteEnabled();
      m_SmallMm = v.rint;
    } else if (code == 210) {
      setSetupZDir(AcGeVector3d(v.rpoint[0], v.rpoint[1], v.rpoint[2]));
    } else if (code >= 370 && code <= 374) {
      assertWriteEnabled();
      m_LineWeight[code - 370] = static_cast<AcDb::LineWeight>(v.rint);
    } else {
      // 42 and 43 (scale factor, angle) cannot be set from Lisp; other
      // codes are unknown.
      krv::base::raiseAssert("0", krv::base::kSrcSetupObj, __LINE__);
    }
  }
  // Called once after the whole list, not per item, and also when the list is empty.
  krv_setupValuesChanged();
}
