// The gradient band's DWG and DXF records: the profile points and the two
// sets of additional stations filed inside the band's record.
#include "KRV_CVGrad.h"
#include "krvv_bands.h"
#include "krvv_filing.h"

#include "krvrxuti_dbx.h"

#include "db/dblinks.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "ge/getol.h"

namespace {

// Saves and restores the band as a flat sequence of fields whose order is the format: header,
// points, two station sets each with its switch, a reserved chunk and an end marker. Writer and
// reader have to keep step, and a field added to one belongs at the same place in the other. The
// readers take the version early and supply defaults for what older records lack. m_points owns
// its points through raw pointers, so a reader deletes the old ones before filling the map, and
// derives the inclines, which are not filed, afterwards.
constexpr const char* kSrc = "v/DBX/src/krvvgrad_dbx";
constexpr const wchar_t* kSubclass = L"KRV_CVGrad";
constexpr Adesk::UInt32 kEndMarker = 0xFAED01A3u;
// The lowest finite value of a 32-bit float; dxfInFields takes a radius below it as undefined.
constexpr double kLowestFloat = -3.4028234663852886e38;
using krv::alv::check;

// The count goes first because readStations has nothing else to tell it where the set ends.
void writeStations(AcDbDwgFiler* filer, const KRV_ORDINATE_MAP& stations)
{
  check(filer->writeInt32(static_cast<Adesk::Int32>(stations.size())), kSrc, __LINE__);
  for (const auto& [key, value] : stations) {
    check(filer->writeInt32(key), kSrc, __LINE__);
    check(filer->writeString(value.stationText.GetString()), kSrc, __LINE__);
    check(AcGeDwgIO::outFields(filer, value.point), kSrc, __LINE__);
    check(filer->writeDouble(value.height), kSrc, __LINE__);
  }
}

// Adds to the map without clearing it, which the caller does beforehand. A count that countFits
// turns down returns false before any entry is read, and the caller then leaves its own read as
// well. Of two entries with one key the later stays.
bool readStations(AcDbDwgFiler* filer, KRV_ORDINATE_MAP& stations)
{
  Adesk::Int32 count = 0;
  check(filer->readInt32(&count), kSrc, __LINE__);
  if (!krv::alv::countFits(filer, count, 4)) return false;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    Adesk::Int32 key = 0;
    ORDINATE_VALUE value;
    check(filer->readInt32(&key), kSrc, __LINE__);
    value.stationText = krv::alv::readString(filer, kSrc, __LINE__);
    check(AcGeDwgIO::inFields(filer, value.point), kSrc, __LINE__);
    check(filer->readDouble(&value.height), kSrc, __LINE__);
    stations[key] = value;
  }
  return true;
}

// Only a filed 1 counts as on.
bool readSwitch(AcDbDwgFiler* filer)
{
  Adesk::Boolean value = 0;
  check(filer->readBoolean(&value), kSrc, __LINE__);
  return value == 1;
}

void writeStations(AcDbDxfFiler* filer, const KRV_ORDINATE_MAP& stations)
{
  check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(stations.size())), kSrc, __LINE__);
  for (const auto& [key, value] : stations) {
    check(filer->writeInt32(AcDb::kDxfInt32, key), kSrc, __LINE__);
    check(filer->writeString(AcDb::kDxfText, value.stationText.GetString()), kSrc, __LINE__);
    check(AcGeDxfIO::outFields(filer, value.point), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, value.height), kSrc, __LINE__);
  }
}

// The DXF counterpart, with the same order of fields. The group code handed to entries is that of
// an entry's first field, the key, so it has to change if another field is put in front.
bool readStations(krv::alv::DxfItems& items, KRV_ORDINATE_MAP& stations)
{
  AcDbDxfFiler* filer = items.filer();
  const Adesk::Int32 count = items.int32(AcDb::kDxfInt32, __LINE__);
  if (!krv::alv::countFits(filer, count, 4)) return false;
  return items.entries(count, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
    const Adesk::Int32 key = items.int32(AcDb::kDxfInt32, __LINE__);
    ORDINATE_VALUE value;
    value.stationText = items.text(AcDb::kDxfText, __LINE__);
    check(AcGeDxfIO::inFields(filer, value.point), kSrc, __LINE__);
    value.height = items.real(AcDb::kDxfReal, __LINE__);
    stations[key] = value;
  });
}

}  // namespace

// Writes the layout of the current version, whatever version the band was read from. The number of
// points stands in the header, well before the points themselves, so dwgInFields has to keep it
// until it gets there.
Acad::ErrorStatus KRV_CVGrad::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dwgOutFields(filer), kSrc, __LINE__);
    check(filer->writeInt32(krv::alv::kRecordVersion), kSrc, __LINE__);
    check(filer->writeVector3d(m_normal), kSrc, __LINE__);
    check(filer->writeInt32(static_cast<Adesk::Int32>(m_points.size())), kSrc, __LINE__);
    check(filer->writeString(m_name.GetString()), kSrc, __LINE__);
    check(filer->writeDouble(m_superelevation), kSrc, __LINE__);
    check(filer->writeBoolean(m_showRadius), kSrc, __LINE__);
    // A soft pointer: the band refers to the axis without owning it.
    check(filer->writeSoftPointerId(m_axisId), kSrc, __LINE__);
    check(filer->writePoint3d(m_start), kSrc, __LINE__);
    check(filer->writeDouble(m_nm), kSrc, __LINE__);
    check(filer->writeDouble(filedTextSize()), kSrc, __LINE__);
    for (const auto& entry : m_points) {
      const KRV_CVGradPoint* p = entry.second;
      check(filer->writeDouble(p->getHeight()), kSrc, __LINE__);
      check(filer->writeDouble(p->getStation()), kSrc, __LINE__);
      check(filer->writeDouble(p->getRootRadius()), kSrc, __LINE__);
      check(filer->writeVector3d(p->getOffset()), kSrc, __LINE__);
    }
    writeStations(filer, m_axisStations);
    check(filer->writeBoolean(m_drawAxisStations ? 1 : 0), kSrc, __LINE__);
    writeStations(filer, m_userStations);
    check(filer->writeBoolean(m_drawUserStations ? 1 : 0), kSrc, __LINE__);
    // The cast is needed because this method is const while the chunk is built over a non-const
    // pointer.
    KRV_CBinaryChunk<unsigned char>(const_cast<unsigned char*>(&m_reserved)).dwgOutFields(filer);
    check(filer->writeUInt32(kEndMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

// Reads records of several versions: m_nm exists from version 2, the point offsets from 3, the
// text size from 4, the station sets and end marker from 6 and the reserved chunk from 103. A
// field read under the wrong condition would shift all those after it.
Acad::ErrorStatus KRV_CVGrad::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbEntity::dwgInFields(filer);
    check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    Adesk::Int32 version = 0;
    check(filer->readInt32(&version), kSrc, __LINE__);
    // Tested before any further field, since the layout depends on the version. eMakeMeProxy has
    // the database keep the object as a proxy.
    if (!krv::alv::acceptVersion(version)) return Acad::eMakeMeProxy;
    check(filer->readVector3d(&m_normal), kSrc, __LINE__);
    Adesk::Int32 count = 0;
    check(filer->readInt32(&count), kSrc, __LINE__);
    m_name = krv::alv::readString(filer, kSrc, __LINE__);
    check(filer->readDouble(&m_superelevation), kSrc, __LINE__);
    check(filer->readBoolean(&m_showRadius), kSrc, __LINE__);
    // The associated axis is an entity: any other object, an erased one or
    // one the drawing lacks leaves none once the drawing is read.
    check(plat::readLink(filer, this, m_axisId, AcDbEntity::desc()), kSrc, __LINE__);
    check(filer->readPoint3d(&m_start), kSrc, __LINE__);
    if (version >= 2) check(filer->readDouble(&m_nm), kSrc, __LINE__);
    // The default for records before version 4, which hold no text size.
    m_textSizeMM = 3.5;
    if (version >= 4) check(filer->readDouble(&m_textSizeMM), kSrc, __LINE__);
    forgetDrawnTextSize();
    // The band may already hold points when it is read again. They go before the count is tested,
    // so a count that is turned down leaves a band without points.
    deletePoints();
    if (!krv::alv::countFits(filer, count, 3)) return filer->filerStatus();
    for (Adesk::Int32 i = 0; i < count; ++i) {
      double height = 0, station = 0, radius = 0;
      check(filer->readDouble(&height), kSrc, __LINE__);
      check(filer->readDouble(&station), kSrc, __LINE__);
      check(filer->readDouble(&radius), kSrc, __LINE__);
      auto* p = new KRV_CVGradPoint(height, station, radius);
      // Before version 3 the marks stand five text heights above the vertex, because inclineText
      // multiplies the y offset by the text size.
      AcGeVector3d offset(0.0, 5.0, 0.0);
      if (version >= 3) check(filer->readVector3d(&offset), kSrc, __LINE__);
      p->setOffset(offset);
      // A new key gives a null slot, on which delete does nothing. The reference lets the new
      // point take the place of the old one without a second lookup.
      KRV_CVGradPoint*& slot = m_points[krvv_station_real2sword(station)];
      delete slot;  // the later point of one millimetre replaces the earlier
      slot = p;
    }
    // Has to wait for the whole loop, as an incline depends on the neighbouring points too.
    deriveInclines();
    m_axisStations.clear();
    m_userStations.clear();
    // Records before version 6 end up with empty sets and both switches on.
    m_drawAxisStations = m_drawUserStations = true;
    if (version >= 6) {
      if (!readStations(filer, m_axisStations)) return filer->filerStatus();
      m_drawAxisStations = readSwitch(filer);
      if (!readStations(filer, m_userStations)) return filer->filerStatus();
      m_drawUserStations = readSwitch(filer);
    }
    if (version >= 103) KRV_CBinaryChunk<unsigned char>(&m_reserved).dwgInFields(filer);
    // Read so that the filer ends up behind the whole record.
    if (version >= 6) {
      Adesk::UInt32 marker = 0;
      check(filer->readUInt32(&marker), kSrc, __LINE__);
    }
    return filer->filerStatus();
  });
}

// Same order of fields as the DWG record, with a subclass marker in front and a group code for
// each value. Many fields share a code, so it is their order that tells them apart.
Acad::ErrorStatus KRV_CVGrad::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dxfOutFields(filer), kSrc, __LINE__);
    check(filer->writeString(AcDb::kDxfSubclass, kSubclass), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt16, krv::alv::kRecordVersion), kSrc, __LINE__);
    // The normal may be left out, which is why the reader looks at the next group first. That
    // works because the count that follows has a different group code.
    if (filer->includesDefaultValues() || !m_normal.isEqualTo(AcGeVector3d::kZAxis))
      check(filer->writeVector3d(AcDb::kDxfNormalX, m_normal), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_points.size())), kSrc, __LINE__);
    check(filer->writeString(AcDb::kDxfText, m_name.GetString()), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, m_superelevation), kSrc, __LINE__);
    check(filer->writeBoolean(AcDb::kDxfInt32, m_showRadius), kSrc, __LINE__);
    check(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_axisId), kSrc, __LINE__);
    check(filer->writePoint3d(AcDb::kDxfXCoord, m_start), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, m_nm), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, filedTextSize()), kSrc, __LINE__);
    for (const auto& entry : m_points) {
      const KRV_CVGradPoint* p = entry.second;
      check(filer->writeDouble(AcDb::kDxfReal, p->getHeight()), kSrc, __LINE__);
      check(filer->writeDouble(AcDb::kDxfReal, p->getStation()), kSrc, __LINE__);
      check(filer->writeDouble(AcDb::kDxfReal, p->getRootRadius()), kSrc, __LINE__);
      check(filer->writeVector3d(AcDb::kDxfNormalX, p->getOffset()), kSrc, __LINE__);
    }
    writeStations(filer, m_axisStations);
    check(filer->writeBoolean(AcDb::kDxfInt32, m_drawAxisStations ? 1 : 0), kSrc, __LINE__);
    writeStations(filer, m_userStations);
    check(filer->writeBoolean(AcDb::kDxfInt32, m_drawUserStations ? 1 : 0), kSrc, __LINE__);
    KRV_CBinaryChunk<unsigned char>(const_cast<unsigned char*>(&m_reserved)).dxfOutFields(filer);
    check(filer->writeUInt32(AcDb::kDxfInt32, kEndMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

// Differs from dwgInFields in its checks: the subclass marker must come first, and a failed header
// ends the read before the points are touched.
Acad::ErrorStatus KRV_CVGrad::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbEntity::dxfInFields(filer);
    check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::alv::DxfItems items(filer, kSrc);
    const Adesk::Int16 version = items.int16(AcDb::kDxfInt16, __LINE__);
    if (!krv::alv::acceptVersion(version)) return Acad::eMakeMeProxy;
    // The normal is filed only where it is not the z axis.
    if (items.groupFollows(AcDb::kDxfNormalX, __LINE__)) m_normal = items.vector(AcDb::kDxfNormalX, __LINE__);
    const Adesk::Int32 count = items.int32(AcDb::kDxfInt32, __LINE__);
    m_name = items.text(AcDb::kDxfText, __LINE__);
    m_superelevation = items.real(AcDb::kDxfReal, __LINE__);
    m_showRadius = items.int32(AcDb::kDxfInt32, __LINE__);
    m_axisId = items.id(AcDb::kDxfSoftPointerId, __LINE__);
    plat::takeLink(this, m_axisId, AcDbEntity::desc());
    m_start = items.point(AcDb::kDxfXCoord, __LINE__);
    if (version >= 2) m_nm = items.real(AcDb::kDxfReal, __LINE__);
    m_textSizeMM = version >= 4 ? items.real(AcDb::kDxfReal, __LINE__) : 3.5;
    // Leaving here keeps the points the band already has, since deletePoints comes only
    // afterwards.
    if (items.failed()) return filer->filerStatus();
    forgetDrawnTextSize();
    deletePoints();
    if (!krv::alv::countFits(filer, count, 3)) return filer->filerStatus();
    const bool pointsRead = items.entries(count, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
      const double height = items.real(AcDb::kDxfReal, __LINE__);
      const double station = items.real(AcDb::kDxfReal, __LINE__);
      double radius = items.real(AcDb::kDxfReal, __LINE__);
      // A radius of -1e39, for example, becomes kUndefined, and the drawing then treats the point
      // as one without a rounding or an incline mark.
      if (radius < kLowestFloat) radius = krv::alv::kUndefined;
      auto* p = new KRV_CVGradPoint(height, station, radius);
      if (version >= 3) {
        // The writer files the offset as a vector under this code; it is read as a point of three
        // coordinates and turned back.
        const AcGePoint3d offset = items.point(AcDb::kDxfNormalX, __LINE__);
        p->setOffset(offset.asVector());
      }
      // The first point of one millimetre keeps it.
      if (!m_points.emplace(krvv_station_real2sword(station), p).second) delete p;
    });
    if (!pointsRead) return filer->filerStatus();
    deriveInclines();
    m_axisStations.clear();
    m_userStations.clear();
    m_drawAxisStations = m_drawUserStations = true;
    // The sets are read only while the filer is still in order; otherwise they stay empty with
    // both switches on.
    if (version >= 6 && filer->filerStatus() == Acad::eOk) {
      if (!readStations(items, m_axisStations)) return filer->filerStatus();
      // Any value other than 0 counts as on.
      m_drawAxisStations = items.int32(AcDb::kDxfInt32, __LINE__) != 0;
      if (!readStations(items, m_userStations)) return filer->filerStatus();
      m_drawUserStations = items.int32(AcDb::kDxfInt32, __LINE__) != 0;
    }
    if (version >= 103) KRV_CBinaryChunk<unsigned char>(&m_reserved).dxfInFields(filer);
    if (version >= 6) items.skip(AcDb::kDxfInt32, __LINE__);  // the end marker
    return filer->filerStatus();
  });
}
