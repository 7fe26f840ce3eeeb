// Editing one end of a bar-end pair: hooks flipped, ends removed, couplers
// added and changed, and the conversion between the two hook numberings.
#include "KRV_CBarEndDef.h"
#include "KRV_CButtBarEnd.h"
#include "KRV_CCouplerBarEnd.h"
#include "KRV_CouplerData.h"
#include "TekoralBArxInterface.h"

#include <utility>

// Changes what sits at one end of a pair, chosen by atStart. Most edits build a new end object and
// hand it to the pair, which takes over ownership; flipping a hook instead alters the object
// already held. Coupler data passes through one factory, which falls back to a butt end when it
// cannot make a coupler. The hook type conversions translate between the two enums by name.
void KRV_CBarEndDefAcad::install(KRV_CBarEndDef& pair, bool atStart, std::unique_ptr<KRV_CBarEnd> barEnd)
{
  if (atStart)
    pair.setStart(std::move(barEnd));
  else
    pair.setEnd(std::move(barEnd));
}

void KRV_CBarEndDefAcad::flipHook(KRV_CBarEndDef& pair, bool atStart)
{
  KRV_CBarEnd* end = pair.endAt(atStart);
  // An absent end, a butt end or a coupler is left as it is.
  if (end && end->isHook()) end->switchHookSide();
}

void KRV_CBarEndDefAcad::removeBarEndElement(KRV_CBarEndDef& pair, bool atStart)
{
  // Puts in a butt end rather than null, because the builders raise an assertion for an end that
  // is not there.
  install(pair, atStart, std::make_unique<KRV_CButtBarEnd>());
}

void KRV_CBarEndDefAcad::addCoupler(KRV_CBarEndDef& pair, bool atStart, const CouplerData& data, AcDbDatabase* db)
{
  // Replaces whatever was at this end, a hook included.
  install(pair, atStart, createCouplerObj(data, db));
}

void KRV_CBarEndDefAcad::changeCoupler(KRV_CBarEndDef& pair, bool atStart, const CouplerData& data,
                                       AcDbDatabase* db)
{
  const KRV_CBarEnd* end = pair.endAt(atStart);
  // Acts only where a coupler exists already. The data may still turn it into a butt end, if its
  // type is no coupler or its block is not found. The old end is not used after install, which
  // replaces it.
  if (end && end->isCoupler()) install(pair, atStart, createCouplerObj(data, db));
}

CouplerData KRV_CBarEndDefAcad::getCouplerData(const KRV_CBarEndDef& pair, bool atStart)
{
  CouplerData data;
  const KRV_CBarEnd* end = pair.endAt(atStart);
  // With no end the caller gets a default-constructed CouplerData.
  if (!end) return data;
  data.type = end->couplerType();
  end->couplerParameters(data.descriptionLeft, data.descriptionRight, data.extraText, data.showLeader);
  return data;
}

KRV_CNBEnums::HookType KRV_CBarEndDefAcad::convertHookType(KRV_CBarEnd::HookType type)
{
  switch (type) {
    case KRV_CBarEnd::kStandardHook: return KRV_CNBEnums::kStandardHook;
    case KRV_CBarEnd::kAngleHook: return KRV_CNBEnums::kAngleHook;
    case KRV_CBarEnd::k180Hook: return KRV_CNBEnums::k180Hook;
    case KRV_CBarEnd::kParallelHook: return KRV_CNBEnums::kParallelHook;
    // Types without a counterpart become no hook, so a conversion there and back loses them.
    default: return KRV_CNBEnums::kNoHook;
  }
}

KRV_CBarEnd::HookType KRV_CBarEndDefAcad::convertHookType(KRV_CNBEnums::HookType type)
{
  switch (type) {
    case KRV_CNBEnums::kStandardHook: return KRV_CBarEnd::kStandardHook;
    case KRV_CNBEnums::kAngleHook: return KRV_CBarEnd::kAngleHook;
    case KRV_CNBEnums::k180Hook: return KRV_CBarEnd::k180Hook;
    case KRV_CNBEnums::kParallelHook: return KRV_CBarEnd::kParallelHook;
    default: return KRV_CBarEnd::kNoHook;
  }
}

// Makes the coupler in two passes: the first switch finds the block name and sorts out types that
// are no coupler, the second creates the object once the block is known to exist.
std::unique_ptr<KRV_CBarEnd> KRV_CBarEndDefAcad::createCouplerObj(const CouplerData& data, AcDbDatabase* db)
{
  const wchar_t* blockName = nullptr;
  switch (data.type) {
    case KRV_CBarEnd::kCollar: blockName = L"KRV_COUPLER_COLLAR"; break;
    case KRV_CBarEnd::kThread: blockName = L"KRV_COUPLER_THREAD"; break;
    case KRV_CBarEnd::kAnchorNut: blockName = L"KRV_COUPLER_NUT"; break;
    default: return std::make_unique<KRV_CButtBarEnd>();
  }
  // Without its symbol block no coupler is made.
  if (TekoralBArxInterface::getBlockId(blockName, db).isNull()) return std::make_unique<KRV_CButtBarEnd>();
  const auto& d = data;
  switch (data.type) {
    case KRV_CBarEnd::kCollar:
      return std::make_unique<KRV_CCollarBarEnd>(d.descriptionLeft, d.descriptionRight, d.extraText, d.showLeader,
                                                 blockName);
    case KRV_CBarEnd::kThread:
      return std::make_unique<KRV_CThreadBarEnd>(d.descriptionLeft, d.descriptionRight, d.extraText, d.showLeader,
                                                 blockName);
    // Only kAnchorNut can arrive here, since the first switch has returned for every other type. A
    // new coupler type must be added to both switches.
    default:
      return std::make_unique<KRV_CAnchorNutBarEnd>(d.descriptionLeft, d.descriptionRight, d.extraText,
                                                    d.showLeader, blockName);
  }
}
