#pragma once
// A bar end: what happens at one end of a reinforcement bar. An end is free
// (a butt end), a hook or a coupler. Every end extends the bar's polyline as
// seen from its own end (vertex 0 is the bar's end point there) in
// schematic, rounded or outline form, and answers what the barmark, its
// views and the steel list ask of it.
//
// Arguments of the polyline builders: poly, edge1 and edge2 are changers and
// bar an accessor of the bar polyline, all seen from this end; d is the
// nominal and dr the real bar diameter in millimetres; par the bar-end
// parameters; s the factor from metres to polyline units; mirror mirrors the
// hook side; draw the drawing helper of the view's drawing pass (may be
// null); spec this end's dimension placement; variant the pair's hook
// variant.
#include "tekoralb_export.h"

#include "db/dbid.h"

#include <cstddef>
#include <memory>
#include <string>

class AcGePoint3d;
class AcGeVector2d;
class KRV_CBarEndAddDraw;
class KRV_CBarEndParameters;
class KRV_CDimSpec;
class KRV_CPolyAccessor;
class KRV_CPolyChanger;

namespace krv {
namespace serialization {
struct IInArchive;
struct IOutArchive;
}  // namespace serialization
}  // namespace krv

class TEKORALB_EXPORT KRV_CBarEnd {
public:
  // The parallel hook is 4 and the 180-degree hook 3 here, unlike the
  // module's other hook enumeration.
  enum HookType : int {
    kNoHook = 0,
    kStandardHook = 1,
    kAngleHook = 2,
    k180Hook = 3,
    kParallelHook = 4,
  };

  // The side of a hook, seen along the bar's outward direction at its end.
  enum HookDir : int {
    kLeft = 0,
    kRight = 1,
  };

  enum CouplerType : int {
    kNoCoupler = 0,
    kCollar = 1,
    kThread = 2,
    kAnchorNut = 3,
  };

  // How the two ends of a pair are built: independently, or as the two
  // hooks of a closed bar (standard hooks; angle hooks with the stirrup
  // lock shown).
  enum HookVariants : int {
    kPlain = 0,
    kClosedStandardHooks = 1,
    kClosedAngleHooks = 2,
  };

  virtual ~KRV_CBarEnd();

  // A new end of the same class, equal in every field.
  virtual std::unique_ptr<KRV_CBarEnd> clone() const = 0;
  // Same class and same parameters.
  virtual bool operator==(const KRV_CBarEnd& other) const = 0;
  virtual bool operator!=(const KRV_CBarEnd& other) const = 0;
  // Equal to the other end when that end sits at the opposite end of the bar.
  virtual bool equalOtherside(const KRV_CBarEnd& other) const = 0;
  // The class name under which the end is filed.
  virtual std::string classname() const = 0;
  virtual void writeData(krv::serialization::IOutArchive& archive) const = 0;
  virtual void readData(krv::serialization::IInArchive& archive, int version) = 0;

  virtual void addToPolySchematic(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                                  const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                  const KRV_CDimSpec& spec, HookVariants variant) = 0;
  // The end's rounded centre-line geometry.
  virtual void addToPolyRounded(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                                const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                const KRV_CDimSpec& spec, HookVariants variant) = 0;
  // The end's geometry on both edges of the bar's outline.
  virtual void addToPolyOutline(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double d, double dr,
                                const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s, bool mirror,
                                KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec, HookVariants variant) = 0;

  virtual void switchHookSide() = 0;
  virtual void changeHookDirection(HookDir dir) = 0;
  // The hook length in bar diameters.
  virtual void changeHookLength(double length) = 0;

  virtual bool isFree() const = 0;
  virtual bool isHook() const = 0;
  virtual bool isCoupler() const = 0;
  // The bar length a hook adds, in metres, as the last polyline build found it.
  virtual double totalHookLength() const = 0;
  // The hook length as entered, in bar diameters.
  virtual double userHookLength() const = 0;
  // The bar length in metres that this end adds.
  virtual double additionalBarLength() const = 0;
  virtual void hookParameters(HookDir& dir, double& length) const = 0;
  virtual HookType hookType() const = 0;
  // A coupler's three texts and its leader flag.
  virtual void couplerParameters(std::wstring& first, std::wstring& second, std::wstring& third,
                                 bool& leader) const = 0;
  virtual CouplerType couplerType() const = 0;
  // The one-letter code of a coupler, else empty.
  virtual std::string identifier() const = 0;
  // The symbol block of a coupler, else the null id.
  virtual AcDbHardPointerId blockId() const = 0;
  // Where the end's text goes by default, and at which angle.
  virtual void getDefaultTextValues(const KRV_CPolyAccessor& bar, AcGePoint3d& point, double& angle) const = 0;
  virtual std::size_t numberOfDims(const KRV_CDimSpec& spec) const = 0;
  // Moves this end's dimension when `index` (counted over the whole pair)
  // names one of them; `counter` enters as the number of dimensions before
  // this end and leaves advanced by this end's own.
  virtual void moveDim(KRV_CDimSpec& spec, std::size_t index, std::size_t& counter, const AcGeVector2d& displacement,
                       const KRV_CPolyAccessor& bar, const KRV_CBarEndParameters& par, double d, double dr, double s,
                       bool mirror) const = 0;

protected:
  KRV_CBarEnd() = default;
  KRV_CBarEnd(const KRV_CBarEnd&) = default;
  KRV_CBarEnd& operator=(const KRV_CBarEnd&) = default;
};
