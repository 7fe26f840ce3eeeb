#pragma once
// Plane geometry on the host's plain point arrays.

typedef double ads_real;
typedef double ads_point[3];

// result = pt moved by dist along the direction `angle` (radians, from the
// X axis in the XY plane); z is kept. Answers RTNORM (5100). result may be pt.
int acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result);
// The angle of the direction from p1 to p2 in the XY plane, in [0, 2pi).
ads_real acutAngle(const ads_point p1, const ads_point p2);
