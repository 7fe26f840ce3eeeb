// Level-mark annotation scales: the scale set and the recorded scale names,
// attaching names after a clone or a load, the no-draw test of annotative
// marks, the secondary-scale factor, and the two protocol extensions.
#include "KRV_CHoehenKote.h"

#include "KRV_CHoehenKotenKette.h"
#include "KRV_CLevelMarkAnno.h"
#include "gm_annoscales.h"
#include "gm_common.h"

#include "KRV_CSScale.h"
#include "krvannoscales.h"

#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dblayout.h"
#include "db/dbucs.h"
#include "db/dbviewport.h"
#include "gi/gidraw.h"

#include <cmath>
#include <memory>

using krv::gm::checkStatus;
using krv::gm::kSrcMark;
using krv::gm::kTol;

namespace krv {
namespace gm {

namespace {
// The list hands over ownership of its scales, and each is deleted as soon as f returns. So f has
// to copy out what it needs and must not keep the reference.
template <class F>
void forEachScale(AcDbDatabase* db, F&& f)
{
  for (AcDbAnnotationScale* scale : krv_getAllAnnoScalesUnsorted(db)) {
    std::unique_ptr<AcDbAnnotationScale> owned(scale);
    f(*scale);
  }
}
}  // namespace

std::map<AcString, std::int64_t> annoScaleIdsByName(AcDbDatabase* db)
{
  std::map<AcString, std::int64_t> ids;
  forEachScale(db, [&](AcDbAnnotationScale& scale) {
    AcString name;
    checkStatus(scale.getName(name), kSrcMark, __LINE__);
    // If two scales share a name, the later one wins.
    ids[name] = scale.uniqueIdentifier();
  });
  return ids;
}

std::map<std::int64_t, AcString> annoScaleNamesById(AcDbDatabase* db)
{
  std::map<std::int64_t, AcString> names;
  forEachScale(db, [&](AcDbAnnotationScale& scale) {
    AcString name;
    checkStatus(scale.getName(name), kSrcMark, __LINE__);
    // Here, by contrast, the first name met for an id stays, since emplace() does not overwrite.
    names.emplace(scale.uniqueIdentifier(), name);
  });
  return names;
}

bool anyAnnoScaleIn(AcDbDatabase* db, const std::set<std::int64_t>& ids)
{
  bool found = false;
  forEachScale(db, [&](AcDbAnnotationScale& scale) {
    // The walk goes on after a hit, because the loop also frees the scales.
    if (ids.count(scale.uniqueIdentifier())) found = true;
  });
  return found;
}

}  // namespace gm
}  // namespace krv

bool KRV_CHoehenKote::annotative() const
{
  assertReadEnabled();
  return m_annotative == 1;
}

void KRV_CHoehenKote::annotative(bool on)
{
  assertWriteEnabled();
  m_annotative = on ? 1 : 0;
}

const std::set<std::int64_t>& KRV_CHoehenKote::getAnnoScales() const
{
  assertReadEnabled();
  return m_annoScales;
}

void KRV_CHoehenKote::setAnnoScales(const std::set<std::int64_t>& scales)
{
  assertWriteEnabled();
  // The set may be this mark's own, as getAnnoScales() returns a reference to it; then there is
  // nothing to copy.
  if (&scales != &m_annoScales) m_annoScales = scales;
}

void KRV_CHoehenKote::addContext(std::int64_t id)
{
  assertWriteEnabled();
  // An id that is already there changes nothing, and neither does removing one that is absent.
  // Redrawing is left to the caller, as KRV_CLevelMarkContext does it.
  m_annoScales.insert(id);
}

void KRV_CHoehenKote::removeContext(std::int64_t id)
{
  assertWriteEnabled();
  m_annoScales.erase(id);
}

bool KRV_CHoehenKote::hasContext(AcDbAnnotationScale* scale) const
{
  assertReadEnabled();
  if (!scale) return false;
  // The scale itself compares the ids, so this is a walk and not a lookup in the set. A mark
  // without scales matches none.
  for (std::int64_t id : m_annoScales)
    if (scale->matchScaleId(static_cast<Adesk::LongPtr>(id))) return true;
  return false;
}

// The names only wait here. attachClonedAnnoScales() turns them into ids of the database the mark
// is in by then.
void KRV_CHoehenKote::recordClonedAnnoScales(const std::set<AcString>& names)
{
  assertWriteEnabled();
  if (&names != &m_recordedScaleNames) m_recordedScaleNames = names;
}

void KRV_CHoehenKote::attachClonedAnnoScales()
{
  assertWriteEnabled();
  // This has to come before the clearing below: a mark with no recorded names keeps the ids it
  // has.
  if (m_recordedScaleNames.empty()) return;
  const std::map<AcString, std::int64_t> ids = krv::gm::annoScaleIdsByName(database());
  m_annoScales.clear();
  for (const AcString& name : m_recordedScaleNames) {
    auto it = ids.find(name);
    // Names the database does not know are dropped. With 1:50 and 1:100 recorded and only 1:50
    // present, the mark ends up with one id.
    if (it != ids.end()) m_annoScales.insert(it->second);
  }
  // Once the names are used up, a second call returns at once and leaves the ids alone.
  m_recordedScaleNames.clear();
}

void KRV_CHoehenKote::handleAnnoScalesForDXF()
{
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  if (!working) return;
  std::set<KRV_CHoehenKote*>& queued = m_loadedLevelmarks.get(working);
  if (queued.empty()) return;
  {
    KRV_VUVTransactionManager tm(working);
    // The queue holds the marks as they were read; they are reached again
    // through their ids.
    std::set<AcDbObjectId> ids;
    // This reads through the queued pointers, which works because the destructor removes a mark
    // from the queue.
    for (KRV_CHoehenKote* mark : queued) ids.insert(mark->objectId());
    for (const AcDbObjectId& id : ids) {
      Acad::ErrorStatus es = Acad::eOk;
      KRV_CHoehenKote* mark = krv::gm::openAs<KRV_CHoehenKote>(tm, id, AcDb::kForWrite, false, &es);
      checkStatus(es, kSrcMark, __LINE__);
      if (mark) mark->attachClonedAnnoScales();
    }
  }
  // The queue is emptied even if a mark could not be opened; that one was reported and is not
  // tried again.
  queued.clear();
}

double KRV_CHoehenKote::viewportScale() const
{
  assertReadEnabled();
  return m_viewportScale;
}

void KRV_CHoehenKote::viewportScale(double scale)
{
  assertWriteEnabled();
  m_viewportScale = scale;
}

// True means the mark is not to be drawn. The test does not ask annotative(), so that is up to the
// caller. New marks and draws that are not for a viewport are never held back. Next comes the
// setting that shows all scales, and last the comparison of the viewport's scale with those of the
// mark.
bool KRV_CHoehenKote::noDrawForAnnoScale(AcGiCommonDraw* draw) const
{
  if (isNewObject() || !draw || !draw->isKindOf(AcGiViewportDraw::desc())) return false;
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectId vpId = static_cast<AcGiViewportDraw*>(draw)->viewportObjectId();
  if (vpId.isValid()) {
    AcDbViewport* viewport = nullptr;
    // The id may be that of a viewport entity on a layout or of a record in the viewport table.
    // Opening it as the wrong class fails, and the other is tried below.
    if (acdbOpenObject(viewport, vpId, AcDb::kForRead) == Acad::eOk && viewport) {
      bool allVisible = false;
      AcDbDictionary* layouts = nullptr;
      if (working && working->getLayoutDictionary(layouts, AcDb::kForRead) == Acad::eOk && layouts) {
        AcDbDictionaryIterator* it = layouts->newIterator();
        for (; it && !it->done(); it->next()) {
          AcDbLayout* layout = nullptr;
          if (acdbOpenObject(layout, it->objectId(), AcDb::kForRead) != Acad::eOk || !layout) continue;
          // The viewport lies in the block of its layout, so the layout with that block is the one
          // whose setting counts.
          const bool match = layout->getBlockTableRecordId() == viewport->ownerId();
          if (match) allVisible = layout->annoAllVisible();
          checkStatus(layout->close(), kSrcMark, __LINE__);
          // The loop is left only after the layout is closed, as each object opened here has to be
          // closed again.
          if (match) break;
        }
        delete it;
        checkStatus(layouts->close(), kSrcMark, __LINE__);
      }
      viewport->close();
      if (allVisible) return false;
    } else {
      AcDbViewportTableRecord* record = nullptr;
      if (acdbOpenObject(record, vpId, AcDb::kForRead) == Acad::eOk && record) {
        const bool allVisible = working && working->annoAllVisible();
        record->close();
        if (allVisible) return false;
      }
    }
  } else if (working && working->annoAllVisible()) {
    return false;
  }
  // The scale is handed over to this method, so the pointer frees it on each way out.
  std::unique_ptr<AcDbAnnotationScale> scale(krv_getAnnoScale(draw));
  if (!scale) return true;
  // The question goes through the protocol extension registered for the class. Without a scale or
  // without the extension the mark stays undrawn.
  AcRxObject* x = KRV_CHoehenKote::desc()->queryX(AcDbObjectContextInterface::desc());
  const KRV_CLevelMarkContext* context = dynamic_cast<const KRV_CLevelMarkContext*>(x);
  if (!context) return true;
  return !context->hasContext(this, *scale);
}

void KRV_CHoehenKote::adjustToChangedScale()
{
  assertWriteEnabled();
  AcGePoint3d pointUCS;
  if (acdbWcs2Ucs(asDblArray(m_bezugsPunkt), asDblArray(pointUCS), Adesk::kFalse) != Adesk::kTrue) {
    krv::base::raiseAssert("acdbWcs2Ucs(asDblArray(m_bezugsPunkt), asDblArray(pointUCS), Adesk::kFalse) == Adesk::kTrue",
                           kSrcMark, __LINE__);
    pointUCS = AcGePoint3d::kOrigin;
  }
  // The factor is worked out anew for the reference point, given in the current user coordinate
  // system.
  const double next = krv_nm_checkEnt(asDblArray(pointUCS), 1, this);
  const double delta = std::fabs(next - m_secondaryScale);
  // Two limits count as no change: the plain tolerance, and one hundredth of it relative to the
  // new factor. The second is the wider one above 100; at 1000 it allows ten times kTol. It needs
  // both factors to be other than 0.
  if (delta <= kTol || (next != 0.0 && m_secondaryScale != 0.0 && delta <= std::fabs(next) * kTol * 0.01)) return;
  KRV_VUVTransactionManager tm(database());
  if (KRV_CHoehenKotenKette* chain = getKotenKette()) {
    double stored = m_secondaryScale;
    // The height is taken with the old factor, which is why m_secondaryScale gets the new one only
    // after the chain has placed the mark.
    chain->positionMarkAt(this, this, getHoehe(stored));
  }
  m_secondaryScale = next;
}

// ---- protocol extensions

namespace {
bool isScaleContext(const AcDbObjectContext& context)
{
  // The class must be exactly this one; a derived class is refused. The cast in hasContext()
  // relies on this test.
  return context.isA() == AcDbAnnotationScale::desc();
}
}  // namespace

bool KRV_CLevelMarkAnno::annotative(AcDbObject* object) const
{
  KRV_CHoehenKote* mark = KRV_CHoehenKote::cast(object);
  if (!mark) return false;
  return mark->annotative();
}

Acad::ErrorStatus KRV_CLevelMarkAnno::setAnnotative(AcDbObject* object, const bool annotative)
{
  KRV_CHoehenKote* mark = KRV_CHoehenKote::cast(object);
  if (!mark) return Acad::eInvalidInput;
  KRV_VUVTransactionManager tm(mark->database());
  KRV_CHoehenKote* writable = mark;
  // A mark not yet in a drawing has no id to open and is written directly. One in a drawing is
  // opened for writing first, whatever mode the caller has it in.
  if (!mark->objectId().isNull()) {
    Acad::ErrorStatus es = Acad::eOk;
    writable = krv::gm::openAs<KRV_CHoehenKote>(tm, mark->objectId(), AcDb::kForWrite, false, &es);
    checkStatus(es, kSrcMark, __LINE__);
    // If the open failed, the mark as passed in is tried, and its own write check decides.
    if (!writable) writable = mark;
  }
  writable->annotative(annotative);
  return Acad::eOk;
}

bool KRV_CLevelMarkContext::supportsCollection(const AcDbObject*, const AcString&) const { return false; }

bool KRV_CLevelMarkContext::hasContext(const AcDbObject* object, const AcDbObjectContext& context) const
{
  const KRV_CHoehenKote* mark = KRV_CHoehenKote::cast(object);
  if (!mark || !isScaleContext(context)) return false;
  KRV_VUVTransactionManager tm(mark->database());
  // The const is cast away only because the mark's method takes a plain pointer; it does no more
  // than compare ids.
  return mark->hasContext(const_cast<AcDbAnnotationScale*>(static_cast<const AcDbAnnotationScale*>(&context)));
}

Acad::ErrorStatus KRV_CLevelMarkContext::addContext(AcDbObject* object, const AcDbObjectContext& context) const
{
  KRV_CHoehenKote* mark = KRV_CHoehenKote::cast(object);
  if (!mark || !isScaleContext(context)) return Acad::eInvalidInput;
  KRV_VUVTransactionManager tm(mark->database());
  mark->addContext(context.uniqueIdentifier());
  // Which scales a mark has decides whether it is drawn, so a change to them has to bring a
  // redraw. The mark must already be open for writing, since it is not reopened here.
  mark->recordGraphicsModified(true);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CLevelMarkContext::removeContext(AcDbObject* object, const AcDbObjectContext& context) const
{
  KRV_CHoehenKote* mark = KRV_CHoehenKote::cast(object);
  if (!mark || !isScaleContext(context)) return Acad::eInvalidInput;
  KRV_VUVTransactionManager tm(mark->database());
  // Taking away a scale the mark does not have also returns eOk and redraws it.
  mark->removeContext(context.uniqueIdentifier());
  mark->recordGraphicsModified(true);
  return Acad::eOk;
}
