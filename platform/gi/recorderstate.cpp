/*
 * Runs the drawing calls of a drawable and turns what they draw into list entries, or hands it to
 * an encoder when one is set. drawTop and saveTop start from reset state, let the drawable set its
 * traits and then draw. drawNested works inside a running draw: it inherits the traits and puts
 * the outer state back afterwards. They share the transform stack, the clip depth and the pass,
 * with floors that keep a nested drawable off the transforms and clips of its outer one. Once
 * aborted is set, new draws and primitives are refused.
 */
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/giclipboundary.h"
#include "gi/gidrawable.h"
#include "proxygraphicsencoder.h"
#include "recorderimp.h"
#include "textstylememo.h"

// The recorder's shared state, its traits, context and views.

namespace plat::gi::detail {

namespace {

// The linetype and line weight of a layer; false when it cannot be read.
bool layerLinetypeAndWeight(AcDbObjectId layer, AcDbObjectId& linetype, AcDb::LineWeight& weight)
{
  AcDbLayerTableRecord* record = nullptr;
  if (layer.isNull() || acdbOpenObject(record, layer, AcDb::kForRead) != Acad::eOk)
    return false;
  // Both values are copied out before the record is closed, since the pointer must not be used
  // after that.
  linetype = record->linetypeObjectId();
  weight = record->lineWeight();
  record->close();
  return true;
}

bool isByLayerLinetype(AcDbObjectId id)
{
  const AcDbDatabase* db = id.database();
  // A null id counts as by layer, so a linetype that was never set follows the layer.
  return id.isNull() || (db != nullptr && id == db->byLayerLinetype());
}

bool isByBlockLinetype(AcDbObjectId id)
{
  const AcDbDatabase* db = id.database();
  // A null id has no database and so is never by block.
  return db != nullptr && id == db->byBlockLinetype();
}

// A drawable drawn by another (a block's entity by its reference) takes
// the linetype and line weight it has "by block" from the one drawing it:
// the outer one's own, or its layer's where that is by layer.
void takeByBlock(Traits& inner, const Traits& outer)
{
  const bool linetype = isByBlockLinetype(inner.linetype);
  const bool weight = inner.lineWeight == AcDb::kLnWtByBlock;
  if (!linetype && !weight)
    return;
  AcDbObjectId layerLinetype;
  AcDb::LineWeight layerWeight = AcDb::kLnWtByLwDefault;
  // The layer is opened at most once, and only if a value that is by block inside is by layer
  // outside.
  const bool outerLayer =
      (linetype && isByLayerLinetype(outer.linetype)) || (weight && outer.lineWeight == AcDb::kLnWtByLayer);
  const bool layerRead = outerLayer && layerLinetypeAndWeight(outer.layer, layerLinetype, layerWeight);
  if (linetype) {
    // An outer value that is itself by block is copied as it is, so the inner one stays by block.
    // It also stays so when the outer layer cannot be read.
    if (!isByLayerLinetype(outer.linetype))
      inner.linetype = outer.linetype;
    else if (layerRead)
      inner.linetype = layerLinetype;
  }
  if (weight) {
    if (outer.lineWeight != AcDb::kLnWtByLayer)
      inner.lineWeight = outer.lineWeight;
    else if (layerRead)
      inner.lineWeight = layerWeight;
  }
}

}  // namespace

// TraitsImp

void TraitsImp::setColor(const Adesk::UInt16 color)
{
  value.color.setColorIndex(static_cast<Adesk::Int16>(color));
}

Adesk::UInt16 TraitsImp::color() const
{
  if (!value.color.isByColor())
    return static_cast<Adesk::UInt16>(value.color.colorIndex());
  // The index of an RGB colour is kept with the colour it was found for, so a run of equal colours
  // asks for it once. The isByColor test rejects a kept colour that is not RGB, such as one not
  // yet filled in.
  if (!mIndexed.isByColor() || !(mIndexed == value.color)) {
    mIndex = value.color.colorIndex();
    mIndexed = value.color;
  }
  return static_cast<Adesk::UInt16>(mIndex);
}

void TraitsImp::setPlotStyleName(AcDb::PlotStyleNameType type, const AcDbObjectId& id)
{
  value.plotStyleType = type;
  // The id is kept only for the by-id type; with any other type getPlotStyleNameId gives back a
  // null id.
  value.plotStyle = type == AcDb::kPlotStyleNameById ? id : AcDbObjectId::kNull;
}

AcDb::PlotStyleNameType TraitsImp::getPlotStyleNameId(AcDbObjectId& idResult) const
{
  idResult = value.plotStyle;
  return value.plotStyleType;
}

// ContextImp

Adesk::Boolean ContextImp::isPsOut() const { return mState.options.psOut; }
Adesk::Boolean ContextImp::isPlotGeneration() const { return mState.options.plotGeneration; }
AcDbDatabase* ContextImp::database() const { return mState.options.database; }
// The depth also counts clips opened by outer drawables, so a nested one sees that it is being
// clipped.
bool ContextImp::isBoundaryClipping() const { return mState.clipDepth > 0; }

// ViewportImp

ViewportImp::ViewportImp(const RecorderState& state, const ViewportSpec& spec) : mState(state), mSpec(spec)
{
  // The eye's z axis points from the target back to the camera. With the camera at (0,0,10), the
  // target at the origin and up (0,1,0), z is (0,0,1), x is (1,0,0) and mUp is (0,1,0).
  AcGeVector3d z = spec.camera - spec.target;
  z = z.isZeroLength() ? AcGeVector3d::kZAxis : z.normal();
  AcGeVector3d x = spec.up.crossProduct(z);
  // The cross product vanishes when up is zero or parallel to the view direction; x then has to
  // come from z alone.
  if (x.isZeroLength())
    plat::arbitraryXAxis(z, x);
  else
    x.normalize();
  // z and x are perpendicular unit vectors, so mUp is one too, even where the given up vector
  // leans.
  mUp = z.crossProduct(x);
  // The origin of eye space is the target, not the camera; dcToWorld relies on this.
  mEyeToWorld.setCoordSystem(spec.target, x, mUp, z);
  mWorldToEye = mEyeToWorld.inverse();
}

void ViewportImp::getModelToEyeTransform(AcGeMatrix3d& xMat) const
{
  // The model matrix is read at each call, so the result follows the transforms pushed at that
  // moment. It applies first, then the view.
  xMat = mWorldToEye * mState.model();
}

void ViewportImp::getEyeToModelTransform(AcGeMatrix3d& xMat) const
{
  xMat = mState.model().inverse() * mEyeToWorld;
}

void ViewportImp::getNumPixelsInUnitSquare(const AcGePoint3d&, AcGePoint2d& pixelArea, bool) const
{
  // The scale is the same all over the view, so the point does not matter.
  pixelArea.set(mSpec.pixelsPerUnit, mSpec.pixelsPerUnit);
}

void ViewportImp::getViewportDcCorners(AcGePoint2d& lower_left, AcGePoint2d& upper_right) const
{
  lower_left.set(0.0, 0.0);
  upper_right.set(mSpec.widthPixels, mSpec.heightPixels);
}

Adesk::Boolean ViewportImp::getFrontAndBackClipValues(Adesk::Boolean& clip_front, Adesk::Boolean& clip_back,
                                                      double& front, double& back) const
{
  clip_front = mSpec.clipFront;
  clip_back = mSpec.clipBack;
  front = mSpec.front;
  back = mSpec.back;
  return mSpec.clipFront || mSpec.clipBack;
}

Adesk::Boolean ViewportImp::layerVisible(const AcDbObjectId& idLayer) const
{
  for (const AcDbObjectId& hidden : mSpec.hiddenLayers)
    if (hidden == idLayer)
      return Adesk::kFalse;
  return Adesk::kTrue;
}

AcGePoint3d ViewportImp::dcToWorld(const AcGePoint3d& dc) const
{
  // Device coordinates start at the lower left corner, and the middle of the viewport falls on the
  // target. At 800 by 600 pixels and 2 pixels per unit, (500, 300) becomes (50, 0) in eye space.
  // The z of dc is dropped, and a scale that is not positive counts as 1.
  const double ppu = mSpec.pixelsPerUnit > 0.0 ? mSpec.pixelsPerUnit : 1.0;
  const AcGePoint3d eye((dc.x - 0.5 * mSpec.widthPixels) / ppu, (dc.y - 0.5 * mSpec.heightPixels) / ppu, 0.0);
  return mEyeToWorld * eye;
}

// RecorderState

RecorderState::RecorderState(const RecorderOptions& opts, const std::vector<ViewportSpec>& specs)
    : options(opts), viewports(specs), context(*this), transforms{AcGeMatrix3d::kIdentity}
{
  world = std::make_unique<AcGiWorldDrawImp>(*this);
  // textStyles stays null unless there is a database and the option is on.
  if (options.database != nullptr && options.keepTextStyles)
    textStyles = std::make_unique<TextStyleMemo>(options.database);
  // The draw object at index i serves viewport i; the draw loops use that index as the pass and
  // the label.
  for (std::size_t i = 0; i < viewports.size(); ++i)
    viewportDraws.push_back(std::make_unique<AcGiViewportDrawImp>(*this, i));
}

RecorderState::~RecorderState() = default;

bool RecorderState::popTransform()
{
  // Entries below the floor belong to the outer drawable, or are the identity at the bottom, and
  // must stay for model() to have a matrix.
  if (transforms.size() <= transformFloor)
    return false;
  transforms.pop_back();
  return true;
}

Adesk::Boolean RecorderState::record(Primitive&& primitive, int label)
{
  return record(std::move(primitive), label, traits.value);
}

Adesk::Boolean RecorderState::record(Primitive&& primitive, int label, const Traits& entryTraits)
{
  // True tells the caller to stop drawing, false to go on.
  if (aborted)
    return Adesk::kTrue;
  if (encoder != nullptr) {
    // The encoder gets only the primitive and its traits; the label and the drawable are kept in
    // list entries alone.
    encoder->add(primitive, entryTraits);
  } else {
    // Made in place: the primitive is moved once.
    makeRoom();
    DisplayEntry& entry = list.emplace_back();
    entry.primitive = std::move(primitive);
    entry.traits = entryTraits;
    entry.viewport = label;
    entry.drawable = drawable;
  }
  return Adesk::kFalse;
}

void RecorderState::clearList()
{
  // An entity draws a few dozen entries of few points: as much room is
  // kept, not that of a long run of points or a long text.
  constexpr std::size_t kKept = 256, kLongest = 1024;
  for (DisplayEntry& entry : list) {
    if (auto* line = std::get_if<Polyline>(&entry.primitive)) {
      // Capacity is tested, not size: three points in a buffer with room for 5000 are let go.
      // Buffers without storage are not worth keeping.
      if (line->points.capacity() > 0 && line->points.capacity() <= kLongest && sparePoints.size() < kKept) {
        line->points.clear();
        sparePoints.push_back(std::move(line->points));
      }
    } else if (auto* text = std::get_if<Text>(&entry.primitive)) {
      // A text is kept whole with its old contents, so whoever reuses it must set its fields anew.
      if (text->text.capacity() <= kLongest && spareTexts.size() < kKept)
        spareTexts.push_back(std::move(*text));
    }
  }
  list.clear();
}

bool RecorderState::pushClip(const AcGiClipBoundary& boundary, int label)
{
  // On false no clip was opened or counted. A popClip after it would end an earlier clip of the
  // same drawable, if one is open.
  if (aborted || boundary.m_aptPoints.length() < 2)
    return false;
  // The outline lies in the clip space; two points are opposite corners of
  // a rectangle.
  std::vector<AcGePoint2d> outline;
  if (boundary.m_aptPoints.length() == 2) {
    const AcGePoint2d& a = boundary.m_aptPoints[0];
    const AcGePoint2d& b = boundary.m_aptPoints[1];
    // Corners (0,0) and (4,3) give (0,0), (4,0), (4,3), (0,3).
    outline = {a, AcGePoint2d(b.x, a.y), b, AcGePoint2d(a.x, b.y)};
  } else {
    outline.assign(boundary.m_aptPoints.begin(), boundary.m_aptPoints.end());
  }
  // The points go from clip space to model space and then to world, so later changes of the
  // transform do not move the clip.
  const AcGeMatrix3d clipToWorld = model() * boundary.m_xToClipSpace.inverse();
  ClipBegin clip;
  for (const AcGePoint2d& p : outline)
    clip.boundary.push_back(clipToWorld * AcGePoint3d(p.x, p.y, 0.0));
  record(std::move(clip), label);
  ++clipDepth;
  return true;
}

void RecorderState::popClip(int label)
{
  // Clips at or below the floor were opened by an outer drawable and are not this one's to end.
  if (clipDepth > clipFloor)
    closeClips(clipDepth - 1, label);
}

void RecorderState::closeClips(int depth, int label)
{
  // Ends are kept even after an abort: their beginnings are in the list.
  for (; clipDepth > depth; --clipDepth)
    if (encoder == nullptr) {
      makeRoom();
      list.push_back(DisplayEntry{ClipEnd{}, traits.value, label, drawable});
    }
}

double RecorderState::deviationFor(int label) const
{
  // A negative label means no particular viewport; any other must be a valid index into viewports.
  if (label < 0)
    return options.deviation;
  // Half a pixel.
  const double ppu = viewports[static_cast<std::size_t>(label)].pixelsPerUnit;
  // At 4 pixels per unit the deviation is 0.125 units.
  return ppu > 0.0 ? 0.5 / ppu : options.deviation;
}

Adesk::Boolean RecorderState::drawNested(AcGiDrawable* d, int label)
{
  if (!d || aborted)
    return aborted;
  const Traits savedTraits = traits.value;
  const AcDbObjectId savedDrawable = drawable;
  const int savedPass = pass;
  const std::size_t savedDepth = transforms.size();
  const std::size_t savedFloor = transformFloor;
  const int savedClipFloor = clipFloor;
  const int savedClipDepth = clipDepth;
  // From here the nested drawable can pop only the transforms and clips it pushes itself.
  transformFloor = savedDepth;
  clipFloor = clipDepth;
  drawable = d->id();
  pass = label;

  // The traits are not reset first, so what the drawable leaves unset comes from the outer one.
  d->setAttributes(&traits);
  takeByBlock(traits.value, savedTraits);
  const Traits attributed = traits.value;
  // A zero result from worldDraw asks for a separate drawing per viewport.
  if (!d->worldDraw(world.get()) && !aborted) {
    for (std::size_t i = 0; i < viewportDraws.size() && !aborted; ++i) {
      // Inside a viewport's pass only that viewport is drawn; a negative label draws them all.
      if (label >= 0 && static_cast<std::size_t>(label) != i)
        continue;
      pass = static_cast<int>(i);
      // Each viewport starts from the traits after setAttributes, without those changed by
      // worldDraw or by the viewport before.
      traits.value = attributed;
      transforms.resize(savedDepth);
      d->viewportDraw(viewportDraws[i].get());
      closeClips(savedClipDepth, pass);
    }
  }
  // Clips and transforms the drawable left open end here, before the outer floors return.
  closeClips(savedClipDepth, label);
  transforms.resize(savedDepth);
  transformFloor = savedFloor;
  clipFloor = savedClipFloor;
  pass = savedPass;
  drawable = savedDrawable;
  traits.value = savedTraits;
  return aborted;
}

Adesk::UInt32 RecorderState::drawTop(AcGiDrawable* d)
{
  // The result is 0 here too, so it cannot be told from a drawable whose flags are 0.
  if (!d || aborted)
    return 0;
  const TextStyleMemo::Drawing drawing(textStyles.get());
  transforms.assign(1, AcGeMatrix3d::kIdentity);
  transformFloor = 1;
  clipDepth = clipFloor = 0;
  pass = -1;
  drawable = d->id();
  traits.value = Traits();

  const Adesk::UInt32 flags = d->setAttributes(&traits);
  const Traits attributed = traits.value;
  const bool worldOnly = d->worldDraw(world.get()) != 0;
  // A clip left open by worldDraw is ended before the viewport passes, which start with none.
  closeClips(0, -1);
  if (!worldOnly) {
    for (std::size_t i = 0; i < viewportDraws.size() && !aborted; ++i) {
      pass = static_cast<int>(i);
      ++sequence;
      traits.value = attributed;
      transforms.assign(1, AcGeMatrix3d::kIdentity);
      d->viewportDraw(viewportDraws[i].get());
      closeClips(0, pass);
    }
  }
  pass = -1;
  transforms.assign(1, AcGeMatrix3d::kIdentity);
  drawable = AcDbObjectId::kNull;
  return flags;
}

// Works as drawTop does, but through saveAs and without viewport passes.
Adesk::UInt32 RecorderState::saveTop(AcDbEntity* entity, AcDb::SaveType type)
{
  if (!entity || aborted)
    return 0;
  const TextStyleMemo::Drawing drawing(textStyles.get());
  transforms.assign(1, AcGeMatrix3d::kIdentity);
  transformFloor = 1;
  clipDepth = clipFloor = 0;
  pass = -1;
  drawable = entity->id();
  traits.value = Traits();
  const Adesk::UInt32 flags = entity->setAttributes(&traits);
  entity->saveAs(world.get(), type);
  closeClips(0, -1);
  transforms.assign(1, AcGeMatrix3d::kIdentity);
  drawable = AcDbObjectId::kNull;
  return flags;
}

}  // namespace plat::gi::detail
