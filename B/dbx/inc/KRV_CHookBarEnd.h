#pragma once
// Hook bar ends. A hook keeps its side and its length (in bar diameters;
// the parallel hook also the segment whose direction its leg takes), files
// them inside the bar-end pair, and bends the bar's polyline at its end:
// one bend and one straight leg, in outline, rounded centre-line and
// schematic form. Each build also finds the bar length that the hook adds.
#include "KRV_CBarEnd.h"
#include "KRV_CBarEndParameters.h"

#include "ge/gepnt2d.h"
#include "ge/gevec2d.h"

// What every hook answers.
class TEKORALB_EXPORT KRV_CHookBarEnd : public KRV_CBarEnd {
public:
  ~KRV_CHookBarEnd() override = default;

  void writeData(krv::serialization::IOutArchive& archive) const override;
  // The version is not used: the fields are the same in every record.
  void readData(krv::serialization::IInArchive& archive, int version) override;

  void switchHookSide() override;
  void changeHookDirection(HookDir dir) override;
  void changeHookLength(double length) override;

  bool isFree() const override;
  bool isHook() const override;
  bool isCoupler() const override;
  double totalHookLength() const override;
  double userHookLength() const override;
  double additionalBarLength() const override;
  void hookParameters(HookDir& dir, double& length) const override;
  void couplerParameters(std::wstring& first, std::wstring& second, std::wstring& third, bool& leader) const override;
  CouplerType couplerType() const override;
  std::string identifier() const override;
  AcDbHardPointerId blockId() const override;
  void getDefaultTextValues(const KRV_CPolyAccessor& bar, AcGePoint3d& point, double& angle) const override;
  std::size_t numberOfDims(const KRV_CDimSpec& spec) const override;

protected:
  KRV_CHookBarEnd(HookDir dir, double length);
  KRV_CHookBarEnd(const KRV_CHookBarEnd& other) = default;
  KRV_CHookBarEnd& operator=(const KRV_CHookBarEnd& other) = default;

  // The additional length of the hook's bend by the older length rules
  // (calculation types other than 0): x the hook bending diameter, y the
  // nominal and z the real bar diameter, all in metres; poly the polyline
  // being built.
  virtual double getOldAddLen(KRV_CBarEndParameters::HookLenCalcType type, double x, double y, double z,
                              const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& poly) const = 0;

  // The straight leg in metres for the nominal diameter d in millimetres.
  double hookLength(double d) const { return d * m_hookLength / 1000.0; }
  HookDir hookDir() const { return m_hookDir; }
  // Same side and a length within 0.001 diameters.
  bool sameParameters(const KRV_CHookBarEnd& other) const;
  // The other side and a length within 0.001 diameters: the same hook seen
  // from the bar's other end.
  bool sameParametersInverted(const KRV_CHookBarEnd& other) const;

  // The bar length in metres that the last build found; never filed.
  double m_totalHookLength = 0.0;
  HookDir m_hookDir;
  // In nominal bar diameters.
  double m_hookLength;
};

// A hook of one bend and one straight leg.
class TEKORALB_EXPORT KRV_CSingleBendHookBarEnd : public KRV_CHookBarEnd {
public:
  ~KRV_CSingleBendHookBarEnd() override = default;

  void addToPolySchematic(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                          const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                          const KRV_CDimSpec& spec, HookVariants variant) override;
  void addToPolyRounded(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                        const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                        const KRV_CDimSpec& spec, HookVariants variant) override;
  // The outer edge bends with the bend roll diameter, the inner one with
  // the hook bending diameter, about one centre; the dimension belongs to
  // edge1.
  void addToPolyOutline(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double d, double dr,
                        const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s, bool mirror,
                        KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec, HookVariants variant) override;
  // The displacement is taken along the leg and its normal.
  void moveDim(KRV_CDimSpec& spec, std::size_t index, std::size_t& counter, const AcGeVector2d& displacement,
               const KRV_CPolyAccessor& bar, const KRV_CBarEndParameters& par, double d, double dr, double s,
               bool mirror) const override;

protected:
  KRV_CSingleBendHookBarEnd(HookDir dir, double length);
  KRV_CSingleBendHookBarEnd(const KRV_CSingleBendHookBarEnd& other) = default;
  KRV_CSingleBendHookBarEnd& operator=(const KRV_CSingleBendHookBarEnd& other) = default;

  // The angle in radians by which the hook bends; bar the bar polyline as
  // this end sees it.
  virtual double bendAngle(const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar) const = 0;

  // The outer diameter of the bent bar in metres.
  static double bendRollDiameter(double d, double dr, const KRV_CBarEndParameters& par);

  // The frame of the bend at the end of poly for the bend diameter R
  // (metres): the hook side n, the bending centre C, the point T where the
  // bend leaves the bar and the point S beside the end point on the hook
  // side. False, with an assertion, for a polyline of fewer than two
  // vertices.
  bool calcBendingCenter(const KRV_CPolyAccessor& poly, double d, double R, double s, bool mirror, AcGeVector2d& n,
                         AcGePoint2d& C, AcGePoint2d& T, AcGePoint2d& S) const;
  // The same from the end segment A-B with bulge b and the hook side n.
  void calcBendingCenter(const AcGePoint2d& A, const AcGePoint2d& B, double b, double R, const AcGeVector2d& n,
                         AcGePoint2d& C, AcGePoint2d& T, AcGePoint2d& S, double s) const;
  // Bends poly about C with the diameter Rb from T and adds the leg of
  // length h (metres); a dimension of the leg goes to draw when it is given
  // and spec shows one.
  void addToPolyRoundedHook(KRV_CPolyChanger& poly, double d, double Rb, const AcGeVector2d& n, AcGePoint2d C,
                            AcGePoint2d T, const AcGePoint2d& S, double h, const KRV_CBarEndParameters& par,
                            const KRV_CPolyAccessor& bar, KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec,
                            double s, HookVariants variant) const;

private:
  // Bend frame, bend angles and added length shared by the builders: beta
  // the bend beyond a right angle, alpha the angle of the bend on the bar.
  struct Bend {
    AcGeVector2d n;
    AcGePoint2d C, T, S;
    double R = 0.0;
    double alpha = 0.0;
    double beta = 0.0;
  };
  bool prepare(const KRV_CPolyAccessor& poly, double d, double dr, const KRV_CBarEndParameters& par,
               const KRV_CPolyAccessor& bar, double s, bool mirror, Bend& bend);
  // The sweep of the schematic leg from the hook side.
  double schematicSweep(double beta, bool mirror) const;
};

class TEKORALB_EXPORT KRV_CStandardHookBarEnd : public KRV_CSingleBendHookBarEnd {
public:
  KRV_CStandardHookBarEnd();
  KRV_CStandardHookBarEnd(HookDir dir, double length);
  KRV_CStandardHookBarEnd(const KRV_CStandardHookBarEnd& other) = default;
  KRV_CStandardHookBarEnd& operator=(const KRV_CStandardHookBarEnd& other) = default;

  std::unique_ptr<KRV_CBarEnd> clone() const override;
  bool operator==(const KRV_CBarEnd& other) const override;
  bool operator!=(const KRV_CBarEnd& other) const override;
  bool equalOtherside(const KRV_CBarEnd& other) const override;
  std::string classname() const override;
  HookType hookType() const override;

protected:
  double getOldAddLen(KRV_CBarEndParameters::HookLenCalcType type, double x, double y, double z,
                      const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& poly) const override;
  // The drawing's standard hook angle.
  double bendAngle(const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar) const override;
};

class TEKORALB_EXPORT KRV_CAngleHookBarEnd : public KRV_CSingleBendHookBarEnd {
public:
  KRV_CAngleHookBarEnd();
  KRV_CAngleHookBarEnd(HookDir dir, double length);
  KRV_CAngleHookBarEnd(const KRV_CAngleHookBarEnd& other) = default;
  KRV_CAngleHookBarEnd& operator=(const KRV_CAngleHookBarEnd& other) = default;

  std::unique_ptr<KRV_CBarEnd> clone() const override;
  bool operator==(const KRV_CBarEnd& other) const override;
  bool operator!=(const KRV_CBarEnd& other) const override;
  bool equalOtherside(const KRV_CBarEnd& other) const override;
  std::string classname() const override;
  HookType hookType() const override;

protected:
  double getOldAddLen(KRV_CBarEndParameters::HookLenCalcType type, double x, double y, double z,
                      const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& poly) const override;
  // A right angle.
  double bendAngle(const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar) const override;
};

class TEKORALB_EXPORT KRV_C180HookBarEnd : public KRV_CSingleBendHookBarEnd {
public:
  KRV_C180HookBarEnd();
  KRV_C180HookBarEnd(HookDir dir, double length);
  KRV_C180HookBarEnd(const KRV_C180HookBarEnd& other) = default;
  KRV_C180HookBarEnd& operator=(const KRV_C180HookBarEnd& other) = default;

  std::unique_ptr<KRV_CBarEnd> clone() const override;
  bool operator==(const KRV_CBarEnd& other) const override;
  bool operator!=(const KRV_CBarEnd& other) const override;
  bool equalOtherside(const KRV_CBarEnd& other) const override;
  std::string classname() const override;
  HookType hookType() const override;

protected:
  double getOldAddLen(KRV_CBarEndParameters::HookLenCalcType type, double x, double y, double z,
                      const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& poly) const override;
  // Half a turn.
  double bendAngle(const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar) const override;
};

// A hook whose leg runs parallel to one segment of the bar.
class TEKORALB_EXPORT KRV_CParallelHookBarEnd : public KRV_CSingleBendHookBarEnd {
public:
  KRV_CParallelHookBarEnd();
  // segment: the index of the bar segment, seen from this end (0 is the
  // end segment), whose direction the leg takes.
  KRV_CParallelHookBarEnd(HookDir dir, double length, std::size_t segment);
  KRV_CParallelHookBarEnd(const KRV_CParallelHookBarEnd& other) = default;
  KRV_CParallelHookBarEnd& operator=(const KRV_CParallelHookBarEnd& other) = default;

  std::unique_ptr<KRV_CBarEnd> clone() const override;
  // Equal also in the segment.
  bool operator==(const KRV_CBarEnd& other) const override;
  bool operator!=(const KRV_CBarEnd& other) const override;
  // The segments are not compared here.
  bool equalOtherside(const KRV_CBarEnd& other) const override;
  std::string classname() const override;
  HookType hookType() const override;
  // The common fields, then the segment.
  void writeData(krv::serialization::IOutArchive& archive) const override;
  void readData(krv::serialization::IInArchive& archive, int version) override;

  std::size_t parallelSegment() const { return static_cast<std::size_t>(m_parallelSegment); }

protected:
  double getOldAddLen(KRV_CBarEndParameters::HookLenCalcType type, double x, double y, double z,
                      const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& poly) const override;
  // Half a turn less the angle between the end segment, pointing out of
  // the bar, and the chosen segment.
  double bendAngle(const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar) const override;

private:
  unsigned long long m_parallelSegment;
};
