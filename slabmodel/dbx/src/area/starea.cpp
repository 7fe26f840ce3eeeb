// The structural area: construction, its data, its name from the text, and
// what it does as an entity (forwarding, transform, listing).
#include "KRV_CStructArea.h"

#include "KRV_CStructEdge.h"

#include "area/starea_checks.h"
#include "frame/tasvine_resources.h"

#include "KRV_CRightClickRx.h"
#include "elem/tasvine_ext.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basefuncs.h"

#include "ap/commandline.h"
#include "db/dbmesh.h"
#include "db/dbproxy.h"
#include "ge/gemat3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "rx/acutmem.h"
#include "rx/rxboiler.h"
#include "win/crt.h"

#include <cmath>
#include <memory>
#include <vector>

using krv::tasvine::areaCheck;

// Makes the class known to the ObjectARX runtime type system as a kind of AcDbMText and gives
// KRV_STRUCT_AREA as its DXF name. Casts and filing of areas rely on this registration, so the
// parent named here must stay the class whose filing and transform methods are called below.
ACRX_DXF_DEFINE_MEMBERS(KRV_CStructArea, AcDbMText, 21, 126, 0, KRV_STRUCT_AREA, KRV_OE_LOADER_201)

KRV_CStructAreaRx* KRV_CStructArea::ms_pProtExt = nullptr;

KRV_CStructAreaRx::~KRV_CStructAreaRx() = default;

namespace {

// Serves as an absolute limit for each component of a unit vector and, scaled by 0.01 and the
// component's size, as a relative one.
constexpr double kTolerance = 2.220446049250313e-10;

// Whether the drawing's normal is (0, 0, -1).
bool normalDown(const AcGeVector3d& n)
{
  // For a unit normal the absolute test decides: z = -1 gives |-1 + 1| = 0 and passes, z = 1 gives
  // 2 and fails. With x and y both near 0, only the downward direction is left.
  const bool zDown = std::fabs(n.z + 1.0) <= kTolerance || std::fabs(n.z + 1.0) <= 0.01 * kTolerance * std::fabs(n.z);
  return std::fabs(n.x) <= kTolerance && std::fabs(n.y) <= kTolerance && zDown;
}

// The pointer returned points into holder, so it lasts only until holder is loaded again or
// destroyed. Two labels in one print therefore need two holders.
const wchar_t* text(unsigned id, CString& holder)
{
  holder = krv::tasvine::loadString(id);
  return static_cast<const wchar_t*>(holder);
}

}  // namespace

KRV_CStructArea::KRV_CStructArea()
{
  m_ibc = 64;
  m_version = KRV_CStructElem::kRecordVersion;
  // When the normal points down, the text starts turned by half a turn (pi radians).
  if (normalDown(GetNormal())) setRotation(3.141592653589793);
}

KRV_CStructArea::~KRV_CStructArea() = default;

KRV_CStructAreaRx* KRV_CStructArea::getProtExt() { return ms_pProtExt; }
// Only the pointer is stored, one for all areas. A former extension is not deleted, so whoever set
// it keeps ownership and must pass null before destroying it.
void KRV_CStructArea::setProtExt(KRV_CStructAreaRx* protExt) { ms_pProtExt = protExt; }

// The structural element base declares this check const while the host's own is not, hence the
// cast; the object itself is not changed by it.
void KRV_CStructArea::acdb_assertWriteEnabled() const { const_cast<KRV_CStructArea*>(this)->assertWriteEnabled(); }
void KRV_CStructArea::acdb_assertReadEnabled() const { assertReadEnabled(); }
Adesk::Boolean KRV_CStructArea::acdb_isWriteEnabled() const { return isWriteEnabled(); }

Acad::ErrorStatus KRV_CStructArea::subGetClassID(CLSID* classId) const
{
  // {2F4DEBC1-7F38-11D5-8FC0-00D0B79239ED}
  if (classId) *classId = CLSID{0x2F4DEBC1, 0x7F38, 0x11D5, {0x8F, 0xC0, 0x00, 0xD0, 0xB7, 0x92, 0x39, 0xED}};
  return Acad::eOk;
}

// ---- data

double KRV_CStructArea::GetThickness() const
{
  assertReadEnabled();
  return m_thickness;
}

void KRV_CStructArea::SetThickness(double thickness)
{
  assertWriteEnabled();
  // One value sets the nominal thickness and all four others: after SetThickness(20) TX, TY, TXY
  // and TD are 20 too, and differing values held before are lost.
  m_thickness = m_tx = m_ty = m_txy = m_td = thickness;
}

long KRV_CStructArea::GetITP() const
{
  assertReadEnabled();
  return m_itp;
}

void KRV_CStructArea::SetITP(long type)
{
  assertWriteEnabled();
  m_itp = static_cast<Adesk::Int32>(type);
}

void KRV_CStructArea::SetNOM(long material)
{
  assertWriteEnabled();
  m_nom = static_cast<Adesk::Int32>(material);
}

void KRV_CStructArea::SetNOR(long material)
{
  assertWriteEnabled();
  m_nor = static_cast<Adesk::Int32>(material);
}

void KRV_CStructArea::SetCB(double bedding)
{
  assertWriteEnabled();
  m_cb = bedding;
}

void KRV_CStructArea::SetCQ(double bedding)
{
  assertWriteEnabled();
  m_cq = bedding;
}

void KRV_CStructArea::SetName(const std::wstring& name)
{
  // An empty name is ignored and the current one stays, so an area whose text is empty does not
  // lose its name when afterRead derives it.
  if (!name.empty()) storeName(name);
}

std::wstring KRV_CStructArea::GetName1() const
{
  assertReadEnabled();
  // contents() hands over a buffer the caller must free, so the text is copied into a string first
  // and the buffer released right after. A null buffer counts as empty text.
  ACHAR* raw = contents();
  std::wstring name = raw ? raw : L"";
  acutDelBuffer(raw);
  // The name is the first paragraph of the label: MText marks a paragraph break with \P, so
  // "A1\Ph=20" gives "A1". What remains is cut to kNameLength characters.
  const std::size_t brk = name.find(L"\\P");
  if (brk != std::wstring::npos) name.erase(brk);
  if (name.size() > kNameLength) name.erase(kNameLength);
  return name;
}

void KRV_CStructArea::GetLocalSystem(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, AcGePoint3d& origin) const
{
  assertReadEnabled();
  AcGeMatrix3d ecs;
  getEcs(ecs);
  AcGePoint3d ecsOrigin;
  AcGeVector3d ex, ey, ez;
  ecs.getCoordSystem(ecsOrigin, ex, ey, ez);
  origin = location();
  x = direction();
  // The local z axis is opposite to the text's normal, and y follows from z and x, so the system
  // stays right-handed. With x = (1,0,0) and a text normal of (0,0,1), z is (0,0,-1) and y is
  // (0,-1,0).
  z = -ez;
  y = z.crossProduct(x).normalize();
}

void KRV_CStructArea::GetLocalSystem(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const
{
  AcGePoint3d origin;
  GetLocalSystem(x, y, z, origin);
}

void KRV_CStructArea::Dump() const
{
  assertReadEnabled();
  acutPrintf(L"\n    area%3d  count%3d  objectId %ld", m_number, m_count, static_cast<long>(objectId().asOldId()));
}

// ---- entity

Adesk::Boolean KRV_CStructArea::subWorldDraw(AcGiWorldDraw*)
{
  // Nothing is drawn here, not even the text of the base class. kTrue tells the host that drawing
  // is complete, so it asks for no viewport-dependent drawing.
  return Adesk::kTrue;
}

Acad::ErrorStatus KRV_CStructArea::subErase(Adesk::Boolean erasing)
{
  KRV_CRightClickRx* rx = krv::tasvine::rightClickRx(this);
  // The extension runs first and its status is what the caller gets, but onErase or onUnerase
  // follows even when that status is an error. Without an extension the status is eOk.
  const Acad::ErrorStatus es = rx ? rx->subErase(this, erasing) : Acad::eOk;
  if (erasing)
    onErase();
  else
    onUnerase();
  return es;
}

Acad::ErrorStatus KRV_CStructArea::audit(AcDbAuditInfo* info)
{
  return krv::tasvine::sharedAudit(this, info);
}

Acad::ErrorStatus KRV_CStructArea::getGeomExtents(AcDbExtents& extents)
{
  KRV_CRightClickRx* rx = krv::tasvine::rightClickRx(this);
  // There is no fallback to the extents of the text: without an extension the caller gets
  // eNotApplicable and extents stays untouched.
  return rx ? rx->getGeomExtents(this, extents) : Acad::eNotApplicable;
}

Acad::ErrorStatus KRV_CStructArea::subExplode(AcDbVoidPtrArray& entitySet) const
{
  return ms_pProtExt ? ms_pProtExt->explode(this, entitySet) : Acad::eNotApplicable;
}

void KRV_CStructArea::updateLoadGeometry()
{
  if (ms_pProtExt) ms_pProtExt->updateLoadGeometry(this);
}

Acad::ErrorStatus KRV_CStructArea::subTransformBy(const AcGeMatrix3d& matrix)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    // While an undo or redo runs, the call answers eOk and moves neither the text nor the edges.
    if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
    assertWriteEnabled();
    AcDbMText::subTransformBy(matrix);
    // An area not yet in the database moves only its text; the edges it lists are left where they
    // are.
    if (!isNewObject()) {
      // The loop works on a copy, so its list stays fixed even if transforming an edge changes
      // m_edgeIdArr.
      const AcArray<AcDbObjectId> edges = m_edgeIdArr;
      KRV_VUVTransactionManager scope;
      for (int i = 0; i < edges.length(); ++i) {
        AcDbObject* object = nullptr;
        if (scope.getObject(object, edges[i], AcDb::kForWrite, false, true) != Acad::eOk || !object) continue;
        if (AcDbProxyObject::cast(object) || AcDbProxyEntity::cast(object)) continue;
        KRV_CStructEdge* edge = KRV_CStructEdge::cast(object);
        // Only edges marked for it are moved, and the mark is cleared afterwards. An edge listed
        // by two areas is thus moved by the first one and skipped by the second, unless it is
        // marked again in between.
        if (!edge || !edge->getHasToBeTransformed()) continue;
        edge->transformBy(matrix);
        if (!KRV_VUVTransactionManager::getUndoRedoActive()) {
          edge->assertWriteEnabled();
          edge->setHasToBeTransformed(false);
        }
      }
      recordGraphicsModified(Adesk::kTrue);
    }
    assertWriteEnabledForLoads();
    recordGraphicsModifiedForLoads();
    return Acad::eOk;
  });
}

bool KRV_CStructArea::worldDrawEdges(AcGiWorldDraw* worldDraw, const AcArray<AcGePoint3d>& points,
                                     const AcArray<int>& loopStarts)
{
  // loopStarts holds one entry more than there are loops, the last being the end of the points.
  // {0, 4, 7} with seven points means points 0 to 3 and 4 to 6, so fewer than two entries describe
  // no loop.
  if (points.isEmpty() || loopStarts.length() < 2) return false;
  bool result = false;
  for (int k = 0; k + 1 < loopStarts.length(); ++k) {
    const int s = loopStarts[k], e = loopStarts[k + 1];
    // A loop outside the points, or running backwards, has nothing to draw.
    if (s < 0 || e < s || e > points.length() || s >= points.length()) continue;
    std::vector<AcGePoint3d> loop;
    for (int i = s; i < e; ++i) loop.push_back(points[i]);
    // The first point is repeated to close the outline: a loop of four points becomes a polyline
    // of five.
    loop.push_back(points[s]);
    result = worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(loop.size()), loop.data(), nullptr, -1);
  }
  return result;
}

bool krvi_scanMesh(const AcDbPolygonMesh* mesh, int& n, int& m, AcArray<AcGePoint3d>& points)
{
  // A simple mesh is counted by its own M and N sizes, a smoothed one by its surface densities,
  // since its fitted vertices are the ones collected below. n receives the M count and m the N
  // count.
  if (mesh->polyMeshType() == AcDb::kSimpleMesh) {
    n = mesh->mSize();
    m = mesh->nSize();
  } else {
    n = mesh->mSurfaceDensity();
    m = mesh->nSurfaceDensity();
  }
  // This only reserves room; vertices are appended behind points already in the array. With 10
  // points present and a 4 by 5 mesh, room is made for 30.
  if (n > 0 && m > 0) points.setPhysicalLength(points.length() + n * m);
  KRV_VUVTransactionManager scope;
  std::unique_ptr<AcDbObjectIterator> it(mesh->vertexIterator());
  for (it->start(); !it->done(); it->step()) {
    AcDbObject* object = nullptr;
    if (areaCheck(scope.getObject(object, it->objectId(), AcDb::kForRead, false, true), 53) != Acad::eOk) continue;
    const auto* vertex = AcDbPolygonMeshVertex::cast(object);
    // Control vertices of a smoothed mesh form its frame and do not lie on the surface, so they
    // are left out.
    if (!vertex || vertex->vertexType() == AcDb::k3dControlVertex) continue;
    points.append(vertex->position());
  }
  return true;
}

// ---- listing

void KRV_CStructArea::Info() const
{
  assertReadEnabled();
  InfoList(1);
}

void KRV_CStructArea::subList() const
{
  assertReadEnabled();
  AcDbMText::subList();
  InfoList(0);
}

void KRV_CStructArea::InfoList(int wideLabels) const
{
  assertReadEnabled();
  // The label column is 28 characters wide for Info and 20 for the host's list command, and the
  // values line up behind it.
  const int w = wideLabels ? 28 : 20;
  wchar_t line[1024];
  CString a, b, c;
  const auto print = [&line] { acutPrintf(L"%s\n", line); };
  wsprintfW(line, L"%-*s%s    %s %d", w, text(1, a), m_name, text(2, b), m_number);
  print();
  wsprintfW(line, L"%-*s%s", w, text(3, a), getFixString(m_ibc).c_str());
  print();
  const struct {
    unsigned id;
    Adesk::Int32 value;
  } numbers[] = {{4, m_nog}, {5, m_itp}, {6, m_nom}, {7, m_nor}};
  for (const auto& number : numbers) {
    wsprintfW(line, L"%-*s%d", w, text(number.id, a), number.value);
    print();
  }
  wsprintfW(line, L"%-*s%g  TX %g  TY %g  TXY %g  TD %g", w, text(8, a), m_thickness, m_tx, m_ty, m_txy, m_td);
  print();
  const struct {
    unsigned id;
    double value;
  } beddings[] = {{10, m_cb}, {11, m_cq}};
  for (const auto& bedding : beddings) {
    // A bedding of 0 is not listed. A negative one is shown as its amount times the text of label
    // 9, so -0.5 prints as 0.5*(label).
    if (bedding.value == 0.0) continue;
    if (bedding.value > 0)
      wsprintfW(line, L"%-*s%g", w, text(bedding.id, a), bedding.value);
    else
      wsprintfW(line, L"%-*s%g*(%s)", w, text(bedding.id, a), std::fabs(bedding.value), text(9, b));
    print();
  }
  if (m_deadLc != 0 || m_liveLc != 0) acutPrintf(L"\n");
  const struct {
    unsigned id;
    Adesk::Int32 lc;
    double load, temp;
  } loads[] = {{12, m_deadLc, m_deadLoad, m_deadTemp}, {13, m_liveLc, m_liveLoad, m_liveTemp}};
  for (const auto& load : loads) {
    // A load case number of 0 means no such load is set, and its row is left out.
    if (load.lc == 0) continue;
    wsprintfW(line, L"%-*s%s %d  %-s  %g  %s  %g", w, text(load.id, a), text(16, b), load.lc, L"PG", load.load,
              L"TEMP", load.temp);
    print();
  }
  acutPrintf(L"\n");
  wsprintfW(line, L"%s", text(14, a));
  print();
  // The edge numbers, fifteen to a line after the first.
  std::wstring edges = L"      ";
  edges += text(15, a);
  // The heading is padded to at least 18 characters; a longer one keeps its length.
  edges.resize(std::max<std::size_t>(edges.size(), 18), L' ');
  for (int i = 0; i < m_edgeIdArr.length(); ++i) {
    wchar_t number[32];
    wsprintfW(number, L"%-5d", static_cast<int>(getEdgeNr(m_edgeIdArr[i])));
    edges += number;
    // The line is printed at index 0, 15, 30 and so on, then started anew. With 20 edges the
    // heading line carries one number, the next line fifteen, and the print after the loop brings
    // the last four.
    if (i % 15 == 0) {
      acutPrintf(L"%s\n", edges.c_str());
      edges.clear();
    }
  }
  acutPrintf(L"%s\n", edges.c_str());
}
