/*
 * Narrows down which closed chains may hold which others by indexing their boxes and first points
 * in two R-trees. The constructor puts each chain's index into the trees or, where coordinates are
 * not finite, into plain lists, and both queries join the tree hits with those lists. The answers
 * are only candidates, so an exact test such as contains must still follow. The chain list is held
 * by reference and must outlive the object unchanged.
 */
#include "chainboxes.h"

#include <boost/function_output_iterator.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace plat::db::chain {

namespace {

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using BoxEntry = std::pair<Box, std::size_t>;
using PointEntry = std::pair<Point, std::size_t>;

bool finite(const AcGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The chain's box grown by a little of its size, so that a point the chain
// contains is never left outside it by rounding.
bool boxOf(const Chain& chain, Box& box)
{
  AcGePoint2d lo, hi;
  bounds(chain, lo, hi);
  if (!finite(lo) || !finite(hi) || lo.x > hi.x || lo.y > hi.y)
    return false;
  const double size = std::max({hi.x - lo.x, hi.y - lo.y, std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x),
                                std::fabs(hi.y)});
  // The size takes in the coordinates as well as the extent, because rounding grows with distance
  // from the origin: a chain 1 unit wide near x = 1000000 gets a margin of about 0.001. The tiny
  // constant keeps the margin above zero for a chain lying at the origin.
  const double margin = size * 1e-9 + 1e-300;
  box = Box(Point(lo.x - margin, lo.y - margin), Point(hi.x + margin, hi.y + margin));
  // The extent of huge finite coordinates can overflow; such a chain then counts as unboxed.
  return std::isfinite(margin);
}

}  // namespace

struct ChainBoxes::Trees {
  bgi::rtree<BoxEntry, bgi::rstar<16>> boxes;
  bgi::rtree<PointEntry, bgi::rstar<16>> starts;
  std::vector<Box> boxOf;
  std::vector<bool> boxed;
  // Chains without a finite box or first point: candidates everywhere.
  std::vector<std::size_t> unboxed;
  std::vector<std::size_t> unplaced;
};

ChainBoxes::ChainBoxes(const std::vector<Chain>& chains) : mChains(chains), mTrees(std::make_unique<Trees>())
{
  Trees& t = *mTrees;
  std::vector<BoxEntry> boxes;
  std::vector<PointEntry> starts;
  t.boxOf.resize(chains.size());
  t.boxed.assign(chains.size(), false);
  for (std::size_t i = 0; i < chains.size(); ++i) {
    // An empty chain has no first piece to read and enters no list, so neither query returns it.
    if (chains[i].empty())
      continue;
    if (boxOf(chains[i], t.boxOf[i])) {
      t.boxed[i] = true;
      boxes.emplace_back(t.boxOf[i], i);
    } else {
      t.unboxed.push_back(i);
    }
    const AcGePoint2d& first = chains[i][0].a;
    if (finite(first))
      starts.emplace_back(Point(first.x, first.y), i);
    else
      t.unplaced.push_back(i);
  }
  // Packed at once: a tree of boxes built in N log N.
  t.boxes = bgi::rtree<BoxEntry, bgi::rstar<16>>(boxes.begin(), boxes.end());
  t.starts = bgi::rtree<PointEntry, bgi::rstar<16>>(starts.begin(), starts.end());
}

ChainBoxes::~ChainBoxes() = default;

// No chain is both boxed and unboxed, so the joined list has no duplicates. It is sorted because
// the tree gives its hits in no fixed order.
std::vector<std::size_t> ChainBoxes::around(const AcGePoint2d& point, std::size_t self) const
{
  const Trees& t = *mTrees;
  std::vector<std::size_t> found = t.unboxed;
  if (finite(point))
    t.boxes.query(bgi::intersects(Point(point.x, point.y)),
                  boost::make_function_output_iterator([&](const BoxEntry& e) { found.push_back(e.second); }));
  else
    for (std::size_t i = 0; i < mChains.size(); ++i)
      if (t.boxed[i])
        found.push_back(i);
  found.erase(std::remove(found.begin(), found.end(), self), found.end());
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::size_t> ChainBoxes::startingWithin(std::size_t outer) const
{
  const Trees& t = *mTrees;
  std::vector<std::size_t> found = t.unplaced;
  // An outer chain without a box rules nothing out: the other branch adds every chain with a
  // finite first point.
  if (outer < mChains.size() && t.boxed[outer])
    t.starts.query(bgi::covered_by(t.boxOf[outer]),
                   boost::make_function_output_iterator([&](const PointEntry& e) { found.push_back(e.second); }));
  else
    for (std::size_t i = 0; i < mChains.size(); ++i)
      if (!mChains[i].empty() && finite(mChains[i][0].a))
        found.push_back(i);
  found.erase(std::remove(found.begin(), found.end(), outer), found.end());
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace plat::db::chain
