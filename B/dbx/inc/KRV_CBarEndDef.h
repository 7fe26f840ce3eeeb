#pragma once
// The bar-end pair of a bar: the end at its start and the end at its end,
// each owned by the pair alone. Barmarks and their bending-shape views each
// hold one (the host form KRV_CBarEndDefAcad) and file it inside their
// records. A pair starts with two butt ends and is copied with deep clones
// of both.
#include "KRV_CBarEnd.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class TEKORALB_EXPORT KRV_CBarEndDef {
public:
  KRV_CBarEndDef();
  // Each end a clone of the source's; an end the source lacks stays empty.
  KRV_CBarEndDef(const KRV_CBarEndDef& other);
  // Each end the source has replaces this pair's end by its clone; an end
  // the source lacks leaves this pair's end as it is.
  KRV_CBarEndDef& operator=(const KRV_CBarEndDef& other);
  ~KRV_CBarEndDef();

  const KRV_CBarEnd& getStart() const { return *m_start; }
  KRV_CBarEnd& getStart() { return *m_start; }
  const KRV_CBarEnd& getEnd() const { return *m_end; }
  KRV_CBarEnd& getEnd() { return *m_end; }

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

protected:
  // How a pair's builders treat the two ends of the polyline seen by the
  // two views first and last (a front and a back view of one polyline, as
  // the builders receive them): as the hooks of a closed bar when its first
  // and last vertex coincide.
  KRV_CBarEnd::HookVariants hookVariant(const KRV_CPolyAccessor& first, const KRV_CPolyAccessor& last,
                                        bool notFormwork, bool lockVisible) const;

private:
  static std::string getSTLIStrForType(KRV_CBarEnd::HookType type);
  // Both ends there; otherwise the assertion is raised.
  bool bothEnds(int line) const;

  std::unique_ptr<KRV_CBarEnd> m_start;
  std::unique_ptr<KRV_CBarEnd> m_end;
};

// The pair as barmarks and bending-shape views hold it.
class TEKORALB_EXPORT KRV_CBarEndDefAcad : public KRV_CBarEndDef {
public:
  KRV_CBarEndDefAcad() = default;
  KRV_CBarEndDefAcad(const KRV_CBarEndDefAcad& other) = default;
  KRV_CBarEndDefAcad& operator=(const KRV_CBarEndDefAcad& other) = default;
  ~KRV_CBarEndDefAcad() = default;
};
