#include "rx/rxclass.h"
#include "rx/rxdict.h"

#include "rx/acutmem.h"
#include "ap/messagesink.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

// A small registered tree:
//   AcDbEntity <- RxtShape <- RxtRound
//   AcDbEntity <- RxtOddLeaf   (C++: RxtOddLeaf derives from RxtShape)
class RxtShape : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(RxtShape);
  int size = 0;
  Acad::ErrorStatus copyFrom(const AcRxObject* other) override
  {
    const RxtShape* src = RxtShape::cast(other);
    if (!src) return Acad::eWrongObjectType;
    size = src->size;
    return Acad::eOk;
  }
};
ACRX_DXF_DEFINE_MEMBERS(RxtShape, AcDbEntity, 31, 81, 0x81, RXT_SHAPE, RXT_APP)

class RxtRound : public RxtShape {
public:
  ACRX_DECLARE_MEMBERS(RxtRound);
};
ACRX_NO_CONS_DEFINE_MEMBERS(RxtRound, RxtShape)

class RxtOddLeaf : public RxtShape {
public:
  ACRX_DECLARE_MEMBERS(RxtOddLeaf);
};
ACRX_NO_CONS_DEFINE_MEMBERS(RxtOddLeaf, AcDbEntity)

class RxtProbe : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(RxtProbe);
};
ACRX_NO_CONS_DEFINE_MEMBERS(RxtProbe, AcRxObject)

namespace {

AcRxClass* platformClass(const wchar_t* name)
{
  return AcRxClass::cast(acrxClassDictionary->at(name));
}

class RxClasses : public ::testing::Test {
protected:
  void SetUp() override
  {
    plat::messageSink().clear();
    RxtShape::rxInit();
    RxtRound::rxInit();
    RxtOddLeaf::rxInit();
    RxtProbe::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    deleteAcRxClass(RxtProbe::desc());
    deleteAcRxClass(RxtOddLeaf::desc());
    deleteAcRxClass(RxtRound::desc());
    deleteAcRxClass(RxtShape::desc());
  }
};

TEST_F(RxClasses, KindAndCastFollowTheRegisteredParentsNotTheCppBases)
{
  RxtShape shape;
  RxtRound round;
  RxtOddLeaf leaf;
  AcRxClass* entity = platformClass(L"AcDbEntity");
  AcRxClass* object = platformClass(L"AcDbObject");
  struct Case {
    const char* label;
    const AcRxObject* obj;
    AcRxClass* cls;
    bool kind;
  };
  const Case cases[] = {
      {"shape/shape", &shape, RxtShape::desc(), true},
      {"round/shape", &round, RxtShape::desc(), true},
      {"round/entity", &round, entity, true},
      {"round/object", &round, object, true},
      {"round/root", &round, AcRxObject::desc(), true},
      {"leaf/entity", &leaf, entity, true},
      {"leaf/shape", &leaf, RxtShape::desc(), false},
      {"shape/round", &shape, RxtRound::desc(), false},
      {"shape/null", &shape, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.obj->isKindOf(c.cls), c.kind);
  }
  EXPECT_EQ(RxtShape::cast(&round), &round);
  EXPECT_EQ(RxtShape::cast(&leaf), nullptr);
  EXPECT_EQ(RxtRound::cast(&shape), nullptr);
  EXPECT_EQ(RxtShape::cast(nullptr), nullptr);
  EXPECT_EQ(leaf.isA()->myParent(), entity);
  EXPECT_TRUE(RxtRound::desc()->isDerivedFrom(entity));
}

TEST_F(RxClasses, RegistrationKeepsNamesVersionsFlagsAndCreatesByName)
{
  AcRxClass* cls = platformClass(L"RxtShape");
  ASSERT_EQ(cls, RxtShape::desc());
  EXPECT_STREQ(cls->name(), L"RxtShape");
  EXPECT_STREQ(cls->parentName(), L"AcDbEntity");
  EXPECT_STREQ(cls->dxfName(), L"RXT_SHAPE");
  EXPECT_STREQ(cls->appName(), L"RXT_APP");
  EXPECT_EQ(cls->proxyFlags(), 0x81);
  int dwg = 0, maint = 0;
  cls->getClassVersion(dwg, maint);
  EXPECT_EQ(dwg, 31);
  EXPECT_EQ(maint, 81);
  EXPECT_EQ(RxtRound::desc()->dxfName(), nullptr);
  EXPECT_EQ(RxtRound::desc()->create(), nullptr);

  AcRxObject* made = cls->create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), cls);
  delete made;

  // A second rxInit finds its own descriptor and registers nothing.
  const Adesk::UInt32 before = acrxClassDictionary->numEntries();
  RxtShape::rxInit();
  EXPECT_EQ(RxtShape::desc(), cls);
  EXPECT_EQ(acrxClassDictionary->numEntries(), before);
}

TEST_F(RxClasses, CloneCopiesThroughCreateAndCopyFrom)
{
  RxtShape shape;
  shape.size = 7;
  AcRxObject* copy = shape.clone();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(RxtShape::cast(copy), nullptr);
  EXPECT_EQ(RxtShape::cast(copy)->size, 7);
  delete copy;
  // No pseudo-constructor, or a class that cannot copy: no clone.
  EXPECT_EQ(RxtRound().clone(), nullptr);
  EXPECT_EQ(RxtProbe().copyFrom(&shape), Acad::eNotApplicable);
  RxtShape other;
  EXPECT_TRUE(shape.isEqualTo(&shape));
  EXPECT_FALSE(shape.isEqualTo(&other));
  EXPECT_EQ(shape.comparedTo(&shape), AcRx::kNotOrderable);
}

TEST_F(RxClasses, ProtocolExtensionsAreFoundThroughTheParentChain)
{
  RxtProbe onShape, onEntity, replaced;
  AcRxClass* entity = platformClass(L"AcDbEntity");
  RxtRound round;
  RxtOddLeaf leaf;

  EXPECT_EQ(RxtShape::desc()->addX(RxtProbe::desc(), &replaced), nullptr);
  EXPECT_EQ(RxtShape::desc()->addX(RxtProbe::desc(), &onShape), &replaced);
  EXPECT_EQ(round.x(RxtProbe::desc()), &onShape);
  EXPECT_EQ(round.queryX(RxtProbe::desc()), &onShape);
  EXPECT_EQ(leaf.queryX(RxtProbe::desc()), nullptr);
  EXPECT_EQ(RxtRound::desc()->getX(RxtProbe::desc()), nullptr);

  entity->addX(RxtProbe::desc(), &onEntity);
  EXPECT_EQ(leaf.x(RxtProbe::desc()), &onEntity);
  EXPECT_EQ(round.x(RxtProbe::desc()), &onShape);  // the nearest class wins

  // A null protocol class answers null.
  EXPECT_EQ(round.x(nullptr), nullptr);
  EXPECT_EQ(round.queryX(nullptr), nullptr);

  EXPECT_EQ(RxtShape::desc()->delX(RxtProbe::desc()), &onShape);
  EXPECT_EQ(round.x(RxtProbe::desc()), &onEntity);

  // Deleting the protocol class drops what was attached under it.
  deleteAcRxClass(RxtProbe::desc());
  RxtProbe::rxInit();
  EXPECT_EQ(leaf.x(RxtProbe::desc()), nullptr);
  EXPECT_EQ(entity->delX(RxtProbe::desc()), nullptr);
}

TEST_F(RxClasses, DeletingAClassLeavesTheClassesBelowItWaitingForItsName)
{
  AcRxClass* shape = RxtShape::desc();
  AcRxClass* roundClass = RxtRound::desc();
  RxtRound round;
  deleteAcRxClass(shape);
  EXPECT_FALSE(acrxClassDictionary->has(L"RxtShape"));
  // The class below it stays registered, as its module holds it, without a
  // parent.
  EXPECT_EQ(platformClass(L"RxtRound"), roundClass);
  EXPECT_EQ(roundClass->myParent(), nullptr);
  EXPECT_STREQ(roundClass->parentName(), L"RxtShape");
  EXPECT_EQ(RxtRound::cast(&round), &round);
  // Nor is it of the kinds above it any more.
  EXPECT_FALSE(round.isKindOf(platformClass(L"AcDbEntity")));
  EXPECT_FALSE(roundClass->isDerivedFrom(platformClass(L"AcDbObject")));
  // A descriptor that is gone already is left alone.
  deleteAcRxClass(shape);

  // Registered again, the class takes its place above the one below it.
  RxtShape::rxInit();
  EXPECT_EQ(platformClass(L"RxtRound"), roundClass);
  EXPECT_EQ(roundClass->myParent(), platformClass(L"RxtShape"));
  EXPECT_TRUE(round.isKindOf(platformClass(L"RxtShape")));
  EXPECT_TRUE(round.isKindOf(platformClass(L"AcDbEntity")));

  // The platform's own classes stay.
  AcRxClass* entity = platformClass(L"AcDbEntity");
  deleteAcRxClass(entity);
  EXPECT_EQ(platformClass(L"AcDbEntity"), entity);
  EXPECT_EQ(plat::messageSink().messages().back().kind, plat::MessageKind::Error);
}

TEST(RxClassRegistry, ParentsAreLinkedByNameWhenTheyArriveAndCyclesAreRefused)
{
  AcRxClass* child = newAcRxClass(L"RxtLateChild", L"RxtLateParent");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->myParent(), nullptr);
  AcRxClass* parent = newAcRxClass(L"RxtLateParent", L"AcDbObject");
  acrxBuildClassHierarchy();
  EXPECT_EQ(child->myParent(), parent);
  EXPECT_TRUE(child->isDerivedFrom(parent));
  EXPECT_TRUE(child->isDerivedFrom(platformClass(L"AcDbObject")));
  EXPECT_FALSE(child->isDerivedFrom(platformClass(L"AcDbEntity")));
  EXPECT_FALSE(parent->isDerivedFrom(child));

  // A new class under an existing name takes over the name and the children;
  // the old descriptor stays valid.
  AcRxClass* parent2 = newAcRxClass(L"RxtLateParent", L"AcDbEntity");
  EXPECT_EQ(acrxClassDictionary->at(L"RxtLateParent"), parent2);
  EXPECT_EQ(child->myParent(), parent2);
  EXPECT_STREQ(parent->name(), L"RxtLateParent");
  EXPECT_TRUE(child->isDerivedFrom(platformClass(L"AcDbEntity")));
  EXPECT_FALSE(child->isDerivedFrom(parent));

  // Registering the parent below its own child would make a loop.
  plat::messageSink().clear();
  AcRxClass* loop = newAcRxClass(L"RxtLateParent", L"RxtLateChild");
  EXPECT_EQ(loop->myParent(), nullptr);
  acrxBuildClassHierarchy();
  EXPECT_EQ(plat::messageSink().messages().size(), 1u);  // reported once
  EXPECT_FALSE(child->isDerivedFrom(platformClass(L"AcDbObject")));

  // A platform class cannot be replaced, and a class needs a name.
  EXPECT_EQ(newAcRxClass(L"AcDbEntity", L"AcDbObject"), nullptr);
  EXPECT_EQ(newAcRxClass(L"", L"AcDbObject"), nullptr);

  deleteAcRxClass(loop);
  deleteAcRxClass(parent2);
  deleteAcRxClass(parent);
  deleteAcRxClass(child);
  EXPECT_FALSE(acrxClassDictionary->has(L"RxtLateChild"));
}

TEST(RxClassRegistry, PlatformClassesArePreRegisteredWithTheirParents)
{
  struct Case {
    const wchar_t* name;
    const wchar_t* chain;  // parents up to AcRxObject
  };
  const Case cases[] = {
      {L"AcDbLine", L"AcDbCurve AcDbEntity AcDbObject AcGiDrawable AcRxObject"},
      {L"AcDbPolyline", L"AcDbCurve AcDbEntity AcDbObject AcGiDrawable AcRxObject"},
      {L"AcDbMText", L"AcDbEntity AcDbObject AcGiDrawable AcRxObject"},
      {L"AcDbProxyEntity", L"AcDbEntity AcDbObject AcGiDrawable AcRxObject"},
      {L"AcDbDictionary", L"AcDbObject AcGiDrawable AcRxObject"},
      {L"AcGiViewportDraw", L"AcGiCommonDraw AcRxObject"},
      {L"AcGiWorldGeometry", L"AcGiGeometry AcRxObject"},
      {L"AcRxEventReactor", L"AcRxObject"},
      {L"AcRxDynamicLinker", L"AcRxObject"},
      {L"AcDbAssocPersSubentIdPE", L"AcRxObject"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
    AcRxClass* cls = platformClass(c.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(plat::isPlatformClass(cls));
    std::wstring chain;
    for (AcRxClass* p = cls->myParent(); p; p = p->myParent())
      chain += (chain.empty() ? L"" : L" ") + std::wstring(p->name());
    EXPECT_EQ(chain, c.chain);
  }
  EXPECT_STREQ(platformClass(L"AcDbLine")->dxfName(), L"LINE");
  // The rx classes are bound to their C++ classes.
  EXPECT_EQ(AcRxClass::desc(), platformClass(L"AcRxClass"));
  EXPECT_EQ(acrxClassDictionary->isA(), AcRxDictionary::desc());
  EXPECT_EQ(AcRxClass::desc()->isA(), AcRxClass::desc());
}

TEST(RxClassRegistry, BindingAPlatformClassSetsItsPseudoConstructor)
{
  static bool made = false;
  const AcRxPseudoConstructor make = [] () -> AcRxObject* {
    made = true;
    return new RxtProbe();
  };
  AcRxClass* context = plat::rxBindPlatformClass(L"AcGiContext", make);
  ASSERT_EQ(context, platformClass(L"AcGiContext"));
  AcRxObject* obj = context->create();
  EXPECT_TRUE(made);
  delete obj;
  EXPECT_DEATH(plat::rxBindPlatformClass(L"RxtNotAPlatformClass", nullptr),
               "RxtNotAPlatformClass is not registered as a class of the platform");
}

TEST(RxClassRegistryDeathTest, AnotherClassUnderTheNameOfAKeptDescriptorAborts)
{
  RxtShape::rxInit();
  EXPECT_DEATH(
      {
        newAcRxClass(L"RxtShape", L"AcDbObject");
        RxtShape::rxInit();
      },
      "Class mismatch");
  deleteAcRxClass(RxtShape::desc());
}

TEST(RxClassRegistryDeathTest, AbortFormatsWithTheHostRules)
{
  EXPECT_DEATH(acrx_abort(L"%s/%hs/%S: %d of %ld, %5.2f%%", L"wide", "narrow", "upper", 3, 4L, 2.5),
               "wide/narrow/upper: 3 of 4,  2.50%");
}

void renameForOldFormats(const AcRxClass*, ACHAR*& newAppName, int saveVersion)
{
  if (saveVersion < 27) newAppName = acutNewString(L"OLD_APP");
}

TEST(RxClassRegistry, AppNameChangeCallbackGivesTheNameForOlderFormats)
{
  AcRxClass* cls = newAcRxClass(L"RxtRenamed", L"AcDbObject", 31, 81, 0, nullptr, L"RXT_RENAMED",
                                L"NEW_APP", &renameForOldFormats);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->appNameCallbackPtr(), &renameForOldFormats);
  EXPECT_EQ(plat::appNameForSave(cls, 24), L"OLD_APP");
  EXPECT_EQ(plat::appNameForSave(cls, 31), L"NEW_APP");
  EXPECT_EQ(plat::appNameForSave(nullptr, 31), L"");
  deleteAcRxClass(cls);
}

TEST(RxRegistry, SystemRegistryServicesAndDictionaryIteration)
{
  AcRxDictionary* registry = acrxSysRegistry();
  EXPECT_NE(AcRxDictionary::cast(registry->at(ACRX_CLASS_DICTIONARY)), nullptr);
  ASSERT_NE(acrxServiceDictionary, nullptr);

  EXPECT_FALSE(acrxServiceIsRegistered(L"RXT_SERVICE"));
  AcRxObject* service = acrxRegisterService(L"RXT_SERVICE");
  ASSERT_NE(service, nullptr);
  EXPECT_TRUE(service->isKindOf(AcRxService::desc()));
  EXPECT_EQ(acrxRegisterService(L"RXT_SERVICE"), service);
  EXPECT_TRUE(acrxServiceIsRegistered(L"RXT_SERVICE"));
  EXPECT_EQ(acrxServiceDictionary->remove(L"RXT_SERVICE"), service);
  delete service;
  EXPECT_FALSE(acrxServiceIsRegistered(L"RXT_SERVICE"));
  EXPECT_EQ(acrxRegisterService(nullptr), nullptr);

  AcRxDictionary dict;
  AcRxService a, b;
  dict.atPut(L"b", &b);
  dict.atPut(L"a", &a);
  EXPECT_EQ(dict.atPut(L"a", &b), &a);
  std::wstring keys;
  AcRxDictionaryIterator* it = dict.newIterator();
  for (; !it->done(); it->next()) keys += it->key();
  delete it;
  EXPECT_EQ(keys, L"ab");
  EXPECT_EQ(dict.at(L"A"), nullptr);
}

TEST(RxDictionary, KeysThatArePrefixesOfEachOtherAreTold)
{
  AcRxDictionary dict;
  AcRxService shorter, longer, again;
  dict.atPut(L"KRV_CRcBMView", &shorter);
  dict.atPut(L"KRV_CRcBMViewData", &longer);
  EXPECT_EQ(dict.at(L"KRV_CRcBMView"), &shorter);
  EXPECT_EQ(dict.at(L"KRV_CRcBMViewData"), &longer);
  EXPECT_EQ(dict.at(L"KRV_CRcBMVie"), nullptr);
  EXPECT_EQ(dict.at(L""), nullptr);
  EXPECT_EQ(dict.at(nullptr), nullptr);
  // An object put again under the same name is the one found after that.
  EXPECT_EQ(dict.atPut(L"KRV_CRcBMView", &again), &shorter);
  EXPECT_EQ(dict.at(L"KRV_CRcBMView"), &again);
  EXPECT_TRUE(dict.has(L"KRV_CRcBMViewData"));
  EXPECT_FALSE(dict.has(L"KRV_CRcBMViewDat"));
  EXPECT_EQ(dict.remove(L"KRV_CRcBMViewDat"), nullptr);
  EXPECT_EQ(dict.remove(L"KRV_CRcBMViewData"), &longer);
  EXPECT_EQ(dict.at(L"KRV_CRcBMViewData"), nullptr);
  EXPECT_EQ(dict.at(L"KRV_CRcBMView"), &again);
  EXPECT_EQ(dict.numEntries(), 1u);
}

TEST(RxMemory, StringsAndBuffersShareOneAllocator)
{
  ACHAR* s = acutNewString(L"text");
  EXPECT_STREQ(s, L"text");
  acutDelBuffer(s);
  EXPECT_EQ(s, nullptr);
  ACHAR* out = nullptr;
  EXPECT_EQ(acutNewString(nullptr, out), Acad::eInvalidInput);
  EXPECT_EQ(out, nullptr);
  int* ints = nullptr;
  acutNewBuffer(ints, 4);
  EXPECT_EQ(ints[3], 0);
  acdbFree(ints);
}

}  // namespace
