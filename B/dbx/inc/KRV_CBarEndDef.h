#pragma once
// The bar-end pair of a bar: the end at its start and the end at its end,
// each owned by the pair alone. Barmarks and their bending-shape views each
// hold one (the host form KRV_CBarEndDefAcad) and file it inside their
// records. A pair starts with two butt ends and is copied with deep clones
// of both.
#include "KRV_CBarEnd.h"
#include "KRV_CDimSpec.h"
#include "KRV_CNBEnums.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "acadstrc.h"

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbPolyline;
class KRV_CBarMark;
struct CouplerData;

class TEKORALB_EXPORT KRV_CBarEndDef {
public:
  KRV_CBarEndDef();
  // Each end a clone of the source's; an end the source lacks stays empty.
  KRV_CBarEndDef(const KRV_CBarEndDef& other);
  // Each end the source has replaces this pair's end by its clone; an end
  // the source lacks leaves this pair's end as it is.
  KRV_CBarEndDef& operator=(const KRV_CBarEndDef& other);
  ~KRV_CBarEndDef();

  // For each end its class name as a narrow string and its own fields; a
  // missing end is an empty name and nothing more.
  virtual void writeData(krv::serialization::IOutArchive& archive) const;
  // Both ends are replaced by the ends read. version is the owner's record
  // version, handed to the ends. An unknown class name leaves that end
  // missing (with an assertion; an empty name without one).
  virtual void readData(krv::serialization::IInArchive& archive, int version);

  const KRV_CBarEnd& getStart() const { return *m_start; }
  KRV_CBarEnd& getStart() { return *m_start; }
  const KRV_CBarEnd& getEnd() const { return *m_end; }
  KRV_CBarEnd& getEnd() { return *m_end; }
  // The end at the start or at the end; null when it is missing (a pair
  // read with an empty or unknown class name lacks that end).
  KRV_CBarEnd* endAt(bool atStart) const { return atStart ? m_start.get() : m_end.get(); }

  // Installs the end. A hook given where a hook of the same type stands
  // only hands its side and length to the standing hook, which keeps
  // everything else it holds; otherwise the given end replaces the old one.
  void setStart(std::unique_ptr<KRV_CBarEnd> barEnd);
  void setEnd(std::unique_ptr<KRV_CBarEnd> barEnd);
  // The ends change places; neither is changed (a hook keeps its side).
  void swapStartEnd();

  bool operator==(const KRV_CBarEndDef& other) const;
  bool operator!=(const KRV_CBarEndDef& other) const;
  // Each end equal to the other pair's end at the same place, compared as
  // ends at the opposite end of a bar.
  bool equalOtherside(const KRV_CBarEndDef& other) const;
  // The other pair belongs to the same bar laid the other way round.
  bool equalInverse(const KRV_CBarEndDef& other) const;

  bool hasHooks() const;
  std::size_t numberOfHooks() const;
  void hookParameters(KRV_CBarEnd::HookType& startType, KRV_CBarEnd::HookDir& startDir, double& startLength,
                      KRV_CBarEnd::HookType& endType, KRV_CBarEnd::HookDir& endDir, double& endLength) const;
  // The lengths in metres that the ends add to the bar, start first; an end
  // that adds nothing is left out.
  std::vector<double> additionalBarLength() const;
  // The four-character steel-list text of the hooks: type letter and side
  // letter of the start, then of the end; "-" where there is no hook.
  std::string getSTLIStr(bool mirror) const;
  // The default text place of the start end (atStart) or the end end; the
  // barmark hands a front view for the start and a back view for the end.
  void getDefaultTextValues(bool atStart, const KRV_CPolyAccessor& bar, AcGePoint3d& point, double& angle) const;

  // The dimensions that both ends show.
  std::size_t numberOfDims(const KRV_CDimSpecStartEnd& specs) const;
  // Moves dimension number `index`, counted over the start's dimensions
  // first and the end's after them, by the displacement.
  void moveDim(KRV_CDimSpecStartEnd& specs, std::size_t index, const AcGeVector2d& displacement,
               const KRV_CPolyAccessor& startBar, const KRV_CPolyAccessor& endBar, const KRV_CBarEndParameters& par,
               double d, double dr, double s, bool mirror) const;

  // Both ends extend the two edges of the bar's outline (startEdge1/2 are
  // front views, endEdge1/2 back views of the same two polylines), the start
  // first; then the second edge is joined to the first edge's end points so
  // that the edges form one closed outline. specs hands each end its own
  // dimension placement; notFormwork is false in formwork views.
  void addToPolyOutline(KRV_CPolyChanger& startEdge1, KRV_CPolyChanger& startEdge2, KRV_CPolyChanger& endEdge1,
                        KRV_CPolyChanger& endEdge2, double d, double dr, const KRV_CBarEndParameters& par,
                        const KRV_CPolyAccessor& startBar, const KRV_CPolyAccessor& endBar, double s, bool mirror,
                        KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  // One end only, built as a plain end; the second edge gets the first
  // edge's vertex at this end.
  void addToPolyOutlineStart(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double d, double dr,
                             const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s, bool mirror,
                             KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolyOutlineEnd(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double d, double dr,
                           const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s, bool mirror,
                           KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;

  // Both ends extend the bar's centre line (startPoly a front view, endPoly
  // a back view of one polyline), the start first.
  void addToPolyRounded(KRV_CPolyChanger& startPoly, KRV_CPolyChanger& endPoly, double d, double dr,
                        const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& startBar,
                        const KRV_CPolyAccessor& endBar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                        const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolyRoundedStart(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                             const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                             const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolyRoundedEnd(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                           const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                           const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolySchematic(KRV_CPolyChanger& startPoly, KRV_CPolyChanger& endPoly, double d, double dr,
                          const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& startBar,
                          const KRV_CPolyAccessor& endBar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                          const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolySchematicStart(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                               const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                               const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolySchematicEnd(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                             const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                             const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;

protected:
  // How a pair's builders treat the two ends of the polyline seen by the
  // two views first and last (a front and a back view of one polyline, as
  // the builders receive them): as the hooks of a closed bar when its first
  // and last vertex coincide.
  KRV_CBarEnd::HookVariants hookVariant(const KRV_CPolyAccessor& first, const KRV_CPolyAccessor& last,
                                        bool notFormwork, bool lockVisible) const;

private:
  friend class KRV_CBarEndDefAcad;

  // A new default end of the class filed under className; null for an empty
  // or unknown name.
  std::unique_ptr<KRV_CBarEnd> createClassForInFiler(const std::string& className) const;
  static std::string getSTLIStrForType(KRV_CBarEnd::HookType type);
  // The rounded or schematic build of both ends.
  enum class LineForm { kRounded, kSchematic };
  void addToPolyLine(LineForm form, KRV_CPolyChanger& startPoly, KRV_CPolyChanger& endPoly, double d, double dr,
                     const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& startBar,
                     const KRV_CPolyAccessor& endBar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                     const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  // One end's line built as a plain end; the assertion names the end.
  static void addOneLine(LineForm form, KRV_CBarEnd* end, const char* check, int line, KRV_CPolyChanger& poly,
                         double d, double dr, const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar,
                         double s, bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec);
  // Both ends there; otherwise the assertion is raised.
  bool bothEnds(int line) const;

  std::unique_ptr<KRV_CBarEnd> m_start;
  std::unique_ptr<KRV_CBarEnd> m_end;
};

// The pair as barmarks and bending-shape views hold it. Its builders take
// the host polylines, view them from the start (front) and from the end
// (back) and build with the drawing's bar-end parameters.
class TEKORALB_EXPORT KRV_CBarEndDefAcad : public KRV_CBarEndDef {
public:
  KRV_CBarEndDefAcad() = default;
  KRV_CBarEndDefAcad(const KRV_CBarEndDefAcad& other) = default;
  KRV_CBarEndDefAcad& operator=(const KRV_CBarEndDefAcad& other) = default;
  ~KRV_CBarEndDefAcad() = default;

  // The pair inside its owner's record; always eOk (failed filer calls are
  // reported by the archives). version is the owner's record version.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, int version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // Editing of one end of a pair (atStart: the start, else the end).
  // A hook moves to the other side; other ends stay.
  static void flipHook(KRV_CBarEndDef& pair, bool atStart);
  // The end becomes a butt end.
  static void removeBarEndElement(KRV_CBarEndDef& pair, bool atStart);
  // The end becomes the coupler of data, or a butt end when the coupler's
  // symbol block is neither in db nor made by the companion application.
  static void addCoupler(KRV_CBarEndDef& pair, bool atStart, const CouplerData& data, AcDbDatabase* db);
  // As addCoupler, for an end that is a coupler only.
  static void changeCoupler(KRV_CBarEndDef& pair, bool atStart, const CouplerData& data, AcDbDatabase* db);
  // The coupler's type and texts; type 0 and empty texts for other ends.
  static CouplerData getCouplerData(const KRV_CBarEndDef& pair, bool atStart);
  // A hook of that type at the chosen end, at least the barmark's default
  // length. A hook at the other end sets the side (both on the same side of
  // the bar) and the least length; where the barmark's shape wants equal
  // hooks, it takes the new type too. barMark must not be null.
  static void addHook(KRV_CBarEndDef& pair, bool atStart, KRV_CBarEnd::HookType type, const KRV_CBarMark* barMark);
  // The chosen end becomes a hook of that type on its own side, its length
  // carried over (see getNewHookLength); the other end's hook as in addHook.
  static void changeHookType(KRV_CBarEndDef& pair, bool atStart, KRV_CBarEnd::HookType type,
                             const KRV_CBarMark* barMark);
  // Between the two hook numberings, which swap the parallel and the
  // 180-degree hook; unknown values give no hook.
  static KRV_CNBEnums::HookType convertHookType(KRV_CBarEnd::HookType type);
  static KRV_CBarEnd::HookType convertHookType(KRV_CNBEnums::HookType type);

  using KRV_CBarEndDef::addToPolyOutline;
  using KRV_CBarEndDef::addToPolyOutlineStart;
  using KRV_CBarEndDef::addToPolyOutlineEnd;
  using KRV_CBarEndDef::addToPolyRounded;
  using KRV_CBarEndDef::addToPolyRoundedStart;
  using KRV_CBarEndDef::addToPolyRoundedEnd;
  using KRV_CBarEndDef::addToPolySchematic;
  using KRV_CBarEndDef::addToPolySchematicStart;
  using KRV_CBarEndDef::addToPolySchematicEnd;

  // edge1 and edge2 are the bar's two outline edges, bar its centre line;
  // the ends are built with the bar-end parameters of barMark (may be null).
  void addToPolyOutline(AcDbPolyline& edge1, AcDbPolyline& edge2, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar,
                        double s, bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                        bool notFormwork) const;
  void addToPolyOutlineStart(AcDbPolyline& edge1, AcDbPolyline& edge2, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar,
                             double s, bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                             bool notFormwork) const;
  void addToPolyOutlineEnd(AcDbPolyline& edge1, AcDbPolyline& edge2, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar,
                           double s, bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                           bool notFormwork) const;
  // poly is the polyline that the ends extend, bar the bar's centre line.
  void addToPolyRounded(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s, bool mirror,
                        KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolyRoundedStart(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s, bool mirror,
                             KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolyRoundedEnd(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s, bool mirror,
                           KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolySchematic(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s, bool mirror,
                          KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;
  void addToPolySchematicStart(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s,
                               bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                               bool notFormwork) const;
  void addToPolySchematicEnd(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s, bool mirror,
                             KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs, bool notFormwork) const;

private:
  friend class KRV_CBarMark;  // builds the bar ends of old records' hook values

  // A hook of the type (a butt end for no or an unknown type).
  static std::unique_ptr<KRV_CBarEnd> createHookObj(KRV_CBarEnd::HookType type, KRV_CBarEnd::HookDir dir,
                                                    double length);
  // The hook length (in bar diameters) after the type changes: the same
  // real length where hook lengths are entered as the extension beyond the
  // bend; otherwise the new default for a length at the old default, else
  // the old length, at least the new default.
  static double getNewHookLength(KRV_CBarEnd::HookType oldType, double oldLength, KRV_CBarEnd::HookType newType,
                                 const KRV_CBarMark* barMark);
  // False only for two different hooks on a bar of shape code 0, 1 or 36.
  static bool hookTypesMayDiffer(KRV_CBarEnd::HookType a, KRV_CBarEnd::HookType b, const KRV_CBarMark* barMark);
  static std::unique_ptr<KRV_CBarEnd> createCouplerObj(const CouplerData& data, AcDbDatabase* db);
  static void install(KRV_CBarEndDef& pair, bool atStart, std::unique_ptr<KRV_CBarEnd> barEnd);
};
