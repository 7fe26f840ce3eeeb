#pragma once
// The parameter bookkeeping of a composite curve, shared by the 2D and 3D
// composites: bounded sub-curves run one after the other, sub-curve i
// covering [starts[i], starts[i + 1]] of the composite parameter, where its
// local parameter is lowers[i] + (g - starts[i]). The composites keep the
// three arrays and hand them to a CurveChain for each operation.
#include "acarray.h"
#include "ge/geintrvl.h"
#include "ge/gearrays.h"
#include "ge/gegbl.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat::ge {

template <class Curve>
struct CurveChain {
  AcArray<Curve*>& curves;
  AcGeDoubleArray& starts;
  AcGeDoubleArray& lowers;

  void clear()
  {
    for (Curve* c : curves)
      delete c;
    curves.setLogicalLength(0);
    starts.setLogicalLength(0);
    lowers.setLogicalLength(0);
  }

  // Takes the curves (or copies, where the flag is 0 or missing); null or
  // unbounded curves leave the chain empty (curves handed over are deleted).
  void take(const AcGeVoidPointerArray& curveList, const AcGeIntArray& isOwnerOfCurves)
  {
    AcArray<Curve*> taken;
    bool usable = true;
    for (int i = 0; i < curveList.length(); ++i) {
      auto* c = static_cast<Curve*>(curveList[i]);
      const bool own = i < isOwnerOfCurves.length() && isOwnerOfCurves[i] != 0;
      if (!c) {
        usable = false;
        continue;
      }
      AcGeInterval iv;
      c->getInterval(iv);
      if (!iv.isBounded())
        usable = false;
      taken.append(own ? c : static_cast<Curve*>(c->copy()));
    }
    clear();
    if (!usable) {
      for (Curve* c : taken)
        delete c;
      return;
    }
    curves = taken;
    double s = 0.0;
    for (Curve* c : curves) {
      AcGeInterval iv;
      c->getInterval(iv);
      starts.append(s);
      lowers.append(iv.lowerBound());
      s += iv.upperBound() - iv.lowerBound();
    }
    starts.append(s);
  }

  // Takes its own curves again (after they changed their parameters),
  // in reverse order when asked.
  void retake(bool reversed)
  {
    AcGeVoidPointerArray list;
    AcGeIntArray own;
    for (int k = 0; k < curves.length(); ++k) {
      list.append(curves[reversed ? curves.length() - 1 - k : k]);
      own.append(1);
    }
    curves.setLogicalLength(0);
    take(list, own);
  }

  void list(AcGeVoidPointerArray& curveList) const
  {
    curveList.setLogicalLength(0);
    for (Curve* c : curves)
      curveList.append(c);
  }

  template <class Tol>
  bool isEqualTo(const CurveChain& o, const Tol& tol) const
  {
    if (o.curves.length() != curves.length())
      return false;
    for (int i = 0; i < curves.length(); ++i)
      if (!curves[i]->isEqualTo(*o.curves[i], tol))
        return false;
    return true;
  }

  double globalToLocal(double param, int& segNum) const
  {
    const int n = curves.length();
    if (n == 0) {
      segNum = -1;
      return 0.0;
    }
    if (!(param >= 0.0))  // also NaN
      param = 0.0;
    param = std::min(param, starts[n]);
    int i = 0;
    while (i + 1 < n && param >= starts[i + 1])
      ++i;
    segNum = i;
    return lowers[i] + (param - starts[i]);
  }

  double localToGlobal(double param, int segNum) const
  {
    if (segNum < 0 || segNum >= curves.length())
      return 0.0;
    return starts[segNum] + (param - lowers[segNum]);
  }

  double end() const { return curves.isEmpty() ? 0.0 : starts[curves.length()]; }

  template <class Point>
  Point evalPoint(double param) const
  {
    int i = -1;
    const double local = globalToLocal(param, i);
    return i < 0 ? Point::kOrigin : curves[i]->evalPoint(local);
  }

  template <class Point, class VectorArray>
  Point evalPoint(double param, int numDeriv, VectorArray& derivArray) const
  {
    int i = -1;
    const double local = globalToLocal(param, i);
    if (i < 0) {
      derivArray.setLogicalLength(0);
      for (int k = 0; k < numDeriv; ++k)
        derivArray.append(std::decay_t<decltype(derivArray[0])>::kIdentity);
      return Point::kOrigin;
    }
    return curves[i]->evalPoint(local, numDeriv, derivArray);
  }

  // The composite parameter of the closest point over all sub-curves.
  template <class Point, class Tol>
  double paramOf(const Point& pnt, const Tol& tol) const
  {
    double best = -1.0, bestParam = 0.0;
    for (int i = 0; i < curves.length(); ++i) {
      const double local = curves[i]->paramOf(pnt, tol);
      AcGeInterval iv;
      curves[i]->getInterval(iv);
      const double t = std::clamp(local, iv.lowerBound(), iv.upperBound());
      const double d = curves[i]->evalPoint(t).distanceTo(pnt);
      if (best < 0.0 || d < best) {
        best = d;
        bestParam = localToGlobal(t, i);
      }
    }
    return bestParam;
  }

  double length(double fromParam, double toParam, double tol) const
  {
    const int n = curves.length();
    if (n == 0 || std::isnan(fromParam) || std::isnan(toParam))
      return 0.0;
    if (toParam < fromParam)
      std::swap(fromParam, toParam);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
      const double a = std::max(fromParam, starts[i]), b = std::min(toParam, starts[i + 1]);
      if (b > a)
        sum += curves[i]->length(lowers[i] + (a - starts[i]), lowers[i] + (b - starts[i]), tol);
    }
    return sum;
  }

  double paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
  {
    const int n = curves.length();
    if (n == 0)
      return 0.0;
    int i = 0;
    double local = globalToLocal(datumParam, i);
    double at = localToGlobal(local, i);
    if (!(len > 0.0))
      return at;
    if (posParamDir) {
      for (; i < n; ++i) {
        local = lowers[i] + (at - starts[i]);
        const double upper = lowers[i] + (starts[i + 1] - starts[i]);
        const double rest = curves[i]->length(local, upper, tol);
        if (len <= rest)
          return localToGlobal(curves[i]->paramAtLength(local, len, true, tol), i);
        len -= rest;
        at = starts[i + 1];
      }
      return starts[n];
    }
    // Backwards: a parameter at the start of sub-curve i belongs to the one before.
    if (i > 0 && at <= starts[i])
      --i;
    for (; i >= 0; --i) {
      local = lowers[i] + (at - starts[i]);
      const double rest = curves[i]->length(lowers[i], local, tol);
      if (len <= rest)
        return localToGlobal(curves[i]->paramAtLength(local, len, false, tol), i);
      len -= rest;
      at = starts[i];
    }
    return 0.0;
  }
};

}  // namespace plat::ge
