// The consistency check of barmarks.
#include "KRV_CBarMark.h"

#include "KRV_CStyleSub.h"
#include "barmarkdbx.h"
#include "krvb_checkrunning.h"
#include "krvb_globals.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include <cfloat>
#include <cmath>

using krv::base::raiseAssert;
using krv::reinf::EQUAL;
using krv::reinf::GL_EPS;
using krv::reinf::kSrcBarMark;

namespace {

// Set while a barmark check runs; checks started meanwhile return.
bool g_checkRunning = false;

constexpr double M_2PI = 2.0 * M_PI;

bool cachedValueValid(double value)
{
  return (value > -GL_EPS && value < FLT_MAX) || EQUAL(value, -FLT_MAX, 1.);
}

}  // namespace

#define KRV_BM_CHECK(cond, text) \
  do {                           \
    if (!(cond)) raiseAssert((text), kSrcBarMark, __LINE__); \
  } while (0)

void KRV_CBarMark::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (g_checkRunning) return;
  const krv::reinf::CheckRunning running(g_checkRunning);

  const int longInfo = ms_LongInfo.get(nullptr);
  const int askForLike = ms_AskForLike.get(nullptr);
  KRV_BM_CHECK(longInfo == 1 || longInfo == 0, "ms_LongInfo == TRUE || ms_LongInfo == FALSE");
  KRV_BM_CHECK(askForLike == 1 || askForLike == 0, "ms_AskForLike == TRUE || ms_AskForLike == FALSE");
  KRV_BM_CHECK(m_AddNumber >= 0, "m_AddNumber >= 0");
  KRV_BM_CHECK(cachedValueValid(m_VECurrentMeter),
               "(m_VECurrentMeter > -GL_EPS && m_VECurrentMeter < FLT_MAX) || EQUAL ( m_VECurrentMeter, -FLT_MAX, 1. )");
  KRV_BM_CHECK(cachedValueValid(m_VELapLength),
               "( m_VELapLength > -GL_EPS && m_VELapLength < FLT_MAX) || EQUAL ( m_VELapLength, -FLT_MAX, 1. )");
  KRV_BM_CHECK(
      cachedValueValid(m_VECPRMAddition),
      "( m_VECPRMAddition > -GL_EPS && m_VECPRMAddition < FLT_MAX) || EQUAL ( m_VECPRMAddition, -FLT_MAX, 1. )");
  KRV_BM_CHECK(m_BendingRadius >= 0. || EQUAL(m_BendingRadius, -FLT_MAX, GL_EPS),
               "m_BendingRadius >= 0. || EQUAL ( m_BendingRadius, -FLT_MAX, GL_EPS)");
  KRV_BM_CHECK(m_BendingRadiusHook >= 0. || EQUAL(m_BendingRadiusHook, -FLT_MAX, GL_EPS),
               "m_BendingRadiusHook >= 0. || EQUAL ( m_BendingRadiusHook, -FLT_MAX, GL_EPS)");
  KRV_BM_CHECK(m_SMLong == Adesk::kTrue || m_SMLong == Adesk::kFalse,
               "m_SMLong == Adesk::kTrue || m_SMLong == Adesk::kFalse");
  KRV_BM_CHECK(EQUAL(m_SMLength, -FLT_MAX, GL_EPS) || m_SMLength > GL_EPS,
               "EQUAL(m_SMLength, -FLT_MAX, GL_EPS) || m_SMLength > GL_EPS");
  KRV_BM_CHECK(m_RotateXAxis >= 0. && m_RotateXAxis <= M_2PI + GL_EPS,
               "m_RotateXAxis >= 0. && m_RotateXAxis <= M_2PI+GL_EPS");
  KRV_BM_CHECK(m_RotateYAxis >= 0. && m_RotateYAxis <= M_2PI + GL_EPS,
               "m_RotateYAxis >= 0. && m_RotateYAxis <= M_2PI+GL_EPS");
  KRV_CRcBase::check();
  // The 3D bars of the views are compared with the first view's here once
  // the class of bending-shape views is part of the module.
}
