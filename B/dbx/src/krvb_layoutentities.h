#pragma once
// The module's objects that a drawing shows directly: those of its model
// space and its layouts, visited once the drawing is loaded.
#include <functional>
#include <vector>

class AcDbDatabase;
class AcDbEntity;
class AcRxClass;

namespace krv {
namespace reinf {

// Calls `visit` for every entity of one of `classes` (or of a class derived
// from one) in the model space and the layouts of `db`, opened for read, in
// the order of the block table and of each block. Erased entities are left
// out.
void forEachInLayouts(AcDbDatabase* db, const std::vector<const AcRxClass*>& classes,
                      const std::function<void(AcDbEntity&)>& visit);

}  // namespace reinf
}  // namespace krv
