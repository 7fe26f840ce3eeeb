// The dime library reading a DXF file and writing it again, timed, for the
// drawing-file benchmark (bench/run.sh):
//     krv_dime_bench IN.dxf OUT.dxf
// prints a line for reading and one for writing (see peermemory.h).
#include "peermemory.h"

#include <dime/Input.h>
#include <dime/Model.h>
#include <dime/Output.h>
#include <dime/entities/Entity.h>

#include <cstdio>

namespace {

bool countEntity(const dimeState*, dimeEntity*, void* count)
{
  ++*static_cast<long*>(count);
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: krv_dime_bench IN.dxf OUT.dxf\n");
    return 2;
  }
  peer::resetPeak();
  double start = peer::processorSeconds();
  dimeModel model;
  {
    dimeInput in;
    if (!in.setFile(argv[1]) || !model.read(&in)) {
      std::fprintf(stderr, "krv_dime_bench: %s: cannot read\n", argv[1]);
      return 1;
    }
  }
  const double readSeconds = peer::secondsSince(start);
  const double readPeak = peer::peakMegabytes();
  const double held = peer::residentMegabytes();
  long entities = 0;
  model.traverseEntities(countEntity, &entities, false, false, false);
  peer::print("dime-read", readSeconds, readPeak, held, entities);

  peer::resetPeak();
  start = peer::processorSeconds();
  {
    dimeOutput out;
    if (!out.setFilename(argv[2]) || !model.write(&out)) {
      std::fprintf(stderr, "krv_dime_bench: %s: cannot write\n", argv[2]);
      return 1;
    }
  }  // the file is flushed and closed
  peer::print("dime-write", peer::secondsSince(start), peer::peakMegabytes(), held, entities);
  return 0;
}
