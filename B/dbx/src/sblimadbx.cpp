// List meshes: building them from the list-mesh store or the steel-list
// catalogue, the list-mesh dialog record, drawing, and bar and mesh weights.
#include "KRV_CBMListenMatte.h"
#include "krvtolerance.h"

#include "KRV_CAllLima.h"
#include "KRV_CImage.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_CMeshParam.h"
#include "KRV_CStliTab.h"
#include "krv_basecheck.h"
#include "krvb_companion.h"
#include "krvnumeric.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <new>
#include <set>

namespace {

// Builds list meshes from a named layout and derives their bar lines, picture and weight. A
// KRV_CBMListenMatte takes its KRV_CLimaData from the store or else the catalogue and passes it
// through the dialog record KRV_CListenMatte_DCL; SetLaengs and SetQuer turn that record into
// three bar groups per direction: 0 at the start edge, 1 the main bars, 2 at the end edge. Layouts
// hold distances in metres; the record holds them in centimetres, but bar lengths in metres and
// diameters as popup indices. The getters read the groups back, so a record can be made from a
// mesh again.
constexpr const char* kSrcListMesh = "sblimadbx";
constexpr double kUndefined = KRV_CBMStab::kUndefined;
constexpr double kSpacingEps = 2.220446049250313e-10;
// Added to the quotient before it is cut to an integer, so 13.9999999999 spacings still count as
// 14.
constexpr double kCountEps = 1.1920928955078125e-07;
// End distance of a catalogue standard mesh (m).
constexpr double kStdMeshEndDist = 0.025;

// An exact comparison, so kUndefined has to travel unscaled and unrounded; toCm and rounded test
// for it before they calculate.
bool isSet(double v) { return v != kUndefined; }

// Metres to centimetres; an undefined value stays as it is.
double toCm(double v) { return isSet(v) ? v * 100 : v; }

double round6(double v) { return krv_round(v, 6); }

// The length between the short bars is known only where the bar length and
// both short-bar distances are.
bool shortLengthKnown(double length, double shortStart, double shortEnd)
{
  return isSet(length) && isSet(shortStart) && isSet(shortEnd);
}

// A stored length rounded to 6 decimals; an undefined one stays as it is.
double rounded(double v) { return isSet(v) ? round6(v) : v; }

// A stored distance rounded to 6 decimals, in centimetres; an undefined one
// stays as it is.
double roundedCm(double v) { return toCm(rounded(v)); }

// The catalogue's mesh type of that name as a list-mesh layout; false (and
// data untouched) when the catalogue does not know it.
bool limaDataFromCatalogue(const CString& name, KRV_CLimaData& data)
{
  const KRV_CStliTab* table = KRV_CStliTab::instance();
  const int i = table->findMesh(name);
  if (i < 0) return false;
  const bool standard = table->meshAt(i).m_KindOfMesh == KRV_MeshInfo::kStandardMesh;
  data.m_LengthL = table->maxLength(i);
  data.m_SpacingL = table->distance(0, i);
  data.m_DiameterL = table->diameter(0, i);
  data.m_StartDistL = table->overhang(0, i);
  data.m_EndDistL = standard ? kStdMeshEndDist : table->overhang(0, i);
  data.m_EdgeDiameterL = table->edgeBarDia(i);
  data.m_StartCountL = table->edgeBar(0, i);
  data.m_EndCountL = table->edgeBar(1, i);
  data.m_Flags = 0;
  data.m_ShortStartDist = table->shortBarDist(0, i);
  data.m_ShortEndDist = table->shortBarDist(1, i);
  data.m_LengthQ = table->maxWidth(i);
  data.m_SpacingQ = table->distance(1, i);
  data.m_DiameterQ = table->diameter(1, i);
  data.m_StartDistQ = table->overhang(1, i);
  data.m_EndDistQ = standard ? kStdMeshEndDist : table->overhang(1, i);
  data.m_EdgeDiameterQ = 0.0;
  data.m_StartCountQ = 0;
  data.m_EndCountQ = 0;
  data.m_Name = name;
  data.m_FromCatalogue = true;
  return true;
}

// Number of main bars between the overhangs, without the edge bars. A
// width no bar count can stand for (an undefined distance, say) gives a
// main group without spacings.
int mainCount(double width, double startDist, double endDist, double spacing, int startCount, int endCount)
{
  // Spacings are counted first; the bars are one more than the spacings. Width 2.15, both
  // distances 0.025 and spacing 0.15 give 14 spacings, so 15 bars; with 2 edge bars at each end,
  // 14 - 2 - 2 + 1 = 11 main bars remain.
  const double spacings = (width - startDist - endDist) / spacing + kCountEps;
  // Written as a negated range test so that NaN fails it as well; converting NaN, infinity or a
  // number too large to int would be undefined.
  if (!(spacings > INT_MIN && spacings < INT_MAX)) return 0;
  return static_cast<int>(spacings) - endCount - startCount + 1;
}

}  // namespace

// KRV_CListenMatte_DCL

bool KRV_CListenMatte_DCL::setName(const wchar_t* name)
{
  if (!m_Name) m_Name = new (std::nothrow) wchar_t[kNameLength + 1];
  if (!m_Name) {
    krv::base::raiseAssert("m_Name", kSrcListMesh, __LINE__);
    return false;
  }
  std::wcsncpy(m_Name, name ? name : L"", kNameLength);
  // wcsncpy writes no terminator when the name fills all kNameLength places, so the extra place is
  // set by hand; longer names are cut.
  m_Name[kNameLength] = L'\0';
  return true;
}

KRV_CListenMatte_DCL::KRV_CListenMatte_DCL(KRV_CBMListenMatte& lm)
{
  m_ReserveL = kUndefined;
  m_ReserveQ = kUndefined;
  if (!setName(lm.m_Name.GetString())) return;
  m_LengthL = lm.LaengsMaxLaenge();
  m_SpacingL = toCm(lm.LaengsAbstand());
  m_DiameterL = Durchmesser2Popup(lm.LaengsDurchmesser());
  m_StartDistL = toCm(lm.LaengsAbstandAnfang());
  m_EndDistL = toCm(lm.LaengsAbstandEnde());
  m_DoubleBars = lm.LaengsDoppelStab();
  m_LengthQ = lm.QuerMaxLaenge();
  m_SpacingQ = toCm(lm.QuerAbstand());
  m_DiameterQ = Durchmesser2Popup(lm.QuerDurchmesser());
  m_StartDistQ = toCm(lm.QuerAbstandAnfang());
  m_EndDistQ = toCm(lm.QuerAbstandEnde());
  m_Weight = lm.Gewicht();
  m_Staggering = lm.LaengsStaffelung();
  m_MixedDoubleBars = lm.Laengsdz();
  const double length = lm.LaengsMaxLaenge();
  const double shortStart = lm.LaengsAbstandKurzerStabAnfang();
  const double shortEnd = lm.LaengsAbstandKurzerStabEnde();
  m_ShortStartDist = toCm(shortStart);
  // A length of 6 m with short-bar distances of 0.5 m at both ends gives (6 - 1) * 100 = 500 cm.
  // With one of the three undefined the result is undefined too, instead of a number calculated
  // from the marker.
  m_ShortLength =
      shortLengthKnown(length, shortStart, shortEnd) ? (length - (shortStart + shortEnd)) * 100 : kUndefined;
  m_EdgeDiameterL = Durchmesser2Popup(lm.LaengsRandDurchmesser());
  m_StartCountL = lm.LaengsAnzahlAnfang();
  m_EndCountL = lm.LaengsAnzahlEnde();
  m_EdgeDiameterQ = Durchmesser2Popup(lm.QuerRandDurchmesser());
  m_StartCountQ = lm.QuerAnzahlAnfang();
  m_EndCountQ = lm.QuerAnzahlEnde();
  m_Last = 0;
}

// The name gets a buffer of its own through setName, because the destructor deletes it; a shared
// pointer would be deleted twice. m_Last starts at 0 again and is not taken over.
KRV_CListenMatte_DCL::KRV_CListenMatte_DCL(const KRV_CListenMatte_DCL& o)
    : m_LengthL(o.m_LengthL), m_ReserveL(o.m_ReserveL), m_SpacingL(o.m_SpacingL), m_DiameterL(o.m_DiameterL),
      m_StartDistL(o.m_StartDistL), m_EndDistL(o.m_EndDistL), m_DoubleBars(o.m_DoubleBars), m_LengthQ(o.m_LengthQ),
      m_ReserveQ(o.m_ReserveQ), m_SpacingQ(o.m_SpacingQ), m_DiameterQ(o.m_DiameterQ), m_StartDistQ(o.m_StartDistQ),
      m_EndDistQ(o.m_EndDistQ), m_Weight(o.m_Weight), m_Staggering(o.m_Staggering),
      m_MixedDoubleBars(o.m_MixedDoubleBars), m_ShortStartDist(o.m_ShortStartDist), m_ShortLength(o.m_ShortLength),
      m_EdgeDiameterL(o.m_EdgeDiameterL), m_StartCountL(o.m_StartCountL), m_EndCountL(o.m_EndCountL),
      m_EdgeDiameterQ(o.m_EdgeDiameterQ), m_StartCountQ(o.m_StartCountQ), m_EndCountQ(o.m_EndCountQ), m_Last(0)
{
  setName(o.m_Name);
}

KRV_CListenMatte_DCL::~KRV_CListenMatte_DCL() { delete[] m_Name; }

// Needs a record that already has its name buffer, which is why the mesh constructor builds one
// from the still empty mesh first. Weight and reserve fields have no source in the layout and are
// reset.
KRV_CListenMatte_DCL& KRV_CListenMatte_DCL::operator=(const KRV_CLimaData& d)
{
  if (!m_Name) {
    krv::base::raiseAssert("m_Name", kSrcListMesh, __LINE__);
    return *this;
  }
  setName(d.m_Name.GetString());
  m_LengthL = rounded(d.m_LengthL);
  m_ReserveL = kUndefined;
  m_SpacingL = roundedCm(d.m_SpacingL);
  m_DiameterL = Durchmesser2Popup(round6(d.m_DiameterL));
  m_StartDistL = roundedCm(d.m_StartDistL);
  m_EndDistL = roundedCm(d.m_EndDistL);
  m_LengthQ = rounded(d.m_LengthQ);
  m_ReserveQ = kUndefined;
  m_SpacingQ = roundedCm(d.m_SpacingQ);
  m_DiameterQ = Durchmesser2Popup(round6(d.m_DiameterQ));
  m_StartDistQ = roundedCm(d.m_StartDistQ);
  m_EndDistQ = roundedCm(d.m_EndDistQ);
  m_Weight = 0.0;
  m_ShortStartDist = roundedCm(d.m_ShortStartDist);
  m_ShortLength = shortLengthKnown(d.m_LengthL, d.m_ShortStartDist, d.m_ShortEndDist)
                      ? round6(d.m_LengthL - (d.m_ShortEndDist + d.m_ShortStartDist)) * 100
                      : kUndefined;
  m_EdgeDiameterL = Durchmesser2Popup(round6(d.m_EdgeDiameterL));
  m_StartCountL = d.m_StartCountL;
  m_EndCountL = d.m_EndCountL;
  m_EdgeDiameterQ = Durchmesser2Popup(round6(d.m_EdgeDiameterQ));
  m_StartCountQ = d.m_StartCountQ;
  m_EndCountQ = d.m_EndCountQ;
  int flags = d.m_Flags;
  // The flags are taken apart from the largest value down, subtracting what was found. This holds
  // as long as kMixedDoubleBars is greater than the other two flags together and kDoubleBars
  // greater than kStaggered.
  m_MixedDoubleBars = flags >= KRV_CLimaData::kMixedDoubleBars ? 1 : 0;
  if (m_MixedDoubleBars) flags -= KRV_CLimaData::kMixedDoubleBars;
  m_DoubleBars = flags >= KRV_CLimaData::kDoubleBars ? 1 : 0;
  if (m_DoubleBars) flags -= KRV_CLimaData::kDoubleBars;
  m_Staggering = flags >= KRV_CLimaData::kStaggered ? 1 : 0;
  m_Last = 0;
  return *this;
}

int KRV_CListenMatte_DCL::Durchmesser2Popup(double diameter) const
{
  KRV_CMeshField2ARX* ext = krv::reinf::CompanionExtensions::meshField;
  // The companion alone knows the popup entries. Without it the index is -1 and Popup2Durchmesser
  // gives kUndefined, so a diameter does not survive the way through the record.
  return ext ? ext->diameterToPopup(const_cast<KRV_CListenMatte_DCL*>(this), diameter) : -1;
}

double KRV_CListenMatte_DCL::Popup2Durchmesser(int popupIndex) const
{
  KRV_CMeshField2ARX* ext = krv::reinf::CompanionExtensions::meshField;
  return ext ? ext->popupToDiameter(const_cast<KRV_CListenMatte_DCL*>(this), popupIndex) : kUndefined;
}

// KRV_CBMListenMatte

KRV_CBMListenMatte::KRV_CBMListenMatte() = default;

// m_IsValid starts at 0 and becomes 1 in the last line, so a name found neither in the store nor
// in the catalogue leaves an invalid mesh with just its name and factor set.
KRV_CBMListenMatte::KRV_CBMListenMatte(const MATTEN& m, double factor, const KRV_CAllLima* store)
    : m_Name(m.m_Name), m_IsValid(0), m_LengthFactor(factor)
{
  if (krv_bmbuma(m_Name)) {
    // Cuts at the last dash: a name A-B-12 accepted by krv_bmbuma becomes A-B. Without a dash it
    // stays whole.
    const int dash = m_Name.ReverseFind(L'-');
    if (dash >= 0) m_Name = m_Name.Left(dash);
  }

  KRV_CLimaData found;
  // The store comes first, so a layout kept there wins over a catalogue type of the same name. A
  // null store goes straight to the catalogue.
  if (!(store && store->getLimaData(m_Name, found)) && !limaDataFromCatalogue(m_Name, found)) return;

  KRV_CListenMatte_DCL record(*this);
  record = found;
  // The mesh's own lengths replace the layout's; they must be in the record before SetLaengs and
  // SetQuer work out bar counts from them.
  record.m_LengthL = m.m_LengthL;
  record.m_LengthQ = m.m_LengthQ;
  if (record.m_Name) m_Name = record.m_Name;
  if (record.m_SpacingL > kSpacingEps) SetLaengs(record);
  if (record.m_SpacingQ > kSpacingEps) SetQuer(record);
  m_LaengsAbstandEnde = record.m_EndDistL / 100;
  m_QuerAbstandEnde = record.m_EndDistQ / 100;
  // The edge diameters are set once more from the layout, since the value SetLaengs used went
  // through a popup index and back.
  m_Laengs[0].SetDiam(found.m_EdgeDiameterL);
  m_Laengs[2].SetDiam(found.m_EdgeDiameterL);
  m_IsValid = 1;
}

KRV_CBMListenMatte::KRV_CBMListenMatte(const MATTEN& m, double factor)
    : KRV_CBMListenMatte(m, factor, &KRV_CMeshParam::instance(nullptr)->getAllLima())
{
}

KRV_CBMListenMatte& KRV_CBMListenMatte::operator=(KRV_CListenMatte_DCL& r)
{
  m_Name = r.m_Name ? r.m_Name : L"";
  if (r.m_SpacingL > kSpacingEps) SetLaengs(r);
  if (r.m_SpacingQ > kSpacingEps) SetQuer(r);
  m_LaengsAbstandEnde = r.m_EndDistL / 100;
  m_QuerAbstandEnde = r.m_EndDistQ / 100;
  return *this;
}

void KRV_CBMListenMatte::SetLaengs(KRV_CListenMatte_DCL& r)
{
  const double factor = m_LengthFactor;
  const double spacing = r.m_SpacingL / 100;
  const double mainDiameter = r.Popup2Durchmesser(r.m_DiameterL);
  const double edgeDiameter = r.Popup2Durchmesser(r.m_EdgeDiameterL);
  // These bars lie next to each other across the mesh, so their first position and their count
  // come from the Q distances and width, not from the L values.
  const double x0 = r.m_StartDistQ / 100;
  const int a = r.m_StartCountL;
  const int e = r.m_EndCountL;
  const double length = r.m_LengthL / factor;
  const int n = mainCount(r.m_LengthQ / factor, r.m_StartDistQ / 100, r.m_EndDistQ / 100, spacing, a, e);

  m_Laengs[0].SetStab(edgeDiameter, length, a, spacing, x0, 0, 0);
  m_Laengs[1].SetStab(mainDiameter, length, n, spacing, x0 + a * spacing, 0, 0);
  // The groups follow without a gap. With start 0.025, spacing 0.15 and 2, 11 and 2 bars, the main
  // bars begin at 0.325 and the end group at 1.975; its last bar is at 2.125, which is 0.025
  // before a width of 2.15.
  m_Laengs[2].SetStab(edgeDiameter, length, e, spacing, x0 + a * spacing + n * spacing, 0, 0);
  // The short bars end this far before the bar end (in the bars' own unit).
  const double shortStart = r.m_ShortStartDist / 100;
  // The record holds the short bar's length, not its end distance: 6 - (500 / 100 + 0.5) = 0.5.
  const double shortEnd = length - (r.m_ShortLength / 100 + shortStart);
  for (int i = 0; i < 3; ++i)
    m_Laengs[i].SetLaengsStab(i == 1 ? r.m_DoubleBars : 0, r.m_Staggering, r.m_MixedDoubleBars, shortStart, shortEnd);
}

void KRV_CBMListenMatte::SetQuer(KRV_CListenMatte_DCL& r)
{
  const double factor = m_LengthFactor;
  const double spacing = r.m_SpacingQ / 100;
  const double mainDiameter = r.Popup2Durchmesser(r.m_DiameterQ);
  const double edgeDiameter = r.Popup2Durchmesser(r.m_EdgeDiameterQ);
  const double y0 = r.m_StartDistL / 100;
  const int a = r.m_StartCountQ;
  const int e = r.m_EndCountQ;
  const double length = r.m_LengthQ / factor;
  const int n = mainCount(r.m_LengthL / factor, r.m_StartDistL / 100, r.m_EndDistL / 100, spacing, a, e);

  m_Quer[0].SetStab(edgeDiameter, length, a, spacing, 0, y0, 0);
  m_Quer[1].SetStab(mainDiameter, length, n, spacing, 0, y0 + a * spacing, 0);
  m_Quer[2].SetStab(edgeDiameter, length, e, spacing, 0, y0 + a * spacing + n * spacing, 0);
}

void KRV_CBMListenMatte::GetLaengsLineSegs(int stabNr, int withDoubleBars, int& shortToggle, double doubleOffset,
                                           std::vector<AcGeLineSeg3d>& segs) const
{
  if (stabNr < 0 || stabNr > 2) {
    krv::base::raiseAssert("stabNr >=0 && stabNr <=2", kSrcListMesh, __LINE__);
    return;
  }
  m_Laengs[stabNr].GetLineSegs(withDoubleBars, shortToggle, doubleOffset, segs);
}

void KRV_CBMListenMatte::GetQuerLineSegs(int stabNr, std::vector<AcGeLineSeg3d>& segs) const
{
  if (stabNr < 0 || stabNr > 2) {
    krv::base::raiseAssert("stabNr >=0 && stabNr <=2", kSrcListMesh, __LINE__);
    return;
  }
  m_Quer[stabNr].GetLineSegs(segs);
}

void KRV_CBMListenMatte::Draw(KRV_CImage& image, int withDoubleBars, double xLimit, double yLimit)
{
  const bool picture = image.IsImage() != 0;
  const short edgeStyle = picture ? 1 : 2;
  const short mainStyle = 2;
  const double offset = picture ? 3.0 : 1.0;
  // The small reduction keeps an end group without bars from being drawn when it starts exactly at
  // the limit less the end distance.
  xLimit -= kSpacingEps;
  yLimit -= kSpacingEps;

  if (m_Quer[0].StabAnzahl() > 0 || m_Quer[0].YStart() != m_Quer[1].YStart())
    m_Quer[0].Draw(image, edgeStyle, yLimit);
  m_Quer[1].Draw(image, mainStyle, yLimit);
  if (m_Quer[2].StabAnzahl() > 0 || m_Quer[2].YStart() < yLimit - m_LaengsAbstandEnde)
    m_Quer[2].Draw(image, edgeStyle, yLimit);

  // One toggle for the three calls, passed on from group to group, so the change between long and
  // short bars runs through the whole mesh; the order of the calls matters.
  int toggle = 0;
  if (m_Laengs[0].StabAnzahl() > 0 || m_Laengs[0].XStart() != m_Laengs[1].XStart())
    m_Laengs[0].Draw(image, edgeStyle, toggle, offset, withDoubleBars, xLimit);
  m_Laengs[1].Draw(image, mainStyle, toggle, offset, withDoubleBars, xLimit);
  if (m_Laengs[2].StabAnzahl() > 0 || m_Laengs[2].XStart() < xLimit - m_QuerAbstandEnde)
    m_Laengs[2].Draw(image, edgeStyle, toggle, offset, withDoubleBars, xLimit);
}

double KRV_CBMListenMatte::Gewicht() const
{
  // Passed by reference through the three Laengs groups in order, so a group knows whether it
  // starts with a short bar.
  bool firstShort = false;
  double weight = 0.0;
  for (int i = 0; i < 3; ++i) {
    weight += m_Laengs[i].Gewicht(firstShort);
    weight += m_Quer[i].Gewicht();
  }
  return weight;
}

const KRV_CBMLaengsStab& KRV_CBMListenMatte::laengsStart() const
{
  return m_Laengs[0].IsValid() ? m_Laengs[0] : m_Laengs[1];
}

const KRV_CBMStab& KRV_CBMListenMatte::querStart() const { return m_Quer[0].IsValid() ? m_Quer[0] : m_Quer[1]; }

double KRV_CBMListenMatte::LaengsAbstand() const { return laengsStart().Abstand(); }
double KRV_CBMListenMatte::LaengsMaxLaenge() const { return laengsStart().Laenge(); }
double KRV_CBMListenMatte::LaengsDurchmesser() const { return m_Laengs[1].Durchmesser(); }

double KRV_CBMListenMatte::LaengsRandDurchmesser() const
{
  if (m_Laengs[0].IsValid()) return m_Laengs[0].Durchmesser();
  if (m_Laengs[2].IsValid()) return m_Laengs[2].Durchmesser();
  return m_Laengs[1].Durchmesser();
}

int KRV_CBMListenMatte::LaengsAnzahlAnfang() const { return m_Laengs[0].StabAnzahl(); }
int KRV_CBMListenMatte::LaengsAnzahlEnde() const { return m_Laengs[2].StabAnzahl(); }
// The start distance along L is where the first Quer bar lies, because SetQuer places that bar at
// m_StartDistL; QuerAbstandAnfang works the same way with the Laengs bars.
double KRV_CBMListenMatte::LaengsAbstandAnfang() const { return querStart().YStart(); }
double KRV_CBMListenMatte::LaengsAbstandKurzerStabAnfang() const { return m_Laengs[1].AbstandKurzerStabAnfang(); }
double KRV_CBMListenMatte::LaengsAbstandKurzerStabEnde() const { return m_Laengs[1].AbstandKurzerStabEnde(); }
int KRV_CBMListenMatte::LaengsDoppelStab() const { return m_Laengs[1].DoppelStab(); }
int KRV_CBMListenMatte::LaengsStaffelung() const { return m_Laengs[1].Staffelung(); }
int KRV_CBMListenMatte::Laengsdz() const { return m_Laengs[1].Laengsdz(); }
double KRV_CBMListenMatte::QuerAbstand() const { return querStart().Abstand(); }
double KRV_CBMListenMatte::QuerMaxLaenge() const { return querStart().Laenge(); }
double KRV_CBMListenMatte::QuerDurchmesser() const { return m_Quer[1].Durchmesser(); }

double KRV_CBMListenMatte::QuerRandDurchmesser() const
{
  if (m_Quer[0].IsValid()) return m_Quer[0].Durchmesser();
  if (m_Quer[2].IsValid()) return m_Quer[2].Durchmesser();
  return m_Quer[1].Durchmesser();
}

int KRV_CBMListenMatte::QuerAnzahlAnfang() const { return m_Quer[0].StabAnzahl(); }
int KRV_CBMListenMatte::QuerAnzahlEnde() const { return m_Quer[2].StabAnzahl(); }
double KRV_CBMListenMatte::QuerAbstandAnfang() const { return laengsStart().XStart(); }

// Weights

double KRV_CBMStab::Gewicht() const
{
  if (!IsValid()) return 0.0;
  return diam2Weight(m_Diameter * 1000) * m_Length * StabAnzahl();
}

double KRV_CBMLaengsStab::Gewicht(bool& firstShort) const
{
  if (!IsValid()) return 0.0;
  const int n = StabAnzahl();
  const double full = m_Length;
  const double shortLength = m_Length - m_ShortStart - m_ShortEnd;
  // h is the half that gets the odd bar, and the group's first bar belongs to it. Five staggered
  // bars of length 6 with short length 5, starting long: h = 3, m = 2, total 2 * 5 + 3 * 6 = 28;
  // starting short, 3 * 5 + 2 * 6 = 27.
  const int h = (n + 1) / 2;
  const int m = n - h;
  double total = 0.0;
  if (m_DoubleBars && m_Staggering && m_Dz)
    total = n * shortLength + n * full;
  else if (m_DoubleBars && m_Staggering)
    total = firstShort ? 2 * h * shortLength + 2 * m * full : 2 * m * shortLength + 2 * h * full;
  else if (m_DoubleBars)
    total = 2 * n * full;
  else if (m_Staggering)
    total = firstShort ? h * shortLength + m * full : m * shortLength + h * full;
  else
    total = n * full;
  const double weight = diam2Weight(m_Diameter * 1000) * total;
  // After an odd number of bars the next group starts with the other kind; an even number leaves
  // the start unchanged.
  if (n % 2 == 1) firstShort = !firstShort;
  return weight;
}

double diam2Weight(double d)
{
  // Diameters whose computed weight was reported in the drawing.
  static KRV_CDocData<std::set<double>> reported{std::set<double>()};

  constexpr double kTol = 0.0011920928955078125;
  for (const KRV_BarDiameterInfo& entry : KRV_CStliTab::instance()->barDiameters()) {
    const double v = entry.nominalDiameter;
    if (krv::base::tolEqual(v, d, kTol))
      return entry.weight;
  }
  const double weight = d * d * 7860 * 0.7853981633974483;
  // A NaN would break the ordering of the set; it is neither kept nor reported.
  if (std::isnan(d)) return weight;
  std::set<double>& done = reported.get();
  // insert reports true the first time a diameter appears in a drawing, so it is reported once. It
  // is noted even if no companion is there to take the report.
  if (done.insert(d).second)
    if (KRV_CMeshField2ARX* ext = krv::reinf::CompanionExtensions::meshField) ext->reportUnlistedDiameter(d, weight);
  return weight;
}
