/*
 * Writes and reads these objects as DXF groups, with the base class's part first in both
 * directions, so sections stand from base to derived class. Table records share their opening
 * through two macros, which also declare the variables the method bodies go on using. Most readers
 * push back the first group they do not know and stop, leaving it to whoever reads next; the
 * layout and dimension style readers pass over such groups instead. Links travel as object ids,
 * except a layer's linetype, which goes by name and is looked up in the linetype table while the
 * layer is read.
 */
#include "acstring.h"
#include "db/dbdatabase.h"
#include "db/dblinks.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbmaterial.h"
#include "db/dbobjcontext.h"
#include "db/dbsymtb.h"
#include "dbnames.h"
#include "dxfhelp.h"
#include "filer/dxfcount.h"
#include "ge/gepnt2d.h"
#include "objectstate.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// DXF groups of the dictionaries, symbol tables and their records, layouts,
// materials and scales. Each class files its subclass marker and its
// fields; readers take the fields in any order up to the next marker.

using plat::db::dxf::next;
using plat::db::dxf::subclass;
using plat::db::dxf::text;

namespace {

// Null when the id leads to no symbol table record, which the layer writer uses to fall back to
// Continuous. No copy of the name is made here.
const ACHAR* recordName(AcDbObjectId id)
{
  const auto* record = AcDbSymbolTableRecord::cast(plat::db::peek(id));
  return record != nullptr ? record->getName() : nullptr;
}

// Without a table the id stays null, as it was constructed. The status of getAt is dropped, so
// callers have only the id to go by.
AcDbObjectId recordNamed(AcDbObjectId tableId, const std::wstring& name)
{
  const auto* table = AcDbSymbolTable::cast(plat::db::peek(tableId));
  AcDbObjectId id;
  if (table != nullptr)
    table->getAt(name.c_str(), id);
  return id;
}

// The filer's database goes first, the object's own is the fallback. The result can still be null,
// and both callers test for it.
AcDbDatabase* databaseOf(AcDbDxfFiler* filer, const AcDbObject* object)
{
  return filer->database() != nullptr ? filer->database() : object->databaseToUse();
}

AcGePoint3d point(const resbuf& rb)
{
  return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

// The kind of a linetype's pattern element (74): 0 a plain dash.
constexpr int kElementType = 74;

AcGeVector3d vector(const resbuf& rb)
{
  return AcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

}  // namespace

// Dictionaries.

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbDictionary");
  // The same flag picks the group code of every entry's id below, hard or soft ownership.
  filer->writeInt8(static_cast<AcDb::DxfCode>(280), mHard ? 1 : 0);
  for (const auto& entry : mEntries) {
    // A DXF file holds no erased object: an entry naming one, or one the
    // drawing lacks, is left out.
    if (!entry.second.id.isValid() || entry.second.id.isErased())
      continue;
    // The name must come before the id, since the reader gives each id the name read last. It is
    // the entry's own spelling that is filed, not the folded key of the map.
    filer->writeString(AcDb::kDxfDescription, entry.second.name.c_str());
    filer->writeObjectId(mHard ? AcDb::kDxfHardOwnershipId : AcDb::kDxfSoftOwnershipId, entry.second.id);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk || (es = subclass(filer, L"AcDbDictionary")) != Acad::eOk)
    return es;
  // Entries gather in a new map that replaces the old one after the loop, so what the dictionary
  // held before is dropped, not merged.
  std::map<std::wstring, Entry> entries;
  bool hard = false;
  std::wstring name;
  resbuf rb;
  while (next(filer, rb)) {
    if (rb.restype == 280)
      hard = rb.resval.rint != 0;
    else if (rb.restype == 281)
      continue;
    else if (rb.restype == AcDb::kDxfDescription)
      name = text(rb);
    else if (rb.restype == AcDb::kDxfSoftOwnershipId || rb.restype == AcDb::kDxfHardOwnershipId) {
      // Only a full pair makes an entry: an id without a name, or a name whose id is null, is left
      // out.
      const AcDbObjectId id = plat::db::dxf::id(rb);
      // The key is the folded name, so two names that fold alike become one entry, and the later
      // one wins with its spelling and id.
      if (!name.empty() && !id.isNull())
        entries[plat::db::foldName(name)] = Entry{name, id};
      // Each name serves one id. After a name and two ids in a row, the first id gets the name and
      // the second is dropped, not filed under the same name.
      name.clear();
    } else {
      filer->pushBackItem();
      break;
    }
  }
  // Ownership comes from group 280 alone, not from the code the ids came under; without that group
  // the dictionary is soft.
  mHard = hard;
  mEntries = std::move(entries);
  return filer->filerStatus();
}

// Tables: the records themselves are filed on their own.

Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbSymbolTable");
  // The count of live records, as many as the 16-bit group holds at most:
  // the records are read as they stand, the count only tells them.
  std::size_t live = 0;
  for (const AcDbObjectId& id : mRecords)
    if (!id.isErased())
      ++live;
  filer->writeInt16(AcDb::kDxfInt16, plat::int16Count(live));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk || (es = subclass(filer, L"AcDbSymbolTable")) != Acad::eOk)
    return es;
  resbuf rb;
  // The count is read and dropped. Another group standing here is pushed back, so a table without
  // a count reads as well.
  if (next(filer, rb) && rb.restype != AcDb::kDxfInt16)
    filer->pushBackItem();
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbSymbolTableRecord");
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return subclass(filer, L"AcDbSymbolTableRecord");
}

// Every record's own section opens with its marker, its name (2) and its
// flags (70).
#define ACDB_RECORD_DXF_OUT(CLASS, MARKER, FLAGS)                            \
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);         \
  if (es != Acad::eOk)                                                       \
    return es;                                                               \
  filer->writeString(AcDb::kDxfSubclass, MARKER);                            \
  filer->writeString(AcDb::kDxfSymbolTableName, getName());                  \
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(FLAGS));

// Must open the body of a reader whose parameter is called filer: it returns from that method on
// failure and leaves es, flags and rb for the code after it. Name and flags may each be missing,
// but are looked for in this order. If 70 comes first, it is pushed back, the record keeps its
// name, and the second step reads 70 as the flags. An empty name is ignored too, and missing flags
// count as 0. The cast to void keeps records that use no flags free of a warning.
#define ACDB_RECORD_DXF_IN(MARKER)                                                    \
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);                   \
  if (es != Acad::eOk || (es = subclass(filer, MARKER)) != Acad::eOk)                  \
    return es;                                                                        \
  int flags = 0;                                                                      \
  resbuf rb;                                                                          \
  if (next(filer, rb)) {                                                              \
    if (rb.restype == AcDb::kDxfSymbolTableName) {                                    \
      const std::wstring name = text(rb);                                              \
      if (!name.empty())                                                              \
        setFiledName(name.c_str());                                                   \
    } else {                                                                          \
      filer->pushBackItem();                                                          \
    }                                                                                 \
  }                                                                                   \
  if (next(filer, rb)) {                                                              \
    if (rb.restype == AcDb::kDxfInt16)                                                \
      flags = rb.resval.rint;                                                         \
    else                                                                              \
      filer->pushBackItem();                                                          \
  }                                                                                   \
  (void)flags;

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  // Frozen is bit 1 and locked bit 4, so a layer that is both files 5; dxfInFields tests the same
  // bits. Off is no flag here but goes into the sign of the colour.
  ACDB_RECORD_DXF_OUT(AcDbLayerTableRecord, L"AcDbLayerTableRecord", (mFrozen ? 1 : 0) | (mLocked ? 4 : 0))
  const Adesk::Int16 index = mColor.isByColor() ? AcCmEntityColor::lookUpACI(mColor.red(), mColor.green(), mColor.blue())
                                                : mColor.colorIndex();
  // A layer with colour 1 that is off files -1. An RGB colour files the index looked up for it
  // here, and its exact value in the next group: red 255, green 128, blue 0 make 255 * 65536 + 128
  // * 256 = 16744448.
  filer->writeInt16(AcDb::kDxfColor, static_cast<Adesk::Int16>(mOff ? -index : index));
  if (mColor.isByColor())
    filer->writeInt32(AcDb::kDxfColorRGB,
                      static_cast<Adesk::Int32>((mColor.red() << 16) | (mColor.green() << 8) | mColor.blue()));
  // A layer without a linetype is filed as Continuous, spelled as the
  // table's record of that name is, which a reader then links it to.
  const ACHAR* linetype = recordName(mLinetype);
  if (linetype == nullptr) {
    const AcDbDatabase* db = databaseOf(filer, this);
    linetype = db != nullptr ? recordName(recordNamed(db->linetypeTableId(), L"Continuous")) : nullptr;
  }
  // The literal is the last resort, for when there is no database or its table has no such record.
  filer->writeString(AcDb::kDxfLinetypeName, linetype != nullptr ? linetype : L"Continuous");
  filer->writeBool(AcDb::kDxfBool, mPlottable);
  filer->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(mLineWeight));
  // A layer without a material files no such group, and the reader then leaves its material as it
  // is.
  if (!mMaterial.isNull())
    filer->writeObjectId(static_cast<AcDb::DxfCode>(347), mMaterial);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  ACDB_RECORD_DXF_IN(L"AcDbLayerTableRecord")
  mFrozen = (flags & 1) != 0;
  mLocked = (flags & 4) != 0;
  // Needed for the linetype below, which arrives as a name and not as an id.
  AcDbDatabase* db = databaseOf(filer, this);
  while (next(filer, rb)) {
    if (rb.restype == AcDb::kDxfColor) {
      // The sign carries the off state: -7 gives a layer that is off with colour 7, and 7 one that
      // is on.
      mOff = rb.resval.rint < 0;
      mColor.setColorIndex(static_cast<Adesk::Int16>(rb.resval.rint < 0 ? -rb.resval.rint : rb.resval.rint));
    } else if (rb.restype == AcDb::kDxfColorRGB) {
      // The colour group read last wins. The writer puts the RGB value after the index, so the
      // exact colour replaces the looked-up one. The casts keep the low byte: 16744448 >> 8 is
      // 65408, whose low byte is the green 128.
      mColor.setRGB(static_cast<Adesk::UInt8>(rb.resval.rlong >> 16), static_cast<Adesk::UInt8>(rb.resval.rlong >> 8),
                    static_cast<Adesk::UInt8>(rb.resval.rlong));
    } else if (rb.restype == AcDb::kDxfLinetypeName) {
      // The name is resolved at once, against the table as it stands now. Without a database the
      // linetype stays as it was.
      if (db != nullptr)
        mLinetype = recordNamed(db->linetypeTableId(), text(rb));
    } else if (rb.restype == AcDb::kDxfBool) {
      mPlottable = rb.resval.rint != 0;
    } else if (rb.restype == AcDb::kDxfLineWeight) {
      mLineWeight = static_cast<AcDb::LineWeight>(rb.resval.rint);
    } else if (rb.restype == 347) {
      mMaterial = plat::db::dxf::id(rb);
      // Follows the assignment because it is handed the member itself, which must already hold the
      // id read.
      plat::takeLink(this, mMaterial, plat::LinkKind::LayerMaterial);
    } else {
      filer->pushBackItem();
      break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  ACDB_RECORD_DXF_OUT(AcDbLinetypeTableRecord, L"AcDbLinetypeTableRecord", 0)
  filer->writeString(AcDb::kDxfDescription, mComments.c_str());
  filer->writeInt16(AcDb::kDxfLinetypeAlign, 65);
  // The reader passes over this count and takes the dashes as they come, so a count cut to 16 bits
  // loses none of them.
  filer->writeInt16(AcDb::kDxfLinetypePDC, plat::int16Count(mDashes.size()));
  filer->writeDouble(AcDb::kDxfReal, mPatternLength);
  for (double dash : mDashes) {
    filer->writeDouble(AcDb::kDxfDashLength, dash);
    // Every element goes out as a plain dash. A shape or text read from another program's file is
    // therefore gone once the linetype is written again.
    filer->writeInt16(static_cast<AcDb::DxfCode>(kElementType), 0);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  ACDB_RECORD_DXF_IN(L"AcDbLinetypeTableRecord")
  // Each dash (49) may be followed by the groups of a shape or text drawn
  // with it; those are passed over, the dash kept.
  static const int kElementGroups[] = {kElementType, 75, 340, 46, 50, 44, 45, 9};
  // The dashes are appended below, so without this a second read into the same record would put
  // the new pattern behind the old one.
  mDashes.clear();
  mPatternLength = 0.0;
  while (next(filer, rb)) {
    if (rb.restype == AcDb::kDxfDescription) {
      mComments = text(rb);
    } else if (rb.restype == AcDb::kDxfReal) {
      // A length of -0.75 is taken as 0.75, and a value that is not finite as 0.
      mPatternLength = std::isfinite(rb.resval.rreal) ? std::fabs(rb.resval.rreal) : 0.0;
    } else if (rb.restype == AcDb::kDxfDashLength) {
      // Unlike the pattern length, a dash keeps its sign, since a negative one is a gap. A value
      // that is not finite becomes 0 instead of being dropped, so the later dashes keep their
      // places.
      mDashes.push_back(std::isfinite(rb.resval.rreal) ? rb.resval.rreal : 0.0);
    } else if (rb.restype != AcDb::kDxfLinetypeAlign && rb.restype != AcDb::kDxfLinetypePDC &&
               std::find(std::begin(kElementGroups), std::end(kElementGroups), rb.restype) ==
                   std::end(kElementGroups)) {
      // Reached only by a group that is neither a field of the linetype nor in the list of element
      // groups.
      filer->pushBackItem();
      break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  // Vertical text is bit 4 of the record's flags, the bit dxfInFields tests.
  ACDB_RECORD_DXF_OUT(AcDbTextStyleTableRecord, L"AcDbTextStyleTableRecord", mVertical ? 4 : 0)
  filer->writeDouble(AcDb::kDxfTxtSize, mTextSize);
  filer->writeDouble(AcDb::kDxfTxtStyleXScale, mXScale);
  filer->writeDouble(AcDb::kDxfAngle, mObliquingAngle);
  // Filed as 0 and passed over on reading, so style flags set by another program are not kept.
  filer->writeInt16(AcDb::kDxfTxtStyleFlags, 0);
  filer->writeDouble(AcDb::kDxfTxtStylePSize, mPriorSize);
  filer->writeString(AcDb::kDxfTextFontFile, mFileName.c_str());
  filer->writeString(AcDb::kDxfTextBigFontFile, mBigFontFileName.c_str());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  ACDB_RECORD_DXF_IN(L"AcDbTextStyleTableRecord")
  mVertical = (flags & 4) != 0;
  while (next(filer, rb)) {
    switch (rb.restype) {
    case AcDb::kDxfTxtSize: mTextSize = rb.resval.rreal; continue;
    // Zero and negative factors become 1, and so does NaN, which fails the comparison.
    case AcDb::kDxfTxtStyleXScale: mXScale = rb.resval.rreal > 0.0 ? rb.resval.rreal : 1.0; continue;
    case AcDb::kDxfAngle: mObliquingAngle = rb.resval.rreal; continue;
    case AcDb::kDxfTxtStyleFlags: continue;
    case AcDb::kDxfTxtStylePSize: mPriorSize = rb.resval.rreal; continue;
    case AcDb::kDxfTextFontFile: mFileName = text(rb); continue;
    case AcDb::kDxfTextBigFontFile: mBigFontFileName = text(rb); continue;
    // Here break leaves only the switch and falls to the break that ends the loop. A new case has
    // to end with continue, or reading stops after its group.
    default: filer->pushBackItem(); break;
    }
    break;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbUCSTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  ACDB_RECORD_DXF_OUT(AcDbUCSTableRecord, L"AcDbUCSTableRecord", 0)
  filer->writePoint3d(AcDb::kDxfXCoord, mOrigin);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(11), mXAxis);
  // Two axes are enough, as the third of a right-handed system follows from them.
  filer->writeVector3d(static_cast<AcDb::DxfCode>(12), mYAxis);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbUCSTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  ACDB_RECORD_DXF_IN(L"AcDbUCSTableRecord")
  while (next(filer, rb)) {
    if (rb.restype == AcDb::kDxfXCoord)
      mOrigin = point(rb);
    else if (rb.restype == 11)
      mXAxis = vector(rb);
    else if (rb.restype == 12)
      mYAxis = vector(rb);
    else {
      filer->pushBackItem();
      break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  ACDB_RECORD_DXF_OUT(AcDbDimStyleTableRecord, L"AcDbDimStyleTableRecord", 0)
  filer->writeDouble(static_cast<AcDb::DxfCode>(40), mDimscale);
  filer->writeDouble(static_cast<AcDb::DxfCode>(45), mDimrnd);
  filer->writeDouble(static_cast<AcDb::DxfCode>(140), mDimtxt);
  filer->writeDouble(static_cast<AcDb::DxfCode>(144), mDimlfac);
  filer->writeInt16(static_cast<AcDb::DxfCode>(69), static_cast<Adesk::Int16>(mDimtfill));
  // This is the record's second group 70. The opening macro takes the one right after the name as
  // the flags; this one, behind the doubles, reaches the reader's loop and is the fill colour
  // there. Moved up to follow a missing flags group, it would be read as the flags.
  filer->writeInt16(static_cast<AcDb::DxfCode>(70), mDimtfillclr.colorIndex());
  filer->writeInt16(static_cast<AcDb::DxfCode>(171), static_cast<Adesk::Int16>(mDimaltd));
  filer->writeInt16(static_cast<AcDb::DxfCode>(176), mDimclrd.colorIndex());
  filer->writeInt16(static_cast<AcDb::DxfCode>(178), mDimclrt.colorIndex());
  filer->writeInt16(static_cast<AcDb::DxfCode>(271), static_cast<Adesk::Int16>(mDimdec));
  // The separator travels as its character code: a comma is 44, a point 46.
  filer->writeInt16(static_cast<AcDb::DxfCode>(278), static_cast<Adesk::Int16>(mDimdsep));
  filer->writeObjectId(static_cast<AcDb::DxfCode>(340), mDimtxsty);
  filer->writeInt16(static_cast<AcDb::DxfCode>(371), static_cast<Adesk::Int16>(mDimlwd));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  ACDB_RECORD_DXF_IN(L"AcDbDimStyleTableRecord")
  while (next(filer, rb)) {
    // No case leaves this loop, which runs until there are no more groups, passing over subclass
    // markers too. This section therefore has to stay the last one of its object.
    switch (rb.restype) {
    case 40: mDimscale = rb.resval.rreal; continue;
    case 45: mDimrnd = rb.resval.rreal; continue;
    case 140: mDimtxt = rb.resval.rreal; continue;
    case 144: mDimlfac = rb.resval.rreal; continue;
    case 69: mDimtfill = rb.resval.rint; continue;
    case 70: mDimtfillclr.setColorIndex(rb.resval.rint); continue;
    case 171: mDimaltd = rb.resval.rint; continue;
    case 176: mDimclrd.setColorIndex(rb.resval.rint); continue;
    case 178: mDimclrt.setColorIndex(rb.resval.rint); continue;
    case 271: mDimdec = rb.resval.rint; continue;
    case 278: mDimdsep = static_cast<ACHAR>(rb.resval.rint); continue;
    case 340:
      mDimtxsty = plat::db::dxf::id(rb);
      plat::takeLink(this, mDimtxsty, plat::LinkKind::TextStyle);
      continue;
    case 371: mDimlwd = static_cast<AcDb::LineWeight>(rb.resval.rint); continue;
    // The dimension variables a record does not keep (other writers put
    // them between the kept ones): skipped up to the end of the record.
    default: continue;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  ACDB_RECORD_DXF_OUT(AcDbViewportTableRecord, L"AcDbViewportTableRecord", 0)
  filer->writePoint2d(static_cast<AcDb::DxfCode>(12), mCenter);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(16), mViewDirection);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(17), mTarget);
  filer->writeDouble(static_cast<AcDb::DxfCode>(40), mHeight);
  // The width is filed only as its ratio to the height: 20 by 10 gives 2. A height of 0 files 1 to
  // avoid the division, and the width then comes back as 0.
  filer->writeDouble(static_cast<AcDb::DxfCode>(41), mHeight != 0.0 ? mWidth / mHeight : 1.0);
  filer->writeDouble(static_cast<AcDb::DxfCode>(42), mLensLength);
  filer->writeDouble(static_cast<AcDb::DxfCode>(51), mViewTwist);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  ACDB_RECORD_DXF_IN(L"AcDbViewportTableRecord")
  double aspect = 1.0;
  while (next(filer, rb)) {
    switch (rb.restype) {
    case 12: mCenter.set(rb.resval.rpoint[0], rb.resval.rpoint[1]); continue;
    case 16: mViewDirection = vector(rb); continue;
    case 17: mTarget = point(rb); continue;
    case 40: mHeight = rb.resval.rreal; continue;
    case 41: aspect = rb.resval.rreal; continue;
    case 42: mLensLength = rb.resval.rreal; continue;
    case 51: mViewTwist = rb.resval.rreal; continue;
    default: filer->pushBackItem(); break;
    }
    break;
  }
  // Waits for the end of the loop because height and ratio may come in either order: height 10 and
  // ratio 2 give 20. Without a ratio the width equals the height.
  mWidth = mHeight * aspect;
  // Comes last, when the width too is in place, since the loop stores the numbers unchecked.
  keepFiniteView();
  return filer->filerStatus();
}

// Blocks: the entities are filed on their own, with the block as owner.

Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  // The layout's id follows even when it is null, unlike a layer's material, which is left out
  // then.
  ACDB_RECORD_DXF_OUT(AcDbBlockTableRecord, L"AcDbBlockTableRecord", 0)
  filer->writeObjectId(static_cast<AcDb::DxfCode>(340), mLayout);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  ACDB_RECORD_DXF_IN(L"AcDbBlockTableRecord")
  while (next(filer, rb)) {
    if (rb.restype == 340) {
      // The link is filed from both sides, as the layout files the id of its block. Nothing here
      // compares the two.
      mLayout = plat::db::dxf::id(rb);
    } else {
      filer->pushBackItem();
      break;
    }
  }
  return filer->filerStatus();
}

// Layouts, materials, scales.

Acad::ErrorStatus AcDbLayout::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // A layout is a kind of plot settings; the platform keeps none of them,
  // but DXF readers look for their section before the layout's.
  filer->writeString(AcDb::kDxfSubclass, L"AcDbPlotSettings");
  // Follows the plot settings marker directly, which leaves that section empty; dxfInFields skips
  // it by running to this marker.
  filer->writeString(AcDb::kDxfSubclass, L"AcDbLayout");
  filer->writeString(AcDb::kDxfText, mName.c_str());
  // The tab order is 32-bit: one beyond its 16-bit group stands whole under
  // the group's 32-bit twin 91.
  filer->writeInt32(static_cast<AcDb::DxfCode>(71), mTabOrder);
  filer->writeObjectId(AcDb::kDxfSoftPointerId, mBlock);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayout::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  resbuf rb;
  // The section is optional: without it, reading goes straight on to the layout's own marker.
  if (filer->atSubclassData(L"AcDbPlotSettings")) {
    // Plot settings are not kept: skipped up to the layout's own section.
    while (next(filer, rb))
      if (rb.restype == AcDb::kDxfSubclass) {
        // The marker goes back because the subclass call below reads it itself.
        filer->pushBackItem();
        break;
      }
  }
  if ((es = subclass(filer, L"AcDbLayout")) != Acad::eOk)
    return es;
  // Unknown groups are passed over here, and only the next marker or the end of the data stops the
  // loop. Groups 71 and 91 set the same member, so the later one wins: a tab order such as 40000,
  // too large for 16 bits, is taken from 91.
  while (next(filer, rb)) {
    if (rb.restype == AcDb::kDxfText)
      mName = text(rb);
    else if (rb.restype == 71)
      mTabOrder = rb.resval.rint;
    else if (rb.restype == 91)
      mTabOrder = rb.resval.rlong;
    else if (rb.restype == AcDb::kDxfSoftPointerId)
      mBlock = plat::db::dxf::id(rb);
    else if (rb.restype == AcDb::kDxfSubclass) {
      filer->pushBackItem();
      break;
    }
    // Limits, extents, the UCS and the viewport of other programs' layouts
    // are not kept.
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbMaterial::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbMaterial");
  filer->writeString(AcDb::kDxfText, mName.c_str());
  // The description travels under the code called kDxfShapeName; what matters is that dxfInFields
  // uses the same one.
  filer->writeString(AcDb::kDxfShapeName, mDescription.c_str());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbMaterial::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk || (es = subclass(filer, L"AcDbMaterial")) != Acad::eOk)
    return es;
  resbuf rb;
  while (next(filer, rb)) {
    if (rb.restype == AcDb::kDxfText)
      mName = text(rb);
    else if (rb.restype == AcDb::kDxfShapeName)
      mDescription = text(rb);
    else {
      // Only the name and the description are known here, so the first other group ends the
      // reading with what was taken so far.
      filer->pushBackItem();
      break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbScale::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbScale");
  // Filed as 0, and skipped by the reader whatever its value.
  filer->writeInt16(AcDb::kDxfInt16, 0);
  filer->writeString(AcDb::kDxfXTextString, mName.c_str());
  // The two sides of the scale are filed apart, not as a quotient: 1:100 goes out as 1 here and
  // 100 in the next group.
  filer->writeDouble(AcDb::kDxfXReal, mPaperUnits);
  filer->writeDouble(static_cast<AcDb::DxfCode>(141), mDrawingUnits);
  filer->writeBool(AcDb::kDxfBool, mUnitScale);
  filer->writeBool(static_cast<AcDb::DxfCode>(291), mTemporary);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbScale::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk || (es = subclass(filer, L"AcDbScale")) != Acad::eOk)
    return es;
  resbuf rb;
  while (next(filer, rb)) {
    switch (rb.restype) {
    case AcDb::kDxfInt16: continue;
    case AcDb::kDxfXTextString: mName = text(rb); continue;
    // Zero, a negative number and NaN all become 1, as do those of the drawing units below, so
    // neither side of the ratio is read as 0.
    case AcDb::kDxfXReal: mPaperUnits = rb.resval.rreal > 0.0 ? rb.resval.rreal : 1.0; continue;
    case 141: mDrawingUnits = rb.resval.rreal > 0.0 ? rb.resval.rreal : 1.0; continue;
    case AcDb::kDxfBool: mUnitScale = rb.resval.rint != 0; continue;
    case 291: mTemporary = rb.resval.rint != 0; continue;
    default: filer->pushBackItem(); break;
    }
    break;
  }
  return filer->filerStatus();
}
