// The server-side COM pieces: interface tables, plain and aggregated
// objects, the class factory, error information, connection points and the
// server's class table.
#include "TempRegistry.h"

#include "win/atlcom.h"
#include "win/atlmodule.h"
#include "win/com.h"
#include "win/errorinfo.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both interfaces derive from IUnknown on their own, so an object with both has two IUnknown
// parts, and the tests can check that it still shows a single identity.
struct IFirst : IUnknown {
  virtual int first() = 0;
};
struct ISecond : IUnknown {
  virtual int second() = 0;
};
constexpr IID IID_IFirst = {0x6A1E0C2B, 0x1D4F, 0x4B7A, {0x9E, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x01}};
constexpr IID IID_ISecond = {0x6A1E0C2B, 0x1D4F, 0x4B7A, {0x9E, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x02}};
constexpr CLSID CLSID_Sample = {0x6A1E0C2B, 0x1D4F, 0x4B7A, {0x9E, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x03}};

// Samples alive now, and FinalRelease calls so far. The tests share these counters, so a test that
// reads one sets it to zero first.
int g_live = 0;
int g_finalReleases = 0;

// The object most tests work on. ISecond comes before IFirst among the bases but after it in the
// interface table, so a test can tell the order of the table from the order of the bases.
class Sample : public CComObjectRootEx<CComSingleThreadModel>,
               public CComCoClass<Sample, &CLSID_Sample>,
               public ISecond,
               public IFirst,
               public CProxy_PropertyNotifySink<Sample> {
public:
  Sample() { ++g_live; }
  virtual ~Sample() { --g_live; }
  void FinalRelease() { ++g_finalReleases; }
  int first() override { return 1; }
  int second() override { return 2; }

  static const plat::atl::ComMapEntry* _GetEntries()
  {
    // The first entry also gives the object its identity, so the order matters; the null pair ends
    // the table.
    static const plat::atl::ComMapEntry entries[] = {
        {&IID_IFirst, &plat::atl::interfaceOf<Sample, IFirst>},
        {&IID_ISecond, &plat::atl::interfaceOf<Sample, ISecond>},
        {nullptr, nullptr},
    };
    return entries;
  }
};

// An outer object that aggregates a Sample and counts its own references.
class Outer final : public IUnknown {
public:
  // An aggregate has one identity, the outer object's, so IUnknown is answered here. Other
  // interfaces come from the inner object, and references taken on them are counted here.
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    if (riid == IID_IUnknown) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    return inner->QueryInterface(riid, ppv);
  }
  ULONG AddRef() override { return ++refs; }
  // Lives on the test's stack, so reaching zero deletes nothing and the count can be read
  // afterwards.
  ULONG Release() override { return --refs; }
  IUnknown* inner = nullptr;
  ULONG refs = 1;
};

// Records the notifications it gets, in order, and shows its reference count. It lives on the
// stack and starts with one reference, the test's own, so a count of 2 means that somebody else
// holds it.
class Sink final : public IPropertyNotifySink {
public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IPropertyNotifySink) return E_NOINTERFACE;
    *ppv = static_cast<IPropertyNotifySink*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT OnChanged(DISPID id) override
  {
    changes.push_back(id);
    return S_OK;
  }
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }
  ULONG refs = 1;
  std::vector<DISPID> changes;
};

TEST(AtlServerTest, ObjectsAnswerTheirTableInOrderAndDieWithTheirLastReference)
{
  g_live = g_finalReleases = 0;
  IUnknown* unknown = nullptr;
  ASSERT_EQ(CComCreator2<Sample>::CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(g_live, 1);
  IFirst* first = nullptr;
  ISecond* second = nullptr;
  ASSERT_EQ(unknown->QueryInterface(IID_IFirst, reinterpret_cast<void**>(&first)), S_OK);
  ASSERT_EQ(unknown->QueryInterface(IID_ISecond, reinterpret_cast<void**>(&second)), S_OK);
  // Calling through both pointers shows that each one was adjusted to its own base part; a wrong
  // offset would reach the other method or none.
  EXPECT_EQ(first->first(), 1);
  EXPECT_EQ(second->second(), 2);
  // The object's identity is its first table entry, from every part.
  IUnknown* again = nullptr;
  ASSERT_EQ(second->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&again)), S_OK);
  // The question was put to the ISecond part, yet the answer has to be the IUnknown of the IFirst
  // part, which is entry zero of the table.
  EXPECT_EQ(again, static_cast<IUnknown*>(first));
  // Starts out as not null, so that the check below proves the failed query cleared it.
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(unknown->QueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  again->Release();
  first->Release();
  second->Release();
  // Three of the four references are gone; the one from the creation still keeps the object alive.
  EXPECT_EQ(g_live, 1);
  unknown->Release();
  EXPECT_EQ(g_live, 0);
  EXPECT_EQ(g_finalReleases, 1);
}

TEST(AtlServerTest, AnAggregatedObjectHandsItsReferencesToTheOuterObject)
{
  g_live = 0;
  Outer outer;
  void* refused = nullptr;
  // COM allows an aggregated object to be created only with IUnknown asked for, since the outer
  // object needs the inner one's own IUnknown to control its life. The refusal has to leave no
  // Sample behind.
  EXPECT_EQ(CComCreator2<Sample>::CreateInstance(&outer, IID_IFirst, &refused), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(g_live, 0);
  ASSERT_EQ(CComCreator2<Sample>::CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);
  IFirst* first = nullptr;
  ASSERT_EQ(outer.QueryInterface(IID_IFirst, reinterpret_cast<void**>(&first)), S_OK);
  // The inner object answered the query, but the reference was counted on the outer one: 1 became
  // 2.
  EXPECT_EQ(outer.refs, 2u);
  IUnknown* identity = nullptr;
  // Asked through an inner interface, the identity is still the outer object, which a client must
  // not be able to tell from its parts.
  ASSERT_EQ(first->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_EQ(identity, &outer);
  identity->Release();
  first->Release();
  EXPECT_EQ(outer.refs, 1u);
  // This pointer is the inner object's own IUnknown, which does not pass its count on, so
  // releasing it ends the Sample.
  outer.inner->Release();
  EXPECT_EQ(g_live, 0);
}

TEST(AtlServerTest, TheClassFactoryMakesObjectsAndCountsServerLocks)
{
  g_live = 0;
  IClassFactory* factory = Sample::CreateClassObject();
  IFirst* first = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IFirst, reinterpret_cast<void**>(&first)), S_OK);
  EXPECT_EQ(g_live, 1);
  first->Release();
  // The lock count is not part of IClassFactory, so it is read through the concrete class: two
  // locks less one unlock leave 1.
  auto* concrete = static_cast<CComClassFactory*>(factory);
  factory->LockServer(TRUE);
  factory->LockServer(TRUE);
  factory->LockServer(FALSE);
  EXPECT_EQ(concrete->locks(), 1);
  factory->Release();
  EXPECT_EQ(g_live, 0);
}

// The registry is a member of the fixture, so it is set up before each test body and goes after
// it.
class ErrorInfoTest : public ::testing::Test {
protected:
  // Calls the getter given as a member pointer and frees the string it hands over. A null BSTR is
  // read as an empty text.
  static std::wstring text(HRESULT (IErrorInfo::*get)(BSTR*), IErrorInfo* info)
  {
    BSTR b = nullptr;
    EXPECT_EQ((info->*get)(&b), S_OK);
    std::wstring t = b ? b : L"";
    SysFreeString(b);
    return t;
  }
  TempRegistry registry;
};

TEST_F(ErrorInfoTest, AReportedErrorIsHandedOverOnceWithTheClassProgIdAsSource)
{
  // With no code given, Error answers E_FAIL; the later call passes E_INVALIDARG and gets that
  // back.
  EXPECT_EQ(Sample::Error(L"Broken", IID_IFirst), E_FAIL);
  IErrorInfo* info = nullptr;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  GUID guid = GUID_NULL;
  info->GetGUID(&guid);
  EXPECT_EQ(guid, IID_IFirst);
  EXPECT_EQ(text(&IErrorInfo::GetDescription, info), L"Broken");
  // Not registered: the class id stands for the source.
  EXPECT_EQ(text(&IErrorInfo::GetSource, info), plat::guidToString(CLSID_Sample));
  info->Release();
  // Fetching the error took it away, so a second call finds none and clears the pointer.
  EXPECT_EQ(GetErrorInfo(0, &info), S_FALSE);
  EXPECT_EQ(info, nullptr);

  plat::ComServerClass cls;
  cls.clsid = CLSID_Sample;
  cls.progId = L"Sample.Object.1";
  cls.modulePath = L"/opt/sample.so";
  ASSERT_EQ(plat::registerComServerClass(cls), S_OK);
  // The same class reports again, now registered, so its source changes from the class id to the
  // ProgID.
  EXPECT_EQ(Sample::Error(L"Again", IID_IFirst, E_INVALIDARG), E_INVALIDARG);
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  EXPECT_EQ(text(&IErrorInfo::GetSource, info), L"Sample.Object.1");
  info->Release();
}

TEST(AtlServerTest, ConnectionPointsTakeOnlySinksOfTheirInterfaceAndReleaseThem)
{
  Sink sink;
  Sink other;
  {
    CComObject<Sample> holder;  // on the stack: nobody releases it
    // The connection point is a base of the object, and the test speaks to it directly through
    // this reference.
    CProxy_PropertyNotifySink<Sample>& point = holder;
    // Refuses every interface, so it cannot serve as a sink and Advise has to turn it down.
    struct NoSink final : IUnknown {
      HRESULT QueryInterface(REFIID, void** ppv) override
      {
        *ppv = nullptr;
        return E_NOINTERFACE;
      }
      ULONG AddRef() override { return 1; }
      ULONG Release() override { return 1; }
    } wrong;
    // Not zero, so that the check below proves a refused Advise clears the cookie.
    DWORD cookie = 7;
    EXPECT_EQ(point.Advise(&wrong, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    DWORD a = 0;
    DWORD b = 0;
    ASSERT_EQ(point.Advise(&sink, &a), S_OK);
    ASSERT_EQ(point.Advise(&other, &b), S_OK);
    EXPECT_NE(a, b);
    // The test's own reference and the one the connection holds.
    EXPECT_EQ(sink.refs, 2u);
    // Fired while both sinks are connected; the second event comes after the first sink has left,
    // so only the other one may record the 5.
    point.Fire_OnChanged(DISPID_UNKNOWN);
    EXPECT_EQ(point.Unadvise(a), S_OK);
    EXPECT_EQ(point.Unadvise(a), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(sink.refs, 1u);
    point.Fire_OnChanged(5);
    // Left connected on purpose: the object goes at the end of this block and has to drop this
    // reference, which the count of 1 after the block proves.
    EXPECT_EQ(other.refs, 2u);
  }
  EXPECT_EQ(sink.changes, (std::vector<DISPID>{DISPID_UNKNOWN}));
  EXPECT_EQ(other.changes, (std::vector<DISPID>{DISPID_UNKNOWN, 5}));
  EXPECT_EQ(other.refs, 1u);
}

// The class table of a server.
int g_starts = 0;
int g_ends = 0;
int g_factoriesMade = 0;
void countStart(bool) { ++g_starts; }
void countEnd(bool) { ++g_ends; }
// Counts its calls, so the test can tell a cached factory from one newly made.
IClassFactory* makeFactory()
{
  ++g_factoriesMade;
  return Sample::CreateClassObject();
}
plat::ComServerClass sampleClass()
{
  plat::ComServerClass cls;
  cls.clsid = CLSID_Sample;
  cls.description = L"Sample Class";
  cls.progId = L"Sample.Object.1";
  // Differs from the ProgID above, and the test looks the class up by this one to show that
  // registering covers it too.
  cls.versionIndependentProgId = L"Sample.Object";
  cls.modulePath = L"/opt/sample.so";
  return cls;
}

// Takes one module through its life: not yet active, active, registered and unregistered,
// terminated, then active again. Class objects may be had only in the active phases.
TEST(AtlServerTest, TheClassTableServesOneCachedFactoryWhileActiveAndRegistersItsClasses)
{
  TempRegistry registry;
  g_starts = g_ends = g_factoriesMade = 0;
  // The module is given pointers to both tables. They are declared before it and so are destroyed
  // after it.
  const std::vector<plat::atl::ObjectMapEntry> table = {{&CLSID_Sample, &sampleClass, &makeFactory, &countStart, &countEnd}};
  const std::vector<plat::atl::ObjectMapEntry> automatic;
  plat::atl::ComModule module;
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(module.getClassObject(CLSID_Sample, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);

  module.activate(&table, &automatic);
  EXPECT_EQ(g_starts, 1);
  IClassFactory* f1 = nullptr;
  IClassFactory* f2 = nullptr;
  ASSERT_EQ(module.getClassObject(CLSID_Sample, IID_IClassFactory, reinterpret_cast<void**>(&f1)), S_OK);
  ASSERT_EQ(module.getClassObject(CLSID_Sample, IID_IClassFactory, reinterpret_cast<void**>(&f2)), S_OK);
  EXPECT_EQ(f1, f2);
  // Two requests were answered by the same object, and makeFactory ran once.
  EXPECT_EQ(g_factoriesMade, 1);
  // An id the table does not hold, asked for while the module is active, gets the same answer as
  // an inactive module gives.
  EXPECT_EQ(module.getClassObject(IID_IFirst, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  f1->Release();
  f2->Release();

  ASSERT_EQ(module.registerServer(L"/opt/sample.so"), S_OK);
  CLSID found = GUID_NULL;
  EXPECT_EQ(CLSIDFromProgID(L"Sample.Object", &found), S_OK);
  EXPECT_EQ(found, CLSID_Sample);
  EXPECT_EQ(module.unregisterServer(), S_OK);
  EXPECT_EQ(CLSIDFromProgID(L"Sample.Object", &found), CO_E_CLASSSTRING);

  module.terminate();
  EXPECT_EQ(g_ends, 1);
  EXPECT_FALSE(module.active());
  EXPECT_EQ(module.getClassObject(CLSID_Sample, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  // A new activation makes a new factory.
  module.activate(&table, &automatic);
  ASSERT_EQ(module.getClassObject(CLSID_Sample, IID_IClassFactory, reinterpret_cast<void**>(&f1)), S_OK);
  // Terminating dropped the cached factory, so this request had to make a second one.
  EXPECT_EQ(g_factoriesMade, 2);
  f1->Release();
}

// Late binding over a member table.
const plat::atl::DispatchMember* counterMembers();

// Its member table is a template argument, so the table function is declared ahead of the class
// and defined after the functions it lists.
class Counter : public CComObjectRootEx<CComSingleThreadModel>, public IDispatchImpl<Counter, IDispatch, &counterMembers> {
public:
  static const plat::atl::ComMapEntry* _GetEntries()
  {
    static const plat::atl::ComMapEntry entries[] = {{&IID_IDispatch, &plat::atl::interfaceOf<Counter, IDispatch>},
                                                     {nullptr, nullptr}};
    return entries;
  }
  double total = 0.0;
  VARIANT* lastOut = nullptr;
};

// Takes a number of times, an amount and an out variant. Each step runs only if the ones before it
// succeeded, so the total changes only when all three arguments are good; otherwise the first
// failure is answered.
HRESULT callAdd(void* object, DISPPARAMS* params, VARIANT*)
{
  HRESULT hr = plat::atl::argumentCount(params, 3);
  long times = 0;
  double amount = 0.0;
  VARIANT* out = nullptr;
  if (SUCCEEDED(hr)) hr = plat::atl::argumentLong(params, 0, times);
  if (SUCCEEDED(hr)) hr = plat::atl::argumentDouble(params, 1, amount);
  if (SUCCEEDED(hr)) hr = plat::atl::argumentOutVariant(params, 2, out);
  if (FAILED(hr)) return hr;
  auto* counter = static_cast<Counter*>(object);
  // With 3 times 1.5 on a new counter the total becomes 4.5, which also goes to the out variant.
  counter->total += times * amount;
  out->vt = VT_R8;
  out->dblVal = counter->total;
  return S_OK;
}

HRESULT callTotal(void* object, DISPPARAMS* params, VARIANT* result)
{
  const HRESULT hr = plat::atl::argumentCount(params, 0);
  if (FAILED(hr)) return hr;
  result->vt = VT_R8;
  result->dblVal = static_cast<Counter*>(object)->total;
  return S_OK;
}

// The numbers 7 and 8 are the ids the test calls Invoke with; the entry with a null name ends the
// table.
const plat::atl::DispatchMember* counterMembers()
{
  static const plat::atl::DispatchMember members[] = {
      {L"Add", 7, DISPATCH_METHOD, &callAdd},
      {L"Total", 8, DISPATCH_PROPERTYGET, &callTotal},
      {nullptr, 0, 0, nullptr},
  };
  return members;
}

TEST(AtlServerTest, LateBindingFindsMembersByNameAndChecksTheirArguments)
{
  CComObject<Counter> counter;  // on the stack: nobody releases it
  IDispatch& dispatch = counter;
  // The table spells it "Add", so finding it shows that case does not count in a member name.
  wchar_t add[] = L"ADD";
  wchar_t unknown[] = L"Subtract";
  LPOLESTR names[] = {add};
  DISPID id = 0;
  ASSERT_EQ(dispatch.GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 7);
  names[0] = unknown;
  EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);

  // Arguments stand last first; the out variant is passed by reference.
  VARIANT out;
  VariantInit(&out);
  VARIANT args[3];
  for (VARIANT& a : args) VariantInit(&a);
  // The last element is the first argument, so times reads 3 from here, amount reads 1.5 from
  // args[1], and the out variant is args[0].
  args[2].vt = VT_I4;
  args[2].lVal = 3;
  args[1].vt = VT_R8;
  args[1].dblVal = 1.5;
  args[0].vt = VT_VARIANT | VT_BYREF;
  args[0].pvarVal = &out;
  DISPPARAMS params = {args, nullptr, 3, 0};
  ASSERT_EQ(dispatch.Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(out.dblVal, 4.5);
  VARIANT result;
  VariantInit(&result);
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  // Automation callers that cannot tell a property from a method pass both flags, and the property
  // has to answer them too.
  ASSERT_EQ(dispatch.Invoke(8, IID_NULL, 0, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none, &result, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(result.dblVal, 4.5);

  struct Case {
    DISPID id;
    WORD flags;
    DISPPARAMS params;
    HRESULT expected;
  };
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  // The text stands last and so is the first argument, where callAdd wants a whole number.
  VARIANT wrongType[3] = {args[0], args[1], text};
  DISPID named = 0;
  // Each case breaks one rule: an unknown id, writing a property that can only be read, two
  // arguments instead of three, a wrong type, and a named argument.
  const Case cases[] = {
      {9, DISPATCH_METHOD, params, DISP_E_MEMBERNOTFOUND},
      {8, DISPATCH_PROPERTYPUT, none, DISP_E_MEMBERNOTFOUND},
      {7, DISPATCH_METHOD, {args, nullptr, 2, 0}, DISP_E_BADPARAMCOUNT},
      {7, DISPATCH_METHOD, {wrongType, nullptr, 3, 0}, DISP_E_TYPEMISMATCH},
      {7, DISPATCH_METHOD, {args, &named, 3, 1}, DISP_E_NONAMEDARGS},
  };
  // Copied, because Invoke takes the parameters by a pointer that is not const.
  for (Case c : cases)
    EXPECT_EQ(dispatch.Invoke(c.id, IID_NULL, 0, c.flags, &c.params, nullptr, nullptr, nullptr), c.expected) << c.id;
  // Still the sum of the one good call, so none of the refused calls reached the addition.
  EXPECT_EQ(counter.total, 4.5);
}

}  // namespace
