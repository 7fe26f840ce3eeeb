#pragma once
// Shared by the sources of the set-of-bars and single-bar views (and the
// laying-line view's look-ups): the source name of the set-of-bars view's
// checks, the opening of related views and the line sizes of its style.
#include "KRV_CNBEnums.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvb_barreach.h"
#include "krvb_drawnlinks.h"

#include "db/dbid.h"
#include "db/dbobject.h"
#include "ge/gearrays.h"
#include "win/cstring.h"

#include <memory>
#include <set>
#include <vector>

class AcDbPolyline;
class AcGiCommonDraw;
class KRV_CBarMark;
class KRV_CLayingBase;
class KRV_CViewObject;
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

// The bars a cut line of a set-of-bars view is drawn against, in the order
// the cut markers take them in (`DrawOrder`): every bar of a set given, or
// the view's own bars and those of a collection (the views of a barmark in
// the groups named, the single bars of a position) that the cut line may
// cross.
class CutBars {
public:
  explicit CutBars(const std::set<const KRV_CViewObject*>& every);
  CutBars(std::shared_ptr<const BarCollection> collection, std::vector<AcDbObjectId> groups, DrawnBars own);

  bool empty() const;
  // The last bar in the draw order; null for none.
  const KRV_CViewObject* last() const;
  // The bars that cut may cross: about it, or wherever they lie as `far`
  // says, and `middle` when it is one of them.
  void near(const AcDbPolyline& cut, const FarReach& far, const KRV_CViewObject* middle, DrawnBars& out) const;

private:
  const std::set<const KRV_CViewObject*>* m_every = nullptr;
  std::shared_ptr<const BarCollection> m_collection;
  std::vector<AcDbObjectId> m_groups;  // empty: all
  DrawnBars m_own;
};

// The bars the bar line of a set-of-bars view is drawn against: the views
// of its barmark that belong to no set-of-bars view or to it, and its own
// single bars.
CutBars barLineBars(const KRV_CRcSoBView& view, AcGiCommonDraw* draw);
// The bars the pointers of a set-of-bars view are drawn against: the
// single bars of its position, wherever they are laid.
CutBars positionBars(const KRV_CRcSoBView& view, AcGiCommonDraw* draw);

// The curve a bar is crossed on: for a bending shape bent in space its 3D
// points (answers true), else its outline (extract 1), its simplified real
// shape (extract 2) or its polyline.
bool crossingCurve(const KRV_CViewObject* bar, KRV_CNBEnums::ExtractDisplay extract, AcDbPolyline& poly,
                   AcGePoint3dArray& points3d);

// The size of a line kind of the style (0 without style); applies its traits.
inline double lineSize(const KRV_CRcStyle* style, AcGiCommonDraw* draw, const AcDbEntity* view,
                       KRV_CRcEnums::LineName kind)
{
  return style ? style->set_RcLine(draw, view, kind) : 0.0;
}

}  // namespace reinf
}  // namespace krv

#define KRV_SOB_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcSoBView, __LINE__)
