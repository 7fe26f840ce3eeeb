#pragma once
#include "db/dbtext.h"

#include <string>

// A tagged text of a block reference. Flags: invisible, constant,
// verifiable, preset (as the definition it came from had them).
class AcDbAttributeDefinition;

class AcDbAttribute : public AcDbText {
public:
  ACRX_DECLARE_MEMBERS(AcDbAttribute);
  AcDbAttribute();
  AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                AcDbObjectId style = AcDbObjectId::kNull);
  ~AcDbAttribute() override;

  // The tag in a new buffer the caller frees with acutDelBuffer.
  ACHAR* tag() const;
  const ACHAR* tagConst() const;
  // An empty tag or one with blanks answers eInvalidInput.
  Acad::ErrorStatus setTag(const ACHAR* tag);

  Adesk::Boolean isInvisible() const;
  Acad::ErrorStatus setInvisible(Adesk::Boolean invisible);
  Adesk::Boolean isConstant() const;
  Adesk::Boolean isVerifiable() const;
  Adesk::Boolean isPreset() const;
  Adesk::UInt16 fieldLength() const;
  Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
  bool lockPositionInBlock() const;
  Acad::ErrorStatus setLockPositionInBlock(bool locked);

  // Takes tag, text, flags and text properties from a definition, placed by
  // the block transform of the reference.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                          const AcGeMatrix3d& blockTransform);
  // Places the attribute by a block transform.
  Acad::ErrorStatus setAttributeFromBlock(const AcGeMatrix3d& blockTransform);

  // An invisible attribute draws nothing.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;

  // DXF: the text groups up to the normal, then "AcDbAttribute" with 280
  // (version 0), 2 tag, 70 flags, 73 field length, 74 vertical mode (unless
  // base line), 280 lock position.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  friend class AcDbAttributeDefinition;
  std::wstring mTag;
  Adesk::Int16 mFlags = 0;
  Adesk::UInt16 mFieldLength = 0;
  bool mLockPosition = false;
};

// The definition of an attribute in a block: tag, prompt, default text
// (the text string) and flags. Shown as its tag.
class AcDbAttributeDefinition : public AcDbText {
public:
  ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
  AcDbAttributeDefinition();
  AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, const ACHAR* prompt,
                          AcDbObjectId style = AcDbObjectId::kNull);
  ~AcDbAttributeDefinition() override;

  ACHAR* prompt() const;  // new buffer, freed with acutDelBuffer
  const ACHAR* promptConst() const;
  Acad::ErrorStatus setPrompt(const ACHAR* prompt);
  ACHAR* tag() const;
  const ACHAR* tagConst() const;
  Acad::ErrorStatus setTag(const ACHAR* tag);  // eInvalidInput: empty or with blanks

  Adesk::Boolean isInvisible() const;
  Acad::ErrorStatus setInvisible(Adesk::Boolean invisible);
  Adesk::Boolean isConstant() const;
  Acad::ErrorStatus setConstant(Adesk::Boolean constant);
  Adesk::Boolean isVerifiable() const;
  Acad::ErrorStatus setVerifiable(Adesk::Boolean verifiable);
  Adesk::Boolean isPreset() const;
  Acad::ErrorStatus setPreset(Adesk::Boolean preset);
  Adesk::UInt16 fieldLength() const;
  Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
  bool lockPositionInBlock() const;
  Acad::ErrorStatus setLockPositionInBlock(bool locked);

  // Draws its tag in place of the text.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;

  // DXF: the text groups up to the normal, then "AcDbAttributeDefinition"
  // with 280 (version 0), 3 prompt, 2 tag, 70 flags, 73 field length, 74
  // vertical mode (unless base line), 280 lock position.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  friend class AcDbAttribute;
  std::wstring mTag;
  std::wstring mPrompt;
  Adesk::Int16 mFlags = 0;
  Adesk::UInt16 mFieldLength = 0;
  bool mLockPosition = false;
};

namespace plat::db {
// A plain text with the text properties of an attribute or definition
// (for drawing the text part as it is, or with another string).
void copyTextPart(const AcDbText& from, AcDbText& to);
}  // namespace plat::db
