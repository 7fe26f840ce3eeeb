#pragma once
// The link fields of a module's records, each made to name what it does not
// take and read in both formats: the named-object dictionary (an object of
// another class) and the object it named, erased (the binary copy keeps it
// erased; the DXF writer leaves it out, so that the DXF copy names a handle
// the file lacks). The field read then holds its default, told in one
// "Reading:" line, and the copies of the drawing read reopen to it, telling
// nothing more.
#include "DrawingCopies.h"

#include "ap/messagesink.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "filer/memorydwgfiler.h"

#include <functional>
#include <string>

namespace linkfields {

// A field: the holder made in a drawing, the id its field names, the default
// it takes in a drawing read.
struct Field {
  const char* what;
  std::function<AcDbObjectId(AcDbDatabase&)> make;
  std::function<AcDbObjectId(AcDbObject&)> get;
  std::function<AcDbObjectId(AcDbDatabase&)> fallback = [](AcDbDatabase&) { return AcDbObjectId(); };
  // A field DXF files by the name of what it names is read in binary only;
  // a field its holder works out again when filed (from a name it keeps)
  // is only made to name an erased object.
  bool dxfByName = false;
  bool erasedOnly = false;
};

// Reads an object's fields back with every id naming `from` naming `to`.
class RelinkFiler : public plat::MemoryDwgFiler {
public:
  RelinkFiler(AcDbDatabase* db, AcDbObjectId from, AcDbObjectId to)
      : MemoryDwgFiler(AcDb::kCopyFiler, db), m_from(from), m_to(to)
  {
  }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override { return swap(MemoryDwgFiler::readHardPointerId(id), *id); }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override { return swap(MemoryDwgFiler::readSoftPointerId(id), *id); }
  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override
  {
    return swap(MemoryDwgFiler::readHardOwnershipId(id), *id);
  }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override
  {
    return swap(MemoryDwgFiler::readSoftOwnershipId(id), *id);
  }
  int swapped = 0;

private:
  Acad::ErrorStatus swap(Acad::ErrorStatus es, AcDbObjectId& id)
  {
    if (es == Acad::eOk && id == m_from) {
      id = m_to;
      ++swapped;
    }
    return es;
  }
  AcDbObjectId m_from, m_to;
};

// The id the holder's field names, null where it does not open.
inline AcDbObjectId linkOf(const Field& field, AcDbObjectId holder)
{
  AcDbObject* object = nullptr;
  AcDbObjectId link;
  if (acdbOpenObject(object, holder, AcDb::kForRead, true) != Acad::eOk)
    return link;
  link = field.get(*object);
  object->close();
  return link;
}

// Files the holder again with its field naming `to`; false where it named
// nothing or could not be filed.
inline bool relink(const Field& field, AcDbObjectId holder, AcDbObjectId to)
{
  const AcDbObjectId from = linkOf(field, holder);
  AcDbObject* object = nullptr;
  if (from.isNull() || acdbOpenObject(object, holder, AcDb::kForWrite) != Acad::eOk)
    return false;
  RelinkFiler filer(holder.database(), from, to);
  object->dwgOutFields(&filer);
  filer.rewind();
  const bool read = object->dwgInFields(&filer) == Acad::eOk;
  object->close();
  return read && filer.swapped != 0;
}

inline bool erase(AcDbObjectId id)
{
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk)
    return false;
  const bool erased = object->erase() == Acad::eOk;
  object->close();
  return erased;
}

// The lines of links given their default told since the last call.
inline int linksTold()
{
  const std::wstring text = plat::messageSink().commandLineText();
  plat::messageSink().clear();
  int told = 0;
  for (std::size_t at = text.find(L"got its default"); at != std::wstring::npos; at = text.find(L"got its default", at + 1))
    ++told;
  return told;
}

// The drawing written in the format and read into one of its own, the
// working drawing while it is read (module readers look names up there).
inline std::unique_ptr<TestDatabase> readBack(AcDbDatabase& drawing, drawingcopies::Format format)
{
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  auto copy = std::make_unique<TestDatabase>(false);
  acdbHostApplicationServices()->setWorkingDatabase(copy.get());
  if (format == drawingcopies::Format::kBinary) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(plat::writeBinaryDrawing(&drawing, bytes), Acad::eOk);
    EXPECT_EQ(plat::readBinaryDrawing(copy.get(), bytes, L"links.krvdwg"), Acad::eOk)
        << plat::toUtf8(plat::lastIoError().text());
  } else {
    std::string text;
    EXPECT_EQ(plat::writeDxf(&drawing, text), Acad::eOk);
    EXPECT_EQ(plat::readDxf(copy.get(), text, L"links.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  }
  acdbHostApplicationServices()->setWorkingDatabase(working);
  return copy;
}

enum class Wrong { kNamedObjects, kErased };
constexpr Wrong kWrongs[] = {Wrong::kNamedObjects, Wrong::kErased};

// One field with each wrong target, in both formats; `drawing` gives a new
// drawing to build in (the working one), which the caller keeps.
template <class NewDrawing>
void expectTakesItsKind(const Field& field, NewDrawing drawing)
{
  using drawingcopies::Format;
  for (const Wrong wrong : kWrongs) {
    if (field.erasedOnly && wrong != Wrong::kErased)
      continue;
    for (const Format format : drawingcopies::kFormats) {
      if (field.dxfByName && format == Format::kDxf)
        continue;
      SCOPED_TRACE(std::string(field.what) + (wrong == Wrong::kErased ? ", its object erased (" : ", the named-object dictionary (") +
                   drawingcopies::formatName(format) + ")");
      AcDbDatabase* made = drawing();
      const AcDbObjectId holder = field.make(*made);
      ASSERT_FALSE(holder.isNull());
      const AcDbObjectId target = linkOf(field, holder);
      ASSERT_FALSE(target.isNull()) << "the field names nothing as made";
      if (wrong == Wrong::kErased)
        ASSERT_TRUE(erase(target));
      else
        ASSERT_TRUE(relink(field, holder, made->namedObjectsDictionaryId()));
      linksTold();
      auto read = readBack(*made, format);
      EXPECT_EQ(linksTold(), 1);
      const AcDbObjectId readHolder = drawingcopies::idIn(*read, holder);
      EXPECT_EQ(linkOf(field, readHolder), field.fallback(*read));
      for (const Format again : drawingcopies::kFormats) {
        auto copy = readBack(*read, again);
        EXPECT_EQ(linksTold(), 0) << "reopened from " << drawingcopies::formatName(again);
        EXPECT_EQ(linkOf(field, drawingcopies::idIn(*copy, holder)), field.fallback(*copy));
      }
    }
  }
}

}  // namespace linkfields
