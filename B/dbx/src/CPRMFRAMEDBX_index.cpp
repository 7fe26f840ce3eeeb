// The detail frame of a point: the listed frames of a drawing kept in a
// tree of their outline boxes, so that finding a point's frame tests only
// the frames about it rather than every frame of the drawing.
#include "KRV_CCPRMFrame.h"

#include "krvb_meshgeom.h"

#include <boost/function_output_iterator.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, KRV_CCPRMFrame*>;

// Moves on with every change of a frame list and every frame closed after
// it was open for write: the trees built before are stale then.
std::uint64_t g_generation = 0;
// Frames open for write: their outline may change at any time, so they are
// tested wherever their box was.
std::set<KRV_CCPRMFrame*> g_writing;

struct FrameTree {
  std::uint64_t generation = 0;
  bool built = false;
  bgi::rtree<Entry, bgi::rstar<16>> tree;
  std::vector<KRV_CCPRMFrame*> unboxed;  // open outlines: always tested
};

// The tree of each frame list (one per drawing).
std::map<const KRV_CCPRMFrame::FrameSet*, FrameTree>& trees()
{
  static std::map<const KRV_CCPRMFrame::FrameSet*, FrameTree> all;
  return all;
}

bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void rebuild(FrameTree& tree, const KRV_CCPRMFrame::FrameSet& frames)
{
  std::vector<Entry> entries;
  tree.unboxed.clear();
  // An outline with a vertex that is not finite has no box the tree can
  // take: such a frame is tested as the ones without a box.
  for (KRV_CCPRMFrame* frame : frames) {
    AcGePoint3d low, high;
    if (frame && krvOutlineBox(*frame, low, high) && finite(low) && finite(high))
      entries.emplace_back(Box(Point(low.x, low.y), Point(high.x, high.y)), frame);
    else if (frame)
      tree.unboxed.push_back(frame);
  }
  tree.tree = bgi::rtree<Entry, bgi::rstar<16>>(entries.begin(), entries.end());
  tree.generation = g_generation;
  tree.built = true;
}

}  // namespace

void KRV_CCPRMFrame::frameListChanged() { ++g_generation; }

void KRV_CCPRMFrame::frameWriting(KRV_CCPRMFrame* frame, bool writing)
{
  if (writing) {
    g_writing.insert(frame);
  } else if (g_writing.erase(frame) != 0) {
    ++g_generation;
  }
}

KRV_CCPRMFrame* KRV_CCPRMFrame::frameAt(const AcGePoint3d& pt)
{
  const FrameSet& frames = getAllCPRMFrames();
  if (frames.empty()) return nullptr;
  FrameTree& tree = trees()[&frames];
  if (!tree.built || tree.generation != g_generation || tree.tree.size() + tree.unboxed.size() != frames.size())
    rebuild(tree, frames);
  std::vector<KRV_CCPRMFrame*> candidates = tree.unboxed;
  if (finite(pt))
    tree.tree.query(bgi::intersects(Point(pt.x, pt.y)),
                    boost::make_function_output_iterator([&](const Entry& e) { candidates.push_back(e.second); }));
  for (KRV_CCPRMFrame* frame : g_writing)
    if (frames.count(frame)) candidates.push_back(frame);
  // The first in the list's order, as a walk over the list finds it.
  std::sort(candidates.begin(), candidates.end(), frames.key_comp());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  for (KRV_CCPRMFrame* frame : candidates)
    if (krvTestPtInside(pt, *frame, 0)) return frame;
  return nullptr;
}

Acad::ErrorStatus KRV_CCPRMFrame::subOpen(AcDb::OpenMode mode)
{
  const Acad::ErrorStatus es = AcDbPolyline::subOpen(mode);
  if (es == Acad::eOk && mode == AcDb::kForWrite) frameWriting(this, true);
  return es;
}

Acad::ErrorStatus KRV_CCPRMFrame::subClose()
{
  if (isWriteEnabled()) frameWriting(this, false);
  return AcDbPolyline::subClose();
}
