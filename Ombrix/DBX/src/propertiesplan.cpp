// The carpet properties of production plans: the title block and its
// attributes, the known units, the folders of templates, steel-list tables
// and machine-control files, and the drawing's plan template.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Properties.h"

#include "krv_basecheck.h"

#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "win/crt.h"

#include <cwchar>
#include <memory>

namespace {
// A macro rather than a function, so that __LINE__ gives the line of the check itself. Callers
// still test the status on their own to decide whether to go on.
#define OMBRIX_CHECK(expr) krv::base::statusCheck((expr), "Ombrix/DBX/src/Properties", __LINE__)

// The drive and folder of the path, joined again; empty for a path beyond
// the platform's path limits.
CString folderOf(const CString& path)
{
  // _wsplitpath is given no buffer sizes, so the length is tested first. The last component counts
  // as a file name: "C:\Plans\a.dwg" gives "C:\Plans\", but "C:\Plans" gives just "C:\".
  if (path.GetLength() >= _MAX_PATH) return CString();
  wchar_t drive[_MAX_DRIVE] = {}, dir[_MAX_DIR] = {}, joined[_MAX_PATH] = {};
  _wsplitpath(path, drive, dir, nullptr, nullptr);
  _wmakepath(joined, drive, dir, nullptr, nullptr);
  return joined;
}

// The file name of the path without its extension.
CString baseNameOf(const CString& path)
{
  if (path.GetLength() >= _MAX_PATH) return CString();
  wchar_t name[_MAX_FNAME] = {};
  _wsplitpath(path, nullptr, nullptr, name, nullptr);
  return name;
}

// Walks the attributes of a block reference, each opened for read.
template <class Visit>
void forEachAttribute(AcDbObjectId reference, bool check, Visit&& visit)
{
  // The visitor returns true to continue and false to stop. With check set, failed opens are
  // reported through OMBRIX_CHECK; either way an attribute that cannot be opened is skipped and a
  // block that cannot be opened ends the walk.
  AcDbBlockReference* block = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(block, reference, AcDb::kForRead);
  if (check) OMBRIX_CHECK(opened);
  if (opened != Acad::eOk || !block) return;
  std::unique_ptr<AcDbObjectIterator> it(block->attributeIterator());
  for (; it && !it->done(); it->step()) {
    AcDbAttribute* attribute = nullptr;
    const Acad::ErrorStatus status = acdbOpenObject(attribute, it->objectId(), AcDb::kForRead);
    if (check) OMBRIX_CHECK(status);
    if (status != Acad::eOk || !attribute) continue;
    // The answer is kept until the attribute has been closed, so stopping early leaves no
    // attribute open. The visitor must not close it itself.
    const bool more = visit(attribute);
    attribute->close();
    if (!more) break;
  }
  block->close();
}

}  // namespace

AcDbObjectId KRV_COMBRIX_Properties::findTitleBlock(AcDbBlockTableRecord* space, bool flag) const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  return bridge ? bridge->findTitleBlock(space, titleBlockName(), flag) : AcDbObjectId();
}

// Searches model space before paper space and stops at the first valid title block. Each space
// record is closed before the loop is left, and the table after it; a null id means that nothing
// was found.
AcDbObjectId KRV_COMBRIX_Properties::findMasterTitleBlock() const
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return AcDbObjectId();
  AcDbBlockTable* table = nullptr;
  const Acad::ErrorStatus status = db->getBlockTable(table, AcDb::kForRead);
  OMBRIX_CHECK(status);
  if (status != Acad::eOk || !table) return AcDbObjectId();
  AcDbObjectId found;
  for (const wchar_t* name : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE}) {
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus opened = table->getAt(name, space, AcDb::kForRead);
    OMBRIX_CHECK(opened);
    if (opened != Acad::eOk || !space) continue;
    found = findTitleBlock(space, false);
    space->close();
    if (found.isValid()) break;
  }
  table->close();
  return found;
}

// Tags are compared with case. The result is empty when the tag is absent, when its text is empty
// and when the reference cannot be opened, so callers cannot tell these apart.
CString KRV_COMBRIX_Properties::getAttributeValue(AcDbObjectId blockReference, const CString& tag) const
{
  CString text;
  forEachAttribute(blockReference, false, [&](AcDbAttribute* attribute) {
    if (tag.Compare(attribute->tagConst()) != 0) return true;
    text = attribute->textStringConst();
    return false;
  });
  return text;
}

// "Nothing" stands for a missing title block only; a block without the attribute gives an empty
// string. projectNr follows the same pattern with "0".
CString KRV_COMBRIX_Properties::buildingProject() const
{
  const AcDbObjectId block = findMasterTitleBlock();
  return block.isValid() ? getAttributeValue(block, titleBlockAttribute_BuildingProject()) : CString(L"Nothing");
}

CString KRV_COMBRIX_Properties::projectNr() const
{
  const AcDbObjectId block = findMasterTitleBlock();
  return block.isValid() ? getAttributeValue(block, titleBlockAttribute_ProjectNr()) : CString(L"0");
}

void KRV_COMBRIX_Properties::copyAttributesToTitleBlock(AcDbBlockTableRecord* space,
                                                        const std::map<CString, CString>& values,
                                                        bool overwrite) const
{
  const AcDbObjectId block = findTitleBlock(space, false);
  if (!block.isValid()) return;
  forEachAttribute(block, true, [&](AcDbAttribute* attribute) {
    const auto it = values.find(CString(attribute->tagConst()));
    if (it == values.end()) return true;
    const wchar_t* current = attribute->textStringConst();
    // Text already in the drawing is kept unless overwrite is set; empty attributes are filled in
    // both cases.
    if ((current && *current) && !overwrite) return true;
    // The walk opens attributes for read, so write access is requested just for those that really
    // change, and the text is set only if that succeeds.
    const Acad::ErrorStatus upgraded = attribute->upgradeOpen();
    OMBRIX_CHECK(upgraded);
    if (upgraded == Acad::eOk) OMBRIX_CHECK(attribute->setTextString(it->second));
    return true;
  });
}

std::vector<std::pair<CString, double>> KRV_COMBRIX_Properties::scaleList()
{
  return {{L"m", 1.0}, {L"cm", 100.0}, {L"mm", 1000.0}, {L"inch", 39.37007874015748}, {L"feet", 3.280839895013124}};
}

// Asks the bridge only while the stored folder is empty, then keeps the answer. Without a bridge
// the result stays empty and the next call tries again. The steel-list folder and file list below
// work the same way.
CString KRV_COMBRIX_Properties::templateDirectory()
{
  if (m_templateDirectory.IsEmpty())
    if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
      m_templateDirectory = bridge->templateDirectory();
  return m_templateDirectory;
}

CString KRV_COMBRIX_Properties::stliTabDirectory()
{
  if (m_stliTabDirectory.IsEmpty())
    if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
      m_stliTabDirectory = bridge->stliTabDirectory();
  return m_stliTabDirectory;
}

std::vector<CString> KRV_COMBRIX_Properties::stliTabFiles()
{
  if (m_stliTabFiles.empty())
    if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
      m_stliTabFiles = bridge->stliTabFiles();
  return m_stliTabFiles;
}

// A path without a folder part stores an empty string, which makes templateDirectory ask the
// bridge again.
void KRV_COMBRIX_Properties::setTemplateDirectoryFromPath(const CString& path)
{
  m_templateDirectory = folderOf(path);
}

void KRV_COMBRIX_Properties::setStliTabDirectoryFromPath(const CString& path)
{
  m_stliTabDirectory = folderOf(path);
}

// Gives each drawing its own subfolder: with the drawing "A1.dwg", "D:\NC" becomes "D:\NC\A1". An
// empty path, or one equal to the drawing's folder including its trailing backslash, is first
// replaced by the relative current folder.
void KRV_COMBRIX_Properties::setMachineControlFilesDirectoryFromPath(const CString& path)
{
  m_machineControlFilesDirectory = path.IsEmpty() ? CString(L".\\") : path;
  const ACHAR* file = nullptr;
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) OMBRIX_CHECK(db->getFilename(file));
  const CString drawing = file ? file : L"";
  const CString drawingFolder = folderOf(drawing);
  const CString drawingName = baseNameOf(drawing);
  if (m_machineControlFilesDirectory.Compare(drawingFolder) == 0) m_machineControlFilesDirectory = L".\\";
  // A path that already ends in the drawing's name is kept, so passing the stored result in again
  // does not nest a second "A1" folder.
  if (baseNameOf(m_machineControlFilesDirectory).Compare(drawingName) == 0) return;
  m_machineControlFilesDirectory += L"\\" + drawingName;
  // Creates one level only, so the parent folder must exist; if the folder is already there, the
  // call fails without changing anything.
  _wmkdir(m_machineControlFilesDirectory);
}

CString KRV_COMBRIX_Properties::productionPlanTemplateName() const { return m_productionPlanTemplateName.get(); }

void KRV_COMBRIX_Properties::setProductionPlanTemplateName(const CString& name)
{
  m_productionPlanTemplateName.get() = name;
}
