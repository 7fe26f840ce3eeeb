// The beam load: its eccentricities, its record of every version with the
// unit conversions of the older ones and the queue of loads read from the
// oldest, its colour and its extension.
#include "KRV_CBeamLoad.h"

#include "fe/record_head.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "system.h"
#include "usesystem.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

// Stores a beam load's start and end eccentricities on top of the common load values and files
// them to DWG and DXF. Both readers take the version first and branch on it: version 3 and later
// go through the common load part, versions 1 and 2 through their own old layouts. Both paths then
// meet in onPostDwgDfxIn, which brings category, element kind and units to the present form. DWG
// items carry no names, so the writer and reader must keep the same order. Colour and class id
// come from the view settings and the shared protocol extension.
ACRX_DXF_DEFINE_MEMBERS(KRV_CBeamLoad, KRV_CQuilmarLoad, 31, 81, 0, KRV_CBEAMLOAD, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cbeamload";
// Must match the DXF name in the macro above; dxfInFields refuses a record whose subclass marker
// differs.
constexpr const wchar_t* kSubclass = L"KRV_CBEAMLOAD";
constexpr unsigned int kColourBeamLoad = 52;
// A category that records before version 6 may hold for line loads.
constexpr int kOldLineLoadCategory = 7;
constexpr const wchar_t* kNotFiniteEccentricity = L"\nError: the beam load's eccentricity is not finite";

// One flag for each filing direction, shared by all beam loads of the module, so this is state of
// the process and not of a single load.
bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

void st(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrc, line); }

bool undoRedo() { return KRV_VUVTransactionManager::getUndoRedoActive(); }

}  // namespace

KRV_CQuilmarLoadARX* KRV_CBeamLoad::ms_pProtocolExtension = nullptr;

KRV_CBeamLoad::KRV_CBeamLoad() : KRV_CQuilmarLoad(kBeam, 0.0, 1.0) {}

KRV_CBeamLoad::~KRV_CBeamLoad() = default;

const AcGeVector2d& KRV_CBeamLoad::getStartExcentricity() const
{
  assertReadEnabled();
  return m_startExcentricity;
}

const AcGeVector2d& KRV_CBeamLoad::getEndExcentricity() const
{
  assertReadEnabled();
  return m_endExcentricity;
}

void KRV_CBeamLoad::setStartExcentricity(const AcGeVector2d& excentricity)
{
  // During undo or redo the call is dropped silently and the old value stays. The same guard opens
  // the other setter and the property copy.
  if (undoRedo()) return;
  assertWriteEnabled();
  m_startExcentricity = excentricity;
}

void KRV_CBeamLoad::setEndExcentricity(const AcGeVector2d& excentricity)
{
  if (undoRedo()) return;
  assertWriteEnabled();
  m_endExcentricity = excentricity;
}

void KRV_CBeamLoad::copyPropertiesFrom(const KRV_CWzqLoadBase& source)
{
  if (undoRedo()) return;
  KRV_CQuilmarLoad::copyPropertiesFrom(source);
  // The common values are already copied here, so a source of another load class still hands those
  // over and just leaves the eccentricities alone.
  const auto* other = dynamic_cast<const KRV_CBeamLoad*>(&source);
  if (!other) return;
  setStartExcentricity(other->getStartExcentricity());
  setEndExcentricity(other->getEndExcentricity());
}

krv::ColourRGBA KRV_CBeamLoad::get_vis_color(krv::UseSystem& system) const
{
  // Blue is the fallback when no system can be reached for this load; otherwise the user's view
  // settings decide.
  return system ? system->visSettings().getColour(kColourBeamLoad) : krv::Colours::Blue;
}

KRV_CQuilmarLoadARX* KRV_CBeamLoad::getProtExt() { return ms_pProtocolExtension; }
void KRV_CBeamLoad::setProtExt(KRV_CQuilmarLoadARX* protExt) { ms_pProtocolExtension = protExt; }
KRV_CQuilmarLoadARX* KRV_CBeamLoad::getProtocolExtension() const { return ms_pProtocolExtension; }

Acad::ErrorStatus KRV_CBeamLoad::subGetClassID(CLSID* classId) const
{
  return ms_pProtocolExtension ? ms_pProtocolExtension->getBeamLoadClassID(classId) : Acad::eOk;
}

Acad::ErrorStatus KRV_CBeamLoad::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }
Acad::ErrorStatus KRV_CBeamLoad::subClose() { return AcDbEntity::subClose(); }

void KRV_CBeamLoad::onPostDwgDfxIn(int version)
{
  // Has to run before setElementKind, which overwrites the category this test reads. A version 5
  // record with category 7 becomes a line load of the beam category; from version 6 on the filed
  // distribution stands.
  if (version <= 5 && m_loadTypeCategory == kOldLineLoadCategory) m_distribution = kLineLoad;
  setElementKind(kBeam, kCategoryBeam);
  if (version > 3) return;
  // Strains were filed in thousandths, curvatures in millionths.
  double divisor = 1.0;
  // Load type 37 is divided by 1000 and types 47 to 49 by 1000000; other types keep their values
  // through the divisor 1. A version 3 record of type 37 with start value 2.5 ends as 0.0025,
  // while the same record in version 4 keeps 2.5.
  if (m_iLoadType == 37)
    divisor = 1000.0;
  else if (m_iLoadType == 47 || m_iLoadType == 48 || m_iLoadType == 49)
    divisor = 1000000.0;
  m_startValue /= divisor;
  m_endValue /= divisor;
}

Acad::ErrorStatus KRV_CBeamLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    // The head with the version goes out ahead of the common load part, because the reader needs
    // the version to know whether a common part follows at all.
    krv::fe::writeDwgHead(*this, filer, kVersion, kSrc);
    st(KRV_CQuilmarLoad::dwgOutFields(filer), __LINE__);
    st(filer->writeVector2d(m_startExcentricity), __LINE__);
    st(filer->writeVector2d(m_endExcentricity), __LINE__);
    st(m_reservedChunk.dwgOutFields(filer), __LINE__);
    st(filer->writeInt32(kMarker), __LINE__);
    return filer->filerStatus();
  });
}

// Records of versions 1 and 2 name their beam only by its number: the load
// stays without owner, and the number goes with the load's id into the
// drawing's queue.
void KRV_CBeamLoad::readOldDwgLayout(AcDbDwgFiler* filer, Adesk::UInt16 version)
{
  Adesk::Int32 elementNumber = 0;
  st(filer->readInt32(&elementNumber), __LINE__);
  st(filer->readDouble(&m_endValue), __LINE__);
  st(filer->readDouble(&m_loadLength), __LINE__);
  Adesk::Int32 loadType = 0;
  st(filer->readInt32(&loadType), __LINE__);
  m_iLoadType = loadType;
  m_loadTypeCategory = static_cast<krv::elem::LoadTypeCategory>(kCategoryBeam);
  // The thousands digit tells the distribution: type 37 gives 0 and is a single load, type 1037
  // gives 1 and is a line load. The length read just before is cleared for a single load, as it
  // has no stretch.
  if ((loadType / 1000) % 10 == 0) {
    m_distribution = kSingleLoad;
    m_loadLength = 0.0;
  } else {
    m_distribution = kLineLoad;
  }
  internal_getPreVer2Loads().emplace_back(elementNumber, objectId());
  st(filer->readDouble(&m_startParam), __LINE__);
  st(filer->readDouble(&m_startValue), __LINE__);
  Adesk::Boolean visible = Adesk::kTrue;
  st(filer->readBoolean(&visible), __LINE__);  // not applied
  if (version == 2) {
    Adesk::Int32 loadCase = 0;
    st(filer->readInt32(&loadCase), __LINE__);
    m_loadCase = loadCase;
  }
  // An exact comparison, made before the unit conversion. Both values are later divided by the
  // same divisor, so equal values stay equal.
  m_uniformDistribution = m_startValue == m_endValue ? 1 : 0;
}

Acad::ErrorStatus KRV_CBeamLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgHead(*this, filer, kVersion, kSrc, version);
    // Nothing of this class has been changed yet when the head is refused, and its status goes
    // straight back to the caller.
    if (head != Acad::eOk) return head;
    if (version >= 3) {
      const Acad::ErrorStatus common = KRV_CQuilmarLoad::dwgInFields(filer);
      // eMakeMeProxy must reach the database unchanged, since it asks for the record to be kept as
      // a proxy; reading on would consume items that belong to that proxy.
      if (common == Acad::eMakeMeProxy) return common;
      st(common, __LINE__);
      if (version >= 5) {
        st(filer->readVector2d(&m_startExcentricity), __LINE__);
        st(filer->readVector2d(&m_endExcentricity), __LINE__);
      } else {
        // Versions 3 and 4 filed no eccentricities. They are zeroed explicitly because the object
        // being read into may already hold others.
        m_startExcentricity = m_endExcentricity = AcGeVector2d(0.0, 0.0);
      }
    } else {
      readOldDwgLayout(filer, version);
    }
    // Runs for both layouts and needs the load type, values and category in place, so it must
    // follow the branch above.
    onPostDwgDfxIn(version);
    char dropped = 0;
    // The reserved chunk is read into a local byte to move the filer on to the marker;
    // m_reservedChunk keeps its own content.
    KRV_CBinaryChunk<char> reserved(&dropped);
    st(reserved.dwgInFields(filer), __LINE__);
    Adesk::Int32 marker = 0;
    st(filer->readInt32(&marker), __LINE__);  // not compared
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CBeamLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    // The common part is filed twice, before the subclass marker and again after the version.
    // dxfInFields reads it twice for version 3 and later, so dropping either copy here would shift
    // what the reader expects.
    st(KRV_CQuilmarLoad::dxfOutFields(filer), __LINE__);
    krv::fe::writeDxfVersion(filer, kSubclass, kVersion, kSrc);
    st(KRV_CQuilmarLoad::dxfOutFields(filer), __LINE__);
    // Four reals under one group code: start x, start y, end x, end y. Their order is the one
    // thing that tells them apart, and the reader takes them as two pairs in that order.
    for (double value : {m_startExcentricity.x, m_startExcentricity.y, m_endExcentricity.x, m_endExcentricity.y})
      st(filer->writeDouble(AcDb::kDxfReal, value), __LINE__);
    st(m_reservedChunk.dxfOutFields(filer), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kMarker), __LINE__);
    return filer->filerStatus();
  });
}

// The old items of a version 1 or 2 DXF record; its element number is
// passed over and queues nothing. No writer is left to name the codes of
// this layout: its items are taken in order, each of its field's kind.
void KRV_CBeamLoad::readOldDxfLayout(AcDbDxfFiler* filer, Adesk::Int32 version)
{
  krv::base::DxfItemReader in(filer, kSrc);
  krv::base::DxfItemReader::Older older = in.older();
  older.skip(__LINE__);  // the element number
  older.real(m_endValue, __LINE__);
  older.real(m_loadLength, __LINE__);
  m_iLoadType = older.int16(__LINE__);
  older.real(m_startParam, __LINE__);
  older.real(m_startValue, __LINE__);
  older.skip(__LINE__);  // the visible flag, not applied
  // Version 1 has no load case, so the load keeps the one it had before reading.
  if (version == 2) m_loadCase = older.int16(__LINE__);
  m_uniformDistribution = m_startValue == m_endValue ? 1 : 0;
}

Acad::ErrorStatus KRV_CBeamLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    const Acad::ErrorStatus common = KRV_CQuilmarLoad::dxfInFields(filer);
    if (common == Acad::eMakeMeProxy) return common;
    // The first common part must leave the filer standing at this class's marker; any other
    // position ends the read.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::base::DxfItemReader in(filer, kSrc);
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDxfVersion(in, kVersion, version);
    if (head != Acad::eOk) return head;
    if (version >= 3) {
      const Acad::ErrorStatus again = KRV_CQuilmarLoad::dxfInFields(filer);
      if (again == Acad::eMakeMeProxy) return again;
      if (version >= 5) {
        // Zeroed first so that the pairs start from a known value. The loop stops at a pair that
        // could not be taken once the reader itself has failed; otherwise it goes on to the next
        // pair.
        m_startExcentricity = m_endExcentricity = AcGeVector2d(0.0, 0.0);
        for (AcGeVector2d* eccentricity : {&m_startExcentricity, &m_endExcentricity})
          if (!in.finitePair(*eccentricity, AcDb::kDxfReal, kNotFiniteEccentricity, __LINE__) && in.failed())
            return filer->filerStatus();
      } else {
        m_startExcentricity = m_endExcentricity = AcGeVector2d(0.0, 0.0);
      }
    } else {
      readOldDxfLayout(filer, version);
    }
    // Keeps the unit conversion away from a half-read record.
    if (in.failed()) return filer->filerStatus();
    onPostDwgDfxIn(version);
    in.skip(AcDb::kDxfBinaryChunk, __LINE__);  // the reserved byte
    in.skip(AcDb::kDxfInt32, __LINE__);        // the end marker, not compared
    return filer->filerStatus();
  });
}
