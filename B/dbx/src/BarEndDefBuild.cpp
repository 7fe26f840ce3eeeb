// The bar-end pair's polyline builders and its dimension bookkeeping.
#include "KRV_CBarEndDef.h"
#include "KRV_CBarEndParameters.h"
#include "KRV_CPolyAccessor.h"

#include "krv_basecheck.h"

namespace {

// Builds the geometry of a bar by letting its two ends add to the polyline, and numbers the
// dimensions of both ends as one sequence. Start and end are held separately and may be absent, so
// the code checks them before use and raises an assertion for a missing one. Methods for both ends
// first choose a common hook variant from the untouched polyline, then run the start, then the
// end. Methods for one end use the plain variant. Rounded and schematic lines share two helpers,
// while outlines have their own path because a second edge must be joined to the first.
constexpr const char* kSrcBarEndDef = "B/dbx/src/BarEndDef";
// The text handed to the assertion, naming the condition that failed; it must match the pointer
// passed along with it.
constexpr const char* kStartThere = "m_start.get() != NULL";
constexpr const char* kEndThere = "m_end.get() != NULL";

// The end is there; otherwise the assertion is raised.
bool endThere(const KRV_CBarEnd* end, const char* check, int line)
{
  // Callers rely on the false result to skip the end if raiseAssert returns, so the pointer is not
  // dereferenced after a failed check.
  if (end) return true;
  krv::base::raiseAssert(check, kSrcBarEndDef, line);
  return false;
}

// The second edge begins at the first edge's vertex at this end.
void joinFront(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2) { edge2.addPointFront(edge1.vertex(0)); }

}  // namespace

// Adds the start's dimensions to the end's, with each end judging by its own half of specs. A
// missing end adds 0 after the assertion, so a start with 2 dimensions and no end gives 2.
std::size_t KRV_CBarEndDef::numberOfDims(const KRV_CDimSpecStartEnd& specs) const
{
  std::size_t count = 0;
  if (endThere(m_start.get(), kStartThere, __LINE__)) count += m_start->numberOfDims(specs.dimSpecStart());
  if (endThere(m_end.get(), kEndThere, __LINE__)) count += m_end->numberOfDims(specs.dimSpecEnd());
  return count;
}

void KRV_CBarEndDef::moveDim(KRV_CDimSpecStartEnd& specs, std::size_t index, const AcGeVector2d& displacement,
                             const KRV_CPolyAccessor& startBar, const KRV_CPolyAccessor& endBar,
                             const KRV_CBarEndParameters& par, double d, double dr, double s, bool mirror) const
{
  // One counter goes by reference through the start and then the end, in the order numberOfDims
  // adds them. The index runs across the pair only if an end advances the counter by its own
  // dimensions: with 2 at the start, index 2 is the first one at the end.
  std::size_t counter = 0;
  if (endThere(m_start.get(), kStartThere, __LINE__))
    m_start->moveDim(specs.dimSpecStart(), index, counter, displacement, startBar, par, d, dr, s, mirror);
  if (endThere(m_end.get(), kEndThere, __LINE__))
    m_end->moveDim(specs.dimSpecEnd(), index, counter, displacement, endBar, par, d, dr, s, mirror);
}

// Draws both ends onto the two edges of the outline and then ties the edges together. Nothing is
// changed when bothEnds reports false, so a bar with one end missing gets no half-finished
// outline.
void KRV_CBarEndDef::addToPolyOutline(KRV_CPolyChanger& startEdge1, KRV_CPolyChanger& startEdge2,
                                      KRV_CPolyChanger& endEdge1, KRV_CPolyChanger& endEdge2, double d, double dr,
                                      const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& startBar,
                                      const KRV_CPolyAccessor& endBar, double s, bool mirror,
                                      KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                      bool notFormwork) const
{
  // The only guard before m_start and m_end are dereferenced below.
  if (!bothEnds(__LINE__)) return;
  // Must come before the ends add their vertices, since the variant is found from the first edge
  // as it was given. Both ends then receive the same variant.
  const KRV_CBarEnd::HookVariants variant = hookVariant(startEdge1, endEdge1, notFormwork, par.makeLockVisible());
  m_start->addToPolyOutline(startEdge1, startEdge2, d, dr, par, startBar, s, mirror, draw, specs.dimSpecStart(),
                            variant);
  m_end->addToPolyOutline(endEdge1, endEdge2, d, dr, par, endBar, s, mirror, draw, specs.dimSpecEnd(), variant);
  // Close the outline: the second edge runs from the first edge's first
  // vertex to its last one.
  joinFront(startEdge1, startEdge2);
  // Runs after both ends are done, so it picks up the final tip. If edge one has grown to 5
  // vertices, edge two gets vertex 0 in front and vertex 4 behind. The start view is enough, as it
  // covers the whole polyline.
  startEdge2.addPoint(startEdge1.vertex(startEdge1.count() - 1));
}

// Draws the start alone. The unnamed bool is notFormwork, which has no effect because the variant
// is fixed to plain.
void KRV_CBarEndDef::addToPolyOutlineStart(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double d, double dr,
                                           const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s,
                                           bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                           bool) const
{
  if (!endThere(m_start.get(), kStartThere, __LINE__)) return;
  m_start->addToPolyOutline(edge1, edge2, d, dr, par, bar, s, mirror, draw, specs.dimSpecStart(),
                            KRV_CBarEnd::kPlain);
  // Follows the end's own work because the end may have put a new vertex at the front of edge one;
  // joining earlier would tie edge two to the old vertex.
  joinFront(edge1, edge2);
}

// Mirrors the start version. With back views the joined vertex is the last one of edge one, and it
// goes to the last place of edge two.
void KRV_CBarEndDef::addToPolyOutlineEnd(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double d, double dr,
                                         const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s,
                                         bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                         bool) const
{
  if (!endThere(m_end.get(), kEndThere, __LINE__)) return;
  m_end->addToPolyOutline(edge1, edge2, d, dr, par, bar, s, mirror, draw, specs.dimSpecEnd(), KRV_CBarEnd::kPlain);
  joinFront(edge1, edge2);
}

// Shared body of the rounded and schematic builders for both ends. Keeping the check, the variant
// and the order start before end here means that the two forms cannot drift apart.
void KRV_CBarEndDef::addToPolyLine(LineForm form, KRV_CPolyChanger& startPoly, KRV_CPolyChanger& endPoly, double d,
                                   double dr, const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& startBar,
                                   const KRV_CPolyAccessor& endBar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                   const KRV_CDimSpecStartEnd& specs, bool notFormwork) const
{
  if (!bothEnds(__LINE__)) return;
  // Both views still show the polyline as given: the variant compares its
  // first and last vertex before either end changes them.
  const KRV_CBarEnd::HookVariants variant = hookVariant(startPoly, endPoly, notFormwork, par.makeLockVisible());
  // Any form other than kRounded takes the schematic branch, so a new form would be drawn
  // schematically until it gets a branch of its own.
  if (form == LineForm::kRounded) {
    m_start->addToPolyRounded(startPoly, d, dr, par, startBar, s, mirror, draw, specs.dimSpecStart(), variant);
    m_end->addToPolyRounded(endPoly, d, dr, par, endBar, s, mirror, draw, specs.dimSpecEnd(), variant);
  } else {
    m_start->addToPolySchematic(startPoly, d, dr, par, startBar, s, mirror, draw, specs.dimSpecStart(), variant);
    m_end->addToPolySchematic(endPoly, d, dr, par, endBar, s, mirror, draw, specs.dimSpecEnd(), variant);
  }
}

// Shared body of the four line builders for a single end. The caller passes the end together with
// its check text and its own line number, so that a failed assertion points to the calling method
// and not to this helper.
void KRV_CBarEndDef::addOneLine(LineForm form, KRV_CBarEnd* end, const char* check, int line, KRV_CPolyChanger& poly,
                                double d, double dr, const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar,
                                double s, bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec)
{
  if (!endThere(end, check, line)) return;
  // Always plain: with one end in hand there is no opposite vertex to compare for a variant.
  if (form == LineForm::kRounded)
    end->addToPolyRounded(poly, d, dr, par, bar, s, mirror, draw, spec, KRV_CBarEnd::kPlain);
  else
    end->addToPolySchematic(poly, d, dr, par, bar, s, mirror, draw, spec, KRV_CBarEnd::kPlain);
}

void KRV_CBarEndDef::addToPolyRounded(KRV_CPolyChanger& startPoly, KRV_CPolyChanger& endPoly, double d, double dr,
                                      const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& startBar,
                                      const KRV_CPolyAccessor& endBar, double s, bool mirror,
                                      KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                      bool notFormwork) const
{
  addToPolyLine(LineForm::kRounded, startPoly, endPoly, d, dr, par, startBar, endBar, s, mirror, draw, specs,
                notFormwork);
}

// The end pointer, the check text and the half of specs must all belong to the start; mixing them
// would draw one end with the other end's dimension settings.
void KRV_CBarEndDef::addToPolyRoundedStart(KRV_CPolyChanger& poly, double d, double dr,
                                           const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s,
                                           bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                           bool) const
{
  addOneLine(LineForm::kRounded, m_start.get(), kStartThere, __LINE__, poly, d, dr, par, bar, s, mirror, draw,
             specs.dimSpecStart());
}

void KRV_CBarEndDef::addToPolyRoundedEnd(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                                         const KRV_CPolyAccessor& bar, double s, bool mirror,
                                         KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs, bool) const
{
  addOneLine(LineForm::kRounded, m_end.get(), kEndThere, __LINE__, poly, d, dr, par, bar, s, mirror, draw,
             specs.dimSpecEnd());
}

void KRV_CBarEndDef::addToPolySchematic(KRV_CPolyChanger& startPoly, KRV_CPolyChanger& endPoly, double d, double dr,
                                        const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& startBar,
                                        const KRV_CPolyAccessor& endBar, double s, bool mirror,
                                        KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                        bool notFormwork) const
{
  // Differs from the rounded version in the form alone, so checks and variant choice are the same
  // for both.
  addToPolyLine(LineForm::kSchematic, startPoly, endPoly, d, dr, par, startBar, endBar, s, mirror, draw, specs,
                notFormwork);
}

void KRV_CBarEndDef::addToPolySchematicStart(KRV_CPolyChanger& poly, double d, double dr,
                                             const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s,
                                             bool mirror, KRV_CBarEndAddDraw* draw,
                                             const KRV_CDimSpecStartEnd& specs, bool) const
{
  addOneLine(LineForm::kSchematic, m_start.get(), kStartThere, __LINE__, poly, d, dr, par, bar, s, mirror, draw,
             specs.dimSpecStart());
}

void KRV_CBarEndDef::addToPolySchematicEnd(KRV_CPolyChanger& poly, double d, double dr,
                                           const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s,
                                           bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                           bool) const
{
  addOneLine(LineForm::kSchematic, m_end.get(), kEndThere, __LINE__, poly, d, dr, par, bar, s, mirror, draw,
             specs.dimSpecEnd());
}
