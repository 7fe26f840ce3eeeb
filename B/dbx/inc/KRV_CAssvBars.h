#pragma once
// The carpet positions of the reinforcement-carpet module: the abstract base
// of bars laid as a carpet that take part in the drawing's numbering. A
// carpet position shares the label space of barmarks and laying-line views:
// a new position takes the label of an equal position, else of a straight
// barmark it fits, else a free label; positions move onto the labels of
// fitting straight barmarks and off the labels of barmarks they do not fit;
// a position writes its own steel-list lines unless a barmark holds its
// label.
//
// The class has no data; the order of its virtual operations is the layout
// the carpet module is built against.
#include "tekoralb_export.h"

#include "KRV_CPM.h"

#include "adesk.h"
#include "win/cstring.h"

#include <cstddef>
#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <vector>

class KRV_CBarMark;
class KRV_COStream;

class TEKORALB_EXPORT KRV_CAssvBars {
public:
  KRV_CAssvBars() = default;
  KRV_CAssvBars(const KRV_CAssvBars&) {}
  // Carpet positions keep what they are.
  KRV_CAssvBars& operator=(const KRV_CAssvBars&) { return *this; }
  virtual ~KRV_CAssvBars() {}

  // No label of its own: a carpet position stores its label.
  virtual CString getLabel() const { return CString(); }
  virtual bool isExtract() const = 0;
  virtual bool isAStirrup() const = 0;
  // Equal positions share a label.
  virtual bool operator==(const KRV_CAssvBars& other) const = 0;
  virtual int printInfo(int kind, std::set<CString*>& texts) const = 0;
  virtual Adesk::Int16 getAddNumber() const { return 0; }
  virtual long getRealMulti(int a, int b) const = 0;
  // Stores a new label.
  virtual void setBLabel(const CString& label) = 0;
  // The lines of the steel list.
  virtual std::list<CString> formatForSTLI(double value, const CString& stageName, bool bgfm,
                                           bool shapeCodeA1) = 0;
  // Whether the position can carry the label of a bar of this nominal
  // diameter (millimetres), length (metres) and steel grade.
  virtual bool isCompatible(double diameter, double length, const CString& material) const = 0;
  virtual std::size_t numberOfBars() const = 0;

  bool operator!=(const KRV_CAssvBars& other) const { return !(*this == other); }

  // The label order: that of placed meshes.
  static bool posSort(const CString& a, const CString& b);
  static krv::reinf::LabelOrder labelOrder();
  // The first label and the label after `label`, as barmarks count.
  static CString firstPos();
  static CString nextPos(const CString& label);
  // The first label after `label` that no carpet position, barmark or
  // laying-line view of the working drawing carries.
  static CString nextFreePos(const CString& label);
  // The greatest carpet label at the last recomputation; empty when there
  // was none.
  static CString lastUsedPos();
  // Carpet positions have no message for an empty position management.
  static CString msg4Empty();
  // Recomputes the greatest carpet label of the working drawing.
  static void newGreatest();
  static void objectAddedToPM(const KRV_CAssvBars* position);
  static void objectDeletedFromPM(const KRV_CAssvBars* position);
  // The number of bars of the carpet positions that carry exactly this
  // label.
  static std::size_t barNumberForLabel(const CString& label);
  // The barmarks changed: positions that do not fit the first barmark of
  // their label move to another label, and positions move onto the labels
  // of straight barmarks they fit.
  static void extractsChanged();

  // Whether this position can carry the barmark's label: a straight bar
  // without hooks whose length the position accepts. The first-leg lengths
  // of barmarks are kept in legLengths.
  bool fitsBarmark(const KRV_CBarMark& mark, std::map<const KRV_CBarMark*, double>& legLengths) const;
  // Writes the position's steel-list lines to file unless a barmark holds
  // its label; 1 when written, else 0.
  int printSTLI(FILE* file, double value, int stageId, std::vector<CString>& unused) const;

protected:
  // Registers the position under label, or under the label found for it
  // when label is empty.
  static void addToPM(KRV_CAssvBars* position, const CString& label);
  static void removeFromPM(KRV_CAssvBars* position);

private:
  static CString findPosition(const KRV_CAssvBars* position);
  static const KRV_CBarMark* findExtract(const KRV_CAssvBars* position);
  static void syncA1Extracts();

  static CString m_greatest;
};

// The working drawing's manager of carpet positions.
TEKORALB_EXPORT KRV_CPM<KRV_CAssvBars>& getASSVPM();

// Writes nothing.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CAssvBars& position);
