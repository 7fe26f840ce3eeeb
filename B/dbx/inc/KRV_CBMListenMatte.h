#pragma once
// List meshes: reinforcement meshes whose bars are given by a layout, in
// each direction a main group of equally spaced bars with an edge group
// before and after it (metres). Built from a list mesh of the drawing's
// list-mesh store or from a mesh type of the steel-list catalogue; converted
// to and from the record the companion's list-mesh dialog edits (distances
// and spacings in centimetres, diameters as popup indexes).
#include "tekoralb_export.h"

#include "KRV_CBMStab.h"

#include "ge/gelnsg3d.h"
#include "win/cstring.h"

#include <vector>

class KRV_CAllLima;
class KRV_CBMListenMatte;
class KRV_CImage;
class KRV_CLimaData;

// A mesh to build a list mesh for. Both lengths come multiplied by the
// length factor handed to the list mesh.
struct MATTEN {
  CString m_Name;
  CString m_Text;
  double m_LengthQ = 0.0;
  double m_LengthL = 0.0;
};

#pragma pack(push, 4)
class TEKORALB_EXPORT KRV_CListenMatte_DCL {
public:
  static constexpr int kNameLength = 16;

  // The record of a list mesh.
  explicit KRV_CListenMatte_DCL(KRV_CBMListenMatte& listMesh);
  ~KRV_CListenMatte_DCL();
  KRV_CListenMatte_DCL& operator=(const KRV_CListenMatte_DCL&) = delete;

  // The record of a stored list mesh; the weight is left 0.
  KRV_CListenMatte_DCL& operator=(const KRV_CLimaData& data);

  wchar_t* m_Name = nullptr;  // at most kNameLength characters, owned
  double m_LengthL = 0.0;
  double m_ReserveL = 0.0;
  double m_SpacingL = 0.0;  // cm
  int m_DiameterL = 0;      // popup index
  double m_StartDistL = 0.0;
  double m_EndDistL = 0.0;
  int m_DoubleBars = 0;
  double m_LengthQ = 0.0;
  double m_ReserveQ = 0.0;
  double m_SpacingQ = 0.0;
  int m_DiameterQ = 0;
  double m_StartDistQ = 0.0;
  double m_EndDistQ = 0.0;
  double m_Weight = 0.0;
  int m_Staggering = 0;
  int m_MixedDoubleBars = 0;
  double m_ShortStartDist = 0.0;
  double m_ShortLength = 0.0;
  int m_EdgeDiameterL = 0;
  int m_StartCountL = 0;
  int m_EndCountL = 0;
  int m_EdgeDiameterQ = 0;
  int m_StartCountQ = 0;
  int m_EndCountQ = 0;
  int m_Last = 0;

private:
  friend class KRV_CBMListenMatte;

  KRV_CListenMatte_DCL(const KRV_CListenMatte_DCL& other);

  // Through the companion's mesh-field extension: -1 and the undefined
  // diameter without it.
  int Durchmesser2Popup(double diameter) const;
  double Popup2Durchmesser(int popupIndex) const;
  // Allocates the name buffer and copies at most kNameLength characters.
  bool setName(const wchar_t* name);
};
#pragma pack(pop)

class TEKORALB_EXPORT KRV_CBMListenMatte {
public:
  KRV_CBMListenMatte();
  // The list mesh of that name: the layout from store (may be null) or else
  // from the steel-list catalogue; with neither it keeps the default groups
  // and is not valid. factor: the one m's lengths are multiplied by.
  KRV_CBMListenMatte(const MATTEN& m, double factor, const KRV_CAllLima* store);
  // As above, with the store of the working drawing's mesh parameters.
  KRV_CBMListenMatte(const MATTEN& m, double factor);
  KRV_CBMListenMatte(const KRV_CBMListenMatte&) = default;
  KRV_CBMListenMatte& operator=(const KRV_CBMListenMatte&) = default;
  ~KRV_CBMListenMatte() = default;

  // Name and groups from a dialog record; validity and factor stay.
  KRV_CBMListenMatte& operator=(KRV_CListenMatte_DCL& record);
  void SetLaengs(KRV_CListenMatte_DCL& record);
  void SetQuer(KRV_CListenMatte_DCL& record);

  // Group stabNr (0 start edge, 1 main, 2 end edge).
  void GetLaengsLineSegs(int stabNr, int withDoubleBars, int& shortToggle, double doubleOffset,
                         std::vector<AcGeLineSeg3d>& segs) const;
  void GetQuerLineSegs(int stabNr, std::vector<AcGeLineSeg3d>& segs) const;

  double Gewicht() const;
  int IsValid() const { return m_IsValid; }

  double LaengsAbstand() const;
  double LaengsMaxLaenge() const;
  double LaengsDurchmesser() const;
  double LaengsRandDurchmesser() const;
  int LaengsAnzahlAnfang() const;
  int LaengsAnzahlEnde() const;
  double LaengsAbstandAnfang() const;
  double LaengsAbstandEnde() const { return m_LaengsAbstandEnde; }
  double LaengsAbstandKurzerStabAnfang() const;
  double LaengsAbstandKurzerStabEnde() const;
  int LaengsDoppelStab() const;
  int LaengsStaffelung() const;
  int Laengsdz() const;
  double QuerAbstand() const;
  double QuerMaxLaenge() const;
  double QuerDurchmesser() const;
  double QuerRandDurchmesser() const;
  int QuerAnzahlAnfang() const;
  int QuerAnzahlEnde() const;
  double QuerAbstandAnfang() const;
  double QuerAbstandEnde() const { return m_QuerAbstandEnde; }

private:
  friend class KRV_CListenMatte_DCL;
  friend class KRV_CMeshPlaced;
  friend struct KRV_CBMListenMatteTestAccess;

  // Draws the groups into the picture; bars beyond the limits are left out.
  void Draw(KRV_CImage& image, int withDoubleBars, double xLimit, double yLimit);

  const KRV_CBMLaengsStab& laengsStart() const;
  const KRV_CBMStab& querStart() const;

  CString m_Name;
  KRV_CBMLaengsStab m_Laengs[3];
  double m_LaengsAbstandEnde = KRV_CBMStab::kUndefined;
  KRV_CBMStab m_Quer[3];
  double m_QuerAbstandEnde = KRV_CBMStab::kUndefined;
  int m_IsValid = 1;
  double m_LengthFactor = 1.0;
};

// Weight per metre of a bar of diameter d (in the unit of the steel list's
// bar-diameter list): the list's weight, else d * d * 7860 * pi / 4, which
// is reported once per drawing to the companion's mesh-field extension.
TEKORALB_EXPORT double diam2Weight(double d);
