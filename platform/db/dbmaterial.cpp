/*
 * Keeps a name and a description and carries them through DWG as two strings after the base
 * object's fields, the reader setting both members only once the whole record has been read.
 */
#include "db/dbmaterial.h"
#include "partread.h"

#include "acstring.h"
#include "filer/dwgfiler.h"

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbMaterial)

AcDbMaterial::AcDbMaterial() = default;
AcDbMaterial::~AcDbMaterial() = default;

const ACHAR* AcDbMaterial::name() const
{
  // The pointer refers to the member's own buffer, so it holds only until the name is next changed
  // or the object goes away.
  return mName.c_str();
}

Acad::ErrorStatus AcDbMaterial::setName(const ACHAR* name)
{
  if (name == nullptr || *name == 0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mName = name;
  return Acad::eOk;
}

const ACHAR* AcDbMaterial::description() const
{
  return mDescription.c_str();
}

Acad::ErrorStatus AcDbMaterial::setDescription(const ACHAR* description)
{
  assertWriteEnabled();
  // A null description clears the text, since a wide string cannot be assigned from a null
  // pointer.
  mDescription = description != nullptr ? description : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMaterial::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    AcString name;
    AcString description;
    filer->readString(name);
    filer->readString(description);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    mName = name.kwszPtr();
    mDescription = description.kwszPtr();
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbMaterial::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(mName.c_str());
  filer->writeString(mDescription.c_str());
  return filer->filerStatus();
}
