// The level-mark chain: construction, membership, accessors, the height of
// a point, placing a mark at a height, re-basing and carrying the chain
// along a transform.
#include "KRV_CHoehenKotenKette.h"

#include "KRV_CHoehenKote.h"
#include "KRV_CInfoDialogBase.h"
#include "gm_common.h"

#include "KRV_CSScale.h"
#include "krv_setupaccess.h"
#include "krvnumeric.h"

#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "ge/gegbl.h"
#include "ge/geplane.h"

#include <algorithm>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(KRV_CHoehenKotenKette, AcDbEntity, 31, 81, 73, KRV_HOEHENKOTENKETTE, TEKORAL_DBX)

const Adesk::Int32 KRV_CHoehenKotenKette::ms_dUzurOvede = 0x67D1A0F3;

using krv::gm::kSrcChain;

// The display chunk is bound to this object's own option bytes. The angle is reduced by krv_wmod
// here and in its setter, but the zero direction is taken as given and need not have unit length.
KRV_CHoehenKotenKette::KRV_CHoehenKotenKette(const AcGeVector3d& zeroDirection, const AcGePoint3d& referencePoint,
                                             double koordinatenZuwachs, double basisHoehe)
    : m_markIds(0, 8), m_zeroDirection(zeroDirection), m_koordinatenZuwachs(krv_wmod(koordinatenZuwachs)),
      m_basisHoehe(basisHoehe), m_referenzPunkt(referencePoint), m_displayChunk(&m_displayOptions)
{
}

// The chunk must point at this object's own bytes, since a copied pointer would refer to the other
// chain's buffer. The lookup table is not copied; lists() builds it when it is needed.
KRV_CHoehenKotenKette::KRV_CHoehenKotenKette(const KRV_CHoehenKotenKette& other)
    : AcDbEntity(), m_markIds(other.m_markIds), m_zeroDirection(other.m_zeroDirection),
      m_koordinatenZuwachs(other.m_koordinatenZuwachs), m_basisHoehe(other.m_basisHoehe),
      m_referenzPunkt(other.m_referenzPunkt), m_plusPrefix(other.m_plusPrefix),
      m_useNormalAsDir(other.m_useNormalAsDir), m_displayChunk(&m_displayOptions),
      m_cachedBlockTransform(other.m_cachedBlockTransform)
{
  std::copy(std::begin(other.m_displayOptions), std::end(other.m_displayOptions), m_displayOptions);
}

KRV_CHoehenKotenKette& KRV_CHoehenKotenKette::operator=(const KRV_CHoehenKotenKette& other)
{
  if (this == &other) return *this;
  m_markIds = other.m_markIds;
  // The table still describes the old entries, so the next lookup that needs it must rebuild it.
  // m_nextListed can stay, because lists() checks it against the list before using it.
  m_listedKept = false;
  m_zeroDirection = other.m_zeroDirection;
  m_koordinatenZuwachs = other.m_koordinatenZuwachs;
  m_basisHoehe = other.m_basisHoehe;
  m_referenzPunkt = other.m_referenzPunkt;
  m_plusPrefix = other.m_plusPrefix;
  m_useNormalAsDir = other.m_useNormalAsDir;
  if (other.m_displayChunk.clen > 1)
    std::copy(std::begin(other.m_displayOptions), std::end(other.m_displayOptions), m_displayOptions);
  m_cachedBlockTransform = other.m_cachedBlockTransform;
  return *this;
}

KRV_CHoehenKotenKette::~KRV_CHoehenKotenKette() = default;

// ---- membership

void KRV_CHoehenKotenKette::add(const KRV_CHoehenKote& mark)
{
  // A chain that is not open for writing is left unchanged and the caller is not told. The other
  // membership changes and the setters follow the same pattern.
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  const AcDbObjectId id = mark.objectId();
  if (lists(id)) return;
  m_markIds.append(AcDbSoftPointerId(id));
  // A negative answer from lists() has gone through the table and built it if necessary, so adding
  // this one entry keeps it complete.
  m_listed.emplace(id.asOldId(), m_markIds.length() - 1);
}

void KRV_CHoehenKotenKette::remove(const KRV_CHoehenKote& mark)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  const AcDbObjectId id = mark.objectId();
  if (id.isNull()) return;
  // Walking backwards keeps the indexes still to be visited valid after removeAt, and repeated
  // entries of the same mark go as well.
  for (int i = m_markIds.length() - 1; i >= 0; --i)
    if (m_markIds[i] == id) m_markIds.removeAt(i);
  m_listed.erase(id.asOldId());
}

void KRV_CHoehenKotenKette::removeAll()
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_markIds.setLogicalLength(0);
  // An empty table agrees with the empty list, so m_listedKept needs no change.
  m_listed.clear();
}

bool KRV_CHoehenKotenKette::lists(const AcDbObjectId& id) const
{
  // An audit asks mark by mark in handle order, mostly the list's order:
  // then the table is not made and the list is read in its order. A walk
  // that starts again asks for the first entry.
  const Adesk::IntPtr key = id.asOldId();
  const int length = m_markIds.length();
  // The remembered place is a guess checked for range and key, then replaced by the first entry.
  // With A, B, C, asking in that order hits three times without the table; asking for A again
  // finds place 3 out of range and starts at 0. Asking for C straight after A misses both places
  // and uses the table.
  if (m_nextListed < 0 || m_nextListed >= length || m_markIds[m_nextListed].asOldId() != key) m_nextListed = 0;
  if (m_nextListed < length && m_markIds[m_nextListed].asOldId() == key) {
    ++m_nextListed;
    return true;
  }
  if (!m_listedKept) {
    m_listed.clear();
    m_listed.reserve(static_cast<std::size_t>(m_markIds.length()));
    for (int i = 0; i < m_markIds.length(); ++i) m_listed.emplace(m_markIds[i].asOldId(), i);
    m_listedKept = true;
  }
  const auto found = m_listed.find(key);
  if (found == m_listed.end()) return false;
  // The place may be out of date (an entry removed before it); it is only
  // where the next ask looks first.
  m_nextListed = found->second + 1;
  return true;
}

bool KRV_CHoehenKotenKette::isControllingKote(const KRV_CHoehenKote& mark) const
{
  assertReadEnabled();
  // The first entry is the controlling mark, whose normal serves the height overload without a
  // mark and transformBy2. Changing the order of the list therefore changes which mark supplies
  // it.
  return !m_markIds.isEmpty() && m_markIds[0] == mark.objectId();
}

bool KRV_CHoehenKotenKette::allKotenSelected(const AcArray<AcDbObjectId>& ids) const
{
  try {
    assertReadEnabled();
    // An empty chain counts as fully selected, and a failure while reading counts as not selected.
    for (int i = 0; i < m_markIds.length(); ++i)
      if (!ids.contains(m_markIds[i])) return false;
    return true;
  } catch (...) {
    return false;
  }
}

bool KRV_CHoehenKotenKette::allKotenSelected() const
{
  // Without the dialog object the selection stays empty, so a chain that lists marks answers
  // false.
  AcArray<AcDbObjectId> selection;
  if (KRV_CInfoDialogBase* info = KRV_CInfoDialogBase::instance()) selection = info->selectedObjectIds();
  return allKotenSelected(selection);
}

std::list<KRV_CHoehenKote*> KRV_CHoehenKotenKette::openAllLevelMarks(AcDb::OpenMode mode)
{
  std::list<KRV_CHoehenKote*> marks;
  KRV_VUVTransactionManager tm(database());
  for (int i = 0; i < m_markIds.length(); ++i) {
    Acad::ErrorStatus es = Acad::eOk;
    KRV_CHoehenKote* mark = krv::gm::openAs<KRV_CHoehenKote>(tm, m_markIds[i], mode, false, &es);
    if (!mark) krv::gm::checkStatus(es, kSrcChain, __LINE__);
    // A mark that fails to open is still added as a null pointer, so the result runs parallel to
    // m_markIds and callers must test each element.
    marks.push_back(mark);
  }
  return marks;
}

std::list<KRV_CHoehenKote*> KRV_CHoehenKotenKette::openAllLevelMarksForReading()
{
  return openAllLevelMarks(AcDb::kForRead);
}

std::list<KRV_CHoehenKote*> KRV_CHoehenKotenKette::openAllLevelMarksForWriting()
{
  return openAllLevelMarks(AcDb::kForWrite);
}

void KRV_CHoehenKotenKette::redrawAll()
{
  // A chain outside a database has no marks to open, so the setters can be used before it is added
  // to one.
  if (!database()) return;
  KRV_VUVTransactionManager tm(database());
  for (int i = 0; i < m_markIds.length(); ++i)
    if (KRV_CHoehenKote* mark = krv::gm::openAs<KRV_CHoehenKote>(tm, m_markIds[i], AcDb::kForWrite))
      mark->recordGraphicsModified(true);
}

// ---- accessors

AcGeVector3d KRV_CHoehenKotenKette::zeroDirection() const
{
  assertReadEnabled();
  return m_zeroDirection;
}

void KRV_CHoehenKotenKette::zeroDirection(const AcGeVector3d& direction)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_zeroDirection = direction;
  redrawAll();
}

double KRV_CHoehenKotenKette::koordinatenZuwachs() const
{
  assertReadEnabled();
  // Reduced again on reading because the DWG and DXF readers store the angle as they find it.
  return krv_wmod(m_koordinatenZuwachs);
}

void KRV_CHoehenKotenKette::koordinatenZuwachs(double angle)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_koordinatenZuwachs = krv_wmod(angle);
  redrawAll();
}

double KRV_CHoehenKotenKette::basisHoehe() const
{
  assertReadEnabled();
  return m_basisHoehe;
}

void KRV_CHoehenKotenKette::basisHoehe(double height)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_basisHoehe = height;
  redrawAll();
}

AcGePoint3d KRV_CHoehenKotenKette::referenzPunkt() const
{
  assertReadEnabled();
  return m_referenzPunkt;
}

void KRV_CHoehenKotenKette::referenzPunkt(const AcGePoint3d& point)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_referenzPunkt = point;
  redrawAll();
}

void KRV_CHoehenKotenKette::moveReferenzPunkt(const AcGeVector3d& offset)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  // The marks do not move, so their heights change the other way: an offset of 1 along the
  // measuring direction lowers them by 1 when scale and unit factors are 1.
  m_referenzPunkt += offset;
  redrawAll();
}

bool KRV_CHoehenKotenKette::plusPrefix() const
{
  assertReadEnabled();
  return m_plusPrefix;
}

void KRV_CHoehenKotenKette::plusPrefix(bool on)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_plusPrefix = on;
  redrawAll();
}

bool KRV_CHoehenKotenKette::useNormalAsDir() const
{
  assertReadEnabled();
  return m_useNormalAsDir;
}

void KRV_CHoehenKotenKette::useNormalAsDir(bool on)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  // When on, hoehe measures along the mark's normal and ignores both the zero direction and its
  // added angle.
  m_useNormalAsDir = on;
  redrawAll();
}

// ---- heights

namespace {

// The point in the current user coordinate system, raising the check's
// assertion when the conversion fails.
AcGePoint3d toUcs(const AcGePoint3d& point, const char* expression, int line)
{
  AcGePoint3d pointUCS;
  // The last argument, kFalse, converts a position and not a displacement, so the origin of the
  // user coordinate system counts.
  if (acdbWcs2Ucs(asDblArray(point), asDblArray(pointUCS), Adesk::kFalse) != Adesk::kTrue)
    krv::base::raiseAssert(expression, kSrcChain, line);
  return pointUCS;
}

}  // namespace

// The height is the signed distance from the reference point along the measuring direction,
// scaled, put in the wanted unit, added to the base height and then rounded. A negative scale asks
// for the scale to be determined here.
double KRV_CHoehenKotenKette::hoehe(const AcGePoint3d& point, double rounding, const AcGeMatrix3d& transform,
                                    double& scale, double unitFactor, const KRV_CHoehenKote* mark) const
{
  assertReadEnabled();
  // Kept for the overload without a mark, which has no transform of its own to pass.
  m_cachedBlockTransform = transform;
  double c = scale;
  const AcGeVector3d n = mark ? mark->normal() : AcGeVector3d::kZAxis;
  const AcGePoint3d r = transform * m_referenzPunkt;
  // With secondary scales in use, the scale found at the point is also handed back to the caller.
  // Otherwise the absolute value is used, so -1 works as 1, and the caller's variable stays
  // negative.
  if (c < 0.0) {
    KRV_CInfoDialogBase* info = KRV_CInfoDialogBase::instance();
    if (info && info->useSecondaryScales()) {
      const AcGePoint3d pointUCS =
          toUcs(point, "acdbWcs2Ucs(asDblArray(point), asDblArray(pointUCS), Adesk::kFalse) == Adesk::kTrue", __LINE__);
      c = krv_nm_checkEnt(asDblArray(pointUCS), 1, mark);
      scale = c;
    } else {
      c = std::fabs(c);
    }
  }
  AcGeVector3d d;
  if (m_useNormalAsDir) {
    d = transform * n;
  } else {
    d = transform * m_zeroDirection;
    d.rotateBy(m_koordinatenZuwachs, n);
  }
  double distance = 0.0;
  // A direction of zero length leaves the distance at 0, so the height is the base height and
  // nothing is divided by zero.
  if (!d.isZeroLength()) {
    const AcGeVector3d unit = d.normal();
    // Projecting on the unit direction ignores any sideways offset of the point; the sign tells on
    // which side of the reference point it lies.
    distance = std::fabs((point - r).dotProduct(unit));
    if ((point - r).dotProduct(d) < 0.0) distance = -distance;
  }
  const double f = krv_getScaleFacFromSetup(acdbHostApplicationServices()->workingDatabase());
  // A distance of 2500 with scale 1, setup factor 1000, unit factor 1 and base height 0.5 gives
  // 3.0.
  double h = distance * c / f * unitFactor + m_basisHoehe;
  if (std::fabs(rounding) > krv::gm::kTol) {
    // The rounding is divided by the setup factor as the distance was. Rounding 5 with factor 1000
    // gives a step of 0.005, so 2.8534 is about 571.2 after the added half, is cut to 571 and
    // becomes 2.855. The sign is set aside first, so -2.8534 becomes -2.855 and halves go away
    // from zero.
    const double step = rounding / f;
    const double s = h < 0.0 ? -1.0 : 1.0;
    // A height of more steps than a 32-bit count holds, or one that is not
    // finite, stays as it is.
    const double steps = (std::fabs(h) + krv::gm::kTol) / step + 0.5;
    if (std::fabs(steps) < 2147483648.0) h = step * static_cast<double>(static_cast<std::int32_t>(steps)) * s;
  }
  return h;
}

double KRV_CHoehenKotenKette::hoehe(const AcGePoint3d& point, double rounding, double& scale, double unitFactor) const
{
  // An empty chain has no controlling mark to supply a normal and answers 0, not the base height.
  if (m_markIds.isEmpty()) return 0.0;
  KRV_VUVTransactionManager tm(database());
  const KRV_CHoehenKote* controlling = krv::gm::openAs<KRV_CHoehenKote>(tm, m_markIds[0], AcDb::kForRead);
  if (!controlling) {
    krv::base::raiseAssert("pControllingKote", kSrcChain, __LINE__);
    return m_basisHoehe;
  }
  // Uses the transform of the latest call that passed one, so the result depends on that earlier
  // call.
  return hoehe(point, rounding, m_cachedBlockTransform, scale, unitFactor, controlling);
}

void KRV_CHoehenKotenKette::positionMarkAt(KRV_CHoehenKote* mark, KRV_CHoehenKote* reference, double height) const
{
  if (!mark || !reference) return;
  const AcGeVector3d n = reference->normal();
  AcGeVector3d d = m_zeroDirection;
  if (!d.isZeroLength()) d.normalize();
  d.rotateBy(m_koordinatenZuwachs, n);
  const AcGePoint3d pointUCS = toUcs(
      reference->refPoint(),
      "acdbWcs2Ucs(asDblArray(ref->refPoint()), asDblArray(pointUCS), Adesk::kFalse) == Adesk::kTrue", __LINE__);
  const AcDbEntity* e = mark->blockId().isNull() ? nullptr : reference;
  const double s = krv_nm_checkEnt(asDblArray(pointUCS), 0, e);
  double r = 0.0;
  {
    // The block ends this transaction before hoehe opens its own. If the style does not open, r
    // stays 0 and the height is not rounded.
    KRV_VUVTransactionManager tm(reference->database());
    if (AcDbDimStyleTableRecord* dim = reference->openDimStyle()) r = dim->dimrnd();
  }
  double c = -1.0;
  const double h0 = hoehe(reference->refPoint(), r, c, 1.0);
  const double f = krv_getScaleFacFromSetup(acdbHostApplicationServices()->workingDatabase());
  // The wanted height is divided by the setup factor to match h0. With factor 1000, h0 = 3 and
  // height 5000, delta is -2; at scale 1 the target lies 2000 against d from the reference, and
  // subtracting it gives an offset of 2000 along d when both marks share a point.
  const double delta = h0 - height / f;
  const AcGePoint3d target = reference->refPoint() + d * (delta / s * f);
  mark->move(mark->refPoint() - target);
}

void KRV_CHoehenKotenKette::normalizeReferenzpunkt()
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  if (m_markIds.isEmpty()) return;
  KRV_VUVTransactionManager tm(database());
  const KRV_CHoehenKote* controlling = krv::gm::openAs<KRV_CHoehenKote>(tm, m_markIds[0], AcDb::kForRead);
  if (!controlling) {
    krv::base::raiseAssert("pControllingKote", kSrcChain, __LINE__);
    return;
  }
  double unitFactor = 1.0;
  if (AcDbDimStyleTableRecord* dim = controlling->openDimStyle()) {
    const int altd = dim->dimaltd();
    // The same factor as in KRV_CHoehenKote::getHoehe; the two must agree, or the new base height
    // would be in another unit than the heights the marks ask for.
    const double u = altd == 1 ? 1000.0 : (altd == 3 ? 100.0 : 1.0);
    unitFactor = dim->dimlfac() / u;
  }
  double c = -1.0;
  const AcGePoint3d p = controlling->refPoint();
  // A rounding of kTol does not exceed the threshold in hoehe, so the height comes back unrounded
  // and the new base takes on no rounding error. It must be computed before the reference point is
  // replaced.
  const double h = hoehe(p, krv::gm::kTol, c, unitFactor);
  m_referenzPunkt = p;
  // Heights stay as they were, so no redraw follows. With setup factor 1000, other factors 1 and
  // base 0, a controlling mark at 2500 makes the base 2.5; a mark at 4000 then gets 1.5 + 2.5 =
  // 4.0, as before.
  m_basisHoehe = h;
}

Acad::ErrorStatus KRV_CHoehenKotenKette::transformBy2(const AcGeMatrix3d& m)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    AcGeVector3d z = m * m_zeroDirection;
    if (!z.isZeroLength()) z.normalize();
    // z has unit length here, so the comparison expects a unit zero direction as well. The normal
    // needed for the turn comes from the controlling mark, so an empty chain keeps its direction.
    if (!z.isEqualTo(m_zeroDirection) && !m_markIds.isEmpty()) {
      KRV_VUVTransactionManager tm(database());
      const KRV_CHoehenKote* controlling = krv::gm::openAs<KRV_CHoehenKote>(tm, m_markIds[0], AcDb::kForRead);
      if (!controlling) {
        krv::base::raiseAssert("pControllingKote", kSrcChain, __LINE__);
      } else {
        const AcGeVector3d n = controlling->normal();
        const AcGeMatrix3d q = AcGeMatrix3d::rotation(krv::gm::kHalfPi, n);
        // v is the transformed perpendicular and w the perpendicular of the transformed direction.
        // They agree for a rotation about the normal and are opposite for a mirroring in its
        // plane.
        AcGeVector3d v = m * (q * m_zeroDirection);
        AcGeVector3d w = q * z;
        if (!v.isZeroLength()) v.normalize();
        if (!w.isZeroLength()) w.normalize();
        double alpha = m_zeroDirection.angleTo(z, n);
        // The added angle keeps its sense of rotation, so a mirroring gets an extra half turn.
        // Mirroring x with zero direction X gives a half turn plus this one: the direction stays
        // X, and with an added quarter turn the chain still measures along Y.
        if (!v.isEqualTo(w)) alpha += 3.141592653589793;
        m_zeroDirection.rotateBy(alpha, n);
      }
    }
    // The reference point goes along only when the whole chain is selected. If some marks stay
    // behind, it stays too, and their heights remain valid.
    if (allKotenSelected()) {
      m_referenzPunkt.transformBy(m);
      redrawAll();
    }
    return Acad::eOk;
  });
}

// An ordinary transform of the entity succeeds without changing the chain; transformBy2 is the
// method that carries it along.
Acad::ErrorStatus KRV_CHoehenKotenKette::subTransformBy(const AcGeMatrix3d&) { return Acad::eOk; }
