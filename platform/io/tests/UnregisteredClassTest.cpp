// An object whose class was never registered (its module's classes not
// initialised) in a drawing being saved: each writer refuses the drawing
// with a message that names the object, and writes no file.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "filer/dwgfiler.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <filesystem>

// Declared and defined as a module's class is, but never initialised:
// its desc() finds no class.
class KrvNeverRegistered : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvNeverRegistered);
};

ACRX_DXF_DEFINE_MEMBERS(KrvNeverRegistered, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KRV_NEVER_REGISTERED, KrvIoTests)

TEST_F(IoTest, AnObjectWithoutARegisteredClassFailsTheSaveCleanly)
{
  ASSERT_EQ(KrvNeverRegistered::desc(), nullptr);
  const AcDbObjectId id = addToNod(new KrvNeverRegistered(), L"NEVER");
  ASSERT_FALSE(id.isNull());
  ACHAR handle[32] = {};
  id.handle().getIntoAsciiBuffer(handle);
  const std::string named = "object " + plat::toUtf8(handle);

  std::vector<std::uint8_t> bytes;
  EXPECT_NE(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().text()).find(named), std::string::npos)
      << plat::toUtf8(plat::lastIoError().text());
  std::string text;
  EXPECT_NE(plat::writeDxf(db, text), Acad::eOk);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().text()).find(named), std::string::npos)
      << plat::toUtf8(plat::lastIoError().text());
  for (const char* name : {"never.krvdwg", "never.dxf"}) {
    const std::string path = tempPath(name);
    EXPECT_NE(db->saveAs(plat::fromUtf8(path).c_str()), Acad::eOk) << name;
    EXPECT_FALSE(std::filesystem::exists(path)) << name;
  }
}
