#pragma once
// krv::GripManager: multi-function grips for the entities of the element
// modules. An entity's grip query opens a ScopedCreator and creates point
// and toggle grips through it; each grip carries the manager's callbacks and
// a GripInfo record as its application data. The manager owns the records,
// the host owns the grip data.
#include "geomExport.h"
#include "vector_icon_draw.h"

#include "acarray.h"
#include "db/dbentity.h"
#include "db/dbgrip.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxevent.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace krv {

class KRVGEOM_EXPORT GripManager {
public:
  static constexpr std::int32_t kMagic = 0x12344321;

  using IconFn = boost::function<void(VectorIconDraw&, AcDbGripOperations::DrawType)>;
  using MoveFn = boost::function<void(AcDbEntity*, const AcDbObjectId&, void*, const AcGeVector3d&)>;
  using ToggleFn = boost::function<void(const AcDbObjectId&, AcDbGripData*)>;
  using VoidFn = boost::function<void()>;

  // The record of one grip, kept as the grip's application data.
  struct KRVGEOM_EXPORT GripInfo : boost::enable_shared_from_this<GripInfo> {
    enum : std::uint32_t { HAS_ICON = 0x1, WORLD_DRAW = 0x2, VIEWPORT_DRAW = 0x4, DEFAULT_ICON = 0x8 };

    std::int32_t magic = kMagic;
    std::int32_t movable = 1;  // 1 point grip, 0 toggle grip
    std::int32_t kind = 0;     // 0 point grip, 1 toggle grip
    IconFn iconFn;
    boost::function<void(AcGiWorldDraw*)> worldDrawFn;
    boost::function<void(AcGiViewportDraw*)> viewportDrawFn;
    std::uint32_t flags = DEFAULT_ICON;
    ToggleFn toggleFn;
    MoveFn moveFn;
    VoidFn hoverBeginFn;
    VoidFn hoverEndFn;
    boost::function<void(AcDbGripOperations::GripStatus)> gripOpStatusFn;
    VoidFn gripEndFn;
    std::uint64_t index = 0;
    AcGePoint3d referencePoint;
    std::wstring toolTip;

    GripInfo();
    GripInfo(const GripInfo& other);
    GripInfo& operator=(const GripInfo& other) = default;
    ~GripInfo();
    // Whether the address is a record that exists now.
    static bool isRecord(const void* appData);

    // Stores the icon function, setting or clearing HAS_ICON.
    void setIconFn(const IconFn& fn);
  };

  struct GripsEntry {
    std::set<AcDbGripData*> grips;
    std::set<boost::shared_ptr<GripInfo>> infos;
    std::uint64_t count = 0;
    AcGePoint3d referencePoint;
  };

  // Tells the manager when a database goes, so its objects' grips go too.
  class EditorReactor : public AcRxEventReactor {
  public:
    void databaseToBeDestroyed(AcDbDatabase* db) override;
  };

  // The creation scope of one grip query. An outer scope has the entity's
  // id; inner scopes (null id) of embedded curves and plugins register
  // their grips under the outer scope's id.
  class KRVGEOM_EXPORT ScopedCreator {
  public:
    ScopedCreator(AcDbObjectId id, AcArray<AcDbGripData*>& grips);
    ~ScopedCreator();
    ScopedCreator(const ScopedCreator&) = delete;
    ScopedCreator& operator=(const ScopedCreator&) = delete;

    AcDbGripData* createPointGrip(const AcGePoint3d& point, const MoveFn& moveFn, const IconFn& iconFn,
                                  const std::wstring& toolTip, const VoidFn& hoverBeginFn = VoidFn(),
                                  const VoidFn& hoverEndFn = VoidFn());
    AcDbGripData* createToggleGrip(const AcGePoint3d& point, const ToggleFn& toggleFn, const IconFn& iconFn,
                                   const std::wstring& toolTip, const VoidFn& hoverBeginFn = VoidFn(),
                                   const VoidFn& hoverEndFn = VoidFn());

    // Appends the grips created since the outer scope opened; their number.
    std::uint64_t getRecentGrips(AcArray<AcDbGripData*>& grips) const;
    // The index the next created grip takes in the recent-grip list.
    std::uint64_t getRecentGripsMarker() const;

    static AcArray<AcDbGripData*> m_recentGrips;

  private:
    const AcArray<AcDbGripData*>& recentGrips() const { return m_recentGrips; }
    AcArray<AcDbGripData*>& recentGrips() { return m_recentGrips; }
    AcDbObjectId theId() const { return s_id; }
    void remember(AcDbGripData* grip);

    AcDbObjectId m_id;
    AcArray<AcDbGripData*>& m_grips;
    static AcDbObjectId s_id;
  };

  static GripManager& instance();
  GripManager(const GripManager&) = delete;
  GripManager& operator=(const GripManager&) = delete;

  // Create a grip and append it to grips; null when the filter refuses
  // the point.
  AcDbGripData* createPointGrip(AcArray<AcDbGripData*>& grips, const AcDbObjectId& id, const AcGePoint3d& point,
                                const MoveFn& moveFn, const IconFn& iconFn, const std::wstring& toolTip,
                                const VoidFn& hoverBeginFn = VoidFn(), const VoidFn& hoverEndFn = VoidFn());
  AcDbGripData* createToggleGrip(AcArray<AcDbGripData*>& grips, const AcDbObjectId& id, const AcGePoint3d& point,
                                 const ToggleFn& toggleFn, const IconFn& iconFn, const std::wstring& toolTip,
                                 const VoidFn& hoverBeginFn = VoidFn(), const VoidFn& hoverEndFn = VoidFn());

  // While a filter is set, points it refuses get no grip.
  void setFilter(boost::function<bool(const AcGePoint3d&)> filter);
  void clearFilter();

  // The record of a grip of this manager; null for other grips. Other
  // grips' application data are never read.
  static GripInfo* getGripInfo(AcDbGripData* grip);

  // kGripsDone and kGripsToBeDeleted end hover operations; the latter also
  // drops the object's grips.
  void onGripStatus(const AcDbObjectId& id, AcDb::GripStat status);
  // Runs the move actions of the listed grips of this manager, then
  // afterMove when an action ran.
  void onMove(AcDbEntity* entity, const AcArray<void*>& appData, const AcGeVector3d& offset,
              const VoidFn& afterMove = VoidFn());
  // Splits application data into this manager's grips (mine, in map
  // order) and the rest (others, in the given order).
  void filterMyAppData(AcDbDatabase* db, const AcArray<void*>& appData, AcArray<void*>& mine,
                       AcArray<void*>& others);

  void setBeginHoverFn(const boost::function<void(const GripInfo&)>& fn) { m_beginHoverFn = fn; }
  void setEndHoverFn(const VoidFn& fn) { m_endHoverFn = fn; }

  // The host's callbacks of the manager's grips.
  static bool gripWorldDraw(AcDbGripData* pThis, AcGiWorldDraw* pWd, const AcDbObjectId& id,
                            AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
  static void gripViewportDraw(AcDbGripData* pThis, AcGiViewportDraw* pVd, const AcDbObjectId& id,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, int gripSize);
  static AcDbGripOperations::ReturnValue hotGripOperation(AcDbGripData* pThis, const AcDbObjectId& id, int flags);
  static AcDbGripOperations::ReturnValue hoverFunc(AcDbGripData* pThis, const AcDbObjectId& id, int flags);
  static void gripOpStatus(AcDbGripData* pThis, const AcDbObjectId& id, AcDbGripOperations::GripStatus status);
  static AcDbGripOperations::ReturnValue gripRtClkHandler(AcDbGripDataArray& hotGrips,
                                                          const AcArray<AcDbObjectId>& ents, ACHAR*& menuName,
                                                          HMENU& menu, ContextMenuItemIndexPtr& callback);
  static const ACHAR* gripToolTip(AcDbGripData* pThis);
  static void contextMenuItemIndex(unsigned itemIndex);

  // The registered grips (for inspection).
  const std::map<AcDbObjectId, GripsEntry>& gripsMap() const { return m_gripsMap; }
  // Number of grips hovered since hover operations last ended.
  std::size_t hoveredCount() const { return m_hoveredGrips.size(); }

private:
  GripManager();
  ~GripManager();

  AcDbGripData* createPointGrip(const AcDbObjectId& id, const AcGePoint3d& point, const MoveFn& moveFn,
                                const IconFn& iconFn, const std::wstring& toolTip, const VoidFn& hoverBeginFn,
                                const VoidFn& hoverEndFn);
  AcDbGripData* createToggleGrip(const AcDbObjectId& id, const AcGePoint3d& point, const ToggleFn& toggleFn,
                                 const IconFn& iconFn, const std::wstring& toolTip, const VoidFn& hoverBeginFn,
                                 const VoidFn& hoverEndFn);
  void addGrip(const AcDbObjectId& id, AcDbGripData* gripData, boost::shared_ptr<GripInfo> info,
               const std::wstring& toolTip);
  std::map<AcDbObjectId, GripsEntry>& getGripsMap(AcDbDatabase*) { return m_gripsMap; }
  void endAllHoverOps();
  void removeDatabase(AcDbDatabase* db);

  std::unique_ptr<EditorReactor> m_reactor;
  std::map<AcDbObjectId, GripsEntry> m_gripsMap;
  boost::function<bool(const AcGePoint3d&)> m_filter;
  boost::function<void(const GripInfo&)> m_beginHoverFn;
  VoidFn m_endHoverFn;
  // The hovered grips with their records: ending hover operations reads the
  // records, never the grip data, which the host may have freed.
  std::map<AcDbGripData*, boost::shared_ptr<GripInfo>> m_hoveredGrips;

  friend class EditorReactor;
  friend class ScopedCreator;
};

}  // namespace krv
