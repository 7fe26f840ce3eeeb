// The carpet's automation object as a client meets it: made by the module's
// class factory, bound to a carpet, its interface table, its host members,
// its carpet property, the reinforcement queries and the registration.
#include "BarTestSupport.h"
#include "carpetcom.h"
#include "ombrix_com.h"

#include "KRV_COMBRIX_Reinforcement.h"

#include "ax/axdb.h"
#include "win/com.h"
#include "win/errorinfo.h"
#include "win/modules.h"
#include "win/registry.h"

#include <cstdlib>
#include <filesystem>

namespace {

using krv::ombrix::CLSID_KRV_OMBRIX_Carpet;
using krv::ombrix::IID_IKRV_OMBRIX_Carpet;
using krv::ombrix::IID_IKRV_Vistrel_Reinforcement;
using krv::ombrix::IID_IKRV_Vistrel_Reinforcement2;

// A registry file of its own for one test.
class TempRegistryFile {
public:
  // Points the registry at a file in a new folder through the environment, so what a test
  // registers stays apart from other runs. Create it before the first registry access of the test.
  TempRegistryFile()
  {
    // A writable array is needed, since mkdtemp replaces the six X in place.
    char pattern[] = "/tmp/krv-carpetcom-XXXXXX";
    m_folder = ::mkdtemp(pattern);
    ::setenv("KRV_REGISTRY_FILE", (m_folder + "/registry.txt").c_str(), 1);
  }
  // The variable is taken back so that later tests do not look for a deleted file.
  ~TempRegistryFile()
  {
    ::unsetenv("KRV_REGISTRY_FILE");
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program if it happened in a destructor during unwinding.
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }

private:
  std::string m_folder;
};

// Counts the calls of both outgoing interfaces.
class EventSink final : public IAcadObjectEvents, public IPropertyNotifySink {
public:
  // The class has two COM bases with different addresses, so each answer must be cast to the very
  // interface asked for. The reference given out belongs to the caller.
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    *ppv = nullptr;
    if (riid == IID_IAcadObjectEvents)
      *ppv = static_cast<IAcadObjectEvents*>(this);
    else if (riid == IID_IPropertyNotifySink)
      *ppv = static_cast<IPropertyNotifySink*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  // The count never deletes the sink, which lives on the test's stack; it only shows whether
  // others gave their references back.
  ULONG Release() override { return --refs; }
  HRESULT Modified(IAcadObject* object) override
  {
    // The pointer is kept without a reference and serves for comparison only.
    modified.push_back(object);
    return S_OK;
  }
  HRESULT OnChanged(DISPID id) override
  {
    changed.push_back(id);
    return S_OK;
  }
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }

  // Starts at one for the test itself, so a value of 1 at the end means that nobody else still
  // holds the sink.
  ULONG refs = 1;
  std::vector<IAcadObject*> modified;
  std::vector<DISPID> changed;
};

// A dispatch object that only counts its references: the application and
// document objects of the tests.
class Dispatch final : public IDispatch {
public:
  // Anything but the two basic interfaces is refused, with the result already set to null.
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  // Reaching zero has no effect, since the object is a local variable of the test.
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT* count) override
  {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  ULONG refs = 1;
};

// Each test gets a running module, its class factory and one automation object not yet bound to a
// carpet. The carpet inherited from the bar fixture is separate: a test binds that one or one of
// its own.
class CarpetComTest : public BarTest {
protected:
  void SetUp() override
  {
    BarTest::SetUp();
    // The class tables have to be active before the factory is asked for, because the module finds
    // the class in them.
    krv::ombrix::ComModule::instance().activate(&krv::ombrix::comClassTable(), &krv::ombrix::comAutomaticTable());
    ASSERT_EQ(krv::ombrix::ComModule::instance().getClassObject(CLSID_KRV_OMBRIX_Carpet, IID_IClassFactory,
                                                                reinterpret_cast<void**>(&factory)),
              S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IKRV_OMBRIX_Carpet, reinterpret_cast<void**>(&object)), S_OK);
  }
  void TearDown() override
  {
    // Tests that end the object themselves set the pointer to null, so it is not released twice.
    // Object and factory go before the module terminates, and the drawing goes last.
    if (object) object->Release();
    if (factory) factory->Release();
    krv::ombrix::ComModule::instance().terminate();
    BarTest::TearDown();
  }

  // Asks the object for an interface and hands the reference to the caller, who has to release it.
  // A refusal is recorded as a failure and gives null.
  template <class I>
  I* ask(REFIID iid)
  {
    I* part = nullptr;
    EXPECT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(&part)), S_OK);
    return part;
  }

  // A carpet in model space, bound to the object.
  AcDbObjectId bindCarpet(KRV_COMBRIX_Carpet* carpet)
  {
    const AcDbObjectId id = addToModelSpace(carpet);
    // The carpet is closed before binding, so that the object can open it by its id when a member
    // is called.
    carpet->close();
    IAcadBaseObject* binding = ask<IAcadBaseObject>(IID_IAcadBaseObject);
    AcDbObjectId bound = id;
    EXPECT_EQ(binding->SetObjectId(bound), S_OK);
    binding->Release();
    return id;
  }

  // A carpet on the asked layer whose basic laying takes 12 mm bars.
  static KRV_COMBRIX_Carpet* carpetOn(bool lower, bool ignoreExisting)
  {
    KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet();
    carpet->setLayerAndDirection(lower, true);
    carpet->ignoreExistingReinf(ignoreExisting);
    // With 12 as the only permitted diameter the steel area of 5.0 must lead to 12 mm bars, which
    // the queries later recognise. The carpet is returned without belonging to a drawing yet.
    carpet->setDiameterTables({{12.0, true}}, {{12.0, true}});
    carpet->getBasicReinforcement().setErfAs(5.0);
    EXPECT_EQ(carpet->getBasicReinforcement().barDiameter(), 12.0);
    return carpet;
  }

  // Returns the class behind the interfaces without holding a reference: the one from ask is given
  // back at once, so the result is valid only as long as the fixture's object lives.
  KRV_CCarpetCOM& implementation()
  {
    IAcadBaseObject* binding = ask<IAcadBaseObject>(IID_IAcadBaseObject);
    binding->Release();
    using Binding = IKRV_AcadBaseObjectImpl<KRV_CCarpetCOM, &CLSID_KRV_OMBRIX_Carpet>;
    // The way down goes through the binding base in two static casts, which adjust the address;
    // reinterpreting the interface pointer would give a wrong one.
    return *static_cast<KRV_CCarpetCOM*>(static_cast<Binding*>(binding));
  }

  // The variant owns an array of coordinates, so the caller has to clear it.
  static VARIANT point(double x, double y, double z)
  {
    VARIANT v;
    VariantInit(&v);
    AcAxPoint3d(x, y, z).setVariant(&v);
    return v;
  }

  // Reads a one-dimensional array of doubles. Any other variant gives an empty list, so an
  // expected length also checks the type.
  static std::vector<double> vectorOf(const VARIANT& v)
  {
    std::vector<double> values;
    if (v.vt != (VT_ARRAY | VT_R8)) return values;
    LONG upper = -1;
    SafeArrayGetUBound(v.parray, 1, &upper);
    // The upper bound is the last index, not the count: three coordinates give 2 and the loop runs
    // to i = 2. The start value -1 leaves the list empty if the bound cannot be read.
    for (LONG i = 0; i <= upper; ++i) {
      double value = 0.0;
      SafeArrayGetElement(v.parray, &i, &value);
      values.push_back(value);
    }
    return values;
  }

  // Takes over the string and frees it, so the caller may reuse its variable but not read the old
  // string again. Null becomes an empty text.
  static std::wstring text(BSTR b)
  {
    std::wstring t = b ? b : L"";
    SysFreeString(b);
    return t;
  }

  IClassFactory* factory = nullptr;
  // The only lasting reference to the automation object; releasing it ends the object unless a
  // test still holds another interface.
  IKRV_OMBRIX_Carpet* object = nullptr;
};

TEST_F(CarpetComTest, AnswersItsInterfacesButNoConnectionPointContainer)
{
  struct Case {
    const IID* iid;
    bool answered;
  };
  const Case cases[] = {{&IID_IKRV_OMBRIX_Carpet, true},        {&IID_IDispatch, true},
                        {&IID_ISupportErrorInfo, true},         {&IID_IKRV_Vistrel_Reinforcement, true},
                        {&IID_IKRV_Vistrel_Reinforcement2, true}, {&IID_IAcadBaseObject, true},
                        {&IID_IAcadEntity, true},               {&IID_IAcadObject, true},
                        {&IID_IRetrieveApplication, true},      {&IID_IConnectionPointContainer, false},
                        {&IID_IPropertyNotifySink, false}};
  for (const Case& c : cases) {
    // Starts as a non-null value so that the check further down proves a refusal writes null.
    void* part = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(*c.iid, &part), c.answered ? S_OK : E_NOINTERFACE) << plat::toUtf8(plat::guidToString(*c.iid));
    if (c.answered)
      static_cast<IUnknown*>(part)->Release();
    else
      EXPECT_EQ(part, nullptr);
  }
  // IDispatch and the host's interfaces are the carpet interface; both
  // reinforcement interfaces are one part.
  IDispatch* dispatch = ask<IDispatch>(IID_IDispatch);
  IAcadEntity* entity = ask<IAcadEntity>(IID_IAcadEntity);
  EXPECT_EQ(dispatch, static_cast<IDispatch*>(object));
  EXPECT_EQ(entity, static_cast<IAcadEntity*>(object));
  // The two reinforcement interfaces must share one address, while each ask still adds a reference
  // of its own; that is why all four pointers are released.
  auto* first = ask<IKRV_Vistrel_Reinforcement>(IID_IKRV_Vistrel_Reinforcement);
  auto* second = ask<IKRV_Vistrel_Reinforcement2>(IID_IKRV_Vistrel_Reinforcement2);
  EXPECT_EQ(first, static_cast<IKRV_Vistrel_Reinforcement*>(second));
  for (IUnknown* p : std::initializer_list<IUnknown*>{dispatch, entity, first, second}) p->Release();

  ISupportErrorInfo* errors = ask<ISupportErrorInfo>(IID_ISupportErrorInfo);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IKRV_OMBRIX_Carpet), S_OK);
  // The entity interface is answered by the object, yet rich error information is promised only
  // for the carpet interface.
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IAcadEntity), S_FALSE);
  errors->Release();
}

TEST_F(CarpetComTest, TheFactoryMakesAggregatedObjects)
{
  // Stands for the controlling object of an aggregation. It answers IUnknown itself and passes
  // other requests to the inner object, whose interfaces must count on this outer one.
  struct Outer final : IUnknown {
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
      if (riid == IID_IUnknown) {
        *ppv = this;
        return S_OK;
      }
      return inner->QueryInterface(riid, ppv);
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    IUnknown* inner = nullptr;
    ULONG refs = 1;
  } outer;
  void* refused = nullptr;
  // Under COM's rules an aggregated object may be created only by asking for IUnknown, as the
  // outer object needs the inner one's own unknown; another interface is refused.
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IKRV_OMBRIX_Carpet, &refused), CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);
  IAcadObject* part = nullptr;
  ASSERT_EQ(outer.QueryInterface(IID_IAcadObject, reinterpret_cast<void**>(&part)), S_OK);
  // One reference is the start value, the other comes from the part, which shows that its AddRef
  // went to the outer object.
  EXPECT_EQ(outer.refs, 2u);
  part->Release();
  // The inner unknown keeps its own count, so this release ends the inner object and leaves the
  // outer count alone.
  outer.inner->Release();
}

TEST_F(CarpetComTest, BindingTheNullIdIsRefusedWithTheTestError)
{
  TempRegistryFile registry;
  // Registered first because the error's source, checked below, is the class's ProgID.
  ASSERT_EQ(krv::ombrix::ComModule::instance().registerServer(), S_OK);
  IAcadBaseObject* binding = ask<IAcadBaseObject>(IID_IAcadBaseObject);
  AcDbObjectId none;
  EXPECT_EQ(binding->SetObjectId(none), E_FAIL);
  IErrorInfo* info = nullptr;
  // GetErrorInfo hands the error over and clears it for the thread, so it can be fetched only once
  // for each failure.
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  BSTR b = nullptr;
  info->GetDescription(&b);
  EXPECT_EQ(text(b), L"Test");
  info->GetSource(&b);
  EXPECT_EQ(text(b), L"KRV_OMBRIX_Carpet.KRV_OMBRIX_Carpet.1");
  GUID guid = GUID_NULL;
  info->GetGUID(&guid);
  EXPECT_EQ(guid, IID_IKRV_OMBRIX_Carpet);
  info->Release();

  CLSID clsid = GUID_NULL;
  EXPECT_EQ(binding->GetClassID(clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_KRV_OMBRIX_Carpet);
  IUnknown* clone = nullptr;
  EXPECT_EQ(binding->Clone(db->modelSpaceId(), &clone), E_NOTIMPL);
  // The refused null id must leave the object usable: a real carpet still binds, and NullObjectId
  // then loosens it again.
  const AcDbObjectId id = bindCarpet(carpettest::makeCarpet());
  AcDbObjectId bound;
  EXPECT_EQ(binding->GetObjectId(&bound), S_OK);
  EXPECT_EQ(bound, id);
  EXPECT_EQ(binding->NullObjectId(), S_OK);
  binding->GetObjectId(&bound);
  EXPECT_TRUE(bound.isNull());
  binding->Release();
}

TEST_F(CarpetComTest, HostMembersWorkOnTheBoundCarpet)
{
  // Unbound: neither database nor document.
  IDispatch* out = nullptr;
  // Without a carpet both members answer with a status error. Once bound, get_Database answers
  // E_NOTIMPL instead, so the binding is checked first.
  EXPECT_EQ(object->get_Database(&out), plat::ax::statusError(Acad::ErrorStatus(124)));
  EXPECT_EQ(object->get_Document(&out), plat::ax::statusError(Acad::ErrorStatus(124)));
  EXPECT_EQ(object->get_Application(&out), E_FAIL);

  const AcDbObjectId id = bindCarpet(carpettest::makeCarpet());
  BSTR b = nullptr;
  ASSERT_EQ(object->get_ObjectName(&b), S_OK);
  EXPECT_EQ(text(b), L"KRV_COMBRIX_Carpet");
  ASSERT_EQ(object->get_EntityName(&b), S_OK);
  EXPECT_EQ(text(b), L"KRV_COMBRIX_Carpet");
  long type = 0;
  EXPECT_EQ(object->get_EntityType(&type), E_NOTIMPL);
  ACHAR handle[32] = {};
  id.handle().getIntoAsciiBuffer(handle);
  ASSERT_EQ(object->get_Handle(&b), S_OK);
  EXPECT_EQ(text(b), handle);
  LONG_PTR number = 0;
  object->get_ObjectID(&number);
  EXPECT_EQ(number, static_cast<LONG_PTR>(id.asOldId()));
  object->get_OwnerID(&number);
  EXPECT_EQ(number, static_cast<LONG_PTR>(db->modelSpaceId().asOldId()));
  // The 32-bit ids are checked only for being set and distinct; their values need not match the
  // full ids above.
  EXPECT_NE(implementation().objectId32(), 0);
  EXPECT_NE(implementation().ownerId32(), implementation().objectId32());
  EXPECT_EQ(object->get_Hyperlinks(&out), E_NOTIMPL);
  EXPECT_EQ(object->get_Database(&out), E_NOTIMPL);

  // The document only as the host's document link has it.
  EXPECT_EQ(object->get_Document(&out), plat::ax::statusError(Acad::ErrorStatus(330)));
  Dispatch document;
  // The link is set by the test and taken back below. The final count of 1 shows that neither the
  // link nor the getter kept a reference.
  plat::ax::setDocumentOf(db, &document);
  ASSERT_EQ(object->get_Document(&out), S_OK);
  EXPECT_EQ(out, &document);
  out->Release();
  plat::ax::setDocumentOf(db, nullptr);
  EXPECT_EQ(document.refs, 1u);

  // The application object, handed over once and released with the object.
  IRetrieveApplication* retrieve = ask<IRetrieveApplication>(IID_IRetrieveApplication);
  Dispatch application, other;
  EXPECT_EQ(retrieve->SetApplicationObject(&application), S_OK);
  // A second application object is refused and must not be counted, so other stays at 1 while
  // application has 2, its own and the object's.
  EXPECT_EQ(retrieve->SetApplicationObject(&other), E_FAIL);
  ASSERT_EQ(object->get_Application(&out), S_OK);
  EXPECT_EQ(out, &application);
  out->Release();
  retrieve->Release();
  EXPECT_EQ(application.refs, 2u);
  EXPECT_EQ(other.refs, 1u);

  // An edit goes to the carpet: a move shifts its extents.
  VARIANT low, high;
  VariantInit(&low);
  VariantInit(&high);
  ASSERT_EQ(object->GetBoundingBox(&low, &high), S_OK);
  // The corner is copied out at once, since the second call writes into the same variants.
  const std::vector<double> before = vectorOf(low);
  ASSERT_EQ(before.size(), 3u);
  // The move is the difference of the two points, 2 along x and 1 along y, and the low corner has
  // to shift by just that.
  VARIANT from = point(0, 0, 0), to = point(2, 1, 0);
  ASSERT_EQ(object->Move(from, to), S_OK);
  ASSERT_EQ(object->GetBoundingBox(&low, &high), S_OK);
  const std::vector<double> after = vectorOf(low);
  EXPECT_NEAR(after[0] - before[0], 2.0, 1e-9);
  EXPECT_NEAR(after[1] - before[1], 1.0, 1e-9);
  for (VARIANT* v : {&low, &high, &from, &to}) VariantClear(v);

  ASSERT_EQ(object->Erase(), S_OK);
  EXPECT_TRUE(id.isErased());
  object->Release();
  // Set to null so that TearDown does not release the ended object again.
  object = nullptr;
  EXPECT_EQ(application.refs, 1u);
}

TEST_F(CarpetComTest, OnModifiedTellsBothKindsOfSinks)
{
  EventSink sink;
  KRV_CCarpetCOM& impl = implementation();
  DWORD events = 0;
  DWORD notify = 0;
  // Both proxies have an Advise of their own, and the cast picks one. The sink is passed through a
  // named base because its conversion to IUnknown would be ambiguous.
  ASSERT_EQ(static_cast<KRV_CProxy_AcadObjectEvents<KRV_CCarpetCOM>&>(impl).Advise(
                static_cast<IAcadObjectEvents*>(&sink), &events),
            S_OK);
  ASSERT_EQ(static_cast<CProxy_PropertyNotifySink<KRV_CCarpetCOM>&>(impl).Advise(
                static_cast<IAcadObjectEvents*>(&sink), &notify),
            S_OK);
  IAcadBaseObject* binding = ask<IAcadBaseObject>(IID_IAcadBaseObject);
  EXPECT_EQ(binding->OnModified(), S_OK);
  binding->Release();
  ASSERT_EQ(sink.modified.size(), 1u);
  EXPECT_EQ(sink.modified[0], static_cast<IAcadObject*>(object));
  // DISPID_UNKNOWN tells a property sink that more than one property may have changed, so one
  // notification is enough.
  EXPECT_EQ(sink.changed, std::vector<DISPID>{DISPID_UNKNOWN});
  // The object's end releases its sinks.
  object->Release();
  object = nullptr;
  // Neither connection is ended by an Unadvise; the object itself has to give both references
  // back.
  EXPECT_EQ(sink.refs, 1u);
}

TEST_F(CarpetComTest, AutomaticLayingReadsTheCarpetUnderTheDocumentLock)
{
  EXPECT_EQ(object->get_AutomaticLaying(nullptr), E_POINTER);
  // The value 7 is neither of the two variant truths, so finding it again shows that a failed call
  // leaves the output alone.
  VARIANT_BOOL value = 7;
  EXPECT_EQ(object->get_AutomaticLaying(&value), E_FAIL);
  // The unbound read raises one assertion; the null pointer before it is refused without any.
  EXPECT_EQ(carpettest::asserts(), std::vector<std::string>{"0"});
  EXPECT_EQ(value, 7);

  KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet();
  carpet->setLayingFlags(true, false);
  bindCarpet(carpet);
  ASSERT_EQ(object->get_AutomaticLaying(&value), S_OK);
  EXPECT_EQ(value, VARIANT_TRUE);
}

TEST_F(CarpetComTest, PreparationHoldsTheRegionsOnlyForTheAskedLayer)
{
  // The regions are held if the asked layer is the carpet's own and, where only ignoring carpets
  // are wanted, the carpet ignores existing reinforcement. Rows three and four differ in that last
  // condition alone: the same upper carpet is left out once and held once.
  struct Case {
    bool lower;
    bool ignoreExisting;
    bool ex;
    bool upperAsked;
    bool onlyIfIgnoring;
    bool held;
  };
  const Case cases[] = {
      {true, true, false, true, false, false},    // lower carpet, upper asked
      {true, true, false, false, false, true},    // lower carpet, lower asked
      {false, false, true, true, true, false},    // upper carpet that keeps existing reinforcement
      {false, false, false, true, false, true},   // the same through the first interface
      {false, true, true, true, true, true},      // upper carpet that ignores it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lower " << c.lower << " ignore " << c.ignoreExisting << " ex " << c.ex);
    // Each case starts with a new object, since regions held from the case before would falsify
    // the result.
    if (object) object->Release();
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IKRV_OMBRIX_Carpet, reinterpret_cast<void**>(&object)), S_OK);
    bindCarpet(carpetOn(c.lower, c.ignoreExisting));
    auto* queries = ask<IKRV_Vistrel_Reinforcement2>(IID_IKRV_Vistrel_Reinforcement2);
    const HRESULT hr = c.ex ? queries->PrepareReinforcementEx(c.upperAsked ? VARIANT_TRUE : VARIANT_FALSE,
                                                             c.onlyIfIgnoring ? VARIANT_TRUE : VARIANT_FALSE)
                            : queries->PrepareReinforcement(c.upperAsked ? VARIANT_TRUE : VARIANT_FALSE);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(implementation().holdsReinforcement(), c.held);

    VARIANT at = point(1, 1, 0), as, directions, diameters;
    for (VARIANT* v : {&as, &directions, &diameters}) {
      VariantInit(v);
      v->vt = VT_R8;
      // The outputs start with a number in them, so the empty variants expected later prove that
      // the call resets them even with nothing held.
      v->dblVal = 5.0;
    }
    // Having nothing prepared is no error: the call succeeds and only the outputs differ.
    EXPECT_EQ(queries->GetReinforcementAtPoint(at, 0.0, 0, &as, &directions, &diameters), S_OK);
    if (c.held) {
      EXPECT_EQ(vectorOf(diameters), std::vector<double>{12.0});
    } else {
      for (VARIANT* v : {&as, &directions, &diameters}) EXPECT_EQ(v->vt, VT_EMPTY);
    }
    for (VARIANT* v : {&at, &as, &directions, &diameters}) VariantClear(v);
    queries->Release();
  }
}

TEST_F(CarpetComTest, ARegionWithoutDiameterAnswers28AndTheArraysHaveOneRowPerRegion)
{
  // The basic laying covers the carpet; a bar of 0 mm stands along y = 0.3
  // for a laying of that diameter.
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  // The basic laying needs a real diameter, so that its region can be told from the one without.
  basic.setErfAs(5.0);
  const double basicDiameter = basic.barDiameter();
  ASSERT_GT(basicDiameter, 1.0);
  auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
  laying->setParameters(0.0, 0.2);
  carpet->appendAdditionalReinforcement(laying);
  // At y = 0.3 and a grid of 0.15 the bar belongs into slot 2.
  bar(piece(0, 2, 0.0, laying, 0.3), 2);
  // The carpet becomes an upper one, matching the VARIANT_TRUE passed to PrepareReinforcement;
  // otherwise no regions would be held.
  carpet->setLayerAndDirection(false, true);
  bindCarpet(carpet.release());
  auto* queries = ask<IKRV_Vistrel_Reinforcement2>(IID_IKRV_Vistrel_Reinforcement2);
  ASSERT_EQ(queries->PrepareReinforcement(VARIANT_TRUE), S_OK);
  // The point lies on the 0 mm bar inside the basic laying, so both regions answer, the basic one
  // first.
  VARIANT at = point(1, 0.3, 0), as, directions, diameters;
  for (VARIANT* v : {&as, &directions, &diameters}) VariantInit(v);
  ASSERT_EQ(queries->GetReinforcementAtPoint(at, 0.0, 0, &as, &directions, &diameters), S_OK);
  EXPECT_EQ(vectorOf(diameters), (std::vector<double>{basicDiameter, 28.0}));
  EXPECT_EQ(vectorOf(as).size(), 2u);
  ASSERT_EQ(directions.vt, VT_ARRAY | VT_R8);
  ASSERT_EQ(SafeArrayGetDim(directions.parray), 2u);
  LONG rows = -1, columns = -1;
  SafeArrayGetUBound(directions.parray, 1, &rows);
  SafeArrayGetUBound(directions.parray, 2, &columns);
  // Bounds are last indices: 1 means two rows, one for each region, and 2 means three columns for
  // x, y and z.
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(columns, 2);
  for (LONG i = 0; i < 2; ++i) {
    double length = 0.0;
    for (LONG j = 0; j < 3; ++j) {
      // The region comes first and the coordinate second, in the order of the array's dimensions.
      LONG index[2] = {i, j};
      double c = 0.0;
      SafeArrayGetElement(directions.parray, index, &c);
      length += c * c;
    }
    // Each direction must have length 1; the sum of squares is compared, so no root is needed.
    EXPECT_NEAR(length, 1.0, 1e-9);
  }

  // A point outside the carpet holds nothing.
  VariantClear(&at);
  at = point(50, 50, 0);
  ASSERT_EQ(queries->GetReinforcementAtPoint(at, 0.0, 0, &as, &directions, &diameters), S_OK);
  EXPECT_EQ(diameters.vt, VT_EMPTY);

  // A variant that is no point ends the call with the critical error, once.
  VARIANT wrong;
  VariantInit(&wrong);
  wrong.vt = VT_R8;
  EXPECT_EQ(queries->GetReinforcementAtPoint(wrong, 0.0, 0, &as, &directions, &diameters), E_FAIL);
  EXPECT_EQ(queries->GetReinforcementAtPoint(wrong, 0.0, 0, &as, &directions, &diameters), E_FAIL);
  const std::wstring printed = plat::messageSink().commandLineText();
  const std::size_t first = printed.find(L"Kritischer Fehler");
  EXPECT_NE(first, std::wstring::npos);
  // The wrong call is made twice but the message may appear once, so the second search starts just
  // behind the first hit and must find nothing.
  EXPECT_EQ(printed.find(L"Kritischer Fehler", first + 1), std::wstring::npos);
  for (VARIANT* v : {&at, &as, &directions, &diameters}) VariantClear(v);
  queries->Release();
}

// The id of a member's name through one dispatch part.
DISPID idOf(IDispatch* dispatch, const wchar_t* name)
{
  // GetIDsOfNames takes writable text, so the name is copied; the copy must outlive the call.
  std::wstring text = name;
  LPOLESTR names[] = {text.data()};
  DISPID id = DISPID_UNKNOWN;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << plat::toUtf8(name);
  return id;
}

TEST_F(CarpetComTest, LateBindingReachesTheCarpetPropertyAndTheReinforcementMethods)
{
  KRV_COMBRIX_Carpet* lower = carpetOn(true, true);
  lower->setLayingFlags(true, false);
  bindCarpet(lower);

  IDispatch* entity = ask<IDispatch>(IID_IDispatch);
  VARIANT result;
  VariantInit(&result);
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  // The name is asked in lower case on purpose to cover that member names are found without regard
  // to case.
  ASSERT_EQ(entity->Invoke(idOf(entity, L"automaticlaying"), IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                           nullptr),
            S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);
  entity->Release();

  // The reinforcement part binds its own names: prepare the lower layer,
  // then ask at a point of the carpet.
  auto* queries = ask<IKRV_Vistrel_Reinforcement>(IID_IKRV_Vistrel_Reinforcement);
  // This is the reinforcement part's own IDispatch, not the carpet's; the ids must come from the
  // same part that is then invoked.
  IDispatch* dispatch = queries;
  VARIANT flag;
  VariantInit(&flag);
  flag.vt = VT_BOOL;
  // False asks for the lower layer, which is where this carpet lies.
  flag.boolVal = VARIANT_FALSE;
  DISPPARAMS prepare = {&flag, nullptr, 1, 0};
  ASSERT_EQ(dispatch->Invoke(idOf(dispatch, L"PrepareReinforcement"), IID_NULL, 0, DISPATCH_METHOD, &prepare, nullptr,
                             nullptr, nullptr),
            S_OK);
  VARIANT as, directions, diameters;
  for (VARIANT* v : {&as, &directions, &diameters}) VariantInit(v);
  VARIANT args[6];
  for (VARIANT& a : args) VariantInit(&a);
  // Automation passes arguments last to first, so the point, the first parameter, stands at index
  // 5, followed downwards by the real at 4 and the integer at 3.
  args[5] = point(1, 1, 0);
  args[4].vt = VT_R8;
  args[3].vt = VT_I4;
  VARIANT* outs[3] = {&as, &directions, &diameters};
  for (int i = 0; i < 3; ++i) {
    // The outputs keep that reversed order: i = 0 puts the steel areas at index 2, i = 2 the
    // diameters at index 0. They are passed by reference, so the results arrive in the local
    // variants.
    args[2 - i].vt = VT_VARIANT | VT_BYREF;
    args[2 - i].pvarVal = outs[i];
  }
  DISPPARAMS query = {args, nullptr, 6, 0};
  const DISPID getAt = idOf(dispatch, L"GetReinforcementAtPoint");
  ASSERT_EQ(dispatch->Invoke(getAt, IID_NULL, 0, DISPATCH_METHOD, &query, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(vectorOf(diameters), std::vector<double>{12.0});
  // Five arguments for six parameters must be refused by the count alone.
  query.cArgs = 5;
  EXPECT_EQ(dispatch->Invoke(getAt, IID_NULL, 0, DISPATCH_METHOD, &query, nullptr, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  for (VARIANT* v : {&args[5], &as, &directions, &diameters}) VariantClear(v);
  queries->Release();
}

// The registry below HKEY_CLASSES_ROOT: the default value of a key, or of
// its value `name`.
std::wstring classesText(const std::wstring& path, const wchar_t* name = nullptr)
{
  // A missing key and a missing value give different marks, so the registration test can tell a
  // key that exists without a default value from one that is absent.
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
  wchar_t text[4096] = {};
  // The size is in bytes, not characters, as the registry call expects; the zeroed buffer ends
  // shorter texts.
  DWORD size = sizeof text;
  const LONG r = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size);
  RegCloseKey(key);
  return r == ERROR_SUCCESS ? text : L"<no value>";
}

TEST_F(CarpetComTest, RegistrationWritesTheProgIdsAndTheClassKeyAndUnregistrationKeepsClsid)
{
  TempRegistryFile registry;
  using PlainCall = HRESULT (*)();
  // The module is found by its file name among those loaded and called through its two exports,
  // the way a registration tool would do it.
  HMODULE module = GetModuleHandleW(L"krv_ombrix201_x64.dbx");
  ASSERT_TRUE(module);
  const auto registerServer = reinterpret_cast<PlainCall>(GetProcAddress(module, "DllRegisterServer"));
  const auto unregisterServer = reinterpret_cast<PlainCall>(GetProcAddress(module, "DllUnregisterServer"));
  ASSERT_TRUE(registerServer && unregisterServer);
  ASSERT_EQ(registerServer(), S_OK);

  const std::wstring progId = L"KRV_OMBRIX_Carpet.KRV_OMBRIX_Carpet.1";
  const std::wstring independent = L"KRV_OMBRIX_Carpet.KRV_OMBRIX_Carpet";
  const std::wstring id = plat::guidToString(CLSID_KRV_OMBRIX_Carpet);
  const std::wstring key = L"CLSID\\" + id;
  EXPECT_EQ(classesText(progId), L"KRV_OMBRIX_Carpet Class");
  EXPECT_EQ(classesText(progId + L"\\CLSID"), id);
  EXPECT_EQ(classesText(independent), L"KRV_OMBRIX_Carpet Class");
  EXPECT_EQ(classesText(independent + L"\\CurVer"), progId);
  EXPECT_EQ(classesText(key), L"KRV_OMBRIX_Carpet Class");
  EXPECT_EQ(classesText(key + L"\\ProgID"), progId);
  EXPECT_EQ(classesText(key + L"\\VersionIndependentProgID"), independent);
  // This key counts by its presence; the answer shows that it exists and has no default value.
  EXPECT_EQ(classesText(key + L"\\Programmable"), L"<no value>");
  EXPECT_NE(classesText(key + L"\\InprocServer32").find(L"krv_ombrix201_x64.dbx"), std::wstring::npos);
  EXPECT_EQ(classesText(key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");

  // The host reaches the carpet's object through the class key.
  const AcDbObjectId carpetId = bindCarpet(carpettest::makeCarpet());
  IDispatch* found = nullptr;
  // This works only while the registration stands, so it comes before the unregistration: the host
  // looks up the class and returns an object bound to the carpet.
  ASSERT_EQ(plat::ax::objectFor(carpetId, &found), S_OK);
  IAcadBaseObject* binding = nullptr;
  ASSERT_EQ(found->QueryInterface(IID_IAcadBaseObject, reinterpret_cast<void**>(&binding)), S_OK);
  AcDbObjectId bound;
  binding->GetObjectId(&bound);
  EXPECT_EQ(bound, carpetId);
  binding->Release();
  found->Release();

  EXPECT_EQ(unregisterServer(), S_OK);
  EXPECT_EQ(classesText(progId), L"<no key>");
  EXPECT_EQ(classesText(independent), L"<no key>");
  EXPECT_EQ(classesText(key), L"<no key>");
  // Unregistering removes the class's own keys but must leave the shared CLSID key, under which
  // other classes are registered too.
  EXPECT_NE(classesText(L"CLSID"), L"<no key>");
}

}  // namespace
