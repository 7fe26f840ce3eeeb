/*
 * Turns each drawing call into a short string appended to one ordered log, and files the geometry
 * in separate vectors by primitive. Tests compare the log to check the sequence and sizes of
 * calls, then index the vectors for coordinates. Nothing clears these vectors, so a sink reused
 * for a second drawing holds both, the later one appended.
 */
#pragma once
// A drawing sink that records every call by name and every point handed
// over, for the tests of the symbol routines.
#include "KrvBaseDraw.h"

#include <cmath>
#include <string>
#include <vector>

class RecordingSink : public CKrvBaseDraw {
public:
  void setLineColor(int c) override { calls.push_back("lineColor " + std::to_string(c)); }
  void setLineType(int t) override { calls.push_back("lineType " + std::to_string(t)); }
  // The width is cut to a whole number, so 1.5 is logged as "lineWidth 1".
  void setLineWidth(float w) override { calls.push_back("lineWidth " + std::to_string(static_cast<int>(w))); }
  void setTextColor(int c) override { calls.push_back("textColor " + std::to_string(c)); }
  void setTextAlignment(int h, int v) override
  {
    calls.push_back("align " + std::to_string(h) + " " + std::to_string(v));
  }
  void setTextHeight(float) override { calls.push_back("textHeight"); }
  void setFillareaColor(int c) override { calls.push_back("fillColor " + std::to_string(c)); }
  void setFillareaStyle(int s) override { calls.push_back("fillStyle " + std::to_string(s)); }
  void Polyline(int n, const KRV_Point3d* p) override
  {
    calls.push_back("Polyline " + std::to_string(n));
    // Copies the n points, so they stay valid once the caller's array is gone.
    polylines.emplace_back(p, p + n);
  }
  void Text(const KRV_Point3d& p, const char* text) override
  {
    calls.push_back("Text");
    texts.push_back(text);
    textPositions.push_back(p);
  }
  void Shell(int n, const KRV_Point3d* p, int len, const int* faces) override
  {
    // The second number is the length of the face list, not a face count: one face {8, 0, ..., 7}
    // gives "Shell 8 9".
    calls.push_back("Shell " + std::to_string(n) + " " + std::to_string(len));
    shells.emplace_back(p, p + n);
    faceLists.emplace_back(faces, faces + len);
  }

  int count(const std::string& call) const
  {
    int n = 0;
    // Whole strings must match, so "Polyline 2" does not count "Polyline 20".
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  // The calls that draw: polylines, shells and texts.
  std::size_t primitives() const { return polylines.size() + shells.size() + texts.size(); }
  // The calls that set attributes.
  std::vector<std::string> attributeCalls() const
  {
    std::vector<std::string> out;
    // Polyline and Shell entries end in sizes, hence the prefix test.
    for (const std::string& c : calls)
      if (c.rfind("Polyline", 0) != 0 && c.rfind("Shell", 0) != 0 && c != "Text") out.push_back(c);
    return out;
  }

  std::vector<std::string> calls;
  std::vector<std::vector<KRV_Point3d>> polylines;
  std::vector<std::vector<KRV_Point3d>> shells;
  std::vector<std::vector<int>> faceLists;
  std::vector<std::string> texts;
  std::vector<KRV_Point3d> textPositions;
};

// The tolerance applies to each axis separately, and a NaN coordinate compares as not near.
inline bool near(const KRV_Point3d& p, float x, float y, float z, float tolerance = 1e-5f)
{
  return std::fabs(p.x - x) < tolerance && std::fabs(p.y - y) < tolerance && std::fabs(p.z - z) < tolerance;
}
