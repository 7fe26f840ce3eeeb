// The list-mesh store: list meshes, drawing meshes and the standard mesh
// types a drawing uses, filed inside the drawing's mesh parameters.
#include "KRV_CAllLima.h"

#include "KRV_CMeshBarBase.h"
#include "KRV_CPM.h"
#include "KRV_CStliTab.h"
#include "krv_basecheck.h"
#include "krvb_companion.h"
#include "krvb_filing.h"

#include "db/dbhostapp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

#include <set>

namespace {

// Keeps a drawing's list meshes and drawing meshes by name, plus the names of the standard mesh
// types it uses, and files them as three counted lists followed by an end marker. DWG and DXF use
// the same order: layouts, drawing meshes, catalogue entries. Writing first picks the entries
// through entriesToWrite and usedCatalogueEntries, then writes counts and entries from that
// selection. Reading puts the first two lists back into the store's maps, while the third goes to
// the table KRV_CStliTab. Fields are told apart by their position, so a writer and its reader have
// to change in step.
constexpr const char* kSrcStore = "sblimadbdbx";

#define KRV_LIMA_CHECK(expr) krv::base::statusCheck((expr), kSrcStore, __LINE__)

}  // namespace

KRV_CPM<KRV_CMeshBarBase>* krv_getPM() { return KRV_CPM<KRV_CMeshBarBase>::instance(); }

// KRV_CLimaData

Acad::ErrorStatus KRV_CLimaData::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The record is six reals, three integers, eight reals, two integers, name, flag, remark and end
  // marker. Nothing in it says which field is which, so a field added or moved here shifts what
  // follows for dwgInFields.
  for (double v : {m_LengthL, m_SpacingL, m_DiameterL, m_StartDistL, m_EndDistL, m_EdgeDiameterL})
    KRV_LIMA_CHECK(filer->writeDouble(v));
  for (Adesk::Int32 v : {m_StartCountL, m_EndCountL, m_Flags}) KRV_LIMA_CHECK(filer->writeInt32(v));
  for (double v : {m_ShortStartDist, m_ShortEndDist, m_LengthQ, m_SpacingQ, m_DiameterQ, m_StartDistQ, m_EndDistQ,
                   m_EdgeDiameterQ})
    KRV_LIMA_CHECK(filer->writeDouble(v));
  KRV_LIMA_CHECK(filer->writeInt32(m_StartCountQ));
  KRV_LIMA_CHECK(filer->writeInt32(m_EndCountQ));
  KRV_LIMA_CHECK(filer->writeString(m_Name.GetString()));
  KRV_LIMA_CHECK(filer->writeBoolean(m_FromCatalogue));
  KRV_LIMA_CHECK(filer->writeString(m_Remark.GetString()));
  KRV_LIMA_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CLimaData::dwgInFields(AcDbDwgFiler* filer)
{
  for (double* v : {&m_LengthL, &m_SpacingL, &m_DiameterL, &m_StartDistL, &m_EndDistL, &m_EdgeDiameterL})
    KRV_LIMA_CHECK(filer->readDouble(v));
  for (Adesk::Int32* v : {&m_StartCountL, &m_EndCountL, &m_Flags}) KRV_LIMA_CHECK(filer->readInt32(v));
  for (double* v : {&m_ShortStartDist, &m_ShortEndDist, &m_LengthQ, &m_SpacingQ, &m_DiameterQ, &m_StartDistQ,
                    &m_EndDistQ, &m_EdgeDiameterQ})
    KRV_LIMA_CHECK(filer->readDouble(v));
  KRV_LIMA_CHECK(filer->readInt32(&m_StartCountQ));
  KRV_LIMA_CHECK(filer->readInt32(&m_EndCountQ));
  AcString text;
  KRV_LIMA_CHECK(filer->readString(text));
  // The text is copied into m_Name before the same AcString takes the remark.
  m_Name = text.kwszPtr();
  Adesk::Boolean flag = false;
  KRV_LIMA_CHECK(filer->readBoolean(&flag));
  m_FromCatalogue = flag != 0;
  KRV_LIMA_CHECK(filer->readString(text));
  m_Remark = text.kwszPtr();
  // Read to move past the record's end, so that the next entry starts at its own first field; the
  // value is not compared.
  Adesk::Int32 marker = 0;
  KRV_LIMA_CHECK(filer->readInt32(&marker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CLimaData::dxfOutFields(AcDbDxfFiler* filer) const
{
  // m_LengthL has to stay the first group: KRV_CAllLima::dxfInFields recognises the start of a
  // layout by a kDxfReal group.
  for (double v : {m_LengthL, m_SpacingL, m_DiameterL, m_StartDistL, m_EndDistL, m_EdgeDiameterL})
    KRV_LIMA_CHECK(filer->writeDouble(AcDb::kDxfReal, v));
  for (Adesk::Int32 v : {m_StartCountL, m_EndCountL, m_Flags}) KRV_LIMA_CHECK(filer->writeInt32(AcDb::kDxfInt32, v));
  for (double v : {m_ShortStartDist, m_ShortEndDist, m_LengthQ, m_SpacingQ, m_DiameterQ, m_StartDistQ, m_EndDistQ,
                   m_EdgeDiameterQ})
    KRV_LIMA_CHECK(filer->writeDouble(AcDb::kDxfReal, v));
  KRV_LIMA_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_StartCountQ));
  KRV_LIMA_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_EndCountQ));
  KRV_LIMA_CHECK(filer->writeString(AcDb::kDxfText, m_Name.GetString()));
  KRV_LIMA_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_FromCatalogue));
  KRV_LIMA_CHECK(filer->writeString(AcDb::kDxfText, m_Remark.GetString()));
  KRV_LIMA_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CLimaData::dxfInFields(AcDbDxfFiler* filer)
{
  // Positional: a group of another kind than this place expects gives an
  // empty or zero value instead of a misread one.
  krv::reinf::DxfGroups groups(filer, kSrcStore);
  for (double* v : {&m_LengthL, &m_SpacingL, &m_DiameterL, &m_StartDistL, &m_EndDistL, &m_EdgeDiameterL})
    *v = groups.real(AcDb::kDxfReal, __LINE__);
  for (Adesk::Int32* v : {&m_StartCountL, &m_EndCountL, &m_Flags}) *v = groups.int32(AcDb::kDxfInt32, __LINE__);
  for (double* v : {&m_ShortStartDist, &m_ShortEndDist, &m_LengthQ, &m_SpacingQ, &m_DiameterQ, &m_StartDistQ,
                    &m_EndDistQ, &m_EdgeDiameterQ})
    *v = groups.real(AcDb::kDxfReal, __LINE__);
  m_StartCountQ = groups.int32(AcDb::kDxfInt32, __LINE__);
  m_EndCountQ = groups.int32(AcDb::kDxfInt32, __LINE__);
  m_Name = groups.text(AcDb::kDxfText, __LINE__);
  m_FromCatalogue = groups.int16(AcDb::kDxfBool, __LINE__) != 0;
  m_Remark = groups.text(AcDb::kDxfText, __LINE__);
  groups.int32(AcDb::kDxfInt32, __LINE__);  // end marker, not compared
  return filer->filerStatus();
}

// KRV_CAllLima

KRV_CAllLima::KRV_CAllLima() = default;

KRV_CAllLima::~KRV_CAllLima()
{
  // The project data comes from the companion's extension, so its release goes there too; the
  // extension gets the address of the pointer, not the pointer itself.
  if (m_pProjectData)
    if (KRV_CMeshField2ARX* extension = krv::reinf::CompanionExtensions::meshField)
      extension->releaseProjectData(reinterpret_cast<void**>(&m_pProjectData));
}

bool KRV_CAllLima::doesLimaExist(const CString& name) const { return m_ListMeshes.count(name) != 0; }

bool KRV_CAllLima::doesZeimaExist(const CString& name) const { return m_DrawingMeshes.count(name) != 0; }

// Copies the layout into out and returns 1; an unknown name returns 0 and leaves out as it was.
int KRV_CAllLima::getLimaData(const CString& name, KRV_CLimaData& out) const
{
  const auto it = m_ListMeshes.find(name);
  if (it == m_ListMeshes.end()) return 0;
  out = it->second;
  return 1;
}

int KRV_CAllLima::getZeimaData(const CString& name, KRV_CDrawingMesh& out) const
{
  const auto it = m_DrawingMeshes.find(name);
  if (it == m_DrawingMeshes.end()) return 0;
  out = *it->second;
  return 1;
}

void KRV_CAllLima::getLimaNames(CStringArray& names) const
{
  for (const auto& entry : m_ListMeshes) names.Add(entry.first);
}

void KRV_CAllLima::getZeimaNames(CStringArray& names) const
{
  for (const auto& entry : m_DrawingMeshes) names.Add(entry.first);
}

void KRV_CAllLima::addUsedStdMesh(const CString& name)
{
  CString type = name;
  // Where krv_bmbuma accepts the name, the part before the first dash is kept as the type: A-12
  // becomes A. The set then holds a type once, however many meshes use it.
  if (krv_bmbuma(type)) type = type.Left(type.Find(L'-'));
  m_UsedStdMeshes.insert(type);
}

// Created on the first request. The extension is handed this store and its return value is not
// used, so the result is whatever m_pProjectData holds afterwards; it is null when nothing was
// created before and no companion is present.
KRV_CProjectData* KRV_CAllLima::getProjectData()
{
  if (!m_pProjectData)
    if (KRV_CMeshField2ARX* extension = krv::reinf::CompanionExtensions::meshField) extension->createProjectData(this);
  return m_pProjectData;
}

// Fills two selections for the writers; the store itself stays as it is. The layouts are copies,
// while the drawing meshes are plain pointers still owned by m_DrawingMeshes, so they hold good
// until that map changes. drawingMeshes is appended to at first, so callers pass it empty.
void KRV_CAllLima::entriesToWrite(AcDb::FilerType type, ListMeshes& listMeshes,
                                  std::vector<const KRV_CDrawingMesh*>& drawingMeshes) const
{
  listMeshes = m_ListMeshes;
  for (const auto& entry : m_DrawingMeshes) drawingMeshes.push_back(entry.second.get());
  // Undo and other filers that do not write a file get everything. So does a file when there are
  // no list meshes, and then the drawing meshes are not narrowed down either.
  if (type != AcDb::kFileFiler || m_ListMeshes.empty()) return;

  // Only what a position of the working drawing uses goes into a file.
  Names used;
  // The first mesh of a position stands for its whole group, and positions without meshes count as
  // unused. With layouts A, B, C and positions whose first meshes are of type A and C, B is left
  // out of the file.
  for (const auto& position : krv_getPM()->positions())
    if (!position.second.empty()) used.insert((*position.second.begin())->getMeshType());
  for (auto it = listMeshes.begin(); it != listMeshes.end();)
    it = used.count(it->first) ? std::next(it) : listMeshes.erase(it);
  drawingMeshes.clear();
  for (const auto& entry : m_DrawingMeshes)
    if (used.count(entry.first)) drawingMeshes.push_back(entry.second.get());
}

// Names the table does not know are left out, so the writers must take the count from this result
// and not from m_UsedStdMeshes. The pointers lead into the table itself.
std::vector<const KRV_MeshInfo*> KRV_CAllLima::usedCatalogueEntries() const
{
  std::vector<const KRV_MeshInfo*> entries;
  const KRV_CStliTab* table = KRV_CStliTab::instance();
  for (const CString& name : m_UsedStdMeshes) {
    const int index = table->findMesh(name);
    if (index != -1) entries.push_back(&table->meshAt(index));
  }
  return entries;
}

Acad::ErrorStatus KRV_CAllLima::dwgOutFields(AcDbDwgFiler* filer) const
{
  ListMeshes listMeshes;
  std::vector<const KRV_CDrawingMesh*> drawingMeshes;
  entriesToWrite(filer->filerType(), listMeshes, drawingMeshes);

  KRV_LIMA_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(listMeshes.size())));
  for (const auto& entry : listMeshes) entry.second.dwgOutFields(filer);
  KRV_LIMA_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(drawingMeshes.size())));
  for (const KRV_CDrawingMesh* mesh : drawingMeshes) mesh->dwgOutFields(filer);
  const std::vector<const KRV_MeshInfo*> catalogue = usedCatalogueEntries();
  KRV_LIMA_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(catalogue.size())));
  for (const KRV_MeshInfo* info : catalogue) info->dwgOutFields(filer);
  KRV_LIMA_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CAllLima::dwgInFields(AcDbDwgFiler* filer, long version, AcDbDatabase* db)
{
  // Counts are trusted as read, but every entry reads from the filer, so a
  // count beyond the record ends at the first failed read.
  Adesk::Int32 count = 0;
  KRV_LIMA_CHECK(filer->readInt32(&count));
  for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    KRV_CLimaData data;
    data.dwgInFields(filer);
    // Stored after a complete read, so a broken entry does not enter the map. An entry with a name
    // already there replaces the older one.
    if (filer->filerStatus() == Acad::eOk) m_ListMeshes[data.m_Name] = data;
  }
  // Set back to 0 so that a failed read does not leave the previous list's count in force.
  count = 0;
  KRV_LIMA_CHECK(filer->readInt32(&count));
  for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    auto mesh = std::make_unique<KRV_CDrawingMesh>(nullptr);
    mesh->dwgInFields(filer, version);
    // getName can still be called here, since std::move alone moves nothing; ownership passes in
    // the assignment, after the key has been built.
    if (filer->filerStatus() == Acad::eOk) m_DrawingMeshes[mesh->getName()] = std::move(mesh);
  }
  const bool undo = filer->filerType() == AcDb::kUndoFiler;
  // The fill state is reset for the working database alone, and before the entries below are added
  // to the table. An undo leaves the table as it is.
  if (db == acdbHostApplicationServices()->workingDatabase() && !undo) KRV_CStliTab::instance()->setFillState(0.0);
  count = 0;
  KRV_LIMA_CHECK(filer->readInt32(&count));
  for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    KRV_MeshInfo info;
    info.dwgInFields(filer, version);
    // During undo the entry is still read, because the filer has to reach the marker, but the
    // table is not changed.
    if (!undo && filer->filerStatus() == Acad::eOk) krvAddUniqueName(KRV_CStliTab::instance(), info);
  }
  Adesk::Int32 marker = 0;
  KRV_LIMA_CHECK(filer->readInt32(&marker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CAllLima::dxfOutFields(AcDbDxfFiler* filer) const
{
  ListMeshes listMeshes;
  std::vector<const KRV_CDrawingMesh*> drawingMeshes;
  entriesToWrite(filer->filerType(), listMeshes, drawingMeshes);

  KRV_LIMA_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(listMeshes.size())));
  for (const auto& entry : listMeshes) entry.second.dxfOutFields(filer);
  KRV_LIMA_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(drawingMeshes.size())));
  for (const KRV_CDrawingMesh* mesh : drawingMeshes) mesh->dxfOutFields(filer);
  const std::vector<const KRV_MeshInfo*> catalogue = usedCatalogueEntries();
  KRV_LIMA_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(catalogue.size())));
  for (const KRV_MeshInfo* info : catalogue) info->dxfOutFields(filer);
  KRV_LIMA_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CAllLima::dxfInFields(AcDbDxfFiler* filer, long version)
{
  krv::reinf::DxfGroups groups(filer, kSrcStore);
  long count = groups.int32(AcDb::kDxfInt32, __LINE__);
  // Each list's entries begin with their first field: a mesh's real, a
  // drawing mesh's and a mesh description's name.
  if (!groups.entries(count, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
        KRV_CLimaData data;
        data.dxfInFields(filer);
        if (!groups.failed()) m_ListMeshes[data.m_Name] = data;
      }))
    return filer->filerStatus();
  count = groups.int32(AcDb::kDxfInt32, __LINE__);
  // If the list cannot be read through, the rest is not tried, as its groups would be taken for
  // the wrong fields. Meshes stored up to then stay in the map.
  if (!groups.entries(count, AcDb::kDxfText, __LINE__, [&](Adesk::Int64) {
        auto mesh = std::make_unique<KRV_CDrawingMesh>(nullptr);
        mesh->dxfInFields(filer, version);
        if (!groups.failed()) m_DrawingMeshes[mesh->getName()] = std::move(mesh);
      }))
    return filer->filerStatus();
  const bool undo = filer->filerType() == AcDb::kUndoFiler;
  count = groups.int32(AcDb::kDxfInt32, __LINE__);
  if (!groups.entries(count, AcDb::kDxfText, __LINE__, [&](Adesk::Int64) {
        KRV_MeshInfo info;
        info.dxfInFields(filer, version);
        if (!undo && !groups.failed()) krvAddUniqueName(KRV_CStliTab::instance(), info);
      }))
    return filer->filerStatus();
  groups.int32(AcDb::kDxfInt32, __LINE__);  // end marker, not compared
  return filer->filerStatus();
}
