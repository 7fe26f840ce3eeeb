#pragma once
// The bars a cut line of a set-of-bars view may cross, found among the bars
// about it rather than among all: a collection of bars (the single bars of
// a position, the views of a barmark) in a tree of the boxes their crossing
// curves cover, with the bars a cut line may cross wherever they lie
// (extended or projected onto it, or without a box) listed by kind. A
// drawing keeps each collection it made until one of its objects changes or
// one of its position managers does; while an object of it is being
// changed, each collection is made anew.
#include "db/dbid.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AcDbDatabase;
class KRV_CViewObject;

namespace krv {
namespace reinf {

// The order the cut markers take bars in: by their ids (a drawing's
// handles), so that a drawing draws alike at every reading wherever its
// objects lie in memory; bars outside a drawing after those in one, by
// address.
struct DrawOrder {
  bool operator()(const KRV_CViewObject* a, const KRV_CViewObject* b) const;
};
using DrawnBars = std::set<const KRV_CViewObject*, DrawOrder>;

// A bar of a collection.
struct ReachBar {
  // As opened when collected: the collection's order is the draw order of
  // its bars.
  const KRV_CViewObject* bar = nullptr;
  AcDbObjectId id;
  // The set-of-bars view a barmark's view belongs to (null: none).
  AcDbObjectId group;
  bool single = false;       // a single-bar view
  bool setShape = false;     // a bending-shape view belonging to a set-of-bars view
  bool point = false;        // two vertices at one point
  bool twoVertices = false;  // exactly two vertices
  // The box (x, y) of the curve the bar is crossed on; a bar without one
  // may be crossed anywhere.
  bool boxed = false;
  double low[2] = {0.0, 0.0};
  double high[2] = {0.0, 0.0};
};

// The bars a cut line may cross wherever they lie, by kind.
struct FarReach {
  bool singles = false;           // single bars extended
  bool setShapes = false;         // bending shapes of sets extended
  bool points = false;            // two vertices at one point, projected
  bool twoVertexSingles = false;  // single bars of two vertices, projected
};

class BarCollection {
public:
  explicit BarCollection(std::vector<ReachBar> bars);
  ~BarCollection();
  BarCollection(const BarCollection&) = delete;
  BarCollection& operator=(const BarCollection&) = delete;

  // Whether the groups (all when `groups` is null) hold no bar, and the
  // last bar they hold in the collection's order (null: none).
  bool empty(const std::vector<AcDbObjectId>* groups) const;
  const KRV_CViewObject* last(const std::vector<AcDbObjectId>* groups) const;
  bool holds(const AcDbObjectId& id) const;
  // The bars of the groups (all when `groups` is null) whose box meets
  // the box [low, high] or that `far` reaches wherever they lie, in the
  // collection's order.
  void near(const double low[2], const double high[2], const FarReach& far, const std::vector<AcDbObjectId>* groups,
            std::vector<const ReachBar*>& out) const;

private:
  struct Tree;
  std::vector<ReachBar> m_bars;
  std::unique_ptr<Tree> m_tree;
};

// The collection of `key` in db, made by `make` unless the drawing keeps
// it: a key names what is collected and every setting the boxes depend on.
std::shared_ptr<const BarCollection> keptBars(AcDbDatabase* db, const std::wstring& key,
                                              const std::function<std::vector<ReachBar>()>& make);

// Forgets what every drawing keeps (the module is unloaded).
void dropKeptBars();

}  // namespace reinf
}  // namespace krv
