// Drawing routines of the free-load base for outside applications: the
// hidden outline of projected loads, the filled arrow head, the text style.
#include "KRV_CFreeLoad.h"

#include "loadhelpers.h"
#include "krvgutildbx.h"

#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "rx/acutmem.h"

#include <algorithm>

namespace {

constexpr const char* kSrc = "KRV_CFreeLoadDraw";

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

void polyline2(AcGiWorldDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to)
{
  const AcGePoint3d points[2] = {from, to};
  // No normal is passed, and -1 means the line carries no subentity marker.
  draw->geometry().polyline(2, points, nullptr, -1);
}

}  // namespace

double krvg_calcVerts(AcGePoint3d[9], const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                      const AcGeVector3d&, const wchar_t*, double)
{
  krv::preproc::raiseDeactivated(kSrc, __LINE__);
  return 1.0;
}

// Draws the head from nine points: 0 to 7 are the rim and 8 is the tip. Faces come first, then the
// rim and the edges to the tip as lines.
void krvg_arrowHead(const AcGePoint3d& tip, const AcGeVector3d& a, const AcGeVector3d& b, const AcGeVector3d& c,
                    AcGiWorldDraw* draw, const wchar_t* layer, double size)
{
  if (!draw) return;
  AcGePoint3d points[9];
  krvg_calcVerts(points, tip, a, b, c, layer, size);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setFillType(kAcGiFillAlways);
  // For object snap the faces are left out and only the lines below are given.
  if (draw->regenType() != kAcGiRegenForOsnap) {
    // Eight triangles to the tip (point 8), then the rim as one octagon.
    Adesk::Int32 faces[41];
    // Fills the array exactly: eight triangles of a count and three indices make 32, the octagon's
    // count and eight indices make 9, together 41.
    int n = 0;
    for (int k = 0; k < 8; ++k) {
      faces[n++] = 3;
      faces[n++] = k;
      faces[n++] = 8;
      // The modulo closes the ring: the last triangle, k = 7, uses points 7, 8 and 0.
      faces[n++] = (k + 1) % 8;
    }
    faces[n++] = 8;
    for (int k = 0; k < 8; ++k) faces[n++] = k;
    draw->geometry().shell(9, points, 41, faces);
  }
  // Kept so that whatever is drawn after the arrow has its former colour again.
  const Adesk::UInt16 colour = traits.color();
  traits.setColor(7);
  for (int k = 0; k < 8; ++k) krvg_line(draw, points[k], points[(k + 1) % 8]);
  for (int k = 0; k < 8; ++k) krvg_line(draw, points[k], points[8]);
  traits.setColor(colour);
}

void KRV_CFreeLoad::krvg_arrowHead(const AcGePoint3d& tip, const AcGeVector3d& a, const AcGeVector3d& b,
                                   const AcGeVector3d& c, AcGiWorldDraw* draw, double size) const
{
  // layer() hands out an allocated string that the caller must release, so it is freed after the
  // drawing call. The leading :: there selects the free function; without it this method's own
  // name would be found.
  ACHAR* name = layer();
  ::krvg_arrowHead(tip, a, b, c, draw, name, size);
  acutDelBuffer(name);
}

void KRV_CFreeLoad::drawDashedLines(AcGiWorldDraw* draw, const KRV_CLoadPntVec& lower,
                                    const KRV_CLoadPntVec& upper) const
{
  if (!draw) return;
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  AcDbLinetypeTable* table = nullptr;
  // Without a working database, table or matching entry, the current linetype simply stays.
  if (AcDbDatabase* db = workingDatabase(); db && db->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk) {
    AcDbObjectId hidden;
    const Acad::ErrorStatus found = table->getAt(L"VERDECKT", hidden);
    // Closed straight after the lookup, since only the id is needed and an open table can block
    // others.
    table->close();
    if (found == Acad::eOk && hidden.isValid()) traits.setLineType(hidden);
  }
  traits.setLineTypeScale(0.05);

  const int c = m_iLoadType % 100;
  if (c < 17 || c > 19) return;
  // The lists may differ in length; connecting lines are drawn only for points that have a
  // partner.
  const std::size_t both = std::min(lower.size(), upper.size());
  for (std::size_t i = 0; i < both; ++i) polyline2(draw, lower[i].point, upper[i].point);
  const std::size_t n = upper.size();
  // Closes the outline: with four points the last line runs from 3 to 0. An empty list never
  // reaches the modulo.
  for (std::size_t j = 0; j < n; ++j) polyline2(draw, upper[j].point, upper[(j + 1) % n].point);
}

AcDbObjectId KRV_CFreeLoad::getTextStyle() const { return krv::preproc::standardTextStyle(kSrc); }
