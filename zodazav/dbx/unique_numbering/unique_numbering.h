#pragma once
// krv::numbering::NumberingBucket: unique numbers for the entities of a
// drawing, built from the numbers model-space entities already carry.
#include "zodazav_export.h"

#include "db/dbid.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>

#include <map>
#include <memory>

class AcDbDatabase;

namespace krv {
namespace numbering {

class ZODAZAV_EXPORT NumberingBucket {
public:
  using NumberOf = boost::function<boost::optional<int>(const AcDbObjectId&)>;

  // A bucket of the numbers the model-space entities of the working drawing
  // carry, as numberOf tells them.
  static std::shared_ptr<NumberingBucket> acquire(AcDbDatabase* db, const NumberOf& numberOf);

  NumberingBucket(const NumberingBucket& other) = default;
  NumberingBucket& operator=(const NumberingBucket& other) = default;
  ~NumberingBucket();

  // The entity's number; one without gets the next free number.
  boost::optional<int> getOrCreateNo(const AcDbObjectId& id);
  // Records `no` for an entity that has none yet; false when it has one.
  bool allocate(const AcDbObjectId& id, int no);
  boost::optional<AcDbObjectId> getIdByNo(int no) const;
  int nextFreeNo() const;

private:
  NumberingBucket();
  void record(const AcDbObjectId& id, int no);

  struct State {
    std::map<AcDbObjectId, int> id2no;
    std::map<int, AcDbObjectId> no2id;
  };
  std::shared_ptr<State> m_impl;
};

}  // namespace numbering
}  // namespace krv
