// The carpet definition: construction, copying, setters, record, audit and
// listing.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_audit.h"
#include "om_filing.h"
#include "om_module.h"

#include "krvostream.h"

#include "db/dbaudit.h"
#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "db/dbsymtb.h"
#include "db/dbdatabase.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "ge/gegbl.h"

#include <cmath>
#include <stdexcept>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "CarpetDefinition";
// Both record readers refuse a count above this, 1048576, before they start on the belts. Exactly
// that many still passes, since they test with n > kMaxBelts.
constexpr std::uint32_t kMaxBelts = 1u << 20;

// A vector no longer than the point tolerance comes back as it is, because it has no usable
// direction; a longer one comes back with length 1. Other methods multiply distances by these
// directions, so another length would stretch positions: 3 along (2, 0) would land at 6.
AcGeVector2d normalised(const AcGeVector2d& v) { return v.length() > AcGeContext::gTol.equalPoint() ? v.normal() : v; }

// Folds a start of belts into one belt distance; a distance of 0 or below
// (a damaged setting) folds nothing.
double fold(double start, double distance) { return distance > 0.0 ? std::fmod(start, distance) : start; }
}  // namespace

// The base line starts as a segment of length 1 on the x axis, so it has a length before real
// parameters arrive. No name object is made, which is why the accessors test m_carpetName for
// null.
KRV_COMBRIX_CarpetDefinition::KRV_COMBRIX_CarpetDefinition()
    : m_baseLine(AcGePoint2d(0, 0), AcGePoint2d(1, 0)), m_area(CString(), AcDbObjectId())
{
  initBlock();
}

// Takes over the name object: the destructor deletes it, so the caller passes one made with new,
// or null, and must not delete it afterwards. The definition line and the edges are not set here;
// they come from setParameters or updateParameters.
KRV_COMBRIX_CarpetDefinition::KRV_COMBRIX_CarpetDefinition(const KRV_COMBRIX_Area& area,
                                                           KRV_COMBRIX_CarpetName* name,
                                                           const AcGeVector2d& rollDirection)
    : m_rollDirection(normalised(rollDirection)), m_baseLine(AcGePoint2d(0, 0), AcGePoint2d(1, 0)), m_area(area),
      m_carpetName(name)
{
  initBlock();
}

// The name is cloned because each definition deletes its own; a shared pointer would be deleted
// twice. initBlock is not run, as the roll symbol block is taken from the other definition. A new
// field has to be added here, in operator= and, if it is stored, in the four record methods.
KRV_COMBRIX_CarpetDefinition::KRV_COMBRIX_CarpetDefinition(const KRV_COMBRIX_CarpetDefinition& other)
    : KRV_CSubEntity(other), m_rollDirection(other.m_rollDirection), m_definitionPoint(other.m_definitionPoint),
      m_definitionDirection(other.m_definitionDirection), m_leftEdge(other.m_leftEdge),
      m_rightEdge(other.m_rightEdge), m_leftOverlapLength(other.m_leftOverlapLength),
      m_rightOverlapLength(other.m_rightOverlapLength), m_baseLine(other.m_baseLine), m_area(other.m_area),
      m_carpetName(other.m_carpetName ? other.m_carpetName->clone() : nullptr),
      m_visualBarOffset(other.m_visualBarOffset), m_rollSymbolBlock(other.m_rollSymbolBlock),
      m_baseLineLinetype(other.m_baseLineLinetype), m_arrowPoint(other.m_arrowPoint),
      m_carpetLength(other.m_carpetLength), m_rollSymbolPosition(other.m_rollSymbolPosition),
      m_textPosition(other.m_textPosition), m_textPositionSet(other.m_textPositionSet),
      m_drawnTextPosition(other.m_drawnTextPosition),
      m_startOfInterconnects(other.m_startOfInterconnects), m_interconnects(other.m_interconnects)
{
  // Nothing of the copy names a carpet until it is bound.
  KRV_COMBRIX_CarpetDefinition::setCarpet(nullptr);
}

// Assigns by making a full copy and taking over its fields. Where the copy constructor leaves its
// result unbound, the assigned definition ends bound to the other one's carpet.
KRV_COMBRIX_CarpetDefinition& KRV_COMBRIX_CarpetDefinition::operator=(const KRV_COMBRIX_CarpetDefinition& other)
{
  if (this == &other) return *this;
  // Made before any field changes: if cloning the name throws, this definition is still as it was.
  KRV_COMBRIX_CarpetDefinition copy(other);
  // The old name is set aside here and deleted only once the new one is in place.
  KRV_COMBRIX_CarpetName* previous = m_carpetName;
  KRV_CSubEntity::operator=(other);
  m_rollDirection = copy.m_rollDirection;
  m_definitionPoint = copy.m_definitionPoint;
  m_definitionDirection = copy.m_definitionDirection;
  m_leftEdge = copy.m_leftEdge;
  m_rightEdge = copy.m_rightEdge;
  m_leftOverlapLength = copy.m_leftOverlapLength;
  m_rightOverlapLength = copy.m_rightOverlapLength;
  m_baseLine = copy.m_baseLine;
  m_area = copy.m_area;
  m_carpetName = copy.m_carpetName;
  // The name now belongs to this definition. Without the null, the destructor of the local copy
  // would delete it on return.
  copy.m_carpetName = nullptr;
  m_visualBarOffset = copy.m_visualBarOffset;
  m_rollSymbolBlock = copy.m_rollSymbolBlock;
  m_baseLineLinetype = copy.m_baseLineLinetype;
  m_arrowPoint = copy.m_arrowPoint;
  m_carpetLength = copy.m_carpetLength;
  m_rollSymbolPosition = copy.m_rollSymbolPosition;
  m_textPosition = copy.m_textPosition;
  m_textPositionSet = copy.m_textPositionSet;
  m_drawnTextPosition = copy.m_drawnTextPosition;
  m_startOfInterconnects = copy.m_startOfInterconnects;
  m_interconnects = copy.m_interconnects;
  delete previous;
  // Has to follow the field assignments, because it binds the area, name and belts that are there
  // at the time of the call.
  setCarpet(other.getCarpet());
  return *this;
}

KRV_COMBRIX_CarpetDefinition::~KRV_COMBRIX_CarpetDefinition() { delete m_carpetName; }

// Looks up the roll symbol block in the working database. With no working database, or no block of
// that name, m_rollSymbolBlock keeps the value it had, and a block that is not found is not
// reported as an error.
void KRV_COMBRIX_CarpetDefinition::initBlock()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  AcDbBlockTable* table = nullptr;
  const Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
  check(es, kSrc, __LINE__);
  if (es != Acad::eOk || !table) return;
  AcDbObjectId id;
  if (table->getAt(L"OMBRIXRollSymbol", id, false) == Acad::eOk) m_rollSymbolBlock = id;
  // Reached whether or not the block was found. A table left open for read would stop later
  // attempts to open it for write.
  table->close();
}

double KRV_COMBRIX_CarpetDefinition::beltDistance() const { return getProperties().beltDistance(); }

// Passes the carpet on to the parts that keep one of their own. Parts that are replaced or added
// later are not covered, so setArea, the record readers and layInterconnects bind their new parts
// themselves.
void KRV_COMBRIX_CarpetDefinition::setCarpet(KRV_COMBRIX_Carpet* carpet)
{
  KRV_CSubEntity::setCarpet(carpet);
  m_area.setCarpet(carpet);
  if (m_carpetName) m_carpetName->setCarpet(carpet);
  for (KRV_COMBRIX_Interconnect& belt : m_interconnects) belt.setCarpet(carpet);
}

void KRV_COMBRIX_CarpetDefinition::setArea(const KRV_COMBRIX_Area& area)
{
  m_area = area;
  m_area.setCarpet(getCarpet());
}

// Without a name object the number is dropped, and carpetNumber goes on returning 0.
void KRV_COMBRIX_CarpetDefinition::setCarpetNumber(unsigned long number)
{
  if (m_carpetName) m_carpetName->setCarpetNumber(number);
}

// The direction is stored with length 1 so that positions measured along it are distances; one too
// short for that is kept as given.
void KRV_COMBRIX_CarpetDefinition::setDefinitionLine(const AcGePoint2d& p, const AcGeVector2d& d)
{
  m_definitionPoint = p;
  m_definitionDirection = normalised(d);
}

// With belts 2 apart, left edge 0 and start 0.5, lines lie at 0.5, 2.5 and so on. Moving the left
// edge to -3 gives 0.5 + 3 = 3.5, folded to 1.5: the first line is at -1.5 and the next again at
// 0.5. m_leftEdge must still hold the old edge when this is called.
double KRV_COMBRIX_CarpetDefinition::startForLeftEdge(double left) const
{
  // The belts stay where they are in the plane; an unchanged edge keeps the
  // start as it is, to the last digit.
  return fold(m_startOfInterconnects + (m_leftEdge - left), beltDistance());
}

// Moves both edges and lays the belts anew without a message; setEdges and auditEdges each add
// their own report.
void KRV_COMBRIX_CarpetDefinition::placeEdges(double left, double right)
{
  // Comes first, while m_leftEdge still holds the old edge. After the next line the difference
  // would be 0 and the belts would travel with the edge.
  m_startOfInterconnects = startForLeftEdge(left);
  m_leftEdge = left;
  m_rightEdge = right;
  layInterconnects();
}

// Edges that give too many belt lines are kept all the same. positionOfInterconnects then returns
// nothing, so the definition is left without belts and the message says why.
void KRV_COMBRIX_CarpetDefinition::setEdges(double left, double right)
{
  placeEdges(left, right);
  if (tooManyBeltLines()) reportTooManyBeltLines();
}

// Brings x into the range from 0 up to one belt distance, so that the first belt line lies no
// further than that from the left edge.
void KRV_COMBRIX_CarpetDefinition::setStartOfInterconnects(double x)
{
  const double b = beltDistance();
  // Without a usable belt distance there is nothing to fold by, and x is stored unchanged.
  if (b <= 0.0) {
    m_startOfInterconnects = x;
    return;
  }
  double start = std::fmod(x, b);
  // fmod keeps the sign of x. With belts 2 apart, 5 has become 1 above, while -0.5 is still -0.5
  // and becomes 1.5 here, which names the same row of lines.
  if (start < 0) start += b;
  m_startOfInterconnects = start;
}

// Sets the definition up afresh: roll symbol and belt start return to their standard places and
// the arrow goes to the middle. It lays no belts itself; that is left to setEdges, placeEdges or
// calculateInterconnects.
void KRV_COMBRIX_CarpetDefinition::setParameters(const AcGeLineSeg2d& baseLine, const AcGePoint2d& p,
                                                 const AcGeVector2d& d, double left, double right)
{
  // Taken before setDefinitionLine overwrites the old point, since the realisation is told below
  // how far the start has moved.
  const AcGeVector2d shift = p - m_definitionPoint;
  m_baseLine = baseLine;
  setDefinitionLine(p, d);
  m_leftEdge = left;
  m_rightEdge = right;
  // Depends on the base line set above, and the arrow point below depends on the length it
  // returns.
  m_carpetLength = m_area.getExtents(m_baseLine, m_rollDirection);
  m_rollSymbolPosition = 1.0;
  const double middle = left + (right - left) / 2.0;
  // Midway between the edges and halfway along the roll: edges 2 and 8 with a length of 10 put the
  // arrow 5 along the definition direction and 5 along the roll direction.
  m_arrowPoint = m_definitionPoint + m_definitionDirection * middle + m_rollDirection * (m_carpetLength / 2.0);
  m_startOfInterconnects = getProperties().interconnectsStandardPosition();
  // Called last, so the new fields are in place if the realisation looks at the definition.
  if (getCarpet()) getCarpet()->getRealisation().startOfCarpetChanged(shift);
}

// Unlike setParameters, this leaves the roll symbol where it is and ends with the belts laid anew.
// With keepStartOfInterconnects the start is kept as a distance from the new left edge, so the
// belts move along with that edge.
void KRV_COMBRIX_CarpetDefinition::updateParameters(const AcGeLineSeg2d& baseLine, const AcGePoint2d& p,
                                                    const AcGeVector2d& d, double left, double right,
                                                    bool keepStartOfInterconnects)
{
  m_baseLine = baseLine;
  setDefinitionLine(p, d);
  m_leftEdge = left;
  m_rightEdge = right;
  m_carpetLength = m_area.getExtents(m_baseLine, m_rollDirection);
  const double middle = left + (right - left) / 2.0;
  m_arrowPoint = m_definitionPoint + m_definitionDirection * middle + m_rollDirection * (m_carpetLength / 2.0);
  if (!keepStartOfInterconnects) {
    const KRV_COMBRIX_Properties& properties = getProperties();
    m_startOfInterconnects = properties.interconnectsStandardPosition();
    const double b = properties.beltDistance();
    const double m = properties.interconnectMinimalBarDistance();
    if (b > 0.0 && m > std::fabs((left + right - m_startOfInterconnects) / b)) m_startOfInterconnects += 2 * m;
  }
  // m_leftEdge already equals left here, so startForLeftEdge adds a shift of 0 and only folds the
  // start: with belts 2 apart, a start of 5 becomes 1.
  setEdges(left, right);
}

AcGeLine2d KRV_COMBRIX_CarpetDefinition::definitionLine() const
{
  return AcGeLine2d(m_definitionPoint, m_definitionDirection);
}

// Absolute, because the setters accept the two edges in either order.
double KRV_COMBRIX_CarpetDefinition::carpetWidth() const { return std::fabs(m_leftEdge - m_rightEdge); }

CString KRV_COMBRIX_CarpetDefinition::getCarpetNameText() const { return m_carpetName ? m_carpetName->name() : CString(); }
CString KRV_COMBRIX_CarpetDefinition::elementName() const
{
  return m_carpetName ? m_carpetName->elementName() : CString();
}
unsigned long KRV_COMBRIX_CarpetDefinition::carpetNumber() const
{
  return m_carpetName ? m_carpetName->carpetNumber() : 0;
}

// ---- audit and listing

Acad::ErrorStatus KRV_COMBRIX_CarpetDefinition::audit(AcDbAuditInfo* info)
{
  using krv::ombrix::auditDefect;
  // Each repair is made where what it sets meets the check; one that would
  // set what is there already is none to make.
  const auto onCarpet = [this](double position) {
    // NaN and infinite positions fail at once. A carpet length that is negative or NaN makes every
    // position fail, 0 included.
    return std::isfinite(position) && position >= 0 && position <= m_carpetLength;
  };
  // Position 7 on a carpet of length 5 is reported and can be set to 0. Position 0 on a carpet of
  // negative length fails the check too, but setting it to 0 would change nothing, so it is passed
  // over.
  if (!onCarpet(m_rollSymbolPosition) && m_rollSymbolPosition != 0.0) {
    CString value;
    value.Format(L"roll symbol at %g of %g", m_rollSymbolPosition, m_carpetLength);
    // The repair is offered only if 0 would itself pass the check; otherwise null is handed over
    // and the defect is reported without a repair.
    auditDefect(info, getCarpet(), value, L"a roll symbol on the carpet",
                onCarpet(0.0) ? std::function<CString()>([this] {
                  m_rollSymbolPosition = 0.0;
                  return CString(L"set to 0");
                })
                              : nullptr);
  }
  const auto hasLength = [](const AcGeLineSeg2d& line) {
    return line.direction().length() > AcGeContext::gTol.equalPoint();
  };
  // The base line the repair would set. mirrorXDirections and swapRollDirection rebuild the base
  // line from the same two points.
  const AcGeLineSeg2d edges(pointOnLeftEdge(), pointOnRightEdge());
  // Compares start with start and end with end, so the same segment run the other way counts as
  // different.
  const auto sameSegment = [](const AcGeLineSeg2d& a, const AcGeLineSeg2d& b) {
    using krv::ombrix::sameValue;
    const AcGePoint2d p[] = {a.startPoint(), a.endPoint(), b.startPoint(), b.endPoint()};
    return sameValue(p[0].x, p[2].x) && sameValue(p[0].y, p[2].y) && sameValue(p[1].x, p[3].x) &&
           sameValue(p[1].y, p[3].y);
  };
  // Nothing is raised when the edges would only give the same base line again. When the edges span
  // no length but differ from it, the defect is raised without a repair.
  if (!hasLength(m_baseLine) && !sameSegment(edges, m_baseLine)) {
    auditDefect(info, getCarpet(), L"base line without length", L"a base line",
                hasLength(edges) ? std::function<CString()>([&] {
                  m_baseLine = edges;
                  return CString(L"set from edge to edge");
                })
                                 : nullptr);
  }
  // Only the area's result is returned; the definition's own defects go out through auditDefect.
  const Acad::ErrorStatus result = m_area.audit(info);
  AcGePoint2d base;
  AcGeVector2d direction;
  std::vector<double> parameters;
  AcGeLine2d line(m_baseLine.startPoint(), m_baseLine.endPoint());
  // Runs after the possible repair, so a repaired base line is the one tested. A line without
  // length is not intersected at all; parameters stays empty and the test below reports it.
  if (hasLength(m_baseLine)) m_area.getIntersectionPoints(line, base, direction, parameters, false);
  // A line that crosses the area meets its outline at least twice, once going in and once coming
  // out.
  if (parameters.size() < 2) {
    auditDefect(info, getCarpet(), L"base line outside the area", L"a base line across the area", nullptr,
                plat::db::Unrepairable::CarpetReportedOnly);
    CString text;
    const CString format = krv::ombrix::moduleString(1202);
    text.Format(static_cast<const wchar_t*>(format),
                static_cast<const wchar_t*>(getCarpet() ? getCarpet()->fullName() : getCarpetNameText()));
    krvBeep << static_cast<const wchar_t*>(text) << kKrvOut;
  }
  return result;
}

// Tests the edges an audit proposes and, if the audit fixes errors, puts them in place.
void KRV_COMBRIX_CarpetDefinition::auditEdges(AcDbAuditInfo* info, double left, double right)
{
  // The start the belts would have from the proposed left edge. With it the count below is tested
  // the same way whether or not placeEdges has run.
  const double start = startForLeftEdge(left);
  // An audit that only checks, or a null info, leaves edges and belts alone but still gets the
  // report on too many lines.
  if (info && info->fixErrors()) placeEdges(left, right);
  if (!tooManyBeltLines(left, right, start)) return;
  krv::ombrix::auditDefect(info, getCarpet(), L"too many belt lines", L"belt lines the carpet can lay", nullptr,
                           plat::db::Unrepairable::CarpetReportedOnly);
  reportTooManyBeltLines();
}

void KRV_COMBRIX_CarpetDefinition::list(const AcGeMatrix3d& matrix) const
{
  CString line;
  line.Format(L"%s: %s\n", static_cast<const wchar_t*>(KRV_COMBRIX_ARX_Interface::getStringFromResource(1035)),
              static_cast<const wchar_t*>(getCarpetNameText()));
  krvBeep << static_cast<const wchar_t*>(line) << kKrvOut;
  m_area.list(matrix);
}

// ---- record

void KRV_COMBRIX_CarpetDefinition::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The order of these writes is the record's layout. dwgInFields reads in the same sequence with
  // nothing to tell the values apart, so a field added, dropped or moved here must change there
  // too. m_drawnTextPosition is not stored.
  check(AcGeDwgIO::outFields(filer, m_rollDirection), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_definitionPoint), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_definitionDirection), kSrc, __LINE__);
  check(filer->writeDouble(m_leftEdge), kSrc, __LINE__);
  check(filer->writeDouble(m_rightEdge), kSrc, __LINE__);
  check(filer->writeDouble(m_leftOverlapLength), kSrc, __LINE__);
  check(filer->writeDouble(m_rightOverlapLength), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_baseLine), kSrc, __LINE__);
  m_area.dwgOutFields(filer);
  // Without a name a default name record is written, because the reader expects one here; leaving
  // it out would shift everything that follows.
  if (m_carpetName)
    m_carpetName->dwgOutFields(filer);
  else
    KRV_COMBRIX_CarpetNameOmbrix().dwgOutFields(filer);
  check(filer->writeDouble(m_visualBarOffset), kSrc, __LINE__);
  // Hard pointers keep the block and the linetype from being purged while this record refers to
  // them.
  check(filer->writeHardPointerId(m_rollSymbolBlock), kSrc, __LINE__);
  check(filer->writeHardPointerId(m_baseLineLinetype), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_arrowPoint), kSrc, __LINE__);
  check(filer->writeDouble(m_carpetLength), kSrc, __LINE__);
  check(filer->writeDouble(m_rollSymbolPosition), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_textPosition), kSrc, __LINE__);
  check(filer->writeBool(m_textPositionSet), kSrc, __LINE__);
  check(filer->writeDouble(m_startOfInterconnects), kSrc, __LINE__);
  check(filer->writeInt32(static_cast<Adesk::Int32>(m_interconnects.size())), kSrc, __LINE__);
  for (const KRV_COMBRIX_Interconnect& belt : m_interconnects) belt.dwgOutFields(filer);
}

// Fills the definition in place: earlier belts are dropped, and a name object that is already
// there is read into, not replaced.
void KRV_COMBRIX_CarpetDefinition::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  check(AcGeDwgIO::inFields(filer, m_rollDirection), kSrc, __LINE__);
  check(AcGeDwgIO::inFields(filer, m_definitionPoint), kSrc, __LINE__);
  check(AcGeDwgIO::inFields(filer, m_definitionDirection), kSrc, __LINE__);
  m_leftEdge = in.real(__LINE__);
  m_rightEdge = in.real(__LINE__);
  m_leftOverlapLength = in.real(__LINE__);
  m_rightOverlapLength = in.real(__LINE__);
  check(AcGeDwgIO::inFields(filer, m_baseLine), kSrc, __LINE__);
  m_area.dwgInFields(filer, version);
  m_area.takeLinks(getCarpet(), true);
  if (!m_carpetName) {
    m_carpetName = KRV_COMBRIX_CarpetName::createFromFiler(filer);
    // With a name of unknown kind there is no object to read its fields, so the values after it
    // could not be found either.
    if (!m_carpetName) throw std::runtime_error("the carpet's name record is of an unknown kind");
    m_carpetName->setCarpet(getCarpet());
  }
  m_carpetName->dwgInFields(filer, version);
  m_visualBarOffset = in.real(__LINE__);
  AcDbHardPointerId block, linetype;
  filer->readHardPointerId(&block);
  filer->readHardPointerId(&linetype);
  m_rollSymbolBlock = block;
  m_baseLineLinetype = linetype;
  // A block and a linetype: any other object, an erased one or one the
  // drawing lacks leaves the link null once the drawing is read.
  plat::takeLink(getCarpet(), m_rollSymbolBlock, AcDbBlockTableRecord::desc());
  plat::takeLink(getCarpet(), m_baseLineLinetype, AcDbLinetypeTableRecord::desc());
  check(AcGeDwgIO::inFields(filer, m_arrowPoint), kSrc, __LINE__);
  m_carpetLength = in.real(__LINE__);
  m_rollSymbolPosition = in.real(__LINE__);
  check(AcGeDwgIO::inFields(filer, m_textPosition), kSrc, __LINE__);
  m_textPositionSet = in.byteBool(__LINE__);
  m_startOfInterconnects = in.real(__LINE__);
  // Cleared before the count is tested, so a refused record leaves no belts from an earlier state
  // behind.
  m_interconnects.clear();
  const std::uint32_t n = in.uint32(__LINE__);
  // Stops an oversized count before the belt loop starts.
  if (n > kMaxBelts) {
    krv::ombrix::failRead(filer, L"more belts than a record holds");
    return;
  }
  // Belt by belt: a count the record cannot hold ends with its items.
  krv::base::readEntries(filer, m_interconnects, n, [&](KRV_COMBRIX_Interconnect& belt) {
    // Bound before its fields are read, so the belt has its carpet from the start of the read.
    belt.setCarpet(getCarpet());
    belt.dwgInFields(filer, version);
  });
}

void KRV_COMBRIX_CarpetDefinition::dxfOutFields(AcDbDxfFiler* filer) const
{
  // Follows the order of the drawing record, but leaves out the roll symbol block and the base
  // line's linetype. dxfInFields must keep to the same order.
  check(AcGeDxfIO::outFields(filer, m_rollDirection), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_definitionPoint), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_definitionDirection), kSrc, __LINE__);
  // The single reals all share one group code, so the reader can tell them apart only by their
  // place in the sequence.
  check(filer->writeDouble(AcDb::kDxfXReal, m_leftEdge), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_rightEdge), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_leftOverlapLength), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_rightOverlapLength), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_baseLine), kSrc, __LINE__);
  m_area.dxfOutFields(filer);
  if (m_carpetName)
    m_carpetName->dxfOutFields(filer);
  else
    KRV_COMBRIX_CarpetNameOmbrix().dxfOutFields(filer);
  check(filer->writeDouble(AcDb::kDxfXReal, m_visualBarOffset), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_arrowPoint), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_carpetLength), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_rollSymbolPosition), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_textPosition), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_textPositionSet ? 1 : 0), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_startOfInterconnects), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_interconnects.size())), kSrc, __LINE__);
  for (const KRV_COMBRIX_Interconnect& belt : m_interconnects) belt.dxfOutFields(filer);
}

// The block and linetype links are not part of this record and keep the values they had before the
// read.
void KRV_COMBRIX_CarpetDefinition::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  krv::ombrix::DxfGeometry geom(filer, kSrc);
  geom.vector2d(m_rollDirection, __LINE__);
  geom.point2d(m_definitionPoint, __LINE__);
  geom.vector2d(m_definitionDirection, __LINE__);
  m_leftEdge = in.real(AcDb::kDxfXReal, __LINE__);
  m_rightEdge = in.real(AcDb::kDxfXReal, __LINE__);
  m_leftOverlapLength = in.real(AcDb::kDxfXReal, __LINE__);
  m_rightOverlapLength = in.real(AcDb::kDxfXReal, __LINE__);
  geom.line2d(m_baseLine, __LINE__);
  m_area.dxfInFields(filer, version);
  m_area.takeLinks(getCarpet(), false);
  // A read that has already failed ends here, before a name object is created or filled.
  if (filer->filerStatus() != Acad::eOk) return;
  if (!m_carpetName) {
    m_carpetName = KRV_COMBRIX_CarpetName::createFromFiler(filer);
    // Null has two causes. With a failed filer it is only the read that broke off, and the method
    // returns quietly; with a good status the record holds a name of unknown kind, which throws.
    if (!m_carpetName && filer->filerStatus() != Acad::eOk) return;
    if (!m_carpetName) throw std::runtime_error("the carpet's name record is of an unknown kind");
    m_carpetName->setCarpet(getCarpet());
  }
  m_carpetName->dxfInFields(filer, version);
  m_visualBarOffset = in.real(AcDb::kDxfXReal, __LINE__);
  geom.point2d(m_arrowPoint, __LINE__);
  m_carpetLength = in.real(AcDb::kDxfXReal, __LINE__);
  m_rollSymbolPosition = in.real(AcDb::kDxfXReal, __LINE__);
  geom.point2d(m_textPosition, __LINE__);
  m_textPositionSet = in.boolean(AcDb::kDxfBool, __LINE__);
  m_startOfInterconnects = in.real(AcDb::kDxfXReal, __LINE__);
  m_interconnects.clear();
  const std::uint32_t n = in.uint32(AcDb::kDxfInt32, __LINE__);
  if (n > kMaxBelts) {
    krv::ombrix::failRead(filer, L"more belts than a record holds");
    return;
  }
  // Belt by belt, each beginning with its start point: a count the record
  // cannot hold refuses it.
  in.entries(n, krv::ombrix::kPointGroup, __LINE__, [&](Adesk::Int64) {
    // The belt is made at the end of the vector and filled there, so back() stands for the belt of
    // this round until the next one is added.
    m_interconnects.emplace_back();
    m_interconnects.back().setCarpet(getCarpet());
    m_interconnects.back().dxfInFields(filer, version);
  });
}
