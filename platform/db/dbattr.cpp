/*
 * Implements attributes and attribute definitions: texts that also carry a tag, flags, a field
 * length and a position lock, with a prompt for the definition. Filing handles the text part
 * first; then the shared Extra struct carries the added fields, and a class assigns its own
 * members after its part has been read without error. setAttributeFromBlock copies a definition's
 * text and fields into an attribute and moves it by the block transform. Drawing differs: an
 * attribute shows its text unless it is invisible, a definition shows its tag.
 */
#include "db/dbattr.h"
#include "partread.h"

#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/acutmem.h"
#include "stdenthelp.h"

#include <cwctype>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAttribute)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAttributeDefinition)

namespace dxf = plat::db::dxf;

namespace {

constexpr Adesk::Int16 kVersion = 1;
// The DXF record version (first group 280) the attribute classes write.
constexpr Adesk::Int16 kDxfVersion = 0;

// Attribute flags (DXF group 70).
constexpr Adesk::Int16 kInvisible = 1;
constexpr Adesk::Int16 kConstant = 2;
constexpr Adesk::Int16 kVerifiable = 4;
constexpr Adesk::Int16 kPreset = 8;
// The four bits make 15. Both readers mask with it, so a filed value of 17 is kept as 1.
constexpr Adesk::Int16 kAllFlags = kInvisible | kConstant | kVerifiable | kPreset;

// Refuses null, the empty string and white space at any place: "ROOM_1" passes, "ROOM 1" does not.
bool validTag(const ACHAR* tag)
{
  if (tag == nullptr || *tag == L'\0')
    return false;
  for (const ACHAR* p = tag; *p != L'\0'; ++p)
    if (std::iswspace(static_cast<wint_t>(*p)))
      return false;
  return true;
}

Adesk::Int16 withFlag(Adesk::Int16 flags, Adesk::Int16 flag, bool on)
{
  // The bit operators work in int, hence the cast back. Clearing kInvisible in flags of 5 leaves
  // 4; setting it again gives 5.
  return static_cast<Adesk::Int16>(on ? (flags | flag) : (flags & ~flag));
}

// The fields both attribute classes add to the text: tag, prompt (the
// definition only), flags, field length and the lock.
struct Extra {
  std::wstring tag;
  std::wstring prompt;
  Adesk::Int16 flags = 0;
  Adesk::UInt16 fieldLength = 0;
  bool lock = false;
  Adesk::Int16 vertical = -1;  // read only: -1 when the record has no 74
};

// Reads in the order writeExtra writes. withPrompt must be the same on both sides: the prompt lies
// between tag and flags, and a mismatch would shift what follows.
Acad::ErrorStatus readExtra(AcDbDwgFiler* filer, Extra& x, bool withPrompt)
{
  Acad::ErrorStatus es = plat::db::stdent::readVersion(filer, kVersion);
  if (es != Acad::eOk)
    return es;
  AcString tag, prompt;
  filer->readString(tag);
  if (withPrompt)
    filer->readString(prompt);
  filer->readInt16(&x.flags);
  filer->readUInt16(&x.fieldLength);
  filer->readBool(&x.lock);
  // One check covers the reads since the version; the strings are copied and the flags masked
  // after it has passed.
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  x.tag = tag.kwszPtr();
  x.prompt = prompt.kwszPtr();
  x.flags = static_cast<Adesk::Int16>(x.flags & kAllFlags);
  return Acad::eOk;
}

void writeExtra(AcDbDwgFiler* filer, const Extra& x, bool withPrompt)
{
  filer->writeInt16(kVersion);
  filer->writeString(x.tag.c_str());
  if (withPrompt)
    filer->writeString(x.prompt.c_str());
  filer->writeInt16(x.flags);
  filer->writeUInt16(x.fieldLength);
  filer->writeBool(x.lock);
}

// The groups of the text part as an attribute has them: those of a text
// without its closing "AcDbText" marker and vertical mode (73), which the
// attribute's own part carries under 74.
Acad::ErrorStatus writeTextPart(const AcDbText& text, AcDbDxfFiler* filer)
{
  // The text is written to memory first, because its last groups can be judged once they are all
  // there. The capture takes over the filer type and database, so the text is filed under the same
  // conditions as on the real filer.
  plat::MemoryDxfFiler capture(filer->filerType(), filer->database());
  // The qualified call gets the text's own groups. A virtual call would reach the attribute's
  // dxfOutFields, which calls this function, and recurse.
  Acad::ErrorStatus es = text.AcDbText::dxfOutFields(&capture);
  if (es != Acad::eOk)
    return es;
  std::size_t count = capture.items().size();
  const auto& items = capture.items();
  // Cuts the tail when the last two groups are exactly the marker and 73: of 12 captured groups 10
  // are passed on. With another ending the count stays as it is.
  if (count >= 2 && items[count - 2].code == AcDb::kDxfSubclass && items[count - 2].value.string == L"AcDbText" &&
      items[count - 1].code == 73)
    count -= 2;
  capture.rewindFiler();
  for (std::size_t i = 0; i < count; ++i) {
    resbuf rb;
    // Copies group by group in the captured order and stops at the first error from either filer.
    if ((es = capture.readResBuf(&rb)) != Acad::eOk || (es = filer->writeResBuf(rb)) != Acad::eOk)
      return es;
  }
  return filer->filerStatus();
}

void writeExtraDxf(AcDbDxfFiler* filer, const ACHAR* marker, const Extra& x, bool withPrompt,
                   AcDb::TextVertMode vertical)
{
  filer->writeString(AcDb::kDxfSubclass, marker);
  // Code 280 occurs twice in this part, first for the version and at the end for the lock.
  // readExtraDxf tells them apart by order alone, so the two must not change places.
  filer->writeInt8(AcDb::kDxfInt8, kDxfVersion);
  if (withPrompt)
    filer->writeString(AcDb::kDxfAttributePrompt, x.prompt.c_str());
  filer->writeString(AcDb::kDxfAttributeTag, x.tag.c_str());
  filer->writeInt16(AcDb::kDxfInt16, x.flags);
  // The group is signed: a length of 40000 goes out as -25536, and the cast in readExtraDxf makes
  // it 40000 again.
  filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(x.fieldLength));
  // Base alignment is left out; the reader then keeps vertical at -1 and does not touch the text's
  // mode.
  if (vertical != AcDb::kTextBase)
    filer->writeInt16(static_cast<AcDb::DxfCode>(74), static_cast<Adesk::Int16>(vertical));
  filer->writeInt8(AcDb::kDxfInt8, x.lock ? 1 : 0);
}

Acad::ErrorStatus readExtraDxf(AcDbDxfFiler* filer, const ACHAR* marker, Extra& x)
{
  Acad::ErrorStatus es = dxf::subclass(filer, marker);
  if (es != Acad::eOk)
    return es;
  int int8Seen = 0;
  resbuf rb;
  // Inside the switch, continue goes on to the next group, while break falls to the break after
  // the switch and ends the loop. The groups may come in a different order, apart from the two
  // 280s.
  while (dxf::next(filer, rb)) {
    switch (rb.restype) {
    case AcDb::kDxfInt8:
      // The first 280 is the record version, the second the lock.
      if (int8Seen++ == 0) {
        if (rb.resval.rint > kDxfVersion)
          return filer->setError(Acad::eMakeMeProxy, L"\nError: attribute record version %d is newer than %d",
                                 static_cast<int>(rb.resval.rint), static_cast<int>(kDxfVersion));
      } else {
        x.lock = rb.resval.rint != 0;
      }
      continue;
    case AcDb::kDxfAttributeTag: x.tag = dxf::text(rb); continue;
    case AcDb::kDxfAttributePrompt: x.prompt = dxf::text(rb); continue;
    case AcDb::kDxfInt16: x.flags = static_cast<Adesk::Int16>(rb.resval.rint & kAllFlags); continue;
    case 73: x.fieldLength = static_cast<Adesk::UInt16>(rb.resval.rint); continue;
    case 74:
      // Checked before the callers cast the number to the enumeration.
      if (rb.resval.rint < AcDb::kTextBase || rb.resval.rint > AcDb::kTextTop)
        return filer->setError(Acad::eInvalidDxfCode, L"\nError: vertical text mode %d out of range",
                               static_cast<int>(rb.resval.rint));
      x.vertical = rb.resval.rint;
      continue;
    // The next marker opens another class's part, so it is put back for that reader.
    case AcDb::kDxfSubclass: filer->pushBackItem(); break;
    default: continue;  // groups the attribute does not keep
    }
    break;
  }
  return filer->filerStatus();
}

// Makes a copy with acutNewString, which the caller of tag() or prompt() has to free with
// acutDelString.
ACHAR* newBuffer(const std::wstring& text)
{
  ACHAR* copy = nullptr;
  acutNewString(text.c_str(), copy);
  return copy;
}

}  // namespace

void plat::db::copyTextPart(const AcDbText& from, AcDbText& to)
{
  // Copies through memory by filing. The qualified calls keep to the text's own fields even when
  // either object is an attribute or a definition, so tags, flags and prompts are not copied.
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler);
  from.AcDbText::dwgOutFields(&filer);
  // Writing leaves the filer at its end; reading has to start at the first item.
  filer.rewind();
  to.AcDbText::dwgInFields(&filer);
}

// ------------------------------------------------------------ AcDbAttribute

AcDbAttribute::AcDbAttribute() = default;

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text, style)
{
  // A constructor has no status to return: an invalid tag is dropped and mTag stays at its
  // default. setTag reports the same case as eInvalidInput.
  if (validTag(tag))
    mTag = tag;
}

AcDbAttribute::~AcDbAttribute() = default;

ACHAR* AcDbAttribute::tag() const
{
  assertReadEnabled();
  return newBuffer(mTag);
}

const ACHAR* AcDbAttribute::tagConst() const
{
  assertReadEnabled();
  // Points into mTag, so it must not be freed, and it may dangle once the tag changes or the
  // object is gone.
  return mTag.c_str();
}

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag)
{
  // Tested before assertWriteEnabled, so a refused tag leaves the object unmodified.
  if (!validTag(tag))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mTag = tag;
  return Acad::eOk;
}

Adesk::Boolean AcDbAttribute::isInvisible() const
{
  assertReadEnabled();
  return (mFlags & kInvisible) != 0;
}

Acad::ErrorStatus AcDbAttribute::setInvisible(Adesk::Boolean invisible)
{
  assertWriteEnabled();
  mFlags = withFlag(mFlags, kInvisible, invisible != Adesk::kFalse);
  return Acad::eOk;
}

Adesk::Boolean AcDbAttribute::isConstant() const
{
  assertReadEnabled();
  return (mFlags & kConstant) != 0;
}

Adesk::Boolean AcDbAttribute::isVerifiable() const
{
  assertReadEnabled();
  return (mFlags & kVerifiable) != 0;
}

Adesk::Boolean AcDbAttribute::isPreset() const
{
  assertReadEnabled();
  return (mFlags & kPreset) != 0;
}

Adesk::UInt16 AcDbAttribute::fieldLength() const
{
  assertReadEnabled();
  return mFieldLength;
}

Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length)
{
  assertWriteEnabled();
  mFieldLength = length;
  return Acad::eOk;
}

bool AcDbAttribute::lockPositionInBlock() const
{
  assertReadEnabled();
  return mLockPosition;
}

Acad::ErrorStatus AcDbAttribute::setLockPositionInBlock(bool locked)
{
  assertWriteEnabled();
  mLockPosition = locked;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                                       const AcGeMatrix3d& blockTransform)
{
  if (definition == nullptr)
    return Acad::eNullObjectPointer;
  assertWriteEnabled();
  // The text arrives in the block's coordinates and overwrites the attribute's own, so the copy
  // has to come before transformBy. The status returned is that of the transformation.
  plat::db::copyTextPart(*definition, *this);
  mTag = definition->mTag;
  mFlags = definition->mFlags;
  mFieldLength = definition->mFieldLength;
  mLockPosition = definition->mLockPosition;
  return transformBy(blockTransform);
}

// For an attribute whose text already stands in block coordinates. A second call would apply the
// transform a second time.
Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcGeMatrix3d& blockTransform)
{
  assertWriteEnabled();
  return transformBy(blockTransform);
}

Adesk::Boolean AcDbAttribute::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  // Returning kTrue without drawing reports the entity as done, so no per-viewport drawing is
  // asked for.
  if ((mFlags & kInvisible) != 0)
    return Adesk::kTrue;
  return AcDbText::subWorldDraw(worldDraw);
}

Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    // The text part lies first in the record; readExtra goes on where it ends.
    Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Extra x;
    if ((es = readExtra(filer, x, false)) != Acad::eOk)
      return es;
    mTag = x.tag;
    mFlags = x.flags;
    mFieldLength = x.fieldLength;
    mLockPosition = x.lock;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The empty prompt just fills its place in Extra; with withPrompt false it is not written.
  writeExtra(filer, Extra{mTag, std::wstring(), mFlags, mFieldLength, mLockPosition}, false);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* filer) const
{
  // writeTextPart is used instead of AcDbText::dxfOutFields because the vertical mode has to go
  // into the attribute's part under group 74.
  Acad::ErrorStatus es = writeTextPart(*this, filer);
  if (es != Acad::eOk)
    return es;
  writeExtraDxf(filer, L"AcDbAttribute", Extra{mTag, std::wstring(), mFlags, mFieldLength, mLockPosition}, false,
                verticalMode());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbText::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  Extra x;
  if ((es = readExtraDxf(filer, L"AcDbAttribute", x)) != Acad::eOk)
    return es;
  // A value of -1 means that the record had no 74, and the mode left by the text part stands.
  if (x.vertical >= 0)
    setVerticalMode(static_cast<AcDb::TextVertMode>(x.vertical));
  mTag = x.tag;
  mFlags = x.flags;
  mFieldLength = x.fieldLength;
  mLockPosition = x.lock;
  return Acad::eOk;
}

// -------------------------------------------------- AcDbAttributeDefinition

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), mPrompt(prompt != nullptr ? prompt : L"")
{
  if (validTag(tag))
    mTag = tag;
}

AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

ACHAR* AcDbAttributeDefinition::prompt() const
{
  assertReadEnabled();
  return newBuffer(mPrompt);
}

const ACHAR* AcDbAttributeDefinition::promptConst() const
{
  assertReadEnabled();
  return mPrompt.c_str();
}

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt)
{
  assertWriteEnabled();
  // Unlike a tag, a prompt may hold spaces, and null is accepted.
  mPrompt = prompt != nullptr ? prompt : L"";
  return Acad::eOk;
}

ACHAR* AcDbAttributeDefinition::tag() const
{
  assertReadEnabled();
  return newBuffer(mTag);
}

const ACHAR* AcDbAttributeDefinition::tagConst() const
{
  assertReadEnabled();
  return mTag.c_str();
}

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag)
{
  if (!validTag(tag))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mTag = tag;
  return Acad::eOk;
}

Adesk::Boolean AcDbAttributeDefinition::isInvisible() const
{
  assertReadEnabled();
  return (mFlags & kInvisible) != 0;
}

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(Adesk::Boolean invisible)
{
  assertWriteEnabled();
  mFlags = withFlag(mFlags, kInvisible, invisible != Adesk::kFalse);
  return Acad::eOk;
}

Adesk::Boolean AcDbAttributeDefinition::isConstant() const
{
  assertReadEnabled();
  return (mFlags & kConstant) != 0;
}

// The flag also decides how block references treat the definition: a constant one is drawn with
// its text and counts in the extents, others are passed over there.
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(Adesk::Boolean constant)
{
  assertWriteEnabled();
  mFlags = withFlag(mFlags, kConstant, constant != Adesk::kFalse);
  return Acad::eOk;
}

Adesk::Boolean AcDbAttributeDefinition::isVerifiable() const
{
  assertReadEnabled();
  return (mFlags & kVerifiable) != 0;
}

Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(Adesk::Boolean verifiable)
{
  assertWriteEnabled();
  mFlags = withFlag(mFlags, kVerifiable, verifiable != Adesk::kFalse);
  return Acad::eOk;
}

Adesk::Boolean AcDbAttributeDefinition::isPreset() const
{
  assertReadEnabled();
  return (mFlags & kPreset) != 0;
}

Acad::ErrorStatus AcDbAttributeDefinition::setPreset(Adesk::Boolean preset)
{
  assertWriteEnabled();
  mFlags = withFlag(mFlags, kPreset, preset != Adesk::kFalse);
  return Acad::eOk;
}

Adesk::UInt16 AcDbAttributeDefinition::fieldLength() const
{
  assertReadEnabled();
  return mFieldLength;
}

Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length)
{
  assertWriteEnabled();
  mFieldLength = length;
  return Acad::eOk;
}

bool AcDbAttributeDefinition::lockPositionInBlock() const
{
  assertReadEnabled();
  return mLockPosition;
}

Acad::ErrorStatus AcDbAttributeDefinition::setLockPositionInBlock(bool locked)
{
  assertWriteEnabled();
  mLockPosition = locked;
  return Acad::eOk;
}

Adesk::Boolean AcDbAttributeDefinition::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  // Works on a temporary text, as the definition is just open for reading here. The copy has the
  // same position and style, but shows the tag in place of the text.
  AcDbText shown;
  plat::db::copyTextPart(*this, shown);
  shown.setTextString(mTag.c_str());
  return shown.subWorldDraw(worldDraw);
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Extra x;
    // Asks for the prompt as well, matching the true that dwgOutFields passes to writeExtra.
    if ((es = readExtra(filer, x, true)) != Acad::eOk)
      return es;
    mTag = x.tag;
    mPrompt = x.prompt;
    mFlags = x.flags;
    mFieldLength = x.fieldLength;
    mLockPosition = x.lock;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  writeExtra(filer, Extra{mTag, mPrompt, mFlags, mFieldLength, mLockPosition}, true);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* filer) const
{
  // Cuts the text's closing marker and 73 as for an attribute; the vertical mode follows in the
  // definition's part.
  Acad::ErrorStatus es = writeTextPart(*this, filer);
  if (es != Acad::eOk)
    return es;
  writeExtraDxf(filer, L"AcDbAttributeDefinition", Extra{mTag, mPrompt, mFlags, mFieldLength, mLockPosition}, true,
                verticalMode());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbText::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  Extra x;
  if ((es = readExtraDxf(filer, L"AcDbAttributeDefinition", x)) != Acad::eOk)
    return es;
  // Changes the mode just when a group 74 was read; readExtraDxf has checked its range by then.
  if (x.vertical >= 0)
    setVerticalMode(static_cast<AcDb::TextVertMode>(x.vertical));
  mTag = x.tag;
  mPrompt = x.prompt;
  mFlags = x.flags;
  mFieldLength = x.fieldLength;
  mLockPosition = x.lock;
  return Acad::eOk;
}
