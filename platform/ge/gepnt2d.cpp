#include "ge/gepnt2d.h"

#include "ge/gemat2d.h"
#include "ge/geline2d.h"

#include <cmath>

const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

AcGePoint2d& AcGePoint2d::setToSum(const AcGePoint2d& p, const AcGeVector2d& v)
{
  return *this = p + v;
}

AcGePoint2d& AcGePoint2d::setToProduct(const AcGeMatrix2d& m, const AcGePoint2d& p)
{
  return *this = m * p;
}

AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p)
{
  const auto& e = m.entry;
  double xx = e[0][0] * p.x + e[0][1] * p.y + e[0][2];
  double yy = e[1][0] * p.x + e[1][1] * p.y + e[1][2];
  const double w = e[2][0] * p.x + e[2][1] * p.y + e[2][2];
  if (w != 1.0 && w != 0.0) {
    xx /= w;
    yy /= w;
  }
  return AcGePoint2d(xx, yy);
}

AcGePoint2d& AcGePoint2d::transformBy(const AcGeMatrix2d& m)
{
  return *this = m * *this;
}

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& wrtPoint)
{
  return *this = AcGeMatrix2d::rotation(angle, wrtPoint) * *this;
}

AcGePoint2d& AcGePoint2d::scaleBy(double factor, const AcGePoint2d& wrtPoint)
{
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

AcGePoint2d& AcGePoint2d::mirror(const AcGeLine2d& line)
{
  return transformBy(AcGeMatrix2d::mirroring(line));
}

