#include "krvb_classtable.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBMGrid.h"
#include "KRV_CBarMark.h"
#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMLaying.h"
#include "KRV_CDictParam.h"
#include "KRV_CDictRcParam.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcBending.h"
#include "KRV_CRcCoupling.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSetList.h"
#include "KRV_CSetOfBars.h"
#include "KRV_CSingleBar.h"
#include "KRV_CLoadReactor.h"
#include "krvb_detailnotice.h"
#include "krvb_loadedpositions.h"
#include "krvb_loadedviews.h"
#include "krvb_meshfieldstatics.h"

namespace krv {
namespace reinf {

// The module's classes in registration order: KRV_CDictParam,
// KRV_CDictRcParam, KRV_CMeshStyle, KRV_CRcStyle, KRV_CAcMeshField,
// KRV_CBarMark, KRV_CRcBMView, KRV_CRcSLView, KRV_CRcSoBView, KRV_CRcSBView,
// KRV_CRcCoupling, KRV_CRcThread, KRV_CRcNut, KRV_CRcBending, KRV_CRcBMStVar,
// KRV_CSingleBar, KRV_CSetOfBars, KRV_CSetList, KRV_CBMGrid, KRV_CCPRMFrame,
// KRV_CCPRMLaying; each takes its place when it joins the module.
const std::vector<RegisterClassFn>& classTable()
{
  static const std::vector<RegisterClassFn> table = {
      static_cast<RegisterClassFn>(&KRV_CDictParam::rxInit),
      static_cast<RegisterClassFn>(&KRV_CDictRcParam::rxInit),
      static_cast<RegisterClassFn>(&KRV_CMeshStyle::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcStyle::rxInit),
      static_cast<RegisterClassFn>(&KRV_CAcMeshField::rxInit),
      static_cast<RegisterClassFn>(&KRV_CBarMark::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcBMView::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcSLView::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcSoBView::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcSBView::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcCoupling::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcThread::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcNut::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcBending::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcBMStVar::rxInit),
      static_cast<RegisterClassFn>(&KRV_CSingleBar::rxInit),
      static_cast<RegisterClassFn>(&KRV_CSetOfBars::rxInit),
      static_cast<RegisterClassFn>(&KRV_CSetList::rxInit),
      static_cast<RegisterClassFn>(&KRV_CBMGrid::rxInit),
      static_cast<RegisterClassFn>(&KRV_CCPRMFrame::rxInit),
      static_cast<RegisterClassFn>(&KRV_CCPRMLaying::rxInit),
  };
  return table;
}

// Attached in this order: KRV_CAcMeshField, KRV_CCPRMFrame, KRV_CCPRMLaying,
// KRV_CRcBending, KRV_CRcCoupling, KRV_CRcThread, KRV_CRcNut, KRV_CBMGrid,
// KRV_CRcBMStVar, KRV_CBarMark, KRV_CRcBMView, KRV_CRcSLView, KRV_CRcSoBView,
// KRV_CRcSBView. Taken away in the same order, except that the last four go
// as KRV_CRcBMView, KRV_CRcSBView, KRV_CRcSoBView, KRV_CRcSLView.
const std::vector<ClassDescFn>& persSubentIdClasses()
{
  static const std::vector<ClassDescFn> classes = {&KRV_CAcMeshField::desc, &KRV_CCPRMFrame::desc,  &KRV_CCPRMLaying::desc, &KRV_CRcBending::desc,
                                                   &KRV_CRcCoupling::desc, &KRV_CRcThread::desc,   &KRV_CRcNut::desc,
                                                   &KRV_CBMGrid::desc,     &KRV_CRcBMStVar::desc, &KRV_CBarMark::desc,
                                                   &KRV_CRcBMView::desc,   &KRV_CRcSLView::desc,   &KRV_CRcSoBView::desc,
                                                   &KRV_CRcSBView::desc};
  return classes;
}

const std::vector<ClassDescFn>& persSubentIdRemovalOrder()
{
  static const std::vector<ClassDescFn> classes = {&KRV_CAcMeshField::desc, &KRV_CCPRMFrame::desc,  &KRV_CCPRMLaying::desc, &KRV_CRcBending::desc,
                                                   &KRV_CRcCoupling::desc, &KRV_CRcThread::desc,   &KRV_CRcNut::desc,
                                                   &KRV_CBMGrid::desc,     &KRV_CRcBMStVar::desc, &KRV_CBarMark::desc,
                                                   &KRV_CRcBMView::desc,   &KRV_CRcSBView::desc,   &KRV_CRcSoBView::desc,
                                                   &KRV_CRcSLView::desc};
  return classes;
}

const std::vector<std::function<void()>>& drawingLoadedSteps()
{
  // First the grades read before the drawing's spaces are placed in its
  // current space; then the mesh fields queued while reading are redrawn;
  // the notice on detail frames reads the parameters before their flag
  // below is switched on; then the directions of barmark grids read without them; then the
  // positions and grids the drawing's objects would register when drawn;
  // last the views are owed what they keep of their first draw, made when
  // the drawing is first drawn, saved or cloned from.
  static const std::vector<std::function<void()>> steps = {
      [] { KRV_CMeshParam::fileGradesReadWithoutSpace(nullptr); },
      [] { MeshFieldStatics::redrawObject2Redraw(); },
      [] { noticeDetailFrameDistribution(); },
      // The drawing's distribution bars are optimised from now on; the flag
      // is filed with the parameters.
      [] { KRV_CRcParam::instanceNc(nullptr)->setVEOptimizeNew(); },
      [] { KRV_CBMGrid::calculateGridsWithoutDirs(); },
      [] { enterLoadedPositions(); },
      [] { noteLoadedViewsDue(); },
  };
  return steps;
}

// KRV_CRcSBView::correctOldSpirals.
std::vector<std::function<void()>>& oldSpiralCorrections()
{
  static std::vector<std::function<void()>> corrections = {&KRV_CRcSBView::correctOldSpirals};
  return corrections;
}

// krvConvertS2ToS1For over KRV_CRcSLView's queue of the working drawing.
std::vector<std::function<void()>>& s2ConversionPasses()
{
  static std::vector<std::function<void()>> passes = {
      [] {
        std::set<KRV_CRcSLView*> queue = KRV_CRcSLView::getConvertS2ToS1();
        krvConvertS2ToS1For(queue);
        KRV_CRcSLView::clearConvertS2ToS1();
      },
  };
  return passes;
}

// KRV_CBarMark's flag of hidden barmarks.
KRV_CDocData<bool>*& fadedOutObjtsFlag()
{
  static KRV_CDocData<bool>* flag = nullptr;
  return flag;
}

}  // namespace reinf
}  // namespace krv
