#pragma once
// The supports and point data of the structural sample.
class AcDbDatabase;

namespace krv::be {
class KRV_BECurve;
class KRV_BEPoint;
}  // namespace krv::be

namespace structuralsample {

// The line along x becomes a line support with a bedding and a wall; the
// corner point gets point data with a column and a column head; the points
// at the lines' far ends become point supports with a spring each.
bool addSupportsAndPointData(AcDbDatabase* db);

// A line support with an axial bedding of 5000 and a lower wall of 3 m.
void addLineSupport(krv::be::KRV_BECurve& line);
// Point data of a 0.4 x 0.3 column 3 m long with a column head.
void addPointData(krv::be::KRV_BEPoint& point);
// A fixed point support with a nonlinear spring.
void addPointSupport(krv::be::KRV_BEPoint& point);

}  // namespace structuralsample
