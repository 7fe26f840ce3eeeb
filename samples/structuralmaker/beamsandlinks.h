#pragma once
// The beam, general and interface data of the sample's line along x, and the
// element-to-element link the line along y makes between its end points.
class AcDbDatabase;

namespace structuralsample {

bool addBeamDataAndLinks(AcDbDatabase* db);

}  // namespace structuralsample
