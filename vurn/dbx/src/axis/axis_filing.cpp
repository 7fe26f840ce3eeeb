// The axis's DWG record. Version 13 is written; versions 1 to 12 are read in
// their older layout and converted. Every count read from a record is
// checked against what is left of the record before it sizes anything.
#include "KRV_VURN_Axis.h"
#include "axis/axis_assert.h"

#include "krv_checkstatus.h"
#include "krv_versionwarn.h"

#include "KRV_AssocObjectReactor.h"
#include "acstring.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "krv_versionrule.h"

#include <cstdint>

namespace krv {

namespace {

// Leaves the enclosing function at the first failed field, since the fields after it would be read
// from the wrong place. It can only be used in a function returning Acad::ErrorStatus, and the
// do/while makes it one statement, so it can stand in a loop or branch without braces.
#define AXIS_FILE(call)                                                                                     \
  do {                                                                                                      \
    const Acad::ErrorStatus errorStatus = (call);                                                           \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", vurn::kAxisSourceFile, \
                                           __LINE__))                                                       \
      return errorStatus;                                                                                   \
  } while (0)

// A part of the record that checks its own fields (a record's byte block,
// the points, records and placements, a layout) passes a failed status on
// unchecked, so that the failed field is reported once, where it failed.
#define AXIS_PASS(call)                               \
  do {                                                \
    const Acad::ErrorStatus errorStatus = (call);     \
    if (errorStatus != Acad::eOk) return errorStatus; \
  } while (0)

// A count of entries of itemsEach filer items each that the rest of the
// record cannot hold fails the read (the filer's status is set), so that
// the object stays a proxy.
Acad::ErrorStatus checkCount(AcDbDwgFiler* filer, Adesk::UInt64 count, Adesk::Int64 itemsEach)
{
  // The range test has to come first: a count above INT64_MAX would turn negative in the cast, and
  // the && keeps such a value away from countFits.
  const bool fits = count <= static_cast<Adesk::UInt64>(INT64_MAX) &&
                    plat::countFits(filer, static_cast<Adesk::Int64>(count), itemsEach);
  if (fits) return Acad::eOk;
  filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return Acad::eDwgObjectImproperlyRead;
}

// Sets the axis's filing flag for the duration of a filer function.
class FilingScope {
public:
  // The destructor lowers the flag on every way out, including the early returns hidden in the
  // filing macros. It sets false instead of restoring the former value, so scopes on one axis must
  // not be nested: the inner one would end the outer one's protection.
  explicit FilingScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~FilingScope() { m_flag = false; }
  FilingScope(const FilingScope&) = delete;
  FilingScope& operator=(const FilingScope&) = delete;

private:
  bool& m_flag;
};

// The caller's text is replaced only after a successful read.
Acad::ErrorStatus readNarrowString(AcDbDwgFiler* filer, std::string& text)
{
  AcString read;
  const Acad::ErrorStatus es = filer->readString(read);
  if (es == Acad::eOk) text = read.ansiPtr();
  return es;
}

// An entry is two filer items, a point and its station, hence the 2 in the count check: a count of
// 1000 needs room for 2000 items. On a failure the points read so far stay in the list.
Acad::ErrorStatus readPoints(AcDbDwgFiler* filer, std::deque<ztbaxis::GeomPoint>& points)
{
  points.clear();
  Adesk::UInt32 n = 0;
  AXIS_FILE(filer->readUInt32(&n));
  AXIS_FILE(checkCount(filer, n, 2));
  for (Adesk::UInt32 i = 0; i < n; ++i) {
    ztbaxis::GeomPoint p;
    AXIS_FILE(filer->readPoint3d(&p.point));
    AXIS_FILE(filer->readDouble(&p.s));
    points.push_back(p);
  }
  return Acad::eOk;
}

Acad::ErrorStatus readRecords(AcDbDwgFiler* filer, std::list<Blob>& records)
{
  records.clear();
  Adesk::UInt32 m = 0;
  AXIS_FILE(filer->readUInt32(&m));
  AXIS_FILE(checkCount(filer, m, 1));
  for (Adesk::UInt32 i = 0; i < m; ++i) {
    Blob b;
    // The block checks its byte count against the bytes the record holds.
    AXIS_PASS(b.dwgIn(filer, vurn::kAxisSourceFile, __LINE__));
    records.push_back(std::move(b));
  }
  return Acad::eOk;
}

// An entry is a name and a hard pointer, two items again. If a name occurs twice in the record,
// the later id replaces the earlier one.
Acad::ErrorStatus readPlacements(AcDbDwgFiler* filer, std::map<std::string, AcDbObjectId>& placements)
{
  placements.clear();
  Adesk::UInt32 k = 0;
  AXIS_FILE(filer->readUInt32(&k));
  AXIS_FILE(checkCount(filer, k, 2));
  for (Adesk::UInt32 i = 0; i < k; ++i) {
    std::string uid;
    AXIS_FILE(readNarrowString(filer, uid));
    AcDbHardPointerId id;
    AXIS_FILE(filer->readHardPointerId(&id));
    placements[uid] = id;
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus KRV_VURN_Axis::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  FilingScope filing(m_inFiling);
  return writeFields(filer);
}

// The order of the fields here is the format. readFields, readCurrentLayout and
// readGeometryAndPlane take them back in the same order, so a change on one side needs the same
// change on the other and a new kVersion, with the former layout still readable.
Acad::ErrorStatus KRV_VURN_Axis::writeFields(AcDbDwgFiler* filer) const
{
  AXIS_FILE(filer->writeUInt32(kVersion));
  AXIS_FILE(be::KRV_BECurve::dwgOutFields(filer));
  AXIS_FILE(filer->writeInt8(static_cast<Adesk::Int8>(m_type)));
  AXIS_FILE(filer->writeVector3d(m_common.zAxis));
  // The count goes ahead of the points because the reader needs it to check and run its loop;
  // records and placements follow the same pattern.
  AXIS_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_common.points.size())));
  for (const ztbaxis::GeomPoint& p : m_common.points) {
    AXIS_FILE(filer->writePoint3d(p.point));
    AXIS_FILE(filer->writeDouble(p.s));
  }
  if (m_type == T_PRIMARY) {
    if (!m_primary_axis_data) {
      VURN_AXIS_RAISE("m_primary_axis_data").fatal("INTERNAL ERROR");
    } else {
      const PrimaryAxisData& primary = *m_primary_axis_data;
      AXIS_FILE(filer->writeString(AcString(primary.name.c_str(), false)));
      AXIS_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(primary.blobs.size())));
      for (const Blob& b : primary.blobs) AXIS_PASS(b.dwgOut(filer, vurn::kAxisSourceFile, __LINE__));
      AXIS_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(primary.placements.size())));
      for (const auto& placement : primary.placements) {
        AXIS_FILE(filer->writeString(AcString(placement.first.c_str(), false)));
        // Placements are filed as hard pointers, which protect the placed entities from being
        // purged. A secondary's link to its primary is a soft pointer and gives no such
        // protection.
        AXIS_FILE(filer->writeHardPointerId(AcDbHardPointerId(placement.second)));
      }
      AXIS_FILE(primary.curve.dwgOut(filer));
    }
  } else if (m_type == T_SECONDARY) {
    if (!m_secondary_axis_data) {
      VURN_AXIS_RAISE("m_secondary_axis_data").fatal("INTERNAL ERROR");
    } else {
      AXIS_FILE(filer->writeInt8(static_cast<Adesk::Int8>(m_secondary_axis_data->name)));
      AXIS_FILE(filer->writeSoftPointerId(AcDbSoftPointerId(m_secondary_axis_data->primaryAxisId)));
    }
  }
  AXIS_FILE(filer->writeInt32(m_geometryType));
  AXIS_FILE(filer->writeInt32(m_parametrization));
  // The flag tells the reader whether the three plane fields follow. A plane is filed as its
  // origin and two axes, from which readGeometryAndPlane builds it again.
  AXIS_FILE(filer->writeBool(m_plane.has_value()));
  if (m_plane) {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis;
    m_plane->getCoordSystem(origin, xAxis, yAxis);
    AXIS_FILE(filer->writePoint3d(origin));
    AXIS_FILE(filer->writeVector3d(xAxis));
    AXIS_FILE(filer->writeVector3d(yAxis));
  }
  // Closes the record, so the reader can tell whether it consumed exactly what was written.
  AXIS_FILE(filer->writeUInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_VURN_Axis::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  // With the flag up, onGeometryChanged returns at once, so loading the curve neither overwrites
  // the zAxis read from the record nor enters the axis among the moved elements.
  FilingScope filing(m_inFiling);
  return readHostRecord([&] { return readFields(filer); });
}

// Reads the version and the base class part, then branches to one of two layouts. Both leave the
// same members filled, so links, cloning rule and closing mark are handled once for all versions.
Acad::ErrorStatus KRV_VURN_Axis::readFields(AcDbDwgFiler* filer)
{
  Adesk::UInt32 version = 0;
  AXIS_FILE(filer->readUInt32(&version));
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"KRV_VURN");
  // Has to happen before further fields are read, as the layout of a newer version is not known
  // here. The object then stays a proxy.
  if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
  AXIS_FILE(be::KRV_BECurve::dwgInFields(filer));
  if (version == kVersion) {
    AXIS_PASS(readCurrentLayout(filer));
  } else {
    AXIS_PASS(readOlderLayout(filer, version));
  }
  // The ids have to be in place first, so this follows the layouts.
  takeLinks();
  // The cloning property is derived again because readGeometryAndPlane assigns the geometry type
  // without going through setGeometryType.
  applyCloningRule();
  Adesk::UInt32 magic = 0;
  AXIS_FILE(filer->readUInt32(&magic));
  // A different value means that reading and writing disagree about the fields before it, so the
  // values taken so far cannot be relied on and the object becomes a proxy.
  if (magic != kMagic) {
    VURN_AXIS_RAISE("magic == kMagic").printValue(magic, "magic").printValue(kMagic, "kMagic");
    return Acad::eMakeMeProxy;
  }
  return Acad::eOk;
}

// A secondary axis's primary axis is an axis, each placement names the
// entity placed, the reference graph the drawing's associativity graph
// object; any other object, an erased one or one the drawing lacks leaves
// the link null once the drawing is read.
void KRV_VURN_Axis::takeLinks()
{
  if (m_secondary_axis_data) plat::takeLink(this, m_secondary_axis_data->primaryAxisId, KRV_VURN_Axis::desc());
  if (m_primary_axis_data)
    for (auto& placement : m_primary_axis_data->placements)
      plat::takeLink(this, placement.second, AcDbEntity::desc());
  plat::takeLink(this, m_refGraphId_DEPRECATED, KRV_AssocObjectReactor::desc());
}

Acad::ErrorStatus KRV_VURN_Axis::readCurrentLayout(AcDbDwgFiler* filer)
{
  Adesk::Int8 type = 0;
  AXIS_FILE(filer->readInt8(&type));
  // Creates the primary or secondary data that the branches below fill. For a secondary it also
  // sets GT_SECONDARY, which the filed geometry type replaces further down.
  setType(static_cast<Type>(type));
  AXIS_FILE(filer->readVector3d(&m_common.zAxis));
  AXIS_PASS(readPoints(filer, m_common.points));
  if (m_type == T_PRIMARY) {
    if (!m_primary_axis_data) {
      VURN_AXIS_RAISE("m_primary_axis_data").fatal("INTERNAL ERROR");
    } else {
      PrimaryAxisData& primary = *m_primary_axis_data;
      AXIS_FILE(readNarrowString(filer, primary.name));
      AXIS_PASS(readRecords(filer, primary.blobs));
      AXIS_PASS(readPlacements(filer, primary.placements));
      AXIS_FILE(primary.curve.dwgIn(filer));
    }
  } else if (m_type == T_SECONDARY) {
    if (!m_secondary_axis_data) {
      VURN_AXIS_RAISE("m_secondary_axis_data").fatal("INTERNAL ERROR");
    } else {
      Adesk::Int8 letter = 0;
      AXIS_FILE(filer->readInt8(&letter));
      m_secondary_axis_data->name = static_cast<char>(letter);
      AcDbSoftPointerId primaryId;
      AXIS_FILE(filer->readSoftPointerId(&primaryId));
      m_secondary_axis_data->primaryAxisId = primaryId;
    }
  }
  return readGeometryAndPlane(filer);
}

// Shared by the current layout and by older ones from version 8 on.
Acad::ErrorStatus KRV_VURN_Axis::readGeometryAndPlane(AcDbDwgFiler* filer)
{
  Adesk::Int32 geometryType = 0, parametrization = 0;
  AXIS_FILE(filer->readInt32(&geometryType));
  AXIS_FILE(filer->readInt32(&parametrization));
  // Assigned directly, because setGeometryType would put the Z0 plane and P_PLANE in place of the
  // values filed with the axis.
  m_geometryType = static_cast<GeometryType>(geometryType);
  m_parametrization = static_cast<Parametrization>(parametrization);
  bool hasPlane = false;
  AXIS_FILE(filer->readBool(&hasPlane));
  if (hasPlane) {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis;
    AXIS_FILE(filer->readPoint3d(&origin));
    AXIS_FILE(filer->readVector3d(&xAxis));
    AXIS_FILE(filer->readVector3d(&yAxis));
    m_plane = AcGePlane(origin, xAxis, yAxis);
  } else {
    // An axis that is read again may still hold a plane from before, so its absence has to be
    // stored too.
    m_plane = boost::none;
  }
  return Acad::eOk;
}

// Walks the older record field by field; the version tests say which fields exist. Values without
// a place in the current data are still read, since skipping them would shift everything after
// them. Version 7, for instance, has placements, the embedded graph and the graph id, but neither
// a primary link nor a filed geometry type.
Acad::ErrorStatus KRV_VURN_Axis::readOlderLayout(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
  // setType accepts a new type only from T_UNKNOWN, so an axis that already has one must be reset
  // before the type is worked out below.
  m_type = T_UNKNOWN;
  m_primary_axis_data.reset();
  m_secondary_axis_data.reset();
  for (int i = 0; i < 2; ++i) {
    geom::KRV_GeomCurve discarded;
    AXIS_FILE(discarded.dwgInFields(filer));
  }
  for (int i = 0; i < 3; ++i) {
    double discarded = 0.0;
    AXIS_FILE(filer->readDouble(&discarded));
  }
  AXIS_FILE(filer->readVector3d(&m_common.zAxis));
  std::string oldName;
  AXIS_FILE(readNarrowString(filer, oldName));
  Adesk::Int32 index = 0;
  // Before version 11 the record holds a flag, afterwards a number. A flag of 1 becomes index 1
  // and so the letter 'A' (1 + 64 = 65); from version 11 on an index of 2 gives 'B'. Zero or less
  // means a primary axis, which takes the name read above.
  if (version < 11) {
    Adesk::Boolean flag = 0;
    AXIS_FILE(filer->readBoolean(&flag));
    index = static_cast<Adesk::Int32>(flag);
  } else {
    AXIS_FILE(filer->readInt32(&index));
  }
  if (index <= 0) {
    setType(T_PRIMARY);
    m_primary_axis_data->name = oldName;
  } else {
    setType(T_SECONDARY);
    m_secondary_axis_data->name = static_cast<char>(static_cast<unsigned char>(index + 64));
  }
  // The pointer is in the record for both types, so it is read for a primary as well and then
  // dropped.
  if (version >= 9) {
    AcDbSoftPointerId primaryId;
    AXIS_FILE(filer->readSoftPointerId(&primaryId));
    if (m_secondary_axis_data) m_secondary_axis_data->primaryAxisId = primaryId;
  }
  // Records are read into a local list because a secondary axis has them in its record too, but no
  // place to keep them. The placements below are treated the same way.
  std::list<Blob> records;
  AXIS_PASS(readRecords(filer, records));
  // This comes before the geometry type is deduced at the end, so for versions below 8 the
  // deduction sees only the kept kinds.
  if (version < 12) _filterBlobs(records);
  if (m_primary_axis_data) m_primary_axis_data->blobs = std::move(records);
  AXIS_PASS(readPoints(filer, m_common.points));
  if (version >= 6) {
    std::map<std::string, AcDbObjectId> placements;
    AXIS_PASS(readPlacements(filer, placements));
    if (m_primary_axis_data) m_primary_axis_data->placements = std::move(placements);
  }
  if (version >= 5 && version <= 9) {
    // The embedded graph reports failure by throwing a status, while filer functions return one,
    // so it is converted here.
    try {
      m_refGraph_DEPRECATED.dwgIn(*filer, this);
    } catch (const Acad::ErrorStatus es) {
      return es;
    }
  }
  if (version >= 7) {
    AcDbSoftPointerId graphId;
    // A failure is reported without ending the read at this point, unlike for the other fields.
    if (filer->readSoftPointerId(&graphId) != Acad::eOk)
      VURN_AXIS_RAISE("filer->readItem(&m_refGraphId_DEPRECATED)");
    m_refGraphId_DEPRECATED = graphId;
  } else {
    m_refGraphId_DEPRECATED = AcDbObjectId::kNull;
  }
  if (version >= 8) return readGeometryAndPlane(filer);
  // Versions below 8 file no geometry type, so a primary's is deduced from its records: one of
  // kind RK_PLANE_101 makes it GT_PLANE_Z0. A secondary has no records and keeps the GT_SECONDARY
  // given by setType.
  determineGeometryTypeFromBlobs();
  return Acad::eOk;
}

}  // namespace krv
