// The brick's data, its accessors and checks, and its DWG and DXF records.
#include "KRV_CWzqBric.h"

#include "SmartAssert.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "krv_versionrule.h"

#include <bitset>

ACRX_DXF_DEFINE_MEMBERS(KRV_CWzqBric, AcDbEntity, 21, 126, 0, KRV_WZQ_BRIC, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/src/brick/brick";
constexpr const wchar_t* kSubclass = L"KRV_CWzqBric";

void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

}  // namespace

const int KRV_CWzqBric::kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 5},
                                         {2, 6}, {3, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};
const Adesk::Int32 KRV_CWzqBric::kFaceList[30] = {4, 0, 1, 2, 3, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                                  4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};

KRV_CWzqBric::KRV_CWzqBric()
{
  m_cp.setLogicalLength(NoOfCorners);
  m_cpn.setLogicalLength(NoOfCorners);
  for (int k = 0; k < NoOfCorners; ++k) {
    m_cp[k] = AcGePoint3d::kOrigin;
    m_cpn[k] = 0;
  }
}

KRV_CWzqBric::~KRV_CWzqBric() = default;

bool KRV_CWzqBric::validCorner(int index)
{
  KRV_ASSERT((index >= 0) && (index < NoOfCorners))(index);
  return index >= 0 && index < NoOfCorners;
}

void KRV_CWzqBric::cornerPoint(int index, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (validCorner(index)) point = m_cp[index];
}

void KRV_CWzqBric::setCp(int index, const AcGePoint3d& point)
{
  assertWriteEnabled();
  if (validCorner(index)) m_cp[index] = point;
}

int KRV_CWzqBric::cornerPointNumber(int index) const
{
  assertReadEnabled();
  return validCorner(index) ? m_cpn[index] : 0;
}

void KRV_CWzqBric::setCpn(int index, int number)
{
  assertWriteEnabled();
  if (validCorner(index)) m_cpn[index] = number;
}

int KRV_CWzqBric::elnr() const
{
  assertReadEnabled();
  return m_nr;
}

void KRV_CWzqBric::setElnr(int number)
{
  assertWriteEnabled();
  m_nr = number;
}

int KRV_CWzqBric::matnr() const
{
  assertReadEnabled();
  return m_mat;
}

void KRV_CWzqBric::setMatnr(int number)
{
  assertWriteEnabled();
  m_mat = number;
}

Adesk::Int16 KRV_CWzqBric::version() const
{
  assertReadEnabled();
  return m_lVersion;
}

void KRV_CWzqBric::check() const
{
  KRV_ASSERT((m_lVersion > 0) && (m_lVersion <= VER_BRIC));
  KRV_ASSERT(m_cp.length() == NoOfCorners);
  KRV_ASSERT(m_cpn.length() == NoOfCorners);
  KRV_ASSERT((m_nr >= 0));
  KRV_ASSERT((m_mat >= 0));
}

Acad::ErrorStatus KRV_CWzqBric::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    fileCheck(filer->writeInt16(m_lVersion), __LINE__);
    for (int k = 0; k < NoOfCorners; ++k) fileCheck(filer->writePoint3d(m_cp[k]), __LINE__);
    for (int k = 0; k < NoOfCorners; ++k) fileCheck(filer->writeInt32(m_cpn[k]), __LINE__);
    fileCheck(filer->writeInt32(m_nr), __LINE__);
    fileCheck(filer->writeInt32(m_mat), __LINE__);
    fileCheck(m_reservedChunk.dwgOutFields(filer), __LINE__);
    fileCheck(filer->writeInt32(kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqBric::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int16 version = 0;
    es = filer->readInt16(&version);
    fileCheck(es, __LINE__);
    if (es != Acad::eOk) return es;
    if (krv::isNewerVersion(version, VER_BRIC)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, VER_BRIC, L"KRVQUILMAR.ARX");
    m_lVersion = version;
    for (int k = 0; k < NoOfCorners; ++k) fileCheck(filer->readPoint3d(&m_cp[k]), __LINE__);
    for (int k = 0; k < NoOfCorners; ++k) fileCheck(filer->readInt32(&m_cpn[k]), __LINE__);
    fileCheck(filer->readInt32(&m_nr), __LINE__);
    fileCheck(filer->readInt32(&m_mat), __LINE__);
    fileCheck(m_reservedChunk.dwgInFields(filer), __LINE__);
    Adesk::Int32 marker = 0;
    fileCheck(filer->readInt32(&marker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqBric::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    fileCheck(filer->writeItem(AcDb::kDxfSubclass, kSubclass), __LINE__);
    for (int k = 0; k < NoOfCorners; ++k)
      fileCheck(filer->writePoint3d(static_cast<AcDb::DxfCode>(AcDb::kDxfXCoord + k), m_cp[k]), __LINE__);
    for (int k = 0; k < NoOfCorners; ++k)
      fileCheck(filer->writeInt32(static_cast<AcDb::DxfCode>(AcDb::kDxfInt16 + k), m_cpn[k]), __LINE__);
    fileCheck(filer->writeInt32(static_cast<AcDb::DxfCode>(AcDb::kDxfInt16 + 8), m_nr), __LINE__);
    fileCheck(filer->writeInt32(static_cast<AcDb::DxfCode>(AcDb::kDxfInt16 + 9), m_mat), __LINE__);
    fileCheck(m_reservedChunk.dxfOutFields(filer), __LINE__);
    fileCheck(filer->writeInt32(AcDb::kDxfInt32, kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}

// Groups in any order; only the points and numbers are taken, each when it
// holds its kind of value. No version is filed in DXF.
Acad::ErrorStatus KRV_CWzqBric::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    // Each field has a group of its own; one written twice, or one left
    // out, refuses the record.
    // A number its 16-bit group cannot hold stands whole under the group's
    // 32-bit twin (90 to 99) among the numbers, before the reserved chunk;
    // the 90 after it is the end marker.
    std::bitset<NoOfCorners + 10> taken;
    bool pastChunk = false;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
      resbuf rb{};
      if (filer->readResBuf(&rb) != Acad::eOk) break;
      const int code = rb.restype;
      const plat::ResbufValueKind kind = plat::resbufValueKind(code);
      std::size_t field = taken.size();
      const bool narrow = code >= 70 && code <= 79 && kind == plat::ResbufValueKind::Short;
      const bool wide = !pastChunk && code >= 90 && code <= 99 && kind == plat::ResbufValueKind::Long;
      if (code == AcDb::kDxfBinaryChunk) pastChunk = true;
      if (code >= 10 && code <= 17 && kind == plat::ResbufValueKind::Point) {
        field = static_cast<std::size_t>(code - 10);
        m_cp[code - 10].set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
      } else if (narrow || wide) {
        const int number = narrow ? code - 70 : code - 90;
        field = static_cast<std::size_t>(NoOfCorners + number);
        const Adesk::Int32 value = narrow ? rb.resval.rint : rb.resval.rlong;
        if (number <= 7)
          m_cpn[number] = value;
        else if (number == 8)
          m_nr = value;
        else
          m_mat = value;
      }
      if (field == taken.size()) continue;
      if (taken.test(field)) return filer->setError(Acad::eDxfReadFailed, L"group %d written twice", code);
      taken.set(field);
    }
    if (filer->filerStatus() == Acad::eOk && !taken.all())
      for (std::size_t field = 0; field < taken.size(); ++field)
        if (!taken.test(field))
          return filer->setError(Acad::eDxfReadFailed, L"group %d missing",
                                 static_cast<int>(field < NoOfCorners ? 10 + field : 70 + field - NoOfCorners));
    return filer->filerStatus();
  });
}
