// The structural edge's DWG and DXF records, with the decodes of the older
// record versions.
#include "KRV_CStructEdge.h"

#include "edge/stedge_checks.h"
#include "filing/tasvine_filing.h"
#include "frame/tasvine_resources.h"

#include "KRV_CStructPoint.h"

#include "db/dbcurve.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"

#include <cstring>

using krv::tasvine::edgeCheck;

namespace {

// Writes and reads the structural edge as a DWG record and as DXF groups. The DWG record has no
// field tags, so dwgOutFields and readDwgRecord must keep the same order, and a field that came in
// with a later version is read only behind a version test. The DXF side finds its fields by group
// code, apart from the column supports, which follow their flag word. Both readers start with the
// polyline part, refuse versions that are not accepted and end in takeLinks, which checks the ids
// once they are all in. A new field therefore needs a place in the writer, a version test in the
// reader and, if it is an id, a line in takeLinks.
constexpr const wchar_t* kSubclass = L"KRV_STRUCT_EDGE";

// Lets plain group numbers be passed where the filer asks for the enumeration.
AcDb::DxfCode group(int code)
{
  return static_cast<AcDb::DxfCode>(code);
}

// An id read into its field; the field keeps its value when the read fails.
Acad::ErrorStatus readSoft(AcDbDwgFiler* filer, AcDbObjectId& field)
{
  AcDbSoftPointerId id;
  const Acad::ErrorStatus es = filer->readSoftPointerId(&id);
  if (es == Acad::eOk) field = id;
  return es;
}

// Serves the end points of records up to version 6, which hold them as hard pointers; later ones
// hold soft pointers. The read must match the kind that was written.
Acad::ErrorStatus readHard(AcDbDwgFiler* filer, AcDbObjectId& field)
{
  AcDbHardPointerId id;
  const Acad::ErrorStatus es = filer->readHardPointerId(&id);
  if (es == Acad::eOk) field = id;
  return es;
}

}  // namespace

// ---- DWG

Acad::ErrorStatus KRV_CStructEdge::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eMakeMeProxy, [&] {
    assertReadEnabled();
    edgeCheck(AcDbPolyline::dwgOutFields(filer), __LINE__);
    // The current version is written even if the edge came from an older record, because the
    // fields below follow the current layout.
    edgeCheck(filer->writeInt32(KRV_CStructElem::kRecordVersion), __LINE__);
    edgeCheck(filer->writeInt32(m_count), __LINE__);
    edgeCheck(filer->writeInt32(m_number), __LINE__);
    edgeCheck(filer->writeInt32(packedFixity()), __LINE__);
    // The name takes a fixed 33 bytes whatever its length; the reader uses a buffer of the same
    // size, and both must change together.
    char name[33];
    nameBytes(name);
    edgeCheck(filer->writeBytes(name, sizeof name), __LINE__);
    edgeCheck(filer->writeInt32(m_startNr), __LINE__);
    edgeCheck(filer->writeInt32(m_endNr), __LINE__);
    edgeCheck(filer->writeInt32(m_group), __LINE__);
    edgeCheck(filer->writeInt32(m_section), __LINE__);
    edgeCheck(filer->writeDouble(m_propValue), __LINE__);
    // Values 1 and 2 stand here and value 0 further down, where older versions have them. The full
    // bedding is written again later, and on reading that copy replaces these.
    edgeCheck(filer->writeDouble(m_bedding.value[1]), __LINE__);
    edgeCheck(filer->writeDouble(m_bedding.value[2]), __LINE__);
    edgeCheck(filer->writeSoftPointerId(m_idPt0), __LINE__);
    edgeCheck(filer->writeSoftPointerId(m_idPt1), __LINE__);
    const Adesk::Int32 columns = computedColumnFlags();
    edgeCheck(filer->writeInt32(columns), __LINE__);
    // If either support is present both are written, so the reader has one test to make. With flag
    // word 2, the record of the absent support above still comes first.
    if (columns != 0) {
      edgeCheck(m_supAbove.dwgOutFields(filer), __LINE__);
      edgeCheck(m_supBelow.dwgOutFields(filer), __LINE__);
    }
    edgeCheck(filer->writeDouble(m_bedding.value[0]), __LINE__);
    edgeCheck(filer->writeSoftPointerId(m_constrId), __LINE__);
    edgeCheck(filer->writeInt32(m_constrValue), __LINE__);
    edgeCheck(filer->writeSoftPointerId(m_idPolyline), __LINE__);
    edgeCheck(m_chunkFiler.dwgOutFields(filer), __LINE__);
    edgeCheck(filer->writeInt32(m_sectionEnd), __LINE__);
    edgeCheck(filer->writeInt32(m_beamType), __LINE__);
    edgeCheck(filer->writeInt32(m_keptInt2), __LINE__);
    edgeCheck(filer->writeInt32(m_checkParent), __LINE__);
    edgeCheck(filer->writeInt32(m_keptInt1), __LINE__);
    edgeCheck(filer->writeDouble(m_keptReal), __LINE__);
    edgeCheck(filer->writeInt32(m_constrIbc), __LINE__);
    edgeCheck(filer->writeInt32(m_trailing), __LINE__);
    edgeCheck(krvWriteBedding(filer, m_edgeBedding), __LINE__);
    edgeCheck(krvWriteBedding(filer, m_bedding), __LINE__);
    // The count of inner nodes is a Boolean item, as stored drawings have it.
    edgeCheck(filer->writeBoolean(static_cast<Adesk::Boolean>(m_innerNodes.length())), __LINE__);
    for (int i = 0; i < m_innerNodes.length(); ++i) edgeCheck(filer->writeSoftPointerId(m_innerNodes[i]), __LINE__);
    edgeCheck(filer->writeBoolean(m_divisible), __LINE__);
    edgeCheck(filer->writeBoolean(m_keptFlag), __LINE__);
    edgeCheck(filer->writeString(m_edgeText.c_str()), __LINE__);
    edgeCheck(_writeElementLoads(filer), __LINE__);
    edgeCheck(filer->writeUInt32(static_cast<Adesk::UInt32>(m_specialConstraint)), __LINE__);
    // A fixed closing value ends the record; the reader takes it off again for versions above 5.
    edgeCheck(filer->writeInt32(kEndValue), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CStructEdge::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::tasvine::readKeepingVersion(reported, m_version, KRV_CStructElem::kRecordVersion,
                                          [&] { return readDwgRecord(filer); });
}

// Reads the fields in stored order. A field that an older record lacks is not touched unless a
// line here derives it, so it keeps the value the edge had before the read.
Acad::ErrorStatus KRV_CStructEdge::readDwgRecord(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  edgeCheck(AcDbPolyline::dwgInFields(filer), __LINE__);
  edgeCheck(filer->readInt32(&m_version), __LINE__);
  const Adesk::Int32 v = m_version;
  // Refused before any further field is read, as the layout of such a record is not known.
  // eMakeMeProxy has the host keep the object as a proxy.
  if (!krv::tasvine::acceptVersion(v, KRV_CStructElem::kRecordVersion)) return Acad::eMakeMeProxy;

  edgeCheck(filer->readInt32(&m_count), __LINE__);
  edgeCheck(filer->readInt32(&m_number), __LINE__);
  Adesk::Int32 word = 0;
  edgeCheck(filer->readInt32(&word), __LINE__);
  unpackFixity(word);
  // Up to version 6 a coupled edge has the support code of its constraint in the fixity word. It
  // is moved to its own field and the edge's code is cleared: a code of 5 becomes m_constrIbc 5
  // and m_ibc 0. Later records store both.
  if (m_coupled != 0 && v <= 6) {
    m_constrIbc = m_ibc;
    m_ibc = 0;
  }
  // Filled with zeros, so that a failed read gives an empty name and not stray bytes.
  char name[33] = {};
  edgeCheck(filer->readBytes(name, sizeof name), __LINE__);
  setNameFromBytes(name);

  edgeCheck(filer->readInt32(&m_startNr), __LINE__);
  edgeCheck(filer->readInt32(&m_endNr), __LINE__);
  edgeCheck(filer->readInt32(&m_group), __LINE__);
  // Older records pack the beam type above the group number. 16389 is 2 * 8192 + 5, which gives
  // beam type 2 and group 5. The division must come before the remainder overwrites the group.
  if (v <= 6) {
    m_beamType = m_group / 8192;
    m_group %= 8192;
  }
  edgeCheck(filer->readInt32(&m_section), __LINE__);
  // Without a packed value, the end section is the same as the section. 3002 is split into end
  // section 3 and section 2, while 1000 itself stays whole. Records above version 6 carry an end
  // section of their own, which replaces this one further down.
  m_sectionEnd = m_section;
  if (m_section > 1000) {
    m_sectionEnd = m_section / 1000;
    m_section %= 1000;
  }
  edgeCheck(filer->readDouble(&m_propValue), __LINE__);
  edgeCheck(filer->readDouble(&m_bedding.value[1]), __LINE__);
  edgeCheck(filer->readDouble(&m_bedding.value[2]), __LINE__);
  if (v > 6) {
    edgeCheck(readSoft(filer, m_idPt0), __LINE__);
    edgeCheck(readSoft(filer, m_idPt1), __LINE__);
  } else {
    edgeCheck(readHard(filer, m_idPt0), __LINE__);
    edgeCheck(readHard(filer, m_idPt1), __LINE__);
  }
  if (v > 1) {
    edgeCheck(filer->readInt32(&m_columnFlags), __LINE__);
    // Flag word 0 means that no support records follow, and trying to read them would shift every
    // later field.
    if (m_columnFlags != 0) {
      edgeCheck(m_supAbove.dwgInFields(filer), __LINE__);
      edgeCheck(m_supBelow.dwgInFields(filer), __LINE__);
      // Applied after both supports have been read, so the word has the last say on which of them
      // is present.
      takeColumnFlags(m_columnFlags);
    }
  }
  if (v > 2) edgeCheck(filer->readDouble(&m_bedding.value[0]), __LINE__);
  if (v > 3) {
    edgeCheck(readSoft(filer, m_constrId), __LINE__);
    if (v > 5) {
      edgeCheck(filer->readInt32(&m_constrValue), __LINE__);
    } else {
      // Versions 4 and 5 have a Boolean in this place. It has to be read to reach the next field,
      // but its value is not used and the constraint value becomes 0.
      Adesk::Boolean dropped = 0;
      edgeCheck(filer->readBoolean(&dropped), __LINE__);
      m_constrValue = 0;
    }
  }
  if (v > 4) edgeCheck(readSoft(filer, m_idPolyline), __LINE__);
  if (v > 2) {
    edgeCheck(m_chunkFiler.dwgInFields(filer), __LINE__);
    // Records below version 100 get the chunk flag set to 1, after the chunk has been read so that
    // the read cannot undo it.
    if (v < 100) m_chunk.flag = 1;
  }
  if (v > 6) {
    edgeCheck(filer->readInt32(&m_sectionEnd), __LINE__);
    edgeCheck(filer->readInt32(&m_beamType), __LINE__);
    edgeCheck(filer->readInt32(&m_keptInt2), __LINE__);
    edgeCheck(filer->readInt32(&m_checkParent), __LINE__);
    edgeCheck(filer->readInt32(&m_keptInt1), __LINE__);
    edgeCheck(filer->readDouble(&m_keptReal), __LINE__);
    edgeCheck(filer->readInt32(&m_constrIbc), __LINE__);
    edgeCheck(filer->readInt32(&m_trailing), __LINE__);
    edgeCheck(krvReadBedding(filer, m_edgeBedding), __LINE__);
    // Replaces the three springs read one by one above, which are all that older records have.
    edgeCheck(krvReadBedding(filer, m_bedding), __LINE__);
    // Without a section there is no beam, so the type goes back to the -1 that setDefaults gives.
    if (m_section == 0) m_beamType = -1;
  }
  // The version test comes first, so older records do not try to read a list they lack. A failure
  // ends the read, because the place of the next field is then unknown.
  if (v > 7 && readInnerNodes(filer) != Acad::eOk) return Acad::eMakeMeProxy;
  if (v > 101) edgeCheck(filer->readBoolean(&m_divisible), __LINE__);
  if (v > 104) {
    edgeCheck(filer->readBoolean(&m_keptFlag), __LINE__);
    // The filer allocates the string and the reader must free it. The pointer starts at null, so a
    // failed read leaves the old text and frees nothing.
    ACHAR* text = nullptr;
    edgeCheck(filer->readString(&text), __LINE__);
    if (text) {
      m_edgeText = text;
      acdbFree(text);
    }
  }
  if (v >= 125) edgeCheck(_readElementLoads(filer), __LINE__);
  if (v >= 128) {
    Adesk::UInt32 special = 0;
    edgeCheck(filer->readUInt32(&special), __LINE__);
    m_specialConstraint = static_cast<SpecialConstraint>(special);
  }
  if (v > 5) {
    Adesk::Int32 end = 0;
    // Read only to take the closing item off the record; the value is not compared.
    edgeCheck(filer->readInt32(&end), __LINE__);
  }
  // Comes last because it works on the ids of the whole record, including the inner nodes and the
  // loads.
  takeLinks();
  return filer->filerStatus();
}

// The links read name what they take: its points and inner nodes a
// structural point, its carrier a curve, its constraint an element (an edge
// or a point: an entity); any other object, an erased one or one the drawing
// lacks leaves the link null once the drawing is read.
void KRV_CStructEdge::takeLinks()
{
  plat::takeLink(this, m_idPt0, KRV_CStructPoint::desc());
  plat::takeLink(this, m_idPt1, KRV_CStructPoint::desc());
  plat::takeLink(this, m_idPolyline, AcDbCurve::desc());
  plat::takeLink(this, m_constrId, AcDbEntity::desc());
  plat::takeLinks(this, m_innerNodes, KRV_CStructPoint::desc());
  // The loads are kept apart from the links above and have their own check.
  takeElementLoads();
}

// The count is a Boolean item that keeps its whole value. A count the rest
// of the record cannot hold fails the read before the list is touched.
Acad::ErrorStatus KRV_CStructEdge::readInnerNodes(AcDbDwgFiler* filer)
{
  Adesk::Boolean count = 0;
  edgeCheck(filer->readBoolean(&count), __LINE__);
  if (filer->filerStatus() != Acad::eOk || !krv::tasvine::countFits(filer, count, 1)) return Acad::eMakeMeProxy;
  m_innerNodes.setLogicalLength(0);
  for (Adesk::Boolean i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    edgeCheck(filer->readSoftPointerId(&id), __LINE__);
    // Stops at the first read that fails, so no id from a failed read enters the list. The eOk
    // below does not hide the failure, since readDwgRecord ends with the filer's status.
    if (filer->filerStatus() != Acad::eOk) break;
    m_innerNodes.append(id);
  }
  return Acad::eOk;
}

// ---- DXF

Acad::ErrorStatus KRV_CStructEdge::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eMakeMeProxy, [&] {
    assertReadEnabled();
    edgeCheck(AcDbPolyline::dxfOutFields(filer), __LINE__);
    // readDxfRecord looks for this marker right after the polyline's groups and gives up without
    // it.
    edgeCheck(filer->writeString(group(100), kSubclass), __LINE__);
    edgeCheck(filer->writeString(group(1), m_name), __LINE__);
    edgeCheck(filer->writeString(group(2), m_edgeText.c_str()), __LINE__);
    edgeCheck(filer->writeInt16(group(70), static_cast<Adesk::Int16>(KRV_CStructElem::kRecordVersion)), __LINE__);
    // The numbers are 32-bit: one beyond its 16-bit group stands whole under
    // the group's 32-bit twin (91, 93 to 96).
    edgeCheck(filer->writeInt32(group(71), m_number), __LINE__);
    // Group 72 is 16 bits wide and signed, so a word above 32767 is written as a negative number;
    // the reader turns it back.
    edgeCheck(filer->writeInt16(group(72), static_cast<Adesk::Int16>(packedFixity())), __LINE__);
    edgeCheck(filer->writeInt32(group(73), m_startNr), __LINE__);
    edgeCheck(filer->writeInt32(group(74), m_endNr), __LINE__);
    edgeCheck(filer->writeInt32(group(75), m_group), __LINE__);
    edgeCheck(filer->writeInt32(group(76), m_section), __LINE__);
    edgeCheck(filer->writeDouble(group(40), m_propValue), __LINE__);
    edgeCheck(filer->writeDouble(group(41), m_bedding.value[1]), __LINE__);
    edgeCheck(filer->writeDouble(group(42), m_bedding.value[2]), __LINE__);
    edgeCheck(filer->writeObjectId(group(340), m_idPt0), __LINE__);
    edgeCheck(filer->writeObjectId(group(341), m_idPt1), __LINE__);
    const Adesk::Int32 columns = computedColumnFlags();
    edgeCheck(filer->writeInt16(group(77), static_cast<Adesk::Int16>(columns)), __LINE__);
    // The supports must follow group 77 directly, since the reader fetches them as soon as it
    // meets that group. The two sets of base codes tell the upper support from the lower.
    if (columns != 0) {
      edgeCheck(m_supAbove.dxfOutFields(filer, 143, 178), __LINE__);
      edgeCheck(m_supBelow.dxfOutFields(filer, 146, 179), __LINE__);
    }
    edgeCheck(filer->writeDouble(group(49), m_bedding.value[0]), __LINE__);
    edgeCheck(filer->writeObjectId(group(342), m_constrId), __LINE__);
    edgeCheck(filer->writeInt32(group(90), m_constrValue), __LINE__);
    edgeCheck(filer->writeObjectId(group(343), m_idPolyline), __LINE__);
    edgeCheck(filer->writeBoolean(group(290), m_divisible), __LINE__);
    edgeCheck(filer->writeBoolean(group(291), m_keptFlag), __LINE__);
    edgeCheck(_writeElementLoads(filer, 78, 330), __LINE__);
    edgeCheck(m_chunkFiler.dxfOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CStructEdge::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::tasvine::readKeepingVersion(reported, m_version, KRV_CStructElem::kRecordVersion,
                                          [&] { return readDxfRecord(filer); });
}

// Takes the groups one by one into their fields. A group that does not appear leaves its field as
// it was, and the order matters only for group 77.
Acad::ErrorStatus KRV_CStructEdge::readDxfRecord(AcDbDxfFiler* filer)
{
  using krv::tasvine::dxfTake;
  assertWriteEnabled();
  // The polyline's status is kept until the marker has been looked for: a missing marker answers
  // eBadDxfSequence, whatever the polyline reported.
  const Acad::ErrorStatus base = edgeCheck(AcDbPolyline::dxfInFields(filer), __LINE__);
  if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
  if (base != Acad::eOk) return filer->filerStatus();
  resbuf rb{};
  // Stops before the extended data, which is not part of this record and is left for the host to
  // read.
  while (!filer->atEndOfObject() && !filer->atExtendedData() && filer->readItem(&rb) == Acad::eOk) {
    Adesk::Int32 integer = 0;
    switch (rb.restype) {
    case 1: {
      std::wstring name;
      if (dxfTake(rb, name)) storeDxfName(name);
      break;
    }
    case 2: dxfTake(rb, m_edgeText); break;
    case 40: dxfTake(rb, m_propValue); break;
    case 41: dxfTake(rb, m_bedding.value[1]); break;
    case 42: dxfTake(rb, m_bedding.value[2]); break;
    case 49: dxfTake(rb, m_bedding.value[0]); break;
    case 70:
      if (!dxfTake(rb, integer)) break;
      // A version that is not accepted ends the read at once; groups already taken stay in the
      // edge, which then becomes a proxy.
      if (!krv::tasvine::acceptVersion(integer, KRV_CStructElem::kRecordVersion)) return Acad::eMakeMeProxy;
      break;
    // A number can arrive under the 16-bit group or under its 32-bit twin. Both lead to the same
    // field, here and in the four pairs below.
    case 71:
    case 91: dxfTake(rb, m_number); break;
    case 72:
      // The cast removes the sign that the 16-bit group adds: 40000 is written as -25536 and comes
      // back as 40000.
      if (dxfTake(rb, integer)) unpackFixity(static_cast<Adesk::UInt16>(integer));
      break;
    case 73:
    case 93: dxfTake(rb, m_startNr); break;
    case 74:
    case 94: dxfTake(rb, m_endNr); break;
    case 75:
    case 95: dxfTake(rb, m_group); break;
    case 76:
    case 96: dxfTake(rb, m_section); break;
    case 77:
      if (!dxfTake(rb, integer)) break;
      m_columnFlags = integer;
      // 0 means that no support groups follow. For 1 or more both supports are read straight from
      // the filer, whichever bit is set, as the writer puts out both.
      if (integer >= 1) {
        edgeCheck(m_supAbove.dxfInFields(filer, 143, 178), __LINE__);
        const Acad::ErrorStatus below = edgeCheck(m_supBelow.dxfInFields(filer, 146, 179), __LINE__);
        // The flags are taken over before the status is looked at, so they are set even if the
        // read ends here.
        takeColumnFlags(integer);
        if (below != Acad::eOk) return below;
      }
      break;
    case 90: dxfTake(rb, m_constrValue); break;
    case 290: dxfTake(rb, m_divisible); break;
    case 291: dxfTake(rb, m_keptFlag); break;
    case 310: m_chunkFiler.dxfInFields(&rb); break;
    // Each load has a group 330 of its own, and null ids are left out. The group 78 passed to the
    // writer of the loads has no case here and falls to the default.
    case 330: {
      AcDbObjectId load;
      if (dxfTake(rb, load) && !load.isNull()) getElementLoadsRef().insert(load);
      break;
    }
    case 340: dxfTake(rb, m_idPt0); break;
    case 341: dxfTake(rb, m_idPt1); break;
    case 342: dxfTake(rb, m_constrId); break;
    case 343: dxfTake(rb, m_idPolyline); break;
    default: break;
    }
  }
  // After the loop, because the ids may come in any order and the loads are collected one at a
  // time.
  takeLinks();
  return filer->filerStatus();
}
