// The steel list's drawing: the viewports it shows in, the table in one or
// two parts, its header, position, belt and rolling-aid rows, the ruling
// and the two weight lines below it.
#include "KRV_COMBRIX_SteelList.h"
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include "krv_basecheck.h"
#include "krvlabeltext.h"

#include "db/dbaudit.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbtext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

#include <cmath>
#include <iterator>
#include <numeric>

using krv::ombrix::check;

namespace {
// Draws the table when a viewport asks for it, and erases the list when its carpet is gone.
// subViewportDraw opens the carpet, asks whether to show in that viewport and pushes the
// placement, so the drawing below works in table coordinates, with the origin at the top left and
// y negative downwards. One drawTable renews the layout and chooses one part or two; the other
// draws a part and hands back the point below it, where drawCarpetWeight goes on. Part holds the
// sizes of one part, while cell widths and scales are shared through members and must be computed
// first.
constexpr const char* kSrc = "Ombrix/DBX/src/SteelList";
// Shared by the catch blocks of audit and subViewportDraw.
bool g_reportedDraw = false;

CString text(int id) { return KRV_COMBRIX_ARX_Interface::getStringFromResource(id); }

CString withUnit(int id, const CString& unit) { return text(id) + L"[" + unit + L"]"; }

// Numbers of the table that have no place in a label leave their cell
// empty, and a weight line without its weight is not drawn.

// A length in m shown in the length unit with as many decimals as the
// unit's factor leaves.
CString lengthText(double metres, double factor)
{
  // A factor of 1 gives 2 decimals, 10 gives 1 and 100 gives 0; 1000 would give -1 and is held at
  // 0. So 12.5 m reads 12.50 with factor 1 and 1250 with factor 100. The factor must be above 0
  // for the logarithm.
  const int decimals = std::max(0, static_cast<int>(2 - std::log10(factor)));
  return krv_labelText(L"%.*f", decimals, metres * factor);
}

CString diameterText(double diameter)
{
  CString result = krv_labelText(L"%.1f", diameter);
  // Whole diameters lose their decimal: 16.0 becomes 16, while 12.5 stays.
  if (result.Right(2) == L".0") result = result.Left(result.GetLength() - 2);
  return result;
}

CString number(long long value)
{
  CString result;
  result.Format(L"%lld", value);
  return result;
}

CString weightText(double kg) { return krv_labelText(L"%.3f", kg); }

// The weight of one bar of the position: the realisation's weight of its
// first bar entry, so that the rows add up to the carpet's weight; 0 when
// it has none.
double barWeight(const KRV_COMBRIX_Carpet& carpet, const KRV_COMBRIX_PositionManagement::Position& position)
{
  if (position.m_bars.empty()) return 0.0;
  return carpet.getRealisation().getBar(position.m_bars.begin()->first).weight(true);
}

// Closes the carpet and pops the pushed transform on every way out.
struct DrawScope {
  KRV_COMBRIX_Carpet* carpet = nullptr;
  AcGiViewportDraw* draw = nullptr;
  bool pushed = false;
  ~DrawScope()
  {
    // The pop depends on the result of the push, so a push that did not take place is not undone.
    // It comes before the close, while the draw context is still in use.
    if (pushed) draw->geometry().popModelTransform();
    if (carpet) check(carpet->close(), kSrc, __LINE__);
  }
};
}  // namespace

void KRV_COMBRIX_SteelList::eraseSelf()
{
  // Expects the list to be open for read, as it is during a draw, and returns it to that state
  // after erasing. The draw must return straight after this call.
  check(upgradeOpen(), kSrc, __LINE__);
  check(erase(), kSrc, __LINE__);
  check(downgradeOpen(), kSrc, __LINE__);
}

Acad::ErrorStatus KRV_COMBRIX_SteelList::audit(AcDbAuditInfo* info)
{
  try {
    const Acad::ErrorStatus base = AcDbEntity::audit(info);
    // Without audit info there is nowhere to report to, and a list already erased needs no further
    // repair.
    if (!info || isErased()) return base;
    // What the draw finds when it erases the list.
    bool carpetHeld = m_carpetId.isValid() && !m_carpetId.isErased();
    if (carpetHeld) {
      KRV_COMBRIX_Carpet* carpet = nullptr;
      const Acad::ErrorStatus opened = acdbOpenObject(carpet, m_carpetId, AcDb::kForRead, false);
      // Only an erased carpet counts as lost. One that fails to open for another reason, for
      // instance because it is open elsewhere, leaves the list alone.
      carpetHeld = opened != Acad::eWasErased && opened != Acad::ePermanentlyErased;
      if (opened == Acad::eOk) check(carpet->close(), kSrc, __LINE__);
    }
    if (carpetHeld) return base;
    plat::db::auditError(info, plat::db::auditName(this), L"Carpet " + plat::db::auditHandle(m_carpetId),
                         L"Not in the drawing", [this]() {
                           // The repair needs the list open for write already, unlike eraseSelf,
                           // which upgrades it from a read open.
                           assertWriteEnabled();
                           check(erase(), kSrc, __LINE__);
                           return std::wstring(L"Erased");
                         });
    return base;
  } catch (...) {
    krv::base::reportCriticalError(g_reportedDraw);
    return Acad::eOk;
  }
}

void KRV_COMBRIX_SteelList::subViewportDraw(AcGiViewportDraw* draw)
{
  try {
    if (!m_carpetId.isValid()) {
      eraseSelf();
      return;
    }
    draw->subEntityTraits().setLayer(layerId());
    const AcDbObjectId viewport = draw->viewportObjectId();
    DrawScope scope;
    scope.draw = draw;
    const Acad::ErrorStatus opened = acdbOpenObject(scope.carpet, m_carpetId, AcDb::kForRead, false);
    // An erased carpet takes its list with it. Any other failure, handled below, skips this draw
    // but keeps the list, as the carpet may open next time.
    if (opened == Acad::eWasErased || opened == Acad::ePermanentlyErased) {
      // Cleared so that the scope does not close a carpet that was not opened.
      scope.carpet = nullptr;
      eraseSelf();
      return;
    }
    if (opened != Acad::eOk || !scope.carpet) {
      check(opened, kSrc, __LINE__);
      scope.carpet = nullptr;
      return;
    }
    KRV_COMBRIX_PaperSpaceDefinition::Def record;
    // The scope closes the carpet on this way out too; nothing has been pushed yet.
    if (!scope.carpet->showMe(viewport, record)) return;
    scope.pushed = draw->geometry().pushModelTransform(m_matrix);
    drawTable(*scope.carpet, draw);
  } catch (...) {
    krv::base::reportCriticalError(g_reportedDraw);
  }
}

void KRV_COMBRIX_SteelList::drawTable(const KRV_COMBRIX_Carpet& carpet, AcGiViewportDraw* draw) const
{
  calculateCellWidths(carpet);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  // Kept so that the colour set for the table can be put back at the end.
  const Adesk::UInt16 colour = traits.color();
  traits.setColor(carpet.getProperties().steelListColor().colorIndex());
  const std::size_t n = carpet.getPositionManagement()->positions().size();
  // The text height as it would appear after the vertical scale. Below 2.5 the table is split into
  // two parts side by side, which leaves room for larger text.
  const double c0 = m_verticalScale * m_textHeight;
  AcGePoint3d weights;
  if (c0 < 2.5) {
    // Raises the text to 2.5, but at most doubles it. A text height of 5 with scale 0.4 gives c0 =
    // 2 and f = 1.25, so drawText gets 6.25 and draws 6.25 * 0.4 = 2.5. With c0 = 1, f is 2 and
    // the text is drawn at 2.
    const double f = c0 / 2.5 > 0.5 ? 2.5 / c0 : 2.0;
    // Fits the seven columns into half the width less 2. For m_width = 192 the cells add up to
    // 160; they become 80 - 1.6667 = 78.3333, and times 1.2 that is 94 = 96 - 2. With the second
    // part starting at 98, a gap of 4 stays between them.
    for (double& w : m_cellWidths) w = 0.5 * w - 1.6666666666666667 / 7;
    // Counts the two footer rows, which go to the second part. With 7 positions the first part
    // takes 4 and the second 3 plus the footer; with 10 it is 6 and 4 plus the footer.
    const std::size_t half = (n + 2) / 2;
    const Part part{AcGePoint3d::kOrigin, 0.5 * m_width - 2, f * m_textHeight, f * m_rowHeight, 0.5 * m_widthFactor};
    AcGePoint3d a = AcGePoint3d::kOrigin, b(0.5 * m_width + 2, 0, 0);
    drawTable(carpet, draw, a, part, 0, half, false);
    drawTable(carpet, draw, b, part, half, n, true);
    // Both calls moved their point below their own part. The smaller y is the lower one, so the
    // weight lines clear both.
    weights = AcGePoint3d(0, std::min(a.y, b.y), 0);
    drawCarpetWeight(carpet, draw, weights, Part{weights, m_width, f * m_textHeight, f * m_rowHeight, m_widthFactor});
  } else {
    const Part part{AcGePoint3d::kOrigin, m_width, m_textHeight, m_rowHeight, m_widthFactor};
    weights = AcGePoint3d::kOrigin;
    drawTable(carpet, draw, weights, part, 0, n, true);
    drawCarpetWeight(carpet, draw, weights, part);
  }
  traits.setColor(colour);
}

void KRV_COMBRIX_SteelList::drawTable(const KRV_COMBRIX_Carpet& carpet, AcGiViewportDraw* draw, AcGePoint3d& point,
                                      const Part& part, std::size_t first, std::size_t count, bool withFooter) const
{
  const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;
  const double c = part.rowHeight, a = part.width;
  const KRV_COMBRIX_Properties& properties = carpet.getProperties();
  const KRV_COMBRIX_Properties::InputUnit lengths = properties.inputUnitForLengths();
  const double k = lengths.factor;
  const AcGePoint3d p = point;
  drawLine(draw, p, p + a * x);
  // The column starts.
  std::vector<double> starts{0.0};
  // Seven cells give seven starts, the first being 0. Cells of 20, 20, 20, 20, 20, 30, 30 start at
  // 0, 24, 48, 72, 96, 120 and 156, and the last column ends at 192.
  for (std::size_t i = 0; i + 1 < m_cellWidths.size(); ++i) starts.push_back(starts.back() + 1.2 * m_cellWidths[i]);
  const std::vector<CString> headers{text(1048),
                                     text(1049),
                                     withUnit(1050, properties.inputUnitForDiameters().unit),
                                     withUnit(1051, lengths.unit),
                                     text(1052),
                                     withUnit(1054, lengths.unit),
                                     text(1055)};
  // Half of a 1.2 wide column is 0.6 of its cell, so each header is centred between the rulings.
  for (std::size_t i = 0; i < headers.size() && i < m_cellWidths.size(); ++i)
    drawText(draw, headers[i], p - 0.35 * part.textHeight * m_verticalScale * y + (starts[i] + 0.6 * m_cellWidths[i]) * x,
             true, part);
  drawLine(draw, p - 1.4 * c * y, p - 1.4 * c * y + a * x);
  // A row advances by 1.65 row heights but its rule lies at 1.4, which leaves 0.25 between the
  // rule and the next text.
  AcGePoint3d r = p - 1.65 * c * y;
  const KRV_COMBRIX_PositionManagement& pm = *carpet.getPositionManagement();
  const auto& positions = pm.positions();
  auto it = positions.begin();
  // Limited to the size because the second part of an empty table starts at 1, and advancing past
  // the end is undefined.
  std::advance(it, std::min(first, positions.size()));
  for (std::size_t drawn = 0; it != positions.end() && drawn < count; ++it, ++drawn) {
    const KRV_COMBRIX_PositionManagement::Position& position = it->second;
    const double bars = static_cast<double>(position.m_bars.size());
    // The cells follow the order of the headers; the fifth is empty here but must be passed to
    // keep the later ones in their columns. Total length and weight multiply one bar's values by
    // the number of bars.
    drawRow(draw, r,
            {number(position.m_number), number(static_cast<long long>(position.m_bars.size())),
             diameterText(position.m_diameter), lengthText(position.m_length, k), CString(),
             lengthText(bars * position.m_length, k), weightText(bars * barWeight(carpet, position))},
            part);
    drawLine(draw, r - 1.4 * c * y, r - 1.4 * c * y + a * x);
    r -= 1.65 * c * y;
  }
  if (withFooter) {
    if (!positions.empty()) {
      const std::vector<double> belts = carpet.getDefinition().interconnectsLengths();
      // The belts and rolling aids are numbered on from the last position's key, as last + 1 and
      // last + 2. An empty table has no such key, hence the tests for it.
      const int last = positions.rbegin()->first;
      drawRow(draw, r,
              {number(last + 1), number(static_cast<long long>(belts.size())), L"20", L"- X -", text(1056),
               lengthText(std::accumulate(belts.begin(), belts.end(), 0.0), k), weightText(pm.weightOfInterconnects())},
              part);
    }
    drawLine(draw, r - 1.4 * c * y, r - 1.4 * c * y + a * x);
    r -= 1.65 * c * y;
    if (!positions.empty()) {
      // Each piece is counted as 1.2 m long, so 10 pieces show a total of 12 m in the length unit.
      const int belts = carpet.getDefinition().numberOfInterconnects();
      drawRow(draw, r,
              {number(positions.rbegin()->first + 2), number(belts), L"12", lengthText(1.2, k), CString(),
               lengthText(belts * 1.2, k), weightText(pm.weightOfRollingAids())},
              part);
      r -= (1.4 * m_rowHeight + 0.25) * y;
    }
    drawLine(draw, r, r + a * x);
  } else {
    // Takes back the gap after the last row, since 1.65 - 0.25 is 1.4, so the frame ends on that
    // row's rule.
    r += 0.25 * c * y;
  }
  drawLine(draw, p, AcGePoint3d(p.x, r.y, 0));
  // Draws the right edge of each column; the last one closes the frame.
  for (std::size_t i = 0; i < m_cellWidths.size(); ++i) {
    const AcGeVector3d at = (starts[i] + 1.2 * m_cellWidths[i]) * x;
    drawLine(draw, p + at, AcGePoint3d(p.x, r.y, 0) + at);
  }
  // Hands the caller the point half a row below the frame, for what follows.
  point = AcGePoint3d(p.x, r.y, 0) - 0.5 * m_rowHeight * y;
}

void KRV_COMBRIX_SteelList::drawRow(AcGiViewportDraw* draw, const AcGePoint3d& point,
                                    const std::vector<CString>& cells, const Part& part) const
{
  double start = 0.0;
  // Text is right-aligned at the end of its cell, leaving a margin of 0.2 cell widths: in a column
  // of 24, it ends at 20. An empty cell draws nothing but still moves the start on.
  for (std::size_t i = 0; i < cells.size() && i < m_cellWidths.size(); ++i) {
    if (!cells[i].IsEmpty())
      drawText(draw, cells[i], point + (start + m_cellWidths[i]) * AcGeVector3d::kXAxis, false, part);
    start += 1.2 * m_cellWidths[i];
  }
}

void KRV_COMBRIX_SteelList::drawText(AcGiViewportDraw* draw, const CString& contents, const AcGePoint3d& at,
                                     bool centred, const Part& part) const
{
  AcDbText text;
  const AcGiSubEntityTraits& traits = draw->subEntityTraits();
  check(text.setTextString(static_cast<const wchar_t*>(contents)), kSrc, __LINE__);
  if (m_textStyleId.isValid()) check(text.setTextStyle(m_textStyleId), kSrc, __LINE__);
  // The temporary text is an entity with its own colour and layer, so both are copied from the
  // current traits.
  check(text.setColorIndex(traits.color()), kSrc, __LINE__);
  check(text.setHeight(part.textHeight * m_verticalScale), kSrc, __LINE__);
  // A table squeezed in width narrows its letters too, but a stretched one does not widen them: a
  // scale of 0.8 turns a factor of 1 into 0.8, a scale of 2 leaves it at 1.
  check(text.setWidthFactor(m_horizontalScale < 1 ? part.widthFactor * m_horizontalScale : part.widthFactor), kSrc,
        __LINE__);
  check(text.setOblique(m_obliqueAngle), kSrc, __LINE__);
  check(text.setNormal(AcGeVector3d::kZAxis), kSrc, __LINE__);
  if (traits.layerId().isValid()) check(text.setLayer(traits.layerId()), kSrc, __LINE__);
  check(text.setHorizontalMode(centred ? AcDb::kTextCenter : AcDb::kTextRight), kSrc, __LINE__);
  check(text.setVerticalMode(AcDb::kTextTop), kSrc, __LINE__);
  check(text.setAlignmentPoint(at), kSrc, __LINE__);
  // With centred or right-aligned text the insertion point follows from the alignment point, and
  // this call works it out. The text is in no database, so one is passed for its style.
  check(text.adjustAlignment(acdbHostApplicationServices()->workingDatabase()), kSrc, __LINE__);
  draw->geometry().draw(&text);
}

void KRV_COMBRIX_SteelList::drawLine(AcGiViewportDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to) const
{
  const AcGePoint3d points[] = {from, to};
  draw->geometry().polyline(2, points, nullptr, -1);
}

void KRV_COMBRIX_SteelList::drawCarpetWeight(const KRV_COMBRIX_Carpet& carpet, AcGiViewportDraw* draw,
                                             AcGePoint3d& point, const Part& part) const
{
  const KRV_COMBRIX_PositionManagement& pm = *carpet.getPositionManagement();
  const double net = carpet.getRealisation().carpetWeight();
  const double gross = pm.weightOfInterconnects() + net + pm.weightOfRollingAids();
  for (const auto& line : {std::make_pair(1057, net), std::make_pair(1058, gross)}) {
    const CString weight = weightText(line.second);
    if (!weight.IsEmpty()) {
      CString filled;
      // The resource text is the format itself and must hold one placeholder for a wide string, in
      // every language.
      filled.Format(static_cast<const wchar_t*>(text(line.first)), static_cast<const wchar_t*>(weight));
      drawText(draw, filled, point + m_width * AcGeVector3d::kXAxis, false, part);
    }
    // Moves down even when a weight was left out, so the second line keeps its place.
    point -= 1.65 * part.rowHeight * AcGeVector3d::kYAxis;
  }
}
