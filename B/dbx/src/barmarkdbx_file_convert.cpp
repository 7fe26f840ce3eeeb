// What the barmark's readers convert: bar ends from legacy hook values,
// stage names into stage ids, stirrup-mesh lengths, and the notice on old
// E2 tables.
#include "KRV_CBarMark.h"

#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CStyleSub.h"
#include "barmarkdbx_file.h"
#include "krvb_resources.h"

#include "krvostream.h"

#include <cfloat>
#include <memory>

void KRV_CBarMark::setHookValues(const KRV_CHookValues& hv)
{
  // The old records number the hook kinds as the drawing's enumeration does.
  const auto barEndForHook = [](Adesk::Int32 type, KRV_CBarEnd::HookDir dir, double length) {
    const auto hook = KRV_CBarEndDefAcad::convertHookType(static_cast<KRV_CNBEnums::HookType>(type));
    return KRV_CBarEndDefAcad::createHookObj(hook, dir, length);
  };
  // The two ends read their direction switches the opposite way round.
  const KRV_CBarEnd::HookDir startDir = hv.m_HookDirStart == 0 ? KRV_CBarEnd::kRight : KRV_CBarEnd::kLeft;
  const KRV_CBarEnd::HookDir endDir = hv.m_HookDirEnd != 0 ? KRV_CBarEnd::kRight : KRV_CBarEnd::kLeft;
  m_BarEndDef.setStart(barEndForHook(hv.m_HookTypeStart, startDir, hv.m_HookLengthStart));
  m_BarEndDef.setEnd(barEndForHook(hv.m_HookTypeEnd, endDir, hv.m_HookLengthEnd));
}

namespace krv {
namespace reinf {
namespace barmarkfile {

int stageIdForName(const CString& name, bool add, int current)
{
  KRV_CSoCList* stages = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc();
  if (!stages) return current;
  if (stages->doesNameExist(name)) return stages->getId(name);
  // The writers file a barmark without a stage under an empty name: a name
  // the list refuses is no stage, whether or not an unknown one is added.
  CString stage = name;
  if (!KRV_CSoCList::isValidName(stage.Trim())) return -1;
  return add ? stages->add(name, 1) : current;
}

double stirrupMeshLengthRead(double stored)
{
  return !EQUAL(stored, -FLT_MAX, GL_EPS) && stored < GL_EPS ? -FLT_MAX : stored;
}

CString stageNameOf(int id)
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  const KRV_CSoCList* stages = param ? param->getSoCList() : nullptr;
  return stages ? stages->getName(id) : CString();
}

void showE2TableNotice(KRV_CDocData<bool>& pending)
{
  bool& show = pending.get(nullptr);
  if (!show) return;
  show = false;
  krvBeep << krv_loadResString(kIdsE2StVarRecreate,
                               L"Wegen einer Programm\u00e4nderung bei E2-Biegformen, m\u00fcssen Sie die "
                               L"STVAR-Tabellen dieser Biegform neu erzeugen!")
          << kKrvHintBox;
}

}  // namespace barmarkfile
}  // namespace reinf
}  // namespace krv
