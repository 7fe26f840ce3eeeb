#include "acstring.h"
#include "partread.h"
#include "db/dblinks.h"
#include "db/dbsymtb.h"
#include "dbnames.h"
#include "filer/dwgfiler.h"
#include "filer/memorydwgfiler.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

// The fields of the layer, linetype, text style, UCS, dimension style and
// viewport records.

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbLayerTableRecord)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbLinetypeTableRecord)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbTextStyleTableRecord)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbUCSTableRecord)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbDimStyleTableRecord)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbViewportTableRecord)

namespace {

Acad::ErrorStatus readText(AcDbDwgFiler* filer, std::wstring& text)
{
  AcString s;
  Acad::ErrorStatus es = filer->readString(s);
  if (es == Acad::eOk)
    text = s.kwszPtr();
  return es;
}

bool readFlag(AcDbDwgFiler* filer, bool& flag)
{
  return filer->readBool(&flag) == Acad::eOk;
}

}  // namespace

// Layers.

AcDbLayerTableRecord::AcDbLayerTableRecord()
{
  mColor.setColorIndex(7);
}

AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

bool AcDbLayerTableRecord::isFrozen() const { return mFrozen; }

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen)
{
  assertWriteEnabled();
  mFrozen = frozen;
  return Acad::eOk;
}

bool AcDbLayerTableRecord::isOff() const { return mOff; }

void AcDbLayerTableRecord::setIsOff(bool off)
{
  assertWriteEnabled();
  mOff = off;
}

bool AcDbLayerTableRecord::isLocked() const { return mLocked; }

void AcDbLayerTableRecord::setIsLocked(bool locked)
{
  assertWriteEnabled();
  mLocked = locked;
}

bool AcDbLayerTableRecord::isPlottable() const { return mPlottable; }

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plot)
{
  assertWriteEnabled();
  mPlottable = plot;
  return Acad::eOk;
}

bool AcDbLayerTableRecord::isHidden() const { return mHidden; }

Acad::ErrorStatus AcDbLayerTableRecord::setIsHidden(bool hidden)
{
  assertWriteEnabled();
  mHidden = hidden;
  return Acad::eOk;
}

AcCmColor AcDbLayerTableRecord::color() const { return mColor; }

void AcDbLayerTableRecord::setColor(const AcCmColor& color)
{
  assertWriteEnabled();
  mColor = color;
}

AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const { return mLinetype; }

void AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id)
{
  assertWriteEnabled();
  mLinetype = id;
}

AcDb::LineWeight AcDbLayerTableRecord::lineWeight() const { return mLineWeight; }

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight)
{
  if (weight == AcDb::kLnWtByLayer || weight == AcDb::kLnWtByBlock)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mLineWeight = weight;
  return Acad::eOk;
}

AcDbObjectId AcDbLayerTableRecord::materialId() const { return mMaterial; }

Acad::ErrorStatus AcDbLayerTableRecord::setMaterialId(AcDbObjectId id)
{
  assertWriteEnabled();
  mMaterial = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Adesk::UInt32 color = 0;
    Adesk::Int16 weight = 0;
    readFlag(filer, mFrozen);
    readFlag(filer, mOff);
    readFlag(filer, mLocked);
    readFlag(filer, mPlottable);
    readFlag(filer, mHidden);
    filer->readUInt32(&color);
    plat::readLink(filer, this, mLinetype, plat::LinkKind::LayerLinetype);
    filer->readInt16(&weight);
    plat::readLink(filer, this, mMaterial, plat::LinkKind::LayerMaterial);
    if (filer->filerStatus() == Acad::eOk && !plat::isPackedColor(color))
      return Acad::eDwgObjectImproperlyRead;
    mColor.setColor(color);
    mLineWeight = static_cast<AcDb::LineWeight>(weight);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeBool(mFrozen);
  filer->writeBool(mOff);
  filer->writeBool(mLocked);
  filer->writeBool(mPlottable);
  filer->writeBool(mHidden);
  filer->writeUInt32(mColor.color());
  filer->writeHardPointerId(mLinetype);
  filer->writeInt16(static_cast<Adesk::Int16>(mLineWeight));
  filer->writeHardPointerId(mMaterial);
  return filer->filerStatus();
}

// Linetypes.

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(ACHAR*& comments) const
{
  comments = plat::db::newString(mComments);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& comments) const
{
  comments = mComments.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* comments)
{
  assertWriteEnabled();
  mComments = comments != nullptr ? comments : L"";
  return Acad::eOk;
}

double AcDbLinetypeTableRecord::patternLength() const
{
  assertReadEnabled();
  return mPatternLength;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length)
{
  if (!std::isfinite(length) || length < 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPatternLength = length;
  return Acad::eOk;
}

int AcDbLinetypeTableRecord::numDashes() const
{
  assertReadEnabled();
  return static_cast<int>(mDashes.size());
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count)
{
  if (count < 0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mDashes.resize(static_cast<std::size_t>(count), 0.0);
  return Acad::eOk;
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
  assertReadEnabled();
  return index >= 0 && index < numDashes() ? mDashes[static_cast<std::size_t>(index)] : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length)
{
  if (index < 0 || index >= numDashes())
    return Acad::eInvalidIndex;
  if (!std::isfinite(length))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mDashes[static_cast<std::size_t>(index)] = length;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk || (es = readText(filer, mComments)) != Acad::eOk)
      return es;
    // Drawing files written before the pattern was kept end after the
    // comments: their linetypes keep no dashes.
    if (filer->filerType() == AcDb::kFileFiler) {
      auto* memory = dynamic_cast<plat::MemoryDwgFiler*>(filer);
      plat::ItemTag tag;
      if (memory == nullptr || !memory->stream().peekTag(tag) || tag != plat::ItemTag::Double)
        return Acad::eOk;
    }
    Adesk::UInt32 count = 0;
    double patternLength = 0.0;
    filer->readDouble(&patternLength);
    filer->readUInt32(&count);
    // The count comes from the record: dashes are read one by one, so a
    // damaged count ends at the record's end instead of sizing a list.
    std::vector<double> dashes;
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
      double dash = 0.0;
      if (filer->readDouble(&dash) == Acad::eOk)
        dashes.push_back(std::isfinite(dash) ? dash : 0.0);
    }
    if (filer->filerStatus() != Acad::eOk)
      return filer->filerStatus();
    // As the DXF reader takes it: a length, never below zero.
    mPatternLength = std::isfinite(patternLength) ? std::fabs(patternLength) : 0.0;
    mDashes = std::move(dashes);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(mComments.c_str());
  filer->writeDouble(mPatternLength);
  filer->writeUInt32(static_cast<Adesk::UInt32>(mDashes.size()));
  for (double dash : mDashes)
    filer->writeDouble(dash);
  return filer->filerStatus();
}

// Text styles.

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() = default;

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(ACHAR*& fileName) const
{
  fileName = plat::db::newString(mFileName);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& fileName) const
{
  fileName = mFileName.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* fileName)
{
  assertWriteEnabled();
  mFileName = fileName != nullptr ? fileName : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(ACHAR*& fileName) const
{
  fileName = plat::db::newString(mBigFontFileName);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& fileName) const
{
  fileName = mBigFontFileName.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* fileName)
{
  assertWriteEnabled();
  mBigFontFileName = fileName != nullptr ? fileName : L"";
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::textSize() const { return mTextSize; }

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size)
{
  if (size < 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mTextSize = size;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::xScale() const { return mXScale; }

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double xScale)
{
  if (!(xScale > 0.0))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mXScale = xScale;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::obliquingAngle() const { return mObliquingAngle; }

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle)
{
  assertWriteEnabled();
  mObliquingAngle = angle;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::priorSize() const { return mPriorSize; }

Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size)
{
  if (!(size > 0.0))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPriorSize = size;
  return Acad::eOk;
}

Adesk::Boolean AcDbTextStyleTableRecord::isVertical() const { return mVertical ? Adesk::kTrue : Adesk::kFalse; }

void AcDbTextStyleTableRecord::setIsVertical(Adesk::Boolean vertical)
{
  assertWriteEnabled();
  mVertical = vertical != Adesk::kFalse;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::font(ACHAR*& typeface, Adesk::Boolean& bold, Adesk::Boolean& italic,
                                                 int& charset, int& pitchAndFamily) const
{
  typeface = plat::db::newString(mTypeface);
  bold = mBold ? Adesk::kTrue : Adesk::kFalse;
  italic = mItalic ? Adesk::kTrue : Adesk::kFalse;
  charset = mCharset;
  pitchAndFamily = mPitchAndFamily;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFont(const ACHAR* typeface, Adesk::Boolean bold, Adesk::Boolean italic,
                                                    int charset, int pitchAndFamily)
{
  assertWriteEnabled();
  mTypeface = typeface != nullptr ? typeface : L"";
  mBold = bold != Adesk::kFalse;
  mItalic = italic != Adesk::kFalse;
  mCharset = charset;
  mPitchAndFamily = pitchAndFamily;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Adesk::Int32 charset = 0;
    Adesk::Int32 pitch = 0;
    readText(filer, mFileName);
    readText(filer, mBigFontFileName);
    readText(filer, mTypeface);
    filer->readDouble(&mTextSize);
    filer->readDouble(&mXScale);
    if (!(mXScale > 0.0))
      mXScale = 1.0;  // as DXF reads it
    filer->readDouble(&mObliquingAngle);
    filer->readDouble(&mPriorSize);
    readFlag(filer, mVertical);
    readFlag(filer, mBold);
    readFlag(filer, mItalic);
    filer->readInt32(&charset);
    filer->readInt32(&pitch);
    mCharset = charset;
    mPitchAndFamily = pitch;
    return filer->filerStatus();
  });
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(mFileName.c_str());
  filer->writeString(mBigFontFileName.c_str());
  filer->writeString(mTypeface.c_str());
  filer->writeDouble(mTextSize);
  filer->writeDouble(mXScale);
  filer->writeDouble(mObliquingAngle);
  filer->writeDouble(mPriorSize);
  filer->writeBool(mVertical);
  filer->writeBool(mBold);
  filer->writeBool(mItalic);
  filer->writeInt32(mCharset);
  filer->writeInt32(mPitchAndFamily);
  return filer->filerStatus();
}

// User coordinate systems.

AcDbUCSTableRecord::AcDbUCSTableRecord() : mXAxis(1.0, 0.0, 0.0), mYAxis(0.0, 1.0, 0.0) {}
AcDbUCSTableRecord::~AcDbUCSTableRecord() = default;

AcGePoint3d AcDbUCSTableRecord::origin() const { return mOrigin; }

void AcDbUCSTableRecord::setOrigin(const AcGePoint3d& origin)
{
  assertWriteEnabled();
  mOrigin = origin;
}

AcGeVector3d AcDbUCSTableRecord::xAxis() const { return mXAxis; }

void AcDbUCSTableRecord::setXAxis(const AcGeVector3d& xAxis)
{
  assertWriteEnabled();
  mXAxis = xAxis;
}

AcGeVector3d AcDbUCSTableRecord::yAxis() const { return mYAxis; }

void AcDbUCSTableRecord::setYAxis(const AcGeVector3d& yAxis)
{
  assertWriteEnabled();
  mYAxis = yAxis;
}

Acad::ErrorStatus AcDbUCSTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->readPoint3d(&mOrigin);
    filer->readVector3d(&mXAxis);
    filer->readVector3d(&mYAxis);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus AcDbUCSTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writePoint3d(mOrigin);
  filer->writeVector3d(mXAxis);
  filer->writeVector3d(mYAxis);
  return filer->filerStatus();
}

// Dimension styles.

AcDbDimStyleTableRecord::AcDbDimStyleTableRecord() = default;
AcDbDimStyleTableRecord::~AcDbDimStyleTableRecord() = default;

#define ACDB_DIMVAR_SETTER(NAME, TYPE, MEMBER, CHECK) \
  Acad::ErrorStatus AcDbDimStyleTableRecord::NAME(TYPE v) \
  {                                                       \
    if (!(CHECK))                                         \
      return Acad::eInvalidInput;                         \
    assertWriteEnabled();                                 \
    MEMBER = v;                                           \
    return Acad::eOk;                                     \
  }

ACDB_DIMVAR_SETTER(setDimtxt, double, mDimtxt, v >= 0.0)
ACDB_DIMVAR_SETTER(setDimscale, double, mDimscale, v >= 0.0)
ACDB_DIMVAR_SETTER(setDimtxsty, AcDbObjectId, mDimtxsty, true)
ACDB_DIMVAR_SETTER(setDimclrd, const AcCmColor&, mDimclrd, true)
ACDB_DIMVAR_SETTER(setDimclrt, const AcCmColor&, mDimclrt, true)
ACDB_DIMVAR_SETTER(setDimlwd, AcDb::LineWeight, mDimlwd, v != AcDb::kLnWtByLwDefault)
ACDB_DIMVAR_SETTER(setDimtfill, int, mDimtfill, v >= 0 && v <= 2)
ACDB_DIMVAR_SETTER(setDimtfillclr, const AcCmColor&, mDimtfillclr, true)
ACDB_DIMVAR_SETTER(setDimaltd, int, mDimaltd, v >= 0 && v <= 8)
ACDB_DIMVAR_SETTER(setDimdec, int, mDimdec, v >= 0 && v <= 8)
ACDB_DIMVAR_SETTER(setDimdsep, ACHAR, mDimdsep, v != 0)
ACDB_DIMVAR_SETTER(setDimlfac, double, mDimlfac, v != 0.0)
ACDB_DIMVAR_SETTER(setDimrnd, double, mDimrnd, v >= 0.0)
#undef ACDB_DIMVAR_SETTER

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Adesk::UInt32 clrd = 0, clrt = 0, fillclr = 0;
    Adesk::Int16 lwd = 0;
    Adesk::Int32 tfill = 0, altd = 0, dec = 0, dsep = 0;
    filer->readDouble(&mDimtxt);
    filer->readDouble(&mDimscale);
    plat::readLink(filer, this, mDimtxsty, plat::LinkKind::TextStyle);
    filer->readUInt32(&clrd);
    filer->readUInt32(&clrt);
    filer->readInt16(&lwd);
    filer->readInt32(&tfill);
    filer->readUInt32(&fillclr);
    filer->readInt32(&altd);
    filer->readInt32(&dec);
    filer->readInt32(&dsep);
    filer->readDouble(&mDimlfac);
    filer->readDouble(&mDimrnd);
    // Their DXF groups are 16-bit: a value beyond is none this record holds
    // in either format, refused as the DXF reader refuses it.
    for (const Adesk::Int32 value : {tfill, altd, dec, dsep})
      if (filer->filerStatus() == Acad::eOk &&
          (value < std::numeric_limits<Adesk::Int16>::min() || value > std::numeric_limits<Adesk::Int16>::max())) {
        filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return Acad::eDwgObjectImproperlyRead;
      }
    mDimclrd.setColor(clrd);
    mDimclrt.setColor(clrt);
    mDimlwd = static_cast<AcDb::LineWeight>(lwd);
    mDimtfill = tfill;
    mDimtfillclr.setColor(fillclr);
    mDimaltd = altd;
    mDimdec = dec;
    mDimdsep = static_cast<ACHAR>(dsep);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeDouble(mDimtxt);
  filer->writeDouble(mDimscale);
  filer->writeHardPointerId(mDimtxsty);
  filer->writeUInt32(mDimclrd.color());
  filer->writeUInt32(mDimclrt.color());
  filer->writeInt16(static_cast<Adesk::Int16>(mDimlwd));
  filer->writeInt32(mDimtfill);
  filer->writeUInt32(mDimtfillclr.color());
  filer->writeInt32(mDimaltd);
  filer->writeInt32(mDimdec);
  filer->writeInt32(static_cast<Adesk::Int32>(mDimdsep));
  filer->writeDouble(mDimlfac);
  filer->writeDouble(mDimrnd);
  return filer->filerStatus();
}

// Viewports.

AcDbAbstractViewTableRecord::AcDbAbstractViewTableRecord() : mViewDirection(0.0, 0.0, 1.0) {}

AcGePoint2d AcDbAbstractViewTableRecord::centerPoint() const { return mCenter; }
void AcDbAbstractViewTableRecord::setCenterPoint(const AcGePoint2d& point)
{
  assertWriteEnabled();
  mCenter = point;
}
double AcDbAbstractViewTableRecord::height() const { return mHeight; }
void AcDbAbstractViewTableRecord::setHeight(double height)
{
  assertWriteEnabled();
  mHeight = height;
}
double AcDbAbstractViewTableRecord::width() const { return mWidth; }
void AcDbAbstractViewTableRecord::setWidth(double width)
{
  assertWriteEnabled();
  mWidth = width;
}
AcGePoint3d AcDbAbstractViewTableRecord::target() const { return mTarget; }
void AcDbAbstractViewTableRecord::setTarget(const AcGePoint3d& target)
{
  assertWriteEnabled();
  mTarget = target;
}
AcGeVector3d AcDbAbstractViewTableRecord::viewDirection() const { return mViewDirection; }
void AcDbAbstractViewTableRecord::setViewDirection(const AcGeVector3d& direction)
{
  assertWriteEnabled();
  mViewDirection = direction;
}
double AcDbAbstractViewTableRecord::viewTwist() const { return mViewTwist; }
void AcDbAbstractViewTableRecord::setViewTwist(double angle)
{
  assertWriteEnabled();
  mViewTwist = angle;
}
double AcDbAbstractViewTableRecord::lensLength() const { return mLensLength; }
void AcDbAbstractViewTableRecord::setLensLength(double length)
{
  assertWriteEnabled();
  mLensLength = length;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->readPoint2d(&mCenter);
    filer->readDouble(&mHeight);
    filer->readDouble(&mWidth);
    filer->readPoint3d(&mTarget);
    filer->readVector3d(&mViewDirection);
    filer->readDouble(&mViewTwist);
    filer->readDouble(&mLensLength);
    keepFiniteView();
    return filer->filerStatus();
  });
}

void AcDbAbstractViewTableRecord::keepFiniteView()
{
  // The values of a new record.
  const auto keep = [](double& value, double made) {
    if (!std::isfinite(value))
      value = made;
  };
  keep(mHeight, 1.0);
  keep(mWidth, 1.0);
  keep(mViewTwist, 0.0);
  keep(mLensLength, 50.0);
  if (!std::isfinite(mCenter.x) || !std::isfinite(mCenter.y))
    mCenter = AcGePoint2d::kOrigin;
  if (!std::isfinite(mTarget.x) || !std::isfinite(mTarget.y) || !std::isfinite(mTarget.z))
    mTarget = AcGePoint3d::kOrigin;
  if (!std::isfinite(mViewDirection.x) || !std::isfinite(mViewDirection.y) || !std::isfinite(mViewDirection.z))
    mViewDirection = AcGeVector3d::kZAxis;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writePoint2d(mCenter);
  filer->writeDouble(mHeight);
  filer->writeDouble(mWidth);
  filer->writePoint3d(mTarget);
  filer->writeVector3d(mViewDirection);
  filer->writeDouble(mViewTwist);
  filer->writeDouble(mLensLength);
  return filer->filerStatus();
}

AcDbViewportTableRecord::AcDbViewportTableRecord() = default;
AcDbViewportTableRecord::~AcDbViewportTableRecord() = default;
