// The properties of production plans: the title block found through the
// bridge and its attributes, and the folders kept for plans and files.
#include "CarpetTestSupport.h"

#include "db/dbattr.h"
#include "db/dbblkref.h"

#include <filesystem>

namespace {

// A bridge that answers the title block it was given.
struct TitleBridge : carpettest::Bridge {
  // Keeps a list of what it was asked and gives the same answer for whichever space is passed.
  // While titleBlock is null the answer means that there is none.
  AcDbObjectId findTitleBlock(AcDbBlockTableRecord*, const CString& name, bool flag) override
  {
    names.push_back(name);
    flags.push_back(flag);
    return titleBlock;
  }
  AcDbObjectId titleBlock;
  std::vector<CString> names;
  std::vector<bool> flags;
};

// Builds title blocks and reads their attributes back. Attributes keep the order of the list they
// were made from, so a whole block can be compared as one vector.
class PropertiesPlanTest : public CarpetTest {
protected:
  // A block reference in model space with the attributes (tag, text).
  AcDbObjectId titleBlock(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes)
  {
    auto* reference = new AcDbBlockReference(AcGePoint3d(), db->modelSpaceId());
    // The reference goes into the drawing first and stays open, since the attributes are appended
    // to it there.
    const AcDbObjectId id = addToModelSpace(reference);
    for (const auto& [tag, text] : attributes) {
      auto* attribute = new AcDbAttribute(AcGePoint3d(), text, tag);
      AcDbObjectId attributeId;
      EXPECT_EQ(reference->appendAttribute(attributeId, attribute), Acad::eOk);
      // Once appended, the attribute belongs to the drawing: it is closed here and not deleted.
      attribute->close();
    }
    // Closed before the id is handed out, so that the properties can open the reference
    // themselves, for writing too.
    reference->close();
    return id;
  }
  // The texts of the reference's attributes, in order.
  static std::vector<std::wstring> texts(AcDbObjectId id)
  {
    std::vector<std::wstring> found;
    AcDbBlockReference* reference = nullptr;
    EXPECT_EQ(acdbOpenObject(reference, id, AcDb::kForRead), Acad::eOk);
    AcDbObjectIterator* it = reference->attributeIterator();
    for (; !it->done(); it->step()) {
      AcDbAttribute* attribute = nullptr;
      acdbOpenObject(attribute, it->objectId(), AcDb::kForRead);
      // The text is copied while the attribute is open, because the pointer leads into the
      // attribute.
      found.emplace_back(attribute->textStringConst());
      attribute->close();
    }
    // The iterator belongs to the caller, unlike the attributes it walks over.
    delete it;
    reference->close();
    return found;
  }
};

}  // namespace

TEST_F(PropertiesPlanTest, TheTitleBlocksAttributesGiveTheProjectAndAreFilledByTag)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  EXPECT_EQ(p.buildingProject(), CString(L"Nothing"));
  EXPECT_EQ(p.projectNr(), CString(L"0"));

  TitleBridge bridge;
  EXPECT_EQ(p.buildingProject(), CString(L"Nothing"));  // no title block in either space
  // "proj" stands before "PROJ", so a search that ignored the case would answer "lower". BAUV is
  // there but empty, which has to give an empty project and not the "Nothing" of a missing title
  // block.
  bridge.titleBlock = titleBlock({{L"proj", L"lower"}, {L"PROJ", L"P-17"}, {L"BAUV", L""}, {L"ERST", L"kept"}});
  EXPECT_EQ(p.projectNr(), CString(L"P-17"));  // tags compare with their case
  EXPECT_TRUE(p.buildingProject().IsEmpty());
  EXPECT_EQ(bridge.names.back(), CString(L"plko-"));
  EXPECT_FALSE(bridge.flags.back());

  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // With false, texts already there are kept: the empty BAUV is filled and ERST stays "kept".
  // OTHER has no attribute of its own and none is added, so there are still four texts.
  p.copyAttributesToTitleBlock(space, {{L"BAUV", L"Bridge"}, {L"ERST", L"new"}, {L"OTHER", L"x"}}, false);
  EXPECT_EQ(texts(bridge.titleBlock), (std::vector<std::wstring>{L"lower", L"P-17", L"Bridge", L"kept"}));
  // With true, ERST is overwritten as well. BAUV is not in this map and keeps "Bridge".
  p.copyAttributesToTitleBlock(space, {{L"ERST", L"new"}}, true);
  space->close();
  EXPECT_EQ(texts(bridge.titleBlock), (std::vector<std::wstring>{L"lower", L"P-17", L"Bridge", L"new"}));
  // The project is read from the attribute again, so it follows what was just filled in.
  EXPECT_EQ(p.buildingProject(), CString(L"Bridge"));
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(PropertiesPlanTest, FoldersComeFromPathsAndTheDrawingsName)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  // The folder reaches up to and including the last backslash. "C:\tabs" therefore gives "C:\",
  // since "tabs" is taken for a file name, while "C:\tabs\" stays whole.
  const struct {
    const wchar_t *path, *folder;
  } folders[] = {{L"C:\\tabs\\din.ini", L"C:\\tabs\\"}, {L"C:\\tabs", L"C:\\"}, {L"C:\\tabs\\", L"C:\\tabs\\"}};
  for (const auto& c : folders) {
    p.setStliTabDirectoryFromPath(c.path);
    EXPECT_EQ(p.stliTabDirectory(), CString(c.folder)) << c.path;
    p.setTemplateDirectoryFromPath(c.path);
    EXPECT_EQ(p.templateDirectory(), CString(c.folder)) << c.path;
  }

  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("carpet-folders-" + std::to_string(::getpid()));
  fs::create_directories(root / "jobs");
  const CString jobs = plat::fromUtf8((root / "jobs").string()).c_str();
  // The drawing's file name without its extension, slab1, becomes the name of the subfolder
  // expected below.
  db->setFilename(jobs + L"\\slab1.dwg");
  const CString out = plat::fromUtf8((root / "out").string()).c_str();
  fs::create_directories(root / "out");
  p.setMachineControlFilesDirectoryFromPath(out);
  EXPECT_EQ(p.machineControlFilesDirectory(), out + L"\\slab1");
  EXPECT_TRUE(fs::is_directory(root / "out" / "slab1"));
  // A path that already ends in the drawing's subfolder gets no second slab1 behind it.
  p.setMachineControlFilesDirectoryFromPath(out + L"\\slab1");
  EXPECT_EQ(p.machineControlFilesDirectory(), out + L"\\slab1");
  p.setMachineControlFilesDirectoryFromPath(jobs + L"\\");  // the drawing's own folder
  // The drawing's own folder is kept as a relative one: a dot, two backslashes and the name.
  EXPECT_EQ(p.machineControlFilesDirectory(), CString(L".\\\\slab1"));
  std::error_code ec;
  fs::remove_all(root, ec);
  // The relative folder would lie in the current directory, under a name that depends on whether
  // the host takes the backslash for a separator, so both spellings are removed. With the error
  // code, a missing folder does not throw.
  fs::remove_all(".\\slab1", ec);
  fs::remove_all("slab1", ec);
}

TEST_F(PropertiesPlanTest, FolderListsAreAskedOfTheBridgeWhileEmpty)
{
  struct Folders : carpettest::Bridge {
    CString stliTabDirectory() override { return L"/stli/"; }
    std::vector<CString> stliTabFiles() override { return files; }
    std::vector<CString> files{L"a.ini", L"b.ini"};
  };
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  // Without a bridge the list stays empty, which is why the bridge is still asked later.
  EXPECT_TRUE(p.stliTabFiles().empty());
  Folders bridge;
  // An empty path leaves the directory empty, and an empty directory is asked of the bridge.
  p.setStliTabDirectoryFromPath(L"");
  EXPECT_EQ(p.stliTabDirectory(), CString(L"/stli/"));
  EXPECT_EQ(p.stliTabFiles(), (std::vector<CString>{L"a.ini", L"b.ini"}));
  // The list was filled by the call above, so a change on the bridge's side no longer reaches it.
  bridge.files = {L"c.ini"};
  EXPECT_EQ(p.stliTabFiles(), (std::vector<CString>{L"a.ini", L"b.ini"}));  // kept
}
