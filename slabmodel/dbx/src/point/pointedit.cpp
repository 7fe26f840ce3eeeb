// The structural point as an entity of the drawing: transform, grips,
// snaps and stretches, the extensions' erase, audit and explode, listing,
// class id, drawing (nothing) and the operations companion modules call.
#include "KRV_CStructPoint.h"

#include "elem/tasvine_checks.h"
#include "elem/tasvine_ext.h"
#include "frame/tasvine_resources.h"

#include "KRV_CRightClickRx.h"

#include "ap/commandline.h"
#include "gi/gigeometry.h"
#include "gi/acgi.h"
#include "win/crt.h"
#include "win/resources.h"

#include <cmath>
#include <vector>

namespace {

bool g_editReported = false;

// The grip, snap, stretch, move and transform operations: an exception is
// reported once and answered with eOk.
template <class Body>
Acad::ErrorStatus guarded(Body&& body)
{
  return krv::base::guardCritical(g_editReported, Acad::eOk, std::forward<Body>(body));
}

constexpr double kDimTolerance = 2.220446049250313e-10;

}  // namespace

Adesk::Boolean KRV_CStructPoint::subWorldDraw(AcGiWorldDraw*)
{
  return Adesk::kTrue;
}

Acad::ErrorStatus KRV_CStructPoint::subOpen(AcDb::OpenMode mode)
{
  return AcDbEntity::subOpen(mode);
}

Acad::ErrorStatus KRV_CStructPoint::subClose()
{
  return AcDbEntity::subClose();
}

Acad::ErrorStatus KRV_CStructPoint::subGetGeomExtents(AcDbExtents&) const
{
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CStructPoint::subErase(Adesk::Boolean erasing)
{
  KRV_CRightClickRx* rx = krv::tasvine::rightClickRx(this);
  if (!rx) return Acad::eOk;
  const Acad::ErrorStatus es = rx->subErase(this, erasing ? 1 : 0);
  if (erasing)
    onErase();
  else
    onUnerase();
  return es;
}

Acad::ErrorStatus KRV_CStructPoint::audit(AcDbAuditInfo* info)
{
  return krv::tasvine::sharedAudit(this, info);
}

Acad::ErrorStatus KRV_CStructPoint::subExplode(AcDbVoidPtrArray& entitySet) const
{
  return ms_pProtExt ? ms_pProtExt->explode(this, entitySet) : Acad::eOk;
}

Acad::ErrorStatus KRV_CStructPoint::subGetClassID(CLSID* classId) const
{
  // {F8F904E1-7C1D-11D5-8FBE-00D0B79239ED}
  static const CLSID kClassId = {0xF8F904E1, 0x7C1D, 0x11D5, {0x8F, 0xBE, 0x00, 0xD0, 0xB7, 0x92, 0x39, 0xED}};
  if (classId) *classId = kClassId;
  return Acad::eOk;
}

void KRV_CStructPoint::subList() const
{
  assertReadEnabled();
  AcDbEntity::subList();
  InfoList(0);
}

Acad::ErrorStatus KRV_CStructPoint::subTransformBy(const AcGeMatrix3d& matrix)
{
  return guarded([&] {
    AcGeMatrix3d rotation = matrix;
    rotation.setTranslation(AcGeVector3d(0, 0, 0));
    assertWriteEnabled();
    m_position.transformBy(matrix);
    m_system = m_system * rotation;
    m_system.setTranslation(AcGeVector3d(0, 0, 0));
    recordGraphicsModifiedForLoads();
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CStructPoint::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
  return guarded([&] {
    assertReadEnabled();
    gripPoints.append(m_position);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CStructPoint::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                      const AcGePoint3d&, const AcGePoint3d&, const AcGeMatrix3d&,
                                                      AcGePoint3dArray& snapPoints, AcDbIntArray&) const
{
  Acad::ErrorStatus result = Acad::eOk;
  const Acad::ErrorStatus guardedResult = guarded([&] {
    const int mode = static_cast<int>(osnapMode);
    if ((mode >= 1 && mode <= 4) || mode == 10) {
      snapPoints.append(position());
    } else {
      result = Acad::eInvalidInput;
    }
    return Acad::eOk;
  });
  return guardedResult == Acad::eOk ? result : guardedResult;
}

Acad::ErrorStatus KRV_CStructPoint::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  return guarded([&] {
    AcDbIntArray modes, ids;
    return getGripPoints(stretchPoints, modes, ids);
  });
}

Acad::ErrorStatus KRV_CStructPoint::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return guarded([&] {
    assertWriteEnabled();
    if (!isNewObject()) recordGraphicsModifiedForLoads();
    for (int i = 0; i < indices.length(); ++i) {
      if (indices[i] == 0) {
        m_position += offset;
        break;
      }
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CStructPoint::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return guarded([&] {
    assertWriteEnabled();
    return moveGripPointsAt(indices, offset);
  });
}

int KRV_CStructPoint::GetSupportDims(double& bx, double& by) const
{
  bx = m_bx;
  by = m_by;
  return std::fabs(bx) > kDimTolerance && std::fabs(by) > kDimTolerance ? 1 : 0;
}

void KRV_CStructPoint::SetPropW(const KRV_CStructPoint* other)
{
  assertWriteEnabled();
  if (!other) return;
  using namespace krv::tasvine;
  const CString kind = loadString(other->m_bx > 0 && other->m_by > 0 ? IDS_COLUMN : IDS_STRUCTURAL_POINT);
  wchar_t name[1024];
  wsprintfW(name, L"%s%d", static_cast<const wchar_t*>(kind), m_number);
  storeName(name);
  m_ibc = other->m_ibc;
  m_bx = other->m_bx;
  m_by = other->m_by;
  m_bx1 = other->m_bx1;
  m_by1 = other->m_by1;
  m_bx2 = other->m_bx2;
  m_by2 = other->m_by2;
  m_system = other->m_system;
}

void KRV_CStructPoint::Dump() const
{
  assertReadEnabled();
  acutPrintf(L"\n   point%3d  count%3d  objectId %ld", m_number, m_count,
             static_cast<long>(objectId().asOldId()));
}

int KRV_CStructPoint::worldDrawEdges(AcGiWorldDraw* worldDraw, int count, const AcGePoint3dArray& points) const
{
  const int c = count + 1;
  if (count < 1 || !worldDraw) return 0;
  const int rows = points.length() / c;
  int result = 0;
  if (rows == 1) return worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(c), points.asArrayPtr(), nullptr, -1);
  for (int k = 0; k + 1 < rows; ++k) {
    for (int j = 0; j < count; ++j) {
      const AcGePoint3d quad[5] = {points[k * c + j + 1], points[k * c + j], points[(k + 1) * c + j],
                                   points[(k + 1) * c + j + 1], points[k * c + j + 1]};
      result = worldDraw->geometry().polyline(5, quad, nullptr, -1);
    }
  }
  return result;
}

int KRV_CStructPoint::worldDrawFacets(AcGiWorldDraw* worldDraw, int count, const AcGePoint3dArray& points) const
{
  const int length = points.length();
  if (length < 10 || count < 1 || !worldDraw) return 0;
  const int c = count + 1;
  const int rows = length / c;
  std::vector<Adesk::Int32> faces;
  faces.reserve(static_cast<std::size_t>(count) * (5 * (rows - 1) + 2) + 2);
  faces.push_back(count);
  for (int i = 0; i < count; ++i) faces.push_back(i);
  faces.push_back(count);
  for (int i = length - count; i < length; ++i) faces.push_back(i);
  for (int k = 0; k + 1 < rows; ++k) {
    for (int j = 0; j < count; ++j) {
      faces.insert(faces.end(), {4, k * c + j, (k + 1) * c + j, (k + 1) * c + j + 1, k * c + j + 1});
    }
  }
  return worldDraw->geometry().shell(static_cast<Adesk::UInt32>(length), points.asArrayPtr(),
                                     static_cast<Adesk::UInt32>(faces.size()), faces.data(), nullptr, nullptr,
                                     nullptr, nullptr, true);
}

void KRV_CStructPoint::wdrawPoints(AcGePoint3dArray&, double, double, double) const
{
  krv::tasvine::disabledCode(krv::tasvine::kSrcPoint, 1059);
}
