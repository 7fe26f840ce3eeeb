// The realisation on the plans of a viewport: bars and labels on the check
// and production plans with their traits, extents, grips and stretch points
// of labels and bars, and the bars as edge sub-entities.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_Properties.h"

#include "db/dbsubeid.h"
#include "dbextents.h"
#include "gi/gidraw.h"
#include "gi/gitraits.h"

namespace {
// One marker serves all labels of a plan. Bars take their descriptor plus 100, so a bar numbered
// from 0 upwards never shares it.
constexpr int kLabelMarker = 1;
constexpr unsigned long kEdge = 2;
}  // namespace

// Without a carpet the answer is false and the properties are not asked. The label grips and
// stretch points depend on this as well as the check plan.
bool KRV_COMBRIX_CarpetRealisation::labelsShownInCheck() const
{
  return getCarpet() && getProperties().showLabelInCheck(getCarpet()->isAutomaticLaying());
}

// True means that a bar, a label or the position management stopped the draw. With both flags at 1
// the check plan goes first, and the production plan follows only if the check plan returned
// false. A flag counts only at exactly 1.
bool KRV_COMBRIX_CarpetRealisation::worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                              const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale)
{
  if (record.m_checkPlan == 1 && worldDrawCheckPlan(draw, dragging, twistAngle, record, scale)) return true;
  if (record.m_productionPlan == 1) return worldDrawProductionPlan(draw, dragging, twistAngle, record, scale);
  return false;
}

// Changes colour, line weight, line type and selection marker and puts none of them back, so both
// plans save the traits before calling it. Without a carpet the bars start from the traits as they
// come in. The first bar to return true ends the walk and leaves the rest undrawn.
bool KRV_COMBRIX_CarpetRealisation::drawBars(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                             const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  if (getCarpet()) {
    const KRV_COMBRIX_Properties& properties = getProperties();
    traits.setColor(properties.steelbarColor().colorIndex());
    traits.setLineWeight(properties.steelbarLineWeight());
    traits.setLineType(properties.steelbarLinetype());
  }
  for (KRV_COMBRIX_SteelbarRealisation& bar : m_bars) {
    // Descriptor 3 gives marker 103, and subentPtr takes 100 off again to index m_bars. A picked
    // edge thus leads to the right bar only while each descriptor equals the bar's place in the
    // list.
    traits.setSelectionMarker(static_cast<Adesk::LongPtr>(bar.descriptor() + 100));
    if (bar.worldDraw(draw, dragging, twistAngle, record, scale)) return true;
  }
  return false;
}

namespace {
// The traits a plan changes, kept to be put back.
struct SavedTraits {
  // Reads the traits as they are at this moment, so it has to be built before drawBars sets the
  // bar colour and line type.
  explicit SavedTraits(AcGiSubEntityTraits& traits)
      : t(traits), colour(traits.trueColor()), weight(traits.lineWeight()), linetype(traits.lineTypeId()),
        layer(traits.layerId())
  {
  }
  // Putting back the true colour also undoes a colour set by index. The selection marker is not
  // among the saved values and stays as last set.
  void restore()
  {
    t.setLineType(linetype);
    t.setLineWeight(weight);
    t.setTrueColor(colour);
    t.setLayer(layer);
  }
  AcGiSubEntityTraits& t;
  AcCmEntityColor colour;
  AcDb::LineWeight weight;
  AcDbObjectId linetype;
  AcDbObjectId layer;
};

// The labels of a plan: label marker, the plan's first colour, and with
// the carpet's properties their line weight and layer. A label that stops
// the draw leaves the traits but the layer; otherwise they are put back.
bool drawLabels(KRV_COMBRIX_CarpetRealisation::LabelMap& labels, const KRV_COMBRIX_Properties* properties,
                AcGiViewportDraw* draw, bool dragging, double twistAngle,
                const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale, SavedTraits& saved)
{
  AcGiSubEntityTraits& traits = saved.t;
  traits.setSelectionMarker(kLabelMarker);
  traits.setTrueColor(saved.colour);
  // Null when there is no carpet; the labels then keep the line weight and layer that are already
  // set.
  if (properties) {
    traits.setLineWeight(properties->labelLineWeight());
    traits.setLayer(properties->labelLayer());
  }
  for (auto& label : labels)
    if (label.second.worldDraw(draw, dragging, twistAngle, record, scale)) {
      traits.setLayer(saved.layer);
      return true;
    }
  saved.restore();
  return false;
}
}  // namespace

bool KRV_COMBRIX_CarpetRealisation::worldDrawCheckPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                                       const KRV_COMBRIX_PaperSpaceDefinition::Def& record,
                                                       double scale)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  SavedTraits saved(traits);
  if (drawBars(draw, dragging, twistAngle, record, scale)) return true;
  // With labels switched off nothing further on would undo the bar traits, so they are put back
  // here. Past this test a carpet is certain, which is why the properties can be passed below
  // without a null test.
  if (!labelsShownInCheck()) {
    saved.restore();
    return false;
  }
  return drawLabels(labelsToDraw(scale), &getProperties(), draw, dragging, twistAngle, record, scale, saved);
}

bool KRV_COMBRIX_CarpetRealisation::worldDrawProductionPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                                            const KRV_COMBRIX_PaperSpaceDefinition::Def& record,
                                                            double scale)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  SavedTraits saved(traits);
  if (drawBars(draw, dragging, twistAngle, record, scale)) return true;
  // Unlike the check plan, this plan draws its labels without asking labelsShownInCheck, so it can
  // get here with no carpet and must then pass null instead of the properties.
  const KRV_COMBRIX_Properties* properties = getCarpet() ? &getProperties() : nullptr;
  if (drawLabels(labelsToDraw(scale), properties, draw, dragging, twistAngle, record, scale, saved)) return true;
  return m_positionManagement.worldDraw(draw, dragging, twistAngle, record, scale);
}

// Null stands for no label set at any scale, and callers then go on with the bars alone. As soon
// as one set exists, even this const call can add another to m_labelSets.
const KRV_COMBRIX_CarpetRealisation::LabelMap* KRV_COMBRIX_CarpetRealisation::labelsForScale(double scale) const
{
  if (m_labelSets.empty()) return nullptr;
  // The labels stand where a draw at the scale puts them: a scale no draw
  // has visited gets its set made and arranged here, as the draw makes it,
  // and kept out of the record as well.
  return &const_cast<KRV_COMBRIX_CarpetRealisation*>(this)->labelsToDraw(scale);
}

void KRV_COMBRIX_CarpetRealisation::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                                   const KRV_COMBRIX_PaperSpaceDefinition::Def& record,
                                                   double scale) const
{
  getGeomExtentsWithoutLabels(extents, matrix, record, scale);
  if (record.m_productionPlan != 1 && record.m_checkPlan != 1) return;
  if (const LabelMap* labels = labelsForScale(scale))
    for (const auto& label : *labels) label.second.getGeomExtents(extents, matrix, record, scale);
}

void KRV_COMBRIX_CarpetRealisation::getGeomExtentsWithoutLabels(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                                                const KRV_COMBRIX_PaperSpaceDefinition::Def& record,
                                                                double scale) const
{
  if (record.m_productionPlan != 1 && record.m_checkPlan != 1) return;
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) bar.getGeomExtents(extents, matrix, record, scale);
}

bool KRV_COMBRIX_CarpetRealisation::showGripsForPositionLabels() const
{
  if (!getCarpet()) return false;
  KRV_COMBRIX_PaperSpaceDefinition::Def record;
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  // showMe is asked about the bridge's current viewport, or about a null id if there is no bridge.
  getCarpet()->showMe(bridge ? bridge->currentViewport() : AcDbObjectId(), record);
  return labelsShownInCheck() || record.m_productionPlan == 1;
}

// count runs on from the labels to the bars, and moveGripPointsAt numbers the grips in the same
// way. Both must use the same condition and the same order, or a grip would move a different part.
void KRV_COMBRIX_CarpetRealisation::getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>& osnapModes,
                                                  AcArray<int>& geometryIds, const AcGeMatrix3d& matrix, double scale,
                                                  int& count) const
{
  if (showGripsForPositionLabels())
    if (const LabelMap* labels = labelsForScale(scale))
      for (const auto& label : *labels) label.second.getGripPoints(points, osnapModes, geometryIds, matrix, scale, count);
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars)
    bar.getGripPoints(points, osnapModes, geometryIds, matrix, scale, count);
}

void KRV_COMBRIX_CarpetRealisation::moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                                     const AcGeMatrix3d& matrix, double scale, bool viaCarpet,
                                                     int& count)
{
  if (showGripsForPositionLabels() && labelsForScale(scale)) {
    // The labels own the numbers from here up to the count after the loop. If that runs from 0 to
    // 3, index 2 is a label's and index 3 already belongs to the bars.
    const int first = count;
    for (auto& label : getLabelsForScale(scale))
      label.second.moveGripPointsAt(indices, offset, matrix, scale, viaCarpet, count);
    if (movesLabel(indices, first, count)) keepLabelSet(scale);
  }
  // A bar that a grip joins with another leaves the list: walk by index.
  for (std::size_t i = 0; i < m_bars.size(); ++i) m_bars[i].moveGripPointsAt(indices, offset, matrix, scale, viaCarpet, count);
}

// The range is half open: first belongs to the labels, end does not. Labels without points give
// first equal to end, and the answer is false.
bool KRV_COMBRIX_CarpetRealisation::movesLabel(const AcArray<int>& indices, int first, int end)
{
  for (int i = 0; i < indices.length(); ++i)
    if (indices[i] >= first && indices[i] < end) return true;
  return false;
}

// Labels give stretch points only where labelsShownInCheck holds; the production flag that lets
// label grips through plays no part. moveStretchPointsAt tests the same, which keeps both
// numberings alike.
void KRV_COMBRIX_CarpetRealisation::getStretchPoints(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix,
                                                     double scale, int& count) const
{
  if (labelsShownInCheck())
    if (const LabelMap* labels = labelsForScale(scale))
      for (const auto& label : *labels) label.second.getStretchPoints(points, matrix, scale, count);
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) bar.getStretchPoints(points, matrix, scale, count);
}

void KRV_COMBRIX_CarpetRealisation::moveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                                        const AcGeMatrix3d& matrix, double scale, bool viaCarpet,
                                                        int& count)
{
  if (labelsShownInCheck() && labelsForScale(scale)) {
    const int first = count;
    for (auto& label : getLabelsForScale(scale))
      label.second.moveStretchPointsAt(indices, offset, matrix, scale, viaCarpet, count);
    if (movesLabel(indices, first, count)) keepLabelSet(scale);
  }
  // One set for the whole move, outside the loop, so each bar is handed the same three variables
  // and the next move starts again from 0.
  UserRequest shorter = 0, outside = 0, warning = 0;
  for (std::size_t i = 0; i < m_bars.size(); ++i)
    m_bars[i].moveStretchPointsAt(indices, offset, matrix, scale, viaCarpet, count, shorter, outside, warning);
}

void KRV_COMBRIX_CarpetRealisation::getSubentPathsAtGsMarker(unsigned long type, int marker, const AcGePoint3d&,
                                                             const AcGeMatrix3d&, std::vector<AcDbFullSubentPath>& paths,
                                                             const AcArray<AcDbObjectId>& stack,
                                                             const AcGeMatrix3d&) const
{
  // The marker goes into the path unchanged, its 100 included, so marker 103 becomes edge index
  // 103.
  if (type != kEdge || !validNumber(marker)) return;
  paths.emplace_back(stack, AcDbSubentId(AcDb::kEdgeSubentType, marker));
}

void KRV_COMBRIX_CarpetRealisation::getGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                             AcArray<std::int64_t>& markers) const
{
  const AcDbSubentId id = path.subentId();
  if (id.type() == AcDb::kEdgeSubentType && validNumber(static_cast<int>(id.index()))) markers.append(id.index());
}

AcDbEntity* KRV_COMBRIX_CarpetRealisation::subentPtr(const AcDbFullSubentPath& path, const AcGeMatrix3d& matrix) const
{
  const AcDbSubentId id = path.subentId();
  // Tested before 100 is taken off: an index below 100 would wrap to a huge position in the size_t
  // cast. Index 103 reads m_bars[3].
  if (id.type() != AcDb::kEdgeSubentType || !validNumber(static_cast<int>(id.index()))) return nullptr;
  return m_bars[static_cast<std::size_t>(id.index() - 100)].subentPtr(path, matrix);
}
