#pragma once
// The boxes of the closed chains of one boundary (private to db): which
// chains may hold a point, and which chains start inside a chain's box,
// each found in logarithmic time, so that the loops of a hatch are sorted
// by what holds them without testing every pair.
#include "boundarychain.h"

#include <memory>
#include <vector>

namespace plat::db::chain {

class ChainBoxes {
public:
  explicit ChainBoxes(const std::vector<Chain>& chains);
  ~ChainBoxes();
  ChainBoxes(const ChainBoxes&) = delete;
  ChainBoxes& operator=(const ChainBoxes&) = delete;

  // The chains other than `self` whose box holds the point, in ascending
  // order: all that may contain it.
  std::vector<std::size_t> around(const AcGePoint2d& point, std::size_t self) const;
  // The chains other than `outer` whose first point lies in the box of
  // chain `outer`, in ascending order: all that it may contain.
  std::vector<std::size_t> startingWithin(std::size_t outer) const;

private:
  struct Trees;
  const std::vector<Chain>& mChains;
  std::unique_ptr<Trees> mTrees;
};

}  // namespace plat::db::chain
