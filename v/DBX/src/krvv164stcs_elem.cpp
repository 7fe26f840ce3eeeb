// The standard cross-section element: construction with its numbering,
// the text forms of its reference point types, and its DWG record.
#include "KRV_CV164StCrSectElem.h"
#include "krvv_filing.h"

#include "krvelem.h"

namespace {

// Builds cross-section elements with their numbers and reference points, and files them as blocks
// inside the section's DWG record. An element has one point number and two references, one for the
// horizontal and one for the vertical position, and the constructors choose those references from
// the element's number. The block has no version of its own: dwgInFields gets the section's and
// passes it on to the nested point numbers and value types. Point types travel as text, converted
// by the two helpers below.
constexpr const char* kSrc = "v/DBX/src/krvv164stcs_dbx";

// The position in this table is the enum value, and the texts are what DWG records hold.
// Reordering the entries changes the meaning of the types, and respelling one makes existing
// records unreadable for that type.
const wchar_t* const kTypTexts[] = {L"kKRVV_singlePoint", L"kKRVV_startPoint", L"kKRVV_endPoint"};

CString typText(KRVV_STCS_POINT_TYP typ)
{
  // A value outside 0 to 2 gives an empty text instead of reading past the table.
  return typ >= 0 && typ <= 2 ? CString(kTypTexts[typ]) : CString();
}

void typFromText(KRVV_STCS_POINT_TYP& typ, const CString& text)
{
  // A text that is not in the table, the empty one included, leaves typ as it was.
  for (int i = 0; i < 3; ++i)
    if (text == kTypTexts[i]) {
      typ = static_cast<KRVV_STCS_POINT_TYP>(i);
      return;
    }
}

// Element names are the number with at least three digits.
CString elemName(int number)
{
  CString name;
  // The precision pads with zeros but cuts nothing off: 7 becomes 007 and 1234 stays 1234.
  name.Format(L"%.3d", number);
  return name;
}

}  // namespace

// Builds a chain in which each element refers to the one before it: number 3 is named 003 and
// refers to 0/002 in both directions. All of these elements lie on polyline 0.
KRV_CV164StCrSectElem::KRV_CV164StCrSectElem(int number, const ELEM& elem)
{
  m_pointNumber = STCSPointNumber(0, elemName(number), 0, 0);
  // The first element has no predecessor, so it refers to the axis horizontally and to the
  // gradient vertically. Its point is read from the cir member of elem, that of later elements
  // from lin.
  if (number == 0) {
    m_refRight.setBoolAxis(1);
    m_refHeight.setBoolGrad(1);
    m_point = AcGePoint2d(elem.cir.cen[0], elem.cir.cen[1]);
  } else {
    m_refRight = STCSPointNumber(0, elemName(number - 1), 0, 0);
    m_refHeight = m_refRight;
    m_point = AcGePoint2d(elem.lin.ep[0], elem.lin.ep[1]);
  }
  // These are the point's own coordinates, not its distances from the reference point.
  m_refRightValue = m_point.x;
  m_refHeightValue = m_point.y;
}

KRV_CV164StCrSectElem::KRV_CV164StCrSectElem(int polyline, int number, double x, double y) : m_point(x, y)
{
  m_pointNumber = STCSPointNumber(polyline, elemName(number), 0, 0);
  // Only point 0 of polyline 0 hangs on the axis and the gradient. For the others, point 5 of
  // polyline 2 refers to 2/000, and point 0 of polyline 2 refers to 0/000.
  if (polyline == 0 && number == 0) {
    m_refRight.setBoolAxis(1);
    m_refHeight.setBoolGrad(1);
  } else {
    // Every point refers to the first point of its polyline, the first point
    // of a polyline to the first point of polyline 0.
    m_refRight = STCSPointNumber(number != 0 ? polyline : 0, CString(L"000"), 0, 0);
    m_refHeight = m_refRight;
  }
  m_refRightValue = x;
  m_refHeightValue = y;
}

CString KRV_CV164StCrSectElem::getReferenceRightPointTypAsCString() const { return typText(m_refRightTyp); }
CString KRV_CV164StCrSectElem::getReferenceHeightPointTypAsCString() const { return typText(m_refHeightTyp); }
void KRV_CV164StCrSectElem::setReferenceRightPointTypFromCString(const CString& text) { typFromText(m_refRightTyp, text); }
void KRV_CV164StCrSectElem::setReferenceHeightPointTypFromCString(CString text) { typFromText(m_refHeightTyp, text); }

// Writes neither a base record nor a version, so the block can be read only as part of a section
// record. The order must match dwgInFields item by item.
Acad::ErrorStatus KRV_CV164StCrSectElem::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    m_pointNumber.dwgOutFields(filer);
    m_refRight.dwgOutFields(filer);
    krv::alv::check(filer->writeString(getReferenceRightPointTypAsCString().GetString()), kSrc, __LINE__);
    m_refHeight.dwgOutFields(filer);
    krv::alv::check(filer->writeString(getReferenceHeightPointTypAsCString().GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeDouble(m_refRightValue), kSrc, __LINE__);
    m_refRightValueTyp.dwgOutFields(filer);
    krv::alv::check(filer->writeDouble(m_refHeightValue), kSrc, __LINE__);
    m_refHeightValueTyp.dwgOutFields(filer);
    krv::alv::check(filer->writeBoolean(m_spurHor), kSrc, __LINE__);
    krv::alv::check(filer->writeString(m_spurNameHor.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeBoolean(m_spurVert), kSrc, __LINE__);
    krv::alv::check(filer->writeString(m_spurNameVert.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writePoint2d(m_point), kSrc, __LINE__);
    krv::alv::check(filer->writeString(m_levelMark.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeInt32(krv::alv::kMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

// The version must be the one read from the head of the enclosing section record, since the nested
// blocks also differ in layout by it.
Acad::ErrorStatus KRV_CV164StCrSectElem::dwgInFields(AcDbDwgFiler* filer, int version)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    m_pointNumber.dwgInFields(filer, version);
    m_refRight.dwgInFields(filer, version);
    // A type text that is not known leaves the type the element was constructed with.
    setReferenceRightPointTypFromCString(krv::alv::readString(filer, kSrc, __LINE__));
    m_refHeight.dwgInFields(filer, version);
    setReferenceHeightPointTypFromCString(krv::alv::readString(filer, kSrc, __LINE__));
    krv::alv::check(filer->readDouble(&m_refRightValue), kSrc, __LINE__);
    m_refRightValueTyp.dwgInFields(filer, version);
    krv::alv::check(filer->readDouble(&m_refHeightValue), kSrc, __LINE__);
    m_refHeightValueTyp.dwgInFields(filer, version);
    krv::alv::check(filer->readBoolean(&m_spurHor), kSrc, __LINE__);
    m_spurNameHor = krv::alv::readString(filer, kSrc, __LINE__);
    krv::alv::check(filer->readBoolean(&m_spurVert), kSrc, __LINE__);
    m_spurNameVert = krv::alv::readString(filer, kSrc, __LINE__);
    krv::alv::check(filer->readPoint2d(&m_point), kSrc, __LINE__);
    m_levelMark = krv::alv::readString(filer, kSrc, __LINE__);
    // Blocks before 105 end without a marker. Reading one anyway would swallow the next integer of
    // the section record, such as the marker in front of the following element.
    if (version >= 105) {
      Adesk::Int32 marker = 0;
      krv::alv::check(filer->readInt32(&marker), kSrc, __LINE__);
    }
    return filer->filerStatus();
  });
}
