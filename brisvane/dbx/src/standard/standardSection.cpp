// The standard section: its elements, record and drawing.
#include "KRV_YqxstandardSection.h"

#include "KRV_YqxCommon.h"

#include "filer/dwgfiler.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "rx/rxregsvc.h"

#include <cstring>

using krv::geom::KRV_SegmentedCurve;

// Draws a group of entities under one transformation, or hands the drawing to the companion when
// the record asks for it, and files the record with its sub-element index. The choice is made anew
// at each drawing from the first eight bytes of the record. The section owns the entities given to
// appendElem and deletes them in its destructor.
ACRX_DXF_DEFINE_MEMBERS(KRV_YqxstandardSection, KRV_SegmentedCurve, 31, 81, 0, KRV_YQX_STANDARD_SECTION,
                        KRV_OE_LOADER_201)

KRV_YqxstandardSection_2ARX* KRV_YqxstandardSection::ms_pProtExt = nullptr;

KRV_YqxstandardSection::KRV_YqxstandardSection()
    : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)), m_elements(0, 8)
{
}

KRV_YqxstandardSection::~KRV_YqxstandardSection()
{
  for (int i = 0; i < m_elements.length(); ++i) delete m_elements[i];
}

// Takes ownership: the destructor deletes the pointer, so the caller must not free it, append it
// twice or leave it to a database. A null would fail in subWorldDraw, which uses the elements
// unchecked.
void KRV_YqxstandardSection::appendElem(AcDbEntity* entity)
{
  assertWriteEnabled();
  m_elements.append(entity);
}

krv::Blob KRV_YqxstandardSection::getBlob() const
{
  assertReadEnabled();
  return m_blob;
}

void KRV_YqxstandardSection::setBlob(krv::Blob& blob)
{
  assertWriteEnabled();
  if (&blob != &m_blob) m_blob = blob;
}

void KRV_YqxstandardSection::setSubElemIndex(long index)
{
  assertWriteEnabled();
  m_subElemIndex = static_cast<Adesk::Int32>(index);
}

void KRV_YqxstandardSection::acdb_assertWriteEnabled() { assertWriteEnabled(); }
void KRV_YqxstandardSection::acdb_assertReadEnabled() const { assertReadEnabled(); }
AcRxClass* KRV_YqxstandardSection::acdb_isA() const { return isA(); }
int KRV_YqxstandardSection::acdb_isNewObject() const { return isNewObject() ? 1 : 0; }
AcDbObjectId KRV_YqxstandardSection::acdb_id() const { return objectId(); }

Acad::ErrorStatus KRV_YqxstandardSection::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return krv::yqx::fileRecord([&] {
    krv::yqx::writeBlockOrStop(m_blob, filer, __FILE__, __LINE__);
    KRV_YQX_STOP(filer->writeInt32(m_subElemIndex));
    KRV_YQX_STOP(filer->writeInt32(krv::yqx::kEndMarker));
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxstandardSection::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return krv::yqx::fileRecord([&] {
    // Empties the old record first, so that nothing of it remains if reading the new one stops.
    m_blob.clear();
    krv::yqx::readBlockOrStop(m_blob, filer, __FILE__, __LINE__);
    KRV_YQX_STOP(filer->readInt32(&m_subElemIndex));
    Adesk::Int32 marker = 0;
    KRV_YQX_STOP(filer->readInt32(&marker));
    return Acad::eOk;
  });
}

bool KRV_YqxstandardSection::drawnByCompanion() const
{
  // Two 32-bit numbers need eight bytes; a missing or shorter record means that the section draws
  // its own elements.
  if (!m_blob.data || m_blob.len < 2 * sizeof(Adesk::Int32)) return false;
  Adesk::Int32 first[2] = {};
  // Copied out rather than read through a cast pointer, since the record's bytes need not be
  // aligned for integers.
  std::memcpy(first, m_blob.data, sizeof first);
  return first[0] == 11 && first[1] == 3;
}

Adesk::Boolean KRV_YqxstandardSection::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  if (drawnByCompanion()) {
    // A record starting with 11 and 3 never falls back to the elements: without the extension,
    // nothing is drawn.
    if (ms_pProtExt) ms_pProtExt->worldDraw(worldDraw, m_blob.data, m_blob.len);
    return Adesk::kFalse;
  }
  AcGiGeometry& geometry = worldDraw->geometry();
  // Has to be matched by the pop after the loop, or the transformation would also apply to what is
  // drawn later.
  geometry.pushModelTransform(m_transformation);
  for (int i = 0; i < m_elements.length(); ++i) {
    // The colour is set anew for each element, so none takes over the colour of the one before it.
    worldDraw->subEntityTraits().setColor(m_elements[i]->colorIndex());
    geometry.draw(m_elements[i]);
  }
  geometry.popModelTransform();
  return Adesk::kFalse;
}

// Answers success without calling the base class; the elements are freed in the destructor, not
// here.
Acad::ErrorStatus KRV_YqxstandardSection::subErase(Adesk::Boolean)
{
  return Acad::eOk;
}

Acad::ErrorStatus KRV_YqxstandardSection::subTransformBy(const AcGeMatrix3d&)
{
  return Acad::eOk;
}
