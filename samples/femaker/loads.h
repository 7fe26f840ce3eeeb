#pragma once
// The loads of the finite-element sample.
class AcDbDatabase;

namespace fesample {

// On the sample's elements in model space, on the database's layer: a node
// load across node 3, eccentric by half a unit, and a load on the quad with
// four values of its own.
bool addLoads(AcDbDatabase* db, const wchar_t* layer);

}  // namespace fesample
