// The bars a cut line may cross: the tree of a collection's boxes, its bars
// reached wherever they lie, and what each drawing keeps: its collections,
// dropped by a reactor on the drawing at any change of one of its objects,
// and not kept while an object changed is still open for write.
#include "krvb_barreach.h"

#include "KRV_CBarMark.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_CPM.h"
#include "KRV_CRcSLView.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbreactor.h"

#include <boost/function_output_iterator.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

namespace krv {
namespace reinf {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, std::size_t>;

bool allowed(const AcDbObjectId& group, const std::vector<AcDbObjectId>* groups)
{
  return !groups || std::find(groups->begin(), groups->end(), group) != groups->end();
}

}  // namespace

bool DrawOrder::operator()(const KRV_CViewObject* a, const KRV_CViewObject* b) const
{
  const AcDbObjectId ia = a ? a->objectId() : AcDbObjectId::kNull;
  const AcDbObjectId ib = b ? b->objectId() : AcDbObjectId::kNull;
  if (ia.isNull() != ib.isNull()) return !ia.isNull();
  if (ia != ib) return ia < ib;
  return std::less<const KRV_CViewObject*>()(a, b);
}

// The bars of each group a cut line may cross wherever they lie, by kind.
struct FarBars {
  std::vector<std::size_t> singles, setShapes, points, twoVertexSingles, unboxed;
  std::size_t last = 0;  // the group's last bar
};

struct BarCollection::Tree {
  bgi::rtree<Entry, bgi::rstar<16>> boxes;
  std::map<AcDbObjectId, FarBars> far;
  std::vector<AcDbObjectId> ids;  // sorted
};

BarCollection::BarCollection(std::vector<ReachBar> bars) : m_bars(std::move(bars)), m_tree(std::make_unique<Tree>())
{
  const auto byBar = [](const ReachBar& a, const ReachBar& b) { return DrawOrder()(a.bar, b.bar); };
  std::sort(m_bars.begin(), m_bars.end(), byBar);
  m_bars.erase(std::unique(m_bars.begin(), m_bars.end(),
                           [](const ReachBar& a, const ReachBar& b) { return a.bar == b.bar; }),
               m_bars.end());
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < m_bars.size(); ++i) {
    const ReachBar& bar = m_bars[i];
    m_tree->ids.push_back(bar.id);
    FarBars& far = m_tree->far[bar.group];
    far.last = i;
    if (bar.boxed)
      entries.emplace_back(Box(Point(bar.low[0], bar.low[1]), Point(bar.high[0], bar.high[1])), i);
    else
      far.unboxed.push_back(i);
    if (bar.single) far.singles.push_back(i);
    if (bar.setShape) far.setShapes.push_back(i);
    if (bar.point) far.points.push_back(i);
    if (bar.single && bar.twoVertices) far.twoVertexSingles.push_back(i);
  }
  std::sort(m_tree->ids.begin(), m_tree->ids.end());
  m_tree->boxes = bgi::rtree<Entry, bgi::rstar<16>>(entries.begin(), entries.end());
}

BarCollection::~BarCollection() = default;

bool BarCollection::empty(const std::vector<AcDbObjectId>* groups) const { return last(groups) == nullptr; }

const KRV_CViewObject* BarCollection::last(const std::vector<AcDbObjectId>* groups) const
{
  const ReachBar* found = nullptr;
  for (const auto& [group, bars] : m_tree->far)
    if (allowed(group, groups) && (!found || found < &m_bars[bars.last])) found = &m_bars[bars.last];
  return found ? found->bar : nullptr;
}

bool BarCollection::holds(const AcDbObjectId& id) const
{
  return std::binary_search(m_tree->ids.begin(), m_tree->ids.end(), id);
}

void BarCollection::near(const double low[2], const double high[2], const FarReach& far,
                         const std::vector<AcDbObjectId>* groups, std::vector<const ReachBar*>& out) const
{
  std::vector<std::size_t> found;
  m_tree->boxes.query(bgi::intersects(Box(Point(low[0], low[1]), Point(high[0], high[1]))),
                      boost::make_function_output_iterator([&](const Entry& e) {
                        if (allowed(m_bars[e.second].group, groups)) found.push_back(e.second);
                      }));
  const auto add = [&](const std::vector<std::size_t>& bars) { found.insert(found.end(), bars.begin(), bars.end()); };
  for (const auto& [group, bars] : m_tree->far) {
    if (!allowed(group, groups)) continue;
    add(bars.unboxed);
    if (far.singles) add(bars.singles);
    if (far.setShapes) add(bars.setShapes);
    if (far.points) add(bars.points);
    if (far.twoVertexSingles) add(bars.twoVertexSingles);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (const std::size_t i : found) out.push_back(&m_bars[i]);
}

namespace {

// What one drawing keeps: its collections by key, while none of its
// objects changed and neither of its position managers. An object whose
// change began is open for write until it is closed: while one is, nothing
// is kept.
class DrawingBars : public AcDbDatabaseReactor {
public:
  explicit DrawingBars(AcDbDatabase* db) : m_db(db) { m_db->addReactor(this); }
  ~DrawingBars() override
  {
    if (m_db) m_db->removeReactor(this);
  }
  DrawingBars(const DrawingBars&) = delete;
  DrawingBars& operator=(const DrawingBars&) = delete;

  void objectAppended(const AcDbDatabase*, const AcDbObject* object) override { changing(object); }
  void objectUnAppended(const AcDbDatabase*, const AcDbObject*) override { m_kept.clear(); }
  void objectReAppended(const AcDbDatabase*, const AcDbObject* object) override { changing(object); }
  void objectOpenedForModify(const AcDbDatabase*, const AcDbObject* object) override { changing(object); }
  void objectModified(const AcDbDatabase*, const AcDbObject*) override { m_kept.clear(); }
  void objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean) override { m_kept.clear(); }
  // A drawing freed without the message before it: its keeper is made anew
  // for a drawing that comes at its address.
  void goodbye(const AcDbDatabase*) override
  {
    m_kept.clear();
    m_writing.clear();
    m_db = nullptr;
  }
  bool gone() const { return m_db == nullptr; }

  std::shared_ptr<const BarCollection> collection(const std::wstring& key,
                                                  const std::function<std::vector<ReachBar>()>& make)
  {
    if (!settled()) {
      m_kept.clear();
      return std::make_shared<const BarCollection>(make());
    }
    const Managers now = managers();
    if (now != m_managers) {
      m_kept.clear();
      m_managers = now;
    }
    std::shared_ptr<const BarCollection>& kept = m_kept[key];
    if (!kept) {
      kept = std::make_shared<const BarCollection>(make());
      // Collecting may make an empty manager the drawing lacked: the
      // collection holds for the state it leaves.
      m_managers = managers();
    }
    return kept;
  }

private:
  using Managers = std::pair<std::pair<const void*, unsigned long>, std::pair<const void*, unsigned long>>;

  Managers managers() const
  {
    const KRV_CPM<KRV_CBarMark>* marks = KRV_CPM<KRV_CBarMark>::existing(m_db);
    const KRV_CPM<KRV_CRcSLView>* lines = KRV_CPM<KRV_CRcSLView>::existing(m_db);
    return {{marks, marks ? marks->changes() : 0}, {lines, lines ? lines->changes() : 0}};
  }

  void changing(const AcDbObject* object)
  {
    m_kept.clear();
    const AcDbObjectId id = object ? object->objectId() : AcDbObjectId::kNull;
    if (!id.isNull() && std::find(m_writing.begin(), m_writing.end(), id) == m_writing.end()) m_writing.push_back(id);
  }

  // Whether no object whose change began is still open for write.
  bool settled()
  {
    m_writing.erase(std::remove_if(m_writing.begin(), m_writing.end(),
                                   [](const AcDbObjectId& id) {
                                     AcDbObject* object = nullptr;
                                     const Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, true);
                                     if (es == Acad::eOk && object) object->close();
                                     return es != Acad::eWasOpenForWrite;
                                   }),
                    m_writing.end());
    return m_writing.empty();
  }

  AcDbDatabase* m_db;
  std::map<std::wstring, std::shared_ptr<const BarCollection>> m_kept;
  std::vector<AcDbObjectId> m_writing;
  Managers m_managers{{nullptr, 0}, {nullptr, 0}};
};

// Each drawing's keeper, dropped with its drawing.
class KeptDrawings : public KRV_CDocDataBase {
public:
  KeptDrawings() { krv_getMDIDataManager()->attach(this); }
  ~KeptDrawings() { KRV_CMDIDataManager::instance()->detach(this); }
  KeptDrawings(const KeptDrawings&) = delete;
  KeptDrawings& operator=(const KeptDrawings&) = delete;

  DrawingBars& of(AcDbDatabase* db)
  {
    std::unique_ptr<DrawingBars>& kept = m_drawings[db];
    if (!kept || kept->gone()) kept = std::make_unique<DrawingBars>(db);
    return *kept;
  }
  void eraseDatabase(AcDbDatabase* db) override { m_drawings.erase(db); }
  void clear() { m_drawings.clear(); }

private:
  std::map<AcDbDatabase*, std::unique_ptr<DrawingBars>> m_drawings;
};

KeptDrawings& keptDrawings()
{
  static KeptDrawings kept;
  return kept;
}

}  // namespace

std::shared_ptr<const BarCollection> keptBars(AcDbDatabase* db, const std::wstring& key,
                                              const std::function<std::vector<ReachBar>()>& make)
{
  if (!db) return std::make_shared<const BarCollection>(make());
  return keptDrawings().of(db).collection(key, make);
}

void dropKeptBars() { keptDrawings().clear(); }

}  // namespace reinf
}  // namespace krv
