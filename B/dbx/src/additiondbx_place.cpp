// Where an addition stands on a view: its point, the bar direction and the
// perpendicular there, and the leader that starts before that point.
#include "KRV_CAdditions.h"

#include "additiondbx.h"
#include "krvb_cmdqueries.h"
#include "krvb_ownrecord.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krvdrawhelpers.h"
#include "krvpolyline.h"

#include <cmath>

namespace {

constexpr double kHalfPi = 1.5707963267948966;

AcGePoint3d vertexAt(const AcDbPolyline& polyline, unsigned index)
{
  AcGePoint3d point;
  KRV_ADD_CHECK(polyline.getPointAt(index, point));
  return point;
}

AcGePoint3d midpoint(const AcDbPolyline& polyline, unsigned a, unsigned b)
{
  AcGePoint3d middle;
  krv_pzzpRX(vertexAt(polyline, a), vertexAt(polyline, b), 0.5, middle);
  return middle;
}

}  // namespace

bool KRV_CAdditions::placeSymbol(const AcDbPolyline& bar, const AcDbPolyline& outline, int mode, double& f1,
                                 double& f2, AcGePoint3d& point, AcGeVector3d& dir, AcGeVector3d& perp) const
{
  const unsigned vertices = bar.numVerts();
  if (vertices == 0) return false;
  const unsigned corner = m_Vertex < 0 ? 0u : std::min<unsigned>(static_cast<unsigned>(m_Vertex), vertices - 1);
  point = vertexAt(bar, corner);
  dir = AcGeVector3d();
  KRV_ADD_CHECK(bar.getFirstDeriv(point, dir));
  orientSymbol(bar.normal(), outline, mode, f1, f2, point, dir, perp);
  return true;
}

void KRV_CAdditions::orientSymbol(const AcGeVector3d& planeNormal, const AcDbPolyline& outline, int mode, double& f1,
                                  double& f2, AcGePoint3d& point, AcGeVector3d& dir, AcGeVector3d& perp) const
{
  if (m_Vertex > 0 && mode == 1) dir.negate();
  dir.normalize();
  perp = dir;
  perp.rotateBy(kHalfPi, planeNormal);

  f1 *= m_ScaleX;
  f2 *= m_ScaleY;
  getVectors(f1, f2, dir, perp);

  const unsigned edge = outline.numVerts();
  if (mode == 1 && edge > 0) {
    if (m_Vertex == 0) {
      // The ring ends with the bar's first point twice: the inner face,
      // closed onto the outer one, starts there, and the ring closes there.
      // Vertex n - 2 is then that point itself; the end edge runs from the
      // last point before it that is another. An outline of one point has
      // no edge: the symbol stands on that point.
      const unsigned n = edge == 2 ? 3 : edge;
      unsigned other = n >= 2 ? n - 2 : 0;
      while (other > 0 && vertexAt(outline, other).isEqualTo(vertexAt(outline, 0))) --other;
      point = midpoint(outline, other, 0);
    } else if (edge >= 2) {
      const unsigned h = edge / 2;
      point = midpoint(outline, h - 1, h);
    }
  }
  if (static_cast<int>(edge) - 1 == m_Vertex) dir.negate();
}

void KRV_CAdditions::anchorLeader(const AcGePoint3d& point, double f2, const AcGeVector3d& dir)
{
  if (isNewObject() || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (!KRV_VUVTransactionManager::getTransactionsAllowed()) return;
  if (krv::reinf::currentCommandIs(L"3DORBIT") || krv::reinf::currentCommandIs(L"LAYOUT_CONTROL")) return;

  const AcGePoint3d start = point - f2 * dir;
  {
    // An addition being drawn is open already; a read open of its own would
    // stay with the drawing's transaction and keep the addition from being
    // opened to write.
    const KRV_CSimpleDocLockDBX lock;
    KRV_VUVTransactionManager trans(database());
    const KRV_CAdditions* self = this;
    if (!isReadEnabled() || isErased()) self = krvGetObject<KRV_CAdditions>(trans, objectId(), AcDb::kForRead);
    if (!self || self->numVerts() == 0 || vertexAt(*self, 0).isEqualTo(start)) return;
  }

  const KRV_CSimpleDocLockDBX lock;
  KRV_VUVTransactionManager trans(database());
  const Acad::ErrorStatus es = krv::reinf::changeOwnRecord(trans, *this, true, [&](AcDbObject& object) {
    auto& writable = static_cast<KRV_CAdditions&>(object);
    KRV_ADD_CHECK(krvSetPointAt(writable, 0, start));
    writable.recordGraphicsModified(false);
  });
  if (es != Acad::eOk) KRV_ADD_CHECK(es);
}
