#include "KRV_CSpiralData.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcParam.h"
#include "KRV_CStyleSub.h"
#include "KRV_VUVTransactionManager.h"
#include "krvb_checkrunning.h"
#include "krvb_filing.h"
#include "krvb_globals.h"
#include "krvnumeric.h"
#include "krvpolyline.h"

#include "db/dbucs.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

using krv::reinf::EQUAL;
using krv::reinf::GL_EPS;

constexpr const char* kSrcSpiral = "B/dbx/src/spiraldbx";
constexpr double kPi = 3.141592653589793;
// The most windings the rounding to half windings can count.
constexpr double kMaxWindings = INT_MAX * 0.5;

// Set while a spiral check runs, so that a nested one returns at once.
bool g_checkRunning = false;

void statusCheck(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrcSpiral, line); }

void checkThat(bool holds, const char* expression, int line)
{
  if (!holds) krv::base::raiseAssert(expression, kSrcSpiral, line);
}

// The state of the helix while its sections are wound: the point list, the
// length so far and the side it is on (1 after an odd number of half windings).
struct Winding {
  std::vector<AcGePoint3d>& points;
  double total = 0.0;
  int side = 0;
};

// Winds one section from the sides a and b along `section` with the pitch
// given; answers the end point and the pitch vector used. A section without
// windings answers b and appends nothing.
// The half windings a section of that length is wound with at the pitch
// given, and the pitch that makes them fill it; false for none.
bool sectionTurns(double length, double pitch, double& turns, double& p)
{
  if (length < GL_EPS || pitch < GL_EPS) return false;
  const double n = length / pitch;
  // Beyond what the rounding can count (or not a number) nothing is wound.
  if (!(n <= kMaxWindings)) return false;
  // Rounded up to half windings; the pitch shrinks so that they fill the section.
  turns = krv_round1(n, 0.5);
  if (!EQUAL(turns, n, GL_EPS) && n > turns) turns += 0.5;
  // A section far shorter than its pitch rounds to no winding at all.
  if (turns <= 0.0) return false;
  p = length / turns;
  return true;
}

// The length of bar in `turns` windings of pitch p around that diameter.
double windingsLength(double turns, double p, double diameter)
{
  const double circumference = kPi * diameter;
  return turns * std::sqrt(p * p + circumference * circumference);
}

// The axis the sections are wound along, before scaling.
AcGeVector3d spiralAxis(double angle, const AcGeVector3d& normal)
{
  AcGeVector3d axis = krv_GetArbitraryXAxis(normal);
  axis.rotateBy(angle + kPi / 2.0, normal);
  return axis;
}

AcGePoint3d windSection(Winding& w, const AcGePoint3d& a, const AcGePoint3d& b, const AcGeVector3d& section,
                        double pitch, double diameter, double angle, const AcGeVector3d& normal,
                        AcGeVector3d& pitchVector)
{
  double turns = 0.0;
  double p = 0.0;
  if (!sectionTurns(section.length(), pitch, turns, p)) return b;
  pitchVector = section.normal() * p;

  double k = 1.0;
  for (; k <= turns; k += 1.0) {
    w.points.push_back(a + pitchVector * (k - 0.75));
    w.points.push_back(b + pitchVector * (k - 0.25));
  }
  if (turns - k + 1.0 >= 0.5) {
    // Half a winding left: it ends on the other side.
    AcGeVector3d y = AcGeVector3d::kYAxis;
    y.rotateBy(angle, normal);
    w.points.push_back(a + y * ((k - 0.75) * p));
    w.side = w.side ? 0 : 1;
  }
  w.total += windingsLength(turns, p, diameter);
  return w.points.back();
}

}  // namespace

#define KRV_SPIRAL_CHECK(expr) statusCheck((expr), __LINE__)

KRV_CSpiralData::KRV_CSpiralData(KRV_CBarMark* owner)
    : m_ShowSummaryDim(Adesk::kFalse),
      m_ShowSingleDims(Adesk::kTrue),
      m_Dist{0.0, krv::reinf::kUnsetValue, 0.0},
      m_Pitch{0.0, krv::reinf::kUnsetValue, 0.0},
      m_Layout(0),
      m_MaxBarLen(KRV_CRcParam::instance(nullptr)->getMaxBarLength()),
      m_pOwnerBarMark(owner)
{
}

KRV_CSpiralData::KRV_CSpiralData(const KRV_CSpiralData& other)
    : m_ShowSummaryDim(other.m_ShowSummaryDim),
      m_ShowSingleDims(other.m_ShowSingleDims),
      m_Dist{other.m_Dist[0], other.m_Dist[1], other.m_Dist[2]},
      m_Pitch{other.m_Pitch[0], other.m_Pitch[1], other.m_Pitch[2]},
      m_Layout(other.m_Layout),
      m_MaxBarLen(other.m_MaxBarLen),
      m_pOwnerBarMark(other.m_pOwnerBarMark)
{
}

KRV_CSpiralData::~KRV_CSpiralData() = default;

KRV_CSpiralData& KRV_CSpiralData::operator=(const KRV_CSpiralData& other)
{
  if (this == &other) return *this;
  m_ShowSummaryDim = other.m_ShowSummaryDim;
  m_ShowSingleDims = other.m_ShowSingleDims;
  for (int i = 0; i < 3; ++i) {
    m_Dist[i] = other.m_Dist[i];
    m_Pitch[i] = other.m_Pitch[i];
  }
  m_Layout = other.m_Layout;
  m_MaxBarLen = other.m_MaxBarLen;
  if (other.m_Reserved.clen > 1) std::memcpy(&m_ReservedByte, &other.m_ReservedByte, sizeof m_ReservedByte);
  m_pOwnerBarMark = other.m_pOwnerBarMark;
  return *this;
}

bool KRV_CSpiralData::operator==(const KRV_CSpiralData& other) const
{
  if (m_ShowSummaryDim != other.m_ShowSummaryDim || m_ShowSingleDims != other.m_ShowSingleDims) return false;
  for (int i = 0; i < 3; ++i)
    if (!EQUAL(m_Dist[i], other.m_Dist[i], GL_EPS) || !EQUAL(m_Pitch[i], other.m_Pitch[i], GL_EPS)) return false;
  return m_Layout == other.m_Layout;
}

double KRV_CSpiralData::getSumLength() const { return m_Dist[0] + m_Dist[1] + m_Dist[2]; }

int KRV_CSpiralData::getNrOfWindings() const
{
  double sum = 0.0;
  for (int i = 0; i < 3; ++i)
    if (m_Pitch[i] > GL_EPS) sum += std::ceil(m_Dist[i] / m_Pitch[i]);
  const double windings = krv_round(sum, 0);
  // Compared before it becomes an integer: no count, or one an int cannot hold.
  if (!(windings > 0.0)) return 1;
  if (windings >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(windings);
}

double KRV_CSpiralData::calcTotalSpiral(const AcGePoint3d& start, double angle, const AcGeVector3d& normal,
                                        double diameter, std::vector<AcGePoint3d>& points, double scale) const
{
  const AcGeVector3d xAxis = krv_GetArbitraryXAxis(normal);
  const AcGeVector3d axis = spiralAxis(angle, normal);
  AcGeVector3d across = xAxis;
  across.rotateBy(angle, normal);
  across = across.normal() * (diameter * scale);

  AcGePoint3d sideA = start + across;
  AcGePoint3d sideB = start;
  points.push_back(start + across / 2.0);
  Winding w{points};
  AcGeVector3d remembered(0.0, 0.0, 0.0);

  for (int i = 0; i < 3; ++i) {
    // An unset section length gives the section no windings.
    const double dist = krv::reinf::isUnset(m_Dist[i]) ? 0.0 : m_Dist[i];
    const AcGeVector3d section = axis.normal() * (scale * dist);
    const double pitch = scale * m_Pitch[i];
    const std::size_t before = points.size();
    const double totalBefore = w.total;
    AcGeVector3d used(0.0, 0.0, 0.0);
    const AcGePoint3d end = windSection(w, sideA, sideB, section, pitch, diameter, angle, normal, used);
    if (!EQUAL(w.total, totalBefore, GL_EPS)) remembered = used;
    sideA = (w.side == 1 ? end - across : end + across) + remembered / 4.0;
    sideB = end + remembered / 4.0;
    if (points.size() != before) points.push_back(w.side == 1 ? sideA + across / 2.0 : sideA - across / 2.0);
  }

  for (AcGePoint3d& point : points) {
    double p[3] = {point.x, point.y, point.z};
    if (acdbUcs2Wcs(p, p, false)) point.set(p[0], p[1], p[2]);
  }
  return w.total;
}

double KRV_CSpiralData::calcSpiralLength(double angle, const AcGeVector3d& normal, double diameter,
                                         double scale) const
{
  // The sections and pitches calcTotalSpiral winds, without its points.
  const AcGeVector3d axis = spiralAxis(angle, normal);
  double total = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double dist = krv::reinf::isUnset(m_Dist[i]) ? 0.0 : m_Dist[i];
    const AcGeVector3d section = axis.normal() * (scale * dist);
    double turns = 0.0;
    double p = 0.0;
    if (sectionTurns(section.length(), scale * m_Pitch[i], turns, p)) total += windingsLength(turns, p, diameter);
  }
  return total;
}

void KRV_CSpiralData::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive() || g_checkRunning) return;
  const krv::reinf::CheckRunning running(g_checkRunning);

  checkThat(m_ShowSummaryDim == Adesk::kTrue || m_ShowSummaryDim == Adesk::kFalse,
            "m_ShowSummaryDim == Adesk::kTrue || m_ShowSummaryDim == Adesk::kFalse", __LINE__);
  checkThat(m_ShowSingleDims == Adesk::kTrue || m_ShowSingleDims == Adesk::kFalse,
            "m_ShowSingleDims == Adesk::kTrue || m_ShowSingleDims == Adesk::kFalse", __LINE__);
  checkThat(m_Dist[0] >= 0., "m_Dist[0] >= 0.", __LINE__);
  checkThat(m_Dist[1] >= 0. || EQUAL(m_Dist[1], krv::reinf::kUnsetValue, GL_EPS),
            "m_Dist[1] >= 0. || EQUAL ( m_Dist [1], -FLT_MAX, GL_EPS )", __LINE__);
  checkThat(m_Dist[2] >= 0., "m_Dist[2] >= 0.", __LINE__);
  checkThat(m_Pitch[0] >= 0., "m_Pitch[0] >= 0.", __LINE__);
  checkThat(m_Pitch[1] >= 0. || EQUAL(m_Pitch[1], krv::reinf::kUnsetValue, GL_EPS),
            "m_Pitch[1] >= 0. || EQUAL ( m_Pitch[1], -FLT_MAX, GL_EPS )", __LINE__);
  checkThat(m_Pitch[2] >= 0., "m_Pitch[2] >= 0.", __LINE__);
  checkThat(m_Layout == 0, "m_Layout == 0", __LINE__);
  checkThat(m_MaxBarLen > 0., "m_MaxBarLen > 0.", __LINE__);
  if (m_pOwnerBarMark)
    checkThat(KRV_CBarMark::cast(m_pOwnerBarMark) != nullptr, "KRV_CBarMark::cast( m_pOwnerBarMark)", __LINE__);
}

Acad::ErrorStatus KRV_CSpiralData::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_SPIRAL_CHECK(filer->writeBoolean(m_ShowSummaryDim));
  KRV_SPIRAL_CHECK(filer->writeBoolean(m_ShowSingleDims));
  for (int i = 0; i < 3; ++i) {
    KRV_SPIRAL_CHECK(filer->writeDouble(m_Dist[i]));
    KRV_SPIRAL_CHECK(filer->writeDouble(m_Pitch[i]));
  }
  KRV_SPIRAL_CHECK(filer->writeInt16(m_Layout));
  KRV_SPIRAL_CHECK(filer->writeDouble(m_MaxBarLen));
  KRV_SPIRAL_CHECK(m_Reserved.dwgOutFields(filer));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSpiralData::dwgInFields(AcDbDwgFiler* filer, long /*version*/)
{
  KRV_SPIRAL_CHECK(filer->readBoolean(&m_ShowSummaryDim));
  KRV_SPIRAL_CHECK(filer->readBoolean(&m_ShowSingleDims));
  for (int i = 0; i < 3; ++i) {
    KRV_SPIRAL_CHECK(filer->readDouble(&m_Dist[i]));
    KRV_SPIRAL_CHECK(filer->readDouble(&m_Pitch[i]));
  }
  KRV_SPIRAL_CHECK(filer->readInt16(&m_Layout));
  KRV_SPIRAL_CHECK(filer->readDouble(&m_MaxBarLen));
  KRV_SPIRAL_CHECK(m_Reserved.dwgInFields(filer));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSpiralData::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_SPIRAL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_ShowSummaryDim));
  KRV_SPIRAL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_ShowSingleDims));
  for (int i = 0; i < 3; ++i) {
    KRV_SPIRAL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Dist[i]));
    KRV_SPIRAL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Pitch[i]));
  }
  KRV_SPIRAL_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_Layout));
  KRV_SPIRAL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_MaxBarLen));
  KRV_SPIRAL_CHECK(m_Reserved.dxfOutFields(filer));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSpiralData::dxfInFields(AcDbDxfFiler* filer, long /*version*/)
{
  krv::reinf::DxfGroups groups(filer, kSrcSpiral);
  m_ShowSummaryDim = groups.int32(krv::base::kInt16OrTwin, __LINE__);
  m_ShowSingleDims = groups.int32(krv::base::kInt16OrTwin, __LINE__);
  for (int i = 0; i < 3; ++i) {
    m_Dist[i] = krv::reinf::snapUnset(groups.real(AcDb::kDxfReal, __LINE__));
    m_Pitch[i] = krv::reinf::snapUnset(groups.real(AcDb::kDxfReal, __LINE__));
  }
  m_Layout = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_MaxBarLen = krv::reinf::snapUnset(groups.real(AcDb::kDxfReal, __LINE__));
  KRV_SPIRAL_CHECK(m_Reserved.dxfInFields(filer));
  return filer->filerStatus();
}
