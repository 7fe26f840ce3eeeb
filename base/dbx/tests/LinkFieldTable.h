#pragma once
// The link fields of a module's records, each made to name what it does not
// take and read: the named-object dictionary (an object of another class) in
// both formats, the object it named erased (in a binary file, which keeps
// erased objects) and a handle the file lacks (in a DXF file). The field
// read then holds its default, told in one "Reading:" line, and the copies
// of the drawing read reopen to it, telling nothing more.
#include "DrawingCopies.h"

#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace linkfields {

// A field: the holder made in a drawing, the id its field names, the default
// it takes in a drawing read.
struct Field {
  const char* what;
  std::function<AcDbObjectId(AcDbDatabase&)> make;
  std::function<AcDbObjectId(AcDbObject&)> get;
  std::function<AcDbObjectId(AcDbDatabase&)> fallback = [](AcDbDatabase&) { return AcDbObjectId(); };
  // A field DXF files by the name of what it names, or not at all, is read
  // and reopened in binary only; a field its holder works out again when
  // filed (from a name it keeps) is only made to name an erased object.
  bool binaryOnly = false;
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
inline std::unique_ptr<TestDatabase> readBack(AcDbDatabase& drawing, drawingcopies::Format format,
                                              const std::function<void(std::string&)>& edit = {})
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
    if (edit)
      edit(text);
    EXPECT_EQ(plat::readDxf(copy.get(), text, L"links.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  }
  acdbHostApplicationServices()->setWorkingDatabase(working);
  return copy;
}

enum class Wrong { kNamedObjects, kErased, kAbsent };
constexpr Wrong kWrongs[] = {Wrong::kNamedObjects, Wrong::kErased, Wrong::kAbsent};
constexpr const char* kAbsentHandle = "FFFF0";

inline std::string hexOf(AcDbObjectId id)
{
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llX", static_cast<unsigned long long>(id.handle().value()));
  return digits;
}

// In the DXF record of holder, every link group (320-369, 390-399) naming
// `from` made to name `to`.
inline void renameInRecord(std::string& text, AcDbObjectId holder, const std::string& from, const std::string& to)
{
  const std::size_t record = text.find("\n  5\n" + hexOf(holder) + "\n");
  ASSERT_NE(record, std::string::npos);
  int renamed = 0;
  // Code and value lines in turn, from the handle's group on.
  for (std::size_t at = record + 1; at < text.size();) {
    const std::size_t codeEnd = text.find('\n', at);
    const std::size_t valueEnd = codeEnd == std::string::npos ? std::string::npos : text.find('\n', codeEnd + 1);
    if (valueEnd == std::string::npos)
      break;
    const int code = std::atoi(text.substr(at, codeEnd - at).c_str());
    if (code == 0)
      break;
    const std::string value = text.substr(codeEnd + 1, valueEnd - codeEnd - 1);
    if (((code >= 320 && code <= 369) || (code >= 390 && code <= 399)) && value == from) {
      text.replace(codeEnd + 1, value.size(), to);
      ++renamed;
      at = codeEnd + 1 + to.size() + 1;
      continue;
    }
    at = valueEnd + 1;
  }
  ASSERT_NE(renamed, 0);
}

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
      if ((field.binaryOnly && format == Format::kDxf) || (wrong == Wrong::kErased && format == Format::kDxf) ||
          (wrong == Wrong::kAbsent && format == Format::kBinary))
        continue;
      SCOPED_TRACE(std::string(field.what) +
                   (wrong == Wrong::kErased   ? ", its object erased ("
                    : wrong == Wrong::kAbsent ? ", a handle the file lacks ("
                                              : ", the named-object dictionary (") +
                   drawingcopies::formatName(format) + ")");
      AcDbDatabase* made = drawing();
      const AcDbObjectId holder = field.make(*made);
      ASSERT_FALSE(holder.isNull());
      const AcDbObjectId target = linkOf(field, holder);
      ASSERT_FALSE(target.isNull()) << "the field names nothing as made";
      if (wrong == Wrong::kErased)
        ASSERT_TRUE(erase(target));
      else
        ASSERT_TRUE(relink(field, holder, made->namedObjectsDictionaryId()));  // renamed in the file when absent
      linksTold();
      const AcDbObjectId named = made->namedObjectsDictionaryId();
      auto read = readBack(*made, format, [&](std::string& text) {
        if (wrong == Wrong::kAbsent)
          renameInRecord(text, holder, hexOf(named), kAbsentHandle);
      });
      EXPECT_EQ(linksTold(), 1);
      const AcDbObjectId readHolder = drawingcopies::idIn(*read, holder);
      EXPECT_EQ(linkOf(field, readHolder), field.fallback(*read));
      for (const Format again : drawingcopies::kFormats) {
        if (field.binaryOnly && again == Format::kDxf)
          continue;
        auto copy = readBack(*read, again);
        EXPECT_EQ(linksTold(), 0) << "reopened from " << drawingcopies::formatName(again);
        EXPECT_EQ(linkOf(field, drawingcopies::idIn(*copy, holder)), field.fallback(*copy));
      }
    }
  }
}

// Every field in a drawing of its own, made by `made` (a new drawing as a
// test's own, the working one; `current` then names it); the drawings are
// let go once every field is read.
template <class Fields, class Made>
void expectEveryField(const Fields& fields, AcDbDatabase*& current, Made made)
{
  std::vector<AcDbDatabase*> drawings;
  for (const Field& field : fields)
    expectTakesItsKind(field, [&] {
      drawings.push_back(current);
      current = made();
      acdbHostApplicationServices()->setWorkingDatabase(current);
      return current;
    });
  acdbHostApplicationServices()->setWorkingDatabase(current);
  for (AcDbDatabase* drawing : drawings) {
    plat::fireDatabaseToBeDestroyed(drawing);
    delete drawing;
  }
}

// The record of that name in a table, null for none.
// A dictionary of its own in the drawing's named-object dictionary under
// key (a project database an element may link to); its id.
inline AcDbObjectId addNamedDictionary(AcDbDatabase& db, const wchar_t* key)
{
  AcDbDictionary* named = nullptr;
  AcDbObjectId id;
  EXPECT_EQ(acdbOpenObject(named, db.namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
  auto* dictionary = new AcDbDictionary();
  EXPECT_EQ(named->setAt(key, dictionary, id), Acad::eOk);
  dictionary->close();
  named->close();
  return id;
}

inline AcDbObjectId recordOf(AcDbObjectId tableId, const wchar_t* name)
{
  AcDbSymbolTable* table = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk)
    return id;
  table->getAt(name, id);
  table->close();
  return id;
}

}  // namespace linkfields
