#pragma once
// A custom object and entity that file every kind of value, a fixture with a
// working database, and a dump of a database for comparing round trips.
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Files a value of every DXF type; version 2. A record of a later version
// is refused with eMakeMeProxy.
class KrvIoSample : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoSample);
  static constexpr Adesk::Int16 kVersion = 2;

  Adesk::Int16 version = kVersion;
  std::wstring text = L"Bügel ^ 12\nzweite Zeile";
  std::wstring name = L"name";
  AcGePoint3d point{1.5, -2.25, 1e-300};
  AcGeVector3d normal{0.0, 0.0, 1.0};
  double real = 0.1;
  Adesk::UInt32 count = 4000000000u;  // filed under 40: reads back as a real
  Adesk::Int8 small = -5;
  Adesk::Int16 flags = -300;
  Adesk::Int32 number = -70000;
  Adesk::Int64 big = -5000000000LL;
  Adesk::Boolean flag = 26;
  std::vector<std::uint8_t> blob{0, 1, 0xFE, 0xFF};
  AcDbObjectId hard;  // 340
  AcDbObjectId soft;  // 330 after the marker
  AcDbObjectId owned;  // 360

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

// An entity with a position and a label.
class KrvIoMark : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvIoMark);
  AcGePoint3d position;
  std::wstring label;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

class IoTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A drawing with layers, a block with a reference-free entity, custom
  // objects with extended data, reactors and an extension dictionary.
  void buildSampleDrawing();
  AcDbObjectId addToNod(AcDbObject* obj, const ACHAR* key);
  AcDbObjectId addToModelSpace(AcDbEntity* ent);
  // A block of that name and base point holding the entity given (none
  // where it is null, its id in *entityId where asked).
  AcDbObjectId addBlock(const ACHAR* name, const AcGePoint3d& origin, AcDbEntity* entity = nullptr,
                        AcDbObjectId* entityId = nullptr);
  std::string tempPath(const std::string& name) const;

  AcDbDatabase* db = nullptr;
  std::string tempDir;
};

// One line per object in handle order: handle, class (a proxy's original
// class), owner, erased and the
// object's binary record (ids as handles) or its DXF groups; then the
// header values. Erased objects are left out with skipErased.
// With skipDxfMade, the VIEW and APPID tables and their records are left
// out: a DXF file has them although a database made in memory has not.
enum class DumpKind { Binary, Dxf };
std::string dumpDatabase(AcDbDatabase* db, DumpKind kind, bool skipErased = false, bool skipDxfMade = false);

// Forgets the handles of the BLOCK, ENDBLK and SEQEND records a DXF file
// gave db's blocks and entities, which a database made in memory lacks, so
// that its dump compares with one of such a database.
void forgetDxfFraming(AcDbDatabase* db);

// The binary dump of the live objects but for model space (which lists the
// erased entity too) and the table records (whose DXF leaves out fields
// their binary form has): what a DXF round trip must keep.
std::string dumpOfLiveObjects(AcDbDatabase* db);

// Runs python3 with ezdxf on a script; answers its output, exit status in status.
std::string runPython(const std::string& script, int& status);

// The "Reading: " lines told on the command line since the last call, one
// a line; the command line is cleared.
std::string readingTold();

// Saves read in both formats and reads each copy back: no reading line is
// told, check passes for each copy, and both hold the same live objects.
void expectCopiesReadAlike(AcDbDatabase* read, const std::function<void(AcDbDatabase*)>& check);

// The text of the last drawing-file error, in UTF-8.
std::string errorText();

// in with its first from replaced by to (a failure if there is none).
std::string replaced(std::string in, const std::string& from, const std::string& to);

// An object's handle as the files write it.
std::string hexHandle(AcDbObjectId id);

// The object of db at handle, null for none.
AcDbObjectId idOf(AcDbDatabase* db, std::uint64_t handle);
// The block of db that lists the entity, null for none.
AcDbObjectId listingBlock(AcDbDatabase* db, AcDbObjectId entity);
// Whether the dictionary at dictionary lists member.
bool dictionaryLists(AcDbObjectId dictionary, AcDbObjectId member);

// The id items (any kind) naming `from` in a file of records as they are
// (format 1) made to name `to`.
void renameInBinary(std::vector<std::uint8_t>& bytes, std::uint64_t from, std::uint64_t to);

// Gives the object at holder an extension dictionary of its own; answers its
// id (null where none could be made).
AcDbObjectId makeExtensionDictionary(AcDbObjectId holder);

// Reads into db the DXF text (dxf) or the binary bytes of one drawing.
Acad::ErrorStatus readEither(AcDbDatabase* db, bool dxf, const std::string& text, const std::vector<std::uint8_t>& bytes);
