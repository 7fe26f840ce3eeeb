// The axis entity: its runtime class, construction with its defaults, the
// accessors with their grid rules and the copying of display properties.
#include "KRV_CAxis.h"
#include "KRV_CAxisRaster.h"
#include "axis_internal.h"

#include "krvpolyline.h"

#include "db/dbaudit.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"

using krv::axis::checkStatus;
using krv::axis::kSrcAxis;

// Resolves display settings through the m_pAxisRaster link: without it an axis uses its own
// fields, with it the grid above decides. Getters such as angleZero climb to the last grid in the
// chain; setters such as setAngleZero climb too, then store the value at each level, so an axis
// taken out of its grid still has a usable copy. The point, radius, angle and label setters ignore
// the link. One test of text style links serves both audit and the choice of the style to draw
// with.
ACRX_DXF_DEFINE_MEMBERS(KRV_CAxis, AcDbCurve, 31, 81, 0xBFF, KRV_AXIS, KRV_OE_LOADER_201)

KRV_CAxis::KRV_CAxis(const AcGePoint3d& start, const AcGePoint3d& end) : m_startPoint(start), m_endPoint(end)
{
  lookUpDefaults();
}

// The angles are radians counted from the arbitrary X axis of the normal (see arcWith). The normal
// is stored as given, without the z rule of setNormal, and the two end point fields stay at the
// origin because an arc is described by centre, radius and angles.
KRV_CAxis::KRV_CAxis(const AcGePoint3d& centre, double radius, double startAng, double endAng,
                     const AcGeVector3d& normal)
    : m_axisType(kArc), m_radius(radius), m_startAng(startAng), m_endAng(endAng), m_centerPoint(centre),
      m_normal(normal)
{
  lookUpDefaults();
}

// The axis is the sole owner of the text; deleting a null pointer does nothing.
KRV_CAxis::~KRV_CAxis() { delete m_pStartText; }

// Runs in both constructors, before the axis belongs to a drawing, so the defaults come from the
// working database. Without one, both ids stay null. The text style is taken first, so a failure
// with the linetype table does not lose it.
void KRV_CAxis::lookUpDefaults()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  m_textStyleId = db->textstyle();
  AcDbLinetypeTable* table = nullptr;
  Acad::ErrorStatus es = db->getLinetypeTable(table, AcDb::kForRead);
  checkStatus(es, kSrcAxis, __LINE__);
  if (es != Acad::eOk || !table) return;
  AcDbObjectId continuous;
  // The false leaves erased records out, so the stored id names a live linetype or stays null.
  es = table->getAt(L"CONTINUOUS", continuous, false);
  checkStatus(es, kSrcAxis, __LINE__);
  if (es == Acad::eOk) m_continuousLinetype = continuous;
  // A table left open for read would block a later open for write.
  checkStatus(table->close(), kSrcAxis, __LINE__);
}

bool KRV_CAxis::isRaster() const { return isKindOf(KRV_CAxisRaster::desc()); }

const KRV_CAxis* KRV_CAxis::outermost() const
{
  // Never answers null: a free axis gets itself. The links must not form a ring, or the loop would
  // not end.
  const KRV_CAxis* axis = this;
  while (axis->m_pAxisRaster) axis = axis->m_pAxisRaster;
  return axis;
}

AcDbDatabase* KRV_CAxis::setupDatabase() const
{
  // Goes up one level only, unlike outermost().
  return m_pAxisRaster ? m_pAxisRaster->database() : database();
}

AcGeLineSeg3d KRV_CAxis::segment() const { return AcGeLineSeg3d(startPoint(), endPoint()); }

AcGeCircArc3d KRV_CAxis::arcWith(const AcGeVector3d& normal) const
{
  // Start and end angles count from the X axis derived from the normal passed in, so the same
  // angles give other points when the normal differs.
  return AcGeCircArc3d(m_centerPoint, normal, krv_GetArbitraryXAxis(normal), m_radius, m_startAng, m_endAng);
}

// ---- accessors --------------------------------------------------------------

const CString& KRV_CAxis::posNumber() const
{
  assertReadEnabled();
  return m_posNumber;
}

double KRV_CAxis::radius() const
{
  assertReadEnabled();
  return m_radius;
}

double KRV_CAxis::startAng() const
{
  assertReadEnabled();
  return m_startAng;
}

double KRV_CAxis::endAng() const
{
  assertReadEnabled();
  return m_endAng;
}

AcGePoint3d KRV_CAxis::centerPoint() const
{
  assertReadEnabled();
  return m_centerPoint;
}

AcGePoint3d KRV_CAxis::startPoint() const
{
  // The status is dropped; if getStartPoint fails without writing p, the caller gets the origin.
  AcGePoint3d p;
  getStartPoint(p);
  return p;
}

AcGePoint3d KRV_CAxis::endPoint() const
{
  AcGePoint3d p;
  getEndPoint(p);
  return p;
}

AcGeVector3d KRV_CAxis::normal() const
{
  assertReadEnabled();
  // The call repeats in the grid, so with nested grids the outermost one's normal is answered.
  return m_pAxisRaster ? m_pAxisRaster->normal() : m_normal;
}

AcDbObjectId KRV_CAxis::linetypeId() const
{
  assertReadEnabled();
  // The qualified call reads the linetype stored in the direct grid and does not climb further,
  // whereas linetype() reads the outermost grid's.
  return m_pAxisRaster ? m_pAxisRaster->AcDbEntity::linetypeId() : AcDbEntity::linetypeId();
}

int KRV_CAxis::angleZero() const
{
  assertReadEnabled();
  return outermost()->m_angleZero;
}

int KRV_CAxis::bCircleSize() const
{
  assertReadEnabled();
  return outermost()->m_bCircleSize;
}

Adesk::UInt16 KRV_CAxis::symbolType() const
{
  assertReadEnabled();
  return outermost()->m_symbolType;
}

const AcDbObjectId& KRV_CAxis::textStyleId() const
{
  assertReadEnabled();
  // The reference points into the outermost grid for a member axis, so it must not outlive that
  // grid.
  return outermost()->m_textStyleId;
}

bool krv::axis::namesTextStyle(const AcDbObjectId& id, const AcDbDatabase* db)
{
  // With a null db the style may belong to whichever drawing; otherwise a record of another
  // drawing is refused.
  return id.isValid() && !id.isErased() && id.isDerivedFrom(AcDbTextStyleTableRecord::desc()) &&
         (!db || id.database() == db);
}

namespace {

// The drawing's current text style, else its "Standard" one, else null.
AcDbObjectId currentTextStyle(AcDbDatabase* db)
{
  if (!db) return AcDbObjectId::kNull;
  const AcDbObjectId current = db->textstyle();
  // The drawing's own setting is tested too, since that link may also name an erased record or
  // none.
  if (krv::axis::namesTextStyle(current, db)) return current;
  AcDbTextStyleTable* table = nullptr;
  if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk || !table) return AcDbObjectId::kNull;
  AcDbObjectId standard;
  if (table->getAt(L"Standard", standard) != Acad::eOk || !krv::axis::namesTextStyle(standard, db))
    standard.setNull();
  table->close();
  return standard;
}

}  // namespace

AcDbObjectId krv::axis::drawnTextStyle(const KRV_CAxis& axis)
{
  const AcDbObjectId& own = axis.textStyleId();
  // An axis outside a drawing has a null database, so its style is accepted from any drawing, and
  // the fallback then looks in the working one.
  if (namesTextStyle(own, axis.database())) return own;
  return currentTextStyle(axis.database() ? axis.database() : acdbHostApplicationServices()->workingDatabase());
}

Acad::ErrorStatus KRV_CAxis::audit(AcDbAuditInfo* info)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eOk, [&]() {
    const Acad::ErrorStatus base = AcDbCurve::audit(info);
    // Tests the axis's own field, not textStyleId(), so a member's stored copy is checked even
    // though drawing uses the outermost grid's link.
    if (!info || krv::axis::namesTextStyle(m_textStyleId, database())) return base;
    plat::db::auditError(info, plat::db::auditName(this), L"Text style " + plat::db::auditHandle(m_textStyleId),
                         L"Not a text style", [this]() {
                           // The write check must come before the assignment, because it records
                           // the old state for undo.
                           assertWriteEnabled();
                           m_textStyleId = currentTextStyle(
                               database() ? database() : acdbHostApplicationServices()->workingDatabase());
                           return std::wstring(L"Set to the current text style");
                         });
    return info->fixErrors() ? base : Acad::eOk;
  });
}

ACHAR* KRV_CAxis::linetype() const
{
  assertReadEnabled();
  return outermost()->AcDbEntity::linetype();
}

int KRV_CAxis::bExplTurnText() const { return outermost()->m_bExplTurnText; }

int KRV_CAxis::captionStart() const
{
  assertReadEnabled();
  if (!m_pAxisRaster) return m_captionStart;
  // For a cross axis captionCross(0) is the start and captionCross(1) the end: with the grid's
  // default {1, 0} it answers 1 here and 0 in captionEnd.
  return isAlong() ? m_pAxisRaster->captionStart() : m_pAxisRaster->captionCross(0);
}

int KRV_CAxis::captionEnd() const
{
  assertReadEnabled();
  if (!m_pAxisRaster) return m_captionEnd;
  return isAlong() ? m_pAxisRaster->captionEnd() : m_pAxisRaster->captionCross(1);
}

Adesk::UInt16 KRV_CAxis::textColorIndex() const
{
  if (m_pAxisRaster)
    m_pAxisRaster->assertReadEnabled();
  else
    assertReadEnabled();
  // The value is the axis's own even inside a grid; just the read check moves to the grid.
  return m_textColorIndex;
}

int KRV_CAxis::isAlong() const
{
  // Answers 0 both for a cross axis and for a free one, so callers that must tell them apart test
  // m_pAxisRaster first.
  return m_pAxisRaster && m_pAxisRaster->holdsAlong(this) ? 1 : 0;
}

// ---- setters ------------------------------------------------------------------

// The grid's setter first for a member axis, else the write check; then the
// own field.
#define KRV_AXIS_GRID_FIRST(CALL)                                   \
  Acad::ErrorStatus es = Acad::eOk;                                 \
  if (m_pAxisRaster)                                                \
    es = m_pAxisRaster->CALL;                                       \
  else                                                              \
    assertWriteEnabled();

Acad::ErrorStatus KRV_CAxis::setAngleZero(int value)
{
  // The macro declares es and calls the same setter one level up, until the outermost grid makes
  // the write check. The own field is stored even when the grid answers an error, which is then
  // returned.
  KRV_AXIS_GRID_FIRST(setAngleZero(value))
  m_angleZero = value;
  return es;
}

Acad::ErrorStatus KRV_CAxis::setbCircleSize(int value)
{
  KRV_AXIS_GRID_FIRST(setbCircleSize(value))
  m_bCircleSize = value;
  return es;
}

Acad::ErrorStatus KRV_CAxis::setSymbolType(Adesk::UInt16 value)
{
  KRV_AXIS_GRID_FIRST(setSymbolType(value))
  m_symbolType = value;
  return es;
}

Acad::ErrorStatus KRV_CAxis::setDTHmm(double value)
{
  // dTHmm() reads the axis's own field, so the store below counts inside a grid as well. Sibling
  // axes are not touched and keep their heights.
  KRV_AXIS_GRID_FIRST(setDTHmm(value))
  m_dTHmm = value;
  return es;
}

Acad::ErrorStatus KRV_CAxis::setTextStyleId(const AcDbObjectId& id)
{
  KRV_AXIS_GRID_FIRST(setTextStyleId(id))
  m_textStyleId = id;
  return es;
}

Acad::ErrorStatus KRV_CAxis::setNormal(const AcGeVector3d& normal)
{
  KRV_AXIS_GRID_FIRST(setNormal(normal))
  m_normal = normal;
  // Only z is changed, and only within the tolerance of isEqual: (0, 0, -1) becomes (0, 0, 1),
  // while (0, 0.6, -0.8) is stored unchanged.
  if (krv::axis::isEqual(normal.z, -1.0)) m_normal.z = 1.0;
  return es;
}

Acad::ErrorStatus KRV_CAxis::setCaptionStart(int value)
{
  if (m_pAxisRaster)
    m_pAxisRaster->setCaptionStart(value);
  else
    assertWriteEnabled();
  m_captionStart = value;
  // The grid's status is not passed on here, unlike in the setters that use the macro.
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::setCaptionEnd(int value)
{
  if (m_pAxisRaster)
    m_pAxisRaster->setCaptionEnd(value);
  else
    assertWriteEnabled();
  m_captionEnd = value;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::setTextColorIndex(Adesk::UInt16 value)
{
  if (m_pAxisRaster)
    m_pAxisRaster->setTextColorIndex(value);
  else
    assertWriteEnabled();
  m_textColorIndex = value;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::setbExplTurnText(int value)
{
  if (m_pAxisRaster) m_pAxisRaster->setbExplTurnText(value);
  m_bExplTurnText = value;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::setLinetype(const ACHAR* name, Adesk::Boolean doSubents)
{
  if (m_pAxisRaster)
    m_pAxisRaster->setLinetype(name, doSubents);
  else
    assertWriteEnabled();
  // The qualified call stores the linetype in this entity itself; the status returned is this one,
  // not the grid's.
  return AcDbEntity::setLinetype(name, doSubents);
}

Acad::ErrorStatus KRV_CAxis::setLinetype(AcDbObjectId id, Adesk::Boolean doSubents)
{
  if (m_pAxisRaster)
    m_pAxisRaster->setLinetype(id, doSubents);
  else
    assertWriteEnabled();
  return AcDbEntity::setLinetype(id, doSubents);
}

// These setters check for write access but not the axis type or the value's range, so an arc
// accepts a start point that its angles do not follow.
#define KRV_AXIS_OWN_SETTER(NAME, TYPE, FIELD) \
  Acad::ErrorStatus KRV_CAxis::NAME(TYPE value) \
  {                                             \
    assertWriteEnabled();                       \
    FIELD = value;                              \
    return Acad::eOk;                           \
  }

// Not virtual: called through a KRV_CAxis reference to a grid, this changes just the field, while
// KRV_CAxisRaster has a setStartPoint of its own.
KRV_AXIS_OWN_SETTER(setStartPoint, const AcGePoint3d&, m_startPoint)
KRV_AXIS_OWN_SETTER(setEndPoint, const AcGePoint3d&, m_endPoint)
KRV_AXIS_OWN_SETTER(setCenterPoint, const AcGePoint3d&, m_centerPoint)
KRV_AXIS_OWN_SETTER(setRadius, double, m_radius)
KRV_AXIS_OWN_SETTER(setStartAng, double, m_startAng)
KRV_AXIS_OWN_SETTER(setEndAng, double, m_endAng)
KRV_AXIS_OWN_SETTER(setPosNumber, const CString&, m_posNumber)

Acad::ErrorStatus KRV_CAxis::copyProps(KRV_CAxis& target) const
{
  // The target must be open for write. If it is a member axis, these setters change its grid as
  // well.
  target.setNormal(m_normal);
  target.setDTHmm(m_dTHmm);
  target.setTextColorIndex(m_textColorIndex);
  target.setTextStyleId(m_textStyleId);
  // A label is passed on only between two plain axes, never from or to a grid.
  if (!target.isRaster() && !isRaster()) target.setPosNumber(m_posNumber);
  target.setSymbolType(m_symbolType);
  target.setCaptionStart(m_captionStart);
  target.setCaptionEnd(m_captionEnd);
  // Read through the accessor, so a copy of a member axis gets the outermost grid's value; the
  // neighbouring lines pass on the stored fields.
  target.setAngleZero(angleZero());
  target.setbCircleSize(m_bCircleSize);
  // Adds the general entity properties such as layer and colour, and gives the only status the
  // caller sees.
  return target.setPropertiesFrom(this, true);
}
