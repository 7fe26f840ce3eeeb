// The variable-length table: class registration, construction, its
// columns and rows, the link to its barmark and the consistency checks.
#include "KRV_CRcBMStVar.h"
#include "krvb_checkrunning.h"
#include "krvb_drawnlinks.h"
#include "krvb_linkedas.h"

#include "KRV_CBarMark.h"
#include "krvb_globals.h"
#include "krvb_lookups.h"
#include "rc_stvardbx.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krvnumeric.h"
#include "krvostream.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(KRV_CRcBMStVar, AcDbEntity, 31, 81, 0, KRV_B_VODIVE_BARMARK_STVAR, DIZAZAVU_ZAR)

KRV_CRcBMStVar2ARX* KRV_CRcBMStVar::ms_pProtExt = nullptr;
KRV_CStVarContextMenu* KRV_CRcBMStVar::ms_pStVarContextMenu = nullptr;

namespace {

// Absolute slack for lengths and distances. In tolerantEqual() the same number is also read as a
// percentage of the first value.
constexpr double kGlEps = 2.220446049250313e-10;
constexpr double kTwoPi = 6.283185307179586;

// One flag per checked class, held while a check of that class runs. The table's check calls the
// check of its bar mark; should that lead back to a table, the second call returns at once instead
// of recursing.
bool g_tableCheckRunning = false;
bool g_columnCheckRunning = false;
bool g_rowCheckRunning = false;

// True when a check has to return without testing anything: checking is switched off, an undo or
// redo is under way, or a check of the same class is already running.
bool checksOff(bool running)
{
  return !DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive() || running;
}

bool isBool(Adesk::Int32 v) { return v == Adesk::kTrue || v == Adesk::kFalse; }

// |a - b| <= tol, or, for a non-zero a, within tol percent of a.
bool tolerantEqual(double a, double b, double tol)
{
  if (!std::isfinite(a) || !std::isfinite(b)) return false;  // no tolerance holds for these
  const double d = std::fabs(a - b);
  // With a = 200 and tol = 0.5 the absolute part allows 0.5 and the relative part 200 * 0.5 * 0.01
  // = 1.0, so b = 201 still passes. The relative part scales with a alone, so swapping the
  // arguments can change the answer.
  return d <= tol || (a != 0.0 && d <= std::fabs(a) * tol * 0.01);
}

}  // namespace

// ---- construction

KRV_CRcBMStVar::KRV_CRcBMStVar(const KRV_CBarMark* barMark, Adesk::Int16 numRows, const AcGePoint3d& ptInsert)
    : m_PtInsert(ptInsert), m_NumRows(numRows > 0 ? static_cast<std::size_t>(numRows) : 0u)
{
  // Without a bar mark the id stays null and getBarMark() answers null.
  if (barMark) m_BarMarkId = barMark->objectId();
  m_nmCorrection = krv_getNM(m_PtInsert, 1.0, this);
}

KRV_CRcBMStVar::~KRV_CRcBMStVar() = default;

KRV_CRcBMStVar2ARX* KRV_CRcBMStVar::getProtExt() { return ms_pProtExt; }
void KRV_CRcBMStVar::setProtExt(KRV_CRcBMStVar2ARX* ext) { ms_pProtExt = ext; }

// check() demands an angle from 0 up to, but not including, 2 pi, so both setters pass theirs
// through krv_wmod before storing it.
void KRV_CRcBMStVar::setAngle(double angle) { m_Angle = krv_wmod(angle); }
void KRV_CRcBMStVar::setAngleBars(double angle) { m_AngleBars = krv_wmod(angle); }

// Shrinking drops the last rows with their contents, growing appends default rows, and zero or a
// negative count empties the table.
void KRV_CRcBMStVar::setNumber(long rows) { m_NumRows.resize(rows > 0 ? static_cast<std::size_t>(rows) : 0u); }

// Counts the bars of the rows alone: neither the additions nor the laying multiplier enter.
int KRV_CRcBMStVar::getNumBars() const
{
  int bars = 0;
  for (const KRV_CStVarNum& row : m_NumRows) bars += row.m_Number;
  return bars;
}

// Additions of 2 and 3 with a laying multiplier of 4 give 20. A multiplier of 0 gives 0 here,
// whereas getTableTexts() replaces 0 by 1 for the texts.
long KRV_CRcBMStVar::getAllAddNumber() const
{
  long adds = 0;
  for (const KRV_CStVarNum& row : m_NumRows) adds += row.m_NumAdds;
  return adds * getWdMulti(-1);
}

// The first column with the variable wins; -1 means none has it. As -1 is also the variable of an
// unassigned column, a search for -1 finds the first such column.
int KRV_CRcBMStVar::getColumn4Sel(int legsVar) const
{
  for (std::size_t i = 0; i < m_Columns.size(); ++i)
    if (m_Columns[i].getLegsVar() == legsVar) return static_cast<int>(i);
  return -1;
}

// An index past the stored columns belongs to a column added while the texts are built; all of
// those share the one switch m_DisplayColumnF.
int KRV_CRcBMStVar::getDisplayColumn(int index) const
{
  return index >= 0 && index < getNumColumns() ? getColumn(index).getDisplay() : m_DisplayColumnF;
}

const KRV_CBarMark* KRV_CRcBMStVar::getBarMark() const
{
  if (m_BarMarkId.isNull()) return nullptr;
  // Asked for by every row and column of the table while it draws: opened
  // once a draw.
  const AcDbObjectId id = m_BarMarkId;
  AcDbObject* obj = krv::reinf::DrawnLinks::object(id, true, [&id]() -> AcDbObject* {
    KRV_VUVTransactionManager trans(id.database());
    return krvGetObject<AcDbObject>(trans, id, AcDb::kForRead, true);
  });
  return krv::reinf::linkedAs<const KRV_CBarMark>(obj);
}

// ---- checks

void KRV_CRcBMStVar::check() const
{
  if (checksOff(g_tableCheckRunning)) return;
  const krv::reinf::CheckRunning running(g_tableCheckRunning);
  KRV_STVAR_ASSERT(m_Angle >= 0. && m_Angle < kTwoPi, "m_Angle >= 0. && m_Angle < M_2PI");
  KRV_STVAR_ASSERT(m_nmCorrection > 0., "m_nmCorrection > 0.");
  const KRV_CBarMark* barMark = getBarMark();
  // A missing bar mark is no error, and one that names no table is left unchecked.
  if (barMark && !barMark->getStVarId().isNull()) barMark->check();
  KRV_STVAR_ASSERT(isBool(m_ShowTable), "m_ShowTable == Adesk::kTrue || m_ShowTable == Adesk::kFalse");
  KRV_STVAR_ASSERT(isBool(m_ShortTable), "m_ShortTable == Adesk::kTrue || m_ShortTable == Adesk::kFalse");
  KRV_STVAR_ASSERT(isBool(m_DisplaySum), "m_DisplaySum == Adesk::kTrue || m_DisplaySum == Adesk::kFalse");
  KRV_STVAR_ASSERT(isBool(m_DisplayColumnF),
                   "m_DisplayColumnF == Adesk::kTrue || m_DisplayColumnF == Adesk::kFalse");
  // Columns and rows run under flags of their own, so the flag held by the table does not silence
  // them.
  for (const KRV_CStVarLeg& column : m_Columns) column.check();
  for (const KRV_CStVarNum& row : m_NumRows) row.check();
}

void KRV_CStVarLeg::check() const
{
  if (checksOff(g_columnCheckRunning)) return;
  const krv::reinf::CheckRunning running(g_columnCheckRunning);
  KRV_STVAR_ASSERT(m_LegLength.length() >= 0, "m_LegLength.length() >= 0");
  if (m_LegsVar < 0) {
    KRV_STVAR_ASSERT(m_LegsVar == -1, "m_LegsVar == -1");
  } else {
    KRV_STVAR_ASSERT(m_LegsVar < 100, "m_LegsVar >= 0 && m_LegsVar < 100");
  }
  for (int i = 0; i < m_LegLength.length(); ++i)
    KRV_STVAR_ASSERT(m_LegLength[i] >= 0. && m_LegLength[i] < FLT_MAX,
                     "m_LegLength[i] >= 0. && m_LegLength[i] < FLT_MAX");
  if (m_LegsVar < 0) {
    // A column without a variable has to carry -FLT_MAX as both lengths; one with a variable from
    // 0 to 99 needs two finite lengths of zero or more.
    KRV_STVAR_ASSERT(tolerantEqual(m_LenStart, -FLT_MAX, kGlEps), "EQUAL ( m_LenStart, -FLT_MAX, GL_EPS )");
    KRV_STVAR_ASSERT(tolerantEqual(m_LenEnd, -FLT_MAX, kGlEps), "EQUAL ( m_LenEnd, -FLT_MAX, GL_EPS )");
  } else {
    KRV_STVAR_ASSERT(m_LenStart >= 0. && m_LenStart < FLT_MAX, "m_LenStart >= 0. && m_LenStart < FLT_MAX");
    KRV_STVAR_ASSERT(m_LenEnd >= 0. && m_LenEnd < FLT_MAX, "m_LenEnd >= 0. && m_LenEnd < FLT_MAX");
  }
  KRV_STVAR_ASSERT(m_GroupedBy >= 1 && m_GroupedBy < 1000, "m_GroupedBy >= 1 && m_GroupedBy < 1000");
  // A distance a rounding error below zero still counts as zero.
  KRV_STVAR_ASSERT(m_GroupedDist > -kGlEps, "m_GroupedDist> -GL_EPS");
  KRV_STVAR_ASSERT(m_GroupMethod == kByNumber || m_GroupMethod == kByDist,
                   "m_GroupMethod == kByNumber || m_GroupMethod == kByDist");
  // The range test relies on kLength4Arc being the lowest and kLength4Line the highest of the
  // input types.
  KRV_STVAR_ASSERT(m_TypeOfInput >= KRV_CRcEnums::kLength4Arc && m_TypeOfInput <= KRV_CRcEnums::kLength4Line,
                   "m_TypeOfInput == KRV_CRcEnums::kLength4Arc || m_TypeOfInput == KRV_CRcEnums::kAngle4Arc || "
                   "m_TypeOfInput == KRV_CRcEnums::kRadius4Arc || m_TypeOfInput == KRV_CRcEnums::kLength4Line");
  KRV_STVAR_ASSERT(isBool(m_GroupBegin), "m_GroupBegin == Adesk::kTrue || m_GroupBegin == Adesk::kFalse");
  KRV_STVAR_ASSERT(isBool(m_GroupMin), "m_GroupMin == Adesk::kTrue || m_GroupMin == Adesk::kFalse");
  KRV_STVAR_ASSERT(isBool(m_DisplayColumn), "m_DisplayColumn == Adesk::kTrue || m_DisplayColumn == Adesk::kFalse");
  KRV_STVAR_ASSERT(isBool(m_DisplayLength), "m_DisplayLength == Adesk::kTrue || m_DisplayLength == Adesk::kFalse");
  KRV_STVAR_ASSERT(isBool(m_DisplayRadiusAngle),
                   "m_DisplayRadiusAngle == Adesk::kTrue || m_DisplayRadiusAngle == Adesk::kFalse");
}

void KRV_CStVarNum::check() const
{
  if (checksOff(g_rowCheckRunning)) return;
  const krv::reinf::CheckRunning running(g_rowCheckRunning);
  KRV_STVAR_ASSERT(m_Number >= 0, "m_Number >= 0");
  KRV_STVAR_ASSERT(m_NumAdds >= 0, "m_NumAdds >= 0");
}

// ---- columns and formwork records

KRV_CStVarLeg::KRV_CStVarLeg(Adesk::Int16 legsVar, double lenStart, double lenEnd)
    : m_LegsVar(legsVar), m_LenStart(lenStart), m_LenEnd(lenEnd)
{
}

// Lengths already present survive. Going from 2 to 4 sets entries 2 and 3 to 0.0, which check()
// accepts; a negative count empties the list.
void KRV_CStVarLeg::setLegLength(int count)
{
  const int old = m_LegLength.length();
  m_LegLength.setLogicalLength(count > 0 ? count : 0);
  for (int i = old; i < m_LegLength.length(); ++i) m_LegLength[i] = 0.0;
}

// Needs at least one length, since entry 0 is read before the loop.
double KRV_CStVarLeg::getMaxLeg() const
{
  double v = m_LegLength[0];
  for (int i = 1; i < m_LegLength.length(); ++i) v = std::max(v, m_LegLength[i]);
  return v;
}

// Has the same precondition as getMaxLeg(): the list must not be empty.
double KRV_CStVarLeg::getMinLeg() const
{
  double v = m_LegLength[0];
  for (int i = 1; i < m_LegLength.length(); ++i) v = std::min(v, m_LegLength[i]);
  return v;
}

// Needs two lengths. The first step, without its sign, stands for the whole column when the steps
// are even, which is what isShortTableAllowed() tests.
double KRV_CStVarLeg::getDelta() const { return std::fabs(m_LegLength[0] - m_LegLength[1]); }

// Answers 1 when the later steps match the first. With precision 2 the tolerance is about 0.01:
// 100, 110, 120.005 passes with a difference of 0.005, while 100, 110, 125 fails with 5. Fewer
// than three lengths have at most one step and pass.
int KRV_CStVarLeg::isShortTableAllowed(unsigned long precision) const
{
  const int m = m_LegLength.length();
  if (m < 3) return 1;
  const double tol = std::pow(10.0, -static_cast<double>(precision)) + kGlEps;
  const double d0 = m_LegLength[0] - m_LegLength[1];
  for (int i = 1; i + 1 < m; ++i) {
    const double di = m_LegLength[i] - m_LegLength[i + 1];
    // Equal neighbours are no step, so 100, 110, 110, 120 still counts as even.
    if (std::fabs(di) <= kGlEps) continue;
    const double diff = std::fabs(d0 - di);
    if (diff <= tol) continue;
    // The relative allowance exceeds the absolute one when the first step is over 100: a step of
    // 500 with tolerance 0.01 allows 0.05. A first step of zero has no relative allowance.
    if (d0 == 0.0 || std::fabs(d0) * tol * 0.01 < diff) return 0;
  }
  return 1;
}

void KRV_CStVarFW::clear()
{
  m_Dist[0] = m_Dist[1] = 0.0;
  for (AcDbObjectId& id : m_RefId) id = AcDbObjectId::kNull;
  m_Flag = 0;
}

// Looks at the three references alone; after clear() they are null and the answer is 0.
int KRV_CStVarFW::hasValidValues() const
{
  return !m_RefId[0].isNull() && !m_RefId[1].isNull() && !m_RefId[2].isNull() ? 1 : 0;
}

// ---- diagnostic dumps

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CStVarLeg& leg)
{
  for (int i = 0; i < leg.getLeg().length(); ++i) stream << leg.getLeg()[i] << L" ";
  return stream;
}

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CStVarNum& row)
{
  // The additions are not part of the dump.
  stream << L"\n " << row.m_Number << L" ";
  return stream;
}
