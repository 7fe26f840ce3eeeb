#pragma once
// The geometry links of the sample: the start of the line along x follows
// the corner point, which lists the line among its attached elements.
class AcDbDatabase;

namespace structuralsample {

bool addGeometryLinks(AcDbDatabase* db);

}  // namespace structuralsample
