// The boundary load: its two nodes and spare value, its record behind the
// common load part, its colour, and its figure and text through the
// extension.
#include "KRV_CQuilmarBoundaryLoad.h"

#include "fe/record_head.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "system.h"
#include "usesystem.h"

#include "KRV_CWzqNode.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

// Holds the start and end node of a boundary load with a spare number, and files them behind the
// common load part. Unlike the beam load's DWG record, the version here follows the common part.
// After a read of version 1 or later both node ids pass through takeNodeLinks, so that they name
// nodes or nothing. Figure and text are left to the shared protocol extension, and without one
// nothing is drawn. The node setters mark the graphics as modified.
ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarBoundaryLoad, KRV_CQuilmarLoad, 31, 81, 0, KRV_CQUILMARBOUNDARYLOAD,
                        KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarboundaryload";
// The same text as the DXF name above; it is written as the subclass marker and demanded again on
// reading.
constexpr const wchar_t* kSubclass = L"KRV_CQUILMARBOUNDARYLOAD";
constexpr unsigned int kColourBoundaryLoad = 59;
constexpr int kDefaultLoadType = 1000;

bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

void st(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrc, line); }

bool undoRedo() { return KRV_VUVTransactionManager::getUndoRedoActive(); }

}  // namespace

KRV_CQuilmarLoadARX* KRV_CQuilmarBoundaryLoad::ms_pProtocolExtension = nullptr;

KRV_CQuilmarBoundaryLoad::KRV_CQuilmarBoundaryLoad() : KRV_CQuilmarLoad(kBoundary, 0.0, 1.0)
{
  // The base constructor has already set type 10, so this assignment has to come after it, in the
  // body.
  m_iLoadType = kDefaultLoadType;
}

KRV_CQuilmarBoundaryLoad::~KRV_CQuilmarBoundaryLoad() = default;

AcDbObjectId KRV_CQuilmarBoundaryLoad::getStartNode() const
{
  assertReadEnabled();
  return m_startNode;
}

AcDbObjectId KRV_CQuilmarBoundaryLoad::getEndNode() const
{
  assertReadEnabled();
  return m_endNode;
}

void KRV_CQuilmarBoundaryLoad::setStartNode(const AcDbObjectId& node)
{
  // During undo or redo the setter neither stores the id nor touches the graphics.
  if (undoRedo()) return;
  assertWriteEnabled();
  m_startNode = node;
  // The figure has to be built anew once a node changes; without this the old picture could stay
  // on screen.
  recordGraphicsModified(true);
}

void KRV_CQuilmarBoundaryLoad::setEndNode(const AcDbObjectId& node)
{
  if (undoRedo()) return;
  assertWriteEnabled();
  m_endNode = node;
  recordGraphicsModified(true);
}

void KRV_CQuilmarBoundaryLoad::drawBoundaryLoad(AcGiWorldDraw* draw)
{
  // Reached from commonDraw for loads of the boundary kind, in the world pass alone, so the
  // extension has to draw the whole figure there.
  if (draw && ms_pProtocolExtension) ms_pProtocolExtension->drawBoundaryLoad(this, draw);
}

void KRV_CQuilmarBoundaryLoad::drawLoadTypeText(AcGiWorldDraw* draw, double value, const AcGePoint3d& position) const
{
  // Replaces the common text routine, because the extension has a separate entry for boundary load
  // texts.
  if (draw && ms_pProtocolExtension) ms_pProtocolExtension->drawBoundaryLoadTypeText(this, draw, value, position);
}

krv::ColourRGBA KRV_CQuilmarBoundaryLoad::get_vis_color(krv::UseSystem& system) const
{
  // Purple stands in when no system can be reached for this load.
  return system ? system->visSettings().getColour(kColourBoundaryLoad) : krv::Colours::Purple;
}

KRV_CQuilmarLoadARX* KRV_CQuilmarBoundaryLoad::getProtExt() { return ms_pProtocolExtension; }
void KRV_CQuilmarBoundaryLoad::setProtExt(KRV_CQuilmarLoadARX* protExt) { ms_pProtocolExtension = protExt; }
KRV_CQuilmarLoadARX* KRV_CQuilmarBoundaryLoad::getProtocolExtension() const { return ms_pProtocolExtension; }

// Answers without asking the extension, unlike the beam and cable loads, which pass the request
// on.
Acad::ErrorStatus KRV_CQuilmarBoundaryLoad::subGetClassID(CLSID*) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus KRV_CQuilmarBoundaryLoad::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }
Acad::ErrorStatus KRV_CQuilmarBoundaryLoad::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus KRV_CQuilmarBoundaryLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    // The order is common part, version, spare value, start node, end node, reserved chunk.
    // dwgInFields depends on exactly this order, as DWG items carry no group codes. A new field
    // needs a higher version and a matching branch in the reader.
    st(KRV_CQuilmarLoad::dwgOutFields(filer), __LINE__);
    st(filer->writeUInt16(kVersion), __LINE__);
    // The record holds 16 bits, so the spare value has to lie within 0 to 65535 to come back
    // unchanged.
    st(filer->writeUInt16(static_cast<Adesk::UInt16>(m_spareValue)), __LINE__);
    // Soft pointers refer to the nodes without owning them, and the database translates the ids
    // when objects are cloned or saved.
    st(filer->writeSoftPointerId(AcDbSoftPointerId(m_startNode)), __LINE__);
    st(filer->writeSoftPointerId(AcDbSoftPointerId(m_endNode)), __LINE__);
    st(m_reservedChunk.dwgOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

// Its nodes name nodes: any other object, an erased one or one the drawing
// lacks leaves none once the drawing is read.
void KRV_CQuilmarBoundaryLoad::takeNodeLinks()
{
  plat::takeLink(this, m_startNode, KRV_CWzqNode::desc());
  plat::takeLink(this, m_endNode, KRV_CWzqNode::desc());
}

Acad::ErrorStatus KRV_CQuilmarBoundaryLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    const Acad::ErrorStatus common = KRV_CQuilmarLoad::dwgInFields(filer);
    // Handed back at once so that the database can keep the record as a proxy; nothing of this
    // class has been read yet.
    if (common == Acad::eMakeMeProxy) return common;
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgVersion(filer, kVersion, kSrc, version);
    if (head != Acad::eOk) return head;
    // A version 0 record has neither spare value nor nodes and goes straight on to the reserved
    // chunk, leaving those members as they were.
    if (version >= 1) {
      Adesk::UInt16 spare = 0;
      st(filer->readUInt16(&spare), __LINE__);
      m_spareValue = spare;
      AcDbSoftPointerId start;
      AcDbSoftPointerId end;
      st(filer->readSoftPointerId(&start), __LINE__);
      st(filer->readSoftPointerId(&end), __LINE__);
      m_startNode = start;
      m_endNode = end;
      // Must follow both assignments, because it works on the members and not on the local ids.
      takeNodeLinks();
    }
    char dropped = 0;
    // Reads the reserved chunk into a local byte just to move the filer past it; the load's own
    // chunk is not touched.
    KRV_CBinaryChunk<char> reserved(&dropped);
    st(reserved.dwgInFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarBoundaryLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    st(KRV_CQuilmarLoad::dxfOutFields(filer), __LINE__);
    krv::fe::writeDxfVersion(filer, kSubclass, kVersion, kSrc);
    // The group is a signed 16-bit one, so a spare value of 40000 goes out as -25536. dxfInFields
    // takes the item as unsigned 16 bits.
    st(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_spareValue)), __LINE__);
    st(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_startNode), __LINE__);
    st(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_endNode), __LINE__);
    st(m_reservedChunk.dxfOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarBoundaryLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    const Acad::ErrorStatus common = KRV_CQuilmarLoad::dxfInFields(filer);
    if (common == Acad::eMakeMeProxy) return common;
    // The common part must have left the filer at this class's marker, otherwise the sequence is
    // refused before any member here changes.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::base::DxfItemReader in(filer, kSrc);
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDxfVersion(in, kVersion, version);
    if (head != Acad::eOk) return head;
    if (version >= 1) {
      m_spareValue = in.uint16(AcDb::kDxfInt16, __LINE__);
      in.id(m_startNode, AcDb::kDxfSoftPointerId, __LINE__);
      in.id(m_endNode, AcDb::kDxfSoftPointerId, __LINE__);
      // The same treatment of the two ids as on the DWG side, again after both are stored.
      takeNodeLinks();
    }
    in.skip(AcDb::kDxfBinaryChunk, __LINE__);  // the reserved byte
    return filer->filerStatus();
  });
}
