// The node load: its eccentric offset, its record behind the common load
// part, its colour and its extension.
#include "KRV_CQuilmarNodeLoad.h"

#include "fe/record_head.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"
#include "system.h"
#include "usesystem.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

// Keeps the eccentric offset of a node load and files it behind the common load part. The readers
// and writers call KRV_CQuilmarLoad first and then handle a section of their own with a separate
// version number, in which the offset exists from version 2 on. Setting and copying do nothing
// while undo or redo is active, but the readers do not ask for that. Colour and class id come from
// outside objects that may be absent, and a default answer is given then.
ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarNodeLoad, KRV_CQuilmarLoad, 31, 81, 0, KRV_CQUILMARNODELOAD, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarnodeload";
constexpr const wchar_t* kSubclass = L"KRV_CQUILMARNODELOAD";
constexpr unsigned int kColourNodeLoad = 51;

bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

void st(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrc, line); }

bool undoRedo() { return KRV_VUVTransactionManager::getUndoRedoActive(); }

}  // namespace

// One pointer for all node loads, null until setProtExt is called. Replacing it does not delete
// the old extension, so the caller keeps charge of its lifetime.
KRV_CQuilmarLoadARX* KRV_CQuilmarNodeLoad::ms_pProtocolExtension = nullptr;

// The kind given here matters for reading too: common records up to version 2 hold no element
// type, and the base derives the category from the one the object has.
KRV_CQuilmarNodeLoad::KRV_CQuilmarNodeLoad() : KRV_CQuilmarLoad(kNode, kSingleLoad) {}

KRV_CQuilmarNodeLoad::~KRV_CQuilmarNodeLoad() = default;

AcGeVector3d KRV_CQuilmarNodeLoad::getExcentricOffset() const
{
  assertReadEnabled();
  return m_excentricOffset;
}

void KRV_CQuilmarNodeLoad::setExcentricOffset(const AcGeVector3d& offset)
{
  if (undoRedo()) return;
  assertWriteEnabled();
  m_excentricOffset = offset;
}

// A source of another load kind gives its common properties and leaves the offset alone. The
// offset is read through the getter, so a node load as source must be open for read.
void KRV_CQuilmarNodeLoad::copyPropertiesFrom(const KRV_CWzqLoadBase& source)
{
  if (undoRedo()) return;
  KRV_CQuilmarLoad::copyPropertiesFrom(source);
  const auto* other = dynamic_cast<const KRV_CQuilmarNodeLoad*>(&source);
  if (!other) return;
  assertWriteEnabled();
  const AcGeVector3d offset = other->getExcentricOffset();
  if (!undoRedo()) m_excentricOffset = offset;
}

krv::ColourRGBA KRV_CQuilmarNodeLoad::get_vis_color(krv::UseSystem& system) const
{
  return system ? system->visSettings().getColour(kColourNodeLoad) : krv::Colours::Blue;
}

KRV_CQuilmarLoadARX* KRV_CQuilmarNodeLoad::getProtExt() { return ms_pProtocolExtension; }
void KRV_CQuilmarNodeLoad::setProtExt(KRV_CQuilmarLoadARX* protExt) { ms_pProtocolExtension = protExt; }
KRV_CQuilmarLoadARX* KRV_CQuilmarNodeLoad::getProtocolExtension() const { return ms_pProtocolExtension; }

Acad::ErrorStatus KRV_CQuilmarNodeLoad::subGetClassID(CLSID* classId) const
{
  // Without an extension the answer is eOk and classId is left untouched.
  return ms_pProtocolExtension ? ms_pProtocolExtension->getNodeLoadClassID(classId) : Acad::eOk;
}

// Both this and subClose go straight to AcDbEntity and pass over KRV_CQuilmarLoad.
Acad::ErrorStatus KRV_CQuilmarNodeLoad::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }
Acad::ErrorStatus KRV_CQuilmarNodeLoad::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus KRV_CQuilmarNodeLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    st(KRV_CQuilmarLoad::dwgOutFields(filer), __LINE__);
    // The common part has already closed with its own marker; this version counts for the node
    // section alone.
    st(filer->writeUInt16(kVersion), __LINE__);
    st(filer->writeVector3d(m_excentricOffset), __LINE__);
    st(m_reservedChunk.dwgOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarNodeLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    const Acad::ErrorStatus common = KRV_CQuilmarLoad::dwgInFields(filer);
    // From version 3 on the common part takes the element type from the record, so the kind of a
    // node load is set again after it.
    setElementKind(kNode, kCategoryNode);
    if (common == Acad::eMakeMeProxy) return common;
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgVersion(filer, kVersion, kSrc, version);
    if (head != Acad::eOk) return head;
    // A version 1 section has no offset, and the member keeps its value.
    if (version >= 2) st(filer->readVector3d(&m_excentricOffset), __LINE__);
    char dropped = 0;
    KRV_CBinaryChunk<char> reserved(&dropped);
    st(reserved.dwgInFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarNodeLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    st(KRV_CQuilmarLoad::dxfOutFields(filer), __LINE__);
    krv::fe::writeDxfVersion(filer, kSubclass, kVersion, kSrc);
    st(filer->writeVector3d(AcDb::kDxfXCoord, m_excentricOffset), __LINE__);
    st(m_reservedChunk.dxfOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarNodeLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    const Acad::ErrorStatus common = KRV_CQuilmarLoad::dxfInFields(filer);
    if (common == Acad::eMakeMeProxy) return common;
    // The second subclass marker opens the node section, and the version must be the first item
    // behind it.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::base::DxfItemReader in(filer, kSrc);
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDxfVersion(in, kVersion, version);
    if (head != Acad::eOk) return head;
    if (version >= 2) in.vector(m_excentricOffset, AcDb::kDxfXCoord, __LINE__);
    in.skip(AcDb::kDxfBinaryChunk, __LINE__);  // the reserved byte
    return filer->filerStatus();
  });
}
