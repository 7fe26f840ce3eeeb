#pragma once
// The supports and point data of the structural sample.
class AcDbDatabase;

namespace structuralsample {

// The line along x becomes a line support with a bedding and a wall; the
// corner point gets point data with a column and a column head; the points
// at the lines' far ends become point supports with a spring each.
bool addSupportsAndPointData(AcDbDatabase* db);

}  // namespace structuralsample
