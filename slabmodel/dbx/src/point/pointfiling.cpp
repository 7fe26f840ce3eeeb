// The structural point's DWG and DXF records, older versions upgraded on
// reading. Column supports are always filed with both widths, so that a
// support whose rectangular flag is cleared reads back into a fresh point.
#include "KRV_CStructPoint.h"

#include "elem/tasvine_checks.h"
#include "filing/tasvine_filing.h"
#include "frame/tasvine_resources.h"

#include "krvdxfitems.h"
#include "krvgutildbx.h"
#include "krvostream.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

#include <cmath>
#include <cstring>

using krv::tasvine::checked;
using krv::tasvine::kSrcPoint;

namespace {

// Writes and reads a structural point as a DWG record and as a DXF record. Both writers file the
// current record version, while both readers take the version found in the record and branch on
// it. The two column supports file themselves through helpers that force both widths, and their
// rectangular flags travel separately in a chunk that is refreshed just before it is written.
// Exceptions end in each filing method's catch block, which answers eMakeMeProxy; otherwise the
// filer's own status is the answer.
constexpr const wchar_t* kSubclass = L"KRV_STRUCT_POINT";
constexpr double kDepthTolerance = 2.220446049250313e-10;

bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

// A column support filed as rectangular, whatever its own flag says.
Acad::ErrorStatus writeWhole(const KRV_CColumnSup& support, AcDbDwgFiler* filer)
{
  // Works on a copy, because the support is const and keeps its own flag. With the flag cleared,
  // dwgOutFields would leave out the second width and the reader would take every later field one
  // item too early.
  KRV_CColumnSup whole(support);
  whole.m_rectangular = true;
  return whole.dwgOutFields(filer);
}

Acad::ErrorStatus writeWhole(const KRV_CColumnSup& support, AcDbDxfFiler* filer, int a, int b)
{
  KRV_CColumnSup whole(support);
  whole.m_rectangular = true;
  return whole.dxfOutFields(filer, a, b);
}

// Reads both widths and keeps the support's flag.
template <class Read>
Acad::ErrorStatus readWhole(KRV_CColumnSup& support, Read&& read)
{
  // The support's readers go by this flag, so it is raised for the call and put back afterwards.
  // For records above version 126 the DWG reader then replaces it from the chunk.
  const bool rectangular = support.m_rectangular;
  support.m_rectangular = true;
  const Acad::ErrorStatus es = read(support);
  support.m_rectangular = rectangular;
  return es;
}

// The column flags word holds the upper support's present flag in bit 0 and
// the lower's in bit 1; any other value is not a word this record can hold.
bool columnFlagsHeld(Adesk::Int64 word)
{
  // The word is tested in 64 bits, before it is narrowed: 4294967297 would become 1 in 32 bits and
  // pass as an upper support, but here it is turned down.
  return word >= 0 && word <= 3;
}

constexpr const wchar_t* kBadColumnFlags = L"a column flags word other than 0 to 3";

}  // namespace

void KRV_CStructPoint::refreshChunk() const
{
  // The writers are const, yet the chunk has to mirror the supports at the moment of filing, hence
  // the cast. Both call this right before m_chunkIo writes; otherwise older flags would be filed.
  PointChunk& chunk = const_cast<PointChunk&>(m_chunk);
  chunk.upperRectangular = m_oben.m_rectangular ? 1 : 0;
  chunk.lowerRectangular = m_unten.m_rectangular ? 1 : 0;
  chunk.upperPresent = m_oben.m_present;
  chunk.lowerPresent = m_unten.m_present;
}

// The record has no group codes, so the order of these calls is the format. A field added, moved
// or resized here needs a higher kRecordVersion and a matching branch in dwgInFields.
Acad::ErrorStatus KRV_CStructPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    checked(AcDbEntity::dwgOutFields(filer), kSrcPoint, __LINE__);
    checked(filer->writeInt32(kRecordVersion), kSrcPoint, __LINE__);
    checked(filer->writeInt32(m_count), kSrcPoint, __LINE__);
    checked(filer->writePoint3d(m_position), kSrcPoint, __LINE__);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    // Only the x and y axes are filed. The reader rebuilds the system from these two and zeroes
    // its translation, so z and origin need no place in the record.
    m_system.getCoordSystem(origin, x, y, z);
    checked(filer->writeVector3d(x), kSrcPoint, __LINE__);
    checked(filer->writeVector3d(y), kSrcPoint, __LINE__);
    checked(filer->writeInt32(m_number), kSrcPoint, __LINE__);
    checked(filer->writeInt32(packedFixity()), kSrcPoint, __LINE__);
    char name[33];
    nameBytes(name);
    checked(filer->writeBytes(name, sizeof name), kSrcPoint, __LINE__);
    for (double value : {m_bx, m_by, m_rx, m_ry, m_depth}) checked(filer->writeDouble(value), kSrcPoint, __LINE__);
    checked(filer->writeInt32(m_form), kSrcPoint, __LINE__);
    for (double value : {m_bx1, m_by1, m_bx2, m_by2}) checked(filer->writeDouble(value), kSrcPoint, __LINE__);
    // Upper only gives 1, lower only 2, both 3. This holds only while the present flags are 0 or
    // 1; the readers refuse a word outside 0 to 3.
    const Adesk::Int32 columns = m_oben.m_present + 2 * m_unten.m_present;
    checked(filer->writeInt32(columns), kSrcPoint, __LINE__);
    if (columns > 0) {
      // Both supports are filed as soon as one is present, since the reader takes two for any word
      // above 0.
      writeWhole(m_oben, filer);
      writeWhole(m_unten, filer);
    }
    checked(filer->writeDouble(m_slabThickness), kSrcPoint, __LINE__);
    for (const KRV_CElasticSupport* support : {&m_elasticX, &m_elasticY, &m_elasticZ, &m_elasticConstr})
      support->dwgOutFields(filer);
    _writeElementLoads(filer);
    checked(filer->writeInt32(m_trailing), kSrcPoint, __LINE__);
    checked(filer->writeInt32(m_hasSpecialConstraint), kSrcPoint, __LINE__);
    // Filed by address and sizeof and read back with the same sizeof, so the layout of this block
    // is part of the record format.
    if (m_hasSpecialConstraint) KrvZtbWriteItem(filer, &m_kin, sizeof m_kin);
    checked(filer->writeInt32(m_hasHalfSpacePiles), kSrcPoint, __LINE__);
    if (m_hasHalfSpacePiles) KrvZtbWriteItem(filer, &m_hpi, sizeof m_hpi);
    refreshChunk();
    m_chunkIo.dwgOutFields(filer);
    checked(filer->writeInt32(kEndValue), kSrcPoint, __LINE__);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgOutReported);
    return Acad::eMakeMeProxy;
  }
}

Acad::ErrorStatus KRV_CStructPoint::dwgInFields(AcDbDwgFiler* filer)
{
  // The record version is the current one again after every read, a refused one too.
  struct VersionReset {
    Adesk::Int32& version;
    ~VersionReset() { version = kRecordVersion; }
  } versionReset{m_version};
  try {
    assertWriteEnabled();
    checked(AcDbEntity::dwgInFields(filer), kSrcPoint, __LINE__);
    Adesk::Int32 v = 0;
    checked(filer->readInt32(&v), kSrcPoint, __LINE__);
    m_version = v;
    if (!krv::tasvine::acceptVersion(v, kRecordVersion)) return Acad::eMakeMeProxy;

    checked(filer->readInt32(&m_count), kSrcPoint, __LINE__);
    checked(filer->readPoint3d(&m_position), kSrcPoint, __LINE__);
    if (v >= 126) {
      AcGeVector3d x, y;
      checked(filer->readVector3d(&x), kSrcPoint, __LINE__);
      checked(filer->readVector3d(&y), kSrcPoint, __LINE__);
      systemFromAxes(x, y);
    } else {
      double angle = 0.0;
      AcGeVector3d normal;
      checked(filer->readDouble(&angle), kSrcPoint, __LINE__);
      checked(filer->readVector3d(&normal), kSrcPoint, __LINE__);
      systemFromAngle(angle, normal);
    }
    m_system.setTranslation(AcGeVector3d(0, 0, 0));

    checked(filer->readInt32(&m_number), kSrcPoint, __LINE__);
    Adesk::Int32 word = 0;
    checked(filer->readInt32(&word), kSrcPoint, __LINE__);
    unpackFixity(word);
    char name[33] = {};
    checked(filer->readBytes(name, sizeof name), kSrcPoint, __LINE__);
    setNameFromBytes(name);

    for (double* value : {&m_bx, &m_by, &m_rx, &m_ry, &m_depth}) checked(filer->readDouble(value), kSrcPoint, __LINE__);
    // Warns about the depth but leaves it as read: depth 0.3 in a record of version 121 gives the
    // message, in version 122 it does not.
    if (std::fabs(m_depth) > kDepthTolerance && v < 122)
      krvBeep << static_cast<const wchar_t*>(krv::tasvine::loadString(krv::tasvine::IDS_DEPTH_INCLUDES_SLAB))
              << static_cast<long>(m_number) << kKrvWarningBox << endl;
    if (v <= 6) {
      for (double& value : m_legacy) checked(filer->readDouble(&value), kSrcPoint, __LINE__);
      krv::tasvine::disabledCode(kSrcPoint, 471);
      // Three single values of these records fill slots of the elastic supports, which have a
      // record of their own only from version 7 on. Values 10, 20, 30 give Z slot 0 = 10, X slot 2
      // = 20, Y slot 2 = 30.
      m_elasticX.m_values[2] = m_legacy[1];
      m_elasticY.m_values[2] = m_legacy[2];
      m_elasticZ.m_values[0] = m_legacy[0];
    }
    if (v > 1) checked(filer->readInt32(&m_form), kSrcPoint, __LINE__);
    if (v > 2) {
      for (double* value : {&m_bx1, &m_by1, &m_bx2, &m_by2}) checked(filer->readDouble(value), kSrcPoint, __LINE__);
    } else {
      Adesk::Int32 n = 0;
      checked(filer->readInt32(&n), kSrcPoint, __LINE__);
      // Up to version 2 a list of points stands where later records have four reals. The count is
      // checked before the loop uses it, and the points are read only to get past them.
      if (!krv::tasvine::countFits(filer, n, 1)) return Acad::eMakeMeProxy;
      for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d dropped;
        checked(filer->readPoint3d(&dropped), kSrcPoint, __LINE__);
      }
    }
    if (v > 3) {
      Adesk::Int32 columns = 0;
      checked(filer->readInt32(&columns), kSrcPoint, __LINE__);
      if (!columnFlagsHeld(columns)) return Acad::eMakeMeProxy;
      if (columns > 0) {
        readWhole(m_oben, [filer](KRV_CColumnSup& s) { return s.dwgInFields(filer); });
        readWhole(m_unten, [filer](KRV_CColumnSup& s) { return s.dwgInFields(filer); });
        m_oben.m_present = columns % 2;
        m_unten.m_present = columns / 2;
      }
    }
    if (v > 5) {
      checked(filer->readDouble(&m_slabThickness), kSrcPoint, __LINE__);
    } else if (m_bx1 <= 0 && m_by1 <= 0) {
      // Records up to version 5 have no slab thickness. When neither m_bx1 nor m_by1 is positive,
      // the stored depth is taken for it: depth 0.25 becomes thickness 0.25 and depth 0.
      m_slabThickness = m_depth;
      m_depth = 0.0;
    }
    if (v > 6) {
      m_elasticX.dwgInFields(filer, v);
      m_elasticY.dwgInFields(filer, v);
      m_elasticZ.dwgInFields(filer, v);
    }
    if (v > 122) m_elasticConstr.dwgInFields(filer, v);
    if (v > 123) _readElementLoads(filer);
    if (v > 100) {
      checked(filer->readInt32(&m_trailing), kSrcPoint, __LINE__);
      // Versions 101 to 122 have bedding data behind the integer; leaving it unread would shift
      // all that follows.
      if (v < 123) krvReadBedding(filer, m_bedding);
    }
    if (v > 120) {
      checked(filer->readInt32(&m_hasSpecialConstraint), kSrcPoint, __LINE__);
      if (m_hasSpecialConstraint) {
        long length = sizeof m_kin;
        if (KrvZtbReadItem(filer, &m_kin, length) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
      }
      checked(filer->readInt32(&m_hasHalfSpacePiles), kSrcPoint, __LINE__);
      if (m_hasHalfSpacePiles) {
        long length = sizeof m_hpi;
        if (KrvZtbReadItem(filer, &m_hpi, length) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
      }
    }
    if (v > 4) {
      m_chunkIo.dwgInFields(filer);
      // The chunk is read from version 5 on, but its rectangular flags count only from 127 on. For
      // older records the supports keep the flags they had before the read, which readWhole
      // preserved.
      if (v > 126) {
        m_oben.m_rectangular = m_chunk.upperRectangular != 0;
        m_unten.m_rectangular = m_chunk.lowerRectangular != 0;
      }
    }
    if (v > 6) {
      Adesk::Int32 end = 0;
      checked(filer->readInt32(&end), kSrcPoint, __LINE__);
    }
    if (m_bx1 < 0 && m_by1 < 0) m_depth = 0.0;
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgInReported);
    return Acad::eMakeMeProxy;
  }
}

// Files less than the DWG record: m_form, m_bx1 to m_by2, the elastic supports and the two
// optional blocks are not written here, so a DXF copy does not carry them.
Acad::ErrorStatus KRV_CStructPoint::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    assertReadEnabled();
    checked(AcDbEntity::dxfOutFields(filer), kSrcPoint, __LINE__);
    checked(filer->writeString(AcDb::kDxfSubclass, kSubclass), kSrcPoint, __LINE__);
    checked(filer->writeString(AcDb::DxfCode(1), m_name), kSrcPoint, __LINE__);
    checked(filer->writeInt16(AcDb::DxfCode(70), static_cast<Adesk::Int16>(kRecordVersion)), kSrcPoint, __LINE__);
    // A number beyond its 16-bit group stands whole under the group's 32-bit
    // twin 91.
    checked(filer->writeInt32(AcDb::DxfCode(71), m_number), kSrcPoint, __LINE__);
    checked(filer->writeInt16(AcDb::DxfCode(72), static_cast<Adesk::Int16>(packedFixity())), kSrcPoint, __LINE__);
    checked(filer->writePoint3d(AcDb::DxfCode(10), m_position), kSrcPoint, __LINE__);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    m_system.getCoordSystem(origin, x, y, z);
    checked(filer->writeVector3d(AcDb::DxfCode(210), x), kSrcPoint, __LINE__);
    checked(filer->writeVector3d(AcDb::DxfCode(211), y), kSrcPoint, __LINE__);
    // The place in this array sets the group: m_bx goes under 40, m_slabThickness under 48. The
    // targets array in dxfInFields must keep the same order.
    const double values[] = {m_bx, m_by, m_rx, m_ry, m_depth, m_legacy[0], m_legacy[1], m_legacy[2], m_slabThickness};
    for (int i = 0; i < 9; ++i) checked(filer->writeDouble(AcDb::DxfCode(40 + i), values[i]), kSrcPoint, __LINE__);
    const Adesk::Int32 columns = m_oben.m_present + 2 * m_unten.m_present;
    checked(filer->writeInt16(AcDb::DxfCode(73), static_cast<Adesk::Int16>(columns)), kSrcPoint, __LINE__);
    if (columns > 0) {
      writeWhole(m_oben, filer, 140, 170);
      writeWhole(m_unten, filer, 144, 171);
    }
    _writeElementLoads(filer, 74, 330);
    refreshChunk();
    m_chunkIo.dxfOutFields(filer);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eMakeMeProxy;
  }
}

Acad::ErrorStatus KRV_CStructPoint::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    const Acad::ErrorStatus entity = checked(AcDbEntity::dxfInFields(filer), kSrcPoint, __LINE__);
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    Adesk::Int32 version = kRecordVersion;
    double angle = 0.0;
    AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis, normal = AcGeVector3d::kZAxis;
    resbuf rb{};
    while (entity == Acad::eOk && !filer->atEndOfObject() && !filer->atExtendedData() &&
           filer->readItem(&rb) == Acad::eOk) {
      Adesk::Int64 whole = 0;
      double real = 0.0;
      AcGePoint3d point;
      CString text;
      // The item is decoded in all three ways first. A group whose value is of another kind than
      // its case wants is passed over, and the field keeps what it had.
      const bool isWhole = krv::base::dxfItemInteger(rb, krv::base::RealAsInteger::Refused, whole);
      const bool isReal = krv::base::dxfItemReal(rb, false, real);
      const bool isPoint = krv::base::dxfItemPoint(rb, point);
      switch (rb.restype) {
      case 1:
        if (krv::base::dxfItemText(rb, text)) storeDxfName(static_cast<const wchar_t*>(text));
        break;
      case 10:
        if (isPoint) m_position = point;
        break;
      case 40: case 41: case 42: case 43: case 44: case 45: case 46: case 47: case 48: {
        double* const targets[] = {&m_bx, &m_by, &m_rx, &m_ry, &m_depth, &m_legacy[0], &m_legacy[1], &m_legacy[2],
                                   &m_slabThickness};
        if (isReal) *targets[rb.restype - 40] = real;
        break;
      }
      case 50:
        if (isReal) angle = real;
        break;
      case 70:
        if (!isWhole) break;
        version = static_cast<Adesk::Int32>(whole);
        if (!krv::tasvine::acceptVersion(version, kRecordVersion)) return Acad::eMakeMeProxy;
        break;
      case 71:
        if (isWhole) m_number = static_cast<Adesk::Int16>(whole);
        break;
      case 91:
        if (isWhole) m_number = static_cast<Adesk::Int32>(whole);
        break;
      case 72:
        // The unsigned step stops sign extension: a packed word of 32769 is written to 16 bits as
        // -32767 and comes back here as 32769.
        if (isWhole) unpackFixity(static_cast<Adesk::UInt16>(whole));
        break;
      case 73: {
        if (!isWhole) break;
        if (!columnFlagsHeld(whole)) return filer->setError(Acad::eDxfReadFailed, L"%ls", kBadColumnFlags);
        const Adesk::Int32 columns = static_cast<Adesk::Int32>(whole);
        if (columns < 1) break;
        // The supports take their groups from the filer themselves, not through this loop: 140 to
        // 143 and 170 for the upper, then 144 to 147 and 171 for the lower. They must therefore
        // directly follow group 73.
        readWhole(m_oben, [filer](KRV_CColumnSup& s) { return s.dxfInFields(filer, 140, 170); });
        const Acad::ErrorStatus lower =
            readWhole(m_unten, [filer](KRV_CColumnSup& s) { return s.dxfInFields(filer, 144, 171); });
        m_oben.m_present = columns % 2;
        m_unten.m_present = columns / 2;
        // Ends the loop but still settles loads and axes below; the filer's error reaches the
        // caller through filerStatus.
        if (lower != Acad::eOk) goto done;
        break;
      }
      case 210:
        // Group 210 is the x axis in versions above 125 and the normal in older ones. Both are
        // kept, because the choice is made only after the loop, when the version is known.
        if (isPoint) x = normal = point.asVector();
        break;
      case 211:
        if (isPoint) y = point.asVector();
        break;
      case 310:
        m_chunkIo.dxfInFields(&rb);
        break;
      case 330: {
        AcDbObjectId id;
        // rlname is one member of a union, so the value kind is checked before it is read as a
        // name. Names that do not resolve and null ids are left out.
        if (plat::resbufValueKind(rb.restype) == plat::ResbufValueKind::Name &&
            acdbGetObjectId(id, rb.resval.rlname) == Acad::eOk && !id.isNull())
          getElementLoadsRef().insert(id);
        break;
      }
      default: break;
      }
      rb = resbuf{};
    }
  done:
    takeElementLoads();
    if (version > 125)
      systemFromAxes(x, y);
    else
      systemFromAngle(angle, normal);
    m_version = kRecordVersion;
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eMakeMeProxy;
  }
}
