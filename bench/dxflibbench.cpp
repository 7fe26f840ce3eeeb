// The dxflib library reading a DXF file, timed, for the drawing-file
// benchmark (bench/run.sh): krv_dxflib_bench IN.dxf prints a line for
// reading (see peermemory.h). dxflib hands each entity to the program and
// keeps none; the program counts them.
#include "peermemory.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cstdio>

namespace {

class Counter : public DL_CreationAdapter {
public:
  long entities = 0;
  void addLine(const DL_LineData&) override { ++entities; }
  void addCircle(const DL_CircleData&) override { ++entities; }
  void addArc(const DL_ArcData&) override { ++entities; }
  void addPolyline(const DL_PolylineData&) override { ++entities; }
  void addText(const DL_TextData&) override { ++entities; }
  void addMText(const DL_MTextData&) override { ++entities; }
  void addInsert(const DL_InsertData&) override { ++entities; }
};

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: krv_dxflib_bench IN.dxf\n");
    return 2;
  }
  peer::resetPeak();
  const double start = peer::processorSeconds();
  Counter counter;
  DL_Dxf dxf;
  if (!dxf.in(argv[1], &counter)) {
    std::fprintf(stderr, "krv_dxflib_bench: %s: cannot read\n", argv[1]);
    return 1;
  }
  peer::print("dxflib-read", peer::secondsSince(start), peer::peakMegabytes(), peer::residentMegabytes(),
              counter.entities);
  return 0;
}
