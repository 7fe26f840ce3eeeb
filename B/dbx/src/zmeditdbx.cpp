/*
 * Keeps the bars of a drawing mesh in two lists, y-bars in list 0 and x-bars in list 1, and files
 * them to DWG and DXF. Both formats use one sequence: name, the two counted bar lists, extents,
 * used flag, reserved data, end marker. Nothing in the stream names a field, so writer and reader
 * of a format have to change together. The free functions at the end compare bars by size and by
 * spacing and thin out a list whose bars coincide.
 */
#include "KRV_CDrawingMesh.h"

#include "krv_basecheck.h"
#include "krvb_filing.h"
#include "krvtolerance.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "db/dbline.h"
#include "filer/resbuf.h"
#include "ge/geline3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSrcDrawingMesh = "zmeditdbx";
constexpr double kEps = krv::base::kGlEps;
constexpr double kLengthTol = 0.0011920928955078125;

#define KRV_ZM_CHECK(expr) krv::base::statusCheck((expr), kSrcDrawingMesh, __LINE__)


// A bar read into the list of the other direction is dropped: y-bars that
// run along x, x-bars that run along y.
bool wrongDirection(int list, const KRV_CPtsDiam& bar)
{
  // A bar from (0, 0) to (5, 0) is dropped from list 0 and kept in list 1. Skew bars and bars
  // without extent in x and y pass in both lists, since neither condition holds for them.
  const double dx = std::fabs(bar.m_end.x - bar.m_start.x);
  const double dy = std::fabs(bar.m_end.y - bar.m_start.y);
  return list == 0 ? (dx > kEps && dy <= kEps) : (dx <= kEps && dy > kEps);
}

}  // namespace

KRV_CDrawingMesh::KRV_CDrawingMesh(const KRV_CAcMeshField* meshField) : m_pMeshField(meshField)
{
  // A new mesh gets a box of zero size at the origin, so that even an empty mesh files a valid
  // minimum and maximum.
  m_extents.set(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
}

// Bars are copied by value, but the mesh field is taken over as a pointer, so both meshes refer to
// the same field.
KRV_CDrawingMesh::KRV_CDrawingMesh(const KRV_CDrawingMesh& other)
    : m_name(other.m_name), m_bars{other.m_bars[0], other.m_bars[1]}, m_extents(other.m_extents),
      m_usedFlag(other.m_usedFlag), m_pMeshField(other.m_pMeshField)
{
}

KRV_CDrawingMesh& KRV_CDrawingMesh::operator=(const KRV_CDrawingMesh& other)
{
  if (this == &other) return *this;
  m_name = other.m_name;
  m_bars[0] = other.m_bars[0];
  m_bars[1] = other.m_bars[1];
  m_extents = other.m_extents;
  m_usedFlag = other.m_usedFlag;
  m_pMeshField = other.m_pMeshField;
  return *this;
}

KRV_CDrawingMesh::~KRV_CDrawingMesh() = default;

// Removes one bar at most: the first equal one, with list 0 searched before list 1. A duplicate
// stays, the order of the rest is kept, and a bar that is not found changes nothing.
void KRV_CDrawingMesh::deleteBar(const KRV_CPtsDiam& bar)
{
  for (auto& list : m_bars) {
    const auto it = std::find(list.begin(), list.end(), bar);
    if (it != list.end()) {
      list.erase(it);
      return;
    }
  }
}

// Long enough means crossing at least two bars of the given list. Neither line is extended, so a
// bar that ends short of its neighbour does not cross it; the search stops at the second crossing.
int KRV_CDrawingMesh::isLongEnough(const KRV_CPtsDiam& bar, int list) const
{
  const AcDbLine line(bar.m_start, bar.m_end);
  int crossed = 0;
  for (const KRV_CPtsDiam& other : m_bars[list]) {
    const AcDbLine otherLine(other.m_start, other.m_end);
    AcGePoint3dArray points;
    const Acad::ErrorStatus stat = line.intersectWith(&otherLine, AcDb::kOnBothOperands, points);
    KRV_ZM_CHECK(stat);
    // A failed intersection is reported and then counts as no crossing.
    if (stat == Acad::eOk && points.length() > 0 && ++crossed > 1) return 1;
  }
  return 0;
}

int KRV_CDrawingMesh::getNrOfAllBars() const { return static_cast<int>(m_bars[0].size() + m_bars[1].size()); }

// The x-bars are list 1 and the y-bars list 0, so the index does not follow the usual order of the
// axes.
void KRV_CDrawingMesh::invertXBarSequence() { std::reverse(m_bars[1].begin(), m_bars[1].end()); }
void KRV_CDrawingMesh::invertYBarSequence() { std::reverse(m_bars[0].begin(), m_bars[0].end()); }

Acad::ErrorStatus KRV_CDrawingMesh::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_ZM_CHECK(filer->writeString(m_name.GetString()));
  for (const auto& list : m_bars) {
    // The count goes ahead of the bars because the reader has no other sign of where a list ends.
    KRV_ZM_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(list.size())));
    for (const KRV_CPtsDiam& bar : list) {
      KRV_ZM_CHECK(filer->writePoint3d(bar.m_start));
      KRV_ZM_CHECK(filer->writePoint3d(bar.m_end));
      KRV_ZM_CHECK(filer->writeDouble(bar.m_diameter));
      KRV_ZM_CHECK(filer->writeBoolean(bar.m_doubleBar != 0));
    }
  }
  KRV_ZM_CHECK(filer->writePoint3d(m_extents.minPoint()));
  KRV_ZM_CHECK(filer->writePoint3d(m_extents.maxPoint()));
  KRV_ZM_CHECK(filer->writeBoolean(m_usedFlag));
  m_reserved.dwgOutFields(filer);
  KRV_ZM_CHECK(filer->writeInt32(kEndMarker));
  // The checks above report a failed write without leaving the function; the caller learns of it
  // through the filer's status.
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CDrawingMesh::dwgInFields(AcDbDwgFiler* filer, long)
{
  AcString name;
  KRV_ZM_CHECK(filer->readString(name));
  m_name = name.kwszPtr();
  for (int list = 0; list < 2; ++list) {
    Adesk::Int32 count = 0;
    KRV_ZM_CHECK(filer->readInt32(&count));
    // Clearing first makes reading into a used mesh, as on undo, replace its bars instead of
    // adding to them.
    m_bars[list].clear();
    // Bar by bar: a count beyond the record ends at the first failed read.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
      KRV_CPtsDiam bar;
      Adesk::Boolean doubleBar = false;
      KRV_ZM_CHECK(filer->readPoint3d(&bar.m_start));
      KRV_ZM_CHECK(filer->readPoint3d(&bar.m_end));
      KRV_ZM_CHECK(filer->readDouble(&bar.m_diameter));
      KRV_ZM_CHECK(filer->readBoolean(&doubleBar));
      bar.m_doubleBar = doubleBar != 0;
      // The test comes after the whole bar has been read: a bar of the wrong direction still uses
      // up its fields, so the next one starts in the right place, and a bar cut off by a failed
      // read is not stored.
      if (filer->filerStatus() == Acad::eOk && !wrongDirection(list, bar)) m_bars[list].push_back(bar);
    }
  }
  AcGePoint3d minPoint, maxPoint;
  KRV_ZM_CHECK(filer->readPoint3d(&minPoint));
  KRV_ZM_CHECK(filer->readPoint3d(&maxPoint));
  KRV_ZM_CHECK(m_extents.set(minPoint, maxPoint));
  Adesk::Boolean used = false;
  KRV_ZM_CHECK(filer->readBoolean(&used));
  m_usedFlag = used != 0;
  m_reserved.dwgInFields(filer);
  // The marker is read to move the filer past it; its value is not compared.
  Adesk::Int32 marker = 0;
  KRV_ZM_CHECK(filer->readInt32(&marker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CDrawingMesh::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_ZM_CHECK(filer->writeString(AcDb::kDxfText, m_name.GetString()));
  for (const auto& list : m_bars) {
    KRV_ZM_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(list.size())));
    for (const KRV_CPtsDiam& bar : list) {
      // Points go out under kDxfNormalX, the code that the point helper in dxfInFields asks for;
      // changing one side alone would make the points read as zero.
      KRV_ZM_CHECK(filer->writePoint3d(AcDb::kDxfNormalX, bar.m_start));
      KRV_ZM_CHECK(filer->writePoint3d(AcDb::kDxfNormalX, bar.m_end));
      KRV_ZM_CHECK(filer->writeDouble(AcDb::kDxfReal, bar.m_diameter));
      KRV_ZM_CHECK(filer->writeBool(AcDb::kDxfBool, bar.m_doubleBar != 0));
    }
  }
  KRV_ZM_CHECK(filer->writePoint3d(AcDb::kDxfNormalX, m_extents.minPoint()));
  KRV_ZM_CHECK(filer->writePoint3d(AcDb::kDxfNormalX, m_extents.maxPoint()));
  KRV_ZM_CHECK(filer->writeBool(AcDb::kDxfBool, m_usedFlag));
  m_reserved.dxfOutFields(filer);
  KRV_ZM_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CDrawingMesh::dxfInFields(AcDbDxfFiler* filer, long)
{
  // Positional: each group is taken under the code its writer files it
  // under; a group of another kind gives an empty or zero value instead of
  // a misread one.
  krv::reinf::DxfGroups groups(filer, kSrcDrawingMesh);
  auto point = [&]() { return groups.point(AcDb::kDxfNormalX, __LINE__); };
  m_name = groups.text(AcDb::kDxfText, __LINE__);
  for (int list = 0; list < 2; ++list) {
    const long count = groups.int32(AcDb::kDxfInt32, __LINE__);
    m_bars[list].clear();
    // When entries returns false, reading ends here: the name and the bars taken so far are
    // already replaced, while extents, used flag and reserved data keep their former values.
    if (!groups.entries(count, AcDb::kDxfNormalX, __LINE__, [&](Adesk::Int64) {
          KRV_CPtsDiam bar;
          bar.m_start = point();
          bar.m_end = point();
          bar.m_diameter = groups.real(AcDb::kDxfReal, __LINE__);
          bar.m_doubleBar = groups.int16(AcDb::kDxfBool, __LINE__) != 0;
          if (!groups.failed() && !wrongDirection(list, bar)) m_bars[list].push_back(bar);
        }))
      return filer->filerStatus();
  }
  const AcGePoint3d minPoint = point();
  const AcGePoint3d maxPoint = point();
  KRV_ZM_CHECK(m_extents.set(minPoint, maxPoint));
  m_usedFlag = groups.int16(AcDb::kDxfBool, __LINE__) != 0;
  groups.chunk(m_reserved, __LINE__);
  groups.int32(AcDb::kDxfInt32, __LINE__);  // end marker, not compared
  return filer->filerStatus();
}

int equalBar(const KRV_CPtsDiam& a, const KRV_CPtsDiam& b)
{
  // Position and direction do not count: a bar 5 long along x equals one 5 long along y if
  // diameter and double flag agree.
  return krv::base::tolEqual(a.m_start.distanceTo(a.m_end), b.m_start.distanceTo(b.m_end), kLengthTol) &&
         krv::base::tolEqual(a.m_diameter, b.m_diameter, kEps) && (a.m_doubleBar != 0) == (b.m_doubleBar != 0);
}

// The caller keeps dist over a run of pairs. Starting from 0, a spacing of 0.2 is stored and
// returns 1; a further 0.2 returns 1 again, while 0.3 returns 0 and leaves dist at 0.2.
int equalDist(const KRV_CPtsDiam& a, const KRV_CPtsDiam& b, double& dist)
{
  double d = 0.0;
  // A bar of zero length gives no direction for a line, so the distance between the start points
  // is used. Otherwise the line is unbounded, and the bars need not lie side by side.
  if (b.m_start.distanceTo(b.m_end) > 0.0) {
    const AcGeLine3d line(b.m_start, b.m_end);
    d = a.m_start.distanceTo(line.closestPointTo(a.m_start));
  } else {
    d = a.m_start.distanceTo(b.m_start);
  }
  if (dist < kEps) {
    dist = d;
    return 1;
  }
  return krv::base::tolEqual(dist, d, kEps);
}

// The pointers appended to out refer into list, so list has to outlive them and must not grow or
// shrink meanwhile. Entries already in out are kept.
void copyNonZero(const std::vector<KRV_CPtsDiam>& list, std::vector<const KRV_CPtsDiam*>& out)
{
  if (list.empty()) return;
  out.push_back(&list.front());
  for (std::size_t i = 1; i < list.size(); ++i) {
    // Starting from 0 makes equalDist hand back the spacing instead of comparing it. Bars at 0, 0,
    // 0.2 and 0.2 leave the first and the third, since each is measured against its direct
    // predecessor.
    double d = 0.0;
    equalDist(list[i - 1], list[i], d);
    if (d > kEps) out.push_back(&list[i]);
  }
}
