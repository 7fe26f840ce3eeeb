// The structural edge: class registration, construction and its data.
#include "KRV_CStructEdge.h"

#include "edge/stedge_checks.h"

#include "db/dbentity.h"
#include "rx/rxboiler.h"

#include <algorithm>
#include <cmath>

// Registers the structural edge as a custom class derived from AcDbPolyline, sets up new edges and
// gives access to their data. The constructor runs setDefaults and then readies the polyline part.
// Most accessors assert that the edge is open for read or write before they touch a field, so
// callers must open it in the right mode. SetPropW ends in setStyle, because the look of the edge
// follows from its bedding. Two statics are shared by the edges: the protocol extension pointer
// and the switch for the integrity checks.
ACRX_DXF_DEFINE_MEMBERS(KRV_CStructEdge, AcDbPolyline, 21, 126, 0, KRV_STRUCT_EDGE, KRV_OE_LOADER_201)

KRV_CStructEdgeRx* KRV_CStructEdge::ms_pProtExt = nullptr;
// True means that the checks run: the enable call stores true, the disable call stores false, and
// areWorlddrawIntegrityChecksEnabled returns the value unchanged.
KRV_CDocData<CustomBoolT> KRV_CStructEdge::ms_disableWorlddrawIntegrityChecks{CustomBoolT(true)};

KRV_CStructEdgeRx::~KRV_CStructEdgeRx() = default;

// A new edge is an open polyline that takes its normal from GetNormal.
KRV_CStructEdge::KRV_CStructEdge()
{
  setDefaults();
  setNormal(GetNormal());
  setClosed(Adesk::kFalse);
}

KRV_CStructEdge::~KRV_CStructEdge() = default;

// Gives the plain values their starting state. The method itself assigns nothing to the end point
// ids, the inner nodes or the two beddings.
void KRV_CStructEdge::setDefaults()
{
  m_startNr = m_endNr = 0;
  m_group = 0;
  m_section = 0;
  m_propValue = 0.0;
  m_columnFlags = 0;
  m_sectionEnd = 0;
  // -1 stands for no beam; reading a DWG record puts the same value back when the section is 0.
  m_beamType = -1;
  m_keptInt2 = 0;
  m_checkParent = 1;
  m_keptInt1 = 1;
  m_idPolyline = AcDbObjectId::kNull;
  m_showLocalCS = false;
  m_setProperties = false;
  m_divisible = 1;
  m_keptFlag = 0;
  m_constrIbc = 0;
  m_keptReal = 0.0;
  m_edgeText.clear();
  initializeCloneOptions(this);
  // A new edge carries the current record version. dwgOutFields writes that constant and not this
  // field.
  m_version = KRV_CStructElem::kRecordVersion;
  m_ibc = 0;
  storeName(std::wstring());
  m_trailing = 0;
}

KRV_CStructEdgeRx* KRV_CStructEdge::getProtExt() { return ms_pProtExt; }
// Only the pointer is kept, and a new one replaces it without deleting the old. Null is allowed:
// updateLoadGeometry then does nothing.
void KRV_CStructEdge::setProtExt(KRV_CStructEdgeRx* protExt) { ms_pProtExt = protExt; }

bool KRV_CStructEdge::areWorlddrawIntegrityChecksEnabled() { return ms_disableWorlddrawIntegrityChecks.get(); }
void KRV_CStructEdge::disableWorlddrawIntegrityChecks() { ms_disableWorlddrawIntegrityChecks.set(CustomBoolT(false)); }
void KRV_CStructEdge::enableWorlddrawIntegrityChecks() { ms_disableWorlddrawIntegrityChecks.set(CustomBoolT(true)); }

// The base check is not const, hence the cast; it lets code that holds a const edge ask for the
// write check.
void KRV_CStructEdge::acdb_assertWriteEnabled() const { const_cast<KRV_CStructEdge*>(this)->assertWriteEnabled(); }
void KRV_CStructEdge::acdb_assertReadEnabled() const { assertReadEnabled(); }
Adesk::Boolean KRV_CStructEdge::acdb_isWriteEnabled() const { return isWriteEnabled(); }

// A null pointer is accepted: nothing is stored and the answer is still eOk.
Acad::ErrorStatus KRV_CStructEdge::subGetClassID(CLSID* classId) const
{
  // {43CF44D1-7D01-11D5-8FBF-00D0B79239ED}
  if (classId) *classId = CLSID{0x43CF44D1, 0x7D01, 0x11D5, {0x8F, 0xBF, 0x00, 0xD0, 0xB7, 0x92, 0x39, 0xED}};
  return Acad::eOk;
}

// ---- data

AcDbObjectId KRV_CStructEdge::GetIdPt0() const
{
  assertReadEnabled();
  return m_idPt0;
}

AcDbObjectId KRV_CStructEdge::GetIdPt1() const
{
  assertReadEnabled();
  return m_idPt1;
}

void KRV_CStructEdge::SetIdPt0(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_idPt0 = id;
}

void KRV_CStructEdge::SetIdPt1(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_idPt1 = id;
}

// Either pointer may be null when the caller wants only one of the two numbers.
void KRV_CStructEdge::GetIpaIpe(long* start, long* end) const
{
  assertReadEnabled();
  if (start) *start = m_startNr;
  if (end) *end = m_endNr;
}

// The numbers are kept as 32-bit integers, the width the filers write, so values must lie in that
// range even where long is wider.
void KRV_CStructEdge::SetIpaIpe(long start, long end)
{
  assertWriteEnabled();
  m_startNr = static_cast<Adesk::Int32>(start);
  m_endNr = static_cast<Adesk::Int32>(end);
}

long KRV_CStructEdge::GetNOG() const
{
  assertReadEnabled();
  return m_group;
}

long KRV_CStructEdge::GetNOS() const
{
  assertReadEnabled();
  return m_section;
}

long KRV_CStructEdge::GetNOSEnd() const
{
  assertReadEnabled();
  return m_sectionEnd;
}

void KRV_CStructEdge::SetNOS(int section)
{
  assertWriteEnabled();
  m_section = section;
}

void KRV_CStructEdge::SetNOSEnd(int section)
{
  assertWriteEnabled();
  m_sectionEnd = section;
}

// Sets section, end section and beam type together because they depend on each other: a beam type
// stored with section 0 comes back as -1 from a DWG record.
void KRV_CStructEdge::defineBeam(int section, int endSection, int beamType)
{
  m_section = section;
  m_sectionEnd = endSection;
  m_beamType = beamType;
}

void KRV_CStructEdge::SetDivisible(bool divisible)
{
  assertWriteEnabled();
  m_divisible = divisible ? 1 : 0;
}

// Replaces the whole list with this one node; it does not add to the nodes already there.
void KRV_CStructEdge::setIdInnerNode(AcDbObjectId id)
{
  assertWriteEnabled();
  m_innerNodes.setLogicalLength(0);
  m_innerNodes.append(id);
}

void KRV_CStructEdge::setIdInnerNodes(AcArray<AcDbObjectId>& ids)
{
  assertWriteEnabled();
  m_innerNodes = ids;
}

AcArray<AcDbObjectId> KRV_CStructEdge::getIdInnerNodes() const
{
  assertReadEnabled();
  return m_innerNodes;
}

KRV_CStructEdge::SpecialConstraint KRV_CStructEdge::getSpecialConstraint() const
{
  assertReadEnabled();
  return m_specialConstraint;
}

void KRV_CStructEdge::setSpecialConstraint(SpecialConstraint constraint)
{
  assertWriteEnabled();
  m_specialConstraint = constraint;
}

// The three springs sit in the element bedding out of argument order: axial in value 0, spring in
// value 1 and torsional in value 2. SetPropW uses the same places.
void KRV_CStructEdge::GetPropW(long& supportCode, long& group, long& section, double& value, double& spring,
                               double& torsionalSpring, double& axialSupport, double* bulge) const
{
  assertReadEnabled();
  supportCode = m_ibc;
  group = m_group;
  section = m_section;
  value = m_propValue;
  spring = m_bedding.value[1];
  torsionalSpring = m_bedding.value[2];
  axialSupport = m_bedding.value[0];
  // The bulge is written only if the pointer is given and the polyline has bulges. Otherwise the
  // caller's variable keeps its value, so set it to 0 beforehand.
  if (bulge && hasBulges()) krv::tasvine::edgeCheck(getBulgeAt(0, *bulge), __LINE__);
}

void KRV_CStructEdge::SetPropW(long supportCode, long group, long section, double value, double spring,
                               double torsionalSpring, double axialSupport, double bulge)
{
  assertWriteEnabled();
  m_ibc = static_cast<Adesk::Int32>(supportCode);
  m_group = static_cast<Adesk::Int32>(group);
  m_section = static_cast<Adesk::Int32>(section);
  m_propValue = value;
  m_bedding.value[1] = spring;
  m_bedding.value[2] = torsionalSpring;
  m_bedding.value[0] = axialSupport;
  if (std::fabs(bulge) > krv::tasvine::kEdgeTolerance) krv::tasvine::edgeCheck(setBulgeAt(0, bulge), __LINE__);
  // Has to come after the bedding values are stored, since the style reads them to choose the
  // linetype scale.
  setStyle();
}

// One hit among four sources is enough: values 5 and 8 of either bedding, or a bit in either
// support code. The sign of a bedding value does not matter, and one such as 1e-10 lies below the
// tolerance and counts as 0.
bool KRV_CStructEdge::hasBeddingInZ() const
{
  assertReadEnabled();
  const auto inZ = [](const T_BEDDING& b) {
    return std::fabs(b.value[5]) > krv::tasvine::kEdgeTolerance || std::fabs(b.value[8]) > krv::tasvine::kEdgeTolerance;
  };
  // The mask adds up to 0x1224. A code of 0x24 shares bits with it and answers true, while 0x3
  // shares none.
  constexpr Adesk::Int32 kZBits = 0x4 | 0x20 | 0x200 | 0x1000;
  return inZ(m_edgeBedding) || inZ(m_bedding) || (m_ibc & kZBits) != 0 || (m_constrIbc & kZBits) != 0;
}

bool KRV_CStructEdge::hasConstrEdgeId() const
{
  assertReadEnabled();
  return !m_constrId.isNull() || m_coupled > 0;
}

// Sets end to 0 for the first point, 1 for the second and -1 for neither. If both ends hold the
// same id the answer is 0, and a null id matches an end that has no point.
int KRV_CStructEdge::HasPoint(AcDbObjectId id, int& end) const
{
  assertReadEnabled();
  end = id == m_idPt0 ? 0 : id == m_idPt1 ? 1 : -1;
  return end >= 0 ? 1 : 0;
}

void KRV_CStructEdge::setIdPolyline(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_idPolyline = id;
}

void KRV_CStructEdge::setColumnSupports(const KRV_CColumnSup& above, const KRV_CColumnSup& below)
{
  assertWriteEnabled();
  m_supAbove = above;
  m_supBelow = below;
}

void KRV_CStructEdge::setEdgeBedding(const T_BEDDING& bedding)
{
  assertWriteEnabled();
  m_edgeBedding = bedding;
}

void KRV_CStructEdge::setElementBedding(const T_BEDDING& bedding)
{
  assertWriteEnabled();
  m_bedding = bedding;
}

void KRV_CStructEdge::setConstraint(const AcDbObjectId& id, Adesk::Int32 value)
{
  assertWriteEnabled();
  m_constrId = id;
  m_constrValue = value;
}

void KRV_CStructEdge::setConstraintSupportCode(Adesk::Int32 code)
{
  assertWriteEnabled();
  m_constrIbc = code;
}

void KRV_CStructEdge::setEdgeText(const std::wstring& text)
{
  assertWriteEnabled();
  m_edgeText = text;
}

void KRV_CStructEdge::setKeptValues(Adesk::Int32 integer1, Adesk::Int32 integer2, double real, Adesk::Int32 flag)
{
  assertWriteEnabled();
  m_keptInt1 = integer1;
  m_keptInt2 = integer2;
  m_keptReal = real;
  m_keptFlag = flag;
}

void KRV_CStructEdge::setEdgeChunk(const KRV_StructEdgeChunk& chunk)
{
  assertWriteEnabled();
  m_chunk = chunk;
}

// Worked out from the supports themselves and not from m_columnFlags: 1 for a support above, 2 for
// one below, 3 for both and 0 for none.
Adesk::Int32 KRV_CStructEdge::computedColumnFlags() const
{
  return (m_supAbove.m_present ? 1 : 0) + 2 * (m_supBelow.m_present ? 1 : 0);
}

// Undoes computedColumnFlags: 3 gives 1 and 1, 2 gives only the support below, and 1 only the one
// above.
void KRV_CStructEdge::takeColumnFlags(Adesk::Int32 word)
{
  m_supAbove.m_present = word % 2;
  m_supBelow.m_present = word / 2;
}
