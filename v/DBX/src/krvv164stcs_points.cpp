// The point references of standard cross-section elements: names in the
// drawing and project-database forms, and their DWG blocks.
#include "STCSPointNumber.h"
#include "krvv_filing.h"
#include "krvv_resources.h"

#include <cwchar>

namespace {

// Turns point references into names and back, and files them. A reference is the axis, the
// gradient, a stress point known by name alone, or an element on a numbered polyline; three flags
// tell these apart and are tested in that order by the name getters. STCSPointValueTyp adds how a
// value relates to its reference, filed as text. Both kinds of block take their version from the
// caller, because they are stored inside a larger record.
constexpr const char* kSrc = "v/DBX/src/krvv164stcs_dbx";
using krv::alv::check;

// The two texts of the axis and the gradient, as the module's table holds them.
struct AxisTexts {
  // Loaded anew for each AxisTexts object, thus on every name call. When the module's string table
  // is not available the texts are empty and nothing is reported.
  CString axis = krv::alv::loadDirect(krv::alv::kIdsAxis);
  CString gradient = krv::alv::loadDirect(krv::alv::kIdsGradient);
};

struct RelationText {
  KRVV_STCS_POINT_RELATION relation;
  const wchar_t* text;
};

// The texts are the filed form of the relations, so their spelling must stay as it is for existing
// records to be understood.
const RelationText kRelations[] = {
    {kKRVV_undefRelation, L"kKRVV_undefRelation"},
    {kKRVV_relativ, L"kKRVV_relativ"},
    {kKRVV_absolut, L"kKRVV_absolut"},
    {kKRVV_global, L"kKRVV_global"},
};

}  // namespace

STCSPointNumber::STCSPointNumber(const CString& completeName, int axis, int gradient)
    : m_axis(axis), m_gradient(gradient)
{
  // Splits the name into its parts, while the external name keeps the text exactly as given.
  setCompleteElemNameFromCString(completeName);
  m_externalName = completeName;
}

STCSPointNumber::STCSPointNumber(int polyline, const CString& elemName, int axis, int gradient)
    : m_polyline(polyline), m_elemName(elemName), m_axis(axis), m_gradient(gradient)
{
  // Built in the body because it needs the polyline, name and flags already set. Polyline 0 and
  // name 001 with no flag set give 0/001.
  m_externalName = getCompleteElemNameAsCString();
}

CString STCSPointNumber::getCompleteElemNameAsCString() const
{
  // The flags come first because axis, gradient and stress points have no polyline number to show.
  const AxisTexts texts;
  if (m_axis == 1) return texts.axis;
  if (m_gradient == 1) return texts.gradient;
  if (m_stressPoint == 1) return m_elemName;
  CString name;
  name.Format(L"%.1d/%s", m_polyline, m_elemName.GetString());
  return name;
}

CString STCSPointNumber::getCompleteElemNameAsCStringForZTB() const
{
  const AxisTexts texts;
  if (m_axis == 1) return texts.axis;
  if (m_gradient == 1) return texts.gradient;
  if (m_stressPoint == 1) return m_elemName;
  CString name;
  // Same parts as the complete name but without the slash: polyline 1 and element 012 give 1012
  // instead of 1/012.
  name.Format(L"%.1d%s", m_polyline, m_elemName.GetString());
  return name;
}

CString STCSPointNumber::getExternalElemNameAsCStringForZTB() const
{
  const AxisTexts texts;
  if (m_axis == 1) return texts.axis;
  if (m_gradient == 1) return texts.gradient;
  if (m_stressPoint == 1) return m_elemName;
  // An external name containing @ is handed out untouched. Any other external name is passed over,
  // and the result is built from polyline and element as in getCompleteElemNameAsCStringForZTB.
  if (m_externalName.Find(L'@') >= 0) return m_externalName;
  CString name;
  name.Format(L"%.1d%s", m_polyline, m_elemName.GetString());
  return name;
}

// The inverse of getCompleteElemNameAsCString. It raises the flag that fits the name and clears
// none, so it works on an object whose flags are not yet set.
void STCSPointNumber::setCompleteElemNameFromCString(CString name)
{
  const AxisTexts texts;
  if (name == texts.axis) {
    m_axis = 1;
  } else if (name == texts.gradient) {
    m_gradient = 1;
  } else {
    const int slash = name.Find(L'/');
    // A name without a slash that is neither axis nor gradient is taken as a stress point, whole
    // and with no polyline.
    if (slash < 0) {
      m_elemName = name;
      m_stressPoint = 1;
    } else {
      // Only the first two characters carry the polyline number.
      const CString head = name.Left(2);
      // The conversion stops at the first character that is no digit: 3/012 has the head 3/ and
      // gives 3, and 12/003 gives 12. The element name is whatever follows the first slash.
      m_polyline = static_cast<Adesk::Int32>(std::wcstol(head.GetString(), nullptr, 10));
      m_elemName = name.Mid(slash + 1);
    }
  }
}

Acad::ErrorStatus STCSPointNumber::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    check(filer->writeInt32(m_polyline), kSrc, __LINE__);
    check(filer->writeString(m_elemName.GetString()), kSrc, __LINE__);
    check(filer->writeString(m_externalName.GetString()), kSrc, __LINE__);
    check(filer->writeBoolean(m_axis), kSrc, __LINE__);
    check(filer->writeBoolean(m_gradient), kSrc, __LINE__);
    check(filer->writeBoolean(m_stressPoint), kSrc, __LINE__);
    check(filer->writeInt32(krv::alv::kMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus STCSPointNumber::dwgInFields(AcDbDwgFiler* filer, int version)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Records before 104 hold the polyline as a boolean item. It must be read as one, since taking
    // an integer there would shift every item after it.
    if (version >= 104) {
      check(filer->readInt32(&m_polyline), kSrc, __LINE__);
    } else {
      Adesk::Boolean polyline = 0;
      check(filer->readBoolean(&polyline), kSrc, __LINE__);
      m_polyline = polyline;
    }
    m_elemName = krv::alv::readString(filer, kSrc, __LINE__);
    m_externalName = krv::alv::readString(filer, kSrc, __LINE__);
    check(filer->readBoolean(&m_axis), kSrc, __LINE__);
    check(filer->readBoolean(&m_gradient), kSrc, __LINE__);
    check(filer->readBoolean(&m_stressPoint), kSrc, __LINE__);
    // The closing marker exists from 105 on; for older blocks the next item already belongs to the
    // enclosing record.
    if (version >= 105) {
      Adesk::Int32 marker = 0;
      check(filer->readInt32(&marker), kSrc, __LINE__);
    }
    return filer->filerStatus();
  });
}

CString STCSPointValueTyp::getTypAsCString() const
{
  for (const RelationText& r : kRelations)
    if (r.relation == m_relation) return CString(r.text);
  // A relation without a table entry is filed as an empty text, which setTypFromCString then
  // ignores.
  return CString();
}

void STCSPointValueTyp::setTypFromCString(const CString& text)
{
  // An unknown text leaves the relation unchanged.
  for (const RelationText& r : kRelations)
    if (text == r.text) {
      m_relation = r.relation;
      return;
    }
}

Acad::ErrorStatus STCSPointValueTyp::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    check(filer->writeString(getTypAsCString().GetString()), kSrc, __LINE__);
    check(filer->writeBoolean(m_qnb), kSrc, __LINE__);
    check(filer->writeInt32(krv::alv::kMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus STCSPointValueTyp::dwgInFields(AcDbDwgFiler* filer, int version)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    setTypFromCString(krv::alv::readString(filer, kSrc, __LINE__));
    check(filer->readBoolean(&m_qnb), kSrc, __LINE__);
    if (version >= 105) {
      Adesk::Int32 marker = 0;
      check(filer->readInt32(&marker), kSrc, __LINE__);
    }
    return filer->filerStatus();
  });
}
