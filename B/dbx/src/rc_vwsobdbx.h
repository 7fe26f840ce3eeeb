#pragma once
// Shared by the sources of the set-of-bars and single-bar views (and the
// laying-line view's look-ups): the source name of the set-of-bars view's
// checks, the opening of related views and the line sizes of its style.
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvb_drawnlinks.h"

#include "db/dbid.h"
#include "db/dbobject.h"
#include "win/cstring.h"

class KRV_CBarMark;
class KRV_CLayingBase;
class KRV_CRcSLView;
class KRV_CRcSoBView;

namespace krv {
namespace reinf {

constexpr const char* kSrcSoBView = "B/dbx/src/rc_vwsobdbx";

// The object of the id opened through the manager as a T: null for a null
// id, an object that cannot be opened, a proxy or another class.
template <class T>
T* openViewAs(KRV_VUVTransactionManager& trans, const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased,
              bool forceOnLockedLayer)
{
  if (id.isNull()) return nullptr;
  AcDbObject* object = nullptr;
  if (trans.getObject(object, id, mode, openErased, forceOnLockedLayer) != Acad::eOk || !object ||
      object->isAProxy())
    return nullptr;
  return T::cast(object);
}

// The same for reading, through a manager on db opened only when the draw
// going on has not opened the object already.
template <class T>
const T* readViewAs(AcDbDatabase* db, const AcDbObjectId& id, bool openErased, bool forceOnLockedLayer)
{
  if (id.isNull()) return nullptr;
  AcDbObject* object = DrawnLinks::object(id, openErased, [&]() -> AcDbObject* {
    KRV_VUVTransactionManager trans(db);
    AcDbObject* opened = nullptr;
    if (trans.getObject(opened, id, AcDb::kForRead, openErased, forceOnLockedLayer) != Acad::eOk || !opened ||
        opened->isAProxy())
      return nullptr;
    return opened;
  });
  return T::cast(object);
}

// What found(), asked for id, answers (null: nothing): asked once in a draw
// while it answers an object and the id stays; outside a draw every time.
// Laying views look up their parent, style and barmark so, being asked
// for them over and over while drawn.
template <class T, class Find>
T* foundInDraw(KRV_CDrawFound<T>& kept, const AcDbObjectId& id, Find found)
{
  const unsigned long draw = DrawnLinks::serial();
  if (draw != 0 && kept.draw == draw && kept.id == id) return kept.object;
  T* object = found();
  if (draw != 0 && object) kept = KRV_CDrawFound<T>{draw, id, object};
  return object;
}

// What a set-of-bars view asks of its laying line (null: none), for callers
// that looked the line up once: its laying type (undefined without line),
// its style, and whether the alternating marking of a bar-mark variant is on.
KRV_CRcEnums::LayingType layingTypeOf(const KRV_CRcSLView* line);
const KRV_CRcStyle* styleOf(const KRV_CRcSLView* line);
bool alternatingMarkingOf(const KRV_CRcSLView* line);

// The size of a line kind of the style (0 without style); applies its traits.
inline double lineSize(const KRV_CRcStyle* style, AcGiCommonDraw* draw, const AcDbEntity* view,
                       KRV_CRcEnums::LineName kind)
{
  return style ? style->set_RcLine(draw, view, kind) : 0.0;
}

}  // namespace reinf
}  // namespace krv

#define KRV_SOB_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcSoBView, __LINE__)
