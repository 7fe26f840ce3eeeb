// Level-mark editing: erase, list, snaps, transform (carrying the chain
// along), explode, grips, stretch, extents, highlight, the class id, and the
// attribute operations.
#include "KRV_CHoehenKote.h"

#include "KRV_CHoehenKotenKette.h"
#include "KRV_CInfoDialogBase.h"
#include "gm_common.h"
#include "krv_dimstyleanno.h"

#include "KRV_CGiWorldDraw.h"
#include "krvgeomqueries.h"

#include "ap/commandline.h"
#include "dbextents.h"
#include "db/dbobjcontext.h"
#include "db/dbhostapp.h"
#include "db/dbviewport.h"

#include <cmath>
#include <memory>

using krv::gm::checkStatus;
using krv::gm::kSrcMark;
using krv::gm::resString;

namespace {

// {B5176366-2010-40E8-BF5D-C6DABC4B962B}
const CLSID kLevelMarkClassId = {0xB5176366, 0x2010, 0x40E8, {0xBF, 0x5D, 0xC6, 0xDA, 0xBC, 0x4B, 0x96, 0x2B}};

// The wrapper shared by the overrides that return a status. Each caller passes a static flag of
// its own, so the reports of one method do not affect those of another.
template <class Body>
Acad::ErrorStatus guarded(bool& reported, Body&& body)
{
  return krv::base::guardCritical(reported, Acad::eNotApplicable, std::forward<Body>(body));
}

}  // namespace

// The base class goes first: if it refuses, the chain still lists the mark and both stay
// consistent.
Acad::ErrorStatus KRV_CHoehenKote::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return guarded(reported, [&]() {
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    if (es != Acad::eOk) return es;
    KRV_VUVTransactionManager tm(database());
    // Only a real erase takes the mark off its chain. During undo and redo the chain's own state
    // is restored by the host, and a second change here would disturb it. The chain is opened even
    // when erased, since it can go in the same operation as its marks.
    if (erasing && !KRV_VUVTransactionManager::getUndoRedoActive() && m_chainId.isValid())
      if (KRV_CHoehenKotenKette* chain = krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForWrite, true))
        chain->remove(*this);
    return Acad::eOk;
  });
}

// Kinds and directions outside their ranges are listed as undefined instead of being refused, so a
// damaged mark can still be inspected before an audit repairs it.
void KRV_CHoehenKote::subList() const
{
  static bool reported = false;
  try {
    AcDbEntity::subList();
    CString kindText;
    switch (m_kind) {
    case kRoh: kindText = resString(krv::gm::kIdsRaw); break;
    case kFertig: kindText = resString(krv::gm::kIdsFinished); break;
    case kHalbhalb: kindText = resString(krv::gm::kIdsHalf); break;
    case kDraufsicht: kindText = resString(krv::gm::kIdsTopView); break;
    case kUserDefined: kindText = resString(krv::gm::kIdsUserBlock) + L": " + m_userDefinedBlock; break;
    default: kindText = resString(krv::gm::kIdsUndefined); break;
    }
    acutPrintf(L"%s: %s\n", resString(krv::gm::kIdsKindCaption).GetString(), kindText.GetString());
    const CString dirText = m_direction == 0   ? resString(krv::gm::kIdsBottom)
                            : m_direction == 1 ? resString(krv::gm::kIdsTop)
                                               : resString(krv::gm::kIdsUndefined);
    acutPrintf(L"%s: %s\n", resString(krv::gm::kIdsDirection).GetString(), dirText.GetString());
    auto point = [](const CString& caption, const AcGePoint3d& p) {
      acutPrintf(L"%s: X = %f, Y = %f, Z = %f\n", caption.GetString(), p.x, p.y, p.z);
    };
    point(resString(krv::gm::kIdsRefPoint), m_bezugsPunkt);
    point(resString(krv::gm::kIdsSymbolPoint), m_symbolBasePoint);
    point(resString(m_userTextPos != 0 ? krv::gm::kIdsUserTextPos : krv::gm::kIdsDefaultTextPos), m_textBasePoint);
    if (!m_prefixText.IsEmpty())
      acutPrintf(L"%s: %s\n", resString(krv::gm::kIdsPrefix).GetString(), m_prefixText.GetString());
    if (!m_suffixText.IsEmpty())
      acutPrintf(L"%s: %s\n", resString(krv::gm::kIdsSuffix).GetString(), m_suffixText.GetString());
    acutPrintf(L"%s\n",
               resString(m_hoeheAbsolut != 0 ? krv::gm::kIdsNotAssociative : krv::gm::kIdsAssociative).GetString());
    acutPrintf(L"%s %s\n", resString(krv::gm::kIdsDimStyle).GetString(), getDimStyleName().GetString());
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

Acad::ErrorStatus KRV_CHoehenKote::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                     AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return guarded(reported, [&]() {
    assertReadEnabled();
    return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                              snapPoints, geomIds, nullptr);
  });
}

// Transforms the points of the mark and, when this mark controls its chain and the whole chain is
// moving, the chain as well.
Acad::ErrorStatus KRV_CHoehenKote::subTransformBy(const AcGeMatrix3d& m)
{
  static bool reported = false;
  return guarded(reported, [&]() {
    assertWriteEnabled();
    // The text keeps its distance from the symbol under scaling; only the direction follows the
    // matrix. With the symbol at (10, 5), the text at (10, 9) and a scaling by 2 about the origin,
    // t goes from (0, -4) to (0, -8) and is cut back to (0, -4). The symbol lands at (20, 10) and
    // the text at (20, 14).
    AcGeVector3d t = m_symbolBasePoint - m_textBasePoint;
    const double before = t.length();
    m_bezugsPunkt.transformBy(m);
    m_symbolBasePoint.transformBy(m);
    t.transformBy(m);
    const double after = t.length();
    // A matrix that collapses the offset leaves nothing to rescale, and the text then falls on the
    // symbol point.
    if (after > 0.0) t *= before / after;
    m_textBasePoint = m_symbolBasePoint - t;
    m_refExtPoint.transformBy(m);
    m_symExtPoint.transformBy(m);
    // A mark not yet in a drawing moves alone, so dragging it before it is placed does not shift
    // the chain.
    if (isNewObject()) return Acad::eOk;
    KRV_VUVTransactionManager tm(database());
    const KRV_CHoehenKotenKette* chain = getKotenKette();
    // Each selected mark gets its own call with the same matrix. Restricting the change to the
    // controlling mark moves the chain once instead of once per mark.
    if (chain && (chain->allKotenSelected() || m_renormalize) && chain->isControllingKote(*this)) {
      Acad::ErrorStatus es = Acad::eOk;
      KRV_CHoehenKotenKette* writable =
          krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForWrite, false, &es);
      checkStatus(es, kSrcMark, __LINE__);
      if (writable) {
        // Renormalizing re-anchors the chain at this mark, with its new reference point and cached
        // height, instead of transforming it. The flag is cleared only once the chain was opened
        // for writing, so a failed attempt stays pending.
        if (m_renormalize) {
          writable->referenzPunkt(m_blockTransform * m_bezugsPunkt);
          writable->basisHoehe(m_cachedHeight);
        } else {
          writable->transformBy2(m);
        }
        m_renormalize = false;
      }
    }
    return Acad::eOk;
  });
}

// Runs the drawing methods in explode mode with a null draw pointer; they append new entities to
// the set, which the caller then owns.
Acad::ErrorStatus KRV_CHoehenKote::subExplode(AcDbVoidPtrArray& entitySet) const
{
  static bool reported = false;
  return guarded(reported, [&]() {
    assertReadEnabled();
    KRV_VUVTransactionManager tm(database());
    getKotenKette();
    // The drawing methods store sizes, bend points and the text place in the mark, so they cannot
    // run on a const object. A mark in the drawing is opened for writing; one without an id is
    // used directly.
    KRV_CHoehenKote* self = const_cast<KRV_CHoehenKote*>(this);
    if (!objectId().isNull()) {
      Acad::ErrorStatus es = Acad::eOk;
      if (KRV_CHoehenKote* opened = krv::gm::openAs<KRV_CHoehenKote>(tm, objectId(), AcDb::kForWrite, false, &es))
        self = opened;
      checkStatus(es, kSrcMark, __LINE__);
    }
    if (self->m_zeichneStrich != 0) self->drawSymbolLine(nullptr, true, &entitySet);
    self->drawExtensionLine(nullptr, true, &entitySet);
    double factor = 1.0;
    AcDbDimStyleTableRecord* dim = self->openDimStyle();
    if (dim && krv_isDimStyleAnnotative(dim)) {
      AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
      const AcDbObjectId vpId = KRV_CGiViewportDraw::getCurrentViewportId(db);
      std::unique_ptr<AcDbAnnotationScale> scale;
      // Without a current viewport the scale is the drawing's own, otherwise the viewport's. Both
      // calls return a scale the caller must free, hence the unique_ptr.
      if (vpId.isNull()) {
        scale.reset(db->cannoscale());
      } else {
        Acad::ErrorStatus es = Acad::eOk;
        if (AcDbViewport* vp = krv::gm::openAs<AcDbViewport>(tm, vpId, AcDb::kForRead, false, &es))
          scale.reset(vp->annotationScale());
        checkStatus(es, kSrcMark, __LINE__);
      }
      if (scale) {
        checkStatus(scale->getScale(factor), kSrcMark, __LINE__);
        // As in commonDraw, a scale that is not positive becomes 1 before its inverse is taken.
        if (!(factor > 0.0)) factor = 1.0;
      }
    }
    self->drawSymbol(nullptr, 1.0 / factor, true, &entitySet);
    self->drawText(nullptr, true, &entitySet);
    return Acad::eOk;
  });
}

// The order here is a contract with subMoveGripPointsAt, which gets nothing but indices. 0 is the
// symbol and 1 the text; the two bend points follow only when present, then the reference point or
// the two ends of the stroke. With both bends the reference point is 4; with neither it is 2. A
// change in one method needs the same change in the other.
Acad::ErrorStatus KRV_CHoehenKote::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
  static bool reported = false;
  return guarded(reported, [&]() {
    assertReadEnabled();
    gripPoints.append(m_symbolBasePoint);
    gripPoints.append(m_textBasePoint);
    if (!m_refExtPoint.isEqualTo(m_bezugsPunkt) || m_refExtMoved != 0) gripPoints.append(m_refExtPoint);
    if (!m_symExtPoint.isEqualTo(m_bezugsPunkt) || m_symExtMoved != 0) gripPoints.append(m_symExtPoint);
    // When symbol and reference point coincide, one grip would hide the other. The ends of the
    // stroke are offered instead, and pulling one of them brings out the reference point.
    if (!m_bezugsPunkt.isEqualTo(m_symbolBasePoint)) {
      gripPoints.append(m_bezugsPunkt);
    } else if (m_zeichneStrich != 0) {
      const AcGeVector3d v = m_symbolMatrix * AcGeVector3d(1.5 * m_symbolSize, 0.0, 0.0);
      gripPoints.append(m_symbolBasePoint - v);
      gripPoints.append(m_symbolBasePoint + v);
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CHoehenKote::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return guarded(reported, [&]() {
    assertWriteEnabled();
    setDisplayParameters(1.0);
    // The new flags are collected apart and stored after the loop, so that the numbering tests
    // below still see the flags as they were when the grips were handed out.
    Adesk::Int32 refMoved = m_refExtMoved, symMoved = m_symExtMoved;
    bool moved = false;
    for (int k = 0; k < indices.length(); ++k) {
      const int index = indices[k];
      // The text travels with the symbol, whether the user placed it or not.
      if (index == 0) {
        m_symbolBasePoint += offset;
        m_textBasePoint += offset;
        moved = true;
        continue;
      }
      if (index == 1) {
        m_textBasePoint += offset;
        // From now on getAndAdjustTextPos returns this point instead of computing one.
        m_userTextPos = 1;
        moved = true;
        continue;
      }
      // Counts along the optional grips with the same conditions as subGetGripPoints; n ends as
      // the index of the reference point or of the first stroke end.
      int n = 2;
      if (!m_refExtPoint.isEqualTo(m_bezugsPunkt) || m_refExtMoved != 0) {
        if (index == n) {
          m_refExtPoint += offset;
          // A bend dropped exactly on the reference point counts as unmoved again, so the next
          // draw computes it anew.
          refMoved = m_refExtPoint.isEqualTo(m_bezugsPunkt) ? 0 : 1;
          moved = true;
        }
        n = 3;
      }
      if (!m_symExtPoint.isEqualTo(m_bezugsPunkt) || m_symExtMoved != 0) {
        if (index == n) {
          m_symExtPoint += offset;
          symMoved = m_symExtPoint.isEqualTo(m_bezugsPunkt) ? 0 : 1;
          moved = true;
        }
        n = n + 1;
      }
      const AcGeVector3d v = m_symbolMatrix * AcGeVector3d(1.5 * m_symbolSize, 0.0, 0.0);
      auto moveReference = [&](const AcGePoint3d& start) {
        // From a coincident start the reference point first jumps to the grabbed end of the
        // stroke. With a symbol size of 2.5 and a pull of 10 on the right end, it lands 13.75 to
        // the right of the symbol.
        if (m_bezugsPunkt.isEqualTo(m_symbolBasePoint)) m_bezugsPunkt = start;
        m_bezugsPunkt += offset;
        // Dropping the reference point on an end of the stroke joins it to the symbol again, and
        // the stroke grips return. In the example above, pulling it back by 10 ends at 3.75 and so
        // at the symbol point. A new mark skips this.
        if (!isNewObject() &&
            (m_bezugsPunkt.isEqualTo(m_symbolBasePoint + v) || m_bezugsPunkt.isEqualTo(m_symbolBasePoint - v)))
          m_bezugsPunkt = m_symbolBasePoint;
        moved = true;
      };
      if (index == n)
        moveReference(m_symbolBasePoint - v);
      else if (index == n + 1)
        moveReference(m_symbolBasePoint + v);
    }
    m_refExtMoved = refMoved;
    m_symExtMoved = symMoved;
    if (moved) recordGraphicsModified(true);
    return Acad::eOk;
  });
}

// The order fixes the indices for subMoveStretchPointsAt: 0 is the symbol, 1 the reference point.
// The text is not offered, because it follows the symbol.
Acad::ErrorStatus KRV_CHoehenKote::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  stretchPoints.append(m_symbolBasePoint);
  stretchPoints.append(m_bezugsPunkt);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CHoehenKote::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return guarded(reported, [&]() {
    assertWriteEnabled();
    // Taken before the loop, since the chain's shift below is measured from the old reference
    // point.
    const AcGePoint3d remembered = m_bezugsPunkt;
    bool moved = false;
    for (int k = 0; k < indices.length(); ++k) {
      if (indices[k] == 0) {
        m_symbolBasePoint += offset;
        m_textBasePoint += offset;
        moved = true;
      } else if (indices[k] == 1) {
        m_bezugsPunkt += offset;
        moved = true;
      }
    }
    if (!isNewObject()) {
      KRV_VUVTransactionManager tm(database());
      const KRV_CHoehenKotenKette* chain = getKotenKette();
      // As in subTransformBy, only the controlling mark moves the chain, and only when all its
      // marks are selected; otherwise the chain would shift under marks that stay.
      if (chain && chain->allKotenSelected() && chain->isControllingKote(*this)) {
        Acad::ErrorStatus es = Acad::eOk;
        KRV_CHoehenKotenKette* writable =
            krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForWrite, false, &es);
        checkStatus(es, kSrcMark, __LINE__);
        if (writable) writable->moveReferenzPunkt((m_blockTransform * m_bezugsPunkt) - remembered);
      }
    }
    if (moved) recordGraphicsModified(true);
    return Acad::eOk;
  });
}

// Works from the symbol size and matrix that setDisplayParameters last stored; nothing is
// recomputed here.
Acad::ErrorStatus KRV_CHoehenKote::subGetGeomExtents(AcDbExtents& extents) const
{
  static bool reported = false;
  return guarded(reported, [&]() {
    assertReadEnabled();
    const double s = m_symbolSize;
    const AcGePoint3d& b = m_symbolBasePoint;
    const AcGeMatrix3d& m = m_symbolMatrix;
    extents = AcDbExtents(b, b);
    extents.addPoint(m_bezugsPunkt);
    extents.addPoint(m * (b + AcGeVector3d(-1.5 * s, 0.0, 0.0)));
    extents.addPoint(m * (b + AcGeVector3d(1.5 * s, 0.0, 0.0)));
    extents.addPoint(m * (b + AcGeVector3d(0.0, s, 0.0)));
    const AcGePoint3d t = m_userTextPos != 0 ? m_textBasePoint : m * (b + AcGeVector3d(0.0, 2.25 * s, 0.0));
    extents.addPoint(t);
    extents.addPoint(m * (t + AcGeVector3d(0.0, s, 0.0)));
    return Acad::eOk;
  });
}

// Notes the current annotation scale name on the way, provided the dialog module is present; the
// highlighting itself is left to the base class.
Acad::ErrorStatus KRV_CHoehenKote::subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const
{
  if (KRV_CInfoDialogBase* info = KRV_CInfoDialogBase::instance()) m_lastSeenAnnoScale = info->currentAnnoScaleName();
  return AcDbEntity::subHighlight(subId, highlightAll);
}

// The mark's own class id is given out only while a dialog instance exists. Without one, or with a
// null pointer, the base class answers.
Acad::ErrorStatus KRV_CHoehenKote::subGetClassID(CLSID* id) const
{
  if (KRV_CInfoDialogBase::instance() && id) {
    *id = kLevelMarkClassId;
    return Acad::eOk;
  }
  return AcDbEntity::subGetClassID(id);
}

// All or nothing: the first id that is not an open mark, or whose layer is frozen, locked or off,
// makes the answer 0. An empty list gives 1.
int KRV_CHoehenKote::infoEditMultiEnabled(const AcDbObjectIdArray& ids)
{
  KRV_VUVTransactionManager tm(database());
  for (int i = 0; i < ids.length(); ++i) {
    Acad::ErrorStatus es = Acad::eOk;
    KRV_CHoehenKote* mark = krv::gm::openAs<KRV_CHoehenKote>(tm, ids[i], AcDb::kForRead, false, &es);
    checkStatus(es, kSrcMark, __LINE__);
    if (!mark) return 0;
    Acad::ErrorStatus les = Acad::eOk;
    AcDbLayerTableRecord* layer = krv::gm::openAs<AcDbLayerTableRecord>(tm, mark->layerId(), AcDb::kForRead, false, &les);
    checkStatus(les, kSrcMark, __LINE__);
    // A layer that does not open counts as one the mark cannot be edited on.
    if (!layer || layer->isFrozen() || layer->isLocked() || layer->isOff()) return 0;
  }
  return 1;
}

// The current colour and layer are applied before the dialog is made, so they remain even when the
// user cancels or no dialog is available. The return value is true only after a confirmed dialog.
bool KRV_CHoehenKote::initializeAttributes(bool& result, bool flag)
{
  assertWriteEnabled();
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  checkStatus(setColorIndex(static_cast<Adesk::UInt16>(working->cecolor().colorIndex()), true), kSrcMark, __LINE__);
  checkStatus(setLayer(working->clayer(), true, false), kSrcMark, __LINE__);
  KRV_VUVTransactionManager tm(database());
  KRV_CInfoDialogBase* info = KRV_CInfoDialogBase::instance();
  if (!info) return false;
  KRV_CLevelMarkAttributeDialog* dialog = info->createAttributeDialog(this);
  if (!dialog) return false;
  if (flag) {
    dialog->setFirstMode(false);
    dialog->setSecondMode(true);
  } else {
    dialog->setFirstMode(true);
  }
  dialog->setFlag(flag);
  const bool confirmed = dialog->run();
  if (confirmed) {
    // The mark may no longer be open for writing once the dialog has run, so this is checked again
    // before the values are applied.
    if (!isWriteEnabled()) checkStatus(upgradeOpen(), kSrcMark, __LINE__);
    dialog->apply(result, flag);
  }
  // The dialog belongs to this method once created and is freed whether or not it was confirmed.
  delete dialog;
  return confirmed;
}

// Copies the look of another mark, not its place: the points, the chain link and a text position
// chosen by the user stay as they are.
void KRV_CHoehenKote::initializeAttributesFrom(const KRV_CHoehenKote& other)
{
  assertWriteEnabled();
  m_prefixText = other.m_prefixText;
  m_suffixText = other.m_suffixText;
  m_showHeight = other.m_showHeight;
  m_direction = other.m_direction;
  m_userDefinedBlock = other.m_userDefinedBlock;
  m_dimStyleId = other.m_dimStyleId;
  m_zeichneStrich = other.m_zeichneStrich;
  m_hoeheAbsolut = other.m_hoeheAbsolut;
  // The kind and the id of its block are copied as a pair; copying one alone would leave a mark
  // whose symbol does not fit its kind.
  m_kind = other.m_kind;
  m_symbolBlockId = other.m_symbolBlockId;
  m_viewportScale = other.m_viewportScale;
  m_annotative = other.m_annotative;
  // Copying from itself is allowed; the two containers are then left alone.
  if (&other != this) {
    m_annoScales = other.m_annoScales;
    m_recordedScaleNames = other.m_recordedScaleNames;
  }
  m_turnText = other.m_turnText;
  checkStatus(setLayer(other.layerId(), true, false), kSrcMark, __LINE__);
}
