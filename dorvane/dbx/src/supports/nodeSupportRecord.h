/*
 * Builds the node-support symbol record in two steps: fillNodeSupport initialises it and sets what
 * the stations of a line share, then placeNodeSupport writes position and local axes. Call them in
 * that order, because fillNodeSupport starts by initialising the record.
 */
#pragma once
// The node-support symbol record of a support line's stations and of a
// support point, filled alike but for position and local axes.
#include "springs/symbolDraw.h"

#include "doc.h"
#include "krvg_nodesupport.h"

namespace krv {
namespace be {

inline void fillNodeSupport(tagNodeSupport& record, const krv::System& system, unsigned int supports,
                            const AcGeVector3d& gX, const AcGeVector3d& gY, const AcGeVector3d& gZ, double size)
{
  krvg_initNodeSupport(&record);
  record.kind = 0;
  record.flags |= tagNodeSupport::F_QUIET | tagNodeSupport::F_FILLED;
  // A system of another type gets neither flag.
  if (system.get_type() == krv::SYSTEM_1)
    record.flags |= tagNodeSupport::F_IN_PLANE_SYSTEM;
  else if (system.get_type() == krv::SYSTEM_3)
    record.flags |= tagNodeSupport::F_PLATE_SYSTEM;
  // Keeps bits 0 to 12 only: 0xffffffff is stored as 0x1fff.
  record.fixity = supports & 0x1fffu;
  record.gravityDirection = system.gravityDirection();
  record.globalAxes[0] = symbolPoint(gX);
  record.globalAxes[1] = symbolPoint(gY);
  record.globalAxes[2] = symbolPoint(gZ);
  // The record holds the size in single precision, so a double loses digits here.
  record.size = static_cast<float>(size);
  record.reserved2 = 0;
  record.reserved3 = 0;
}

inline void placeNodeSupport(tagNodeSupport& record, const AcGePoint3d& position, const AcGeVector3d& x,
                             const AcGeVector3d& y, const AcGeVector3d& z)
{
  record.position = symbolPoint(position);
  record.localAxes[0] = symbolPoint(x);
  record.localAxes[1] = symbolPoint(y);
  record.localAxes[2] = symbolPoint(z);
}

}  // namespace be
}  // namespace krv
