#pragma once
// The beam, general and interface data of the sample's line along x, and the
// element-to-element link the line along y makes between its end points.
class AcDbDatabase;

namespace krv::be {
class KRV_BECurve;
}

namespace structuralsample {

bool addBeamDataAndLinks(AcDbDatabase* db);

// Beam data of type 1, material 2, cross sections 3 to 4, the general data
// naming the beam and an interface element on both sides.
bool addBeamData(krv::be::KRV_BECurve& line, const wchar_t* name);

}  // namespace structuralsample
